#!/usr/bin/env bash
# demo_loader.sh BUILD_DIR ARCH: the classic game loader's web mode under Wine. "vemoqz_main.exe" of
# BUILD_DIR, with the recording stand-in of the launcher as "vemoqz.exe" beside it in a scratch
# folder, is started as the game centre starts it (a token, no tokenLogin): it shows the stand-in
# game page, served over https with the test CA on the port the build was configured with, whose
# "open_game" makes the loader start the launcher and end. The script prints what the launcher
# received.
set -uo pipefail
build=$(cd "$1" && pwd) arch=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
port=$(sed -n 's|^#define VEMO_GAME_PAGE_HOST L"localhost:\([0-9]*\)"|\1|p' "$build/generated/VemoSettings.h")
if [ -z "$port" ]; then
  echo "vemoqz_main.exe: the build's game page is not on this machine, so the stand-in page cannot serve it"
  exit 0
fi
folder=$(mktemp -d)
cp "$build/bin/vemoqz_main.exe" "$folder/"
cp "$build/tests/stand-ins/launcher/stand_in_launcher.exe" "$folder/vemoqz.exe"
start=$(date +%s.%N)
VEMO_TEST_HTTPS_PORT=$port VEMO_TEST_TLS_DIR=$build/test-tls \
  python3 "$root/tests/support/with_server.py" "$here/game_page.py" -- \
  bash -c 'cd "$1" && exec timeout 120 "$2" "$3" "$4" vemoqz_main.exe --source=QZ --token=demo-token --qzext=eA==' \
  _ "$folder" "$root/tools/wine/run.sh" "$build/wine/prefix" "$arch" >/dev/null 2>&1
status=$?
for _ in $(seq 100); do [ -f "$folder/launcher-arguments.bin" ] && break; sleep 0.1; done
printf 'vemoqz_main.exe  showed the game page and ended with exit code %d after %.1f s\n' "$status" \
  "$(echo "$(date +%s.%N) - $start" | bc)"
if [ -f "$folder/launcher-arguments.bin" ]; then
  echo "                 the page's open_game started vemoqz.exe with the arguments:"
  # The token is the demo's own; it is masked all the same, as every program masks it.
  tr '\0' '\n' < "$folder/launcher-arguments.bin" | sed 's/^--token=.*/--token=(the token)/; s/^/                   /'
else
  echo "                 vemoqz.exe was not started"
fi
rm -rf "$folder"
