#!/usr/bin/env bash
# Configures and builds one tree (default build/release); reuses what is built.
# RACELENS_JOBS sets how many compile jobs to run (default: one per core).
# The windows-32 tree needs Qt for MinGW: built into its cache first when
# the cache lacks it (scripts/build-qt-mingw.sh).
# Compiles go through ccache when it is installed, into a cache that every
# later build on this machine reuses, in any clone: RACELENS_CCACHE names its
# folder (default /var/cache/racelens/ccache, beside Qt for MinGW); empty,
# or a folder that cannot be written, builds without it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
fresh=()
if [[ "$preset" == windows-32 ]]; then
    RACELENS_QT_MINGW=$(RACELENS_QT_JOBS=${RACELENS_QT_JOBS:-${RACELENS_JOBS:-$(nproc)}} \
        scripts/build-qt-mingw.sh) || { echo "build.sh: no Qt for MinGW, so no windows-32 tree" >&2; exit 1; }
    export RACELENS_QT_MINGW
    # A tree configured with another Qt, or before it had one, keeps that
    # one's toolchain and packages through a configure run: it starts afresh.
    cache=build/windows-32/CMakeCache.txt
    if [[ -e "$cache" ]] && ! grep -qxF "RACELENS_QT_MINGW:PATH=$RACELENS_QT_MINGW" "$cache"; then
        fresh=(--fresh)
    fi
fi
objects=${RACELENS_CCACHE-/var/cache/racelens/ccache}
launcher=
if [[ -n "$objects" ]] && command -v ccache >/dev/null && mkdir -p "$objects" 2>/dev/null &&
    [[ -w "$objects" ]]; then
    # Paths inside the clone are hashed relative to it.
    launcher="env;CCACHE_DIR=$objects;CCACHE_BASEDIR=$PWD;ccache"
fi
cmake --preset "$preset" "${fresh[@]}" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" >/dev/null
cmake --build --preset "$preset" -j "${RACELENS_JOBS:-$(nproc)}"
