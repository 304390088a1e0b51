#!/usr/bin/env bash
# Runs a command against a private Xvfb display (1280x1024x24, 96 dpi) inside
# its own D-Bus session, with toolkit criticals made fatal.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

display_num=$(( 90 + RANDOM % 100 ))
while [ -e "/tmp/.X${display_num}-lock" ]; do display_num=$(( display_num + 1 )); done
export DISPLAY=":${display_num}"

runtime_dir=$(mktemp -d)
export XDG_RUNTIME_DIR="$runtime_dir"
Xvfb "$DISPLAY" -noreset -screen 0 1280x1024x24 -nolisten tcp >"$runtime_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
cleanup() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime_dir"
}
trap cleanup EXIT

for _ in $(seq 1 250); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.02
done
xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; cat "$runtime_dir/xvfb.log" >&2; exit 1; }
echo 'Xft.dpi: 96' | xrdb -nocpp -merge

export G_DEBUG=fatal-criticals
export NO_AT_BRIDGE=1
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
exec dbus-run-session -- "$@"
