#!/usr/bin/env bash
# demo_launcher.sh BUILD_DIR ARCH: runs vemoqz.exe of BUILD_DIR under Wine in a folder of its own
# against the stand-in publisher, which serves the stand-in game's package. The launcher fetches and
# unpacks it, starts Game.exe, which asks to exit over the WebSocket; the launcher then starts the
# stand-in loader beside it with {"type":1}. Prints what the publisher, the game and the loader saw.
# The publisher listens on the port the test build's launcher was configured with (test_ports.env).
set -uo pipefail
build=$1 arch=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
run() { "$root/tools/wine/run.sh" "$build/wine/prefix" "$arch" "$@"; }
cmake --build "$build" --target stand_in_game_package stand_in_loader >/dev/null
folder=$(mktemp -d)
cp "$build/bin/vemoqz.exe" "$folder/"
cp "$build/tests/stand-ins/loader/stand_in_loader.exe" "$folder/vemoqz_main.exe"
log=$folder/publisher.log
source "$build/test_ports.env"
python3 "$here/publisher.py" --port "$VEMO_TEST_PUBLISHER_PORT" --log "$log" \
  --files "$build/tests/stand-ins/game/packages" 2>/dev/null &
publisher=$!
status=0
(cd "$folder" && VEMO_GAME_SCRIPT=exit VEMO_GAME_RECORD='C:\vemo_demo_game.txt' \
  timeout 120 "$root/tools/wine/run.sh" "$build/wine/prefix" "$arch" vemoqz.exe --source=QZ --token=demo-token \
  --qzext=eyJkZW1vIjoxfQ== >/dev/null 2>&1) || status=$?
kill "$publisher"
echo "vemoqz.exe ended with exit code $status; the stand-in publisher received:"
cat "$log"
echo "the stand-in game recorded:"
cat "$build/wine/prefix/drive_c/vemo_demo_game.txt" 2>/dev/null && rm -f "$build/wine/prefix/drive_c/vemo_demo_game.txt"
echo "the stand-in loader was started with:"
tr '\0' '\n' < "$folder/loader-arguments.bin" 2>/dev/null
rm -rf "$folder"
