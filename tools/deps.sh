#!/usr/bin/env bash
# Cross-builds, from Debian's source packages, the libraries that Debian ships for Linux only, after
# tools/packages.sh has installed what the build needs. The results go to a cache outside the
# repository keyed by this recipe's hash, so a second run with the same recipe does nothing.
set -euo pipefail
source "$(dirname "$0")/env.sh"

SOURCES=(openssl curl libjsoncpp tinyxml 7zip)

log() { printf '[deps] %s\n' "$*" >&2; }

# Downloads and unpacks one source package; when the newest listed version cannot be fetched
# (a security update whose files moved), older listed versions are tried.
fetch_source() {
  local pkg=$1 dir=$VEMO_CACHE/src version
  mkdir -p "$dir"
  if [ -n "$(find "$dir" -maxdepth 1 -name "$pkg*.dsc" -print -quit)" ]; then return 0; fi
  for version in $(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV | uniq); do
    if (cd "$dir" && apt-get source -qq --download-only "$pkg=$version" >/dev/null 2>&1); then
      (cd "$dir" && dpkg-source -x "$(ls "${pkg}"_*.dsc | head -n1)" >/dev/null)
      return 0
    fi
    rm -f "$dir/${pkg}_$version"* "$dir/${pkg}_${version%%-*}"*
  done
  log "cannot fetch the source package $pkg"; return 1
}

