#!/usr/bin/env bash
# Builds the game (optimised) and runs it.
#   scripts/play.sh [--build-only]
# VANTOREL_WERROR=ON makes compiler warnings errors (the test command builds this way);
# a player's build never stops on a compiler's false alarm. VANTOREL_BUILD_DIR names the
# build folder (default build/release); VANTOREL_GENERATOR names CMake's generator (default
# Ninja; empty: CMake's own default, which the test command builds with); VANTOREL_JOBS the
# build's parallel jobs (default: one a processor).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
build=${VANTOREL_BUILD_DIR:-build/release}
generator=${VANTOREL_GENERATOR-Ninja}
cmake -S . -B "$build" ${generator:+-G "$generator"} -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF \
  -DVANTOREL_WERROR="${VANTOREL_WERROR:-OFF}" >/dev/null
cmake --build "$build" --target vantorel --parallel "${VANTOREL_JOBS:-$(nproc)}"
if [ "${1:-}" = "--build-only" ]; then exit 0; fi
exec "$build/vantorel" "$@"
