# shellcheck shell=bash
# Sourced by the desktop tests. desktop_test NAME TOOL... checks the tools are installed and
# makes the test's work folder, its list of processes stopped at exit (pids) and its fail
# function. start_xvfb SCREEN (e.g. 800x1000x24) then starts a private Xvfb on the first free
# display, exports DISPLAY and adds the server to pids.
#
# Xvfb writes its display number once it is up, but on a loaded machine a client can still be
# turned away for a moment, and once a server started beside another one went away right after
# the first client got in. So a server counts as started only when it is still running and still
# takes a client a moment after the first one got in; else it is stopped and another is started.
desktop_test() {
  test_name="$1"
  shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$test_name: $tool is missing (scripts/deps installs it)" >&2; exit 1; }
  done
  work="$(mktemp -d)"
  pids=()
  trap desktop_test_cleanup EXIT
}

desktop_test_cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "$test_name: $*" >&2
  exit 1
}

start_xvfb() {
  local screen="$1" server display
  for _ in 1 2 3; do
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    server=$!
    pids+=("$server")
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    if [ -s "$work/display" ]; then
      display=":$(cat "$work/display")"
      for _ in $(seq 100); do DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
      sleep 0.2
      if kill -0 "$server" 2>/dev/null && DISPLAY="$display" xdotool getdisplaygeometry >/dev/null 2>&1; then
        export DISPLAY="$display"
        return 0
      fi
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  done
  fail "no Xvfb could be started after three tries: $(cat "$work/xvfb.log")"
}
