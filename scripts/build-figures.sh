#!/usr/bin/env bash
# Clean build plus the whole test run on two cores with ccache off, the way the build's speed goals are
# judged. Prints the wall seconds of build + tests and the average seconds per compiled object.
#   scripts/build-figures.sh [build-folder]      (default: build-figures/ in the repo)
# VESK_CORES picks the two cores (default 0,1; pick idle ones on a busy machine), VESK_JOBS the jobs (2).
# Extra arguments for the configure step can be given in VESK_CMAKE_ARGS.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$top/build-figures}"
cores="${VESK_CORES:-0,1}"
jobs="${VESK_JOBS:-2}"
goal_wall=480
goal_object=3

export CCACHE_DISABLE=1
export QT_QPA_PLATFORM=offscreen
pin=(taskset -c "$cores")
rm -rf "$dir"

now() { date +%s.%N; }
# user+sys seconds of everything a step ran (GNU time when installed; 0 otherwise)
cpu=(); cpu_file="$(mktemp)"; trap 'rm -f "$cpu_file"' EXIT
[ -x /usr/bin/time ] && cpu=(/usr/bin/time -f "%U %S" -o "$cpu_file")
cpu_of() { [ ${#cpu[@]} -gt 0 ] && awk '{ print $1 + $2 }' "$cpu_file" || echo 0; }

# Each compile and link also records its own CPU seconds, a figure a busy machine disturbs far less.
steps=()
if [ ${#cpu[@]} -gt 0 ]; then
  launcher="/usr/bin/time;-a;-o;$dir/steps-cpu.txt;-f;%U %S %C"
  steps=("-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" "-DCMAKE_CXX_LINKER_LAUNCHER=$launcher")
fi

t0=$(now)
"${pin[@]}" cmake -S "$top" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESK_CCACHE=OFF \
  "${steps[@]}" ${VESK_CMAKE_ARGS:-} >/dev/null
t1=$(now)
"${cpu[@]}" "${pin[@]}" cmake --build "$dir" --parallel "$jobs" >"$dir/build-output.txt" 2>&1 \
  || { tail -50 "$dir/build-output.txt"; echo "build failed" >&2; exit 1; }
t2=$(now)
cpu_build=$(cpu_of)
test_status=0
(cd "$dir" && "${cpu[@]}" "${pin[@]}" ctest --output-on-failure --parallel "$jobs" --timeout 600 \
  >"$dir/test-output.txt" 2>&1) || test_status=$?
t3=$(now)
cpu_tests=$(cpu_of)
tail -3 "$dir/test-output.txt"

# Objects and their compile times come from Ninja's log (one line per finished step: start end mtime output hash).
read -r objects compile_ms < <(awk '!/^#/ && $4 ~ /\.o$/ { n++; ms += $2 - $1 } END { print n + 0, ms + 0 }' \
  "$dir/.ninja_log")

# Unity units hold several source files: count the files as well, for the cost per file.
unity_files=$(find "$dir" -path '*/Unity/unity_*.cxx' -exec cat {} + | grep -c '^#include' || true)
unity_units=$(grep -c '/Unity/unity_[^ ]*\.o$' "$dir/.ninja_log" || true)
sources=$((objects - unity_units + unity_files))

# CPU seconds of objects, precompiled headers and links, from the launcher's records.
read -r cpu_objects cpu_obj_s cpu_pch_s cpu_link_s < <(awk '{
    out = ""; for (i = 3; i < NF; i++) if ($i == "-o") out = $(i + 1)
    t = $1 + $2
    if (out ~ /\.o$/) { n++; o += t } else if (out ~ /\.gch$/) p += t; else l += t
  } END { print n + 0, o + 0, p + 0, l + 0 }' "$dir/steps-cpu.txt" 2>/dev/null || echo 0 0 0 0)

awk -v t0="$t0" -v t1="$t1" -v t2="$t2" -v t3="$t3" -v n="$objects" -v ms="$compile_ms" \
    -v cb="$cpu_build" -v ct="$cpu_tests" -v gw="$goal_wall" -v go="$goal_object" \
    -v cores="$cores" -v jobs="$jobs" -v cn="$cpu_objects" -v co="$cpu_obj_s" -v cp="$cpu_pch_s" \
    -v cl="$cpu_link_s" -v src="$sources" 'BEGIN {
  wall = t3 - t0; per = n ? ms / 1000 / n : 0
  printf "cores %s, %d jobs, ccache off\n", cores, jobs
  printf "configure %.0f s, build %.0f s, tests %.0f s; CPU (user+sys) build %.0f s, tests %.0f s\n",
         t1 - t0, t2 - t1, t3 - t2, cb, ct
  printf "objects compiled: %d, compile time %.0f s\n", n, ms / 1000
  if (cn) printf "CPU of steps: %d objects %.0f s (%.2f s each, %.2f s per source file of %d), precompiled headers %.0f s, links %.0f s\n",
                 cn, co, co / cn, co / src, src, cp, cl
  printf "clean build + tests: %.0f s wall (goal %d s)\n", wall, gw
  printf "average per object: %.2f s (goal %d s)\n", per, go
}'
exit "$test_status"
