#!/usr/bin/env bash
# Starts the built game in a real window under Xvfb, lets it run a few seconds, asks it to
# quit as the system does (SIGTERM becomes the window system's quit request) and checks
# that it was still running and then ended cleanly.
#   scripts/smoke.sh [EXECUTABLE] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/vantorel}
seconds=${2:-5}
log=$(mktemp)
# The game writes its per-user files under HOME: never into the real home folder.
export HOME
HOME=$(mktemp -d)
trap 'rm -f "$log"; rm -rf "$HOME"' EXIT
status=0
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  unset SDL_VIDEODRIVER SDL_AUDIODRIVER
  export SDL_AUDIODRIVER=dummy
  "$1" & pid=$!
  sleep "$2"
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; echo "the game ended by itself (exit $?)"; exit 1
  fi
  kill -TERM "$pid"
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; echo "the game did not quit"; exit 1; fi
  wait "$pid"
' smoke "$game" "$seconds" >"$log" 2>&1 || status=$?
if ((status != 0)); then
  echo "smoke test FAILED: $game under Xvfb"
  cat "$log"
  exit 1
fi
# With no display at all the game must say so on stderr and stop at once.
set +e
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout 20 "$game" >/dev/null 2>"$log"
code=$?
set -e
if ((code == 0 || code == 124)) || ! grep -q "no display" "$log"; then
  echo "smoke test FAILED: without a display the game exited with $code and said:"
  cat "$log"
  exit 1
fi
echo "smoke test passed: $game started in a window and quit cleanly; without a display it stops with a message"
