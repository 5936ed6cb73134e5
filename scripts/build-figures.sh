#!/usr/bin/env bash
# The whole CI run (.ci/run, that is scripts/test.sh: build, every test on SQLite, then on PostgreSQL) on a
# clean clone of the committed tree, pinned to two cores with ccache off, as CI runs on a fresh two-core
# machine. Prints the wall seconds of the build, the SQLite run and the PostgreSQL run beside the goal (the
# whole run under 30 minutes; CI's limit is 90), every test whose slowest run took more than half of its
# timeout, and the build's figures: seconds per compiled object and the CPU time of compiles and links.
#   scripts/build-figures.sh [folder]      (default: build-figures/ in the repo; the clone goes there)
# VESK_CORES picks the two cores (default 0,1; pick idle ones on a busy machine). Extra arguments for the
# configure step can be given in VESK_CMAKE_ARGS. Exits non-zero when the run fails.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$top/build-figures}"
cores="${VESK_CORES:-0,1}"
goal_run=1800
goal_build_sqlite=480
goal_object=3

export CCACHE_DISABLE=1
pin=(taskset -c "$cores")
rm -rf "$dir"
git -C "$top" diff --quiet HEAD || echo "note: uncommitted changes are not measured (the clone takes HEAD)"
git clone -q "$top" "$dir"
build="$dir/build"
load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "load average before: $(load)"

