#!/usr/bin/env bash
# Under a window manager the title bar and borders come on top of the window's own size: on an
# 800 x 1000 screen (Xvfb with openbox) the window, borders included, must lie wholly on screen.
# Usage: framed_window_test.sh CUBEFRONT_BINARY. Skipped (77) where openbox is not installed.
set -euo pipefail
game="$1"
# shellcheck source=tests/desktop/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
desktop_test "framed window test" Xvfb xdotool xwininfo xprop
command -v openbox >/dev/null || { echo "framed window test: openbox is not installed; skipped" >&2; exit 77; }

start_xvfb 800x1000x24

HOME="$work" openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start: $(cat "$work/openbox.log")"

SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy HOME="$work" "$game" --data-dir "$work/data" >"$work/game.log" 2>&1 &
pids+=($!)
window=""
for _ in $(seq 200); do
  window="$(xdotool search --name '^Cubefront$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window appeared: $(cat "$work/game.log")"

# The outer edges: the client area's place and size widened by the frame extents (left, right,
# top, bottom) the window manager puts on the window.
outer() {
  local extents
  extents="$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')"
  [ -n "$extents" ] || return 1
  xwininfo -id "$window" | awk -v e="$extents" '
    /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
    END {split(e, b, ","); print x - b[1], y - b[3], x + w + b[2], y + h + b[4], w "x" h}'
}
# The window manager frames and places the window some time after it appears, and the game then
# fits it to the screen: a machine under load takes seconds over that, so this waits up to 15 s.
last=""
for _ in $(seq 150); do
  if last="$(outer)"; then
    read -r left top right bottom size <<<"$last"
    if [ "$left" -ge 0 ] && [ "$top" -ge 0 ] && [ "$right" -le 800 ] && [ "$bottom" -le 1000 ]; then
      echo "framed window test: the $size window with its frame spans ($left, $top)-($right, $bottom) of 800x1000"
      exit 0
    fi
  fi
  sleep 0.1
done
fail "the window with its frame spans ${last:-unknown} (left top right bottom size); the screen is 800x1000"
