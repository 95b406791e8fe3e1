#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those missing.
# Usage: scripts/deps.sh build|run|headless|test|bench|record...
# As root it runs apt-get; otherwise it prints the install line and fails.
set -euo pipefail

build=(g++ cmake make libglut-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libglx-mesa0
       libpoco-dev libx11-dev libpng-dev pkgconf
       libjpeg-dev)
# Type: rasteriser, font lookup, shaping, and the fonts examples and tests use.
build+=(libfreetype-dev libfontconfig-dev libharfbuzz-dev fonts-dejavu-core)
# 3-D: vector and matrix maths (header-only).
build+=(libglm-dev)
# 3-D: model files.
build+=(libassimp-dev)
# Sound: files (WAV, FLAC, Ogg, Opus, MP3), rate conversion, the FFT, the system's device.
build+=(libsndfile1-dev libsamplerate0-dev libkissfft-dev librtaudio-dev)
# Showing the demo on a machine without a display: virtual X server,
# XTest for the pointer tour, libpng (also in build: the installed package
# needs it) for the screenshots.
# Parameters and their settings files (JSON), and the panel on Dear ImGui.
build+=(nlohmann-json3-dev libimgui-dev)
# Paths: offsets and boolean operations (Clipper).
build+=(libpolyclipping-dev)
# SVG in (pugixml) and PDF out (Cairo); poppler's tools read the PDFs back in tests.
build+=(libpugixml-dev libcairo2-dev)
# Connections: OSC, MIDI, serial ports.
build+=(liblo-dev librtmidi-dev libserialport-dev)
# Video: movies and cameras on FFmpeg's libraries.
build+=(libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavdevice-dev libavutil-dev)
# Sketches that rebuild in a second, and live: a fast linker, ccache, Ninja (each used
# when installed).
build+=(mold ccache ninja-build)
headless=(xvfb xauth x11-utils libxtst-dev libpng-dev)
test=("${headless[@]}" libgtest-dev libbenchmark-dev xfonts-base pcf2bdf valgrind doxygen
      clang-format)
bench=("${headless[@]}" libbenchmark-dev libsfml-dev bc)
# Recording video (scripts/record.sh, its tests and benchmark): the ffmpeg
# program, run as a separate process; nothing links it.
record=(ffmpeg)
test+=("${record[@]}")
# The vector example's test renders its PDF (poppler) and its SVG (headless Chromium).
test+=(poppler-utils chromium)
# The connection examples' tests: oscsend feeds the OSC monitor, socat links two
# pseudo-terminals for the serial plot.
test+=(liblo-tools socat)
bench+=("${record[@]}")
# The runtime package that goes with Debian's default clang, whatever its version.
fuzz=(clang libclang-rt-dev)

want=()
for group in "$@"; do
  case "$group" in
    build|run) want+=("${build[@]}") ;;
    headless) want+=("${build[@]}" "${headless[@]}") ;;
    test) want+=("${build[@]}" "${test[@]}") ;;
    bench) want+=("${build[@]}" "${bench[@]}") ;;
    fuzz) want+=("${build[@]}" "${fuzz[@]}") ;;
    record) want+=("${build[@]}" "${headless[@]}" "${record[@]}") ;;
    *) echo "deps.sh: unknown group '$group'" >&2; exit 2 ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${want[@]}" | sort -u); do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get update && sudo $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
$line >/dev/null
