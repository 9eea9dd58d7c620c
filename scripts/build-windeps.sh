#!/usr/bin/env bash
# Cross-builds the Windows libraries from Debian source packages into a cached prefix:
#   libcurl (shared libcurl.dll, Schannel TLS), jsoncpp, libtomcrypt + SQLCipher, minizip, googletest.
# zlib and stb come as Debian packages (libz-mingw-w64-dev, libstb-dev) and are not built here.
#
# Usage: build-windeps.sh x86_64|i686      prints the prefix on its last line
#
# The prefix is keyed by the architecture, the source package versions and this recipe's revision,
# so a second run with nothing changed only prints the prefix.
set -euo pipefail

arch=${1:?usage: build-windeps.sh x86_64|i686}
case "$arch" in x86_64|i686) ;; *) echo "unknown architecture $arch" >&2; exit 2 ;; esac

recipe_revision=5
cache=${KAVO_CACHE:-$HOME/.cache/kavo}
triple=$arch-w64-mingw32
jobs=$(nproc)

source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'
}

packages=(curl libjsoncpp sqlcipher libtomcrypt minizip)
key="$arch-r$recipe_revision"
declare -A version
for pkg in "${packages[@]}"; do
  version[$pkg]=$(source_version "$pkg")
  [[ -n "${version[$pkg]}" ]] || { echo "no source package $pkg (is the deb-src entry there?)" >&2; exit 1; }
  key+="-$pkg=${version[$pkg]}"
done
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
key+="-googletest=$gtest_version"
prefix="$cache/windeps/$(printf '%s' "$key" | sha1sum | cut -c1-16)-$arch"

if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

# Builds in several work trees may configure at once: one builds, the others wait and take its result.
mkdir -p "$cache/windeps"
exec 8>"$cache/windeps/.lock-$arch"
flock 8
if [[ -f "$prefix/.complete" ]]; then
  echo "$prefix"
  exit 0
fi

