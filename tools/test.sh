#!/usr/bin/env bash
# test.sh: sets up what is missing, checks the code's format, builds everything and runs every test
# under Wine.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$VEMO_ROOT/tools/packages.sh"
"$VEMO_ROOT/tools/check-format.sh"
"$VEMO_ROOT/tools/check-compilers.sh"
"$VEMO_ROOT/tools/build.sh"
cd "$VEMO_BUILD/$VEMO_TEST_ARCH"
ctest --output-on-failure -j "$JOBS" --timeout 300
