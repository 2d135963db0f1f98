#!/usr/bin/env bash
# Starts the workstation on the racing database below PROFILE, that is
# PROFILE/BrackwaterData/Racelens/Data/, when a display is available. The
# workstation's desktop shortcut goes to PROFILE/Desktop, not to the user's
# desktop. Without a display it says so and ends with status 3, so that the
# caller can start the console tool instead.
#
# Usage: scripts/run-workstation.sh PROFILE [PROGRAM]
#   PROGRAM defaults to build/release/workstation/Racelens32; the launcher
#   Racelens16 may stand there too.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "Usage: $0 PROFILE [PROGRAM]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
profile=$(cd "$1" && pwd)
program=${2:-$root/build/release/workstation/Racelens32}

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "No display (neither DISPLAY nor WAYLAND_DISPLAY is set): Racelens32 cannot be shown." >&2
    exit 3
fi
if [[ ! -x "$program" ]]; then
    echo "Not built: $program" >&2
    exit 2
fi

mkdir -p "$profile/Desktop"
USERPROFILE="$profile" XDG_DESKTOP_DIR="$profile/Desktop" exec "$program"
