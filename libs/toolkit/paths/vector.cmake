# SVG in (pugixml) and vector recordings out (Cairo for PDF, our own SVG
# writer), fed by the drawing layer's sink. Above drawing and the paths
# (paths.cmake, included first).
find_package(pugixml REQUIRED)
pkg_check_modules(Cairo REQUIRED IMPORTED_TARGET cairo cairo-pdf cairo-ft)
target_sources(toolkit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ofVectorOutput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ofVectorPng.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ofSvgParse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ofSvg.cpp)
target_include_directories(toolkit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/internal
                                           ${PROJECT_SOURCE_DIR}/libs/toolkit/graphics/internal)
target_link_libraries(toolkit PRIVATE pugixml::pugixml PkgConfig::Cairo)
# The SVG reader's insides, for its tests and fuzz target.
add_library(toolkit_svg_detail INTERFACE)
target_include_directories(toolkit_svg_detail INTERFACE ${CMAKE_CURRENT_LIST_DIR}/internal
                                              ${PROJECT_SOURCE_DIR}/libs/toolkit/graphics/internal)
