#!/usr/bin/env bash
# Starts the host-built reference service on a free loopback port with a scratch folder, runs a Windows
# test program under Wine with the service's address in KAVO_SERVICE_BASE and the scratch folder
# (packages/, requests.log and faults.txt, read by the service on every request) in KAVO_SERVICE_FOLDER, then stops the service.
# KAVO_SERVICE_VERSIONS, when set, holds options for `kavo-server versions` (the release it offers).
# usage: with_service.sh KAVO_SERVER_BINARY RUNNER [RUNNER'S ARGS...] TEST_PROGRAM [ARGS...]
set -euo pipefail
server=$1 wine_run=$2
shift 2
if [[ ! -x $server ]]; then
  echo "with_service.sh: $server is missing; build kavo-server in the host preset first" >&2
  exit 1
fi
scratch=$(mktemp -d /tmp/kavo-updater-test-XXXXXX)
service_pid=
cleanup() {
  [[ -n $service_pid ]] && kill "$service_pid" 2>/dev/null && wait "$service_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
mkdir "$scratch/packages"
"$server" init-demo --db "$scratch/demo.db" >/dev/null
if [[ -n ${KAVO_SERVICE_VERSIONS:-} ]]; then
  # shellcheck disable=SC2086 # the options are words
  "$server" versions --db "$scratch/demo.db" $KAVO_SERVICE_VERSIONS >/dev/null
fi
mkfifo "$scratch/out"
"$server" serve --db "$scratch/demo.db" --packages "$scratch/packages" --log "$scratch/requests.log" \
  --fault-file "$scratch/faults.txt" --listen 127.0.0.1:0 >"$scratch/out" &
service_pid=$!
base=
while read -r line; do
  case $line in
    "listening "*) base="http://${line#listening }" ;;
    ready) break ;;
  esac
done <"$scratch/out"
# Keep draining the pipe so the service never blocks on a write.
cat "$scratch/out" >/dev/null &
[[ -n $base ]] || { echo "with_service.sh: the service did not start" >&2; exit 1; }
KAVO_SERVICE_BASE=$base KAVO_SERVICE_FOLDER=$scratch "$wine_run" "$@"
