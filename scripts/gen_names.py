#!/usr/bin/env python3
"""Writes the handles of the simulated players to assets/names/PlayerNames.txt.

The world ranking and the league show thousands of other "players"; their names come from this
list, read by position. The handles are invented here from word parts and invented syllables, in
the styles people pick for game handles (CamelCase words, digits, underscores, the odd letter
swapped for a digit). No real person's name is used: the word lists hold no surnames or
celebrity names, and no brand or character names.

Rules the game relies on:
  * separated by commas, nothing else (no spaces, no newline at the end): the game splits the
    text at every comma;
  * at least 2000 names (a player's name offset is drawn from 0 to 1999) and fewer than 9900
    (ids from 9900 up are the player's own slot in the world ranking, past the end of the list);
  * every name unique, printable ASCII, 3 to 15 characters.

Deterministic: the same seed gives the same file byte for byte.

    python3 scripts/gen_names.py
"""

from __future__ import annotations

import os
import random
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "names", "PlayerNames.txt")
COUNT = 3200
SEED = 20240617

ADJECTIVES = [
    "Swift", "Iron", "Lucky", "Sneaky", "Turbo", "Golden", "Silent", "Cosmic", "Frosty", "Mighty",
    "Rapid", "Wild", "Crazy", "Electric", "Shadow", "Neon", "Pixel", "Atomic", "Sleepy", "Fuzzy",
    "Chill", "Spicy", "Salty", "Royal", "Lunar", "Solar", "Rusty", "Bouncy", "Jumpy", "Clutch",
    "Hyper", "Mega", "Ultra", "Epic", "Brave", "Quiet", "Sunny", "Stormy", "Frozen", "Blazing",
    "Tiny", "Giant", "Silver", "Crimson", "Azure", "Jade", "Amber", "Velvet", "Lazy", "Dizzy",
    "Happy", "Grumpy", "Witty", "Nimble", "Sly", "Bold", "Daring", "Fearless", "Zippy", "Snappy",
    "Funky", "Groovy", "Retro", "Cyber", "Mystic", "Noble", "Rowdy", "Steady", "Smooth", "Sharp",
    "Lofty", "Windy", "Misty", "Dusty", "Stealthy", "Cheeky", "Jolly", "Loud", "Rogue", "Prime",
]

NOUNS = [
    "Hoop", "Rim", "Dunk", "Baller", "Dribble", "Slam", "Jumper", "Rebound", "Alley", "Court",
    "Buzzer", "Swish", "Layup", "Fadeaway", "Brick", "Net", "Board", "Guard", "Tiger", "Falcon",
    "Panda", "Otter", "Wolf", "Fox", "Shark", "Comet", "Rocket", "Storm", "Thunder", "Blaze",
    "Ninja", "Wizard", "Pirate", "Viking", "Knight", "Ghost", "Dragon", "Yeti", "Mango", "Noodle",
    "Pickle", "Waffle", "Taco", "Biscuit", "Pretzel", "Muffin", "Nugget", "Pebble", "Cactus",
    "Meteor", "Vortex", "Byte", "Glitch", "Koala", "Badger", "Raven", "Hawk", "Lynx", "Moose",
    "Beetle", "Hornet", "Gecko", "Turtle", "Walrus", "Penguin", "Llama", "Bison", "Cobra", "Mantis",
    "Sprout", "Acorn", "Ember", "Spark", "Flare", "Glacier", "Canyon", "Summit", "Harbor", "River",
    "Pilot", "Ranger", "Rookie", "Captain", "Chief", "Champ", "Legend", "Maestro", "Bandit", "Ace",
    "Cannon", "Hammer", "Anvil", "Arrow", "Bolt", "Comet", "Echo", "Orbit", "Quasar", "Nova",
]

# Invented syllables for made-up names that read like handles, not like anyone's real name.
ONSETS = ["b", "br", "d", "dr", "f", "g", "gr", "k", "kr", "l", "m", "n", "p", "qu", "r", "s", "sk",
          "st", "t", "tr", "v", "vr", "z", "zh", "x"]
VOWELS = ["a", "e", "i", "o", "u", "ae", "oo", "y"]
CODAS = ["", "", "n", "x", "k", "z", "r", "th", "sh", "lt", "nk", "v"]

SUFFIXES = ["HD", "Pro", "GG", "TV", "Jr", "XL", "Max", "Go", "Up", "Zz", "OG", "Live"]
PREFIXES = ["x", "Mr", "The", "Lil", "Big", "DJ", "Its", "Not", "Real", "Just", "Only", "iAm"]

LEET = {"o": "0", "e": "3", "a": "4", "i": "1", "s": "5"}

# Word parts that must never appear in a handle.
BANNED = ["kill", "hate", "nazi", "sex", "porn", "drug", "dead"]


def invented(rng: random.Random) -> str:
    parts = []
    for _ in range(rng.choice([2, 2, 3])):
        parts.append(rng.choice(ONSETS) + rng.choice(VOWELS))
    word = "".join(parts) + rng.choice(CODAS)
    return word.capitalize()


def digits(rng: random.Random) -> str:
    r = rng.random()
    if r < 0.45:
        return str(rng.randint(1, 99))
    if r < 0.75:
        return str(rng.randint(100, 999))
    if r < 0.9:
        return str(rng.choice([7, 8, 11, 13, 21, 23, 24, 30, 33, 42, 69, 77, 88, 99]))
    return str(rng.randint(1990, 2012))


def leet(rng: random.Random, word: str) -> str:
    out = []
    swapped = False
    for ch in word:
        if not swapped and ch in LEET and rng.random() < 0.35:
            out.append(LEET[ch])
            swapped = True
        else:
            out.append(ch)
    return "".join(out)


def make(rng: random.Random) -> str:
    adj, noun = rng.choice(ADJECTIVES), rng.choice(NOUNS)
    style = rng.random()
    if style < 0.22:
        name = adj + noun
    elif style < 0.36:
        name = noun + digits(rng)
    elif style < 0.48:
        name = adj + noun + digits(rng)
    elif style < 0.58:
        name = (adj + "_" + noun).lower() if rng.random() < 0.5 else adj + "_" + noun
    elif style < 0.68:
        name = invented(rng) + (digits(rng) if rng.random() < 0.5 else "")
    elif style < 0.76:
        name = rng.choice(PREFIXES) + noun
    elif style < 0.83:
        name = noun + rng.choice(SUFFIXES)
    elif style < 0.90:
        name = leet(rng, (adj + noun).lower())
    elif style < 0.95:
        name = invented(rng) + rng.choice(NOUNS)
    else:
        name = noun.lower() + "_" + invented(rng).lower()
    return name


def acceptable(name: str) -> bool:
    if not (3 <= len(name) <= 15):
        return False
    if any(c in name for c in ", \t\r\n"):
        return False
    if not all(33 <= ord(c) < 127 for c in name):
        return False
    low = name.lower()
    return not any(b in low for b in BANNED)


def main() -> int:
    rng = random.Random(SEED)
    names: list[str] = []
    seen: set[str] = set()
    while len(names) < COUNT:
        n = make(rng)
        key = n.lower()
        if acceptable(n) and key not in seen:
            seen.add(key)
            names.append(n)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(",".join(names).encode("ascii"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
