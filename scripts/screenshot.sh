#!/usr/bin/env bash
# screenshot.sh OUT.png [display]: saves the whole Xvfb screen as PNG.
set -euo pipefail
out=${1:?usage: screenshot.sh OUT.png [display]}
import -display "${2:-${KAVO_TEST_DISPLAY:-:91}}" -window root "$out"
