#!/usr/bin/env bash
# plenmark-cli report --out-dir on N copies of the sample project: the wall time with one worker
# against the time with one worker per core, and the time of the same reports written one by one.
#   bench/bench_batch_report.sh [build-dir] [projects]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
count="${2:-8}"
cli="$build/bin/plenmark-cli"
[ -x "$cli" ] || { echo "bench_batch_report: $cli not found; build the plenmark-cli target first." >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
projects=()
for n in $(seq "$count"); do
  cp resources/samples/RiversideCentralPlant.PLMKPJProj "$work/Plant$n.PLMKPJProj"
  projects+=("$work/Plant$n.PLMKPJProj")
done

seconds() { awk -v ns="$1" 'BEGIN { printf "%.2f", ns / 1e9 }'; }
start=$(date +%s%N)
for project in "${projects[@]}"; do
  "$cli" report "$project" --defaults --out "$work/alone.pdf" > /dev/null
done
alone=$(( $(date +%s%N) - start ))
start=$(date +%s%N)
"$cli" report "${projects[@]}" --defaults --out-dir "$work/one" --jobs 1 > /dev/null
one=$(( $(date +%s%N) - start ))
start=$(date +%s%N)
"$cli" report "${projects[@]}" --defaults --out-dir "$work/all" > /dev/null
all=$(( $(date +%s%N) - start ))
echo "$count reports of the sample (5 systems, every page) on $(nproc) cores:"
echo "  one by one (report --out):    $(seconds $alone) s"
echo "  --out-dir --jobs 1:           $(seconds $one) s"
echo "  --out-dir (one job per core): $(seconds $all) s"
awk -v a="$one" -v b="$all" 'BEGIN { printf "  speed-up with every core:     %.2fx\n", a / b }'
