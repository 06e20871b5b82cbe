#!/usr/bin/env bash
# Runs the game in a window when a display is there, else a headless autoplay demo.
set -eu
bin=$1; shift
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
echo "No display found: running the headless demo (autoplay, 6 levels)."
exec "$bin" --headless --autoplay --levels 6 --seed 1 "$@"
