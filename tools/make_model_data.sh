#!/bin/sh
# Builds data/kelvora-model.json, the constants the score model starts every
# league from: the top division of every country in the history folder, seasons
# 2000 to 2012, each with its previous season's final places, leaving out the
# 2013 and 2014 seasons that the backtest scores. The settings the backtest
# chose are make-model's defaults (docs/score-model.md has the measurements).
# The same inputs give the same bytes.
#
# Usage: tools/make_model_data.sh HISTORY_DIR [CLI] [OUTPUT]
set -eu
HISTORY=${1:?history folder}
CLI=${2:-build/src/cli/kelvora-cli}
OUTPUT=${3:-data/kelvora-model.json}
FIRST_YEAR=2000

seasons=$(for file in "$HISTORY"/*-1-*.csv; do
    name=$(basename "$file" .csv)
    year=${name##*-}
    case "$name" in mls-*) continue ;; esac
    [ "$year" -ge "$FIRST_YEAR" ] && echo "$file"
done | LC_ALL=C sort)

# shellcheck disable=SC2086
"$CLI" make-model --output "$OUTPUT" --positions previous --exclude '*-2013,*-2014' $seasons
