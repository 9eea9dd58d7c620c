#!/usr/bin/env bash
# Runs a Windows program under Wine in the harness's prefix, code page and display. CTest uses this as the
# cross-compiling emulator, so every Windows test program goes through it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
"$here/wine-prefix.sh"
export DISPLAY=${KAVO_TEST_DISPLAY:-:91}
"$here/xvfb.sh" start "$DISPLAY"
exec "${kavo_wine[@]}" "$@"
