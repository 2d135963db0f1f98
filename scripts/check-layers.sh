#!/usr/bin/env bash
# Checks that no include points from a lower layer up to a higher one.
# The workstation's folders, lowest first: core, ui, views, program; the
# launcher's: core, ui. A file includes only from its own folder and the ones
# below it; tests and the test support (testing/) may include anything, and
# core includes nothing of Qt. Prints each include that breaks the rule and
# ends with status 1 when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
check() {  # program folder, then its layers lowest first
    local root=$1
    shift
    local layers=("$@") rank file layer included i
    for ((rank = 0; rank < ${#layers[@]}; rank++)); do
        layer=${layers[rank]}
        [[ -d $root/$layer ]] || continue
        while IFS= read -r file; do
            [[ $file == *_test.cpp ]] && continue
            while IFS= read -r included; do
                for ((i = rank + 1; i < ${#layers[@]}; i++)); do
                    if [[ $included == "${layers[i]}/"* ]]; then
                        echo "$file includes $included, from the higher layer ${layers[i]}/"
                        status=1
                    fi
                done
                if [[ $included == testing/* ]]; then
                    echo "$file includes the test support $included"
                    status=1
                fi
            done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
            if [[ $layer == core ]] && grep -q '^#include <Q' "$file"; then
                echo "$file includes Qt, which core/ never does"
                status=1
            fi
        done < <(find "$root/$layer" -name '*.h' -o -name '*.cpp' | sort)
    done
}

check workstation core ui views program
check launcher core ui
exit $status
