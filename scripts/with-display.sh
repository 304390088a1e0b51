#!/usr/bin/env bash
# Runs a command against a private Xvfb display (1280x1024x24, 96 dpi) inside
# its own D-Bus session, with toolkit criticals made fatal. The accessibility
# bus is started on demand by the session bus when a program asks for it.
# Exits with the command's status; the display and its files are always removed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

# A fresh private runtime directory: the D-Bus session and the accessibility
# bus put their sockets here, so parallel runs never meet.
runtime_dir=$(mktemp -d "${TMPDIR:-/tmp}/dt-display.XXXXXX")
chmod 700 "$runtime_dir"
xvfb_pid=""
# Processes started inside this session carry its runtime directory in their
# environment (the accessibility bus and registry outlive the command briefly).
session_processes() {
  grep -lsz "^XDG_RUNTIME_DIR=$runtime_dir\$" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 || true
}
stop_session_processes() {
  local leftover
  # The scan itself must not match.
  unset XDG_RUNTIME_DIR
  for _ in $(seq 1 25); do
    leftover=$(session_processes)
    [ -z "$leftover" ] && return 0
    sleep 0.02
  done
  # shellcheck disable=SC2086
  kill $leftover 2>/dev/null || true
}
cleanup() {
  stop_session_processes
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$runtime_dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb picks a free display number itself (-displayfd) and reports it once it
# accepts connections, which avoids races between runs choosing numbers.
display_file="$runtime_dir/display"
exec {display_fd}>"$display_file"
Xvfb -displayfd "$display_fd" -noreset -nolisten tcp -dpi 96 -screen 0 1280x1024x24 \
  >"$runtime_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
# Xvfb keeps its own copy of the descriptor; the file is read by name below.
exec {display_fd}>&-
display_num=""
for _ in $(seq 1 500); do
  display_num=$(tr -dc '0-9' <"$display_file" 2>/dev/null || true)
  [ -n "$display_num" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.02
done
if [ -z "$display_num" ]; then
  echo "Xvfb did not start" >&2
  cat "$runtime_dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":${display_num}"
echo 'Xft.dpi: 96' | xrdb -nocpp -merge

export XDG_RUNTIME_DIR="$runtime_dir"
# Toolkit texts (stock button labels) must not depend on the caller's language.
export LC_ALL=C.UTF-8
unset LANGUAGE
export GSETTINGS_BACKEND=memory
export G_DEBUG=fatal-criticals
# In-process tests stay off the accessibility bus; end-to-end tests switch the
# bridge on for the program they start.
export NO_AT_BRIDGE=1
unset GTK_MODULES
# The virtual display has no GPU: GTK 4 paints with cairo rather than
# through Mesa's software GL, whose driver leaves an allocation behind that
# the leak checker can only report from a module already unloaded.
export GDK_DEBUG=gl-disable GSK_RENDERER=cairo
export LSAN_OPTIONS="suppressions=$here/tests/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The session bus and the services it starts on demand (accessibility bus,
# registry) write their chatter to a log; the command keeps the real stdout
# and stderr, handed over on descriptors 3 and 4.
started="$runtime_dir/started"
status=0
dbus-run-session -- bash -c ': >"$1"; shift; exec "$@" 1>&4 2>&3 3>&- 4>&-' with-display.sh "$started" "$@" \
  3>&2 4>&1 >"$runtime_dir/dbus.log" 2>&1 || status=$?
if [ ! -e "$started" ]; then
  echo "D-Bus session did not start:" >&2
  cat "$runtime_dir/dbus.log" >&2
fi
exit "$status"
