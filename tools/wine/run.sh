#!/usr/bin/env bash
# run.sh PREFIX ARCH PROGRAM [ARGS...]: runs a Windows program in the project's Wine prefix and
# returns its exit code. CMake uses it as the emulator of every program and test.
# A run that fails without saying why gets one line on stderr, "run.sh: PROGRAM ended with exit status
# N: reason": Wine's own failure (its loader killed by a signal, or a "wine:" message), or a program
# that printed nothing although it failed or, with VEMO_WINE_EXPECT_OUTPUT=1 (test programs), at all.
here=$(dirname "$0")
prefix=$1 arch=$2
shift 2
"$here/warm.sh" "$prefix" "$arch"
source "$here/common.sh" "$prefix" "$arch"

# Runs the program once: its status in $status, copies of what it printed in $seen.
run_once() {
  seen=$(mktemp -d "${TMPDIR:-/tmp}/vemo-run.XXXXXX") || exit 125
  # Both streams pass through as they come; the copies tell afterwards whether anything was printed.
  exec {out}> >(exec tee "$seen/out")
  out_copy=$!
  # The copy of stderr must not hold the copy of stdout open: a process that the program leaves behind
  # (Wine's desktop process, started by the first program that needs it) keeps its stderr for ever.
  exec {err}> >(exec {out}>&- tee "$seen/err" >&2)
  err_copy=$!
  exec {input}<&0
  # Wine takes the ANSI code page from the locale it is given, so every run is pinned to one:
  # the host's own locale must not change a result. VEMO_WINE_LOCALE picks another (zh_CN.UTF-8: 936).
  env LC_ALL="${VEMO_WINE_LOCALE:-C.UTF-8}" "$WINE" "$@" <&"$input" >&"$out" 2>&"$err" {input}<&- {out}>&- {err}>&- &
  program=$!
  wait "$program"
  status=$?
  while kill -0 "$program" 2>/dev/null; do
    wait "$program"
    status=$?
  done
  exec {out}>&- {err}>&- {input}<&-
  # The copies end with the program's output, unless a process it started still holds it: then after
  # 5 s the check uses what came so far.
  for _ in $(seq 100); do
    kill -0 "$out_copy" 2>/dev/null || kill -0 "$err_copy" 2>/dev/null || break
    sleep 0.05
  done
  # A copy still running writes into this script's own output, which a test runner reads to its end:
  # held by a process the program left behind (Wine's desktop or server, started by this run, takes
  # its stderr), it would keep the runner waiting as long as that process lives. The program has
  # ended, so its copies end too.
  local copy
  for copy in "$out_copy" "$err_copy"; do
    if kill -0 "$copy" 2>/dev/null; then
      printf 'run.sh: %s ended, but a process it left behind still holds its output; not waited for\n' \
        "${1##*[/\\]}" >&2
      kill "$copy" 2>/dev/null
    fi
  done
}

printed_nothing() { [ ! -s "$seen/out" ] && [ ! -s "$seen/err" ]; }

seen=
program=
trap 'rm -rf "$seen"' EXIT
# A runner that gives up on the run (ctest's time-out) ends the program too, not only this script.
trap '[ -n "$program" ] && kill -TERM "$program" 2>/dev/null' TERM INT HUP
run_once "$@"
# A test program prints its first line before any test runs. Failing without a word, it never reached
# its own code: Wine failed to start it (seen about once in a full run), so it is started once more.
if [ "${VEMO_WINE_EXPECT_OUTPUT:-}" = 1 ] && [ "$status" -ne 0 ] && [ "$status" -le 128 ] && printed_nothing; then
  printf 'run.sh: %s ended with exit status %d before its first line; started once more\n' "${1##*[/\\]}" "$status" >&2
  rm -rf "$seen"
  run_once "$@"
fi

reason=
wine_said=$(grep -a -m1 '^wine: ' "$seen/err")
if [ "$status" -gt 128 ] && [ "$status" -lt 160 ]; then
  reason="Wine's loader was killed by signal $((status - 128)) (SIG$(kill -l $((status - 128))))"
elif [ -n "$wine_said" ]; then
  reason="Wine failed: ${wine_said#wine: }"
elif printed_nothing; then
  if [ "$status" -eq 53 ]; then
    reason="printed nothing; Wine found no such program or a DLL it needs is missing"
  elif [ "$status" -ne 0 ]; then
    reason="printed nothing; the status may be the low byte of a Windows exception code"
  elif [ "${VEMO_WINE_EXPECT_OUTPUT:-}" = 1 ]; then
    reason="printed nothing although it always prints: it may never have run"
  fi
fi
[ -n "$reason" ] && printf 'run.sh: %s ended with exit status %d: %s\n' "${1##*[/\\]}" "$status" "$reason" >&2
exit "$status"
