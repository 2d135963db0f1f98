#!/usr/bin/env bash
# Installs what is missing, builds, and runs the system on demo data kept
# inside the build tree.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh $(grep -v '^#' scripts/packages.txt)
scripts/build.sh release
demo=build/release/demo/Data/
mkdir -p "$demo"
build/release/tools/horse_demo "$demo" "captain" "DR. FEELGOOD" "BOLD RULER" "ZEPHYR"
