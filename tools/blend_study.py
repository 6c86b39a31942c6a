#!/usr/bin/env python3
"""Chooses the blend weight of the score model against the market, and measures
the market, the blend and the value strategy, by backtest.

Choosing: a score model learned from the top divisions' seasons up to 2009
(history files) forecasts the 2010-11 to 2012-13 seasons of the five divisions
with prices (odds files); the weight whose blend scores the lowest mean RPS
there is chosen. Evaluating: the program's own model (learned up to 2012)
forecasts the 2013-14 and 2014-15 seasons, which no choice looked at; the
market, the model and the chosen blend are scored on the same matches, and the
value strategy of each forecaster is run at a few thresholds.

Prices: the market average (Avg, or BbAv in older files), opening.

Usage: tools/blend_study.py HISTORY_DIR ODDS_DIR [CLI]
"""
import json
import os
import subprocess
import sys
import tempfile

DIVISIONS = ["E0", "D1", "I1", "SP1", "F1"]
ODDS = "Avg,BbAv"


def history_files(history, years):
    chosen = []
    for name in sorted(os.listdir(history)):
        if not name.endswith(".csv"):
            continue
        division, year = name[:-4].rsplit("-", 1)
        if int(year) in years and division.endswith("-1") and not division.startswith("mls"):
            chosen.append(os.path.join(history, name))
    return chosen


def odds_files(odds, years):
    return [os.path.join(odds, f"{d}_{y}-{(y + 1) % 100:02d}.csv")
            for d in DIVISIONS for y in years
            if os.path.exists(os.path.join(odds, f"{d}_{y}-{(y + 1) % 100:02d}.csv"))]


def run(cli, *args):
    done = subprocess.run([cli, *args], check=True, capture_output=True, text=True)
    return json.loads(done.stdout) if done.stdout.strip() else None


def backtest(cli, seasons, *options):
    return run(cli, "backtest", "--positions", "previous", "--odds", ODDS, *options, *seasons)


def main():
    history, odds = sys.argv[1], sys.argv[2]
    cli = sys.argv[3] if len(sys.argv) > 3 else "build/src/cli/kelvora-cli"
    with tempfile.TemporaryDirectory() as work:
        development = os.path.join(work, "model-2009.json")
        subprocess.run([cli, "make-model", "--output", development, "--positions", "previous",
                        *history_files(history, range(2000, 2010))],
                       check=True, capture_output=True)
        choosing = odds_files(odds, range(2010, 2013))
        print(f"Choosing on {len(choosing)} seasons (model learned up to 2009):\n")
        print("| model weight | blend RPS | market RPS | model RPS |")
        print("|---|---|---|---|")
        best = None
        for tenth in range(0, 11):
            weight = tenth / 10
            result = backtest(cli, choosing, "--model-file", development, "--forecaster", "blend",
                              "--blend-weight", str(weight))["overall"]
            blend = result["blend"]["rps"]
            print(f"| {weight:.1f} | {blend:.5f} | {result['market']['rps']:.5f} "
                  f"| {result['market']['modelOnSameMatches']['rps']:.5f} |")
            if best is None or blend < best[1]:
                best = (weight, blend)
        weight = best[0]
        print(f"\nChosen weight: {weight:.1f}\n")

        evaluating = odds_files(odds, range(2013, 2015))
        result = backtest(cli, evaluating, "--forecaster", "blend", "--blend-weight",
                          str(weight))["overall"]
        market = result["market"]
        print(f"Evaluating on {len(evaluating)} unseen seasons ({market['matches']} matches):\n")
        print("| forecaster | RPS | Brier | log-loss |")
        print("|---|---|---|---|")
        for name, score in [("classic engine", market["engineOnSameMatches"]),
                            ("score model", market["modelOnSameMatches"]),
                            ("market", market), (f"blend ({weight:.1f})", result["blend"])]:
            print(f"| {name} | {score['rps']:.5f} | {score['brier']:.4f} "
                  f"| {score['logLoss']:.4f} |")

        print("\nValue strategy on the same seasons, flat stakes at the average price:\n")
        print("| forecaster | min edge | bets | hit rate | yield | 95 % interval | max drawdown |")
        print("|---|---|---|---|---|---|---|")
        for forecaster in ["classic", "model", "blend"]:
            for edge in ["0.02", "0.05", "0.10"]:
                strategy = backtest(cli, evaluating, "--forecaster", forecaster, "--blend-weight",
                                    str(weight), "--min-edge", edge)["overall"]["strategy"]
                low, high = strategy["yield95"]
                print(f"| {forecaster} | {edge} | {strategy['bets']} "
                      f"| {strategy['hitRate']:.3f} | {strategy['yield']:+.3f} "
                      f"| {low:+.3f} .. {high:+.3f} | {strategy['maxDrawdown']:.1f} |")


if __name__ == "__main__":
    main()
