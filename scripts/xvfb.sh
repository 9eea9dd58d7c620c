#!/usr/bin/env bash
# xvfb.sh start|stop [display]: the harness's own X server. A Wine prefix's wineserver keeps the display of
# the first program it started, so all Windows tests of one prefix share this one display.
set -euo pipefail
action=${1:?usage: xvfb.sh start|stop [display]}
display=${2:-${KAVO_TEST_DISPLAY:-:91}}
number=${display#:}
lock=/tmp/.X$number-lock

running() { [[ -f "$lock" ]] && kill -0 "$(tr -d ' ' < "$lock")" 2>/dev/null; }

case "$action" in
  start)
    exec 9>"/tmp/kavo-xvfb-$number.lock"
    flock 9
    running && exit 0
    rm -f "$lock" "/tmp/.X11-unix/X$number"
    # The server outlives this script: it must hold none of the caller's descriptors (a caller's lock
    # would stay taken for as long as the display runs).
    (
      for fd in /proc/self/fd/*; do
        fd=${fd##*/}
        ((fd > 2)) && eval "exec $fd>&-"
      done
      exec setsid Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 </dev/null
    ) &
    for _ in $(seq 100); do
      running && xdpyinfo -display "$display" >/dev/null 2>&1 && exit 0
      sleep 0.1
    done
    echo "Xvfb did not start on $display" >&2
    exit 1
    ;;
  stop)
    running && kill "$(tr -d ' ' < "$lock")" 2>/dev/null || true
    ;;
esac
