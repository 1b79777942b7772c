#!/usr/bin/env bash
# tests/scripts/test_install_deps.sh SCRIPT
# Runs scripts/install-deps against stand-ins for id, dpkg-query, sudo and apt-get, one row per
# situation: who runs it, what sudo does, which packages are missing. Checks the exit status, the
# apt-get calls (and the DEBIAN_FRONTEND they saw) and what the script tells the user.
set -uo pipefail

script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The stand-ins keep their state in files named by FAKE_* variables and use bash built-ins only, so
# that PATH can hold nothing else: a sudo installed on this machine must not be found.
bin=$work/bin
mkdir -p "$bin"
for tool in env true; do ln -s "$(type -P "$tool")" "$bin/$tool"; done
cat >"$bin/id" <<'EOF'
#!/bin/bash
echo "$FAKE_UID"
EOF
cat >"$bin/dpkg-query" <<'EOF'
#!/bin/bash
# -W -f='${Package} ${Status}\n' PACKAGE...: a line for each installed package.
read -r -a missing <"$FAKE_MISSING"
for p in "$@"; do
    [[ $p == -* ]] && continue
    for m in "${missing[@]}"; do [[ $m == "$p" ]] && continue 2; done
    echo "$p install ok installed"
done
EOF
cat >"$bin/apt-get" <<'EOF'
#!/bin/bash
echo "DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} apt-get $*" >>"$FAKE_LOG"
if [[ $1 == install ]]; then
    [[ $FAKE_APT == fails ]] && exit 100
    [[ $FAKE_APT == installs-nothing ]] || : >"$FAKE_MISSING"
fi
exit 0
EOF
cat >"$work/sudo" <<'EOF'
#!/bin/bash
echo "sudo $*" >>"$FAKE_LOG"
if [[ $FAKE_SUDO == asks ]]; then
    echo "sudo: a password is required" >&2
    exit 1
fi
shift # -n
unset DEBIAN_FRONTEND # sudo resets the environment
exec "$@"
EOF
chmod +x "$bin"/* "$work/sudo"

failures=0
run=0

# check NAME UID SUDO(none|free|asks) APT(works|fails|installs-nothing) MISSING ARGS STATUS LOG STDERR
# LOG is a pattern for the log lines joined by " | "; STDERR a pattern for what the script wrote there.
check() {
    local name=$1 uid=$2 sudo=$3 apt=$4 missing=$5 args=$6 status=$7 log_pattern=$8 err_pattern=$9
    run=$((run + 1))
    local dir=$work/case$run
    mkdir -p "$dir/bin"
    cp -P "$bin"/* "$dir/bin/"
    [[ $sudo == none ]] || cp "$work/sudo" "$dir/bin/"
    echo "$missing" >"$dir/missing"
    : >"$dir/log"
    local actual
    # shellcheck disable=SC2086
    env -i PATH="$dir/bin" FAKE_UID="$uid" FAKE_SUDO="$sudo" FAKE_APT="$apt" FAKE_MISSING="$dir/missing" \
        FAKE_LOG="$dir/log" /bin/bash "$script" $args >"$dir/out" 2>"$dir/err"
    actual=$?
    local log
    log=$(sed ':a;N;$!ba;s/\n/ | /g' "$dir/log")
    local err
    err=$(cat "$dir/err")
    local ok=1
    if [[ $actual != "$status" ]]; then
        echo "FAIL $name: exit status $actual, expected $status"
        ok=0
    fi
    # shellcheck disable=SC2053
    if [[ $log != $log_pattern ]]; then
        printf 'FAIL %s: apt-get calls\n  got:      %s\n  expected: %s\n' "$name" "$log" "$log_pattern"
        ok=0
    fi
    # shellcheck disable=SC2053
    if [[ $err != $err_pattern ]]; then
        printf 'FAIL %s: message\n  got:      %s\n  expected: %s\n' "$name" "$err" "$err_pattern"
        ok=0
    fi
    if ((ok)); then echo "ok   $name"; else failures=$((failures + 1)); fi
}

front=DEBIAN_FRONTEND=noninteractive
install_options="-y -qq --no-install-recommends *"

check "nothing missing: no apt-get, no sudo, no output" \
    1000 none works "" "" 0 "" ""
check "root installs exactly what is missing, without questions" \
    0 none works "cmake libgtest-dev" "" 0 \
    "$front apt-get update -qq | $front apt-get install $install_options cmake libgtest-dev" ""
check "a user with password-free sudo installs through sudo -n and env" \
    1000 free works "qt6-base-dev" "" 0 \
    "sudo -n true | sudo -n env $front apt-get update -qq | $front apt-get update -qq | sudo -n env $front apt-get install $install_options qt6-base-dev | $front apt-get install $install_options qt6-base-dev" \
    ""
check "sudo that asks for a password: the packages and the sudo command, no apt-get" \
    1000 asks works "cmake qt6-base-dev" "" 1 "sudo -n true" \
    "*sudo asks for a password*Missing Debian packages: cmake qt6-base-dev*sudo apt-get update && sudo apt-get install -y --no-install-recommends cmake qt6-base-dev*"
check "no root and no sudo: the packages and the command for root" \
    1000 none works "cmake" "" 1 "" \
    "*sudo is not installed*Missing Debian packages: cmake*su -c 'apt-get update && apt-get install -y --no-install-recommends cmake'*"
check "clang is not needed to build and test" \
    1000 none works "clang-14 libclang-rt-14-dev" "" 0 "" ""
check "--fuzz installs clang and its fuzzer runtime" \
    0 none works "clang-14 libclang-rt-14-dev" "--fuzz" 0 \
    "$front apt-get update -qq | $front apt-get install $install_options clang-14 libclang-rt-14-dev" ""
check "--fuzz without root names clang too" \
    1000 none works "cmake clang-14" "--fuzz" 1 "" "*Missing Debian packages: cmake clang-14*"
check "a failed apt-get install fails with the packages and the command" \
    0 none fails "cmake" "" 1 "$front apt-get update -qq | $front apt-get install $install_options cmake" \
    "apt-get install failed.*Missing Debian packages: cmake*apt-get update && apt-get install -y --no-install-recommends cmake*"
check "apt-get that leaves a package out is not taken for success" \
    0 none installs-nothing "cmake" "" 1 "*apt-get install*" \
    "apt-get did not install every package.*Missing Debian packages: cmake*"
check "an unknown option is refused" \
    0 none works "cmake" "--all" 2 "" "usage:*"

echo "$failures of $run cases failed"
((failures == 0))
