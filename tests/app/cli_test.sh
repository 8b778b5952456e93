#!/usr/bin/env bash
# Command-line tests of dronestrike: cli_test.sh <dronestrike> <source dir> <case>
# Each case is one CTest test; a case prints what it checked and exits non-zero on the first miss.
set -uo pipefail
exe=$(realpath "$1")
src="$2"
case_name="$3"
fixtures="$src/tests/app/fixtures"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_DATA_HOME="$tmp/data"  # every case plays on a saved game of its own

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
    ;;
  numbers_at_the_limits)
    run 0 --seed 18446744073709551615 --content "$fixtures/minimal" --frames 3
    expect_out "ran 3 frames"
    ;;
  help_documents_exit_codes)
    run 0 --help
    expect_out "Exit codes: 0 ok, 1 content or game error, 2 usage error"
    expect_out "--frames"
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
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "ok: $case_name"
