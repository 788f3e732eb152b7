#!/usr/bin/env bash
# demo_client.sh BUILD_DIR ARCH: the web game client's main road under Wine. "Ostrelin.exe" of
# BUILD_DIR, with its browser module and the recording stand-in of the loader as "vemoqz_main.exe"
# beside it in a scratch folder, shows the stand-in site's sign-in page, whose "CefOpenGame" starts
# the loader with the token; the client ends and the script prints what the loader received. The
# site is served on the port of the sign-in page address the build was configured with.
set -uo pipefail
build=$(cd "$1" && pwd) arch=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
port=$(sed -n 's|^#define VEMO_LOGIN_PAGE_URL "http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$build/generated/VemoSettings.h")
if [ -z "$port" ]; then
  echo "Ostrelin.exe: the build's sign-in page is not on 127.0.0.1, so the stand-in site cannot serve it"
  exit 0
fi
folder=$(mktemp -d)
pidfile=$folder/site.pid
cp "$build/bin/Ostrelin.exe" "$build/bin/Vistrel.dll" "$build/bin/libcef.dll" "$folder/"
cp "$build/tests/stand-ins/loader/stand_in_loader.exe" "$folder/vemoqz_main.exe"
python3 "$here/site.py" --port "$port" --scenario open-game --token demo-token --daemon "$pidfile" >/dev/null
start=$(date +%s.%N)
(cd "$folder" && timeout 120 "$root/tools/wine/run.sh" "$build/wine/prefix" "$arch" Ostrelin.exe >/dev/null 2>&1)
status=$?
for _ in $(seq 100); do [ -f "$folder/loader-arguments.bin" ] && break; sleep 0.1; done
python3 "$here/site.py" --stop "$pidfile"
printf 'Ostrelin.exe     showed the sign-in page and ended with exit code %d after %.1f s\n' "$status" \
  "$(echo "$(date +%s.%N) - $start" | bc)"
if [ -f "$folder/loader-arguments.bin" ]; then
  echo "                 the page's CefOpenGame started vemoqz_main.exe with the arguments:"
  # The token is the demo's own; it is masked all the same, as every program masks it.
  tr '\0' '\n' < "$folder/loader-arguments.bin" | sed 's/^--token=.*/--token=(the token)/; s/^/                   /'
else
  echo "                 vemoqz_main.exe was not started"
fi
rm -rf "$folder"
