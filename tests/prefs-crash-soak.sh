#!/usr/bin/env bash
# Runs the preference store's SIGKILL test for many rounds (default 1,000): a child writes a numbered
# sequence, is killed at random moments, and every acknowledged write must be found intact on reopening.
#
#   tests/prefs-crash-soak.sh [BUILD_DIR] [ROUNDS]
#   DS_PREFS_CRASH_SEED=123 tests/prefs-crash-soak.sh build/dev   # replay one seed
set -euo pipefail

build_dir="${1:-build/dev}"
rounds="${2:-1000}"
binary="${build_dir}/tests/test_platform_prefs"
if [[ ! -x "${binary}" ]]; then
  echo "prefs-crash-soak: ${binary} not found; build the prefs tests first" >&2
  exit 2
fi
echo "prefs-crash-soak: ${rounds} rounds with ${binary}"
DS_PREFS_CRASH_ROUNDS="${rounds}" exec "${binary}" --gtest_filter='PrefsCrashTest.*' --gtest_brief=1
