#!/usr/bin/env bash
# Installs the game into a fresh prefix, checks that every file is where the desktop looks for
# it, validates the desktop entry and the metainfo, moves the prefix elsewhere and plays the
# installed game from there with a clean home folder.
# Usage: install_test.sh BUILD_DIR APP_ID BINDIR DATADIR
set -euo pipefail
build="$1" id="$2" bindir="$3" datadir="$4"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null

# The tree is relocatable: the game must find its content from wherever the prefix ends up.
mv "$work/first" "$work/prefix"
prefix="$work/prefix"
share="$prefix/$datadir"
for f in "$bindir/cubefront" \
         "$datadir/applications/$id.desktop" \
         "$datadir/metainfo/$id.metainfo.xml" \
         "$datadir/cubefront/content/config/game_switches.json" \
         "$datadir/cubefront/content/config/names.json" \
         "$datadir/cubefront/generated/maps/basic/heart.json" \
         "$datadir/cubefront/generated/icons/hicolor/128x128/apps/$id.png"; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "missing the ${size}px icon"
done
sounds=("$share"/cubefront/generated/sounds/*.wav)
[ "${#sounds[@]}" -eq 10 ] || fail "expected 10 sounds, found ${#sounds[@]}"
ls "$share"/cubefront/generated/challenge/*.json >/dev/null 2>&1 || fail "no challenge records were installed"
for sources in maps challenge; do
  [ ! -e "$share/cubefront/content/$sources" ] || fail "the $sources sources were installed; only compiled records belong"
done

command -v desktop-file-validate >/dev/null || fail "desktop-file-validate is missing (scripts/deps installs desktop-file-utils)"
desktop-file-validate "$share/applications/$id.desktop"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null
fi

# Play one level headless with a clean home and no hints about the build tree: everything the
# game writes must land under the XDG folders.
home="$work/home"
mkdir -p "$home"
run() {
  env -i PATH="$PATH" HOME="$home" SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    "$prefix/$bindir/cubefront" "$@"
}
(cd "$work" && run --headless --autoplay --seed 3 --levels 1 --trace "$work/trace.jsonl" >"$work/out.txt" 2>"$work/err.txt") ||
  fail "the installed game failed: $(cat "$work/err.txt")"
grep -q '"event":"board_built"' "$work/trace.jsonl" || fail "the installed game built no board: $(cat "$work/err.txt")"
grep -q '"event":"level_end"' "$work/trace.jsonl" || fail "the installed game decided no level"
! grep -qi "cannot\|missing" "$work/err.txt" || fail "the installed game complained: $(cat "$work/err.txt")"
[ -f "$home/.local/share/cubefront/progress.sqlite3" ] || fail "progress was not kept under XDG_DATA_HOME"
# A challenge level loads its picture records from the prefix too.
(cd "$work" && run --headless --autoplay --seed 3 --levels 1 --frames 7200 --set isChallengeLevel=true --set isTestChallengeLevel=true \
   --data-dir "$work/challenge-data" --trace "$work/challenge.jsonl" >/dev/null 2>"$work/err.txt") ||
  fail "the installed game failed a challenge level: $(cat "$work/err.txt")"
grep -q '"kind":"challenge"' "$work/challenge.jsonl" || fail "the installed game set up no challenge level"
grep -q '"reason":"picture"' "$work/challenge.jsonl" || fail "the installed challenge level was not won: $(cat "$work/err.txt")"

# A few windowed frames drawn off screen: the window, its icon and the font load from the prefix.
(cd "$work" && run --screenshot "$work/shot.png" --frames 5 >/dev/null 2>"$work/err.txt") ||
  fail "the installed game could not draw: $(cat "$work/err.txt")"
! grep -qi "cannot\|missing" "$work/err.txt" || fail "the installed window complained: $(cat "$work/err.txt")"

stray="$(cd "$home" && find . -mindepth 1 -type f | grep -v '^\./\.local/share/\|^\./\.config/\|^\./\.cache/' || true)"
[ -z "$stray" ] || fail "files written outside the XDG folders: $stray"
echo "install test: all files in place, desktop entry valid, installed game played and drew"
