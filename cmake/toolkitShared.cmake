# libtoolkit.so: the static library's objects (built position-independent for
# it) whole in one shared library, so that linking a sketch copies nothing and
# a live host and the sketch's module share one toolkit. Included after every
# layer has added its sources; the static toolkit stays what the tests and the
# demo link.
# The instrumented builds (sanitizers, fuzzing) have no use for it.
if(TOOLKIT_SANITIZE OR TOOLKIT_FUZZ)
  set(toolkit_shared_default OFF)
else()
  set(toolkit_shared_default ON)
endif()
option(TOOLKIT_SHARED "Also build the toolkit as a shared library (libtoolkit.so)"
       ${toolkit_shared_default})
if(TOOLKIT_SHARED)
  set_target_properties(toolkit ofxVectorMath PROPERTIES POSITION_INDEPENDENT_CODE ON)
  # A shared library needs a source of its own; everything else is the archive's.
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/toolkit_shared.cpp CONTENT "")
  add_library(toolkit_shared SHARED ${PROJECT_BINARY_DIR}/toolkit_shared.cpp)
  add_library(toolkit::toolkit_shared ALIAS toolkit_shared)
  set_target_properties(toolkit_shared PROPERTIES OUTPUT_NAME toolkit VERSION ${PROJECT_VERSION}
                                                  SOVERSION ${PROJECT_VERSION_MAJOR})
  # ImGui stays as the toolkit uses it (Debian's archive holds every backend): a sketch that
  # links more of it gets those objects in the program, whose symbols then serve the library
  # too, so there is still one context.
  target_link_libraries(toolkit_shared PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,toolkit>")
  target_include_directories(toolkit_shared INTERFACE
    "$<BUILD_INTERFACE:$<TARGET_PROPERTY:toolkit,INTERFACE_INCLUDE_DIRECTORIES>>"
    $<INSTALL_INTERFACE:include/toolkit>)
  # What the public headers name: GL, GLU, GLUT, X11, Poco's events, and ImGui for <imgui.h>.
  target_link_libraries(toolkit_shared INTERFACE GLUT::GLUT OpenGL::GL OpenGL::GLU OpenGL::GLX
                                                 X11::X11 Poco::Foundation PkgConfig::imgui)
  toolkit_warnings(toolkit_shared)
endif()
