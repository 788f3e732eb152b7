#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, with a source entry for apt-get source.
# Does nothing when they are all there.
set -euo pipefail

PACKAGES=(
  gcc-mingw-w64-i686-posix g++-mingw-w64-i686-posix gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix
  wine wine32:i386 wine64 cmake ninja-build make perl dpkg-dev googletest rapidjson-dev
  libwebsocketpp-dev libasio-dev libz-mingw-w64-dev 7zip python3 openssl xvfb fonts-wqy-microhei nginx curl
  x11-apps imagemagick clang-format
)
log() { printf '[packages] %s\n' "$*" >&2; }

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q '^install ok installed$' || echo "$p"
  done
}

# apt-get source needs a deb-src entry; make one from the machine's own Debian entry.
ensure_source_entries() {
  local list=/etc/apt/sources.list.d/debian.sources src=/etc/apt/sources.list.d/vemoland-src.sources
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && return 0
  grep -qs '^deb-src ' /etc/apt/sources.list && return 0
  if [ -f "$list" ]; then
    sed 's/^Types: deb$/Types: deb-src/' "$list" > "$src"
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/vemoland-src.list
  fi
}

install_packages() {
  local missing
  missing=$(missing_packages)
  if [ -z "$missing" ] && grep -rqs 'deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list; then
    return 0
  fi
  [ "$(id -u)" = 0 ] || { log "run as root to install what is missing (packages or the source entry):" $missing; exit 1; }
  log "installing Debian packages"
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  ensure_source_entries
  apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
}

install_packages
