#!/usr/bin/env bash
# prefix.sh PREFIX ARCH STAMP: makes the project's Wine prefix once, with the null graphics driver so
# that windows, messages and FindWindow work without a display, and touches STAMP when it is ready.
set -euo pipefail
here=$(dirname "$0")
source "$here/common.sh" "$1" "$2"
stamp=$3
mkdir -p "$(dirname "$WINEPREFIX")"
# The lock stays with this script: the server and its processes must not inherit it.
exec 9>"$WINEPREFIX.lock"
flock 9
# Made again whenever this recipe or the environment it is made in changed since the prefix was made.
if [ ! -f "$stamp" ] || [ "$0" -nt "$stamp" ] || [ "$here/cjk_fonts.sh" -nt "$stamp" ] ||
  [ "$here/common.sh" -nt "$stamp" ]; then
  rm -rf "$WINEPREFIX"
  "$WINE" wineboot -i >/dev/null 2>&1 </dev/null 9>&- || true
  "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 </dev/null 9>&-
  "$here/cjk_fonts.sh" "$1" "$2" 9>&-
  # The registry is written when the server ends; the next start reads the driver setting.
  "$WINESERVER" -k >/dev/null 2>&1 </dev/null 9>&- || true
  "$WINESERVER" -w >/dev/null 2>&1 </dev/null 9>&- || true
  [ -d "$WINEPREFIX/drive_c" ] || { echo "prefix.sh: wineboot did not make $WINEPREFIX" >&2; exit 1; }
  touch "$stamp"
fi
