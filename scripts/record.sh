#!/usr/bin/env bash
# Records any sketch on the toolkit, frame-exact, without changing its code.
#
#   scripts/record.sh [--fps F] [--seconds S] --out PATH -- PROGRAM [ARGS...]
#
# PATH: a video ending .mp4 or .mkv (H.264) or .webm (VP9), or numbered PNG
# frames with a run of # (frames/####.png); missing folders are made.
# F: frames per second (default 60). S: seconds of the recording's own time;
# after round(F x S) frames the file is finished and the program ends as on
# Esc. Without S the recording lasts until the program ends. The sketch's
# clock steps 1/F per frame and nothing waits for the wall clock, so the
# recording is the same on any machine. With no display the program runs on a
# private virtual one (Xvfb), and then S is needed.
# It sets what the toolkit reads at start-up: TOOLKIT_RECORD=PATH,
# TOOLKIT_RECORD_FPS=F and TOOLKIT_RECORD_SECONDS=S. Exit status: the
# program's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
usage() {
  echo "usage: scripts/record.sh [--fps F] [--seconds S] --out PATH -- PROGRAM [ARGS...]" >&2
  exit 2
}
fps=60 seconds="" out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --fps) [ $# -ge 2 ] || usage; fps=$2; shift 2 ;;
    --seconds) [ $# -ge 2 ] || usage; seconds=$2; shift 2 ;;
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    --) shift; break ;;
    *) usage ;;
  esac
done
[ $# -ge 1 ] && [ -n "$out" ] || usage
if [ -z "${DISPLAY:-}" ] && [ -z "$seconds" ]; then
  echo "record.sh: no display: give --seconds, as nothing would end the program" >&2
  exit 2
fi
case "$out" in
  *'#'*) ;;
  *) command -v ffmpeg >/dev/null || "$root/scripts/deps.sh" record ;;
esac

export TOOLKIT_RECORD=$out TOOLKIT_RECORD_FPS=$fps
if [ -n "$seconds" ]; then export TOOLKIT_RECORD_SECONDS=$seconds; else unset TOOLKIT_RECORD_SECONDS; fi
status=0
if [ -n "${DISPLAY:-}" ]; then
  "$@" || status=$?
else
  "$root/scripts/with-xvfb.sh" "$@" || status=$?
fi
[ "$status" = 0 ] && echo "record.sh: recorded $out"
exit "$status"
