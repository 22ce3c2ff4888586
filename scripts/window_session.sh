#!/usr/bin/env bash
# A new player's first two sessions with the real game in a real X window under Xvfb
# (1024 x 768), played through the mouse and the keys alone: the first start in an empty
# home (profile, level 1, high scores, options, help, credits, quit), then a second start
# in the same home, each a process of its own. A picture of every screen met goes to
# OUTDIR; the session itself checks each against what the X server shows.
#   scripts/window_session.sh OUTDIR
# VANTOREL_SESSION_BUILD names the build folder (default build/test, the sanitizer build).
set -euo pipefail
if (($# != 1)); then
  echo "usage: $0 OUTDIR" >&2
  exit 2
fi
out=$(realpath -m "$1")
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTOREL_SESSION_BUILD:-$root/build/test}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target game_tour_tests
mkdir -p "$out"
rm -f "$out"/*.png
home=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$home" "$log"' EXIT
for start in FirstStart SecondStart; do
  status=0
  env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 \
    VANTOREL_SESSION="$out" VANTOREL_SESSION_HOME="$home" \
    xvfb-run -a -s "-screen 0 1024x768x24" \
    "$build/tests/game_tour_tests" --gtest_filter="WindowSession.$start" 2>&1 | tee -a "$log" || status=$?
  if ((status != 0)); then
    echo "the window session FAILED in $start" >&2
    exit 1
  fi
done
# A skipped start, or one on another video driver, saw no real window.
if grep -q "^\[  SKIPPED \]" "$log" || (($(grep -c "^video driver x11$" "$log") != 2)); then
  echo "the window session did not run twice on the X server's window" >&2
  exit 1
fi
echo "window session pictures in $out:"
ls "$out"
