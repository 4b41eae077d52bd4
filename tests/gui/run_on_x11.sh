#!/usr/bin/env bash
# Runs a test program on its own X server (Xvfb) with a window manager (openbox),
# on the xcb platform, and stops both afterwards: run_on_x11.sh PROGRAM [ARGS...]
set -u
display=""
for number in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
    display=":$number"
    break
  fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $manager $server 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X${display#:}" ] && break
  sleep 0.1
done
DISPLAY="$display" openbox >/dev/null 2>&1 &
manager=$!
sleep 0.5
DISPLAY="$display" QT_QPA_PLATFORM=xcb "$@"
