#!/usr/bin/env bash
# Starts Racelens32 on a sample database in a profile of its own, on a
# display and a session bus of its own, and prints what a screen reader
# finds in the main window and in each window the keys open
# (scripts/accessibility-dump.py). Needs Xvfb, xdotool, at-spi2-core and
# python3-pyatspi; nothing of the user's desktop or data is used.
#
# Usage: scripts/accessibility-dump.sh [PROGRAM [MAKE_SAMPLE]]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/release/workstation/Racelens32}
sample=${2:-$root/build/release/tools/sample/make_sample}

if [[ -z "${RACELENS_DUMP_INSIDE:-}" ]]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    display=:$((100 + RANDOM % 800))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
    sleep 1
    RACELENS_DUMP_INSIDE=1 DISPLAY=$display WORK=$work \
        dbus-run-session -- "$0" "$program" "$sample" 2> >(grep -v dbus-daemon >&2)
    exit
fi

profile=$WORK/profile
data=$profile/BrackwaterData/Racelens/Data/
mkdir -p "$data" "$profile/Desktop" "$profile/BrackwaterData/Racelens/Resources"
printf '%%PDF-1.4\n' >"$profile/BrackwaterData/Racelens/Resources/Sample Book.pdf"
mkdir -p "$WORK/config" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export XDG_RUNTIME_DIR=$WORK/runtime
"$sample" --out "$data" >/dev/null
/usr/libexec/at-spi-bus-launcher --launch-immediately &
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Each window is dumped from a workstation of its own, started afresh, whose
# name field has the focus: with no window manager to give the focus back,
# keys after a closed dialog would go nowhere.
show() {
    local what=$1 window=$2
    shift 2
    USERPROFILE=$profile XDG_CONFIG_HOME=$WORK/config XDG_DESKTOP_DIR=$profile/Desktop \
        "$program" &
    local workstation=$!
    sleep 3
    for step in "$@"; do
        case $step in
            type:*) xdotool type --delay 30 "${step#type:}" ;;
            *) xdotool key "$step" ;;
        esac
        sleep 1.5
    done
    echo "== $what"
    /usr/bin/python3 "$root/scripts/accessibility-dump.py" "$window"
    echo
    kill "$workstation" 2>/dev/null
    wait "$workstation" 2>/dev/null
}

# A horse chosen in the picker, so that no name of the sample is assumed.
horse=(type:ZZZZ Return Return)
show "The main window, with a horse's page" "$program" "${horse[@]}"
show "A name not in the index: the horse picker" NoSuchHORSE type:ZZZZ Return
show "Enter in the empty field: the horse history" "Horse History" "${horse[@]}" Return
show "F5: the chart browser" ChartBrowser F5
show "F9: the web links" WebLinkForm F9
show "F10: the condition books" "Condition Book Resource Files" F10
show "F11: the trainer picker" NoSuchTRAINER F11
show "F11 and Enter: the combination browser" "Trainer = *" F11 Return
show "F12: the jockey picker" NoSuchJockey F12
