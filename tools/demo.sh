#!/usr/bin/env bash
# demo.sh: sets up what is missing, builds the programs into a folder of their own (build/road) and
# runs both roads under Wine against the local stand-ins: from the web game client's sign-in page,
# and from the game centre's window, each to the running game and back. Prints one line per step (the
# program, what it did, how long it took), every exit code, and where the pictures of the road's
# windows are. Do not run it while another checkout's tests use the launcher's port 66.
set -euo pipefail
source "$(dirname "$0")/env.sh"
"$VEMO_ROOT/tools/deps.sh"
# Its own build folder: the tests' build never rebuilds for the demo, nor the demo's for the tests. It is
# a test build (the stand-ins come with it), so its settings point at the loopback stand-ins, on ports
# of its own.
export VEMO_BUILD=$VEMO_ROOT/build/road
export VEMO_BUILD_TARGETS="road_watch wine_prefix"
build=$VEMO_BUILD/$VEMO_TEST_ARCH
mkdir -p "$VEMO_BUILD"
# The compiler's lines go to a log, so that what the roads print stands alone.
echo "Building the programs and the stand-ins into $build (log: $VEMO_BUILD/build.log)"
if ! "$VEMO_ROOT/tools/build.sh" "$VEMO_TEST_ARCH" >"$VEMO_BUILD/build.log" 2>&1; then
  tail -n 30 "$VEMO_BUILD/build.log" >&2
  echo "demo.sh: the build failed; the whole log is $VEMO_BUILD/build.log" >&2
  exit 1
fi
pictures=$VEMO_BUILD/screenshots

# The windows draw through Wine's X11 driver on a virtual screen, so that they can be pictured.
display=
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "demo.sh: no free X display number" >&2; exit 1; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

rm -rf "$pictures"
status=0
python3 "$VEMO_ROOT/tests/road/road.py" "$build" "$VEMO_TEST_ARCH" --display ":$display" \
  --screenshots "$pictures" || status=$?
echo "Pictures of the road's windows:"
find "$pictures" -name '*.png' 2>/dev/null | sort | sed 's/^/  /'
exit "$status"
