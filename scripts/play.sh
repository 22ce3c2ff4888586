#!/usr/bin/env bash
# Builds the game (optimised) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTOREL_TESTS=OFF
cmake --build build/release --target vantorel
exec build/release/vantorel "$@"
