# The live host (toolkit-live): a sketch's code as a module in a window the
# host owns. The registries it reads live in the layers they watch.
target_include_directories(toolkit PRIVATE ${PROJECT_SOURCE_DIR}/libs/toolkit/params/internal)
include(GNUInstallDirs)
if(TARGET toolkit_shared)
  if(NOT TARGET toolkit::sketch)
    _toolkit_sketch_target()  # finds the linker the modules use
  endif()
  add_executable(toolkit_live tools/toolkit_live.cpp libs/toolkit/live/ofLiveHost.cpp)
  if(NOT PROJECT_IS_TOP_LEVEL)
    # A sketch's run.sh --live builds it when asked.
    set_target_properties(toolkit_live PROPERTIES EXCLUDE_FROM_ALL ON)
  endif()
  # The module finds the toolkit, and the 2-D vectors whole, in the host.
  set_target_properties(toolkit_live PROPERTIES OUTPUT_NAME toolkit-live ENABLE_EXPORTS ON
                                                INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  target_link_libraries(toolkit_live PRIVATE toolkit_shared
                                             "$<LINK_LIBRARY:WHOLE_ARCHIVE,ofxVectorMath>"
                                             ${CMAKE_DL_LIBS})
  target_include_directories(toolkit_live PRIVATE
    ${PROJECT_SOURCE_DIR}/libs/toolkit/live ${PROJECT_SOURCE_DIR}/libs/toolkit/app/internal
    ${PROJECT_SOURCE_DIR}/libs/toolkit/params/internal ${PROJECT_SOURCE_DIR}/libs/toolkit/3d/internal
    ${PROJECT_SOURCE_DIR}/libs/toolkit/platform ${PROJECT_BINARY_DIR}/live)
  # Written once every layer has named its header folder.
  cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _toolkit_live_config)
  toolkit_warnings(toolkit_live)
endif()

function(_toolkit_live_config)
  set(dirs ${PROJECT_SOURCE_DIR}/addons/ofxVectorMath/src ${imgui_INCLUDE_DIRS})
  foreach(dir ${toolkit_public_dirs})
    list(APPEND dirs ${PROJECT_SOURCE_DIR}/${dir})
  endforeach()
  list(JOIN dirs ";" in_tree)
  list(JOIN imgui_INCLUDE_DIRS ";" extra)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/live/live_config.h CONTENT
"#define TOOLKIT_LIVE_INCLUDES \"${in_tree}\"
#define TOOLKIT_LIVE_EXTRA_INCLUDES \"${extra}\"
#define TOOLKIT_LIVE_LINKER \"${_toolkit_linker}\"
#define TOOLKIT_LIVE_VERSION \"${PROJECT_VERSION}\"
")
endfunction()
