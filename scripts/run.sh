#!/usr/bin/env bash
# make run: builds the client and the reference service, starts the service with its demo data on
# 127.0.0.1, prepares a fresh client folder (build/run/kavo) whose settings and built-in hosts point at
# it, with the OpenVPN double in "omode" and our own Shadowsocks helper in "ssmode", and starts kavo.exe under
# Wine on the current display. Without a display it runs on the harness's Xvfb instead, logs in with the
# demo account through the automation channel and saves screenshots of each window.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-packages.sh
cmake --preset host-asan >/dev/null
cmake --build --preset host-asan --target kavo-server
cmake --preset win64 >/dev/null
targets=(kavo kavo_client_skin omode sshelp kavo_sshelp certutil tapinstall zelupdate_recorder)
# The updater program joins the build with its own module; take it when it is there.
if cmake --build --preset win64 --target help | grep -q '^zelupdate:'; then targets+=(zelupdate); fi
cmake --build --preset win64 --target "${targets[@]}"

export KAVO_WIN_BIN=$root/build/win64/bin
export KAVO_SKIN_ARCHIVE=$KAVO_WIN_BIN/skin.dll
export KAVO_HOST_SERVER=$root/build/host-asan/bin/kavo-server
export KAVO_WINE_RUN=$root/scripts/wine-run.sh
source scripts/wine-env.sh
if [[ -n ${DISPLAY:-} ]] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
  # Its own prefix: a prefix's wineserver keeps the display of its first program (the tests use Xvfb).
  export KAVO_WINEPREFIX=${KAVO_WINEPREFIX:-$kavo_cache/wineprefix-run}
  source scripts/wine-env.sh
  bash scripts/wine-prefix.sh
  export KAVO_WINE="${kavo_wine[*]}"
  python3 scripts/run_client.py display
else
  python3 scripts/run_client.py headless
fi
