#!/usr/bin/env bash
# Command-line tests of dronestrike: cli_test.sh <dronestrike> <source dir> <case>
# Each case is one CTest test; a case prints what it checked and exits non-zero on the first miss.
set -uo pipefail
exe=$(realpath "$1")
src="$2"
case_name="$3"
fixtures="$src/tests/app/fixtures"
tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
export XDG_DATA_HOME="$tmp/data"  # every case plays on a saved game of its own
# No display unless a case starts its own: the game plays headless, and no window opens on the
# desktop of whoever runs the tests.
unset DISPLAY WAYLAND_DISPLAY

fail() {
  echo "FAIL: $*"
  echo "--- stdout:"; cat "$tmp/out" 2>/dev/null
  echo "--- stderr:"; cat "$tmp/err" 2>/dev/null
  exit 1
}

# run <expected exit code> <args...>: runs dronestrike, keeps its output in $tmp/out and $tmp/err
run() {
  local want="$1" rc
  shift
  "$exe" "$@" >"$tmp/out" 2>"$tmp/err"
  rc=$?
  [ "$rc" -eq "$want" ] || fail "dronestrike $* exited $rc, expected $want"
}

expect_out() { grep -qF -- "$1" "$tmp/out" || fail "stdout lacks: $1"; }
expect_err() { grep -qF -- "$1" "$tmp/err" || fail "stderr lacks: $1"; }

source "$src/tests/app/xvfb.sh"

# Skips the case when the display has no GL ES 3.0 context to give (the run said so and exited 1).
skip_without_gl() {
  if grep -qF "cannot open a window" "$tmp/err"; then
    echo "skipped: $(grep -F "cannot open a window" "$tmp/err")"
    exit 77
  fi
}

# A copy of the executable at <dir>/dronestrike, for layouts other than the build tree.
place_exe() {
  mkdir -p "$1"
  cp "$exe" "$1/dronestrike"
}

