#!/usr/bin/env bash
# Builds the player's game as scripts/play.sh does (warnings as errors here, with CMake's
# default generator) and starts it under Xvfb; builds everything with AddressSanitizer +
# UndefinedBehaviorSanitizer, runs a short bounded pass of every fuzz target, a new player's
# two sessions in a real X window (scripts/window_session.sh, its pictures left in
# build/window-session), then the tests (their summary is the last line).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
# The player's build made with CMake's default generator (the player's own uses Ninja), so
# both keep working.
VANTOREL_WERROR=ON VANTOREL_GENERATOR= VANTOREL_BUILD_DIR=build/release-default scripts/play.sh --build-only
scripts/smoke.sh build/release-default/vantorel 5
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOREL_SANITIZE=ON
cmake --build build/test -j "$jobs"
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh "${VANTOREL_FUZZ_SECONDS:-30}"
fi
# Before ctest, so the tests' summary stays the run's last line.
scripts/window_session.sh build/window-session
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir build/test -j "$jobs" --output-on-failure --timeout 600
