# toolkit_sketch_data(TARGET [DIR])
#
# Records DIR (default: data/ beside the calling CMakeLists.txt) in the program
# TARGET as its data folder: relative paths given to the toolkit's loaders and
# savers are found there wherever the program is started from, as long as the
# folder exists (ofToDataPath says the whole search).
function(toolkit_sketch_data target)
  if(ARGC GREATER 1)
    get_filename_component(dir "${ARGV1}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  else()
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/data")
  endif()
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_data_path.cpp")
  # A raw string: any folder name goes through unescaped.
  file(CONFIGURE OUTPUT "${file}" CONTENT
       "void ofSetBuildDataPath(const char* dir);\nnamespace {\nconst int recorded = (ofSetBuildDataPath(R\"toolkit(${dir})toolkit\"), 0);\n}\n"
       @ONLY)
  target_sources(${target} PRIVATE "${file}")
endfunction()

# toolkit::sketch: what a sketch links to build fast. ofMain.h precompiled
# once per sketch, the toolkit's shared library when there is one (linking
# then copies nothing), and the fastest linker installed (mold, else lld,
# else the compiler's own; TOOLKIT_FAST_LINKER=OFF keeps the compiler's own).
# Made by the first toolkit_sketch call, once the toolkit's targets all exist.
option(TOOLKIT_FAST_LINKER "Link sketches with mold or lld when one is installed" ON)
macro(_toolkit_sketch_target)
  set(_toolkit_linker "")
  if(TOOLKIT_FAST_LINKER)
    include(CheckCXXSourceCompiles)
    foreach(_ld mold lld)
      set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=${_ld})
      check_cxx_source_compiles("int main() { return 0; }" TOOLKIT_LINKER_${_ld})
      unset(CMAKE_REQUIRED_LINK_OPTIONS)
      if(TOOLKIT_LINKER_${_ld})
        set(_toolkit_linker ${_ld})
        break()
      endif()
    endforeach()
  endif()
  # Said once, and again only when it changes.
  if(NOT "${_toolkit_linker}" STREQUAL "${TOOLKIT_LINKER_SAID}")
    if(_toolkit_linker)
      message(STATUS "toolkit: sketches link with ${_toolkit_linker} (-DTOOLKIT_FAST_LINKER=OFF for the default)")
    else()
      message(STATUS "toolkit: sketches link with the compiler's default linker")
    endif()
    set(TOOLKIT_LINKER_SAID "${_toolkit_linker}" CACHE INTERNAL "")
  endif()

  add_library(toolkit_sketch INTERFACE)
  add_library(toolkit::sketch ALIAS toolkit_sketch)
  if(TARGET toolkit::toolkit_shared)
    target_link_libraries(toolkit_sketch INTERFACE toolkit::toolkit_shared)
  else()
    target_link_libraries(toolkit_sketch INTERFACE toolkit::toolkit)
  endif()
  target_precompile_headers(toolkit_sketch INTERFACE <ofMain.h>)
  if(_toolkit_linker)
    target_link_options(toolkit_sketch INTERFACE -fuse-ld=${_toolkit_linker})
  endif()
  find_program(TOOLKIT_CCACHE ccache)
endmacro()

# toolkit_sketch(TARGET): the sketch TARGET links toolkit::sketch, records
# its data/ folder, and compiles through ccache when it is installed (unless
# a compiler launcher is set already).
function(toolkit_sketch target)
  if(NOT TARGET toolkit::sketch)
    _toolkit_sketch_target()
  endif()
  target_link_libraries(${target} PRIVATE toolkit::sketch)
  toolkit_sketch_data(${target})
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(TOOLKIT_CCACHE AND NOT launcher)
    # A precompiled header is cached only with these relaxed.
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${TOOLKIT_CCACHE}")
  endif()
endfunction()
