# Sourced by the project's scripts: where things live and which architecture runs the tests.
VEMO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEMO_CACHE=${VEMO_CACHE:-/var/cache/vemoland}
VEMO_BUILD=${VEMO_BUILD:-$VEMO_ROOT/build}
# The programs ship for i686. The tests run the same sources built for x86_64 under wine64,
# because not every host can run Wine's 32-bit loader (its kernel may lack 32-bit support).
VEMO_SHIP_ARCH=i686
VEMO_TEST_ARCH=x86_64
# The recipe's text as it counts for the cache key: shell, CMake and make files without their
# whole-line comments and blank lines, so that rewording a comment does not rebuild the dependencies.
# A comment line that ends in a backslash, or follows one, is kept (make reads on into the next line),
# and so is every line of a file that holds text spanning lines (a here-document or a CMake bracket),
# where a line that starts with # may be data. Other files (patches) count whole.
vemo_recipe_text() {
  local file
  for file in "$@"; do
    case $file in
      *.sh | *.cmake | *.mak)
        if grep -qE '<<|\[=*\[' "$file"; then
          cat "$file"
        else
          awk '{ joined = continued; continued = /\\$/ }
               !joined && !continued && /^[[:space:]]*(#|$)/ { next }
               { print }' "$file"
        fi ;;
      *) cat "$file" ;;
    esac
  done
}
# The dependency cache is keyed by the recipe: change what a recipe file does and it is rebuilt.
VEMO_DEPS_HASH=$(vemo_recipe_text "$VEMO_ROOT"/tools/deps.sh "$VEMO_ROOT"/tools/deps/* "$VEMO_ROOT"/tools/cmake/* \
  | sha256sum | cut -c1-16)
# A key may be a link to the folder built under an earlier key with the same steps: the real folder's
# path keeps the build folders' compiler flags, and so their objects, as they were.
VEMO_DEPS_DIR=$VEMO_CACHE/deps-$VEMO_DEPS_HASH
[ -L "$VEMO_DEPS_DIR" ] && VEMO_DEPS_DIR=$(readlink -f "$VEMO_DEPS_DIR")
JOBS=${JOBS:-$(nproc)}
export VEMO_ROOT VEMO_CACHE VEMO_BUILD VEMO_SHIP_ARCH VEMO_TEST_ARCH VEMO_DEPS_DIR JOBS
