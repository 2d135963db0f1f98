#!/usr/bin/env bash
# Runs the Linux Racelens32 and Racelens32.exe (under Wine, offscreen) on the
# same sample database, types the same horse's name into each, and fails
# unless both show the same page, row for row: the Windows program is the
# same workstation. Each program writes its text pane when asked through
# RACELENS_TYPE_LINES and RACELENS_PAGE_TEXT.
#   compare-workstation.sh NATIVE-BUILD-TREE RACELENS32.EXE WINE-PREFIX
set -euo pipefail
native=$(realpath "$1")
exe=$2
prefix=$(realpath -m "$3")
here=$(dirname "$0")
linux_program=$(find "$native" -name Racelens32 -type f -perm -u+x -not -path '*/CMakeFiles/*' | head -n1)
[[ -n "$linux_program" && -x "$native/tools/sample/make_sample" ]] || {
    echo "compare-workstation.sh: no Racelens32 or make_sample in $native (build the release preset first)" >&2
    exit 1
}
work=$(mktemp -d)
windows_root=
windows_page=
trap 'rm -rf "$work" ${windows_root:+"$windows_root"} ${windows_page:+"$windows_page"}' EXIT
fail() { echo "compare-workstation.sh: $*" >&2; exit 1; }

# Linux: a profile, desktop, runtime and configuration folder of this run's.
mkdir -p "$work/profile" "$work/desktop" "$work/run" "$work/config"
chmod 700 "$work/run"
data=$work/profile/BrackwaterData/Racelens/Data/
"$native/tools/sample/make_sample" --out "$data" --horses 200 --races 300 >/dev/null
name=$("$native/tools/list_horses" "$data" 1 | sed 's/^ *//')
[[ -n "$name" ]] || fail "the sample holds no horse"
USERPROFILE=$work/profile XDG_DESKTOP_DIR=$work/desktop XDG_RUNTIME_DIR=$work/run \
    XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=offscreen \
    RACELENS_TYPE_LINES="$name" RACELENS_PAGE_TEXT="$work/linux.txt" "$linux_program" </dev/null

# Windows: the same files in the profile of the test's own Wine prefix.
"$here/wine-run.sh" "$prefix" cmd /c exit 0 </dev/null
user_profile=$("$here/wine-run.sh" "$prefix" cmd /c echo %USERPROFILE% </dev/null | tr -d '\r')
profile=$(WINEPREFIX=$prefix WINEDEBUG=-all winepath -u "$user_profile")
windows_root=$profile/BrackwaterData
windows_data=$windows_root/Racelens/Data
windows_page=$prefix/drive_c/racelens-page.txt
mkdir -p "$windows_data"
cp "$data"/* "$windows_data/"
QT_QPA_PLATFORM=offscreen QT_QPA_FONTDIR=Z:/usr/share/fonts/truetype/dejavu \
    RACELENS_TYPE_LINES="$name" RACELENS_PAGE_TEXT='C:\racelens-page.txt' \
    "$here/wine-run.sh" "$prefix" "$exe" </dev/null

[[ -s "$work/linux.txt" ]] || fail "the Linux program wrote no page"
[[ -s "$windows_page" ]] || fail "Racelens32.exe wrote no page"
grep -qF "${name:0:18}" "$work/linux.txt" || { cat "$work/linux.txt"; fail "the page does not show $name"; }
diff -u "$work/linux.txt" "$windows_page" || fail "Racelens32.exe showed another page than Racelens32"
echo "Racelens32.exe showed the same page of $name as Racelens32"
