#!/usr/bin/env bash
# demo.sh: sets up what is missing, builds the programs and runs them under Wine against the local
# stand-ins, printing what each one did.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$VEMO_ROOT/tools/deps.sh"
# The test build's settings point the programs at the stand-ins (cmake/Settings.cmake); a value
# left in the build folder's cache by an earlier configure gives way to them.
export VEMO_CMAKE_ARGS="-UVEMO_PC_API_BASE_URL -UVEMO_REQUEST_SIGN_KEY ${VEMO_CMAKE_ARGS:-}"
"$VEMO_ROOT/tools/build.sh"
build=$VEMO_BUILD/$VEMO_TEST_ARCH

# The web game client takes the stand-in site's sign-in page to a started loader.
"$VEMO_ROOT/tests/stand-ins/game-centre-site/demo_client.sh" "$build" "$VEMO_TEST_ARCH"
# The classic game loader in web mode takes the stand-in game page's "open_game" to a started launcher.
"$VEMO_ROOT/tests/stand-ins/game-page/demo_loader.sh" "$build" "$VEMO_TEST_ARCH"
# The launcher fetches the stand-in game's package, starts the game and hands back when it exits.
"$VEMO_ROOT/tests/stand-ins/publisher/demo_launcher.sh" "$build" "$VEMO_TEST_ARCH"
"$VEMO_ROOT/tools/wine/warm.sh" "$build/wine/prefix" "$VEMO_TEST_ARCH" stop
