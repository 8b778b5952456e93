#!/usr/bin/env bash
# ./dev test with a preset that has no tests, or no such preset, says so and names the presets that test,
# before it installs or builds anything.
set -uo pipefail
root="$1"
out=$(mktemp)
trap 'rm -f "$out"' EXIT

names() { (cd "$root" && cmake --list-presets="$1") | sed -n 's/^ *"\([^"]*\)".*/\1/p'; }

check() {
  local preset="$1" want="$2" rc
  "$root/dev" test "$preset" >"$out" 2>&1
  rc=$?
  [ "$rc" -eq 2 ] || { echo "FAIL: ./dev test $preset exited $rc, expected 2"; cat "$out"; exit 1; }
  grep -qF -- "$want" "$out" || { echo "FAIL: ./dev test $preset: output lacks: $want"; cat "$out"; exit 1; }
  grep -qF -- "presets that test: $(names test | paste -sd, - | sed 's/,/, /g')" "$out" ||
    { echo "FAIL: ./dev test $preset does not name the presets that test"; cat "$out"; exit 1; }
}

check no-such-preset "no preset 'no-such-preset'"
# A preset that builds but has no tests (release, today), if there is one.
untested=$(comm -23 <(names build | sort) <(names test | sort) | head -n 1)
[ -n "$untested" ] && check "$untested" "preset '$untested' builds no tests"
echo "ok"
