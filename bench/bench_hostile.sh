#!/usr/bin/env bash
# plenmark-cli check, calc, calc --json and report (PDF, every page) on projects as large as the
# reader takes (64 MiB), in the shapes a hostile or broken file takes: one system with a 64 MiB
# description, a 64 MiB project name, 250 systems with long descriptions, 250 systems followed by
# many short lines, a 64 MiB user-defined CO2 source, which the CO2 sentence of every system names,
# and a 64 MiB user-defined currency sign, which every amount would carry (the reader refuses a sign
# of more than five characters: those runs end with status 2 and show what the refusal costs).
# Prints the peak resident memory and the wall time of each run (GNU time), and the peak as a
# multiple of the file's size. The files are made at run time in a temporary folder and removed
# afterwards.
#   bench/bench_hostile.sh [build-dir] [program] [shape ...]
# `program` defaults to build-dir/bin/plenmark-cli; give another to compare two builds. Naming
# shapes runs only those.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cli="${2:-$build/bin/plenmark-cli}"
shift $(($# > 2 ? 2 : $#))
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(app_line project_name descriptions short_lines carbon_title custom_currency)
[ -x "$cli" ] || { echo "bench_hostile: $cli not found; build the plenmark-cli target first." >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench_hostile: /usr/bin/time not found (Debian package time)." >&2; exit 2; }

# The reader's size limit.
max=$((64 * 1024 * 1024))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sample=resources/samples/RiversideCentralPlant.PLMKPJProj
crlf=$'\r'

# Pieces of the sample: everything before the systems, one system item without its APP= line, and
# all five system items.
head_part="$work/head"
awk '/^\[SYSTEM ITEM START\]/ { exit } { print }' "$sample" > "$head_part"
first_item_rest="$work/item_rest"
awk '/^\[SYSTEM ITEM START\]/ { n++ } n == 1 && !/^\[SYSTEM ITEM START\]/ && !/^APP=/ { print }
     /^\[SYSTEM ITEM END\]/ && n == 1 { exit }' "$sample" > "$first_item_rest"
items="$work/items"
awk '/^\[SYSTEM ITEM START\]/ { on = 1 } on { print }' "$sample" > "$items"

# N bytes of one letter, without a line break.
letters() { head -c "$1" /dev/zero | tr '\0' "$2"; }
size() { stat -c %s "$1"; }

# One system whose description fills the file.
make_app_line() {
  local out=$1 start='[SYSTEM ITEM START]'$'\r\n''APP=' rest
  rest=$(( $(size "$head_part") + ${#start} + 2 + $(size "$first_item_rest") ))
  {
    cat "$head_part"
    printf '%s' "$start"
    letters $((max - rest)) a
    printf '\r\n'
    cat "$first_item_rest"
  } > "$out"
}

# The sample with a project name that fills the file.
make_project_name() {
  local out=$1 before after
  before="$work/before_name"
  after="$work/after_name"
  awk '{ print } /^\[PROJECT\]/ { exit }' "$sample" > "$before"
  awk 'found { print } /^\[PROJECT\]/ { getline; found = 1 }' "$sample" > "$after"
  {
    cat "$before"
    letters $((max - $(size "$before") - $(size "$after") - 2)) p
    printf '\r\n'
    cat "$after"
  } > "$out"
}

# 250 systems (the sample's five fifty times over), each with a description of a 250th of the room.
make_descriptions() {
  local out=$1 plain per long
  plain="$work/plain250"
  long="$work/long"
  { cat "$head_part"; for _ in $(seq 50); do cat "$items"; done; } > "$plain"
  per=$(( (max - $(size "$plain")) / 250 - 1 ))
  letters "$per" d > "$long"
  # The long text is read from a file: an argument of this size is more than the system allows.
  awk -v longfile="$long" 'BEGIN { getline long < longfile }
    /^APP=/ { sub(/\r$/, ""); print $0 " " long "\r"; next } { print }' "$plain" > "$out"
}

# 250 systems, then a section the reader ignores filled with short lines up to the limit.
make_short_lines() {
  local out=$1 line filler
  { cat "$head_part"; for _ in $(seq 50); do cat "$items"; done; printf '[CARBON FOOTPRINT WEIGHT]\r\n'; } > "$out"
  line="$(letters 14 x)"
  filler=$(( (max - $(size "$out")) / 16 ))
  awk -v n="$filler" -v line="$line$crlf" 'BEGIN { for (i = 0; i < n; i++) print line }' >> "$out"
}

# The sample's five systems and a user-defined CO2 source that fills the file.
make_carbon_title() {
  local out=$1 before after
  before="$work/before_title"
  after="$work/after_title"
  awk '/^\[CARBON FOOTPRINT MODE\]/ { print; getline; print "3\r"; next }
       { print } /^\[CARBON FOOTPRINT TITLE\]/ { exit }' "$sample" > "$before"
  awk 'found { print } /^\[CARBON FOOTPRINT TITLE\]/ { found = 1 }' "$sample" > "$after"
  {
    cat "$before"
    letters $((max - $(size "$before") - $(size "$after") - 2)) t
    printf '\r\n'
    cat "$after"
  } > "$out"
}

# The sample's five systems in a user-defined currency whose sign fills the file.
make_custom_currency() {
  local out=$1 before after
  before="$work/before_currency"
  after="$work/after_currency"
  awk '/^\[CURRENCY MODE\]/ { print; getline; print "3\r"; next }
       { print } /^\[CUSTOM CURRENCY\]/ { exit }' "$sample" > "$before"
  awk 'found { print } /^\[CUSTOM CURRENCY\]/ { found = 1 }' "$sample" > "$after"
  {
    cat "$before"
    letters $((max - $(size "$before") - $(size "$after") - 2)) c
    printf '\r\n'
    cat "$after"
  } > "$out"
}

# One run: peak RSS in MiB and wall time in seconds; the output goes nowhere, its status must be
# `expected`.
measure() {
  local expected=$1 file=$2
  shift 2
  local stats="$work/stats" status=0
  /usr/bin/time -f '%M %e' -o "$stats" "$cli" "$@" "$file" > /dev/null 2> "$work/err" || status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "bench_hostile: $* on $(basename "$file") ended with status $status, not $expected:" >&2
    head -c 2000 "$work/err" >&2
    exit 1
  fi
  # GNU time puts "Command exited with non-zero status N" before the figures.
  read -r kib seconds < <(tail -n 1 "$stats")
  awk -v k="$kib" -v s="$seconds" -v f="$(size "$file")" \
    'BEGIN { printf "%9.0f MiB %6.1fx %7.2f s", k / 1024, k * 1024 / f, s }'
}

printf '%-18s %-24s %13s %7s %9s\n' "shape" "command" "peak RSS" "x file" "wall"
for shape in "${shapes[@]}"; do
  file="$work/$shape.PLMKPJProj"
  "make_$shape" "$file"
  [ "$(size "$file")" -le "$max" ] || { echo "bench_hostile: $shape is larger than the limit" >&2; exit 1; }
  expected=0
  [ "$shape" = custom_currency ] && expected=2
  for command in "check" "calc --defaults" "calc --json --defaults" "report --defaults --out $work/out.pdf"; do
    # shellcheck disable=SC2086
    printf '%-18s %-24s %s\n' "$shape" "${command%% --out*}" "$(measure "$expected" "$file" $command)"
    rm -f "$work/out.pdf"
  done
  rm -f "$file"
done
