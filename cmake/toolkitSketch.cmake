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

