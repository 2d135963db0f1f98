#!/usr/bin/env bash
# Runs Windows programs under Wine in a prefix of the build tree's own:
#   wine-run.sh PREFIX PROGRAM.exe [ARGUMENTS...]   runs one program
#   wine-run.sh PREFIX --start                      makes the prefix if needed
#                                                   and keeps a Wine server up
#   wine-run.sh PREFIX --stop                       ends that server
# A new Wine server takes seconds to start its system programs, and a program
# started while a server winds down can wait ten seconds more: a test run
# keeps one server up from --start to --stop (a CTest fixture does this).
#
# The prefix is made on first use, under a lock, so that programs started
# side by side do not make it twice. Wine's own chatter is off, and so are
# the Mono and Gecko installers that a new prefix would offer. Wine links a
# new prefix's Desktop, Documents and the like to the user's home folder; the
# tests write to the desktop, so the prefix gets a home folder of its own and
# its links are replaced by plain folders: nothing run here reaches the
# user's own folders through them.
set -euo pipefail
prefix=$(realpath -m "$1")
shift
export WINEPREFIX=$prefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export HOME=$prefix.home
unset XDG_CONFIG_HOME XDG_DESKTOP_DIR XDG_DOCUMENTS_DIR XDG_DOWNLOAD_DIR XDG_MUSIC_DIR \
    XDG_PICTURES_DIR XDG_VIDEOS_DIR XDG_TEMPLATES_DIR XDG_PUBLICSHARE_DIR

command -v wine >/dev/null || {
    echo "wine-run.sh: wine is not installed (Debian packages wine, wine32, wine64)" >&2
    exit 1
}

if [[ "${1:-}" == --stop ]]; then
    [[ -d "$prefix" ]] && wineserver -k 2>/dev/null
    exit 0
fi

make_prefix() {
    mkdir -p "$prefix" "$HOME"
    (
        flock 9
        if [[ ! -e "$prefix/.racelens-ready" ]]; then
            # Not handing the lock on: the server and the system programs
            # started here outlive this step.
            wine wineboot --init </dev/null >/dev/null 2>&1 9>&-
            for link in "$prefix"/drive_c/users/*/*; do
                if [[ -L "$link" ]]; then
                    rm "$link"
                    mkdir "$link"
                fi
            done
            touch "$prefix/.racelens-ready"
        fi
        # Wine has no monospaced font with line-drawing characters: Debian's
        # DejaVu fonts, in this prefix's own Fonts folder.
        if [[ ! -e "$prefix/drive_c/windows/Fonts/DejaVuSansMono.ttf" ]]; then
            cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono*.ttf "$prefix/drive_c/windows/Fonts/" 2>/dev/null || true
        fi
    ) 9>"$prefix.lock"
}

if [[ "${1:-}" == --start ]]; then
    # The server first, so that the one that makes a new prefix stays up too.
    # It and Wine's system programs, which the first program run brings up,
    # are detached from the caller's output: CTest would wait for them.
    # A server that is up already (started by test.sh) is kept as it is.
    mkdir -p "$prefix"
    wineserver -p </dev/null >/dev/null 2>&1 || true
    make_prefix
    wine cmd /c exit 0 </dev/null >/dev/null 2>&1
    exit 0
fi
[[ -e "$prefix/.racelens-ready" && -e "$prefix/drive_c/windows/Fonts/DejaVuSansMono.ttf" ]] || make_prefix
# Wine hands no QT_* variable to a Windows program, only WINEQT_* ones, under
# their QT_* names. Qt's messages go to the debugger channel on Windows, which
# nobody reads here: to standard error instead.
export QT_FORCE_STDERR_LOGGING=1
for name in ${!QT_*}; do
    export "WINE$name=${!name}"
done
exec wine "$@"
