#!/usr/bin/env bash
# Runs a command beside a secret store of its own, as a desktop session has one: a private D-Bus
# session bus (dbus-run-session) with gnome-keyring's secret service on it, its login keyring made
# and unlocked for the run, under a private home and XDG folders that are removed afterwards. The
# keyring daemon and the bus end with the command; the command's exit status is the script's.
#   tests/scripts/with-secret-store.sh COMMAND [ARGUMENT...]
set -euo pipefail

if [ -z "${PLENMARK_SECRET_STORE_BUS:-}" ]; then
  for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
    command -v "$tool" >/dev/null ||
      { echo "with-secret-store: $tool not found; scripts/install-deps installs it." >&2; exit 2; }
  done
  home="$(mktemp -d)"
  trap 'rm -rf "$home"' EXIT
  mkdir -p "$home/config" "$home/data" "$home/cache" "$home/runtime"
  chmod 700 "$home/runtime"
  status=0
  env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
    XDG_RUNTIME_DIR="$home/runtime" PLENMARK_SECRET_STORE_BUS=1 \
    dbus-run-session -- bash "$0" "$@" || status=$?
  exit "$status"
fi

# On the private bus: the keyring daemon in the foreground of a background job, so that its id is
# ours to end. The password unlocks (and first makes) the login keyring of the private home.
printf '%s' plenmark-test-keyring |
  gnome-keyring-daemon --foreground --unlock --components=secrets >"$XDG_RUNTIME_DIR/keyring.log" 2>&1 &
keyring=$!
trap 'kill "$keyring" 2>/dev/null || true; wait "$keyring" 2>/dev/null || true' EXIT

owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do
  owned && break
  kill -0 "$keyring" 2>/dev/null || break
  sleep 0.1
done
if ! owned; then
  echo "with-secret-store: the keyring daemon did not start its secret service:" >&2
  cat "$XDG_RUNTIME_DIR/keyring.log" >&2
  exit 1
fi

status=0
"$@" || status=$?
exit "$status"
