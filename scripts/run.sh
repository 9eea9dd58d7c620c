#!/usr/bin/env bash
# make run: builds the Windows programs. The client does not exist yet; once it does, this starts the
# reference service with demo data on 127.0.0.1, prepares a fresh client folder pointed at it and starts
# kavo.exe under Wine (on the current display, or under Xvfb with screenshots when there is none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/install-packages.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64
echo
echo "Built the Windows programs into build/win64/bin."
echo "Nothing to start yet: kavo.exe, zelupdate.exe and the reference service come with the next steps."
