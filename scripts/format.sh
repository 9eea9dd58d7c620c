#!/usr/bin/env bash
# make format: applies the house style (.clang-format) to every tracked C++ source.
# scripts/format.sh --check: changes nothing; lists the files that differ and fails if there are any.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' sources < <(git ls-files -z -- '*.cpp' '*.h')
if [[ ${1:-} != --check ]]; then
  clang-format -i --style=file "${sources[@]}"
  exit 0
fi
if ! report=$(clang-format --style=file --dry-run --Werror "${sources[@]}" 2>&1); then
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/not formatted (make format): /'
  exit 1
fi
echo "format: ${#sources[@]} files as .clang-format says"
