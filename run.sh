#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample racing database once
# into a demo profile inside the build tree (never the user's own profile),
# and starts the workstation on it; without a display, Quickie instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh $(grep -v '^#' scripts/packages.txt)
scripts/build.sh release
profile=$PWD/build/release/demo-profile
data=$profile/BrackwaterData/Racelens/Data/
if [[ ! -f $data/CHART.MAP ]]; then
    echo "Writing the sample racing database into $data"
    build/release/tools/sample/make_sample --out "$data"
fi
echo "Horses of the sample, to type in full:"
build/release/tools/list_horses "$data" 5
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    exec scripts/run-workstation.sh "$profile"
fi
echo "No display (DISPLAY and WAYLAND_DISPLAY unset): starting Quickie on the same database."
echo "Type a horse's full name at its prompt; an empty line ends."
exec build/release/quickie/Quickie "$data"
