#!/usr/bin/env bash
# Puts the harness prefix's system proxy back to "direct". The high-speed mode's tests point the proxy at a
# local client; a test killed half-way would leave it so in the cached prefix, and every later download
# through WinINet (the updater's tests) would then fail. Run before the Windows tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
"$here/wine-prefix.sh"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Internet Settings'
"${kavo_wine[@]}" reg add "$key" /v ProxyEnable /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
for value in ProxyServer AutoConfigURL; do
  "${kavo_wine[@]}" reg delete "$key" /v "$value" /f >/dev/null 2>&1 || true
done
"${kavo_wine[@]}" reg delete "$key\\Connections" /f >/dev/null 2>&1 || true
