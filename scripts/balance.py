#!/usr/bin/env python3
"""Measures the match balance: the bot plays league matches at every difficulty, one table row each.

    python3 scripts/balance.py                   # difficulties 1-5, seeds 1-8, 1 match a seed
    python3 scripts/balance.py --seeds 12 --matches 2 --difficulties 1 3 5
    python3 scripts/balance.py --seeds 48 --first-seed 101   # another sample of seeds
    python3 scripts/balance.py --exe out/rimrumble

Each seed is a fresh save: the three tutorial steps come first (their results are summed in the
last line: every step must be won), then the league matches at the fixed difficulty. Columns:
points, dunks and shots per match for the bot's team and the enemy, knock-downs per match, and
the bot's wins (a draw goes to sudden death, so every match has a winner).

What we aim for (the game's feel: a newcomer wins early, the later levels push back):
  d=1  the bot wins nearly always, the enemy scores at least a point a match on average;
  d=3  closer: the bot wins 60-80 %;
  d=5  the enemy presses hard: the bot wins at most half, both teams score by dunks and by shots.
"""

from __future__ import annotations

import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def play(exe: str, seed: int, difficulty: int, matches: int) -> tuple[list[dict], str]:
    """The run's match lines, and its complaint when it stopped early (a match stuck, say)."""
    run = subprocess.run(
        [exe, "--headless", "--autoplay", "--matches", str(matches), "--seed", str(seed),
         "--difficulty", str(difficulty)],
        capture_output=True, text=True)
    lines = [json.loads(line) for line in run.stdout.splitlines() if line.startswith("{")]
    failed = "" if run.returncode == 0 else (run.stderr.strip().splitlines() or ["failed"])[-1]
    return lines, failed


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "rimrumble"))
    ap.add_argument("--seeds", type=int, default=8, help="how many seeds per difficulty")
    ap.add_argument("--first-seed", type=int, default=1, help="the first of them (then the next ones)")
    ap.add_argument("--matches", type=int, default=1, help="league matches per seed")
    ap.add_argument("--difficulties", type=int, nargs="+", default=[1, 2, 3, 4, 5])
    ap.add_argument("--jobs", type=int, default=max(1, min(8, (os.cpu_count() or 2) // 2)))
    args = ap.parse_args()
    if not os.access(args.exe, os.X_OK):
        print(f"balance: no game at {args.exe} (build it: scripts/build.sh)", file=sys.stderr)
        return 1

    seeds = range(args.first_seed, args.first_seed + args.seeds)
    runs = [(d, s) for d in args.difficulties for s in seeds]
    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda r: (r, play(args.exe, r[1], r[0], args.matches)), runs))

    for (d, seed), (_, failed) in results:
        if failed:
            print(f"difficulty {d} seed {seed}: {failed}")
    print(f"{args.seeds} seeds x {args.matches} league match(es) per difficulty")
    print(" d | matches | score bot:enemy | dunks bot:enemy | shots bot:enemy | knockdowns | bot wins")
    print("---+---------+-----------------+-----------------+-----------------+------------+---------")
    tutorial_won = tutorial_played = 0
    for d in args.difficulties:
        league = []
        for (rd, _), (lines, _) in results:
            if rd != d:
                continue
            for m in lines:
                if m["mode"] == "league":
                    league.append(m)
                else:
                    tutorial_played += 1
                    tutorial_won += bool(m["won"])
        n = len(league)
        if n == 0:
            print(f" {d} | no league match finished")
            continue

        def avg(key: str, side: int) -> float:
            return sum(m[key][side] for m in league) / n

        knock = sum(m["knockdowns"] for m in league) / n
        wins = sum(bool(m["won"]) for m in league)
        print(f" {d} | {n:7d} | {avg('score', 0):6.2f} : {avg('score', 1):5.2f}  "
              f"| {avg('dunks', 0):6.2f} : {avg('dunks', 1):5.2f}  "
              f"| {avg('shots', 0):6.2f} : {avg('shots', 1):5.2f}  "
              f"| {knock:10.1f} | {100 * wins / n:5.0f} %")
    print(f"tutorial steps won: {tutorial_won} of {tutorial_played}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
