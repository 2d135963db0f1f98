#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest: the
# release build, then its Debian package made and checked; the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer, with a minute of
# fuzzing; then the 32- and 64-bit Windows builds under Wine, the 32-bit one
# with the workstation and the launcher on Qt for MinGW (built into its cache
# outside the tree when the cache lacks it), and its installer made and
# checked. RACELENS_WINDOWS=0 leaves those out.
set -euo pipefail
cd "$(dirname "$0")"

windows=${RACELENS_WINDOWS:-1}
lists=(scripts/packages.txt)
[[ "$windows" == 0 ]] || lists+=(scripts/packages-windows.txt)
scripts/ensure-packages.sh $(grep -hv '^#' "${lists[@]}")

linux() {
    scripts/build.sh sanitize
    ctest --preset release -j "$(nproc)" --timeout 900
    local deb
    deb=$(scripts/package.sh)
    scripts/check-package.sh "$deb"
    ctest --preset sanitize -j "$(nproc)" --timeout 900
}

# The release tree first: the Windows trees compare their programs with its
# native ones, and their configuring looks for them.
scripts/build.sh release
if [[ "$windows" == 0 ]]; then
    linux
    exit 0
fi

# The Windows trees build beside the rest of the Linux run, each into a log
# that is shown when it matters. Meanwhile each tree's Wine prefix is made (the
# first time) and its Wine server started; the test run's own fixture ends
# the servers, and so does this script when it ends early, together with
# whatever else it still runs.
trees=(windows-32 windows-64)
logs=build/logs
mkdir -p "$logs"
stop() {
    kill $(jobs -p) 2>/dev/null || true
    for tree in "${trees[@]}"; do scripts/wine-run.sh "build/$tree/wine-prefix" --stop || true; done
}
trap stop EXIT
trap 'exit 130' INT TERM
for tree in "${trees[@]}"; do
    scripts/wine-run.sh "build/$tree/wine-prefix" --start >"$logs/$tree-wine.log" 2>&1 &
done
declare -A job
for tree in "${trees[@]}"; do
    scripts/build.sh "$tree" >"$logs/$tree-build.log" 2>&1 &
    job[$tree]=$!
done
linux

for tree in "${trees[@]}"; do
    wait "${job[$tree]}" || { cat "$logs/$tree-build.log"; echo "Building $tree failed" >&2; exit 1; }
done

# Both Windows suites at once, each in the Wine prefix of its own tree.
for tree in "${trees[@]}"; do
    ctest --preset "$tree" -j "$(nproc)" --timeout 900 >"$logs/$tree-test.log" 2>&1 &
    job[$tree]=$!
done
failed=0
for tree in "${trees[@]}"; do
    wait "${job[$tree]}" || failed=1
    echo "== Windows tests: $tree"
    cat "$logs/$tree-test.log"
done
[[ $failed == 0 ]] || exit 1

# The Windows installer and the portable zip, checked under Wine in a prefix
# of the check's own.
echo "== Windows installer"
made=$(scripts/package.sh windows-32) || { echo "Making the Windows installer failed" >&2; exit 1; }
mapfile -t packages <<<"$made"
scripts/check-windows-package.sh "${packages[@]}" build/release
