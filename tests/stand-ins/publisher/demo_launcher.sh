#!/usr/bin/env bash
# demo_launcher.sh BUILD_DIR ARCH: starts vemoqz.exe of BUILD_DIR under Wine against the stand-in
# publisher, waits for its package request, closes the launcher and prints what the publisher received.
# The build must be configured with the stand-in's address and key (see tools/demo.sh).
set -uo pipefail
build=$1 arch=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
run() { "$root/tools/wine/run.sh" "$build/wine/prefix" "$arch" "$@"; }
log=$(mktemp)
python3 "$here/publisher.py" --port "${VEMO_DEMO_PUBLISHER_PORT:-18480}" --log "$log" 2>/dev/null &
publisher=$!
(cd "$build/bin" && run vemoqz.exe --source=QZ --token=demo-token --qzext=eyJkZW1vIjoxfQ== >/dev/null 2>&1) &
launcher=$!
for _ in $(seq 60); do grep -q getPalvoPackage "$log" && break; sleep 0.5; done
# taskkill without /f asks the launcher's window to close, the way the player's close button does.
run taskkill /im vemoqz.exe >/dev/null 2>&1
wait "$launcher"; status=$?
kill "$publisher"
echo "vemoqz.exe ended with exit code $status; the stand-in publisher received:"
cat "$log"
rm -f "$log"
