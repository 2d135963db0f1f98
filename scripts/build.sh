#!/usr/bin/env bash
# Configures and builds one tree (default build/release); reuses what is built.
# RACELENS_JOBS sets how many compile jobs to run (default: one per core).
# Compiles go through ccache when it is installed, into a cache that every
# later build on this machine reuses, in any clone: RACELENS_CCACHE names its
# folder (default /var/cache/racelens/ccache, beside Qt for MinGW); empty,
# or a folder that cannot be written, builds without it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
cache=${RACELENS_CCACHE-/var/cache/racelens/ccache}
launcher=
if [[ -n "$cache" ]] && command -v ccache >/dev/null && mkdir -p "$cache" 2>/dev/null &&
    [[ -w "$cache" ]]; then
    # Paths inside the clone are hashed relative to it.
    launcher="env;CCACHE_DIR=$cache;CCACHE_BASEDIR=$PWD;ccache"
fi
cmake --preset "$preset" "-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher" >/dev/null
cmake --build --preset "$preset" -j "${RACELENS_JOBS:-$(nproc)}"
