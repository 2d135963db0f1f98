#!/usr/bin/env bash
# Runs the Linux make_sample and a Windows make_sample.exe (under Wine) with
# the same options, the demo database's, and fails unless they write the
# same twelve files byte for byte: a seed gives one database everywhere.
#   compare-sample.sh NATIVE-BUILD-TREE MAKE_SAMPLE.EXE WINE-PREFIX
set -euo pipefail
native=$1
exe=$2
prefix=$3
here=$(dirname "$0")
[[ -x "$native/tools/sample/make_sample" ]] || {
    echo "compare-sample.sh: no $native/tools/sample/make_sample (build the release preset first)" >&2
    exit 1
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/windows"
options=(--seed 1 --last-day 2025-06-30)
"$native/tools/sample/make_sample" --out "$work/linux/" "${options[@]}" >/dev/null
windb=$(WINEPREFIX=$(realpath -m "$prefix") WINEDEBUG=-all winepath -w "$work/windows/")
"$here/wine-run.sh" "$prefix" "$exe" --out "$windb" "${options[@]}" >/dev/null
status=0
for file in CHART.MAP CHART.IDX HORSE.IDX HORSE.MAP jockey.IDX jockey.MAP Jock.IDX Jock.MAP \
    trainer.IDX trainer.MAP Barn.IDX Barn.MAP; do
    cmp "$work/linux/$file" "$work/windows/$file" || status=1
done
[[ $status == 0 ]] && echo "make_sample.exe wrote the same twelve files as make_sample"
exit $status
