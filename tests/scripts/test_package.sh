#!/usr/bin/env bash
# tests/scripts/test_package.sh BUILD_DIR
# Builds the Debian package from the build (cpack -G DEB) into a folder of its own and checks it:
# its control data and dependencies (dpkg-deb -I), its files (dpkg-deb -c), lintian without errors,
# the AppStream metainfo and the desktop entry as validated from the package, and the packaged
# plenmark-cli finding its catalog and sample through its link. Exits 77 (skipped) when a tool is
# missing; scripts/install-deps installs them.
set -uo pipefail

build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is missing (scripts/install-deps installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache TMPDIR=$work/tmp
mkdir -p "$HOME" "$TMPDIR"
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Only a package build makes a package to ship: from any other cpack refuses, naming the option.
if [[ $(sed -n 's/^PLENMARK_PACKAGE_BUILD:BOOL=//p' "$build/CMakeCache.txt") != ON ]]; then
    if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/refused" >"$work/refused.log" 2>&1; then
        fail "cpack -G DEB made a package of a build that is not a package build"
    fi
    grep -q 'PLENMARK_PACKAGE_BUILD=ON' "$work/refused.log" || fail "cpack's refusal does not name the option"
    [[ -z $(find "$work/refused" -name '*.deb' 2>/dev/null) ]] || fail "a refused package was left behind"
fi
# Any build may make the package to look at.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" -D PLENMARK_PACKAGE_LAYOUT_CHECK=ON \
    >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
deb=$(find "$work/out" -maxdepth 1 -name 'plenmark_*.deb' | head -n 1)
[[ -n $deb ]] || { cat "$work/cpack.log"; echo "FAIL: no plenmark_*.deb"; exit 1; }
echo "package: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB)"

# Control data: the name, the version of the build and the libraries found by dpkg-shlibdeps.
dpkg-deb -I "$deb" >"$work/info" || fail "dpkg-deb -I"
field() { sed -n "s/^ $1: //p" "$work/info"; }
[[ $(field Package) == plenmark ]] || fail "Package is \"$(field Package)\""
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $(field Version) == "$version" ]] || fail "Version is \"$(field Version)\", not $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture is \"$(field Architecture)\""
depends=$(field Depends)
for dependency in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libxlsxwriter qt6-qpa-plugins xdg-utils; do
    [[ $depends == *"$dependency"* ]] || fail "Depends lacks $dependency: $depends"
done

# The files, all owned by root, all under /usr.
dpkg-deb -c "$deb" >"$work/contents" || fail "dpkg-deb -c"
[[ -z $(awk '$2 != "root/root"' "$work/contents") ]] ||
    fail "files not owned by root: $(awk '$2 != "root/root"' "$work/contents" | head -n 3)"
[[ -z $(awk '{ print $6 }' "$work/contents" | grep -v '^\./usr/' | grep -vx '\./') ]] ||
    fail "files outside /usr: $(awk '{ print $6 }' "$work/contents" | grep -v '^\./usr/' | grep -vx '\./' | head -n 3)"
paths=$(awk '{ print $6 }' "$work/contents")
for path in \
    ./usr/lib/plenmark/plenmark ./usr/lib/plenmark/plenmark-cli ./usr/lib/plenmark/Plenmark.PLMKDRV \
    ./usr/lib/plenmark/samples/RiversideCentralPlant.PLMKPJProj ./usr/lib/plenmark/PLMKMAIN.help \
    ./usr/lib/plenmark/help/Step_1.htm ./usr/lib/plenmark/FL.RQ200.01.pdf ./usr/lib/plenmark/FL.RQ800.01.pdf \
    ./usr/bin/plenmark ./usr/bin/plenmark-cli \
    ./usr/share/applications/plenmark.desktop ./usr/share/icons/hicolor/scalable/apps/plenmark.svg \
    ./usr/share/mime/packages/plenmark.xml ./usr/share/metainfo/com.korvane.plenmark.metainfo.xml \
    ./usr/share/man/man1/plenmark.1.gz ./usr/share/man/man1/plenmark-cli.1.gz \
    ./usr/share/doc/plenmark/copyright ./usr/share/doc/plenmark/changelog.gz; do
    grep -qx -- "$path" <<<"$paths" || fail "$path is not in the package"
done
grep -q -- ' \./usr/bin/plenmark -> \.\./lib/plenmark/plenmark$' "$work/contents" ||
    fail "/usr/bin/plenmark is no relative link to the program"

# What a distribution's checker says: no errors; the warnings are shown.
lintian --no-tag-display-limit --fail-on error "$deb" >"$work/lintian.log" 2>&1
status=$?
grep -E '^[EW]: ' "$work/lintian.log"
[[ $status == 0 ]] || { cat "$work/lintian.log"; fail "lintian found errors (exit $status)"; }

# The metainfo and the desktop entry as they lie in the package.
root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/com.korvane.plenmark.metainfo.xml" ||
    fail "appstreamcli validate"
desktop-file-validate "$root/usr/share/applications/plenmark.desktop" || fail "desktop-file-validate"
grep -q 'plenmark-cli' <(zcat "$root/usr/share/man/man1/plenmark-cli.1.gz") || fail "the manual page of plenmark-cli"

# The packaged program started through its link finds its catalog and reads its sample.
cli=$root/usr/bin/plenmark-cli
"$cli" check "$root/usr/lib/plenmark/samples/RiversideCentralPlant.PLMKPJProj" ||
    fail "the packaged plenmark-cli cannot read its sample (exit $?)"
"$cli" catalog --defaults >/dev/null 2>&1
status=$?
[[ $status == 0 || $status == 1 ]] || fail "the packaged plenmark-cli finds no catalog (exit $status)"

if [[ $failures -ne 0 ]]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "package OK"
