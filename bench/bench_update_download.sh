#!/usr/bin/env bash
# The update client's download of one large file (200 MB unless told) from an HTTP server on the
# loopback address (python3's http.server, in a process of its own so that its memory is not
# counted): prints the peak resident memory of the downloading process (GNU time) and the time the
# check and download took. The release is made at run time in a temporary folder, signed with a key
# made for the run, and removed afterwards.
#   bench/bench_update_download.sh [build-dir] [megabytes]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
megabytes="${2:-200}"
tool="$build/bench/update_download"
[ -x "$tool" ] || { echo "bench_update_download: $tool not found; build the update_download target first." >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "bench_update_download: /usr/bin/time not found (Debian package time)." >&2; exit 2; }

work="$(mktemp -d)"
server=""
cleanup() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

key="$("$tool" make "$work/site" "$megabytes")"
python3 -u -m http.server --bind 127.0.0.1 --directory "$work/site" 0 > "$work/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 100); do
  port="$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log" | head -n1)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "bench_update_download: the HTTP server did not start." >&2; cat "$work/server.log" >&2; exit 1; }

/usr/bin/time -f '%M %e' -o "$work/time" \
  "$tool" fetch "http://127.0.0.1:$port/update/KOR/PLMKMAIN/PLMKMAIN.INF" "$key"
read -r peak seconds < "$work/time"
echo "download of $megabytes MB: peak resident memory $((peak / 1024)) MB, $seconds s in all"
