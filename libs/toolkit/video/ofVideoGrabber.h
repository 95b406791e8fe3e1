#pragma once

/// @file
/// Cameras: Video4Linux2 devices, or a stand-in chosen at start-up.

#include <memory>
#include <string>
#include <vector>

class ofTexture;

/// One camera, decoded on a thread of its own; update() takes the newest frame.
///
/// The camera is chosen at initGrabber, as the sound device is: `TOOLKIT_CAMERA=testsrc`
/// gives a generated test pattern (with the frame number in it) at the size and rate asked
/// for, in real time; `TOOLKIT_CAMERA=PATH` plays a movie file, looped, as the camera (it
/// steps with the toolkit's clock as a movie does, so a recording of it is the same every
/// time), or, for a character device, opens that device; otherwise /dev/videoN for the
/// device id set (0 by default), through FFmpeg's Video4Linux2 input (MJPEG and YUYV
/// cameras among others). A camera in a recording shows its newest frame at each step.
class ofVideoGrabber {
 public:
  ofVideoGrabber();                                           ///< No camera until initGrabber.
  ~ofVideoGrabber();                                          ///< Closes the camera.
  ofVideoGrabber(const ofVideoGrabber&) = delete;             ///< Grabbers are not copied.
  ofVideoGrabber& operator=(const ofVideoGrabber&) = delete;  ///< Grabbers are not copied.

  /// The Video4Linux2 cameras there are, "ID: PATH: NAME" each, also printed on standard
  /// output whatever the log level (one line saying there is none when the list is empty).
  std::vector<std::string> listDevices();
  /// The device initGrabber opens: /dev/video@p id. Before initGrabber.
  void setDeviceID(int id);
  /// The frame rate to ask the camera for (default 30); before initGrabber.
  void setDesiredFrameRate(int fps);
  /// Opens the camera at the size nearest @p w x @p h that it offers: what it gives is said
  /// once, as an OF_WARNING line when it is not what was asked (OF_NOTICE otherwise). False after
  /// one OF_ERROR line when there is no camera and no TOOLKIT_CAMERA, when the device is no camera,
  /// or the size is outside 1 to 8192; the sketch runs on without one.
  bool initGrabber(int w, int h);
  /// Takes the newest frame the camera sent, if any; call it once a frame.
  void update();
  /// Whether the last update() brought a frame.
  bool isFrameNew() const;
  /// Draws the newest frame at (@p x, @p y) at its own size.
  void draw(float x, float y);
  /// Draws the newest frame into the rectangle @p w by @p h at (@p x, @p y).
  void draw(float x, float y, float w, float h);
  /// The newest frame: RGB, rows top first, as ofImage keeps them; null before the first.
  unsigned char* getPixels();
  /// The newest frame as a texture; needs a GL context.
  ofTexture& getTexture();
  /// Width of the frames in pixels; 0 before initGrabber.
  int getWidth() const;
  /// Height of the frames in pixels; 0 before initGrabber.
  int getHeight() const;
  /// Closes the camera; initGrabber may open it again.
  void close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
