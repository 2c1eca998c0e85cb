#!/usr/bin/env python3
"""Writes the seed corpus of fuzz/fuzz_tables.cpp to fuzz/corpus/tables/.

A seed is one byte that picks the table (its index in load order, modulo 19) followed by the
table's text. The seeds are the shipped tables themselves plus a few small texts at the edges of
the format (LF-only lines, "none" spellings, short lines, a repeated key), so the fuzzer starts
from inputs that get deep into every table's reader.

    python3 scripts/gen_fuzz_corpus.py
"""

import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DATA = os.path.join(ROOT, "assets", "data")
OUT = os.path.join(ROOT, "fuzz", "corpus", "tables")

TABLES = ["BasicBall", "BasicRole", "BasicScene", "Dial", "Dunk", "DunkLens", "FinalPoint", "Global",
          "League", "LeagueConfig", "LeagueConfigNew", "LeagueNew", "LevelChange", "Rank",
          "RoleActionAttri", "RoleAttri", "RoleGroup", "Shoot", "Team"]

HEADER = b"h\r\nh\r\nh\r\n"
EDGES = {
    "shoot_lf_only": (17, b"id,a,b\nint,int,int\nx,y,z\n1,75,1\n"),
    "shoot_cr_only": (17, b"h\rh\rh\r1,75,1\r2,65,2\r"),
    "shoot_repeated_key": (17, HEADER + b"1,75,1\r\n1,65,2\r\n"),
    "shoot_short_line": (17, HEADER + b"1,75\r\n"),
    "ball_none_spellings": (0, HEADER + b"1,ball1,none,0,0\r\n2,ball2,None,0,0\r\n"),
    "ball_bad_resource": (0, HEADER + b"1,ballX,none,0,0\r\n"),
    "role_group_own_role": (16, HEADER + b"1,3,1,21,3$4\r\n2,4,1,21,none\r\n"),
    "dunk_lists_of_lists": (4, HEADER + b"1,56,1,26,0$16$32$52,1$0.4$1,24$32,500$120|none\r\n"),
    "lens_floats": (5, HEADER + b"1,0$0$450,2e1,20.,none,1$2|3,60,1$2$3$4$5$6,1$2$3$4$5$6,.5$2$3$4$5$6,-1$2$3$4$5$6\r\n"),
    "team_states": (18, HEADER + b"1,0,1,1$5$9$6,101,1\r\n"),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, name in enumerate(TABLES):
        with open(os.path.join(DATA, name + ".csv"), "rb") as f:
            text = f.read()
        with open(os.path.join(OUT, f"shipped_{name}"), "wb") as f:
            f.write(bytes([i]) + text)
    for name, (index, text) in EDGES.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(bytes([index]) + text)


if __name__ == "__main__":
    main()
