# Video: movies and cameras on Debian's FFmpeg libraries (libavdevice for
# Video4Linux2 and the generated test source).
pkg_check_modules(VideoLibs REQUIRED IMPORTED_TARGET
                  libavformat libavcodec libswscale libswresample libavdevice libavutil)
target_sources(toolkit PRIVATE
  libs/toolkit/video/ofVideoDecoder.cpp
  libs/toolkit/video/ofVideoPlayer.cpp
  libs/toolkit/video/ofVideoUpload.cpp
  libs/toolkit/video/ofVideoGrabber.cpp)
list(APPEND toolkit_public_dirs libs/toolkit/video)
target_include_directories(toolkit PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/libs/toolkit/video>)
target_include_directories(toolkit PRIVATE libs/toolkit/video/internal)
target_link_libraries(toolkit PRIVATE PkgConfig::VideoLibs)
# The video layer's insides, for its tests, fuzz target and benchmarks.
add_library(toolkit_video_detail INTERFACE)
target_include_directories(toolkit_video_detail INTERFACE
  ${PROJECT_SOURCE_DIR}/libs/toolkit/video/internal)
target_link_libraries(toolkit_video_detail INTERFACE PkgConfig::VideoLibs)

# Movie files through the load-and-decode path (scripts/fuzz.sh).
if(TOOLKIT_FUZZ)
  add_executable(fuzz_video tests/fuzz/fuzz_video.cpp)
  target_link_libraries(fuzz_video PRIVATE toolkit toolkit_video_detail)
  target_link_options(fuzz_video PRIVATE -fsanitize=fuzzer)
  toolkit_warnings(fuzz_video)
endif()
