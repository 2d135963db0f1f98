#!/usr/bin/env bash
# Makes the packages of a tree with cpack and prints their paths:
#   package.sh              the Debian package of the release tree
#                           (build/release/racelens_VERSION_ARCH.deb); install
#                           it with: apt-get install ./build/release/racelens_*.deb
#   package.sh windows-32   the Windows installer and the portable zip of the
#                           windows-32 tree (build/windows-32/Racelens-VERSION-win32.exe
#                           and .zip), one a line
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
lists=(scripts/packages.txt)
[[ "$preset" == release ]] || lists+=(scripts/packages-windows.txt)
scripts/ensure-packages.sh $(grep -hv '^#' "${lists[@]}") >&2
scripts/build.sh "$preset" >&2
cd "build/$preset"
case "$preset" in
    release) generators=DEB outputs="racelens_*.deb" ;;
    windows-32) generators="NSIS;ZIP" outputs="Racelens-*-win32.exe Racelens-*-win32.zip" ;;
    *) echo "package.sh: no packages for $preset" >&2; exit 1 ;;
esac
for pattern in $outputs; do rm -f $pattern; done
if ! cpack -G "$generators" >cpack.log 2>&1; then
    cat cpack.log >&2
    echo "cpack failed" >&2
    exit 1
fi
for pattern in $outputs; do ls "$PWD"/$pattern; done
