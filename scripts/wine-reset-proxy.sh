#!/usr/bin/env bash
# Puts the harness prefix's system proxy back to "direct". The high-speed mode's tests point the proxy at a
# local client; a test killed half-way would leave it so in the cached prefix, and every later download
# through WinINet (the updater's tests) would then fail. Run before the Windows tests.
# The commands go through wine-run.sh like every test program: the first program a prefix's wineserver
# starts brings up its desktop process, and a desktop started without the harness's display would refuse
# every window of the tests that follow while that wineserver lives.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
"$here/wine-run.sh" reg add "$key" /v ProxyEnable /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
for value in ProxyServer AutoConfigURL; do
  "$here/wine-run.sh" reg delete "$key" /v "$value" /f >/dev/null 2>&1 || true
done
"$here/wine-run.sh" reg delete "$key\\Connections" /f >/dev/null 2>&1 || true
