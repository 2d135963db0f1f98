#!/usr/bin/env bash
# Configures and builds one tree (default build/release); reuses what is built.
# RACELENS_JOBS sets how many compile jobs to run (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "${RACELENS_JOBS:-$(nproc)}"
