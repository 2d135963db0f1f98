#!/usr/bin/env bash
# Installs what is missing, builds, writes the sample racing database once
# into a demo profile inside the build tree (never the user's own profile),
# and starts Quickie on it.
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
echo "Type a horse's full name at the prompt, for example one of these; an empty line ends:"
build/release/tools/list_horses "$data" 5
exec build/release/quickie/Quickie "$data"
