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
WINESERVER=wineserver
