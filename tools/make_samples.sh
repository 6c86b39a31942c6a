#!/bin/sh
# Builds the sample leagues of data/samples/ from the 2014-15 seasons of six top
# divisions: real results, the previous season's standings as positions, the last
# three rounds turned into matches to come and forecast with data/kelvora.dat.
#
# Usage: tools/make_samples.sh HISTORY_DIR [CLI]
set -eu
HISTORY=${1:?history folder}
CLI=${2:-build/src/cli/kelvora-cli}
mkdir -p data/samples

sample() {
    season=$1 output=$2 name=$3 flag=$4
    "$CLI" make-sample "$HISTORY/$season.csv" --output "data/samples/$output.kvl" \
        --name "$name" --flag "$flag" --forecast-rounds 3 --reference data/kelvora.dat \
        --description "Results of the 2014-15 season; the last three rounds are still to come"
}

sample england-1-2014 england-premier-league-2014 "English Premier League 2014-15" "cross:#FFFFFF,#CE1124"
sample germany-1-2014 germany-bundesliga-2014 "German Bundesliga 2014-15" "h:#000000,#DD0000,#FFCE00"
sample spain-1-2014 spain-la-liga-2014 "Spanish La Liga 2014-15" "h:#AA151B,#F1BF00,#F1BF00,#AA151B"
sample italy-1-2014 italy-serie-a-2014 "Italian Serie A 2014-15" "v:#009246,#FFFFFF,#CE2B37"
sample france-1-2014 france-ligue-1-2014 "French Ligue 1 2014-15" "v:#0055A4,#FFFFFF,#EF4135"
sample holland-1-2014 netherlands-eredivisie-2014 "Dutch Eredivisie 2014-15" "h:#AE1C28,#FFFFFF,#21468B"
