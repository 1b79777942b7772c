#!/usr/bin/env bash
# tests/scripts/test_install.sh BUILD_DIR
# Installs the build into a fresh prefix and checks what a desktop needs of it: the programs with
# their catalog and samples in one folder and links to them in bin, a valid .desktop entry, the icon,
# and a project type the file manager recognises. The installed plenmark-cli, started through its
# link, must find the catalog and read the installed sample.
set -uo pipefail

build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
# The programs read the user's settings: give them a home of their own.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache TMPDIR=$work/tmp
mkdir -p "$HOME" "$TMPDIR"

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi

programdir=$(dirname "$(find "$prefix" -path '*/plenmark/plenmark-cli' -type f | head -n 1)")
[[ $programdir == "$prefix"/lib* ]] || fail "no program folder under $prefix/lib*"
sample=$programdir/samples/RiversideCentralPlant.PLMKPJProj
for file in "$programdir/plenmark" "$programdir/plenmark-cli"; do
    [[ -f $file && -x $file ]] || fail "$file is not an installed program"
done
for file in "$programdir/Plenmark.PLMKDRV" "$sample" "$programdir/MotorListTemplate.csv" \
    "$prefix/share/applications/plenmark.desktop" \
    "$prefix/share/icons/hicolor/scalable/apps/plenmark.svg" \
    "$prefix/share/mime/packages/plenmark.xml"; do
    [[ -f $file ]] || fail "$file is missing"
done
[[ -e $programdir/pictures ]] && fail "the pictures are compiled in and need not be installed"
# Relative links, so that a DESTDIR or a moved prefix keeps working.
for program in plenmark plenmark-cli; do
    link=$prefix/bin/$program
    if [[ ! -L $link ]]; then
        fail "$link is not a link"
    elif [[ $(readlink "$link") == /* ]]; then
        fail "$link points to an absolute path"
    elif [[ $(readlink -f "$link") != "$(readlink -f "$programdir/$program")" ]]; then
        fail "$link does not lead to $programdir/$program"
    fi
done

# The desktop entry.
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$prefix/share/applications/plenmark.desktop" || fail "desktop-file-validate"
else
    fail "desktop-file-validate is missing (scripts/install-deps installs desktop-file-utils)"
fi
entry=$prefix/share/applications/plenmark.desktop
grep -qx 'Exec=plenmark %f' "$entry" || fail "the entry does not start plenmark with one file"
grep -qx 'MimeType=application/x-plenmark-project;' "$entry" || fail "the entry does not open projects"

# The project type: well-formed, then recognised by a private database built from it.
mimexml=$prefix/share/mime/packages/plenmark.xml
if command -v xmllint >/dev/null 2>&1; then
    xmllint --noout "$mimexml" || fail "the mime type file is not well-formed XML"
else
    python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$mimexml" ||
        fail "the mime type file is not well-formed XML"
fi
if command -v update-mime-database >/dev/null 2>&1 && command -v xdg-mime >/dev/null 2>&1 &&
    command -v gio >/dev/null 2>&1; then
    export XDG_DATA_HOME=$prefix/share XDG_DATA_DIRS=$prefix/share:/usr/local/share:/usr/share
    update-mime-database "$prefix/share/mime" || fail "update-mime-database"
    files=$work/files
    mkdir -p "$files"
    # name | content | expected type. The extension matches in any case; a project the program
    # wrote is known by its first line even without it.
    printf 'other text\r\n' >"$files/other.txt"
    cases=(
        "Riverside.PLMKPJProj|sample|application/x-plenmark-project"
        "riverside.plmkpjproj|sample|application/x-plenmark-project"
        "RIVERSIDE.PLMKPJPROJ|sample|application/x-plenmark-project"
        "Riverside copy|sample|application/x-plenmark-project"
        "Riverside.txt|other|text/plain"
    )
    for row in "${cases[@]}"; do
        IFS='|' read -r name content expected <<<"$row"
        if [[ $content == sample ]]; then cp "$sample" "$files/$name"; else cp "$files/other.txt" "$files/$name"; fi
        # xdg-mime asks GIO on a GNOME desktop; GIO reads the databases the XDG variables name.
        found=$(XDG_CURRENT_DESKTOP=GNOME GIO_USE_VFS=local xdg-mime query filetype "$files/$name")
        [[ $found == "$expected" ]] || fail "\"$name\" is taken for \"$found\", not $expected"
    done
else
    echo "SKIP: update-mime-database, xdg-mime or gio missing: the project type is not looked up"
fi

# The installed programs find their files through the links in bin; a copy elsewhere finds no catalog.
cli=$prefix/bin/plenmark-cli
"$cli" check "$sample" || fail "plenmark-cli check of the installed sample (exit $?)"
"$cli" catalog >"$work/catalog.out" 2>&1
status=$?
[[ $status == 0 || $status == 1 ]] || { cat "$work/catalog.out"; fail "the installed plenmark-cli finds no catalog (exit $status)"; }
mkdir -p "$work/elsewhere"
cp "$programdir/plenmark-cli" "$work/elsewhere/"
"$work/elsewhere/plenmark-cli" catalog >/dev/null 2>&1
status=$?
[[ $status == 3 ]] || fail "a plenmark-cli without a catalog beside it exits $status, not 3"

if [[ $failures -ne 0 ]]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "installed layout OK"
