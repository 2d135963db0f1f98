#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh $(grep -v '^#' scripts/packages.txt)
scripts/build.sh release
ctest --preset release -j "$(nproc)"
