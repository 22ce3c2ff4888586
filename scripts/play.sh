#!/usr/bin/env bash
# Builds the game (optimised) and runs it.
#   scripts/play.sh [--build-only]
# VANTOREL_WERROR=ON makes compiler warnings errors (the test command builds this way);
# a player's build never stops on a compiler's false alarm.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF \
  -DVANTOREL_WERROR="${VANTOREL_WERROR:-OFF}" >/dev/null
cmake --build build/release --target vantorel
if [ "${1:-}" = "--build-only" ]; then exit 0; fi
exec build/release/vantorel "$@"
