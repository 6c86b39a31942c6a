#!/bin/sh
# Measures which seasons the reference data should hold: builds a reference file
# for each candidate selection, leaving the evaluated seasons out, and backtests
# the evaluated seasons with each. Prints one line per candidate.
#
# Usage: tools/reference_experiments.sh HISTORY_DIR [CLI]
set -eu
HISTORY=${1:?history folder}
CLI=$(realpath "${2:-build/src/cli/kelvora-cli}")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

TOP="belgium-1 england-1 france-1 germany-1 greece-1 holland-1 italy-1 mls-1 portugal-1 safrica-1 scotland-1 spain-1 turkey-1"
EVAL_PATTERN='*-2013,*-2014'
EVAL=$(cd "$HISTORY" && ls england-1-201[34].csv germany-1-201[34].csv italy-1-201[34].csv \
    spain-1-201[34].csv france-1-201[34].csv holland-1-201[34].csv portugal-1-201[34].csv)

# Season files of the given divisions from the given first year on.
seasons() {
    from=$1
    shift
    for division in "$@"; do
        for file in "$HISTORY/$division"-*.csv; do
            year=$(basename "$file" .csv | sed 's/.*-//')
            [ "$year" -ge "$from" ] && echo "$file"
        done
    done
}

run() {
    name=$1
    positions=$2
    shift 2
    # shellcheck disable=SC2046
    count=$("$CLI" make-reference --output "$WORK/$name.dat" --positions "$positions" \
        --exclude "$EVAL_PATTERN" "$@" | cut -d' ' -f1)
    for evaluated in previous none; do
        # shellcheck disable=SC2086
        (cd "$HISTORY" && "$CLI" backtest $EVAL --reference "$WORK/$name.dat" --positions "$evaluated") |
            python3 -c "
import json, sys
d = json.load(sys.stdin)['overall']
e, b = d['engine'], d['baseRate']
print('%-28s %-9s %7s  eval=%-9s matches=%d  RPS %.5f (base %.5f)  Brier %.4f  log-loss %.4f  hits %.3f' % (
    '$name', '$positions', '$count', '$evaluated', e['matches'], e['rps'], b['rps'], e['brier'], e['logLoss'], e['hitRate']))"
    done
}

ALL=$(cd "$HISTORY" && ls *.csv | sed 's/-[0-9]*\.csv$//' | sort -u)

for positions in ${POSITIONS:-previous none}; do
    # shellcheck disable=SC2046
    run top-all-years "$positions" $(seasons 0 $TOP)
    # shellcheck disable=SC2046
    run top-since-1960 "$positions" $(seasons 1960 $TOP)
    # shellcheck disable=SC2046
    run top-since-1990 "$positions" $(seasons 1990 $TOP)
    # shellcheck disable=SC2046
    run top-since-2000 "$positions" $(seasons 2000 $TOP)
    # shellcheck disable=SC2046
    run all-tiers-since-1985 "$positions" $(seasons 1985 $ALL)
    # shellcheck disable=SC2046
    run all-tiers-since-1995 "$positions" $(seasons 1995 $ALL)
    # shellcheck disable=SC2046
    run all-tiers-since-2000 "$positions" $(seasons 2000 $ALL)
    # shellcheck disable=SC2046
    run england-all-tiers-1950 "$positions" $(seasons 1950 england-1 england-2 england-3 england-4 england-5)
done
