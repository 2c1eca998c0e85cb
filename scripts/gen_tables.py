#!/usr/bin/env python3
"""Writes the 19 tuning tables of Rim Rumble to assets/data/<Name>.csv.

The tables are the game's tuning: characters, balls, courts, the shot meter, the dunks and their
cameras, the rank and league ladders, movement and AI attributes and the team line-ups. This
script is where the numbers are designed; the CSV files are its output and are committed so the
game ships them as they stand. Run it again after changing a number:

    python3 scripts/gen_tables.py

Format rules the game's reader depends on (see game/data/Csv.cpp):
  * every line ends in CR LF (a file with LF alone reads as one line and yields an empty table);
  * three header lines (column names, cell types, a short note per column) that are never parsed;
  * cells are split at commas with no quoting, so no cell may contain a comma;
  * lists are written a$b$c, lists of lists a$b|c$d, and an empty list is written none.

The output is byte-for-byte deterministic.
"""

from __future__ import annotations

import math
import os
import sys

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "data")

# E_UnlockType values (the first number of an unlockType cell).
STEAL, BUMP, SCORE, WIN, EXP, RANK, MONEY = 1, 2, 3, 4, 5, 6, 7

# AI states an aiGroup may name (0 keeps the last direction).
IDLE, ATTACK_DODGE, ATTACK_SHOT, DEFEND_HOLDER, DEFEND_SHOT = 0, 1, 2, 3, 4
ATTACK_ORBIT, TO_BALL, ATTACK_BUMP_NEAREST, GO_AND_DODGE = 5, 6, 7, 8


# --------------------------------------------------------------------------------------------------
# Cell formatting

def fmt_num(v) -> str:
    if isinstance(v, bool):
        raise TypeError("bool cell")
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        if not math.isfinite(v):
            raise ValueError("non-finite cell")
        if v == int(v) and abs(v) < 1e9:
            return str(int(v))
        s = repr(round(v, 4))
        return s
    raise TypeError(f"not a number: {v!r}")


def cell(v) -> str:
    """One cell: numbers as they are, lists with $ and |, an empty list as none."""
    if isinstance(v, str):
        if "," in v or "\r" in v or "\n" in v:
            raise ValueError(f"cell text would break the table: {v!r}")
        return v
    if isinstance(v, (list, tuple)):
        if len(v) == 0:
            return "none"
        if isinstance(v[0], (list, tuple)):
            return "|".join(cell(x) for x in v)
        return "$".join(fmt_num(x) for x in v)
    return fmt_num(v)


def write_table(name: str, columns: list[tuple[str, str, str]], rows: list[list]) -> None:
    """columns: (name, type, note). rows: one list of values per row, in column order."""
    for col in columns:
        for part in col:
            if "," in part:
                raise ValueError(f"{name}: header text with a comma: {part!r}")
    lines = [
        ",".join(c[0] for c in columns),
        ",".join(c[1] for c in columns),
        ",".join(c[2] for c in columns),
    ]
    for r in rows:
        if len(r) != len(columns):
            raise ValueError(f"{name}: row {r[0]} has {len(r)} cells, wants {len(columns)}")
        lines.append(",".join(cell(v) for v in r))
    data = "".join(line + "\r\n" for line in lines).encode("ascii")
    with open(os.path.join(OUT_DIR, name + ".csv"), "wb") as f:
        f.write(data)


# --------------------------------------------------------------------------------------------------
# Courts. Court 1 is free; the others are earned on the progress road. Their unlockNumber values,
# in file order, are the road's ladder: 5, 8 and 12 won matches, so the courts arrive at levels
# 5, 13 and 25 (the road also marks those three levels as reward levels). Each court can also be
# bought outright for diamonds in the court shop.

SCENES = [
    # id, resource, unlockType, unlockNumber
    (1, "Scene_Street", [], 0),
    (2, "Scene_Arena", [MONEY, 800], 5),
    (3, "Scene_Beach", [MONEY, 1600], 8),
    (4, "Scene_Night", [MONEY, 2600], 12),
]


# --------------------------------------------------------------------------------------------------
# Dunks. Four families whose travel curves the dunk placement picks by id:
#   1-6 quick three-step dunks, 7-16 long five-step power dunks,
#   17-18 quick acrobatic dunks, 19-20 long acrobatic dunks.
# All frames are at 30 per second. touchFrame[0] is the highest point (the impact); the body's
# offsets are in hundredths of a unit at model scale (the game multiplies by 3), so a height of
# 520 puts the feet 15.6 units up and the hands over the 48-unit rim. The forward offsets move
# the body past the aim point, 6 in front of the basket: they stay within a unit or so, so that
# the head stays in front of the 5.5-unit rim (the arm reaches the ball over it) and does not
# swing into the net on the slam, after which a dunk without a hang drops clear of the rim. The
# last key is the touch-down: after it the game holds the body at 0.5 and drops the offsets, so
# it is 17 high (0.51) with no forward offset, or the player would snap down and back as he lands.

def dunk_row(did, high, length, basket_id, keys, speeds, lens_lead=8):
    """keys: [(frame, height, forward)], the first at `high`."""
    assert keys[0][0] == high
    assert all(keys[i][0] < keys[i + 1][0] for i in range(len(keys) - 1))
    assert keys[-1][0] < length
    assert keys[-1][1:] == (17, 0), "the last key is the touch-down"
    # Camera keys: the approach, just after the impact, and the landing.
    lens = [0, high - lens_lead, high + 8, length - 4]
    assert lens[1] > 0 and lens[1] < lens[2] < lens[3] <= length
    return [
        did,
        length,
        basket_id,
        high + 2,  # the rim reacts just after the hands arrive
        lens,
        speeds,
        [k[0] for k in keys],
        [[k[1], k[2]] for k in keys],
    ]


