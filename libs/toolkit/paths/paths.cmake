# Lines and paths as values, thick strokes, and boolean operations and offsets
# through Clipper. Above drawing, 3-D values and type.
pkg_check_modules(polyclipping REQUIRED IMPORTED_TARGET polyclipping)
target_sources(toolkit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ofPolyline.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ofPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ofStroke.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ofClipper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ofTextPaths.cpp)
list(APPEND toolkit_public_dirs libs/toolkit/paths)
target_include_directories(toolkit PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_LIST_DIR}>)
target_include_directories(toolkit PRIVATE ${CMAKE_CURRENT_LIST_DIR}/internal)
target_link_libraries(toolkit PRIVATE PkgConfig::polyclipping)
# Glyph outlines from the type layer below.
target_include_directories(toolkit PRIVATE libs/toolkit/type/internal)
