#!/usr/bin/env bash
# Runs a Windows test program through the Wine runner with its output going to a file, then prints it.
# Every Windows test runs this way: a console child (omode.exe, sshelp.exe, a repair script) inherits the
# test's output handles, and Wine can keep that child's console host alive after the test, holding them.
# Through a file, the test's end is seen as soon as the program ends.
# The program gets a time limit of its own, below CTest's, so that a hang still shows what was printed.
# usage: wine-run-to-file.sh WINE_RUN PROGRAM [ARGS...]
set -uo pipefail
wine_run=$1
shift
limit=${KAVO_TEST_TIME_LIMIT:-570}
out=$(mktemp /tmp/kavo-test-output-XXXXXX)
timeout -k 5 "$limit" "$wine_run" "$@" >"$out" 2>&1 </dev/null
status=$?
cat "$out"
# Every program run here is a GoogleTest program: one that ends with status 0 before GoogleTest's closing
# line died on the way (a crash whose code's low byte is 0 looks like success from here).
if ((status == 0)) && ! grep -qE '^\[  (PASSED|FAILED)  \]' "$out"; then
  echo "[wine-run-to-file] $(basename "$1") ended without GoogleTest's summary"
  status=1
fi
rm -f "$out"
# Wine hands on only the low byte of a Windows exit code (an access violation, 0xC0000005, ends as 5), and a
# crashed program loses what its C library still buffered: say how it ended.
if ((status == 124)); then
  echo "[wine-run-to-file] $(basename "$1") stopped after ${limit} s"
elif ((status != 0)); then
  echo "[wine-run-to-file] $(basename "$1") ended with status $status"
fi
exit $status