log() { printf '[windeps %s] %s\n' "$arch" "$*" >&2; }
log "building into $prefix ($key)"
rm -rf "$prefix"
mkdir -p "$prefix"/{include,lib,bin} "$cache/src"
work=$(mktemp -d "$cache/build-$arch.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Unpacked, patched Debian sources are shared by both architectures.
unpacked_source() {
  local pkg=$1 dir="$cache/src/$1-${version[$1]}"
  if [[ ! -f "$dir/.unpacked" ]]; then
    rm -rf "$dir" && mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$pkg=${version[$pkg]}" >/dev/null 2>&1) \
      || { echo "apt-get source $pkg failed" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

toolchain="$work/toolchain.cmake"
cat > "$toolchain" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR $arch)
set(CMAKE_C_COMPILER $triple-gcc-posix)
set(CMAKE_CXX_COMPILER $triple-g++-posix)
set(CMAKE_RC_COMPILER $triple-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$triple $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
EOF

cmake_build() {
  local src=$1 build=$2; shift 2
  cmake -S "$src" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$build.log" 2>&1 \
    && cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 \
    && cmake --install "$build" >>"$build.log" 2>&1 \
    || { tail -n 40 "$build.log" >&2; exit 1; }
}

build_jsoncpp() {
  log "jsoncpp ${version[libjsoncpp]}"
  cmake_build "$(unpacked_source libjsoncpp)" "$work/jsoncpp" \
    -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF \
    -DBUILD_SHARED_LIBS=OFF -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF
}

build_curl() {
  log "curl ${version[curl]}"
  cmake_build "$(unpacked_source curl)" "$work/curl" \
    -DBUILD_SHARED_LIBS=ON -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DBUILD_CURL_EXE=OFF \
    -DBUILD_TESTING=OFF -DCURL_USE_LIBSSH2=OFF -DUSE_LIBIDN2=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF \
    -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DCURL_DISABLE_LDAP=ON -DENABLE_MANUAL=OFF
}

# SQLCipher only needs AES-CBC, SHA1 HMAC, PBKDF2 and a PRNG; our own crypto adds MD5 (login digest),
# SHA-256 (package check) and AES-ECB (the Shadowsocks configuration cipher); the local Shadowsocks
# client adds AES-CFB, AES-GCM, ChaCha20-Poly1305, HKDF and the system's random source. Everything else
# stays out.
# The list is written into the prefix too, so the projects that include tomcrypt.h see the same set.
ltc_defines=(-DLTC_NOTHING -DLTC_RIJNDAEL -DLTC_MD5 -DLTC_SHA1 -DLTC_SHA256 -DLTC_SHA512 -DLTC_HMAC
             -DLTC_PKCS_5 -DLTC_CBC_MODE -DLTC_ECB_MODE -DLTC_FORTUNA -DLTC_HASH_HELPERS -DLTC_NO_TEST
             -DLTC_CFB_MODE -DLTC_GCM_MODE -DLTC_CHACHA -DLTC_POLY1305 -DLTC_CHACHA20POLY1305_MODE
             -DLTC_HKDF -DLTC_RNG_GET_BYTES)

build_tomcrypt() {
  log "libtomcrypt ${version[libtomcrypt]}"
  local src; src=$(unpacked_source libtomcrypt)
  cp -a "$src" "$work/tomcrypt"
  make -C "$work/tomcrypt" -f makefile.mingw -j "$jobs" libtomcrypt.a \
    CC="$triple-gcc-posix" AR="$triple-ar" RANLIB="$triple-ranlib" \
    CFLAGS="-O2 ${ltc_defines[*]}" >"$work/tomcrypt.log" 2>&1 || { tail -n 40 "$work/tomcrypt.log" >&2; exit 1; }
  cp "$work/tomcrypt/libtomcrypt.a" "$prefix/lib/"
  mkdir -p "$prefix/include/tomcrypt"
  cp "$work/tomcrypt"/src/headers/*.h "$prefix/include/tomcrypt/"
  local defines=("${ltc_defines[@]#-D}")
  printf 'set(KAVO_TOMCRYPT_DEFINES %s)\n' "${defines[*]}" > "$prefix/lib/tomcrypt-defines.cmake"
}

build_sqlcipher() {
  log "sqlcipher ${version[sqlcipher]}"
  local src; src=$(unpacked_source sqlcipher)
  cp -a "$src" "$work/sqlcipher"
  # The amalgamation is generated on the build machine, then compiled with the cross compiler.
  (cd "$work/sqlcipher" && ./configure --disable-tcl >"$work/sqlcipher.log" 2>&1 \
     && make sqlite3.c >>"$work/sqlcipher.log" 2>&1) || { tail -n 40 "$work/sqlcipher.log" >&2; exit 1; }
  "$triple-gcc-posix" -O2 -w -c "$work/sqlcipher/sqlite3.c" -o "$work/sqlcipher/sqlite3.o" \
    -DSQLITE_HAS_CODEC -DSQLCIPHER_CRYPTO_LIBTOMCRYPT -DSQLITE_TEMP_STORE=2 -DSQLITE_THREADSAFE=1 \
    -DSQLITE_OMIT_LOAD_EXTENSION "${ltc_defines[@]}" -I"$prefix/include/tomcrypt"
  "$triple-ar" rcs "$prefix/lib/libsqlcipher.a" "$work/sqlcipher/sqlite3.o"
  mkdir -p "$prefix/include/sqlcipher"
  cp "$work/sqlcipher/sqlite3.h" "$work/sqlcipher/sqlite3ext.h" "$prefix/include/sqlcipher/"
}

build_minizip() {
  log "minizip ${version[minizip]}"
  local src; src=$(unpacked_source minizip)
  local objs=()
  for unit in ioapi unzip zip iowin32; do
    "$triple-gcc-posix" -O2 -w -c "$src/$unit.c" -o "$work/minizip-$unit.o" -I"$src"
    objs+=("$work/minizip-$unit.o")
  done
  "$triple-ar" rcs "$prefix/lib/libminizip.a" "${objs[@]}"
  mkdir -p "$prefix/include/minizip"
  cp "$src"/{ioapi,unzip,zip,iowin32,crypt}.h "$prefix/include/minizip/"
}

build_googletest() {
  log "googletest $gtest_version"
  cmake_build /usr/src/googletest "$work/googletest" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF
}

build_jsoncpp
build_tomcrypt
build_sqlcipher
build_minizip
build_googletest
build_curl

printf '%s\n' "$key" > "$prefix/.complete"
log "done"
echo "$prefix"
