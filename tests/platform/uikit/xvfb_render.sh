#!/usr/bin/env bash
# xvfb_render.sh PREFIX ARCH PROGRAM PNG: runs the kit's on-screen render test (the gtest filter
# XvfbRenderTest.*) under Xvfb with Wine's X11 graphics driver, in a copy of the project's prefix (which
# uses the null driver). The test shows a window, reads the screen, writes it to PNG and checks pixels.
# Without Xvfb it says so and exits 77, which CTest counts as skipped.
set -u
prefix=$1 arch=$2 program=$3 png=$4
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "SKIPPED: Xvfb is not installed, so the on-screen render test cannot run (apt-get install xvfb)"
  exit 77
fi
here=$(cd "$(dirname "$0")" && pwd)
tools=$(cd "$here/../../../tools/wine" && pwd)
x11=$prefix-x11
# A copy of the prefix that draws through X11: files shared by hard links, the user registry its own.
# Made again whenever the prefix itself was made again. The registry files are read as they stand:
# the server replaces them whole when it saves them.
if [ ! -f "$x11/.ready" ] || [ "$prefix.ready" -nt "$x11/.ready" ]; then
  rm -rf "$x11"
  cp -al "$prefix" "$x11" 2>/dev/null || { rm -rf "$x11" && cp -a "$prefix" "$x11"; } || exit 1
  sed 's/^"Graphics"="null"$/"Graphics"="x11"/' "$prefix/user.reg" > "$x11/user.reg.new" && mv "$x11/user.reg.new" "$x11/user.reg"
  touch "$x11/.ready"
fi
# A free display number.
display=
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
source "$tools/common.sh" "$x11" "$arch"
cleanup() { "$WINESERVER" -k >/dev/null 2>&1; kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
trap cleanup EXIT
# The PNG's Unix path as Windows sees it (drive Z: is the Unix root).
winpng="Z:${png//\//\\}"
export DISPLAY=":$display" UIKIT_XVFB_PNG=$winpng
rm -f "$png"
"$WINE" "$program" --gtest_filter='XvfbRenderTest.*' </dev/null
rc=$?
[ -f "$png" ] && echo "screen written to $png"
exit $rc