# basket animations: 1 a snap of the rim, 2 a long hang shake, 3 a heavy whole-backboard shake
QUICK = [1.0, 0.4, 1.0]       # short slow motion around the impact
POWER = [0.9, 0.3, 1.0]       # a slightly slow approach and a deeper slow motion
ACRO = [1.0, 0.35, 0.9]

DUNKS = [
    # three-step dunks
    dunk_row(1, 24, 56, 1, [(24, 500, -10), (32, 340, 10), (40, 17, 0)], QUICK),   # one-hand tomahawk
    dunk_row(2, 26, 58, 3, [(26, 530, -17), (34, 360, 3), (42, 17, 0)], QUICK),   # two-hand slam
    dunk_row(3, 27, 60, 1, [(27, 510, -30), (36, 340, -10), (44, 17, 0)], QUICK),    # reverse
    dunk_row(4, 28, 62, 1, [(28, 540, -13), (37, 350, 7), (45, 17, 0)], QUICK),   # short windmill
    dunk_row(5, 26, 66, 2, [(26, 520, -20), (38, 510, -20), (48, 17, 0)], QUICK),    # rim hang
    dunk_row(6, 30, 62, 1, [(30, 560, -3), (38, 370, 17), (46, 17, 0)], QUICK),   # alley hop
    # five-step power dunks
    dunk_row(7, 36, 76, 3, [(36, 600, -10), (48, 380, 10), (58, 17, 0)], POWER, 10),  # 360
    dunk_row(8, 38, 78, 1, [(38, 610, -7), (50, 380, 13), (60, 17, 0)], POWER, 10),  # windmill
    dunk_row(9, 40, 80, 3, [(40, 590, -13), (52, 380, 7), (62, 17, 0)], POWER, 10),  # cradle rock
    dunk_row(10, 42, 82, 1, [(42, 620, -3), (54, 400, 17), (64, 17, 0)], POWER, 10),  # double clutch
    dunk_row(11, 40, 80, 1, [(40, 630, -10), (52, 390, 10), (62, 17, 0)], POWER, 10),  # between the legs
    dunk_row(12, 44, 86, 3, [(44, 640, 10), (56, 400, 30), (66, 17, 0)], POWER, 12),  # free-throw line
    dunk_row(13, 38, 88, 2, [(38, 590, -17), (54, 580, -17), (68, 17, 0)], POWER, 10),  # hang and swing
    dunk_row(14, 36, 78, 1, [(36, 580, 0), (48, 380, 20), (58, 17, 0)], POWER, 10),  # off the glass
    dunk_row(15, 34, 74, 3, [(34, 570, -13), (46, 370, 7), (56, 17, 0)], POWER, 10),  # power tomahawk
    dunk_row(16, 38, 80, 3, [(38, 600, -20), (50, 420, 0), (62, 17, 0)], POWER, 10),   # the hammer
    # quick acrobatic dunks
    dunk_row(17, 26, 60, 1, [(26, 510, -13), (35, 340, 7), (43, 17, 0)], ACRO),  # scoop slam
    dunk_row(18, 28, 62, 2, [(28, 530, -17), (38, 500, -17), (46, 17, 0)], ACRO),  # spin and hang
    # long acrobatic dunks
    dunk_row(19, 36, 76, 1, [(36, 590, -10), (48, 380, 10), (58, 17, 0)], ACRO, 10),  # ballet 360
    dunk_row(20, 40, 82, 3, [(40, 610, 0), (52, 390, 20), (62, 17, 0)], ACRO, 10),  # skyhook slam
]


# --------------------------------------------------------------------------------------------------
# Characters (roles). Two are free. Six arrive "as you play": each can be earned by a play
# statistic (steals, players knocked flying, points) and is also offered for a video on the
# progress road at its video level. Four come from the card chests (the n-th chest grid offers
# the role whose chestUnlock is n) and can be bought for diamonds.
# Video levels stay below 73: a video role that was passed is offered again at level 73, 88,
# 103 ..., and a level of that form could collide with such a second offer.
# colorValue tints the court zones and the versus screen; the RoleGroup table below only pairs
# roles whose colours read apart.

ROLES = [
    # id, name, modelType(1 large, 2 small), unlockType, video, chest, cheers, dunks, stand, group, rgb
    (1, "Ace", 2, [], 0, 0, [1, 2, 3], [1, 2, 7, 8], 1, 1, (255, 138, 31)),
    (2, "Blaze", 2, [], 0, 0, [2, 4], [3, 4, 9, 10], 2, 1, (240, 71, 76)),
    (3, "Tank", 1, [STEAL, 10], 8, 0, [5, 6], [2, 15, 16], 3, 2, (66, 201, 100)),
    (4, "Flash", 2, [BUMP, 20], 17, 0, [1, 3, 4], [5, 6, 11, 12], 1, 1, (255, 211, 77)),
    (5, "Nova", 2, [SCORE, 40], 32, 0, [7, 8], [17, 18, 19], 4, 2, (150, 90, 220)),
    (6, "Rook", 1, [STEAL, 40], 45, 0, [5, 6, 2], [13, 14, 16], 3, 2, (40, 110, 230)),
    (7, "Viper", 2, [BUMP, 80], 58, 0, [3, 4], [4, 6, 11, 14], 2, 2, (25, 195, 179)),
    (8, "Titan", 1, [SCORE, 150], 70, 0, [5, 6], [13, 15, 16], 3, 3, (140, 150, 165)),
    (9, "Echo", 2, [MONEY, 1200], 0, 1, [7, 8, 1], [17, 19, 20], 4, 1, (255, 110, 180)),
    (10, "Jet", 2, [MONEY, 1800], 0, 2, [2, 3, 4], [7, 10, 12], 1, 3, (60, 60, 75)),
    (11, "Zephyr", 2, [MONEY, 2400], 0, 4, [7, 8], [18, 20, 5], 4, 2, (110, 200, 255)),
    (12, "Kong", 1, [MONEY, 3000], 0, 6, [5, 6, 1], [9, 13, 15, 16], 3, 3, (150, 95, 50)),
]