case "$case_name" in
  usage_errors)
    run 2 --frames -1 --content "$fixtures/minimal"
    expect_err "--frames: '-1' is not a frame count"
    run 2 --frames=-1 --content "$fixtures/minimal"
    expect_err "--frames: '-1' is not a frame count"
    run 2 --frames 18446744073709551616 --content "$fixtures/minimal"
    expect_err "--frames: '18446744073709551616' is not a frame count"
    run 2 --frames 99999999999999999999999 --content "$fixtures/minimal"
    expect_err "is not a frame count"
    run 2 --frames 12abc --content "$fixtures/minimal"
    expect_err "is not a frame count"
    run 2 --seed -5 --content "$fixtures/minimal"
    expect_err "--seed: '-5' is not a seed"
    run 2 --seed 18446744073709551616 --content "$fixtures/minimal"
    expect_err "is not a seed"
    run 2 --scene 3 --content "$fixtures/minimal"
    expect_err "no scene with build index 3"
    run 2 --scene abc --content "$fixtures/minimal"
    run 2 --log-level loud --content "$fixtures/minimal"
    run 2 --no-such-option
    run 2 validate a b
    run 2 --headless --window --content "$fixtures/minimal"
    expect_err "excludes"
    run 2 --headless --screenshot "$tmp/shot.png" --content "$fixtures/minimal"
    run 2 --screenshot "$tmp/shot.png" --frames 0 --content "$fixtures/minimal"
    expect_err "--screenshot needs --frames of at least 1"
    run 2 --screenshot --content "$fixtures/minimal"
    # Input sources and the demo's budget.
    run 2 --autopilot --idle --content "$fixtures/minimal"
    expect_err "excludes"
    run 2 --replay "$tmp/rec.json" --idle --content "$fixtures/minimal"
    run 2 --replay "$tmp/rec.json" --autopilot --content "$fixtures/minimal"
    run 2 --replay "$tmp/rec.json" --record "$tmp/./rec.json" --content "$fixtures/minimal"
    expect_err "--record and --replay name the same file"
    run 2 --missions 0 --content "$fixtures/minimal"
    expect_err "--missions must be from 1"
    run 2 --missions x --content "$fixtures/minimal"
    expect_err "--missions: 'x' is not a mission count"
    run 2 --record --content "$fixtures/minimal"
    # The simulator's numbers; a level past the list needs the list, so it is read first.
    run 2 simulate --runs 0 --content "$fixtures/levels"
    expect_err "--runs must be from 1"
    run 2 simulate --jobs 0 --content "$fixtures/levels"
    expect_err "--jobs must be from 1"
    run 2 simulate --runs -1 --content "$fixtures/levels"
    expect_err "--runs: '-1' is not a run count"
    run 2 simulate --level 0 --content "$fixtures/levels"
    expect_err "--level: '0' is not a level number"
    run 2 simulate --level two --content "$fixtures/levels"
    run 2 simulate --level 3 --content "$fixtures/levels"
    expect_err "--level 3: the level list of $fixtures/levels has 2 levels"
    run 2 simulate --frames 3
    ;;
  numbers_at_the_limits)
    run 0 --seed 18446744073709551615 --content "$fixtures/minimal" --frames 3
    expect_out "ran 3 frames"
    ;;
  help_documents_exit_codes)
    run 0 --help
    expect_out "Exit codes: 0 ok, 1 content or game error, 2 usage error"
    for option in --frames --seed --content --scene --prefs --log-level --headless --window --screenshot \
                  --autopilot --idle --replay --record --missions validate schema \
                  "simulate [--level N|all] [--runs K] [--seed S] [--jobs J] [--content DIR]"; do
      expect_out "$option"
    done
    ;;
  headless_without_display)
    # No display: said once, then the headless run of 10 frames of 1/60 s.
    run 0 --content "$fixtures/minimal"
    expect_err "dronestrike: No display"
    expect_err "Playing headless."
    expect_out "ran 10 frames, 0.17 s of game time"
    ! grep -qF "played in a window" "$tmp/out" || fail "a headless run reports a window"
    # Forced headless: no window is tried, so there is nothing to say about one.
    run 0 --headless --frames 3 --content "$fixtures/minimal"
    expect_out "ran 3 frames"
    [ ! -s "$tmp/err" ] || fail "--headless printed: $(cat "$tmp/err")"
    ;;
  window_refused_without_display)
    run 1 --window --frames 1 --content "$fixtures/minimal"
    expect_err "dronestrike: cannot open a window: No display"
    ! grep -qF "ran " "$tmp/out" || fail "--window played although no window could be made"
    run 1 --screenshot "$tmp/shot.png" --content "$fixtures/minimal"
    expect_err "cannot open a window"
    [ ! -e "$tmp/shot.png" ] || fail "a screenshot was written without a window"
    ;;
  screenshot_under_xvfb)
    start_xvfb
    "$exe" --window --frames 30 --screenshot "$tmp/shot.png" --scene 1 --content "$src/content" \
      >"$tmp/out" 2>"$tmp/err"
    rc=$?
    [ "$rc" -eq 0 ] || { skip_without_gl; fail "the screenshot run exited $rc"; }
    expect_out "scene 'FiringRange' (build index 1) ran 30 frames, 0.50 s of game time"
    expect_out "played in a window"
    expect_out "screenshot: $tmp/shot.png"
    expect_out "log: 0 warnings, 0 errors"
    [ -s "$tmp/shot.png" ] || fail "no screenshot written"
    if command -v python3 >/dev/null; then
      read -r width height top colours < <(python3 -B "$src/tests/app/png_probe.py" "$tmp/shot.png") ||
        fail "the screenshot does not decode"
      [ "$width x $height" = "1280 x 720" ] || fail "screenshot is $width x $height, expected 1280 x 720"
      # The sky colour of the firing range's camera (0.53, 0.73, 0.94) at the top ...
      IFS=, read -r r g b <<<"$top"
      for pair in "$r 135" "$g 186" "$b 240"; do
        set -- $pair
        [ $(($1 > $2 ? $1 - $2 : $2 - $1)) -le 3 ] || fail "top of the picture is $top, not the sky"
      done
      # ... and a world below it, not one flat colour.
      [ "$colours" -ge 8 ] || fail "the lower half holds only $colours colours"
    else
      [ "$(head -c 8 "$tmp/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] ||
        fail "the screenshot is not a PNG"
    fi
    ;;
  window_interrupt_prints_the_report)
    start_xvfb
    set -m
    "$exe" --window --frames 0 --content "$fixtures/minimal" >"$tmp/out" 2>"$tmp/err" &
    pid=$!
    sleep 2
    kill -INT "$pid"
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || { skip_without_gl; fail "SIGINT in a window: exited $rc, expected 0"; }
    expect_out "dronestrike: scene 'Empty' (build index 0) ran"
    expect_out "played in a window"
    expect_out "stopped by SIGINT"
    # The real clock: no more game time than the 2 s of wall time (a fixed 1/60 s step at the
    # hundreds of frames per second an empty scene draws would give several times that).
    seconds=$(sed -n 's/.* frames, \([0-9.]*\) s of game time/\1/p' "$tmp/out")
    frames_ran=$(sed -n 's/.* ran \([0-9]*\) frames.*/\1/p' "$tmp/out")
    awk -v s="$seconds" 'BEGIN { exit !(s > 0.2 && s <= 2.5) }' ||
      fail "game time $seconds s after 2 s of play ($frames_ran frames)"
    ;;
  interrupt_prints_the_report)
    # Job control on, so the background run gets Ctrl-C as a terminal would deliver it.
    set -m
    for sig in INT TERM; do
      "$exe" --frames 0 --content "$fixtures/minimal" >"$tmp/out" 2>"$tmp/err" &
      pid=$!
      sleep 1
      kill -"$sig" "$pid"
      wait "$pid"
      rc=$?
      [ "$rc" -eq 0 ] || fail "SIG$sig: exited $rc, expected 0"
      expect_out "dronestrike: scene 'Empty' (build index 0) ran"
      expect_out "stopped by SIG$sig"
      expect_out "log: 0 warnings, 0 errors"
    done
    ;;
  content_found_beside_the_build)
    # build/<preset>/app/dronestrike finds the source tree's content from any folder.
    if [ "$(realpath "$(dirname "$exe")/../../..")" != "$(realpath "$src")" ]; then
      echo "skipped: the build folder is not build/<name> of the source tree"
      exit 77
    fi
    cd "$tmp" || exit 1
    run 0 --frames 1
    expect_out "scene 'Boot'"
    "$exe" validate "$src/content" >"$tmp/expected" 2>&1
    want=$?
    run "$want" validate
    diff -q "$tmp/expected" "$tmp/out" >/dev/null || fail "validate from elsewhere differs from validate $src/content"
    ;;
  content_found_when_installed)
    place_exe "$tmp/prefix/bin"
    mkdir -p "$tmp/prefix/share/dronestrike"
    cp -r "$fixtures/minimal" "$tmp/prefix/share/dronestrike/content"
    cd "$tmp" || exit 1
    exe="$tmp/prefix/bin/dronestrike"
    run 0 --frames 1
    expect_out "scene 'Empty'"
    ;;
  content_missing_is_named)
    exe_dir="$tmp/a/b/c/bin"
    place_exe "$exe_dir"
    exe="$exe_dir/dronestrike"
    cd "$tmp" || exit 1
    run 1 --frames 1
    expect_err "content directory not found"
    expect_err "$tmp/a/content"
    run 1 validate
    expect_err "content directory not found"
    run 1 --content "$tmp/nowhere"
    expect_err "content directory '$tmp/nowhere' does not exist"
    mkdir -p "$tmp/empty"
    run 1 --content "$tmp/empty"
    expect_err "no usable build list"
    : >"$tmp/afile"
    run 1 --content "$tmp/afile"
    expect_err "is not a directory"
    ;;
  settings_are_loaded)
    run 1 --frames 1 --content "$fixtures/settings-malformed"
    expect_err "settings/Physics.asset.json"
    expect_err "the project settings in"
    run 1 validate "$fixtures/settings-malformed"
    # Settings that load are applied: this one names a layer that does not exist.
    run 1 --frames 1 --content "$fixtures/settings-unknown-layer"
    expect_err "unknown layer"
    expect_out "log: 0 warnings, 1 errors"
    run 0 --frames 1 --content "$fixtures/minimal"
    # A settings "file" that cannot be read as one is named, and never opened (a FIFO would block).
    cp -r "$fixtures/minimal" "$tmp/odd"
    mkdir -p "$tmp/odd/settings/Folder.asset.json"
    mkfifo "$tmp/odd/settings/Pipe.asset.json"
    run 1 --frames 1 --content "$tmp/odd"
    expect_err "settings/Folder.asset.json: not a regular file"
    expect_err "settings/Pipe.asset.json: not a regular file"
    ;;
  demo_report_on_a_level_list)
    # Scene 0 of content with a level list is the demo: its report shows the saved game.
    run 0 --frames 5 --content "$fixtures/levels"
    expect_out "scene 'Empty' (build index 0) ran 5 frames"
    expect_out "input: autopilot"
    expect_out "scenes visited: Empty"
    expect_out "balances: coins 0, gems 0, cash 0"
    expect_out "progress: levels unlocked 1 of 2 (1), completed 0 of 2 (none), current level 1"
    grep -qE "^  digest: [0-9a-f]{16}$" "$tmp/out" || fail "no digest line"
    # Without input the demo never moves on: it stops by itself once nothing has happened for 300 s.
    run 0 --idle --content "$fixtures/levels"
    expect_out "input: idle"
    expect_out "ended: no scene load or mission end for 300 s"
    expect_out "ran 18000 frames"
    ;;
  record_and_replay)
    # The firing range with the autopilot: shells, blasts and physics, recorded and replayed.
    run 0 --scene 1 --frames 240 --seed 7 --record "$tmp/rec.json" --content "$src/content"
    expect_out "input: autopilot"
    want=$(grep -E "^  digest: " "$tmp/out") || fail "no digest"
    [ -s "$tmp/rec.json" ] || fail "no recording written"
    [ -s "$tmp/rec.json.prefs.db" ] || fail "the saved game was not copied beside the recording"
    # The replay runs the recorded frames by itself and ends in the same state.
    run 0 --scene 1 --seed 7 --replay "$tmp/rec.json" --content "$src/content"
    expect_out "ran 240 frames"
    expect_out "input: replay $tmp/rec.json"
    expect_out "$want"
    # Another seed plays another game.
    run 0 --scene 1 --seed 8 --replay "$tmp/rec.json" --content "$src/content"
    ! grep -qF -- "$want" "$tmp/out" || fail "seed 8 ended in the state of seed 7"
    # A missing or malformed recording is named.
    run 1 --replay "$tmp/none.json" --content "$fixtures/minimal"
    expect_err "none.json"
    echo "{ not json" >"$tmp/bad.json"
    run 1 --replay "$tmp/bad.json" --content "$fixtures/minimal"
    expect_err "bad.json"
    run 1 --record "$tmp/no/such/dir/rec.json" --content "$fixtures/minimal"
    ;;
  mission_on_its_own)
    # The mission scene played by the autopilot ends a little after the mission does.
    run 0 --scene 3 --content "$src/content"
    expect_out "scene 'Mission' (build index 3)"
    expect_out "ended: the mission ended"
    grep -qE "^  mission 1: level 1 'Outpost': (won|lost), mission time [0-9.]+ s$" "$tmp/out" || fail "no mission line"
    grep -qE "^    kills: men [0-9]+, ground vehicles [0-9]+, turrets [0-9]+, air vehicles [0-9]+$" "$tmp/out" ||
      fail "no kills line"
    grep -qE "^    allies lost: [0-9]+, shots fired: [1-9][0-9]*$" "$tmp/out" || fail "no shots"
    expect_out "log: 0 warnings, 0 errors"
    run 0 simulate --level 1 --runs 2 --content "$src/content"
    grep -qE "^1 +Outpost +2 " "$tmp/out" || fail "no row for level 1"
    ;;
  simulate_plumbing)
    # Every level, two seeds each, one worker at a time; a level list without missions has no result.
    run 0 simulate --runs 2 --seed 5 --jobs 1 --content "$fixtures/levels"
    expect_out "2 runs per level on seeds 5-6, 1 worker"
    grep -qE "^1 +Alpha +2 +0 " "$tmp/out" || fail "no row for level 1"
    grep -qE "^2 +Bravo +2 +0 " "$tmp/out" || fail "no row for level 2"
    expect_out "runs without a mission result (no mission, or 600 s passed): 4"
    expect_out "log: 0 warnings, 0 errors in 4 runs"
    run 0 simulate --level 2 --runs 1 --content "$fixtures/levels"
    ! grep -qE "^1 +Alpha" "$tmp/out" || fail "--level 2 played level 1"
    ;;
  navigation_bakes_are_current)
    # The game's committed navigation bakes are exactly what baking its content gives now: a level
    # changed without baking again would quietly build its mesh at every first load.
    cp -r "$src/content" "$tmp/content"
    run 0 bake "$tmp/content"
    expect_out "level 1 'Outpost' baked"
    (cd "$src/content/baked/navigation" && ls) >"$tmp/committed"
    (cd "$tmp/content/baked/navigation" && ls) >"$tmp/baked"
    diff "$tmp/committed" "$tmp/baked" >"$tmp/err" || fail "content/baked/navigation is stale: run dronestrike bake"
    for f in $(cat "$tmp/baked"); do
      cmp -s "$src/content/baked/navigation/$f" "$tmp/content/baked/navigation/$f" || fail "$f differs from a fresh bake"
    done
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "ok: $case_name"
