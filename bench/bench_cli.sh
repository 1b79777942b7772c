#!/usr/bin/env bash
# plenmark-cli calc --json against plenmark-cli check on a project of 250 systems: the wall time of
# each (timed rounds; hyperfine is not at hand) and their ratio.
#   bench/bench_cli.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-10}"
cli="$build/bin/plenmark-cli"
[ -x "$cli" ] || { echo "bench_cli: $cli not found; build the plenmark-cli target first." >&2; exit 2; }

# 250 systems: the sample's five systems fifty times over, each copy with its own motor power,
# efficiency, hours and prices, so that no two systems have the same figures.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sample=resources/samples/RiversideCentralPlant.PLMKPJProj
project="$work/250systems.PLMKPJProj"
awk '/^\[SYSTEM ITEM START\]/ { exit } { print }' "$sample" > "$project"
items="$work/items"
awk '/^\[SYSTEM ITEM START\]/ { on = 1 } on { print }' "$sample" > "$items"
for k in $(seq 0 49); do
  awk -v k="$k" -F= '
    /^MHP=/ { printf "MHP=%.2f\r\n", $2 + 0.25 * k + 0.13; next }
    /^MEF=/ { printf "MEF=%.1f\r\n", $2 - 0.1 * (k % 9); next }
    /^HPD=/ { h = $2 - k % 7; printf "HPD=%d\r\n", h < 4 ? 4 : h; next }
    /^SPR=/ { printf "SPR=%d\r\n", $2 + 17 * k; next }
    /^INC=/ { printf "INC=%d\r\n", $2 + 11 * k; next }
    { print }' "$items" >> "$project"
done
"$cli" check "$project"
[ "$("$cli" calc --json --defaults "$project" | grep -c '"index"')" -eq 250 ]

# One round runs check and then calc --json, so that a busy machine slows both alike; the medians
# over the rounds are reported, which a few disturbed runs do not move.
rounds="$work/rounds"
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$cli" check "$project" > /dev/null
  middle=$(date +%s%N)
  "$cli" calc --json --defaults "$project" > /dev/null
  end=$(date +%s%N)
  echo "$(( (middle - start) / 1000 )) $(( (end - middle) / 1000 ))" >> "$rounds"
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
check_us=$(cut -d' ' -f1 "$rounds" | median)
calc_us=$(cut -d' ' -f2 "$rounds" | median)
echo "250 systems, $runs rounds, medians"
echo "check:       $check_us us"
echo "calc --json: $calc_us us"
awk -v a="$calc_us" -v b="$check_us" 'BEGIN { printf "ratio calc --json / check: %.2f\n", a / b }'