src_dir() { find "$VEMO_CACHE/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sort -V | tail -n1; }

link_header_libraries() {
  local inc=$VEMO_DEPS_DIR/include-hdronly
  mkdir -p "$inc"
  # Never -I/usr/include: it would drag glibc's headers into a Windows build.
  for h in websocketpp asio asio.hpp rapidjson; do ln -sfn "/usr/include/$h" "$inc/$h"; done
}

build_openssl() {
  local arch=$1 prefix=$2 work=$3 target=mingw
  [ "$arch" = x86_64 ] && target=mingw64
  rm -rf "$work/openssl-src" && cp -a "$(src_dir openssl)" "$work/openssl-src"
  # Debian's pic.patch makes the x86 assembler emit ELF relocations that PE cannot hold.
  (cd "$work/openssl-src" && patch -s -R -p1 < debian/patches/pic.patch)
  mkdir -p "$work/openssl" && cd "$work/openssl"
  CC=gcc-posix CXX=g++-posix perl "$work/openssl-src/Configure" "$target" no-shared no-module no-tests \
    no-autoload-config --cross-compile-prefix="$arch-w64-mingw32-" --prefix="$prefix" --libdir=lib \
    --openssldir="$prefix/ssl" >/dev/null
  make -s -j"$JOBS" build_libs >/dev/null && make -s install_dev >/dev/null
}

cmake_dep() {
  local arch=$1 prefix=$2 name=$3 src=$4; shift 4
  cmake -G Ninja -S "$src" -B "$WORK/$name" -DCMAKE_TOOLCHAIN_FILE="$VEMO_ROOT/tools/cmake/toolchain-$arch.cmake" \
    -DVEMO_DEPS="$prefix" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    "$@" >/dev/null
  cmake --build "$WORK/$name" -j "$JOBS" >/dev/null
  cmake --install "$WORK/$name" >/dev/null
}

build_curl() {
  cmake_dep "$1" "$2" curl "$(src_dir curl)" -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF \
    -DHTTP_ONLY=ON -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON -DCURL_USE_OPENSSL=ON -DCURL_USE_SCHANNEL=ON \
    -DOPENSSL_USE_STATIC_LIBS=ON -DCURL_DISABLE_OPENSSL_AUTO_LOAD_CONFIG=ON \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBSSH=OFF \
    -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DUSE_WIN32_IDN=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF \
    -DCURL_ZSTD=OFF -DUSE_NGHTTP2=OFF -DUSE_NGTCP2=OFF -DUSE_QUICHE=OFF -DUSE_MSH3=OFF \
    -DCURL_USE_GSSAPI=OFF -DENABLE_UNIX_SOCKETS=OFF
}

build_jsoncpp() {
  cmake_dep "$1" "$2" jsoncpp "$(src_dir libjsoncpp)" -DBUILD_STATIC_LIBS=ON -DBUILD_OBJECT_LIBS=OFF \
    -DJSONCPP_WITH_TESTS=OFF -DJSONCPP_WITH_POST_BUILD_UNITTEST=OFF -DJSONCPP_WITH_PKGCONFIG_SUPPORT=OFF
}

build_tinyxml() {
  local src=$WORK/tinyxml-src
  rm -rf "$src" && cp -a "$(src_dir tinyxml)" "$src" && cp "$VEMO_ROOT/tools/deps/tinyxml.cmake" "$src/CMakeLists.txt"
  cmake_dep "$1" "$2" tinyxml "$src"
}

build_gtest() {
  cmake_dep "$1" "$2" googletest /usr/src/googletest -DCMAKE_CXX_STANDARD=17 -DBUILD_GMOCK=ON
}

build_7zxa() {
  local arch=$1 prefix=$2 bundle x64=
  bundle=$(src_dir 7zip)/CPP/7zip/Bundles/Format7zExtract
  [ "$arch" = x86_64 ] && x64=1
  make -s -C "$bundle" -f "$VEMO_ROOT/tools/deps/Format7zExtract.gcc.mak" -j"$JOBS" IS_MINGW=1 MSYSTEM=MINGW \
    IS_X64="$x64" O="$WORK/7zxa" LFLAGS_STRIP=-s LDFLAGS_STATIC_3=-Wl,--enable-stdcall-fixup \
    CC="$arch-w64-mingw32-gcc-posix" CXX="$arch-w64-mingw32-g++-posix" RC="$arch-w64-mingw32-windres" >/dev/null
  mkdir -p "$prefix/bin" && cp "$WORK/7zxa/7zxa.dll" "$prefix/bin/"
  # Consumers compile against 7-Zip's interface headers where they stand in the source tree.
  ln -sfn "$(src_dir 7zip)/CPP" "$prefix/include/7zip-cpp"
}

build_arch() {
  local arch=$1 prefix=$VEMO_DEPS_DIR/$1 step
  [ -f "$prefix/.complete" ] && return 0
  WORK=$VEMO_CACHE/work/$VEMO_DEPS_HASH-$arch
  rm -rf "$prefix" "$WORK" && mkdir -p "$prefix/include" "$WORK"
  for step in openssl curl jsoncpp tinyxml gtest 7zxa; do
    log "$arch: building $step"
    if ! ( "build_$step" "$arch" "$prefix" "$WORK" ) > "$WORK/$step.log" 2>&1; then
      log "$arch: $step failed; the end of $WORK/$step.log:"; tail -n 30 "$WORK/$step.log" >&2; return 1
    fi
  done
  touch "$prefix/.complete"
  rm -rf "$WORK"
}

built() { [ -f "$VEMO_DEPS_DIR/$VEMO_SHIP_ARCH/.complete" ] && [ -f "$VEMO_DEPS_DIR/$VEMO_TEST_ARCH/.complete" ]; }

main() {
  "$VEMO_ROOT/tools/packages.sh"
  built && return 0
  # One build per cache folder at a time: a second run waits for the first, then finds it built.
  mkdir -p "$VEMO_CACHE"
  exec 9>"$VEMO_DEPS_DIR.lock"
  if ! flock -n 9; then
    log "waiting for another run that builds $VEMO_DEPS_DIR"
    flock 9
  fi
  built && return 0
  for s in "${SOURCES[@]}"; do fetch_source "$s"; done
  link_header_libraries
  local started=$SECONDS pids=() arch
  for arch in "$VEMO_SHIP_ARCH" "$VEMO_TEST_ARCH"; do build_arch "$arch" & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid"; done
  log "dependencies built in $((SECONDS - started)) s into $VEMO_DEPS_DIR"
}
main "$@"
