# Video: the test movies, made at build time by tools/gen_movies.sh with the
# ffmpeg program, and the tests that play them.
set(test_movies h264.mp4 h264_silent.mp4 vp9.webm vp9_silent.webm vfr.mkv sound_only.m4a)
list(TRANSFORM test_movies PREPEND ${CMAKE_BINARY_DIR}/movies/ OUTPUT_VARIABLE test_movie_files)
add_custom_command(OUTPUT ${test_movie_files}
  COMMAND bash ${PROJECT_SOURCE_DIR}/tools/gen_movies.sh ${CMAKE_BINARY_DIR}/movies
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/gen_movies.sh
  COMMENT "Making the test movies")
add_custom_target(test_movies DEPENDS ${test_movie_files})

gl_program(video_tests video/test_video.cpp)
target_link_libraries(video_tests PRIVATE toolkit_video_detail toolkit_sound_detail toolkit_platform)
target_include_directories(video_tests PRIVATE video)
target_compile_definitions(video_tests PRIVATE MOVIES_DIR="${CMAKE_BINARY_DIR}/movies")
add_dependencies(video_tests test_movies)
add_test(NAME video COMMAND video_tests)
set_tests_properties(video PROPERTIES LABELS display RUN_SERIAL ON)

# End to end: a movie in recordings, frame-exact, sample-exact, identical twice.
add_executable(video_probe video/video_probe.cpp)
target_link_libraries(video_probe PRIVATE toolkit)
target_include_directories(video_probe PRIVATE video)
target_compile_definitions(video_probe PRIVATE MOVIES_DIR="${CMAKE_BINARY_DIR}/movies")
toolkit_warnings(video_probe)
add_test(NAME video_recording
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/video/record_check.sh
          $<TARGET_FILE:video_probe> $<TARGET_FILE:wav_probe> ${CMAKE_BINARY_DIR}/movies/h264.mp4)
set_tests_properties(video_recording PROPERTIES LABELS display RUN_SERIAL ON)
add_dependencies(video_probe test_movies)

# The video examples, recorded: each last frame against its committed picture.
if(TOOLKIT_BUILD_EXAMPLES AND TARGET png_compare)
  foreach(example ${TOOLKIT_VIDEO_EXAMPLES})
    set(percent 1)
    if(example STREQUAL camera_mirror)
      set(percent 25)
    endif()
    add_test(NAME example_${example}
      COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/video/example_check.sh $<TARGET_FILE:png_compare>
              $<TARGET_FILE:${example}> ${PROJECT_SOURCE_DIR}/examples/${example}/${example}.png
              ${CMAKE_CURRENT_BINARY_DIR}/example_${example}.png ${percent})
    set_tests_properties(example_${example} PROPERTIES LABELS display)
  endforeach()
  set_tests_properties(example_camera_mirror PROPERTIES ENVIRONMENT TOOLKIT_CAMERA=testsrc)
endif()
