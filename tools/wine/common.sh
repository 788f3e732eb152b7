# Sourced by the Wine scripts: the environment of one project prefix.
# usage: source common.sh PREFIX ARCH   (ARCH: i686 or x86_64)
export WINEPREFIX=$(realpath -m "$1")
case "$2" in
  x86_64) export WINEARCH=win64; WINE=/usr/lib/wine/wine64 ;;
  *)      export WINEARCH=win32; WINE=/usr/lib/wine/wine ;;
esac
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or HTML engine: the prefix starts fast and nothing asks to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# No debugger for a crash, whatever else a caller overrides: Wine would start one that waits for ever
# with the crashed program held, so a crash would look like a hang. Without it the program ends at
# once with the exception's code, and Wine's "wine: Unhandled ..." line names the code and the address.
WINEDLLOVERRIDES+=";winedbg.exe=d"
WINESERVER=wineserver
