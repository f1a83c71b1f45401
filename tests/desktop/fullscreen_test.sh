#!/usr/bin/env bash
# F11 on a bare X display (Xvfb with no window manager, where the desktop's full-screen request
# goes unanswered): the window must really fill the screen, and F11 again must give the window
# its old size back. Usage: fullscreen_test.sh CUBEFRONT_BINARY
set -euo pipefail
game="$1"
# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
desktop_test "fullscreen test" Xvfb xdotool xwininfo

start_xvfb 1280x1024x24

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HOME="$work" "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 &
pids+=($!)
window=""
for _ in $(seq 200); do
  window="$(xdotool search --name '^Cubefront$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared: $(cat "$work/game.log")"

size() { xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }
wait_for_size() {
  for _ in $(seq 100); do [ "$(size)" = "$1" ] && return 0; sleep 0.1; done
  fail "$2: the window is $(size), expected $1"
}
# On a loaded machine the window can still be settling (mapped, then given its size) when it is
# first found: take its size once it holds for a second.
windowed="$(size)"
steady=0
for _ in $(seq 100); do
  sleep 0.2
  now="$(size)"
  if [ "$now" = "$windowed" ]; then steady=$((steady + 1)); else steady=0; windowed="$now"; fi
  [ "$steady" -ge 5 ] && break
done
xdotool key --window "$window" F11
wait_for_size 1280x1024 "after F11"
xdotool key --window "$window" F11
wait_for_size "$windowed" "after F11 again"
echo "fullscreen test: F11 filled the bare display (1280x1024) and gave back $windowed"
