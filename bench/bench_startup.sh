#!/usr/bin/env bash
# Start-up of the window program to its first shown main window, with the sample project named on
# the command line (`plenmark --quit-when-shown PROJECT`), against a minimal Qt Widgets program that
# shows a main window with one label (bench/minimal_window): both end as soon as their window is
# exposed. The two run in turn, round by round, under one virtual X server; the medians of the times
# and of the ratios of the rounds are reported, so that a busy machine moves the ratio less than the
# times.
#   bench/bench_startup.sh [build-dir] [runs]
# With a display (DISPLAY) or QT_QPA_PLATFORM=offscreen it runs there instead of under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-20}"
program="$build/bin/plenmark"
minimal="$build/bench/minimal_window"
sample="$PWD/resources/samples/RiversideCentralPlant.PLMKPJProj"
for file in "$program" "$minimal"; do
  [ -x "$file" ] || { echo "bench_startup: $file not found; build the plenmark and minimal_window targets first." >&2; exit 2; }
done

if [ -z "${BENCH_STARTUP_INNER:-}" ] && [ -z "${DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  exec env BENCH_STARTUP_INNER=1 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$runs"
fi

# Settings, recent files and temporary files of their own: the user's settings stay untouched and
# every round starts from the same ones.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/tmp"
export HOME="$work" XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp"

run() { # command...: wall time in microseconds; fails when the command fails
  local start end
  start=$(date +%s%N)
  "$@" > /dev/null 2>&1 || { echo "bench_startup: $* failed" >&2; exit 1; }
  end=$(date +%s%N)
  echo $(( (end - start) / 1000 ))
}

# One warm-up round (the file cache, the first settings), then the counted rounds.
run "$program" --quit-when-shown "$sample" > /dev/null
run "$minimal" > /dev/null
rounds="$work/rounds"
for _ in $(seq "$runs"); do
  echo "$(run "$program" --quit-when-shown "$sample") $(run "$minimal")" >> "$rounds"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
plenmark_us=$(cut -d' ' -f1 "$rounds" | median)
minimal_us=$(cut -d' ' -f2 "$rounds" | median)
echo "start-up to the first shown window, $runs rounds, medians"
echo "plenmark with the sample project: $plenmark_us us"
echo "main window with a label:         $minimal_us us"
# The ratio of each round (the two ran one after the other, on the same machine load), then their median.
ratio=$(awk '{ printf "%d\n", 1000 * $1 / $2 }' "$rounds" | median)
awk -v r="$ratio" 'BEGIN { printf "ratio plenmark / window with a label: %.2f (median of the rounds)\n", r / 1000 }'
