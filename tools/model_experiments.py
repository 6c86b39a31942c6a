#!/usr/bin/env python3
"""Measures the score model's candidates by backtest and prints one table row each.

Choosing: the constants are learned from seasons up to 2009 and every candidate
is scored on the 2010-11 to 2012-13 seasons of seven top divisions (the
validation seasons). Evaluating: the chosen settings are learned from seasons up
to 2012 (tools/make_model_data.sh) and scored once on the 2013-14 and 2014-15
seasons, which no choice ever looked at.

Usage: tools/model_experiments.py HISTORY_DIR [CLI] [--evaluate]
"""
import itertools
import json
import os
import subprocess
import sys
import tempfile

SEVEN = ["england", "germany", "italy", "spain", "france", "holland", "portugal"]


def season_files(history, years, divisions=None, tier_one=False):
    chosen = []
    for name in sorted(os.listdir(history)):
        if not name.endswith(".csv"):
            continue
        division, year = name[:-4].rsplit("-", 1)
        if int(year) not in years:
            continue
        if divisions is not None and division not in [d + "-1" for d in divisions]:
            continue
        if tier_one and (not division.endswith("-1") or division.startswith("mls")):
            continue
        chosen.append(os.path.join(history, name))
    return chosen


def make_model(cli, output, training, options):
    subprocess.run([cli, "make-model", "--output", output, *options, *training],
                   check=True, capture_output=True)


def backtest(cli, model, seasons):
    run = subprocess.run([cli, "backtest", "--positions", "previous", "--model-file", model,
                          *seasons], check=True, capture_output=True)
    return json.loads(run.stdout)


def row(name, result):
    engine = result["overall"]["engine"]
    model = result["overall"]["model"]
    return (f"| {name} | {model['rps']:.5f} | {model['brier']:.4f} | {model['logLoss']:.4f} "
            f"| {model['hitRate']:.3f} | {engine['rps']:.5f} |")


def choose(history, cli, work):
    validation = season_files(history, range(2010, 2013), SEVEN)
    before = range(2000, 2010)
    trainings = {
        "top divisions of all countries, 2000-09": season_files(history, before, tier_one=True),
        "top divisions of all countries, 1995-09": season_files(history, range(1995, 2010),
                                                                tier_one=True),
        "seven top divisions, 2000-09": season_files(history, before, SEVEN),
        "seven top divisions, 1990-09": season_files(history, range(1990, 2010), SEVEN),
        "seven top divisions, 1970-09": season_files(history, range(1970, 2010), SEVEN),
        "all tiers, 2000-09": season_files(history, before),
    }
    model = os.path.join(work, "candidate.json")
    print("| candidate | RPS | Brier | log-loss | hit rate | classic RPS |")
    print("|---|---:|---:|---:|---:|---:|")
    for name, training in trainings.items():
        make_model(cli, model, training, [])
        print(row(f"learned from {name}", backtest(cli, model, validation)), flush=True)
    chosen = trainings["top divisions of all countries, 2000-09"]
    for options, name in (
        (["--correlated"], "attack and defence correlated in the prior"),
        (["--bands", "5"], "5 place bands"),
        (["--bands", "20"], "20 place bands"),
        (["--decay", "0"], "no time weighting"),
        (["--decay", "0.04"], "decay 0.04 per round"),
        (["--prior-scale", "0.8"], "prior spreads x 0.8"),
        (["--prior-scale", "1.25"], "prior spreads x 1.25"),
        (["--rho", "0", "--draw-factor", "1"], "no low-score correction, no draw factor"),
        (["--draw-factor", "1"], "no draw factor"),
    ):
        make_model(cli, model, chosen, options)
        print(row(name, backtest(cli, model, validation)), flush=True)


def evaluate(history, cli, work):
    evaluated = season_files(history, range(2013, 2015), SEVEN)
    model = os.path.join(work, "chosen.json")
    training = [f for f in season_files(history, range(2000, 2013), tier_one=True)]
    make_model(cli, model, training, [])
    result = backtest(cli, model, evaluated)
    print("| season | matches | model RPS | classic RPS | model Brier | classic Brier "
          "| model log-loss | classic log-loss | model hit rate | classic hit rate |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for season in result["seasons"] + [dict(result["overall"], season="overall")]:
        m, e = season["model"], season["engine"]
        print(f"| {os.path.basename(season['season']).removesuffix('.csv')} | {m['matches']} "
              f"| {m['rps']:.4f} | {e['rps']:.4f} | {m['brier']:.4f} | {e['brier']:.4f} "
              f"| {m['logLoss']:.4f} | {e['logLoss']:.4f} | {m['hitRate']:.3f} "
              f"| {e['hitRate']:.3f} |")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        sys.exit(__doc__)
    history = args[0]
    cli = os.path.realpath(args[1] if len(args) > 1 else "build/src/cli/kelvora-cli")
    with tempfile.TemporaryDirectory() as work:
        if "--evaluate" in sys.argv:
            evaluate(history, cli, work)
        else:
            choose(history, cli, work)


if __name__ == "__main__":
    main()
