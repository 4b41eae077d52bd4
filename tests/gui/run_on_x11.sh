#!/usr/bin/env bash
# Runs a test program on its own X server (Xvfb) with a window manager (openbox), on
# the xcb platform, and stops both afterwards: run_on_x11.sh PROGRAM [ARGS...]
# Xvfb picks a free display itself, so test programs may run side by side.
set -u
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
server=$!
manager=""
trap 'kill $manager $server 2>/dev/null; wait 2>/dev/null; rm -f "$numberfile" "$numberfile.wm"' EXIT
for _ in $(seq 100); do
  [ -s "$numberfile" ] && break
  sleep 0.1
done
number=$(head -n1 "$numberfile")
[ -n "$number" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=":$number"
# The window manager is ready once it has claimed the EWMH check window; one that ends
# before (the server still settling) is started again.
ready=""
for _ in $(seq 300); do
  if [ -z "$manager" ] || ! kill -0 "$manager" 2>/dev/null; then
    DISPLAY="$display" openbox >>"$numberfile.wm" 2>&1 &
    manager=$!
  fi
  if DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
    ready=yes
    break
  fi
  sleep 0.1
done
[ -n "$ready" ] || { echo "openbox did not start on $display:" >&2; cat "$numberfile.wm" >&2; exit 1; }
# Any office started here, by the test or by the suite it connects, draws with the office's
# plain X11 plugin: its GTK plugin can wait for ever on the clipboard under Xvfb.
DISPLAY="$display" QT_QPA_PLATFORM=xcb SAL_USE_VCLPLUGIN="${SAL_USE_VCLPLUGIN:-gen}" "$@"
