# Connections: OSC on liblo, MIDI on RtMidi, serial lines on termios (libserialport lists
# them). Above parameters and the GUI's hook; below nothing but examples and sketches.
pkg_check_modules(ConnectionLibs REQUIRED IMPORTED_TARGET liblo rtmidi libserialport)
set(_conn ${CMAKE_CURRENT_LIST_DIR})
target_sources(toolkit PRIVATE ${_conn}/ofOsc.cpp ${_conn}/ofSerial.cpp ${_conn}/ofMidi.cpp
                               ${_conn}/ofMidiBind.cpp ${_conn}/ofOscSync.cpp)
list(APPEND toolkit_public_dirs libs/toolkit/connections)
target_include_directories(toolkit PUBLIC $<BUILD_INTERFACE:${_conn}>)
# What the fuzz target and the tests reach inside; not installed.
target_include_directories(toolkit PRIVATE ${_conn}/internal)
if(TOOLKIT_BUILD_TESTS OR TOOLKIT_BUILD_BENCH OR TOOLKIT_FUZZ)
  add_library(toolkit_connections_detail INTERFACE)
  target_include_directories(toolkit_connections_detail INTERFACE ${_conn}/internal)
endif()
target_link_libraries(toolkit PRIVATE PkgConfig::ConnectionLibs)
# Received packets through the receiver's decoding; no window, no socket.
if(TOOLKIT_FUZZ)
  add_executable(fuzz_osc ${PROJECT_SOURCE_DIR}/tests/fuzz/fuzz_osc.cpp)
  target_link_libraries(fuzz_osc PRIVATE toolkit toolkit_connections_detail)
  target_link_options(fuzz_osc PRIVATE -fsanitize=fuzzer)
  toolkit_warnings(fuzz_osc)
endif()
