#!/usr/bin/env bash
# Checks the Windows installer and the portable zip that scripts/package.sh
# windows-32 makes, under Wine in a prefix of this check's own (never a
# user's): the installer runs silently, puts the programs, the licence texts,
# the Start-menu entry and the desktop shortcut in place, in the
# installation folder of the user's profile; the installed Racelens32.exe
# starts offscreen on a sample database there and shows a horse's page, and
# so does the one the installed launcher starts; the uninstaller removes what
# was installed and leaves the database. The zip holds the same programs and
# licences.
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
for file in $programs; do [[ -f "$top/Exec/$file" ]] || fail "the zip lacks Exec/$file"; done
for file in $licences; do [[ -s "$top/$file" ]] || fail "the zip lacks $file"; done

"$here/wine-run.sh" "$prefix" --start
user_profile=$(wine_run cmd /c echo %USERPROFILE% </dev/null | tr -d '\r')
profile=$(WINEPREFIX=$prefix WINEDEBUG=-all winepath -u "$user_profile")
wine_run "$installer" /S </dev/null
installed=$profile/BrackwaterData/Racelens
installed_windows="$user_profile\BrackwaterData\Racelens"
for file in $programs; do [[ -f "$installed/Exec/$file" ]] || fail "the installer put no Exec/$file"; done
for file in $licences Uninstall.exe; do [[ -s "$installed/$file" ]] || fail "the installer put no $file"; done
grep -q 'toolkit, version 6\.' "$installed/licenses/QT-NOTICE.txt" ||
    fail "the Qt notice names no Qt version"
start_menu=$(find "$prefix/drive_c" -path '*Start Menu*' -name 'Racelens.lnk' | head -n1)
[[ -n "$start_menu" ]] || fail "no Start-menu entry Racelens.lnk"
desktop=$(find "$prefix/drive_c/users" -path '*Desktop*' -name 'Racelens.lnk' | head -n1)
[[ -n "$desktop" ]] || fail "no desktop shortcut Racelens.lnk"

# The installed workstation on a sample database in the installation folder.
data=$installed/Data/
"$native/tools/sample/make_sample" --out "$data" --horses 200 --races 300 >/dev/null
name=$("$native/tools/list_horses" "$data" 1 | sed 's/^ *//')
[[ -n "$name" ]] || fail "the sample holds no horse"
export QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu
RACELENS_TYPE_LINES="$name" RACELENS_PAGE_TEXT='C:\page.txt' \
    wine_run "$installed_windows\Exec\Racelens32.exe" </dev/null ||
    fail "the installed Racelens32.exe failed"
page=$prefix/drive_c/page.txt
[[ -s "$page" ]] || fail "the installed Racelens32.exe wrote no page"
grep -qF "${name:0:18}" "$page" || { cat "$page"; fail "the page does not show $name"; }

# The installed launcher starts the workstation beside it (this prefix is
# 64-bit Windows), which shows the same page and ends; the launcher ends
# about two seconds after its start.
RACELENS_TYPE_LINES="$name" RACELENS_PAGE_TEXT='C:\launched.txt' \
    wine_run "$installed_windows\Exec\Racelens16.exe" </dev/null ||
    fail "the installed Racelens16.exe failed"
launched=$prefix/drive_c/launched.txt
for _ in $(seq 60); do
    cmp -s "$page" "$launched" && break
    sleep 1
done
cmp -s "$page" "$launched" || fail "the workstation the launcher started showed no such page"

wine_run "$installed_windows\Uninstall.exe" /S "_?=$installed_windows" </dev/null
for file in $programs; do [[ ! -e "$installed/Exec/$file" ]] || fail "the uninstaller left Exec/$file"; done
for file in $licences; do [[ ! -e "$installed/$file" ]] || fail "the uninstaller left $file"; done
[[ ! -e "$start_menu" ]] || fail "the uninstaller left the Start-menu entry"
[[ ! -e "$desktop" ]] || fail "the uninstaller left the desktop shortcut"
[[ -n "$(ls -A "$data")" ]] || fail "the uninstaller removed the database"
echo "check-windows-package: $(basename "$installer") and $(basename "$zip") are sound"
