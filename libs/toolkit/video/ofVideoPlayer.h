#pragma once

/// @file
/// Movies: pictures decoded off the drawing thread, their sound through the mixer.

#include <memory>
#include <string>

class ofTexture;

/// What a movie does at its end.
enum ofLoopType {
  OF_LOOP_NONE,        ///< Stops on the last frame; getIsMovieDone() turns true.
  OF_LOOP_PALINDROME,  ///< Turns round at either end and plays the other way.
  OF_LOOP_NORMAL,      ///< Goes from the last frame to the first, no gap, no frame twice.
};

/// One movie file: any container and codec that Debian's FFmpeg libraries read.
///
/// The pictures are decoded on a thread of the player's own into a queue of a few frames
/// (memory stays the same whatever the movie's length), converted to RGB there, and
/// uploaded to the texture only when the texture is drawn or asked for. The sound track is decoded
/// whole at load and played through the toolkit's mixer (so levels, the spectrum and recordings
/// hear it); the picture follows the sound's clock. Without sound, or while a recording runs, it
/// follows the toolkit's clock: in a recording, the frame shown at the recording's frame n is the
/// movie's frame at n / fps exactly, and decoding waits for it rather than skip it.
///
/// Frames count from 0 in the order they are shown, and are timed by their timestamps, so a
/// variable frame rate plays as it was made. A movie with sound and no picture loads: it
/// plays, seeks by position and reports its duration; the frame calls see no frames
/// (getTotalNumFrames() is 0), getPixels() is null and draw() draws nothing. A movie with a
/// picture and no sound plays silently.
///
/// Mistakes (a bad file, a call before loadMovie, NaN) log one OF_ERROR line naming the call
/// and change nothing; update() and draw() on an empty player say so once, not every frame.
class ofVideoPlayer {
 public:
  ofVideoPlayer();   ///< An empty player: load a movie first.
  ~ofVideoPlayer();  ///< Stops the decoding thread and frees everything.
  ofVideoPlayer(const ofVideoPlayer&) = delete;             ///< Players are not copied.
  ofVideoPlayer& operator=(const ofVideoPlayer&) = delete;  ///< Players are not copied.

  /// Opens @p path, reads its index (every frame's time and keyframe, and its sound), and
  /// starts decoding from the first frame; the movie is paused on it until play(). Replaces
  /// any movie the player had. False with one OF_ERROR line naming the file and why (missing,
  /// empty, not a movie, an unsupported codec, a picture of 0 pixels or larger than a
  /// texture takes); a file that ends early loads what it holds, with one OF_WARNING.
  bool loadMovie(const std::string& path);
  /// Stops, ends the decoding thread and forgets the movie.
  void closeMovie();
  /// Whether a movie is loaded.
  bool isLoaded() const;

  /// Plays from where the movie is; after the end (getIsMovieDone()), from frame 0.
  void play();
  /// Stops moving and silences the sound; the frame shown stays.
  void stop();
  /// Holds (true) or resumes (false) the movie and its sound where they are.
  void setPaused(bool paused);
  /// Whether setPaused(true) holds the movie.
  bool isPaused() const;
  /// Whether the movie moves: played, and not paused, stopped or done.
  bool isPlaying() const;

  /// Moves the movie on to the clock (call it once a frame): a new frame, if one is due, is
  /// taken from the decoder without waiting, except after a seek and while recording, when
  /// it waits for the exact frame.
  void update();
  /// Whether the last update() brought a frame other than the one before.
  bool isFrameNew() const;

  /// Draws the current frame with its top-left corner at (@p x, @p y), at its own size.
  void draw(float x, float y);
  /// Draws the current frame into the rectangle @p w by @p h at (@p x, @p y).
  void draw(float x, float y, float w, float h);
  /// Width of the picture in pixels; 0 without one.
  int getWidth() const;
  /// Height of the picture in pixels; 0 without one.
  int getHeight() const;
  /// The current frame: width x height RGB pixels, rows top first, as ofImage keeps them;
  /// valid until the next update(). Null before the first update() after loadMovie, and
  /// without a picture.
  unsigned char* getPixels();
  /// The current frame as a texture (uploaded now if it changed); needs a GL context.
  ofTexture& getTexture();

  /// What happens at the end: OF_LOOP_NORMAL (the default), OF_LOOP_PALINDROME or
  /// OF_LOOP_NONE.
  void setLoopState(ofLoopType state);
  /// The loop state set.
  ofLoopType getLoopState() const;
  /// Speed, 1 as made, negative backwards, between -16 and 16; 0 holds the frame. The
  /// sound follows, higher or lower, as a tape does.
  void setSpeed(float speed);
  /// The speed set.
  float getSpeed() const;
  /// Goes to frame floor(@p position x getTotalNumFrames()), from 0 to 1; without a picture,
  /// to that fraction of the sound.
  void setPosition(float position);
  /// getCurrentFrame() / getTotalNumFrames(); without a picture, the sound's fraction.
  float getPosition() const;
  /// Goes to frame @p frame (0 is the first; clamped to the movie): the next update() shows
  /// exactly it, playing or paused, decoded from the keyframe before it.
  void setFrame(int frame);
  /// The frame shown, counted from 0.
  int getCurrentFrame() const;
  /// The number of frames in the movie.
  int getTotalNumFrames() const;
  /// One frame on (from the last, to the first unless the loop state is OF_LOOP_NONE).
  void nextFrame();
  /// One frame back (from the first, to the last unless the loop state is OF_LOOP_NONE).
  void previousFrame();
  /// Goes to frame 0.
  void firstFrame();
  /// Length in seconds: the last frame's start plus its own duration.
  float getDuration() const;
  /// True from the update() that shows the last frame (the first, playing backwards) with
  /// OF_LOOP_NONE, until play() or a seek.
  bool getIsMovieDone() const;
  /// Volume of the movie's sound, 0 to 1.
  void setVolume(float volume);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
