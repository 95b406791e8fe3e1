#pragma once

/// @file
/// Recording the window, frame-exact, to a video or to numbered PNG frames.
///
/// While a recording runs, time is the recording's: every displayed frame moves
/// ofGetElapsedTimef and ofGetElapsedTimeMillis on by exactly 1/fps (frame n of the
/// recording sees its start time plus n/fps), ofGetFrameRate reads fps, and the frame rate
/// set with ofSetFrameRate sleeps no more: frames are drawn as fast as the machine and the
/// encoder allow, and a time-driven sketch records the same frames on any machine. After
/// the recording the wall clock goes on from the recording's time, without a jump.
///
/// Without changing code, the environment starts a recording when the program starts
/// (scripts/record.sh sets it): TOOLKIT_RECORD=path (as for ofStartRecording),
/// TOOLKIT_RECORD_FPS=frames per second (default 60) and TOOLKIT_RECORD_SECONDS=s, the
/// seconds of recorded time after which the recording is finished and the program ends as
/// on Esc (without it, the recording lasts until the program ends). Such a recording starts
/// at time 0, before setup.
///
/// Sound is recorded with the picture once anything sounds (a sound stream, a player):
/// while recording, the mixer, the players and audioRequested are driven by the stepped
/// clock instead of the sound card, and frame n carries the samples [n rate / fps,
/// (n + 1) rate / fps) of the mix, rendered after its update (so a play() in frame n's update
/// starts at its first sample, and ofSoundGetLevel and ofSoundGetSpectrum read its own
/// samples); the device hears silence meanwhile. Numbered PNG frames get `sound.wav` (32-bit
/// float) in their folder. A video's sound goes to `PATH.sound.wav` while recording and is
/// put into the video when it finishes, which rewrites the file whole: AAC at the stream's
/// rate in `.mp4`, Opus at 48 kHz in `.mkv` and `.webm`. After a crash the video plays
/// without sound and `PATH.sound.wav` holds the sound up to its last second.

#include <string>

/// Starts recording the window from the frame displayed next (the one being drawn, when
/// called from draw) at @p fps frames per second, to @p path:
/// - ending `.mp4` or `.mkv`: H.264 video (yuv420p, which every player shows; an odd width
///   or height gets one black line of padding); `.webm`: VP9 video. Needs the `ffmpeg`
///   program (Debian package `ffmpeg`), run as a separate process that reads the frames from
///   a pipe; the toolkit does not link it. An .mp4 is written in fragments, so one cut off by
///   a crash still plays up to its last second or so.
/// - with a run of `#` (`frames/####.png`): one PNG per frame, numbered from 0 and padded to
///   the run's length; each file appears only once complete.
///
/// A missing folder is made. The frames are read back without waiting for OpenGL and
/// written by a thread of their own; when the encoder falls behind, drawing waits for it
/// rather than holding more than a few frames in memory. The recording holds exactly the
/// frames displayed until ofStopRecording or the end of the program (the exit sequence, Esc,
/// or SIGTERM or SIGINT, which finish the file before the program ends as the signal says).
/// Returns false after one OF_ERROR line, and records nothing, when @p path is not one of
/// the forms above or cannot be written, @p fps is not within 1 to 1000, ffmpeg is
/// missing, a recording is already running, or there is no window yet. When writing fails
/// later (the disk fills up, the encoder dies) one OF_ERROR line says so, the recording
/// stops, the frames written so far stay valid and the sketch runs on. A relative path is taken
/// from the data folder (ofToDataPath).
bool ofStartRecording(const std::string& path, int fps);
/// ofStartRecording(@p path, fps) at the rate ofSetFrameRate asked for: 60 when none was
/// (or 0, as fast as it goes), at most 1000.
bool ofStartRecording(const std::string& path);
/// Finishes the recording: the frames still on their way are written and the file is
/// closed, which may take a moment while the encoder catches up. Does nothing when no
/// recording runs.
void ofStopRecording();
/// Whether a recording runs: false again after ofStopRecording, after the frames asked for
/// by TOOLKIT_RECORD_SECONDS, and after a failure.
bool ofIsRecording();
