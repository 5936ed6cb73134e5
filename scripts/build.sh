#!/usr/bin/env bash
# Configures and builds into build/ (Ninja; all cores, or CMAKE_BUILD_PARALLEL_LEVEL jobs): the whole
# project, or only the targets named.
#   scripts/build.sh            everything (program, tests, benchmarks)
#   scripts/build.sh vesk       the program and what it needs
# VESK_DEBUG_INFO=OFF builds without debug information (CI's build), VESK_UNITY_BATCH=0 one unity unit per
# target (CI's clean build), VESK_TESTS=OFF without the tests (scripts/run.sh; scripts/test.sh sets ON); unset,
# each keeps the build folder's setting.
# The console gets one progress line (rewritten in place on a terminal, a line every 10% otherwise) and the
# output of any step that fails; Ninja's whole output, compiler warnings included, goes to build/build.log.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
targets=()
for t in "$@"; do targets+=(--target "$t"); done

cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  ${VESK_DEBUG_INFO:+"-DVESK_DEBUG_INFO=$VESK_DEBUG_INFO"} ${VESK_UNITY_BATCH:+"-DVESK_UNITY_BATCH=$VESK_UNITY_BATCH"} \
  ${VESK_TESTS:+"-DVESK_TESTS=$VESK_TESTS"} >/dev/null

log="$top/build/build.log"
tty=0
[ -t 1 ] && tty=1
# mawk (Debian's awk) reads a pipe in large blocks unless interactive, which would show progress in bursts.
condense=(awk)
case "$(awk -W version 2>&1)" in *mawk*) condense=(awk -W interactive) ;; esac
# A marker Ninja puts before each step: percentage, steps done and steps in all.
NINJA_STATUS="@@step %p %f %t @@ " cmake --build "$top/build" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${targets[@]}" 2>&1 |
  "${condense[@]}" -v tty="$tty" -v logfile="$log" '
    BEGIN { start = systime(); next_pct = 10; printf "" > logfile }
    function elapsed(  s) { s = systime() - start; return sprintf("%d:%02d", int(s / 60), s % 60) }
    function endline() { if (shown) { printf "\n"; shown = 0 } }
    /^@@step / {
      failing = 0
      pct = $2 + 0; done = $3; all = $4
      what = $0; sub(/^@@step [^@]*@@ /, "", what)
      print "[" done "/" all "] " what > logfile; fflush(logfile)
      line = sprintf("  %3d%% (%d of %d steps, %s)", pct, done, all, elapsed())
      if (tty) {
        sub(/.* /, "", what); sub(/CMakeFiles\/[^\/]*\.dir\//, "", what); sub(/\.o$/, "", what)
        printf "\r%s  %s\033[K", line, substr(what, 1, 60); shown = 1
      } else if (pct >= next_pct || (done == all && done > 0)) { print line; next_pct = pct - pct % 10 + 10 }
      fflush(); next
    }
    { print > logfile; fflush(logfile) }
    /: warning: / { warnings++ }
    /^FAILED: / { failing = 1 }
    /^ninja: no work to do/ { print "  up to date"; next }
    failing || /^ninja: / || /^CMake Error/ { endline(); print; fflush() }
    END {
      endline()
      if (warnings) printf "  compiler warnings: %d (see %s)\n", warnings, logfile
    }'
