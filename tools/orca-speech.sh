#!/usr/bin/env bash
# What the screen reader Orca says while a program runs, for developers' own
# tries (Orca is no test dependency). Run it on a private display:
#
#   bash scripts/with-display.sh tools/orca-speech.sh "STEPS" build/dialogtest-gtk4 --custom --type warning
#
# STEPS, separated by spaces: "w:SECONDS" waits, "k:KEY" presses a key
# (xdotool's names: Tab, space, Return, shift+Tab), "m:LABEL" marks where
# the speech that follows belongs. Orca runs under Openbox with its speech
# off (speech-dispatcher hangs without a sound card); the lines its speech
# generator would say are read from its debug log and printed by mark.
set -u
steps=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log=$work/orca.log
unset NO_AT_BRIDGE G_DEBUG
export GTK_MODULES=gail:atk-bridge QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
openbox --sm-disable >/dev/null 2>&1 &
manager=$!
sleep 0.5
orca -u "$work" -d speech --debug-file="$log" >/dev/null 2>&1 &
reader=$!
sleep 3
"$@" >"$work/program.out" 2>&1 &
program=$!
: >"$work/marks"
for step in $steps; do
  case $step in
    w:*) sleep "${step#w:}" ;;
    k:*) xdotool key --clearmodifiers "${step#k:}" ;;
    m:*) echo "$(date +%H:%M:%S.%6N) - MARK ${step#m:}" >>"$work/marks" ;;
  esac
done
sleep 1
for p in $program $reader $manager; do
  kill "$p" 2>/dev/null
  wait "$p" 2>/dev/null
done
{
  grep -a "SPEECH OUTPUT" "$log" | sed -e "s/SPEECH OUTPUT: //" -e "s/ voice=.*//" -e "s/{.*}$//" | grep -v "''"
  cat "$work/marks"
} | sort | sed -e 's/^[0-9:.]* - //' | awk '/^MARK/ {printf "\n[%s]", $2; next} {printf " %s", $0} END {print ""}'
