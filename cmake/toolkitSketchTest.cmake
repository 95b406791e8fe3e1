# toolkit_add_sketch_test(NAME name TARGET target REFERENCE picture.png [SECONDS s])
#
# Adds a CTest test that runs TARGET headless (toolkit-headless: on a private
# Xvfb when there is no DISPLAY) for SECONDS (default 3), saves a picture of
# its window to <build dir>/NAME.png and compares it with REFERENCE (relative
# to the calling folder) within the examples' tolerance: at most 1% of the
# pixels may differ by more than 40 in a channel, and the picture must not be
# blank (at least 0.1% off the background) nor have a black edge. While
# REFERENCE does not exist the test fails and says which picture to look at
# and copy there.
#
# This file is also the test's own script (cmake -P), so it needs nothing
# beyond CMake and the two installed programs.

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED TOOLKIT_SKETCH_TEST_PROGRAM)
  execute_process(COMMAND ${TOOLKIT_HEADLESS} --seconds ${TOOLKIT_SKETCH_TEST_SECONDS}
                          --out ${TOOLKIT_SKETCH_TEST_OUT} -- ${TOOLKIT_SKETCH_TEST_PROGRAM}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOLKIT_SKETCH_TEST_PROGRAM} did not run cleanly headless (status ${status})")
  endif()
  if(NOT EXISTS ${TOOLKIT_SKETCH_TEST_REFERENCE})
    message(FATAL_ERROR "no reference picture ${TOOLKIT_SKETCH_TEST_REFERENCE} yet: look at "
                        "${TOOLKIT_SKETCH_TEST_OUT} and, when it shows what the sketch should "
                        "draw, copy it there")
  endif()
  # Blank: hardly anything (0.1%) off the background colour.
  execute_process(COMMAND ${TOOLKIT_PNG_COMPARE} --not-blank --percent 0.1 ${TOOLKIT_SKETCH_TEST_OUT}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the picture ${TOOLKIT_SKETCH_TEST_OUT} is blank or has a black edge")
  endif()
  execute_process(COMMAND ${TOOLKIT_PNG_COMPARE} --channel 40 --percent 1
                          ${TOOLKIT_SKETCH_TEST_OUT} ${TOOLKIT_SKETCH_TEST_REFERENCE}
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TOOLKIT_SKETCH_TEST_OUT} differs from ${TOOLKIT_SKETCH_TEST_REFERENCE}")
  endif()
  return()
endif()

set(_toolkit_sketch_test_script ${CMAKE_CURRENT_LIST_FILE})

function(toolkit_add_sketch_test)
  cmake_parse_arguments(arg "" "NAME;TARGET;REFERENCE;SECONDS" "" ${ARGN})
  if(NOT arg_NAME OR NOT arg_TARGET OR NOT arg_REFERENCE OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "toolkit_add_sketch_test: give NAME, TARGET and REFERENCE "
                        "(and SECONDS if you like), nothing else")
  endif()
  if(NOT TARGET ${arg_TARGET})
    message(FATAL_ERROR "toolkit_add_sketch_test: ${arg_TARGET} is no target: add it first")
  endif()
  if(NOT arg_SECONDS)
    set(arg_SECONDS 3)
  endif()
  get_filename_component(reference ${arg_REFERENCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  add_test(NAME ${arg_NAME}
    COMMAND ${CMAKE_COMMAND}
            -DTOOLKIT_HEADLESS=${toolkit_HEADLESS}
            -DTOOLKIT_PNG_COMPARE=${toolkit_PNG_COMPARE}
            -DTOOLKIT_SKETCH_TEST_PROGRAM=$<TARGET_FILE:${arg_TARGET}>
            -DTOOLKIT_SKETCH_TEST_REFERENCE=${reference}
            -DTOOLKIT_SKETCH_TEST_OUT=${CMAKE_CURRENT_BINARY_DIR}/${arg_NAME}.png
            -DTOOLKIT_SKETCH_TEST_SECONDS=${arg_SECONDS}
            -P ${_toolkit_sketch_test_script})
endfunction()
