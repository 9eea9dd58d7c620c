#!/usr/bin/env bash
# Creates the Wine prefix once (about 10 s) and reuses it afterwards. Safe to call from parallel tests.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

prefix_revision=3
stamp="$WINEPREFIX/.kavo-prefix-r$prefix_revision"
[[ -f "$stamp" ]] && exit 0

mkdir -p "$(dirname "$WINEPREFIX")"
exec 9>"$WINEPREFIX.lock"
flock 9
[[ -f "$stamp" ]] && exit 0

rm -rf "$WINEPREFIX"
"${kavo_wine[@]}" wineboot -i >/dev/null 2>&1 || true
# The skins name "微软雅黑" and the toolkit falls back to SimSun-style faces; all of them resolve to the
# installed CJK font. regedit wants UTF-16 for non-ASCII key names.
reg=$(mktemp --suffix=.reg)
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
  for face in "微软雅黑" "Microsoft YaHei" "宋体" "SimSun" "新宋体" "NSimSun" "黑体" "SimHei"; do
    printf '"%s"="WenQuanYi Micro Hei"\r\n' "$face"
  done
  # No window manager runs on the harness display: Wine draws the window frames itself.
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n"Decorated"="N"\r\n"Managed"="N"\r\n'
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
"${kavo_wine[@]}" regedit /S "$(winepath -w "$reg" 2>/dev/null)" >/dev/null 2>&1
rm -f "$reg"
"${kavo_wineserver[@]}" -w
touch "$stamp"
