#pragma once

/// @file
/// Sound files played through the toolkit's mixer, and what the mix sounds like.

#include <memory>
#include <string>

namespace ofSoundDetail {
struct Samples;
struct PlayerAccess;
}  // namespace ofSoundDetail

/// One sound file, played on one or many voices. Players open the sound device at the first
/// play() (44.1 kHz stereo unless a sound stream chose otherwise) and are mixed into one
/// output as a plain sum: each voice at volume times the pan's gain (equal-power pan law, so
/// a centred mono sound is at 0.707 in each channel). A player can be moved, not copied;
/// destroying it stops its voices.
class ofSoundPlayer {
 public:
  /// An empty player: load a file before playing.
  ofSoundPlayer();
  /// Stops the player's voices.
  ~ofSoundPlayer();
  /// Takes @p other's file, settings and voices; @p other is left empty.
  ofSoundPlayer(ofSoundPlayer&& other) noexcept;
  /// Stops this player's voices, then takes @p other's.
  ofSoundPlayer& operator=(ofSoundPlayer&& other) noexcept;
  ofSoundPlayer(const ofSoundPlayer&) = delete;             ///< Players are not copied.
  ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;  ///< Players are not copied.

  /// Loads WAV, FLAC, Ogg Vorbis, Opus or MP3 from @p path, decoded whole into memory (also
  /// with @p stream true: files are read at load time, so play() never waits on the disk), and
  /// converted to the device's rate when it differs (libsamplerate).
  /// False with one OF_ERROR line naming the file and why; a truncated file loads what
  /// decodes, with one OF_WARNING. Loading stops what the player was playing. A relative path is
  /// taken from the data folder (ofToDataPath).
  bool loadSound(const std::string& path, bool stream = false);
  /// Stops and forgets the file.
  void unloadSound();
  /// Starts the sound from the set position (the start, unless setPosition said otherwise).
  /// Without multi-play it restarts the one voice; with it, starts another. getIsPlaying is
  /// true as soon as it returns. Before loadSound: one OF_ERROR line.
  void play();
  /// Stops every voice of the player.
  void stop();
  /// Volume from 0 to 1 (values beyond are clamped); on every voice.
  void setVolume(float volume);
  /// The volume set.
  float getVolume() const;
  /// Pan from -1 (left) through 0 (centre) to 1 (right); on every voice.
  void setPan(float pan);
  /// Playback speed: 1 is normal, 2 an octave up and twice as fast, negative backwards
  /// (pitch follows, as a tape). Between -16 and 16.
  void setSpeed(float speed);
  /// Holds (true) or resumes (false) every voice where it is.
  void setPaused(bool paused);
  /// Whether voices start over at the end instead of stopping.
  void setLoop(bool loop);
  /// Whether each play() starts another voice rather than restarting the one.
  void setMultiPlay(bool multiPlay);
  /// Moves every voice (and the next play's start) to @p position, 0 the start, 1 the end.
  void setPosition(float position);
  /// Where the newest voice is, 0 to 1; the set position when none plays.
  float getPosition() const;
  /// As setPosition, in milliseconds from the start.
  void setPositionMS(int ms);
  /// As getPosition, in milliseconds from the start.
  int getPositionMS() const;
  /// Length of the loaded file in milliseconds; 0 when none is loaded.
  int getDurationMS() const;
  /// Whether any voice is playing (paused ones count).
  bool getIsPlaying() const;
  /// Whether a file is loaded.
  bool isLoaded() const;

 private:
  friend struct ofSoundDetail::PlayerAccess;
  void setStart(double frame);
  std::shared_ptr<const ofSoundDetail::Samples> samples_;
  int id_;
  float volume_ = 1.0f;
  float pan_ = 0.0f;
  float speed_ = 1.0f;
  bool loop_ = false;
  bool multiPlay_ = false;
  bool paused_ = false;
  double start_ = 0.0;  // frame the next play() starts at
};

/// Stops every voice of every player.
void ofSoundStopAll();
/// Volume of the whole mix (players and audioRequested), 0 to 1.
void ofSoundSetVolume(float volume);
/// The mix's magnitude spectrum as @p nBands linear bands from 0 Hz to half the sample rate
/// (1 to 4096 bands): the mono mix (channels averaged) through a Hann window, the loudest bin
/// of each band, scaled so a full-scale sine reads about 1.0 in its band. The pointer stays
/// valid until the next call. While recording it reads the frame's own samples.
float* ofSoundGetSpectrum(int nBands);
/// RMS over all channels of the samples mixed since the previous frame (while recording,
/// the frame's own samples); 0 before any sound.
float ofSoundGetLevel();
