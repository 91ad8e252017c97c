#!/usr/bin/env bash
# xdg-open hands a vuvuzeziro: link to the program registered for the scheme; the program passes it to
# the instance that owns the socket and exits at once.
set -euo pipefail
program=$1
sink=$2
home=$(mktemp -d)
trap 'kill "$sink_pid" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/share XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION

sed "s|^Exec=.*|Exec=$program %u|" "$(dirname "$0")/../../host/rapiko-file.desktop" \
  >"$XDG_DATA_HOME/applications/rapiko-file.desktop"
update-desktop-database "$XDG_DATA_HOME/applications"
xdg-mime default rapiko-file.desktop x-scheme-handler/vuvuzeziro
[ "$(xdg-mime query default x-scheme-handler/vuvuzeziro)" = rapiko-file.desktop ]

out=$home/sink.out
"$sink" "$XDG_RUNTIME_DIR/rapiko-file.socket" >"$out" &
sink_pid=$!
for _ in $(seq 1 100); do grep -q listening "$out" 2>/dev/null && break; sleep 0.05; done
grep -q listening "$out"

link='vuvuzeziro://login-callback/?code=0b5e6d1c-2f7a-4a59-9c1e-6f1d2a3b4c5d'
start=$(date +%s%N)
xdg-open "$link"
wait "$sink_pid"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
grep -qxF "$link" "$out" || { echo "the running instance did not get the link:"; cat "$out"; exit 1; }
echo "link handed over in ${elapsed_ms} ms"
