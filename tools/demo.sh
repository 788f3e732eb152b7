#!/usr/bin/env bash
# demo.sh: sets up what is missing, builds the programs and runs them under Wine against the local
# stand-ins, printing what each one did.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$VEMO_ROOT/tools/deps.sh"
"$VEMO_ROOT/tools/build.sh"
build=$VEMO_BUILD/$VEMO_TEST_ARCH
run() { "$VEMO_ROOT/tools/wine/run.sh" "$build/wine/prefix" "$VEMO_TEST_ARCH" "$@"; }

for program in Ostrelin.exe vemoqz_main.exe vemoqz.exe; do
  status=0
  (cd "$build/bin" && run "$program") || status=$?
  printf '%-16s started under Wine and ended with exit code %d\n' "$program" "$status"
done
"$VEMO_ROOT/tools/wine/warm.sh" "$build/wine/prefix" "$VEMO_TEST_ARCH" stop
