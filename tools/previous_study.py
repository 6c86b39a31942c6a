#!/usr/bin/env python3
"""Measures the score model with the previous season and with shots on target,
by backtest, and prints the tables of docs/score-model.md.

Choosing: the constants are learned from the top divisions' seasons 2000 to
2009 (each with its previous season: the newcomers' prior) and every candidate
is scored on the 2010-11 to 2012-13 seasons (validation): the previous season's
weight and the decay on the seven top divisions of the history files, shots on
target on the five divisions of the odds files (the only ones with shots).
Only the settings that are not learned change between candidates, so they are
written into one learned file.

Evaluating (--evaluate): the chosen settings learned from seasons up to 2012
(tools/make_model_data.sh) scored once on 2013-14 and 2014-15, with and without
the previous season.

Usage: tools/previous_study.py HISTORY_DIR ODDS_DIR [CLI] [--evaluate | --shots-only]
"""
import json
import os
import subprocess
import sys
import tempfile

SEVEN = ["england", "germany", "italy", "spain", "france", "holland", "portugal"]
FIVE = ["E0", "D1", "I1", "SP1", "F1"]
ODDS = "Avg,BbAv"


def history_files(history, years, divisions=None):
    chosen = []
    for name in sorted(os.listdir(history)):
        if not name.endswith(".csv"):
            continue
        division, year = name[:-4].rsplit("-", 1)
        if int(year) not in years or not division.endswith("-1") or division.startswith("mls"):
            continue
        if divisions is not None and division[:-2] not in divisions:
            continue
        chosen.append(os.path.join(history, name))
    return chosen


def odds_files(odds, years):
    return [os.path.join(odds, f"{d}_{y}-{(y + 1) % 100:02d}.csv")
            for d in FIVE for y in years
            if os.path.exists(os.path.join(odds, f"{d}_{y}-{(y + 1) % 100:02d}.csv"))]


def make_model(cli, output, training, *options):
    subprocess.run([cli, "make-model", "--output", output, "--positions", "previous", *options,
                    *training], check=True, capture_output=True)


def with_settings(learned, work, **settings):
    with open(learned) as f:
        constants = json.load(f)
    constants.update(settings)
    path = os.path.join(work, "candidate.json")
    with open(path, "w") as f:
        json.dump(constants, f)
    return path


def backtest(cli, model, seasons, previous, *options):
    run = subprocess.run([cli, "backtest", "--forecaster", "model", "--model-only",
                          "--model-file", model, *(["--with-previous"] if previous else []),
                          *options, *seasons], check=True, capture_output=True, text=True)
    return json.loads(run.stdout)["overall"]


def row(name, overall):
    m, e = overall["model"], overall["modelRoundsTo10"]
    cells = (f"| {name} | {m['matches']} | {m['rps']:.5f} | {m['brier']:.4f} "
             f"| {m['logLoss']:.4f} | {m['hitRate']:.3f} | {e['rps']:.5f} |")
    if "market" in overall:
        cells += f" {overall['market']['rps']:.5f} |"
    return cells


HEADER = ("| candidate | matches | RPS | Brier | log-loss | hit rate | RPS rounds 2-10 |\n"
          "|---|---:|---:|---:|---:|---:|---:|")
MARKET_HEADER = ("| candidate | matches | RPS | Brier | log-loss | hit rate | RPS rounds 2-10 "
                 "| market RPS |\n|---|---:|---:|---:|---:|---:|---:|---:|")
# The previous season's settings the first table chose: decay 0.01 was no
# better beyond the noise, so the decay of a league without one stays as it was.
CHOSEN_PREVIOUS_WEIGHT = 0.5
CHOSEN_DECAY = 0.02


def choose(history, odds, cli, work):
    learned = os.path.join(work, "learned.json")
    make_model(cli, learned, history_files(history, range(2000, 2010)))
    validation = history_files(history, range(2010, 2013), SEVEN)
    if "--shots-only" in sys.argv:
        return choose_shots(odds, cli, work, learned)
    print("Previous season, seven top divisions 2010-12:\n")
    print(HEADER)
    print(row("without the previous season", backtest(cli, learned, validation, False)),
          flush=True)
    for decay in (0.02, 0.01, 0.04):
        for weight in (0.0, 0.1, 0.2, 0.35, 0.5, 0.75, 1.0):
            model = with_settings(learned, work, decay=decay, previousWeight=weight)
            print(row(f"previous season, weight {weight}, decay {decay}",
                      backtest(cli, model, validation, True)), flush=True)

    choose_shots(odds, cli, work, learned)


def choose_shots(odds, cli, work, learned):
    shots = odds_files(odds, range(2010, 2013))
    print("\nShots on target, five divisions 2010-12 (odds files):\n")
    print(MARKET_HEADER)
    for previous, weight in ((False, 0.0), (True, CHOSEN_PREVIOUS_WEIGHT)):
        for shots_weight in (0.0, 0.1, 0.2, 0.35, 0.5, 0.75, 1.0, 1.5):
            model = with_settings(learned, work, decay=CHOSEN_DECAY, previousWeight=weight,
                                  shotsWeight=shots_weight)
            name = (f"shots weight {shots_weight}, "
                    + (f"previous season (weight {weight})" if previous else "no previous season"))
            print(row(name, backtest(cli, model, shots, previous, "--odds", ODDS)), flush=True)


def evaluate(history, odds, cli, work):
    shipped = os.path.join(work, "shipped.json")
    subprocess.run(["tools/make_model_data.sh", history, cli, shipped], check=True,
                   capture_output=True)
    print(MARKET_HEADER)
    seven = history_files(history, range(2013, 2015), SEVEN)
    five = odds_files(odds, range(2013, 2015))
    for name, seasons, options in (("seven top divisions 2013-14", seven, []),
                                   ("five divisions 2013-14, odds files", five,
                                    ["--odds", ODDS])):
        for previous in (False, True):
            for shots in ((True, False) if options else (True,)):
                label = (f"{name}, {'with' if previous else 'without'} the previous season"
                         + ("" if not options else ", with shots" if shots else ", no shots"))
                model = shipped if shots else with_settings(shipped, work, shotsWeight=0.0)
                print(row(label, backtest(cli, model, seasons, previous, *options)), flush=True)


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if len(args) < 2:
        sys.exit(__doc__)
    history, odds = args[0], args[1]
    cli = os.path.realpath(args[2] if len(args) > 2 else "build/src/cli/kelvora-cli")
    with tempfile.TemporaryDirectory() as work:
        if "--evaluate" in sys.argv:
            evaluate(history, odds, cli, work)
        else:
            choose(history, odds, cli, work)


if __name__ == "__main__":
    main()
