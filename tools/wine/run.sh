#!/usr/bin/env bash
# run.sh PREFIX ARCH PROGRAM [ARGS...]: runs a Windows program in the project's Wine prefix and
# returns its exit code. CMake uses it as the emulator of every program and test.
here=$(dirname "$0")
prefix=$1 arch=$2
shift 2
"$here/warm.sh" "$prefix" "$arch"
source "$here/common.sh" "$prefix" "$arch"
exec "$WINE" "$@"