# --------------------------------------------------------------------------------------------------
# Balls. Ball 1 is free. Every other ball can be won by the shop's random purchase; five are also
# earned by a play statistic, four are offered for a video at their road level (10, 22, 38, 52:
# apart from the court levels 5, 13, 25 and from the video roles' levels). The number of a
# Money condition is the ball's price if it is ever sold on its own.

BALLS = [
    # id, unlockType, videoUnlock
    (1, [], 0),
    (2, [SCORE, 10], 0),
    (3, [STEAL, 5], 0),
    (4, [MONEY, 150], 10),
    (5, [BUMP, 15], 0),
    (6, [MONEY, 200], 22),
    (7, [SCORE, 40], 0),
    (8, [MONEY, 260], 38),
    (9, [STEAL, 25], 0),
    (10, [MONEY, 330], 52),
    (11, [BUMP, 60], 0),
    (12, [MONEY, 400], 0),
]

# Price of the next random ball, indexed by the number of balls already owned (entry 0 is never
# charged because ball 1 is owned from the start). Early balls come every few wins.
UNLOCK_BALL = [100, 100, 150, 200, 250, 300, 360, 420, 480, 550, 620, 700]
assert len(UNLOCK_BALL) == len(BALLS)


# --------------------------------------------------------------------------------------------------
# Shot meter. Difficulty 1 (a newcomer) has a wide good zone and a wide perfect zone; difficulty 5
# narrows both. Several layouts per difficulty move the zones so that the tap cannot be learned
# by rhythm alone. The run of the swept meter ends (the automatic release) left of every good
# zone of its difficulty, so not tapping is always a miss.

GOOD_WIDTH = {1: 50, 2: 44, 3: 38, 4: 32, 5: 26}
PERFECT_WIDTH = {1: 16, 2: 13, 3: 10, 4: 8, 5: 6}
DIAL_CENTRES = [50, 42, 60]


def dial_rows():
    rows = []
    for d in range(1, 6):
        for k, c in enumerate(DIAL_CENTRES):
            gw, pw = GOOD_WIDTH[d], PERFECT_WIDTH[d]
            gb, ge = c - gw // 2, c + gw // 2
            pb, pe = c - pw // 2, c + pw // 2
            assert 0 <= gb < pb < pe < ge <= 100
            rows.append([d * 10 + k + 1, d, gb, ge, pb, pe])
    return rows


FINAL_POINTS = {1: [6, 10], 2: [6, 12], 3: [8, 14], 4: [10, 16], 5: [12, 18]}


