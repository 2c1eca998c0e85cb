#!/usr/bin/env python3
"""Start-up of the whole process, as a player and a test harness meet it.

Runs, side by side and interleaved (so a busy moment of the machine falls on all of them alike):
  floor     the bare SDL2 window with a GL ES 3 context that clears once and exits
            (rr_bare_window, built beside the game)
  window    rimrumble --frames 1                     (the game's first frame in a window)
  headless  rimrumble --headless --frames 1 --seed 7 (the tool every test and bot run starts)
and prints, for each, the median over the runs of the wall time from spawn to exit, the CPU
time (user + system) and the peak resident memory of the process.

The window runs need a display: run it under `xvfb-run -a -s "-screen 0 1280x1024x24"` on a
machine without one (without a display only the headless run is measured).

Mesa keeps the shaders it has built on disk (~/.cache/mesa_shader_cache): after the first run
the game's window finds its programs there, which is what a player meets from the second start
on. --first-start gives every game run an empty shader cache and an empty data folder of its
own instead: a player's very first start, where a software driver builds every program the
first frame draws with (several times the cached start).

    bench/startup/measure.py [--build build] [--runs 10] [--first-start]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(argv, env):
    # What the child says goes to a file, never a pipe: a pipe nobody drains while we wait
    # would stall a chatty child and time the stall.
    with tempfile.TemporaryFile() as err:
        start = time.perf_counter()
        proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=err, env=env)
        # wait4 gives this child's own resource use, not the sum over everything run so far.
        _, status, usage = os.wait4(proc.pid, 0)
        wall = time.perf_counter() - start
        proc.returncode = os.waitstatus_to_exitcode(status)
        if proc.returncode != 0:
            err.seek(0)
            sys.exit(f"{' '.join(argv)} exited {proc.returncode}:\n{err.read().decode(errors='replace')}")
    return wall, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024.0  # KiB on Linux


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(here, "..", "..", "build"), help="the build folder")
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--first-start", action="store_true",
                    help="every game run with an empty shader cache and data folder of its own")
    args = ap.parse_args()

    game = os.path.join(args.build, "rimrumble")
    floor = os.path.join(args.build, "rr_bare_window")
    for exe in (game, floor):
        if not os.access(exe, os.X_OK):
            sys.exit(f"{exe} is missing: build the default preset first")

    data = tempfile.mkdtemp(prefix="rr-startup-")
    env = dict(os.environ)
    env.pop("RR_ASSETS", None)
    cases = [("headless", [game, "--headless", "--frames", "1", "--seed", "7", "--data-dir", data])]
    if env.get("DISPLAY") or env.get("WAYLAND_DISPLAY"):
        cases.insert(0, ("window", [game, "--frames", "1", "--data-dir", data]))
        cases.insert(0, ("floor", [floor]))
    else:
        print("no display: the window and its floor are not measured (run under xvfb-run)")

    def first_start(name, argv):
        # A folder of its own for the shader cache and the saved data, made and removed here.
        if name == "floor":
            return argv, env, None
        fresh = tempfile.mkdtemp(prefix="rr-first-")
        os.mkdir(os.path.join(fresh, "data"))
        argv = argv[:-1] + [os.path.join(fresh, "data")]
        return argv, dict(env, MESA_SHADER_CACHE_DIR=os.path.join(fresh, "shaders")), fresh

    load_before = os.getloadavg()
    try:
        for _, argv in cases:  # warm the file cache and create the saved data once
            run_once(argv, env)
        results = {name: [] for name, _ in cases}
        for _ in range(args.runs):
            for name, argv in cases:
                if not args.first_start:
                    results[name].append(run_once(argv, env))
                    continue
                run_argv, run_env, fresh = first_start(name, argv)
                try:
                    results[name].append(run_once(run_argv, run_env))
                finally:
                    if fresh:
                        shutil.rmtree(fresh, ignore_errors=True)
    finally:
        shutil.rmtree(data, ignore_errors=True)
    load_after = os.getloadavg()

    medians = {}
    # The machine's load changes the figures more than anything measured here: say what it was.
    print(f"load average {load_before[0]:.1f} before, {load_after[0]:.1f} after, on {os.cpu_count()} CPUs"
          + (" (first starts: no shader cache, no saved data)" if args.first_start else ""))
    print(f"median of {args.runs} runs      wall ms    cpu s    peak MB")
    for name, _ in cases:
        rows = results[name]
        m = tuple(statistics.median(r[i] for r in rows) for i in range(3))
        medians[name] = m
        print(f"  {name:<22} {m[0] * 1000:8.0f} {m[1]:8.2f} {m[2]:10.1f}")
    if "floor" in medians:
        f, w = medians["floor"], medians["window"]
        print(f"  window / floor         {w[0] / f[0]:8.2f}x          {w[2] / f[2]:9.2f}x")


if __name__ == "__main__":
    main()
