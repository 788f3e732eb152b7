# Sourced by the project's scripts: where things live and which architecture runs the tests.
VEMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEMO_CACHE=${VEMO_CACHE:-/var/cache/vemoland}
VEMO_BUILD=${VEMO_BUILD:-$VEMO_ROOT/build}
# The programs ship for i686. The tests run the same sources built for x86_64 under wine64,
# because not every host can run Wine's 32-bit loader (its kernel may lack 32-bit support).
VEMO_SHIP_ARCH=i686
VEMO_TEST_ARCH=x86_64
# The dependency cache is keyed by the recipe itself: change a recipe file and it is rebuilt.
VEMO_DEPS_HASH=$(cat "$VEMO_ROOT"/tools/deps.sh "$VEMO_ROOT"/tools/deps/* "$VEMO_ROOT"/tools/cmake/* \
  | sha256sum | cut -c1-16)
VEMO_DEPS_DIR=$VEMO_CACHE/deps-$VEMO_DEPS_HASH
JOBS=${JOBS:-$(nproc)}
export VEMO_ROOT VEMO_CACHE VEMO_BUILD VEMO_SHIP_ARCH VEMO_TEST_ARCH VEMO_DEPS_DIR JOBS
