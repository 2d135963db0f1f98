#!/usr/bin/env bash
# Builds the release tree and makes its Debian package with cpack; prints
# the package's path (build/release/racelens_VERSION_ARCH.deb). Install it
# with: apt-get install ./build/release/racelens_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh $(grep -v '^#' scripts/packages.txt) >&2
scripts/build.sh release >&2
cd build/release
rm -f racelens_*.deb
if ! cpack -G DEB >cpack.log 2>&1; then
    cat cpack.log >&2
    echo "cpack failed" >&2
    exit 1
fi
ls "$PWD"/racelens_*.deb
