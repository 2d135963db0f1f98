#!/usr/bin/env bash
# Runs the Linux Quickie and a Windows Quickie.exe (under Wine) on the same
# sample database and the same names, and fails unless they print the same
# bytes.
#   compare-quickie.sh NATIVE-BUILD-TREE QUICKIE.EXE WINE-PREFIX
set -euo pipefail
native=$1
exe=$2
prefix=$3
here=$(dirname "$0")
for tool in tools/sample/make_sample tools/list_horses quickie/Quickie; do
    [[ -x "$native/$tool" ]] || { echo "compare-quickie.sh: no $native/$tool (build the release preset first)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$native/tools/sample/make_sample" --out "$work/db/" --horses 400 --races 400 --trainers 40 \
    --jockeys 20 --last-day 2024-06-30 >/dev/null
{
    "$native/tools/list_horses" "$work/db/" 30 | sed 's/^ *//'
    "$native/tools/list_horses" "$work/db/" 5 | sed 's/^ *//' | tr 'A-Z' 'a-z'
    echo "NOBODY AT ALL"
    echo
} >"$work/names"
"$native/quickie/Quickie" --encoding=cp437 "$work/db/" <"$work/names" >"$work/linux.out"
windb=$(WINEPREFIX=$(realpath -m "$prefix") WINEDEBUG=-all winepath -w "$work/db/")
"$here/wine-run.sh" "$prefix" "$exe" --encoding=cp437 "$windb" <"$work/names" >"$work/windows.out"
if cmp "$work/linux.out" "$work/windows.out"; then
    echo "Quickie.exe printed the same $(wc -c <"$work/linux.out") bytes as Quickie"
else
    diff <(od -c "$work/linux.out") <(od -c "$work/windows.out") | head -20
    exit 1
fi
