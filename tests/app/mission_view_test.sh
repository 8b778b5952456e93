#!/usr/bin/env bash
# mission_view_test.sh DRONESTRIKE SOURCE_DIR: plays the mission in a window under Xvfb with Mesa's
# software GL (the autopilot closes the objective dialogue and fights), screenshots it and checks the
# picture with mission_view_probe.py: the sky, the world, the crosshair and the hull bar.
# Exit 77 (skipped) only where no GL context can be made: no Xvfb, or the game cannot open its window.
set -u
exe=$1
src=$2
frames=${DS_MISSION_VIEW_FRAMES:-240}  # 3 s of play: the briefing closed, the battle on
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -s "$tmp/err" ] && sed 's/^/  stderr: /' "$tmp/err" | grep -v ALSA | head -20
  exit 1
}

command -v python3 >/dev/null || fail "python3 is needed to read the screenshot"
source "$src/tests/app/xvfb.sh"
start_xvfb

"$exe" --window --autopilot --scene 3 --frames "$frames" --screenshot "$tmp/mission.png" \
  --prefs "$tmp/prefs.db" --content "$src/content" >"$tmp/out" 2>"$tmp/err"
rc=$?
if [ "$rc" -ne 0 ] && grep -qF "cannot open a window" "$tmp/err"; then
  echo "skipped: $(grep -F "cannot open a window" "$tmp/err")"
  exit 77
fi
[ "$rc" -eq 0 ] || fail "the mission run exited $rc"
grep -qF "ran $frames frames" "$tmp/out" ||
  fail "the mission did not run $frames frames (it ended first?): $(head -n1 "$tmp/out")"
[ -s "$tmp/mission.png" ] || fail "no screenshot written"
python3 -B "$src/tests/app/mission_view_probe.py" "$tmp/mission.png" "$src/content" ||
  { [ -n "${DS_KEEP_SHOT:-}" ] && cp "$tmp/mission.png" "$DS_KEEP_SHOT"; fail "the mission does not look right"; }
[ -n "${DS_KEEP_SHOT:-}" ] && cp "$tmp/mission.png" "$DS_KEEP_SHOT"
exit 0
