#!/usr/bin/env bash
# Runs a Windows test program through the Wine runner with its output going to a file, then prints it.
# Wine can keep the console host of a terminated console child (sshelp.exe) alive for a while, holding
# whatever output the test had; through a file, the test's end is seen as soon as the program ends.
# usage: wine-run-to-file.sh WINE_RUN PROGRAM [ARGS...]
set -uo pipefail
wine_run=$1
shift
out=$(mktemp /tmp/kavo-test-output-XXXXXX)
"$wine_run" "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
rm -f "$out"
exit $status
