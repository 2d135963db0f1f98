#!/usr/bin/env bash
# Builds SQLite for one Windows target (i686-w64-mingw32 or
# x86_64-w64-mingw32) from Debian's own sqlite3 source package, at the
# version of the host's libsqlite3-dev, and keeps it in a cache outside the
# tree:
#   build-sqlite-mingw.sh TRIPLE   builds when the cache lacks it; prints the
#                                  folder that holds include/ and lib/ last
# RACELENS_SQLITE_CACHE sets the cache (default /var/cache/racelens/sqlite-mingw).
# The folder's name holds the version and a hash of this recipe, so a
# changed recipe builds anew beside the old one. Runs that start together
# wait on one lock and build once; a folder without its stamp is built again.
set -euo pipefail

die() { echo "build-sqlite-mingw.sh: $*" >&2; exit 1; }

triple=${1:-}
case "$triple" in
    i686-w64-mingw32 | x86_64-w64-mingw32) ;;
    *) die "usage: build-sqlite-mingw.sh i686-w64-mingw32|x86_64-w64-mingw32" ;;
esac
cache=${RACELENS_SQLITE_CACHE:-/var/cache/racelens/sqlite-mingw}

version=$(dpkg-query -W -f='${Version}' libsqlite3-dev 2>/dev/null || true)
[[ -n "$version" ]] || version=$(apt-cache policy libsqlite3-dev | awk '/Candidate:/ {print $2}')
[[ -n "$version" && "$version" != "(none)" ]] || die "no version of libsqlite3-dev known to apt"

recipe=$(sha256sum "$0" | cut -c1-12)
root=$cache/$version-$recipe
prefix=$root/$triple
stamp=$prefix/.complete

mkdir -p "$cache" || die "cannot make the cache folder $cache"
exec 9>"$cache/.lock"
flock 9
if [[ -e "$stamp" ]]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$root"
log=$root/build-$triple.log
: >"$log"
failed() {
    echo "build-sqlite-mingw.sh: $1 failed; the last lines of $log:" >&2
    tail -n 30 "$log" >&2
    exit 1
}

# The single-file form of SQLite, made once per version from the source
# package with Debian's patches applied (it needs tclsh).
amalgamation=$root/amalgamation
if [[ ! -e "$amalgamation/.complete" ]]; then
    echo "Making SQLite $version's single source file in $amalgamation" >&2
    if ! apt-cache showsrc sqlite3 2>/dev/null | grep -q '^Package:'; then
        list=/etc/apt/sources.list.d/racelens-deb-src.sources
        echo "Adding Debian's source archive in $list" >&2
        cat >"$list" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        apt-get update -qq >>"$log" 2>&1 || failed "apt-get update"
    fi
    work=$root/work
    rm -rf "$work" "$amalgamation"
    mkdir -p "$work/build" "$amalgamation"
    (cd "$work" && apt-get source -qq "sqlite3=$version") >>"$log" 2>&1 ||
        failed "apt-get source sqlite3=$version"
    src=$(find "$work" -maxdepth 1 -type d -name 'sqlite3-*' | head -n1)
    [[ -n "$src" ]] || failed "unpacking sqlite3"
    # The file is made by host programs with the host's compiler: a CMake
    # configuring a tree afresh hands its own (MinGW's) down in CC.
    (cd "$work/build" && unset CC CFLAGS CPPFLAGS LDFLAGS LIBS &&
        "$src/configure" --disable-tcl && make sqlite3.c) >>"$log" 2>&1 ||
        failed "making sqlite3.c"
    cp "$work/build/sqlite3.c" "$work/build/sqlite3.h" "$src/LICENSE.md" "$amalgamation/"
    cp "$src/debian/copyright" "$amalgamation/sqlite3.copyright"
    rm -rf "$work"
    touch "$amalgamation/.complete"
fi

echo "Building SQLite $version for $triple into $prefix" >&2
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/licenses"
# The workstation is single-threaded and opens one database.
"$triple-gcc-posix" -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -c "$amalgamation/sqlite3.c" -o "$prefix/lib/sqlite3.o" >>"$log" 2>&1 || failed "compiling sqlite3.c"
"$triple-ar" rcs "$prefix/lib/libsqlite3.a" "$prefix/lib/sqlite3.o" >>"$log" 2>&1 || failed "archiving"
rm -f "$prefix/lib/sqlite3.o"
cp "$amalgamation/sqlite3.h" "$prefix/include/"
cp "$amalgamation/LICENSE.md" "$amalgamation/sqlite3.copyright" "$prefix/licenses/"
echo "sqlite3 $version" >"$prefix/licenses/SOURCES"
touch "$stamp"
echo "$prefix"
