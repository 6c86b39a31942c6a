#!/bin/sh
# Builds data/kelvora.dat, the reference data the forecast compares with: every
# league season of the history folder that started in 2000 or later, all tiers,
# ratings starting from 1000, leaving out the 2013 and 2014 seasons that the
# backtest scores (docs/reference-data.md has the measurements behind the choice).
# The same inputs give the same bytes.
#
# Usage: tools/make_reference_data.sh HISTORY_DIR [CLI] [OUTPUT]
set -eu
HISTORY=${1:?history folder}
CLI=${2:-build/src/cli/kelvora-cli}
OUTPUT=${3:-data/kelvora.dat}
FIRST_YEAR=2000

seasons=$(for file in "$HISTORY"/*.csv; do
    year=$(basename "$file" .csv | sed 's/.*-//')
    [ "$year" -ge "$FIRST_YEAR" ] && echo "$file"
done | LC_ALL=C sort)

# shellcheck disable=SC2086
"$CLI" make-reference --output "$OUTPUT" --positions none --exclude '*-2013,*-2014' $seasons
