#!/usr/bin/env bash
# Checks the Windows installer and the portable zip that scripts/package.sh
# windows-32 makes, under Wine in a prefix of this check's own (never a
# user's): the installer runs silently, puts the programs, the licence texts,
# the Start-menu entry and the desktop shortcut in place; the installed
# Racelens32.exe starts offscreen on a sample database and shows a horse's
# page; the uninstaller removes what was installed. The zip holds the same
# programs and licences.
#   check-windows-package.sh INSTALLER.exe PORTABLE.zip NATIVE-BUILD-TREE
set -euo pipefail
installer=$(realpath "$1")
zip=$(realpath "$2")
native=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
prefix=$work/wine-prefix
cleanup() {
    "$here/wine-run.sh" "$prefix" --stop || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "check-windows-package: $*" >&2; exit 1; }
wine_run() { "$here/wine-run.sh" "$prefix" "$@"; }

programs="Racelens32.exe Racelens16.exe Quickie.exe"
licences="LICENSE.txt licenses/QT-NOTICE.txt licenses/LGPL-3.0.txt"

# The zip: one folder with the programs and the licences.
unzip -q "$zip" -d "$work/zip"
top=$(find "$work/zip" -mindepth 1 -maxdepth 1 -type d)
for file in $programs; do [[ -f "$top/bin/$file" ]] || fail "the zip lacks bin/$file"; done
for file in $licences; do [[ -s "$top/$file" ]] || fail "the zip lacks $file"; done

"$here/wine-run.sh" "$prefix" --start
wine_run "$installer" /S '/D=C:\Racelens' </dev/null
installed=$prefix/drive_c/Racelens
for file in $programs; do [[ -f "$installed/bin/$file" ]] || fail "the installer put no bin/$file"; done
for file in $licences Uninstall.exe; do [[ -s "$installed/$file" ]] || fail "the installer put no $file"; done
grep -q 'toolkit, version 6\.' "$installed/licenses/QT-NOTICE.txt" ||
    fail "the Qt notice names no Qt version"
start_menu=$(find "$prefix/drive_c" -path '*Start Menu*' -name 'Racelens.lnk' | head -n1)
[[ -n "$start_menu" ]] || fail "no Start-menu entry Racelens.lnk"
desktop=$(find "$prefix/drive_c/users" -path '*Desktop*' -name 'Racelens.lnk' | head -n1)
[[ -n "$desktop" ]] || fail "no desktop shortcut Racelens.lnk"

# The installed workstation on a sample database in the prefix's profile.
user_profile=$(wine_run cmd /c echo %USERPROFILE% </dev/null | tr -d '\r')
profile=$(WINEPREFIX=$prefix WINEDEBUG=-all winepath -u "$user_profile")
data=$profile/BrackwaterData/Racelens/Data/
"$native/tools/sample/make_sample" --out "$data" --horses 200 --races 300 >/dev/null
name=$("$native/tools/list_horses" "$data" 1 | sed 's/^ *//')
[[ -n "$name" ]] || fail "the sample holds no horse"
page_file='C:\page.txt'
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu \
    RACELENS_TYPE_LINES="$name" RACELENS_PAGE_TEXT="$page_file" \
    wine_run 'C:\Racelens\bin\Racelens32.exe' </dev/null || fail "the installed Racelens32.exe failed"
page=$prefix/drive_c/page.txt
[[ -s "$page" ]] || fail "the installed Racelens32.exe wrote no page"
grep -qF "${name:0:18}" "$page" || { cat "$page"; fail "the page does not show $name"; }

wine_run 'C:\Racelens\Uninstall.exe' /S '_?=C:\Racelens' </dev/null
for file in $programs; do [[ ! -e "$installed/bin/$file" ]] || fail "the uninstaller left bin/$file"; done
for file in $licences; do [[ ! -e "$installed/$file" ]] || fail "the uninstaller left $file"; done
[[ ! -e "$start_menu" ]] || fail "the uninstaller left the Start-menu entry"
[[ ! -e "$desktop" ]] || fail "the uninstaller left the desktop shortcut"
echo "check-windows-package: $(basename "$installer") and $(basename "$zip") are sound"
