#!/usr/bin/env bash
# plenmark-cli calc --json against plenmark-cli check on a project of 250 systems: the time of each
# (a timed loop; hyperfine is not at hand) and their ratio.
#   bench/bench_cli.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-10}"
cli="$build/bin/plenmark-cli"
[ -x "$cli" ] || { echo "bench_cli: $cli not found; build the plenmark-cli target first." >&2; exit 2; }

# 250 systems: the sample's five systems fifty times over.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sample=resources/samples/RiversideCentralPlant.PLMKPJProj
project="$work/250systems.PLMKPJProj"
awk '/^\[SYSTEM ITEM START\]/ { exit } { print }' "$sample" > "$project"
items="$work/items"
awk '/^\[SYSTEM ITEM START\]/ { on = 1 } on { print }' "$sample" > "$items"
for _ in $(seq 50); do cat "$items" >> "$project"; done
"$cli" check "$project"
[ "$("$cli" calc --json --defaults "$project" | grep -c '"index"')" -eq 250 ]

# Mean wall time of one run in microseconds.
timed() {
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" > /dev/null; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000 ))
}
check_us=$(timed "$cli" check "$project")
calc_us=$(timed "$cli" calc --json --defaults "$project")
echo "250 systems, $runs runs each"
echo "check:       $check_us us"
echo "calc --json: $calc_us us"
awk -v a="$calc_us" -v b="$check_us" 'BEGIN { printf "ratio calc --json / check: %.1f\n", a / b }'
