#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through ctest: the
# release build, then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer together with a minute of fuzzing.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-packages.sh $(grep -v '^#' scripts/packages.txt)
jobs=$(nproc)
scripts/build.sh release
scripts/build.sh sanitize
ctest --preset release -j "$jobs"
ctest --preset sanitize -j "$jobs"
