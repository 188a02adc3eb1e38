#!/usr/bin/env python3
"""Writes the plan of the generated levels (41 to 200) for `zorvik-levels generate --plan`.

The levels come in runs of ten: a rest to open the run, a rising stretch with a second rest in the
middle, and a three-stage level to close it. Each run is a little harder than the one before, on a
steady fall of the random-play win rate, and leans on one kind of special block; from the sixth run
on the others join it. A level's win rate is the product of its stages' rates, so a hard level is
split into stages that are each still measurable in 1000 random games.

    python3 scripts/level_plan.py > /tmp/plan.json
    build/release/bin/zorvik-levels generate --plan /tmp/plan.json --into content

Everything is decided from the level number, so the plan is the same on every machine. A stage a
review turned down gets another seed in RESEEDS.
"""

import json
import math
import random
import sys

FIRST, LAST = 41, 200
RUN = 10
# Random-play win rate of the run's hardest ordinary level, first run and last.
TREND_FIRST, TREND_LAST = 0.008, 0.0015
# Ordinary levels of a run against the trend, by place in the run (0 and 5 are the rests, 9 the
# three-stage level that closes the run).
RISE = {1: 3.0, 2: 2.5, 3: 2.0, 4: 1.6, 6: 1.4, 7: 1.2, 8: 1.0, 9: 0.4}
# The rest that opens a run, first run and last; the one in the middle of a run is this much
# harder than the trend.
REST_FIRST, REST_LAST = 0.5, 0.25
MID_REST = 12.0
# How a level's rate is shared among its stages (exponents of the level's rate), the last hardest.
SPLITS = {1: [1.0], 2: [0.4, 0.6], 3: [0.28, 0.32, 0.40]}
# The fewest a stage may be asked for: below it 1000 random games measure it too coarsely.
STAGE_FLOOR = 0.01
THEMES = ["spawners", "boxed", "pairs", "statics", "mixed"]

# (name, ship, resolution, colours, blocks, lowest and highest win rate the generator reaches).
SHAPES = [
    ("small-low", "Small", [4, 2, 4], 4, 12, 0.25, 0.8),
    ("small-low-15", "Small", [4, 2, 4], 4, 15, 0.25, 0.8),
    ("small-mid", "Small", [4, 3, 4], 4, 18, 0.15, 0.8),
    ("small-mid-5", "Small", [4, 3, 4], 5, 18, 0.01, 0.6),
    ("small-tall", "Small", [4, 4, 4], 5, 24, 0.01, 0.6),
    ("big-flat", "Big", [6, 2, 8], 4, 18, 0.4, 0.8),
    ("big-flat-24", "Big", [6, 2, 8], 4, 24, 0.25, 0.6),
    ("big", "Big", [6, 3, 8], 5, 27, 0.01, 0.4),
    ("big-33", "Big", [6, 3, 8], 5, 33, 0.01, 0.15),
    ("big-6", "Big", [6, 3, 8], 6, 36, 0.01, 0.04),
    ("big-tall", "Big", [6, 4, 8], 6, 42, 0.01, 0.02),
]

# (level, stage) -> seed, for stages a review sent back.
RESEEDS = {}


def trend(run, runs):
    t = run / max(1, runs - 1)
    return math.exp(math.log(TREND_FIRST) * (1 - t) + math.log(TREND_LAST) * t)


def level_rate(level):
    runs = (LAST - FIRST + 1) // RUN
    run, place = divmod(level - FIRST, RUN)
    t = run / max(1, runs - 1)
    if place == 0:
        return REST_FIRST * (1 - t) + REST_LAST * t
    if place == 5:
        return min(0.4, trend(run, runs) * MID_REST)
    return trend(run, runs) * RISE[place]


def stage_count(level, rate):
    place = (level - FIRST) % RUN
    if place == 9:
        return 3
    for k in (1, 2, 3):
        if rate ** SPLITS[k][-1] >= STAGE_FLOOR * (1 if k == 1 else 2.5):
            return k
    return 3


def pick_shape(rate, ship, progress, rng):
    fits = [s for s in SHAPES if s[5] <= rate <= s[6]]
    own = [s for s in fits if s[1] == ship] or fits
    own.sort(key=lambda s: s[4])
    # Later levels lean to the bigger boxes, with some spread so neighbours differ.
    at = progress * (len(own) - 1) + rng.uniform(-1.0, 1.0)
    return own[max(0, min(len(own) - 1, round(at)))]


def specials(theme, shape, run, rest, rng):
    small = shape[1] == "Small"
    counts = {"spawners": 0, "spawnerBlocks": 3, "boxed": 0, "pairs": 0, "statics": 0}
    heavy = {
        "spawners": lambda: counts.update(spawners=1 if small else rng.choice([1, 2]),
                                          spawnerBlocks=rng.choice([3, 3, 6])),
        "boxed": lambda: counts.update(boxed=rng.randint(2, 3) if small else rng.randint(3, 6)),
        "pairs": lambda: counts.update(pairs=1 if small else rng.randint(2, 3)),
        "statics": lambda: counts.update(statics=rng.randint(1, 3) if small else rng.randint(2, 5)),
    }
    light = {
        "spawners": lambda: counts.update(spawners=1),
        "boxed": lambda: counts.update(boxed=rng.randint(1, 2)),
        "pairs": lambda: counts.update(pairs=1),
        "statics": lambda: counts.update(statics=rng.randint(1, 2)),
    }
    if rest:
        if rng.random() < 0.5:
            rng.choice(list(light.values()))()
        return counts
    if theme == "mixed":
        for name in light:
            if rng.random() < 0.6:
                light[name]()
        return counts
    heavy[theme]()
    # From the sixth run on the other kinds join the run's own.
    if run >= len(THEMES):
        for name in light:
            if name != theme and rng.random() < 0.35:
                light[name]()
    return counts


def level_plan(level):
    runs = (LAST - FIRST + 1) // RUN
    run, place = divmod(level - FIRST, RUN)
    progress = (level - FIRST) / (LAST - FIRST)
    rng = random.Random(level)
    rate = level_rate(level)
    k = stage_count(level, rate)
    theme = THEMES[run % len(THEMES)]
    first_ship = "Small" if (level % 2 == 0) == (k > 1) else "Big"
    stages = []
    for s, share in enumerate(SPLITS[k]):
        stage_rate = rate ** share
        ship = first_ship if s % 2 == 0 else ("Big" if first_ship == "Small" else "Small")
        shape = pick_shape(stage_rate, ship, progress, rng)
        targets = {
            "seed": RESEEDS.get((level, s + 1), level * 10 + s + 1),
            "ship": shape[1],
            "resolution": shape[2],
            "colours": shape[3],
            "blocks": shape[4],
        }
        targets.update(specials(theme, shape, run, place in (0, 5), rng))
        targets["winRate"] = round(stage_rate, 4)
        targets["tolerance"] = round(max(0.004, 0.2 * stage_rate), 4)
        stages.append(targets)
    return {"stages": stages}


def main():
    plan = {"firstLevel": FIRST, "levels": [level_plan(n) for n in range(FIRST, LAST + 1)]}
    json.dump(plan, sys.stdout, indent=1)
    sys.stdout.write("\n")


if __name__ == "__main__":
    main()
