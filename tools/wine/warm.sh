#!/usr/bin/env bash
# warm.sh PREFIX ARCH [stop]: starts the prefix's Wine server and system processes with their
# standard streams on /dev/null, or stops them. Started by a program's first run instead, they would
# hold that run's output pipe open, and a test runner would wait on it for every test.
here=$(dirname "$0")
source "$here/common.sh" "$1" "$2"
if [ "${3:-}" = stop ]; then
  "$WINESERVER" -k >/dev/null 2>&1 </dev/null
  exit 0
fi
exec 9>"$WINEPREFIX.lock"
flock 9
# The lock stays with this script: the server and its processes must not inherit it.
# The server lingers a minute after its last program, so runs close together share it.
if "$WINESERVER" -p60 >/dev/null 2>&1 </dev/null 9>&-; then
  "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null 9>&-
fi
exit 0
