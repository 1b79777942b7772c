#!/bin/sh
# Instructions per call of each measured step of bench_recalculation, counted by callgrind, and
# their ratios to the plain loop. Steadier than wall or CPU time on a busy machine.
#
#   bench/callgrind_recalculation.sh [BUILD_DIR]     (default: build)
set -eu
build=${1:-build}
bench="$build/bench/bench_recalculation"
[ -x "$bench" ] || { echo "no $bench: build the target bench_recalculation first" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A short minimum time: each step runs a few times, which is all an instruction count needs.
valgrind --tool=callgrind --callgrind-out-file="$out/callgrind.out" "$bench" --benchmark_min_time=0.01 \
    >/dev/null 2>"$out/valgrind.log" || { cat "$out/valgrind.log" >&2; exit 1; }

# In the caller tree, the line "N (..%) * file:step(...)" follows the callers' lines "(Kx)".
callgrind_annotate --inclusive=yes --tree=caller "$out/callgrind.out" 2>/dev/null | awk '
    /^ *[0-9,]+ .*< / { if (match($0, /\(([0-9]+)x\)/)) calls += substr($0, RSTART + 1, RLENGTH - 3); next }
    /^ *[0-9,]+ .*\* / {
        for (k = 1; k <= n; ++k)
            if (index($0, "::" steps[k] "(")) {
                cost = $1; gsub(",", "", cost)
                if (calls > 0) perCall[steps[k]] = cost / calls
            }
        calls = 0; next
    }
    { calls = 0 }
    BEGIN { n = split("recalculate readFromCache reinitialize flatLoop", steps, " ") }
    END {
        for (k = 1; k <= n; ++k)
            printf "%-14s %14.0f instructions per call\n", steps[k], perCall[steps[k]]
        if (perCall["flatLoop"] > 0)
            for (k = 1; k < n; ++k)
                printf "%-14s / flatLoop: %.2f\n", steps[k], perCall[steps[k]] / perCall["flatLoop"]
    }'
