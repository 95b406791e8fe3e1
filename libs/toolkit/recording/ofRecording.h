#pragma once

/// @file
/// Recording the window, frame-exact, to a video or to numbered PNG frames, with its sound.
/// While a recording runs, time is the recording's: every displayed frame moves the elapsed
/// time on by exactly 1/fps and nothing sleeps for the frame rate. The README's "Recording a
/// sketch" is the user's guide: the environment that starts a recording without code, how
/// time and sound are recorded, and what a crash leaves.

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
