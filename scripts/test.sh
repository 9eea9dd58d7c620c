#!/usr/bin/env bash
# make test: installs what is missing, builds the host build (with AddressSanitizer and UBSan), the fuzz
# targets, the Windows x86_64 build (tests under Wine and Xvfb) and the Windows i686 build (compiled only),
# runs every test through CTest and ends with one summary line over all of them.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/install-packages.sh || exit 1

passed=0
failed=0
problems=()

configure() {
  local preset=$1
  if ! cmake --preset "$preset" >"build-$preset.configure.log" 2>&1; then
    tail -n 30 "build-$preset.configure.log"
    problems+=("$preset: configure failed (build-$preset.configure.log)")
    return 1
  fi
  rm -f "build-$preset.configure.log"
}

build() {
  local preset=$1
  shift
  cmake --build --preset "$preset" "$@" || { problems+=("$preset: build failed"); return 1; }
}

configure_and_build() {
  echo "== build $1"
  configure "$1" && build "$1"
}

# ThreadSanitizer: only the tests labelled "threaded" (and what they need) are built and run.
build_threaded_tests() {
  local preset=$1 targets
  echo "== build $preset (threaded tests)"
  configure "$preset" || return 1
  mapfile -t targets < <(ctest --preset "$preset" -N -L threaded | sed -nE 's/^ *Test +#[0-9]+: +//p')
  build "$preset" --target "${targets[@]}"
}

run_tests() {
  local preset=$1 log
  shift
  echo "== test $preset"
  log=$(mktemp)
  # Output goes to a file, not a pipe: a Wine process left behind by a test must not keep the run open,
  # and the whole preset has a hard limit of its own on top of each test's.
  timeout -k 10 2400 ctest --preset "$preset" --timeout 600 -j "$(nproc)" "$@" >"$log" 2>&1
  cat "$log"
  local line
  line=$(grep -E 'tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
  if [[ -z "$line" ]]; then
    problems+=("$preset: ctest gave no summary")
  else
    local total fails
    fails=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
    total=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/' <<<"$line")
    passed=$((passed + total - fails))
    failed=$((failed + fails))
    ((fails == 0)) || problems+=("$preset: $fails of $total tests failed")
  fi
  rm -f "$log"
}

echo "== format"
bash scripts/format.sh --check || problems+=("format check failed (make format)")

configure_and_build host-asan && run_tests host-asan
configure_and_build host-fuzz && run_tests host-fuzz
build_threaded_tests host-tsan && run_tests host-tsan -L threaded
configure_and_build win64 && bash scripts/wine-reset-proxy.sh && run_tests win64
configure_and_build win32

# The harness's X server and Wine server are ours to stop.
bash scripts/xvfb.sh stop || true
(source scripts/wine-env.sh && "${kavo_wineserver[@]}" -k 2>/dev/null) || true

echo
echo "Screenshots: $root/build/win64/screenshots/"
for p in "${problems[@]}"; do echo "problem: $p"; done
echo "Kavo: $passed passed, $failed failed"
((${#problems[@]} == 0))
