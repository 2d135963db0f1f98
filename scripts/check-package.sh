#!/usr/bin/env bash
# Checks a Debian package made by scripts/package.sh: its control fields and
# file list, the desktop entry and the AppStream metainfo as the freedesktop
# validators see them, and the programs as unpacked from it into a
# temporary folder: Quickie's version and a lookup on a sample database
# written by the unpacked make_sample. With apt's package lists at hand, it
# also asks apt whether the package would install (a simulation: nothing is
# installed). Usage: scripts/check-package.sh PACKAGE.deb [LIST_HORSES]
set -euo pipefail
deb=$(realpath "$1")
list_horses=${2:-$(dirname "$0")/../build/release/tools/list_horses}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }
app=com.brackwater.racelens

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == racelens ]] || fail "package name is $(field Package)"
version=$(field Version)
depends=$(field Depends)
# Computed from the programs: the C library and Qt's widgets at least.
for library in libc6 libstdc++6 libqt6widgets6 libqt6core6; do
    [[ ",$depends" == *", $library "* || ",$depends" == *", $library,"* || "$depends" == "$library "* ]] ||
        fail "Depends lacks $library: $depends"
done
[[ $depends == *qt6-qpa-plugins* ]] || fail "Depends lacks qt6-qpa-plugins: $depends"
[[ $(field Description) == *"handicapping workstation"* ]] || fail "no description"

dpkg-deb -c "$deb" >"$work/contents"
for file in usr/bin/Racelens32 usr/bin/Quickie usr/bin/make_sample \
    usr/share/applications/$app.desktop usr/share/metainfo/$app.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/$app.svg \
    usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/$app.png \
    usr/share/man/man1/Quickie.1.gz usr/share/man/man1/make_sample.1.gz \
    usr/bin/racelens-export usr/share/man/man1/racelens-export.1.gz usr/share/doc/racelens/copyright; do
    grep -q " \./$file\$" "$work/contents" || fail "the package lacks /$file"
done
# Programs executable, everything root's, nothing of the build's tests.
grep -E ' \./usr/bin/.' "$work/contents" | grep -qv '^-rwxr-xr-x root/root ' &&
    fail "a program that is not root's or not executable: $(grep ' ./usr/bin/' "$work/contents")"
awk '{print $2}' "$work/contents" | grep -qv '^root/root$' && fail "files not owned by root"
grep -qE '_tests$|/bench$|/fuzz|list_horses' "$work/contents" && fail "test programs in the package"

dpkg-deb -x "$deb" "$work/root"
root=$work/root
desktop-file-validate "$root/usr/share/applications/$app.desktop" ||
    fail "the desktop entry does not validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" >"$work/appstream" 2>&1 ||
    { cat "$work/appstream"; fail "the metainfo does not validate"; }
grep -qx 'License: GPL-3.0+' "$root/usr/share/doc/racelens/copyright" ||
    fail "the copyright file does not give the GPL-3.0-or-later licence"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo does not give the GPL-3.0-or-later licence"
exec_line=$(grep '^Exec=' "$root/usr/share/applications/$app.desktop")
[[ -x "$root/usr/bin/${exec_line#Exec=}" ]] || fail "$exec_line names no program of the package"

[[ $("$root/usr/bin/Quickie" --version) == "Quickie (Racelens) $version" ]] ||
    fail "Quickie --version says: $("$root/usr/bin/Quickie" --version)"
data=$work/profile/BrackwaterData/Racelens/Data/
"$root/usr/bin/make_sample" --out "$data" --horses 200 --races 300 >/dev/null
name=$("$list_horses" "$data" 1 | sed 's/^ *//')
[[ -n "$name" ]] || fail "the sample holds no horse"
printf '%s\n\n' "$name" | "$root/usr/bin/Quickie" --encoding=utf8 "$data" >"$work/lookup"
grep -qF "${name:0:18}" "$work/lookup" || { cat "$work/lookup"; fail "no record of $name"; }
grep -qE '[0-9]{2}[A-Z][a-z]{2}[0-9]{2}-' "$work/lookup" || { cat "$work/lookup"; fail "no race of $name"; }

if apt-cache show libqt6widgets6 >/dev/null 2>&1; then
    apt-get install --simulate -q "$deb" >"$work/apt" 2>&1 ||
        { cat "$work/apt"; fail "apt would not install the package"; }
    echo "check-package: apt would install $(basename "$deb")"
else
    echo "check-package: no apt package lists; installing was not simulated"
fi
echo "check-package: $(basename "$deb") is sound"
