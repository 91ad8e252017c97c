#!/usr/bin/env bash
# The command line is read before any window system is touched: text options answer without a display,
# an unknown option ends with status 1 and the usage, and a start without a display says so instead of
# aborting.
#   command_line_test.sh RAPIKO_FILE VERSION
set -uo pipefail
program=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# No display of any kind, and a runtime folder of its own so no running instance is met.
mkdir -m 700 "$scratch/run"
bare() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch" "$program" "$@"; }
failed=0
expect() { # STATUS STDOUT-PATTERN STDERR-PATTERN ARGS...
  local status=$1 out=$2 err=$3
  shift 3
  bare "$@" >"$scratch/out" 2>"$scratch/err"
  local got=$?
  if [ "$got" -ne "$status" ] || { [ -n "$out" ] && ! grep -qE -- "$out" "$scratch/out"; } \
    || { [ -n "$err" ] && ! grep -qE -- "$err" "$scratch/err"; }; then
    echo "FAIL: rapiko_file $* gave status $got (want $status)"
    echo "--- stdout"; cat "$scratch/out"; echo "--- stderr"; cat "$scratch/err"
    failed=1
  fi
}
expect 0 "^Rapiko File $version\$" '' --version
expect 0 '--self-test' '' --help
expect 1 '' 'Unknown option .bogus.' --bogus
expect 1 '' 'Usage: ' --bogus
expect 1 '' 'Unknown option' --version --bogus
expect 1 '' 'no display' 'vuvuzeziro://login-callback/?code=abc'
expect 1 '' 'no display'
exit $failed
