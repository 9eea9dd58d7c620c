#!/usr/bin/env bash
# Download throughput on loopback: the updater's WinINet engine under Wine against curl, the same 200 MB
# package from the same reference service. Run from the worktree root after building the host-asan
# kavo-server and the win64 updater_download_bench:
#   bash tests/bench/updater/download_bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
if [[ -z ${KAVO_SERVICE_BASE:-} ]]; then
  exec "$root/tests/win/updater/with_service.sh" "$root/build/host-asan/bin/kavo-server" "$0" measure
fi
# Second stage, with the service running.
megabytes=200
head -c $((megabytes << 20)) /dev/urandom >"$KAVO_SERVICE_FOLDER/packages/bench.zip"
url="$KAVO_SERVICE_BASE/packages/bench.zip"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
curl_seconds=$(curl -s -o "$out/curl.zip" -w '%{time_total}' "$url")
engine_seconds=$("$root/scripts/wine-run.sh" "$root/build/win64/bin/updater_download_bench.exe" "$url" "Z:$out" | tr -d '\r')
cmp -s "$out/curl.zip" "$out/bench.zip" || { echo "the two downloads differ" >&2; exit 1; }
awk -v mb=$megabytes -v c="$curl_seconds" -v e="$engine_seconds" 'BEGIN {
  printf "curl:            %.3f s  %.1f MB/s\n", c, mb / c
  printf "updater engine:  %.3f s  %.1f MB/s\n", e, mb / e
  printf "ratio engine/curl (time): %.2f\n", e / c
}'
