#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample racing database once
# into a demo profile inside the build tree (never the user's own profile),
# and starts the workstation on it; without a display, Quickie instead.
# "./run.sh launcher" starts the launcher Racelens16 there instead, which
# starts the workstation of the demo installation.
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
# The installation's programs, as the launcher expects them: Exec/Racelens32
# the workstation, and the launcher beside it (a copy, so that its own file
# names that folder).
exec_folder=$profile/BrackwaterData/Racelens/Exec
mkdir -p "$exec_folder"
ln -sfn "$PWD/build/release/workstation/Racelens32" "$exec_folder/Racelens32"
cp -f build/release/launcher/Racelens16 "$exec_folder/Racelens16"
echo "Horses of the sample, to type in full:"
build/release/tools/list_horses "$data" 5
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
    if [[ "${1:-}" == launcher ]]; then
        exec scripts/run-workstation.sh "$profile" "$exec_folder/Racelens16"
    fi
    exec scripts/run-workstation.sh "$profile"
fi
echo "No display (DISPLAY and WAYLAND_DISPLAY unset): starting Quickie on the same database."
echo "Type a horse's full name at its prompt; an empty line ends."
exec build/release/quickie/Quickie "$data"
