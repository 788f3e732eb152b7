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

# Two runs at once (the demo and the tests on a fresh machine) share the package step: the second
# waits for the first here, then finds the packages installed. The install also waits, with the same
# bound, for the package manager's front-end lock that another program's install (an unattended
# upgrade) holds; apt-get update has no such wait for its lists lock.
LOCK_WAIT_SECONDS=1800
RUN_LOCK=/run/lock/vemoland-packages.lock

wait_for_other_runs() {
  mkdir -p "$(dirname "$RUN_LOCK")"
  exec 8>"$RUN_LOCK"
  flock -n 8 && return 0
  log "another run is installing Debian packages; waiting for it (at most $((LOCK_WAIT_SECONDS / 60)) min)"
  flock -w "$LOCK_WAIT_SECONDS" 8 || { log "gave up waiting for $RUN_LOCK"; exit 1; }
}

has_source_entry() { grep -rqs 'deb-src' /etc/apt/sources.list.d/ /etc/apt/sources.list; }

apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout="$LOCK_WAIT_SECONDS" "$@"
}

install_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && has_source_entry && return 0
  [ "$(id -u)" = 0 ] || { log "run as root to install what is missing (packages or the source entry):" $missing; exit 1; }
  wait_for_other_runs
  missing=$(missing_packages)
  if [ -z "$missing" ] && has_source_entry; then
    log "the run waited for installed them"
    return 0
  fi
  log "installing Debian packages (apt-get waits at most $((LOCK_WAIT_SECONDS / 60)) min for the package" \
    "manager's lock while another program holds it):" $missing
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  ensure_source_entries
  apt_get update
  # shellcheck disable=SC2086
  apt_get install -y $missing >/dev/null
}

install_packages
