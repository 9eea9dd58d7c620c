#!/usr/bin/env bash
# Installs every system package listed in scripts/packages.txt, and nothing when all are present.
# Also derives a deb-src entry from the machine's own apt sources so that the Windows libraries can
# be built from Debian source packages; no mirror is named here.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

wanted=$(grep -v '^\s*#' "$here/packages.txt" | grep -v '^\s*$')

missing=()
for pkg in $wanted; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

ensure_deb_src() {
  local src_list=/etc/apt/sources.list.d/kavo-deb-src.sources
  [[ -f "$src_list" ]] && return 1
  # Copy the stanzas of the first deb822 file that carries binary packages, as source stanzas.
  local base
  base=$(grep -l '^Types: *deb$' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n 1 || true)
  if [[ -n "$base" ]]; then
    sed 's/^Types: *deb$/Types: deb-src/' "$base" > "$src_list"
  elif [[ -f /etc/apt/sources.list ]]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/kavo-deb-src.list
    touch "$src_list"
  fi
  return 0
}

need_update=0
ensure_deb_src && need_update=1
((${#missing[@]})) && need_update=1
# Source indexes are needed by the library build; a machine may have binary indexes only.
ls /var/lib/apt/lists/*_source_Sources* >/dev/null 2>&1 || need_update=1

export DEBIAN_FRONTEND=noninteractive
if ((need_update)); then
  apt-get update -qq
fi
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes the code page of file names on the Linux side from the C library's locale: without a
# generated zh_CN.UTF-8 it falls back to ASCII and no file with a Chinese name can be created.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi

# 32-bit Windows programs are only compiled, never run, so a 64-bit Wine is enough.
if ! command -v wine >/dev/null && [[ -x /usr/lib/wine/wine64 ]]; then
  ln -sf /usr/lib/wine/wine64 /usr/local/bin/wine
fi
