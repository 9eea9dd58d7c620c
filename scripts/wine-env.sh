# Sourced by the Wine scripts: the environment every Windows program of ours runs in.
#   KAVO_CACHE        cache root (default ~/.cache/kavo)
#   KAVO_WINEPREFIX   Wine prefix (default: the test harness's prefix in the cache)
#   KAVO_TEST_DISPLAY X display of the harness's Xvfb (default :91)
kavo_cache=${KAVO_CACHE:-$HOME/.cache/kavo}
export WINEPREFIX=${KAVO_WINEPREFIX:-$kavo_cache/wineprefix}
export WINEDEBUG=${WINEDEBUG:--all}
# Wine takes the ANSI code page from the C library's locale; LC_ALL is what it reads here (LANG alone is
# not enough on this system), giving code page 936 (GBK) as on a Chinese Windows. The locale is not
# generated on the host, so it is set only in the environment of Wine's own processes (a shell that
# assigned it would warn): run Wine as "${kavo_wine[@]}".
kavo_wine=(env LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 wine)
kavo_wineserver=(env LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 wineserver)
# No Mono or Gecko installers: the programs must cope without an embedded browser engine.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
