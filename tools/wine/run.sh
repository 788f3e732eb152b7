#!/usr/bin/env bash
# run.sh PREFIX ARCH PROGRAM [ARGS...]: runs a Windows program in the project's Wine prefix and
# returns its exit code. CMake uses it as the emulator of every program and test.
here=$(dirname "$0")
prefix=$1 arch=$2
shift 2
"$here/warm.sh" "$prefix" "$arch"
source "$here/common.sh" "$prefix" "$arch"
# Wine takes the ANSI code page from the locale it is given, so every run is pinned to one:
# the host's own locale must not change a result. VEMO_WINE_LOCALE picks another (zh_CN.UTF-8: 936).
exec env LC_ALL="${VEMO_WINE_LOCALE:-C.UTF-8}" "$WINE" "$@"
