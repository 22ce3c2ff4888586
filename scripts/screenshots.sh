#!/usr/bin/env bash
# Takes the tour's screenshots of the real game in a real X window under Xvfb (1024 x 768)
# and saves them as PNG files in OUTDIR. The tour itself checks that what it reads back is
# what the X server shows.
#   scripts/screenshots.sh OUTDIR
#   scripts/screenshots.sh --readme   (the README's picture, docs/screenshot.png, made anew:
#                                      the tour's level in play)
# VANTOREL_SHOTS_BUILD names the build folder (default build/shots, an optimised build).
# VANTOREL_SHOTS_SCREEN sets the X screen's size (default 1024x768). A screen of another
# size offers no mode of the game's own (no RandR), so the game's full screen is scaled to
# it, and each shot is also kept as the X server shows it (NAME_scaled.png).
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 OUTDIR | --readme" >&2
  exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
readme=
if [ "$1" = "--readme" ]; then
  readme=$root/docs/screenshot.png
  out=$(mktemp -d)
else
  out=$(realpath -m "$1")
fi
build=${VANTOREL_SHOTS_BUILD:-$root/build/shots}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j2 --target game_tour_tests
server="-screen 0 1024x768x24"
if [ -n "${VANTOREL_SHOTS_SCREEN:-}" ]; then
  server="-screen 0 ${VANTOREL_SHOTS_SCREEN}x24 -extension RANDR"
fi
mkdir -p "$out"
log=$(mktemp)
trap 'rm -f "$log"; if [ -n "$readme" ]; then rm -rf "$out"; fi' EXIT
status=0
env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 VANTOREL_SCREENSHOTS="$out" \
  xvfb-run -a -s "$server" \
  "$build/tests/game_tour_tests" --gtest_filter='ScreenshotTour.*' 2>&1 | tee "$log" || status=$?
if ((status != 0)); then
  echo "the screenshot tour FAILED" >&2
  exit 1
fi
# A skipped tour or one on another video driver took no picture of a real window.
if ! grep -q "^video driver x11$" "$log"; then
  echo "the tour did not run on the X server's window" >&2
  exit 1
fi
if [ -n "$readme" ]; then
  cp "$out/level31_play.png" "$readme"
  echo "the README's picture: $readme"
  exit 0
fi
echo "screenshots in $out:"
ls "$out"
