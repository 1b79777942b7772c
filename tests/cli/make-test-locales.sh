#!/usr/bin/env bash
# make-test-locales.sh DIR LOCALE...
# Compiles each locale (for example de_DE.UTF-8) into DIR with localedef, which needs no root, for
# tests that run with LOCPATH=DIR. A locale already there is kept. Fails, saying why, when one
# cannot be made: a test that needs a locale must not pass without it.
set -euo pipefail

dir=$1
shift
if ! command -v localedef >/dev/null 2>&1; then
  echo "make-test-locales: localedef not found (Debian package libc-bin)" >&2
  exit 1
fi
mkdir -p "$dir"
for name in "$@"; do
  [ -f "$dir/$name/LC_NUMERIC" ] && continue
  source=${name%%.*}
  charmap=${name#*.}
  # localedef exits 1 on mere warnings; what counts is whether the locale was written.
  localedef -i "$source" -f "$charmap" "$dir/$name" || true
  if [ ! -f "$dir/$name/LC_NUMERIC" ]; then
    echo "make-test-locales: could not make $name; its sources come with the Debian package locales" \
      "(scripts/install-deps installs it)" >&2
    exit 1
  fi
done
