#!/usr/bin/env bash
# Builds the release tree, writes the large sample database once (500,000
# horses, races up to what the chart file holds, 30,000 trainers, 16,000
# jockeys) into build/release/bench-db/Data/, and runs the benchmark on it.
# Arguments go to the benchmark (bench --help lists them). The SQLite copy
# of the database is loaded on the first run and kept beside it. Then the
# workstation's own benchmark looks up 10,000 random horses in Racelens32's
# window on the offscreen platform (lookup_bench --help), and the views'
# benchmark times race charts and the trainer and jockey browsers there
# (views_bench --help), the whole-record benchmark walks the chart file for
# the busiest trainer's and jockey's records, cold, on two cores
# (record_bench --help), and the field print benchmark prints a race's field
# of 14 to PDF on two cores (field_print_bench --help). The status is that
# of the first that fails.
#
# Quickie is timed in turn with a baseline, the Quickie of the code before
# it loaded lists ahead (RACELENS_BASELINE names another revision), built
# once into build/baseline/, and their outputs are compared byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-packages.sh $(grep -v '^#' scripts/packages.txt)
scripts/build.sh release

bin=build/release
db=$bin/bench-db
options=(--horses 500000 --races 1000000 --trainers 30000 --jockeys 16000 --seed 1
         --last-day 2024-06-30)
# The sample is written again only when its options change.
if [[ ! -f $db/Data/CHART.MAP || "$(cat "$db/sample-options" 2>/dev/null)" != "${options[*]}" ]]; then
    rm -rf "$db"
    mkdir -p "$db"
    "$bin/tools/sample/make_sample" --out "$db/Data/" "${options[@]}"
    echo "${options[*]}" >"$db/sample-options"
fi
baseline=()
if git rev-parse --git-dir >/dev/null 2>&1; then
    first=$(git log --format=%H --reverse -S'void LoadAhead(std::stop_token stop) const;' \
        -- datalib/record_file.h | head -1)
    revision=${RACELENS_BASELINE:-${first:+$first^}}
    if [[ -n $revision ]]; then
        commit=$(git rev-parse --verify "$revision^{commit}")
        base=build/baseline
        if [[ "$(cat "$base/revision" 2>/dev/null)" != "$commit" || ! -x $base/build/quickie/Quickie ]]; then
            rm -rf "$base"
            mkdir -p "$base/source"
            git archive "$commit" | tar -x -C "$base/source"
            cmake -S "$base/source" -B "$base/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                -DRACELENS_TESTS=OFF >/dev/null
            cmake --build "$base/build" --target Quickie -j "${RACELENS_JOBS:-$(nproc)}" >/dev/null
            echo "$commit" >"$base/revision"
        fi
        baseline=(--quickie-baseline "$base/build/quickie/Quickie")
        echo "Quickie's baseline: $(git log -1 --format='%h %s' "$commit")"
    fi
fi
status=0
"$bin/tools/bench/bench" --db "$db/Data/" --sqlite "$db/bench.sqlite" \
    --quickie "$bin/quickie/Quickie" "${baseline[@]}" \
    --export "$bin/tools/export/racelens-export" "$@" ||
    status=$?
echo
lookup=0
# The text pane's targets, which lookup_bench marks PASS or MISS: a lookup drawn,
# appended to GLASS and painted in a median of at most 0.25 ms and a 99th
# percentile of at most 0.5 ms, and at most 15 MB more resident after 10,000.
QT_QPA_PLATFORM=offscreen "$bin/tools/bench/lookup_bench" --db "$db/Data/" --lookups 10000 ||
    lookup=$?
[[ $status -ne 0 ]] || status=$lookup
echo
views=0
QT_QPA_PLATFORM=offscreen "$bin/tools/bench/views_bench" --db "$db/Data/" || views=$?
[[ $status -ne 0 ]] || status=$views
echo
record=0
taskset -c 0,1 "$bin/tools/bench/record_bench" --db "$db/Data/" || record=$?
[[ $status -ne 0 ]] || status=$record
echo
field=0
# Two cores, as the target is stated; no print server: only a PDF is written.
QT_QPA_PLATFORM=offscreen CUPS_SERVER="$PWD/$bin/no-print-server" taskset -c 0,1 \
    "$bin/tools/bench/field_print_bench" --db "$db/Data/" --runs 5 || field=$?
[[ $status -ne 0 ]] || status=$field
exit $status
