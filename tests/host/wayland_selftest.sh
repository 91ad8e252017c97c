#!/usr/bin/env bash
# The program in a Wayland session: a headless Weston, Qt's wayland platform, and the self-test (load the
# root, draw one frame, quit; any warning fails it).
#   wayland_selftest.sh RAPIKO_FILE
set -euo pipefail
program=$1
command -v weston >/dev/null || { echo "weston is not installed"; exit 77; }
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
  rm -rf "$runtime"
}
trap cleanup EXIT
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-rapiko --idle-time=0 \
  >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 1 100); do [ -S "$runtime/wayland-rapiko" ] && break; sleep 0.1; done
[ -S "$runtime/wayland-rapiko" ] || { cat "$runtime/weston.log"; echo "weston did not start"; exit 1; }
# Headless Weston offers no seat, and Qt 6.4's Wayland text input then crashes on the first text item
# (QWaylandInputDevice::textInput); a desktop session always has a seat. Another input method avoids it.
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=wayland-rapiko QT_QPA_PLATFORM=wayland \
  QT_IM_MODULE=compose HOME="$runtime" "$program" --self-test
