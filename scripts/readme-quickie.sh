#!/usr/bin/env bash
# Prints the README's Quickie example, the same on every machine and every
# day: the sample database with its newest day fixed at 19 December 2026,
# looked up as on the day after (faketime, for the days and the ages).
#   readme-quickie.sh BUILD-TREE            prints the block
#   readme-quickie.sh BUILD-TREE README.md  fails unless README.md holds it
set -euo pipefail
build=$1
readme=${2:-}
command -v faketime >/dev/null || { echo "readme-quickie.sh: needs faketime (Debian's faketime)" >&2; exit 1; }
for tool in tools/sample/make_sample quickie/Quickie; do
    [[ -x "$build/$tool" ]] || { echo "readme-quickie.sh: no $build/$tool" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tools/sample/make_sample" --out "$work/db/" --last-day 2026-12-19 >/dev/null
# Up to the prompt after the block: the lines the README shows.
printf 'TRIPLE-STRIKE\n\n' |
    TZ=UTC faketime '2026-12-20 12:00:00' "$build/quickie/Quickie" --encoding=utf8 "$work/db/" |
    awk '{ print } /^        Horse:  $/ && ++prompts == 2 { exit }' >"$work/block"
if [[ -z "$readme" ]]; then
    cat "$work/block"
    exit 0
fi
# The fenced block after the line that names this script.
awk '/readme-quickie.sh/ { found = 1; next }
     found && /^```$/ { if (inside) exit; inside = 1; next }
     inside { print }' "$readme" >"$work/readme-block"
if ! cmp -s "$work/block" "$work/readme-block"; then
    echo "README.md's Quickie example differs from what Quickie prints now (< README, > Quickie):" >&2
    diff "$work/readme-block" "$work/block" >&2 || true
    echo "Put the output of scripts/readme-quickie.sh $build into README.md." >&2
    exit 1
fi
echo "README.md's Quickie example is what Quickie prints"