def final_point_rows():
    rows = []
    for d in range(1, 6):
        lowest_good = min(c - GOOD_WIDTH[d] // 2 for c in DIAL_CENTRES)
        for k, p in enumerate(FINAL_POINTS[d]):
            assert p < lowest_good
            rows.append([d * 10 + k + 1, d, p])
    return rows


# Chance in percent that a release in the good zone (but not the perfect one) drops off the rim.
SHOOT_RATES = {1: 75, 2: 65, 3: 55, 4: 45, 5: 35}


# --------------------------------------------------------------------------------------------------
# Dunk cameras. The dunk area is |x| < 40 and z > 400 up to the baseline at 510 (dunkAreaNum in
# the Global row); the enemy's dunks are mirrored onto the same areas. Three columns by two bands,
# overlapping so that every point of the area lies strictly inside at least one row:
#   x: (-46, -8), (-12, 12), (8, 46)      z: (398, 452), (448, 512)
# Two set-ups per area are drawn at random. The last row covers nothing: it is the fallback for a
# position outside every area.
#
# A set-up is four key poses: the run-up (the dunk's first frame, the dunker still on the floor 70
# to 90 short of the basket), just before the impact, just after it, and the landing. The camera
# is placed relative to the dunker's head and facing, so it travels with him; each pose is written
# as where the camera stands and the point it looks at, both in court units along his right, up
# and forward directions from his head (he faces the basket, so the rim lies straight ahead). The
# picture is a portrait one, narrow across: the set-ups keep the dunker and the rim one above the
# other or one behind the other, never side by side, and stand 40 to 70 away so that the ball in
# his hands never fills the view.

def aim(cam, target):
    """A key pose: the table keeps the camera's offset in thirds of a unit (the game multiplies
    by 3) and the angles of its look relative to the dunker's facing: pitch (down is positive),
    yaw (to his right is positive), no roll."""
    dr, du, df = (t - c for t, c in zip(target, cam))
    yaw = math.degrees(math.atan2(dr, df))
    pitch = -math.degrees(math.atan2(du, math.hypot(dr, df)))
    return (tuple(round(c / 3, 2) for c in cam), (round(pitch, 1), round(yaw, 1), 0))


def setup(poses):
    return [aim(cam, target) for cam, target in poses]


def mirror(poses):
    """The same set-up seen from the dunker's other side."""
    return [((-c[0], c[1], c[2]), (-t[0], t[1], t[2])) for c, t in poses]


def lens_frames(keys):
    return [list(k[0]) + list(k[1]) for k in keys]


# Behind his outer shoulder: the run-up along the line to the rim, then low under the slam.
REAR_QUARTER = [((-42, 4, -48), (0, 6, 25)), ((-36, -12, -30), (0, 6, 10)),
                ((-38, -14, -28), (0, 0, 6)), ((-52, 6, -44), (0, -18, 10))]
# Behind his shoulder, a little above his head at the slam so the ball shows over it: the rise
# reads from the floor up to the rim.
CHASE_UP = [((14, -4, -62), (0, 10, 50)), ((22, 2, -44), (0, 8, 10)),
            ((22, 2, -42), (0, 4, 8)), ((18, 10, -72), (0, -14, 10))]
# Ahead of him beside the basket, low, looking back as he flies in; wide enough to the side that
# a ball swung behind his head stays in sight.
LOW_FRONT = [((34, -18, 58), (0, 2, 5)), ((42, -18, 22), (0, 6, 0)),
             ((44, -20, 18), (0, 0, 0)), ((50, -8, 22), (0, -18, 0))]
# High on the court side, looking down on the slam and the crowd of players under it.
HIGH_WIDE = [((48, 42, -26), (0, -8, 18)), ((40, 30, -14), (0, 0, 8)),
             ((40, 28, -12), (0, -6, 6)), ((56, 44, -34), (0, -20, 10))]

AREAS = [
    # name, x centre, z centre, length (x), width (z), set-ups, field of view
    ("left far", -27, 425, 38, 54, [setup(REAR_QUARTER), setup(CHASE_UP)], 62),
    ("centre far", 0, 425, 24, 54, [setup(LOW_FRONT), setup(CHASE_UP)], 60),
    ("right far", 27, 425, 38, 54, [setup(mirror(REAR_QUARTER)), setup(mirror(CHASE_UP))], 62),
    # Coming in along the baseline: the court lies to his right from the left, to his left from
    # the right, and the camera stands on that side.
    ("left near", -27, 480, 38, 64, [setup(HIGH_WIDE), setup(LOW_FRONT)], 66),
    ("centre near", 0, 480, 24, 64, [setup(CHASE_UP), setup(LOW_FRONT)], 64),
    ("right near", 27, 480, 38, 64, [setup(mirror(HIGH_WIDE)), setup(mirror(LOW_FRONT))], 66),
]
FALLBACK = setup(CHASE_UP)


def dunk_lens_rows():
    rows = []
    rid = 1
    for _, x, z, length, width, setups, fov in AREAS:
        for keys in setups:
            frames = lens_frames(keys)
            rows.append([rid, [x, 0, z], length, width,
                         [list(k[0]) for k in keys], [list(k[1]) for k in keys],
                         fov] + frames)
            rid += 1
    # Fallback: the chase from behind, covering no area.
    frames = lens_frames(FALLBACK)
    rows.append([rid, [0, 0, 455], 0, 0, [list(k[0]) for k in FALLBACK],
                 [list(k[1]) for k in FALLBACK], 64] + frames)
    return rows


# --------------------------------------------------------------------------------------------------
# The Global row.

GLOBAL = [
    260.0,            # role_fireSpeed: the burst after a won charge (top running speed is 160)
    1,                # role_attriID
    1, 1, 1,          # baseRoleID, baseBallID, baseSceneID
    [40, 400],        # dunkAreaNum: dunk area half width and inner edge (baskets at z = 485)
    50,               # diaCountAD: diamonds for a video in the shop
    UNLOCK_BALL,      # unlockBall
    [20, 50, 150],    # diaChest: small, medium and grand diamond chests
    100,              # diaProgress: diamonds of the road chest once every court is won
    [0.75, 0.9, 1.1], # tableTime: meter sweep seconds for the far, middle and close band
    [340, 200, 110],  # shootArea: the far, middle and close limits from the basket point
]
# The shooting range reaches 145 past the centre line: the opponents shoot only when their shot
# clock (a try every 5 to 10 s) finds the carrier in range, and at 280 it seldom did.


# --------------------------------------------------------------------------------------------------
# Ranks: seven tiers of three steps, the first at experience 0.

TIERS = ["Bronze", "Silver", "Gold", "Platinum", "Diamond", "Master", "Challenger"]
RANK_EXP = [0, 10, 25, 45, 70, 100, 140, 190, 250, 320, 400, 500, 620, 760, 920, 1100, 1300,
            1550, 1850, 2200, 2600]


def rank_rows():
    rows = []
    for i, exp in enumerate(RANK_EXP):
        tier, step = TIERS[i // 3], i % 3
        nxt = RANK_EXP[i + 1] - exp if i + 1 < len(RANK_EXP) else 0
        rows.append([i + 1, f"{tier} {'I' * (step + 1)}", step + 1, exp, nxt,
                     20 + 10 * i, 10 + 2 * (i // 3), -(i // 3), 2 + i // 3])
    return rows


# --------------------------------------------------------------------------------------------------
# League-mode difficulty steps for the first ten road levels: the lead the player must hold
# before a further point raises the opponents' level (difficulty 1, 2, 3, 4 and above). The first
# league match never gets harder; from level 11 on the step is 1 everywhere.

LEVEL_CHANGE = [
    (1, 99, 99, 99, 99),
    (2, 6, 8, 99, 99),
    (3, 5, 6, 8, 99),
    (4, 4, 5, 6, 8),
    (5, 4, 4, 5, 6),
    (6, 3, 4, 5, 5),
    (7, 3, 3, 4, 5),
    (8, 2, 3, 4, 4),
    (9, 2, 3, 3, 4),
    (10, 2, 2, 3, 3),
]


# --------------------------------------------------------------------------------------------------
# Leagues. A season lasts three days. The simulated opponents start from the LeagueNew scores of
# their place and grow every growCycle hours by integral, up to upperlimit (about two thirds of a
# season's growth, so the top stays reachable late in a season). A win adds its point margin to
# the player's league score (five times with the video); first place promotes.

LEAGUE_CONFIG_NEW = [
    # id, growCycle, integral, upperlimit, winreward, losereward
    (1, 8, 1, 6, 10, 5),
    (2, 6, 1, 8, 12, 6),
    (3, 6, 2, 16, 15, 8),
    (4, 4, 2, 24, 18, 9),
    (5, 4, 3, 36, 22, 11),
    (6, 3, 3, 48, 26, 13),
    (7, 3, 4, 64, 30, 15),
]

LEAGUE_SCORES = {
    1: [24, 20, 17, 14, 11, 8, 6, 4, 2, 0],
    2: [40, 34, 29, 24, 19, 15, 11, 7, 4, 1],
    3: [60, 52, 45, 38, 31, 25, 19, 13, 8, 3],
    4: [85, 74, 64, 54, 45, 36, 28, 20, 12, 5],
    5: [115, 100, 87, 74, 62, 50, 39, 28, 18, 8],
    6: [150, 131, 114, 97, 81, 66, 51, 37, 24, 11],
    7: [200, 175, 152, 130, 109, 89, 70, 51, 33, 15],
}
REWARD_BASE = [120, 90, 70, 55, 45, 35, 28, 22, 16, 10]
REWARD_FACTOR = {1: 1.0, 2: 1.5, 3: 2.0, 4: 3.0, 5: 4.0, 6: 5.5, 7: 7.5}


def league_rows():
    rows = []
    for place in range(1, 11):
        scores = [LEAGUE_SCORES[t][place - 1] for t in range(1, 8)]
        rewards = [int(round(REWARD_BASE[place - 1] * REWARD_FACTOR[t] / 5.0)) * 5 for t in range(1, 8)]
        rows.append([place] + scores + rewards)
    return rows


def league_config_rows():
    rows = []
    for (tid, grow, integral, upper, win, lose) in LEAGUE_CONFIG_NEW:
        top = tid == 7
        promotion = 0 if top else 1          # only first place moves up
        relegation = 10 - promotion          # nobody drops within a season
        rows.append([tid, TIERS[tid - 1], promotion, relegation, 0, grow,
                     LEAGUE_SCORES[tid][0], 0, 0, upper, win, lose])
    return rows


# --------------------------------------------------------------------------------------------------
# Movement and hit attributes. Speeds are court units per second (the court is 360 by 1020).
#
# What decides a match is who wins a collision (the higher move type, facing: Hold < Runing <
# Sprinting) and who is first to the ball it knocks loose. So:
#   * The user's player runs 160 (148 with the ball) but sprints only in the fire burst of a won
#     charge (his threshold, 170, lies above his top speed): on foot he runs, and an opponent
#     who sprints into him head-on wins. A user who sprinted all the time would never lose a
#     clash from the front, steal every ball a step after it was picked up, and no level could
#     push back. He recovers from a knock-back in 0.6 s, on the spot.
#   * A computer player that wins a clash still recoils (a knock-back of its own), so the loose
#     ball goes to whoever is up first: easy opponents recoil for 0.45 s, far and long enough
#     for the user to win it back; hard ones for 0.25 s and hardly move, so the one who knocked
#     the user down usually takes the ball himself.
#   * Opponents sprint at their top speed; the easy ones only near it (long after a knock-down,
#     on a straight run), the hard ones almost at once. Difficulty 1 runs 118 and carries the
#     ball at 128: slow to chase, but a ball they win near the middle can get away, and the
#     user, at 160, still catches every carrier he goes after. Difficulty 5 runs 156 and carries
#     it at 148, nearly as fast as the user runs.
#   * The user's teammates are slower than he is (128 and 134): helpers, not the ones who win
#     the match; difficulty 1 opponents race them evenly for a loose ball, difficulty 5 ones
#     beat them to it.
# Knocked-flying enemies stay down longer at low difficulty.

def attri(light, heavy, vmax, vball, tmin, tmax, tball, decel, acc, accball, hit, fly, dodge,
          idle, sprint):
    return [light, heavy, vmax, vball, tmin, tmax, tball, decel, acc, accball, hit, fly, dodge,
            idle, sprint]


ROLE_ATTRI = {
    1: attri(110, 260, 160, 148, 6, 40, 14, 2, 3.0, 2.6, 0.6, 1.2, 0.3, 8, 170),    # the user
    2: attri(120, 260, 128, 116, 5, 36, 12, 2, 2.6, 2.3, 0.5, 1.3, 0.3, 8, 120),    # teammate
    3: attri(130, 280, 134, 118, 5, 34, 11, 2, 2.8, 2.2, 0.5, 1.3, 0.3, 8, 124),    # teammate, strong
    101: attri(60, 200, 70, 55, 2, 16, 6, 2, 1.5, 1.2, 1.0, 2.5, 0.5, 6, 200),    # tutorial enemy
    102: attri(80, 260, 165, 155, 7, 44, 16, 2, 3.4, 3.0, 0.35, 1.0, 0.3, 8, 135),  # tutorial user
}
ENEMY_MAX = {1: 118, 2: 126, 3: 136, 4: 146, 5: 156}
ENEMY_BALL = {1: 128, 2: 134, 3: 139, 4: 146, 5: 148}
ENEMY_SPRINT = {1: 115, 2: 120, 3: 121, 4: 121, 5: 120}
ENEMY_HIT = {1: 0.45, 2: 0.4, 3: 0.35, 4: 0.28, 5: 0.25}   # knock-back recovery, s
ENEMY_LIGHT = {1: 70, 2: 65, 3: 60, 4: 55, 5: 50}          # knock-back speed
for d in range(1, 6):
    i = d - 1
    # runners (attack-minded) 10 + d, chasers (defence-minded) 20 + d
    ROLE_ATTRI[10 + d] = attri(ENEMY_LIGHT[d], 240 + 10 * i, ENEMY_MAX[d], ENEMY_BALL[d],
                               3 + 0.5 * i, 26 + 4 * i, 8 + i, 2, 2.0 + 0.3 * i, 1.8 + 0.2 * i,
                               ENEMY_HIT[d], 2.2 - 0.2 * i, 0.4, 8, ENEMY_SPRINT[d])
    ROLE_ATTRI[20 + d] = attri(ENEMY_LIGHT[d], 250 + 10 * i, ENEMY_MAX[d] + 6, ENEMY_BALL[d] - 6,
                               3.5 + 0.5 * i, 30 + 4 * i, 8 + i, 2, 2.2 + 0.3 * i, 1.8 + 0.2 * i,
                               ENEMY_HIT[d], 2.2 - 0.2 * i, 0.4, 8, ENEMY_SPRINT[d])


# AI re-decision times (seconds) and distances: the main difference between an easy and a hard
# opponent is how quickly he reacts.
def action(turnback, off_min, off_max, to_ball, td_min, td_max, to_near, rush, dodge, check):
    return [turnback, off_min, off_max, to_ball, td_min, td_max, to_near, rush, dodge, check]


ROLE_ACTION_ATTRI = {
    1: action(0.6, 30, 60, 0.5, 230, 290, 0.6, 35, 0.45, 55),   # teammate
    2: action(0.5, 25, 50, 0.4, 240, 300, 0.45, 35, 0.4, 60),   # teammate, pressing
}
for d in range(1, 6):
    i = d - 1
    react = [1.0, 0.85, 0.65, 0.5, 0.4][i]
    ROLE_ACTION_ATTRI[10 + d] = action(round(react + 0.1, 2), 40 - 5 * i, 80 - 8 * i,
                                       round(react - 0.05, 2), 200 + 15 * i, 260 + 15 * i,
                                       react, 40 - 2 * i, round(0.7 - 0.1 * i, 2), 45 + 6 * i)
    ROLE_ACTION_ATTRI[20 + d] = action(round(react, 2), 35 - 4 * i, 70 - 6 * i,
                                       round(react - 0.15, 2), 210 + 15 * i, 270 + 15 * i,
                                       round(react - 0.1, 2), 36 - 2 * i, round(0.6 - 0.08 * i, 2),
                                       50 + 5 * i)


# --------------------------------------------------------------------------------------------------
# Line-ups. aiGroup = the states for [I hold the ball, a teammate holds it, an opponent holds it,
# the ball is free]. Team 0 is the player's team (slot 1 is the user's own player, steered by the
# finger; his states are never used); teams 1 to 5 are the opponents at difficulty 1 to 5.
#
# The user's teammates help without deciding the match. While he carries the ball they run ahead
# to the basket line (an outlet, and nobody clusters round him). While an opponent carries it
# they keep to the user's side, away from opponents: stealing is the user's job. If they all
# hunted the carrier, every enemy attack would end a step after it began and no difficulty could
# score. On a free ball three go for it and one charges the opponent nearest to it.
#
# Opponents mark the carrier (DefendHolder: intercept in front of him, then run alongside),
# charge him or whoever is nearest the ball (AttackBumpNearest) and fall back to the basket
# (DefendShot). Even the easiest team marks the carrier with two: a knock-down near the middle is
# its only way to a short attack of its own (the user outruns it on a long one), and keepers
# alone would leave it none. Each level adds a charger or a marker in place of a keeper, up to
# three markers and two chargers at difficulty 5.

TEAM0 = [
    ([ATTACK_DODGE, ATTACK_ORBIT, DEFEND_HOLDER, TO_BALL], 1, 1),
    ([ATTACK_DODGE, ATTACK_SHOT, GO_AND_DODGE, TO_BALL], 2, 1),
    ([ATTACK_SHOT, ATTACK_SHOT, GO_AND_DODGE, TO_BALL], 3, 2),
    ([ATTACK_DODGE, ATTACK_SHOT, GO_AND_DODGE, TO_BALL], 2, 1),
    ([ATTACK_SHOT, ATTACK_SHOT, GO_AND_DODGE, ATTACK_BUMP_NEAREST], 3, 2),
]
ENEMY_GROUPS = {
    1: [[1, 5, 3, 6], [2, 5, 4, 6], [2, 4, 4, 4], [1, 5, 3, 6], [2, 4, 4, 4]],
    2: [[1, 5, 3, 6], [2, 5, 7, 6], [2, 4, 4, 4], [1, 5, 3, 6], [2, 4, 4, 4]],
    3: [[1, 5, 3, 6], [2, 7, 7, 6], [1, 4, 3, 6], [2, 5, 7, 6], [1, 4, 4, 4]],
    4: [[1, 5, 3, 6], [2, 7, 7, 6], [1, 5, 3, 6], [2, 7, 4, 6], [1, 4, 7, 4]],
    5: [[1, 5, 3, 6], [2, 7, 7, 6], [1, 5, 3, 6], [1, 7, 7, 6], [2, 4, 3, 6]],
}


def team_rows():
    rows = []
    rid = 1
    for slot, (group, at, act) in enumerate(TEAM0, start=1):
        rows.append([rid, 0, slot, group, at, act])
        rid += 1
    for d in range(1, 6):
        for slot, group in enumerate(ENEMY_GROUPS[d], start=1):
            presses = group[2] in (DEFEND_HOLDER, ATTACK_BUMP_NEAREST)
            base = 20 if presses else 10
            rows.append([rid, d, slot, group, base + d, base + d])
            rid += 1
    return rows


# --------------------------------------------------------------------------------------------------
# Which roles the opponents wear: every role, over the rank ranges 1-7, 8-14 and 15-21. Only roles
# whose team colour reads clearly apart from the player's are listed (the court is tinted in both
# colours), never the player's own role. The higher ranges lean on the later, larger characters.

def colour_distance(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


def role_group_rows():
    colours = {r[0]: r[10] for r in ROLES}
    rows = []
    rid = 1
    for role in sorted(colours):
        others = [o for o in sorted(colours) if o != role
                  and colour_distance(colours[o], colours[role]) >= 110]
        assert len(others) >= 5, (role, others)
        # ranks 1-7: the whole contrasting cast; 8-14: without the two first roles;
        # 15-21: the later half of the cast.
        ranges = [(1, 7, others), (8, 14, [o for o in others if o > 2] or others),
                  (15, 21, others[len(others) // 2:])]
        for start, end, skins in ranges:
            assert role not in skins and skins
            rows.append([rid, role, start, end, skins])
            rid += 1
    return rows


# --------------------------------------------------------------------------------------------------

def main() -> int:
    os.makedirs(OUT_DIR, exist_ok=True)

    write_table("BasicBall", [
        ("id", "int", "ball id"),
        ("resource", "string", "template Ball/<resource>"),
        ("unlockType", "int list", "condition$count or none when free"),
        ("levelUnlock", "int", "road level reward (0 none)"),
        ("videoUnlock", "int", "road level of the video offer (0 none)"),
    ], [[bid, f"ball{bid}", ut, 0, video] for bid, ut, video in BALLS])

    write_table("BasicRole", [
        ("id", "int", "role id"),
        ("resource", "string", "template Actor/<resource>"),
        ("modelType", "int", "1 large / 2 small"),
        ("unlockType", "int list", "condition$count or none when free"),
        ("levelUnlock", "int", "road level reward (0 none)"),
        ("videoUnlock", "int", "road level of the video offer (0 none)"),
        ("chestUnlock", "int", "card chest number (0 none)"),
        ("cheerAct", "int list", "show animations"),
        ("dunkAct", "int list", "Dunk ids"),
        ("standAct", "int", "stand and free pose"),
        ("colorGroup", "int", "1 warm / 2 cool / 3 neutral"),
        ("colorValue", "int list", "team colour r$g$b"),
    ], [[rid, "BM_" + name, model, ut, 0, video, chest, cheers, dunks, stand, group, list(rgb)]
        for rid, name, model, ut, video, chest, cheers, dunks, stand, group, rgb in ROLES])

    write_table("BasicScene", [
        ("id", "int", "court id"),
        ("resource", "string", "court name"),
        ("unlockType", "int list", "condition$count or none when free"),
        ("unlockNumber", "int", "won matches on the road to this court (0 none)"),
    ], [list(s) for s in SCENES])

    write_table("Dial", [
        ("id", "int", "row"),
        ("difficulty", "int", "mode level 1-5"),
        ("good_begin", "int", "percent"),
        ("good_end", "int", "percent"),
        ("perfect_begin", "int", "percent"),
        ("perfect_end", "int", "percent"),
    ], dial_rows())

    write_table("Dunk", [
        ("id", "int", "dunk id (animation dunkNN)"),
        ("dunkActFrame", "int", "length in frames at 30 fps"),
        ("basketActID", "int", "basket animation 1 snap / 2 hang / 3 heavy"),
        ("basketActFrame", "int", "frame the rim reacts"),
        ("dunkLensFrameGroup", "int list", "camera key frames"),
        ("dunkLensSpeed", "float list", "time scale at start / key 1 / key 2"),
        ("touchFrame", "int list", "key frames (first = highest point)"),
        ("offsetNum", "int list of lists", "height$forward per key in 1/100 unit"),
    ], DUNKS)

    write_table("DunkLens", [
        ("id", "int", "row"),
        ("areaPosition", "float list", "area centre x$y$z"),
        ("areaLength", "float", "extent along x"),
        ("areaWidth", "float", "extent along z"),
        ("lensPosition", "float list of lists", "key offsets (reference)"),
        ("lensRotation", "float list of lists", "key angles (reference)"),
        ("field", "int", "field of view in degrees"),
        ("frame1Num", "float list", "key 1: right$up$forward$pitch$yaw$roll"),
        ("frame2Num", "float list", "key 2"),
        ("frame3Num", "float list", "key 3"),
        ("frame4Num", "float list", "key 4"),
    ], dunk_lens_rows())

    write_table("FinalPoint", [
        ("id", "int", "row"),
        ("difficulty", "int", "mode level 1-5"),
        ("final_point", "int", "end of the meter run in percent"),
    ], final_point_rows())

    write_table("Global", [
        ("role_fireSpeed", "float", "speed of the fire burst"),
        ("role_attriID", "int", "default attribute row"),
        ("baseRoleID", "int", "first role"),
        ("baseBallID", "int", "first ball"),
        ("baseSceneID", "int", "first court"),
        ("dunkAreaNum", "int list", "dunk area half width$inner edge"),
        ("diaCountAD", "int", "diamonds per shop video"),
        ("unlockBall", "int list", "random ball price by balls owned"),
        ("diaChest", "int list", "card chest diamonds small$medium$grand"),
        ("diaProgress", "int", "road chest diamonds"),
        ("tableTime", "float list", "meter sweep seconds far$middle$close"),
        ("shootArea", "int list", "shot range limits far$middle$close"),
    ], [GLOBAL])

    league_columns = [("id", "int", "final place")]
    league_columns += [(f"Score{t.lower()}", "int", f"start score in {t}") for t in TIERS]
    league_columns += [(f"reward{t.lower()}", "int", f"season reward in {t}") for t in TIERS]
    write_table("League", league_columns, league_rows())

    write_table("LeagueConfig", [
        ("id", "int", "tier"),
        ("stepName", "string", "tier name"),
        ("promotionZone", "int", "places that move up"),
        ("relegationZone", "int", "places kept after the promotion zone"),
        ("degradedZone", "int", "unused"),
        ("growCycle", "int", "hours per growth step"),
        ("promotionIntegral", "int", "score of first place at season start"),
        ("relegationIntegral", "int", "unused"),
        ("degradedIntegral", "int", "unused"),
        ("upperlimit", "int", "most growth per season"),
        ("winreward", "int", "diamonds per point of a won match"),
        ("losereward", "int", "diamonds shown for a lost match"),
    ], league_config_rows())

    write_table("LeagueConfigNew", [
        ("id", "int", "tier"),
        ("stepName", "string", "tier name"),
        ("growCycle", "int", "hours per growth step"),
        ("integral", "int", "growth per step"),
        ("upperlimit", "int", "most growth per season"),
        ("winreward", "int", "diamonds per point of a won match"),
        ("losereward", "int", "diamonds shown for a lost match"),
    ], [[tid, TIERS[tid - 1], grow, integral, upper, win, lose]
        for tid, grow, integral, upper, win, lose in LEAGUE_CONFIG_NEW])

    write_table("LeagueNew", league_columns, league_rows())

    write_table("LevelChange", [
        ("id", "int", "road level"),
        ("gradient1", "int", "lead to step up from difficulty 1"),
        ("gradient2", "int", "from 2"),
        ("gradient3", "int", "from 3"),
        ("gradient4", "int", "from 4 and above"),
    ], [list(r) for r in LEVEL_CHANGE])

    write_table("Rank", [
        ("id", "int", "rank"),
        ("stepName", "string", "shown name"),
        ("stepLv", "int", "step in tier"),
        ("rankExp", "int", "experience to reach"),
        ("rankAdd", "int", "experience to the next rank"),
        ("award", "int", "diamonds on reaching"),
        ("roundWin", "int", "experience per win"),
        ("roundLose", "int", "experience per loss"),
        ("roundAdd", "int", "streak bonus"),
    ], rank_rows())

    write_table("RoleActionAttri", [
        ("id", "int", "row"),
        ("m_TurnBackRetime", "float", "DefendShot re-decision s"),
        ("m_BallOffMin", "float", "ball offset min"),
        ("m_BallOffMax", "float", "ball offset max"),
        ("m_ToBallRetime", "float", "ToBall re-decision s"),
        ("m_TouchDownOffMin", "float", "baseline offset min"),
        ("m_TouchDownOffMax", "float", "baseline offset max"),
        ("m_ToNearRetime", "float", "AttackBumpNearest re-decision s"),
        ("m_RushStopDistance", "float", "rush stop distance"),
        ("m_DodgeRetime", "float", "dodge re-decision s"),
        ("m_CheckDistance", "float", "dodge check distance"),
    ], [[k] + v for k, v in sorted(ROLE_ACTION_ATTRI.items())])

    write_table("RoleAttri", [
        ("id", "int", "row"),
        ("m_LightHitStr", "float", "knock-back speed"),
        ("m_HeavyHitStr", "float", "knock-flying speed"),
        ("m_MaxSpeed", "float", "top speed"),
        ("m_MaxSpeedWithBall", "float", "top speed with the ball"),
        ("m_TurnSpeedMin", "float", "slowest turn"),
        ("m_TurnSpeedMax", "float", "fastest turn"),
        ("m_TurnSpeedWithBall", "float", "turn with the ball"),
        ("m_Decel", "float", "unused"),
        ("m_Accel", "float", "acceleration"),
        ("m_AccelWithBall", "float", "acceleration with the ball"),
        ("m_HitTime", "float", "knock-back recovery s"),
        ("m_HitFlyTime", "float", "knock-flying recovery s"),
        ("m_DodgeTime", "float", "unused"),
        ("m_IdleSpeed", "float", "below this: idle animation"),
        ("m_SprintSpeed", "float", "above this: sprinting"),
    ], [[k] + v for k, v in sorted(ROLE_ATTRI.items())])

    write_table("RoleGroup", [
        ("id", "int", "row"),
        ("role", "int", "the player's role"),
        ("start", "int", "first rank"),
        ("end", "int", "last rank"),
        ("enemySkin", "int list", "roles the opponents may wear"),
    ], role_group_rows())

    write_table("Shoot", [
        ("id", "int", "mode level"),
        ("frame_hit_rate", "int", "percent of good-zone shots that drop"),
        ("dial", "int", "dial number"),
    ], [[lvl, rate, lvl] for lvl, rate in sorted(SHOOT_RATES.items())])

    write_table("Team", [
        ("id", "int", "row"),
        ("teamID", "int", "0 the player's team / 1-5 opponents by difficulty"),
        ("teamPlayerID", "int", "slot 1-5"),
        ("aiGroup", "int list", "states: holding$mate holds$opponent holds$free"),
        ("attriID", "int", "RoleAttri row"),
        ("actionAttriID", "int", "RoleActionAttri row"),
    ], team_rows())
    return 0


if __name__ == "__main__":
    sys.exit(main())
