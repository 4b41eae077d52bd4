#!/usr/bin/env bash
# Runs a test program beside a headless Wayland compositor (weston) of its own, with no X
# server: run_on_wayland.sh PROGRAM [ARGS...]. The office the program starts is a native
# Wayland client (its GTK plugin); the program itself draws offscreen. Stops weston after.
set -u
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket=geolrep-wayland
XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$runtime/weston.log" 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null; wait 2>/dev/null; rm -rf "$runtime"' EXIT
for _ in $(seq 100); do
  [ -S "$runtime/$socket" ] && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.1
done
[ -S "$runtime/$socket" ] || { echo "weston did not start:" >&2; cat "$runtime/weston.log" >&2; exit 1; }
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=offscreen \
  SAL_USE_VCLPLUGIN=gtk3 GDK_BACKEND=wayland "$@"