now() { date +%s.%N; }
# user+sys seconds of the build (GNU time when installed; 0 otherwise)
cpu=(); cpu_file="$(mktemp)"; timeouts="$(mktemp)"; json_reader="$(mktemp --suffix=.cmake)"
trap 'rm -f "$cpu_file" "$timeouts" "$json_reader"' EXIT
[ -x /usr/bin/time ] && cpu=(/usr/bin/time -f "%U %S" -o "$cpu_file")
cpu_of() { [ ${#cpu[@]} -gt 0 ] && awk '{ print $1 + $2 }' "$cpu_file" || echo 0; }

# Each compile and link also records its own CPU seconds, a figure a busy machine disturbs far less.
steps=()
if [ ${#cpu[@]} -gt 0 ]; then
  launcher="/usr/bin/time;-a;-o;$dir/steps-cpu.txt;-f;%U %S %C"
  steps=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_LINKER_LAUNCHER=$launcher")
fi

# Configured here with the step records and without ccache; scripts/build.sh, called by the run, keeps that.
t0=$(now)
"${pin[@]}" cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_CCACHE=OFF \
  "${steps[@]}" ${VESK_CMAKE_ARGS:-} >/dev/null
t1=$(now)
run_status=0
"${cpu[@]}" "${pin[@]}" bash "$dir/.ci/run" >"$dir/ci-output.txt" 2>&1 || run_status=$?
t2=$(now)
echo "load average after: $(load)"
if [ "$run_status" != 0 ]; then
  tail -60 "$dir/ci-output.txt"
  echo "the run failed (exit $run_status); its output: $dir/ci-output.txt" >&2
fi
step() { sed -n "s/^test.sh: $1: \([0-9]*\) s$/\1/p" "$dir/ci-output.txt" | tail -1; }

# Every test's timeout, from CTest's own list.
cat >"$json_reader" <<'EOF'
execute_process(COMMAND ${CTEST} --show-only=json-v1 WORKING_DIRECTORY ${BUILD} OUTPUT_VARIABLE json)
string(JSON count LENGTH "${json}" tests)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON name GET "${json}" tests ${i} name)
  set(timeout 600)  # scripts/test.sh's --timeout, for a test without its own
  string(JSON properties ERROR_VARIABLE none LENGTH "${json}" tests ${i} properties)
  if(NOT none)
    math(EXPR lastp "${properties} - 1")
    foreach(p RANGE ${lastp})
      string(JSON key GET "${json}" tests ${i} properties ${p} name)
      if(key STREQUAL "TIMEOUT")
        string(JSON timeout GET "${json}" tests ${i} properties ${p} value)
      endif()
    endforeach()
  endif()
  file(APPEND ${OUT} "${name} ${timeout}\n")
endforeach()
EOF
[ -f "$build/CTestTestfile.cmake" ] && cmake -DCTEST="$(command -v ctest)" -DBUILD="$build" -DOUT="$timeouts" -P "$json_reader"

# Objects and their compile times come from Ninja's log (one line per finished step: start end mtime output hash).
read -r objects compile_ms < <(awk '!/^#/ && $4 ~ /\.o$/ { n++; ms += $2 - $1 } END { print n + 0, ms + 0 }' \
  "$build/.ninja_log" 2>/dev/null || echo 0 0)

# Unity units hold several source files: count the files as well, for the cost per file.
unity_files=$(find "$build" -path '*/Unity/unity_*.cxx' -exec cat {} + | grep -c '^#include' || true)
unity_units=$(grep -c '/Unity/unity_[^ ]*\.o$' "$build/.ninja_log" || true)
sources=$((objects - unity_units + unity_files))

# CPU seconds of objects, precompiled headers and links, from the launcher's records.
read -r cpu_objects cpu_obj_s cpu_pch_s cpu_link_s < <(awk '{
    out = ""; for (i = 3; i < NF; i++) if ($i == "-o") out = $(i + 1)
    t = $1 + $2
    if (out ~ /\.o$/) { n++; o += t } else if (out ~ /\.gch$/) p += t; else l += t
  } END { print n + 0, o + 0, p + 0, l + 0 }' "$dir/steps-cpu.txt" 2>/dev/null || echo 0 0 0 0)

awk -v t0="$t0" -v t1="$t1" -v t2="$t2" -v build="$(step build)" -v sqlite="$(step "SQLite run")" \
    -v tmpl="$(step "PostgreSQL template")" -v pg="$(step "PostgreSQL run")" -v restart="$(step "PostgreSQL restart")" \
    -v n="$objects" -v ms="$compile_ms" -v cb="$(cpu_of)" -v gr="$goal_run" -v gbs="$goal_build_sqlite" \
    -v go="$goal_object" -v cores="$cores" -v cn="$cpu_objects" -v co="$cpu_obj_s" -v cp="$cpu_pch_s" \
    -v cl="$cpu_link_s" -v src="$sources" 'BEGIN {
  configure = t1 - t0; wall = t2 - t0; per = n ? ms / 1000 / n : 0
  printf "cores %s, ccache off, clean clone\n", cores
  printf "configure %.0f s, build %d s, SQLite run %d s, PostgreSQL: template %d s, run %d s, restart %d s\n",
         configure, build, sqlite, tmpl, pg, restart
  printf "whole run: %.0f s wall (goal under %d s); CPU (user+sys) %.0f s\n", wall, gr, cb
  printf "clean build + SQLite run: %.0f s (goal %d s)\n", configure + build + sqlite, gbs
  printf "objects compiled: %d, compile time %.0f s, average per object %.2f s (goal %d s)\n", n, ms / 1000, per, go
  if (cn) printf "CPU of steps: %d objects %.0f s (%.2f s each, %.2f s per source file of %d), precompiled headers %.0f s, links %.0f s\n",
                 cn, co, co / cn, co / src, src, cp, cl
}'

# Each test's slowest run (of the SQLite and the PostgreSQL run) against its timeout: a test past half of it
# would fail on a machine twice as slow.
awk -v limits="$timeouts" '
  BEGIN { while ((getline line < limits) > 0) { split(line, f, " "); limit[f[1]] = f[2] }; engine = "SQLite" }
  /^test.sh: SQLite run:/ { engine = "PostgreSQL" }
  /Test +#[0-9]+: / {
    name = $0; sub(/.*Test +#[0-9]+: /, "", name); sub(/ .*/, "", name)
    if (!match($0, /[0-9.]+ sec/)) next
    secs = substr($0, RSTART, RLENGTH - 4) + 0
    if (secs > worst[name]) { worst[name] = secs; on[name] = engine }
  }
  END {
    flagged = 0
    for (t in worst) if (t in limit && worst[t] > limit[t] / 2) {
      printf "over half of its timeout: %s %.0f s on %s (timeout %d s)\n", t, worst[t], on[t], limit[t]; flagged++
    }
    slowest = ""; for (t in worst) if (slowest == "" || worst[t] > worst[slowest]) slowest = t
    if (slowest != "") printf "slowest test: %s %.0f s on %s (timeout %d s)\n", slowest, worst[slowest], on[slowest], limit[slowest]
    if (!flagged) print "no test over half of its timeout"
  }' "$dir/ci-output.txt"
exit "$run_status"
