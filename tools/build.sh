#!/usr/bin/env bash
# build.sh [ARCH...]: configures and builds the project, by default for both architectures:
# i686, the programs as shipped (stripped, each with its symbols in a .debug file beside it), with the
# test programs compiled and linked (not run: the host may lack 32-bit support), and x86_64, the same
# sources with the tests, run under wine64.
# Extra CMake settings come from VEMO_CMAKE_ARGS (e.g. the stand-in hosts of the demo); VEMO_BUILD_TARGETS
# names the targets to build (default: all). It first sets up what is missing (Debian packages, the
# dependencies built into the cache), so it works from a fresh clone.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$VEMO_ROOT/tools/deps.sh"

configure() {
  local arch=$1 run=OFF split=OFF
  [ "$arch" = "$VEMO_TEST_ARCH" ] && run=ON
  # The shipped programs are written stripped, their symbols beside them; the tests run unstripped ones.
  [ "$arch" = "$VEMO_SHIP_ARCH" ] && split=ON
  # shellcheck disable=SC2086
  cmake -G Ninja -S "$VEMO_ROOT" -B "$VEMO_BUILD/$arch" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$VEMO_ROOT/tools/cmake/toolchain-$arch.cmake" -DVEMO_DEPS="$VEMO_DEPS_DIR/$arch" \
    -DVEMO_BUILD_TESTS=ON -DVEMO_RUN_TESTS=$run -DVEMO_SPLIT_DEBUG=$split ${VEMO_CMAKE_ARGS:-} >/dev/null
}

for arch in "${@:-$VEMO_SHIP_ARCH $VEMO_TEST_ARCH}"; do
  for a in $arch; do
    configure "$a"
    # shellcheck disable=SC2086
    cmake --build "$VEMO_BUILD/$a" -j "$JOBS" ${VEMO_BUILD_TARGETS:+--target $VEMO_BUILD_TARGETS}
  done
done
