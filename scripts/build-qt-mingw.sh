#!/usr/bin/env bash
# Builds Qt for 32-bit Windows (i686-w64-mingw32, posix threads, static) from
# Debian's own qt6-base source package, at exactly the version of the host's
# Qt, and installs it into a cache outside the tree:
#   build-qt-mingw.sh            builds when the cache lacks it; prints the
#                                 install folder (the CMAKE_PREFIX_PATH) last
#   build-qt-mingw.sh --print    prints that folder only; fails when missing
# RACELENS_QT_CACHE sets the cache (default /var/cache/racelens/qt-mingw),
# RACELENS_QT_JOBS the compile jobs (default: one per core). The folder's
# name holds the Qt version and a hash of this recipe (its lines of code,
# not its comments, and the toolchain files), so a changed recipe builds
# anew beside the old one. Runs that start together wait on a lock
# and build once; a folder without its completion stamp is built again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

die() { echo "build-qt-mingw.sh: $*" >&2; exit 1; }

triple=i686-w64-mingw32
cache=${RACELENS_QT_CACHE:-/var/cache/racelens/qt-mingw}
jobs=${RACELENS_QT_JOBS:-$(nproc)}

# The version a package has on the host: installed, else the archive's.
host_version() {
    local v
    v=$(dpkg-query -W -f='${Version}' "$1" 2>/dev/null || true)
    [[ -n "$v" ]] || v=$(apt-cache policy "$1" | awk '/Candidate:/ {print $2}')
    [[ -n "$v" && "$v" != "(none)" ]] || die "no version of $1 known to apt"
    echo "$v"
}
base_version=$(host_version qt6-base-dev)
upstream=${base_version%%+*}
upstream=${upstream%%-*}

toolchains=("$here/cmake/toolchains/mingw-w64-common.cmake" "$here/cmake/toolchains/mingw-w64-i686.cmake")
recipe=$(cat "$0" "${toolchains[@]}" | grep -v '^[[:space:]]*#' | sha256sum | cut -c1-12)
root=$cache/$upstream-$recipe
prefix=$root/i686
stamp=$root/.complete

if [[ "${1:-}" == --print ]]; then
    [[ -e "$stamp" ]] || die "Qt for MinGW is not built in $root (run scripts/build-qt-mingw.sh)"
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache" || die "cannot make the cache folder $cache"
exec 9>"$cache/.lock"
flock 9
if [[ -e "$stamp" ]]; then
    echo "$prefix"
    exit 0
fi

log=$root/build.log
failed() {
    echo "build-qt-mingw.sh: $1 failed; the last lines of $log:" >&2
    tail -n 40 "$log" >&2
    exit 1
}

# Debian's source packages need a deb-src line: one of our own, only when
# the host's sources have none.
ensure_sources() {
    apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Package:' && return
    local list=/etc/apt/sources.list.d/racelens-deb-src.sources
    echo "Adding Debian's source archive in $list" >&2
    cat >"$list" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    apt-get update -qq >>"$log" 2>&1 || failed "apt-get update"
}

# Fetches and unpacks one source package into work/, prints its folder.
fetch() {
    mkdir -p "$root/work"
    (cd "$root/work" && apt-get source -qq "$1=$2") >>"$log" 2>&1 || return 1
    find "$root/work" -maxdepth 1 -type d -name "$1-*" | head -n1
}

if [[ ! -e "$stamp" ]]; then
    echo "Building Qt $upstream for $triple (qt6-base $base_version) into $root" >&2
    rm -rf "$root"
    mkdir -p "$root/toolchain"
    # Qt's installed toolchain file chain-loads the one it was built with: a
    # copy in the cache, so that the Qt outlives the checkout that built it.
    cp "${toolchains[@]}" "$root/toolchain/"
    ensure_sources
    base_src=$(fetch qt6-base "$base_version") || failed "apt-get source qt6-base=$base_version"

    # Only what the programs use. OpenGL goes by its input (the feature flag
    # alone is overridden); Direct2D stays, as this Qt builds its DirectWrite
    # font database only with it; tablet events need headers Debian's source
    # lacks. The host's Qt gives moc, rcc and uic. No widget, dialog or
    # text format the programs never show, and no Direct2D platform plugin
    # (the windows one draws): a quarter less to compile.
    cmake -G Ninja -S "$base_src" -B "$root/work/build-base" \
        -DCMAKE_TOOLCHAIN_FILE="$root/toolchain/mingw-w64-i686.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_SHARED_LIBS=OFF \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DINPUT_opengl=no \
        -DFEATURE_direct2d=ON \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
        -DFEATURE_openssl=OFF -DFEATURE_icu=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_direct2d1_1=OFF \
        -DFEATURE_graphicsview=OFF -DFEATURE_mdiarea=OFF -DFEATURE_toolbox=OFF -DFEATURE_dial=OFF \
        -DFEATURE_lcdnumber=OFF -DFEATURE_splashscreen=OFF -DFEATURE_keysequenceedit=OFF \
        -DFEATURE_fontcombobox=OFF -DFEATURE_wizard=OFF -DFEATURE_colordialog=OFF \
        -DFEATURE_fontdialog=OFF -DFEATURE_columnview=OFF -DFEATURE_whatsthis=OFF \
        -DFEATURE_undocommand=OFF -DFEATURE_undogroup=OFF -DFEATURE_undostack=OFF -DFEATURE_undoview=OFF \
        -DFEATURE_textodfwriter=OFF -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF \
        -DFEATURE_syntaxhighlighter=OFF \
        >>"$log" 2>&1 || failed "configuring qt6-base"
    cmake --build "$root/work/build-base" -j "$jobs" >>"$log" 2>&1 || failed "building qt6-base"
    cmake --install "$root/work/build-base" >>"$log" 2>&1 || failed "installing qt6-base"

    # The licence texts, the notices of the libraries Qt bundles and the
    # source versions, shipped with the programs.
    notices=$prefix/licenses
    mkdir -p "$notices"
    find "$base_src" -maxdepth 2 \( -path '*/LICENSES/*' -o -name 'LICENSE.*' \) -type f \
        \( -name '*LGPL*' -o -name '*GPL-3*' -o -name '*GPL3*' \) -exec cp {} "$notices/" \;
    for lib in freetype harfbuzz-ng pcre2 libpng zlib; do
        dir=$base_src/src/3rdparty/$lib
        [[ -d "$dir" ]] || continue
        mkdir -p "$notices/$lib"
        find "$dir" -maxdepth 2 -type f \( -iname 'LICEN[CS]E*' -o -iname 'COPYING*' -o -name 'FTL.TXT' \
            -o -name 'qt_attribution.json' \) -exec cp {} "$notices/$lib/" \;
    done
    cp "$base_src/debian/copyright" "$notices/qt6-base.copyright"
    echo "qt6-base $base_version" >"$notices/SOURCES"
    rm -rf "$root/work"
    touch "$stamp"
fi

echo "Qt for $triple is in $prefix" >&2
echo "$prefix"
