# Sourced by the window tests. Needs $tmp (a private folder) and sets xvfb_pid for the caller's
# cleanup.
#
# Starts a private Xvfb (it picks a free display itself) and points the game at it with Mesa's
# software GL; exits 77 (skipped) where there is no Xvfb.
start_xvfb() {
  command -v Xvfb >/dev/null || { echo "skipped: no Xvfb on the PATH"; exit 77; }
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>"$tmp/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 150); do
    [ "$(wc -l <"$tmp/display")" -ge 1 ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "skipped: Xvfb did not start"; exit 77; }
    sleep 0.1
  done
  [ "$(wc -l <"$tmp/display")" -ge 1 ] || { echo "skipped: Xvfb reported no display"; exit 77; }
  export DISPLAY=":$(head -n1 "$tmp/display")" SDL_VIDEODRIVER=x11 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
  # Under the leak checker: X, D-Bus and Mesa keep allocations for the life of the process, and SDL
  # unloads them before the check runs, so their stacks cannot be suppressed by library name.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}
