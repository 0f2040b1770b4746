#!/usr/bin/env python3
"""Writes the shipped game tables of assets/Datas/ from the balance formulas below, plays the merge board
forward to check them, and writes the resulting numbers into assets/Datas/README.md.

    tools/make_tables.py            rewrite the tables, MapPaths.json and the README's numbers
    tools/make_tables.py --check    exit 1 when a written file differs from what this script writes

Every tunable is a constant near the top; the README explains each curve. A retune is one edit here and one
run of this script; commit the files it writes.
"""

import json
import math
import pathlib
import random
import struct
import sys

from generated import splice, write_or_check

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATAS = ROOT / "assets" / "Datas"

# ---------------------------------------------------------------------------------------------------------
# Defaults ("DefaultConfig.txt", row 1).

DEFAULTS = {
    "ID": 1,
    "Default_Gold": 1000,
    "Default_Diamond": 0,
    "Default_Stamina": 100,
    "Default_RevertStamina": 10,
    "Default_RecoverTime": 30,
    "Default_OnceGameStamina": 5,
    "Default_Sensitivity": 15,
    "Default_AcceleratedRewardNun": 3,
    "Default_AcceleratedTime": 150,
    "Default_GiftBoxNum": 6,
    "Default_OfflineTime": 300,
    "Default_AdReward_Stamina": 5,
}

# ---------------------------------------------------------------------------------------------------------
# Guns ("WeaponData.txt", "GunData.txt").

GUN_COUNT = 40
GUNS_PER_MODEL = 2           # consecutive gun levels that share one model
OUTPUT_BASE = 4              # coins per second of gun 1
# output(n + 1) / output(n) by the level n it starts from: (first level of the phase, factor). Every factor
# is above 2, so every merge raises the income; see the README for why the phases differ.
OUTPUT_GROWTH = [(1, 2.42), (6, 4.1)]
PRICE_BASE = 100             # shop coin price of gun 1 (the board's first price)
PRICE_GROWTH = 1.0629 ** 25  # the board price grows this much per new gun (about 25 purchases per gun)
SELL_SHARE = 0.25            # a sold gun returns this share of its shop price
INTERVAL_BASE_MS = 2000      # production tick of gun 1 on the board
INTERVAL_STEP_MS = 50        # added per gun level
DIAMOND_BASE = 20            # diamond price of gun 1
DIAMOND_STEP = 12            # added per gun level
DAMAGE_BASE = 10             # battle damage of a standard shot of gun 1
DAMAGE_STEP = 4              # added per gun level
SHOW_DAMAGE_FACTOR = 10      # the number shown for a hit is this multiple of the real damage
SHOOT_TIME_GAIN = 0.006      # each gun level shoots this share faster than the one below

# Per model: name and type (1 handgun, 2 shotgun, 3 submachine gun, 4 rifle).
MODELS = [
    ("Glock", 1), ("P228", 1), ("UMP45", 3), ("M870", 2), ("MP5", 3),
    ("M4A1", 4), ("SPAS-12", 2), ("AK47", 4), ("P90", 3), ("SCAR", 4),
    ("AA-12", 2), ("FAMAS", 4), ("Vector", 3), ("AUG", 4), ("Saiga", 2),
    ("M16", 4), ("G36", 4), ("Uzi", 3), ("KSG", 2), ("HK416", 4),
]

# Per type: seconds between trigger pulls, bullets per pull, bullets per second within a pull, magazine,
# stability, damage factor against a standard shot.
TYPE_STATS = {
    1: dict(shoot_time=0.40, combo=1, fire_rate=10.0, magazine=12, stability=0.80, damage=1.00),
    2: dict(shoot_time=0.90, combo=1, fire_rate=10.0, magazine=8, stability=0.50, damage=2.20),
    3: dict(shoot_time=0.45, combo=3, fire_rate=12.0, magazine=36, stability=0.60, damage=0.45),
    4: dict(shoot_time=0.35, combo=2, fire_rate=10.0, magazine=30, stability=0.70, damage=0.70),
}

# ---------------------------------------------------------------------------------------------------------
# Enemies ("ActorData.txt" and their guns in "GunData.txt").

# Enemy guns: id, name, model, type, seconds between pulls, bullets per pull, bullets per second, magazine,
# damage per effective hit (two of three enemy bullets that meet something do nothing).
ENEMY_GUNS = [
    ("101", "Enemy Pistol", "Gun_01", 1, 1.40, 1, 8.0, 10, 4),
    ("102", "Enemy SMG", "Gun_03", 3, 1.60, 3, 10.0, 30, 2),
    ("103", "Enemy Shotgun", "Gun_04", 2, 1.80, 1, 8.0, 6, 5),
    ("104", "Enemy Rifle", "Gun_06", 4, 1.20, 2, 8.0, 30, 2),
    ("105", "Enemy Heavy Rifle", "Gun_08", 4, 1.30, 3, 10.0, 30, 2),
    ("106", "Enemy Boss Gun", "Gun_10", 4, 1.00, 3, 12.0, 45, 2),
]

# Enemy kinds: id, body (1 = the second enemy model, 0 = the first), gun, first level it appears in.
ACTORS = [
    ("1001", 0, "101", 1),
    ("1002", 1, "101", 3),
    ("1003", 0, "102", 6),
    ("1004", 1, "103", 11),
    ("1005", 0, "104", 16),
    ("1006", 1, "105", 24),
    ("1007", 0, "105", 31),
    ("1008", 1, "106", 10),  # the boss of every tenth level
]
BOSS_ACTOR = "1008"

# ---------------------------------------------------------------------------------------------------------
# Levels ("LevelConfigData.txt", "QZLevelData.txt").

LEVEL_COUNT = 40
FIRST_LEVEL_ID = 10001
BOSS_EVERY = 10
# Maps by blocks of levels: "002" is the snowy map, "006" and "007" the two added scenes.
MAP_BLOCKS = [("001", 6), ("002", 6), ("003", 6), ("004", 6), ("005", 6), ("006", 5), ("007", 5)]
RECOMMEND_PER_LEVEL = 0.95   # recommended gun = 1 + this x (level number - 1), rounded
TRY_GUN_ABOVE = 3            # the try gun is this many levels above the gun the player holds on arrival
HITS_FIRST = 3.0             # standard shots of the recommended gun that kill an enemy, first level
HITS_LAST = 4.0              # ... and last level
BOSS_HP_FACTOR = 1.1         # enemy hit points of a boss level against a plain one
ENEMIES_FIRST = 3            # enemies of the first level
ENEMIES_PER_LEVEL = 0.22     # enemies added per level
BOSS_EXTRA_ENEMIES = 1
SCRIPT_SEED = 20240501       # the enemy kinds of each turn are drawn with this seed

# Path points (children of "MapPathPoint" in every map, named "<path>_<point>"). Player paths 1..5 lead to
# stations 1..5; the enemy paths of station s are 10 s + 1 .. 10 s + 6.
STATIONS = 5
ENEMY_SLOTS = 6
STATION_SPACING = 16.0
# Per map: how wide the enemy line spreads (1 = 16 units from the leftmost to the rightmost slot).
MAP_WIDTH = {"001": 1.0, "002": 1.2, "003": 0.9, "004": 1.0, "005": 1.1, "006": 1.0, "007": 0.7}

# ---------------------------------------------------------------------------------------------------------
# Shop, tasks, roulette ("ProductData.txt", "TaskConfig.txt", "ZhuanPanConfig.txt").

# Diamond packs (type 1): diamonds, tier-1/2/3 prices in US dollars, discount label.
DIAMOND_PACKS = [
    (100, 0.99, 0.79, 0.49, ""),
    (550, 4.99, 3.99, 2.49, "+10%"),
    (1200, 9.99, 7.99, 4.99, "+20%"),
    (2500, 19.99, 15.99, 9.99, "+25%"),
    (6500, 49.99, 39.99, 24.99, "+30%"),
    (14000, 99.99, 79.99, 49.99, "+40%"),
]
# The starter gift 20001: diamonds, stamina, gold, prices, removes ads.
GIFT = dict(diamonds=500, stamina=100, gold=50000, prices=(2.99, 2.49, 1.49))

# Tasks: id, text, pool (0 plain, 1 video), type, target (the gun id for type 4), reward type (0 gold in gun
# prices, 1 diamonds, 2 stamina), reward amount.
TASKS = [
    (0, "Kill 10 enemies", 0, 0, 10, 0, 2.0),
    (1, "Merge guns 10 times", 0, 5, 10, 1, 20),
    (2, "Win 2 levels", 0, 1, 2, 2, 10),
    (3, "Get 5 head shots", 0, 3, 5, 0, 3.0),
    (4, "Spin the wheel once", 1, 7, 1, 1, 30),
    (5, "Own the LV.8 gun", 0, 4, 8, 1, 50),
    (6, "Kill 20 enemies", 0, 0, 20, 0, 3.0),
    (7, "Win 3 levels", 0, 1, 3, 2, 10),
    (8, "Merge guns 20 times", 0, 5, 20, 1, 20),
    (9, "Get 10 head shots", 0, 3, 10, 0, 4.0),
    (10, "Collect 100 diamonds", 0, 6, 100, 2, 15),
    (11, "Own the LV.30 gun", 0, 4, 30, 1, 60),
    (12, "Kill 40 enemies", 0, 0, 40, 1, 40),
    (13, "Watch 2 videos", 1, 2, 2, 1, 20),
    (14, "Watch 3 videos", 1, 2, 3, 0, 5.0),
    (15, "Watch 5 videos", 1, 2, 5, 1, 50),
    (16, "Spin the wheel 2 times", 1, 7, 2, 1, 30),
    (17, "Spin the wheel 3 times", 1, 7, 3, 2, 20),
    (18, "Watch 4 videos", 1, 2, 4, 2, 15),
    (19, "Watch 6 videos", 1, 2, 6, 0, 8.0),
]

# Roulette slots in ring order: kind (0 minutes of income, 1 diamonds, 2 gift box, 3 stamina), amount,
# chance in percent.
ROULETTE = [(0, 5, 22), (1, 10, 15), (3, 10, 14), (0, 10, 15), (2, 1, 12), (1, 30, 8), (0, 30, 10),
            (1, 100, 4)]

# ---------------------------------------------------------------------------------------------------------
# Balance check: the simulated player.

SIM_SECONDS = 7 * 24 * 3600      # how long the board is played forward
SIM_SEED = 7                 # the board's buy cycle shuffles with this seed
LEVEL_PERIOD = 150           # the simulated player tries the next level this often (seconds)
BOARD_SLOTS = 12

# ---------------------------------------------------------------------------------------------------------
# Curves.


def round_sig(value, digits=3):
    """Rounds to `digits` significant digits (3 keeps the tables readable)."""
    if value == 0:
        return 0
    exponent = math.floor(math.log10(abs(value)))
    scale = 10 ** (exponent - digits + 1)
    return round(value / scale) * scale


def money(value):
    """A money amount as plain decimal text: whole coins from 1000 up, else up to 2 places."""
    if value >= 1000:
        return str(int(round(value)))
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return text


def growth(n):
    """output(n + 1) / output(n)."""
    return [factor for first, factor in OUTPUT_GROWTH if first <= n][-1]


def output_per_second(n):
    value = OUTPUT_BASE
    for i in range(1, n):
        value *= growth(i)
    return round_sig(value)


def price_gold(n):
    return round_sig(PRICE_BASE * PRICE_GROWTH ** (n - 1))


def model_index(n):
    return (n - 1) // GUNS_PER_MODEL


def gun_model(n):
    return f"Gun_{model_index(n) + 1:02d}"


def gun_type(n):
    return MODELS[model_index(n)][1]


def gun_name(n):
    mark = ["Mk1", "Mk2", "Mk3", "Mk4"][(n - 1) % GUNS_PER_MODEL]
    return f"{MODELS[model_index(n)][0]} {mark}"


def standard_damage(n):
    return DAMAGE_BASE + DAMAGE_STEP * (n - 1)


def gun_stats(n):
    stats = TYPE_STATS[gun_type(n)]
    shoot_time = round(stats["shoot_time"] * (1 - SHOOT_TIME_GAIN * (n - 1)), 3)
    damage = max(1, round(standard_damage(n) * stats["damage"]))
    return dict(shoot_time=shoot_time, combo=stats["combo"], fire_rate=stats["fire_rate"],
                magazine=stats["magazine"], stability=stats["stability"], damage=damage)


def recommend(level):
    return min(GUN_COUNT, 1 + round(RECOMMEND_PER_LEVEL * (level - 1)))


def try_gun(level, held):
    """Three above the gun the simulated player holds when the level comes up, and above the recommended."""
    return min(GUN_COUNT, max(held, recommend(level)) + TRY_GUN_ABOVE)


def is_boss(level):
    return level % BOSS_EVERY == 0


def level_map(level):
    first = 1
    for map_id, count in MAP_BLOCKS:
        if level < first + count:
            return map_id
        first += count
    raise ValueError(f"level {level} has no map block")


def enemy_hp(level):
    hits = HITS_FIRST + (HITS_LAST - HITS_FIRST) * (level - 1) / (LEVEL_COUNT - 1)
    hp = hits * standard_damage(recommend(level))
    if is_boss(level):
        hp *= BOSS_HP_FACTOR
    return int(round(hp / 5) * 5)


def enemy_count(level):
    count = ENEMIES_FIRST + math.floor(ENEMIES_PER_LEVEL * (level - 1))
    return count + (BOSS_EXTRA_ENEMIES if is_boss(level) else 0)


def turn_count(level):
    turns = 2 + (level - 1) // 8
    return min(STATIONS, turns + (1 if is_boss(level) else 0))


def split_enemies(total, turns):
    """Enemies per turn, rising towards the last turn, each at least 1 and at most ENEMY_SLOTS."""
    weights = [1 + 0.5 * t for t in range(turns)]
    counts = [max(1, math.floor(total * w / sum(weights))) for w in weights]
    t = turns - 1
    while sum(counts) < total:
        if counts[t] < ENEMY_SLOTS:
            counts[t] += 1
        t = (t - 1) % turns
    return counts


# ---------------------------------------------------------------------------------------------------------
# Tables.


def cell(value):
    if isinstance(value, str):
        return f'"{value}"'
    if isinstance(value, float):
        return repr(round(value, 4))
    return str(value)


def table_text(rows):
    """rows: (key, [(column, value), ...]) in file order."""
    lines = []
    for key, cells in rows:
        lines.append(f"[{key}]")
        lines.extend(f"{column}={cell(value)}" for column, value in cells)
        lines.append("")
    return "\n".join(lines)


def default_config():
    return [("1", list(DEFAULTS.items()))]


def weapon_data():
    rows = []
    for n in range(1, GUN_COUNT + 1):
        stats = gun_stats(n)
        per_second = output_per_second(n)
        interval = INTERVAL_BASE_MS + INTERVAL_STEP_MS * (n - 1)
        diamond = int(round((DIAMOND_BASE + DIAMOND_STEP * (n - 1)) / 10) * 10)
        rows.append((str(n), [
            ("GunID", f"{n:03d}"),
            ("WeaponName", gun_name(n)),
            ("WeaponLevel", n),
            ("GunModel", gun_model(n)),
            ("Type", gun_type(n)),
            ("Damage", stats["damage"]),
            ("MagazineSize", stats["magazine"]),
            ("FiringRate", int(round(stats["combo"] / stats["shoot_time"] * 10))),
            ("Accuracy", int(round(stats["stability"] * 100))),
            ("Price_Diamond", diamond),
            ("Add_Diamond", 5 * math.ceil(diamond / 50)),
            ("Interval", interval),
            ("SellGold", money(round_sig(price_gold(n) * SELL_SHARE))),
            ("OutPut_Gold", money(round_sig(per_second * interval / 1000))),
            ("Output_Gold_Second", money(per_second)),
            ("Price_Gold", money(price_gold(n))),
            ("ShowDamage", stats["damage"] * SHOW_DAMAGE_FACTOR),
        ]))
    return rows


def gun_data():
    rows = []
    for n in range(1, GUN_COUNT + 1):
        stats = gun_stats(n)
        rows.append((str(n), [
            ("GunID", str(n)),
            ("WeaponName", gun_name(n)),
            ("WeaponLevel", n),
            ("GunModel", gun_model(n)),
            ("Type", gun_type(n)),
            ("ShootTime", float(stats["shoot_time"])),
            ("Combo", stats["combo"]),
            ("Damage", stats["damage"]),
            ("Magazine", stats["magazine"]),
            ("FireRate", float(stats["fire_rate"])),
            ("Stability", float(stats["stability"])),
        ]))
    for gun_id, name, model, kind, shoot_time, combo, fire_rate, magazine, damage in ENEMY_GUNS:
        rows.append((gun_id, [
            ("GunID", gun_id),
            ("WeaponName", name),
            ("WeaponLevel", 1),
            ("GunModel", model),
            ("Type", kind),
            ("ShootTime", float(shoot_time)),
            ("Combo", combo),
            ("Damage", damage),
            ("Magazine", magazine),
            ("FireRate", float(fire_rate)),
            ("Stability", 0.5),
        ]))
    return rows


def actor_data():
    return [(actor, [("ActorID", actor), ("ActorModel", body), ("GunID", gun), ("Bomb", 0)])
            for actor, body, gun, _ in ACTORS]


def level_config_data(held):
    rows = []
    for level in range(1, LEVEL_COUNT + 1):
        level_id = FIRST_LEVEL_ID + level - 1
        rows.append((str(level_id), [
            ("LevelID", str(level_id)),
            ("MapID", level_map(level)),
            ("EnemyHP", enemy_hp(level)),
            ("Recommend", recommend(level)),
            ("TryGun", try_gun(level, held[level])),
            ("IsBoss", 1 if is_boss(level) else 0),
        ]))
    return rows


def level_turns(level):
    """(round, order, player path or None) of each turn. Each round the player walks to the next station;
    a boss level ends with a second order in its last round, in which only the boss and its escort come."""
    turns = turn_count(level)
    if not is_boss(level):
        return [(t, 1, t) for t in range(1, turns + 1)]
    return [(t, 1, t) for t in range(1, turns)] + [(turns - 1, 2, None)]


def level_script(level, rng):
    """(round, order, actor, path) rows of one level, in script order."""
    turns = level_turns(level)
    counts = split_enemies(enemy_count(level), len(turns))
    kinds = [a for a, _, _, first in ACTORS if a != BOSS_ACTOR and first <= level]
    rows = []
    for (round_, order, player_path), count in zip(turns, counts):
        if player_path is not None:
            rows.append((round_, order, "player", player_path))
        for slot in range(1, count + 1):
            if order == 2 and slot == 1:
                actor = BOSS_ACTOR
            else:
                # Newer kinds come more often: weights 1, 2, 3 ... in order of appearance.
                actor = rng.choices(kinds, weights=range(1, len(kinds) + 1))[0]
            rows.append((round_, order, actor, round_ * 10 + slot))
    return rows


def qz_level_data():
    rng = random.Random(SCRIPT_SEED)
    rows = []
    for level in range(1, LEVEL_COUNT + 1):
        level_id = str(FIRST_LEVEL_ID + level - 1)
        for round_, order, actor, path in level_script(level, rng):
            row_id = str(len(rows) + 1)
            rows.append((row_id, [
                ("ID", row_id),
                ("LevelID", level_id),
                ("Round", round_),
                ("Order", order),
                ("ActorID", actor),
                ("PathID", path),
            ]))
    return rows


def product_data():
    rows = []
    for k, (diamonds, t1, t2, t3, discount) in enumerate(DIAMOND_PACKS, start=1):
        product_id = 10000 + k
        rows.append((str(product_id), [
            ("Id", product_id),
            ("IsRepeat", 0),
            ("T1_ProductName", f"mergefire.diamond{k}.t1"),
            ("T2_ProductName", f"mergefire.diamond{k}.t2"),
            ("T3_ProductName", f"mergefire.diamond{k}.t3"),
            ("T1_Amount", float(t1)),
            ("T2_Amount", float(t2)),
            ("T3_Amount", float(t3)),
            ("ReceiveType", 1),
            ("Gold_ReceiveNum", 0),
            ("Diamond_ReceiveNum", diamonds),
            ("Stamina_ReceiveNum", 0),
            ("RemoveAds", 1),
            ("Discount", discount),
            ("IconName", f"Diamond_{k}"),
        ]))
    t1, t2, t3 = GIFT["prices"]
    rows.append(("20001", [
        ("Id", 20001),
        ("IsRepeat", 1),
        ("T1_ProductName", "mergefire.gift.t1"),
        ("T2_ProductName", "mergefire.gift.t2"),
        ("T3_ProductName", "mergefire.gift.t3"),
        ("T1_Amount", float(t1)),
        ("T2_Amount", float(t2)),
        ("T3_Amount", float(t3)),
        ("ReceiveType", 3),
        ("Gold_ReceiveNum", GIFT["gold"]),
        ("Diamond_ReceiveNum", GIFT["diamonds"]),
        ("Stamina_ReceiveNum", GIFT["stamina"]),
        ("RemoveAds", 0),
        ("Discount", ""),
        ("IconName", "Gift"),
    ]))
    return rows


def task_config():
    return [(str(task_id), [
        ("ID", task_id),
        ("TaskDes", text),
        ("TaskAdOrNo", pool),
        ("TaskType", kind),
        ("CompletedNum", target),
        ("RewardType", reward_type),
        ("RewardNum", float(reward)),
    ]) for task_id, text, pool, kind, target, reward_type, reward in TASKS]


def zhuan_pan_config():
    return [(str(i), [
        ("ID", i),
        ("ZhaunPanRewardType", kind),
        ("ZhuanPanRewardNum", amount),
        ("ZhuanPanGaiLu", chance),
    ]) for i, (kind, amount, chance) in enumerate(ROULETTE)]


def map_paths():
    """Suggested positions of every map's path points: {map: {"<path>_<point>": [x, y, z]}}."""
    maps = {}
    for map_id, width in MAP_WIDTH.items():
        points = {}
        for station in range(1, STATIONS + 1):
            z = STATION_SPACING * (station - 1)
            if station == 1:
                points["1_1"] = [0.0, 0.0, 0.0]
            else:
                start = STATION_SPACING * (station - 2)
                side = 1.5 if station % 2 == 0 else -1.5
                points[f"{station}_1"] = [0.0, 0.0, start]
                points[f"{station}_2"] = [side * width, 0.0, start + STATION_SPACING / 2]
                points[f"{station}_3"] = [0.0, 0.0, z]
            for slot in range(1, ENEMY_SLOTS + 1):
                x = (-8.0 + 16.0 * (slot - 1) / (ENEMY_SLOTS - 1)) * width
                depth = 1.5 if slot % 2 == 0 else 0.0
                points[f"{station * 10 + slot}_1"] = [round(x, 2), 0.0, z + 24.0 + depth]
                points[f"{station * 10 + slot}_2"] = [round(x * 0.8, 2), 0.0, z + 13.0 + depth]
        maps[map_id] = points
    return maps


def map_paths_json(maps):
    """One point per line, in path and point order."""
    def order(name):
        path, point = name.split("_")
        return int(path), int(point)

    blocks = []
    for map_id in sorted(maps):
        points = maps[map_id]
        lines = [f'    "{name}": {json.dumps(points[name])}' for name in sorted(points, key=order)]
        blocks.append(f'  "{map_id}": {{\n' + ",\n".join(lines) + "\n  }")
    text = "{\n" + ",\n".join(blocks) + "\n}\n"
    assert json.loads(text) == maps
    return text


# ---------------------------------------------------------------------------------------------------------
# The simulated board.


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def board_price(buy_time):
    """The board's buy price after `buy_time` purchases: truncate(1.0629f ^ (n + 1) to 7 digits x 244)."""
    power = f32(f32(1.0629) ** (buy_time + 1))
    return math.floor(float(f"{power:.7g}") * 244)


class Board:
    """The merge board, the gun shop's coin sales and the weapon model's prices, with a greedy player: buy
    what gives the most gun value per coin (board button or shop), merge every pair, sell the lowest gun of
    a full board that has no pair."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.slots = [1] + [0] * (BOARD_SLOTS - 1)
        self.gold = float(DEFAULTS["Default_Gold"])
        self.buy_time = 0
        self.buy_gold = 100
        self.buy_id = 1
        self.cycle = []
        self.index = 0
        self.max_unlocked = 1
        self.sold = 0
        self.shop_bought = 0
        self.outputs = [0.0] + [output_per_second(n) for n in range(1, GUN_COUNT + 1)]
        self.sell = [0.0] + [round_sig(price_gold(n) * SELL_SHARE) for n in range(1, GUN_COUNT + 1)]
        self.shop_price = [0.0] + [float(price_gold(n)) for n in range(1, GUN_COUNT + 1)]
        self.shop_count = [0] * (GUN_COUNT + 1)

    def earnings(self):
        guns = sorted((g for g in self.slots if g), reverse=True)
        if not guns:
            return 0.0
        return self.outputs[guns[0]] + sum(self.outputs[g] for g in guns[1:]) / 2

    def merge_all(self, on_new_gun):
        while True:
            first = {}
            pair = None
            for i, g in enumerate(self.slots):
                if g and g < GUN_COUNT:
                    if g in first and (pair is None or g < self.slots[pair[0]]):
                        pair = (first[g], i)
                    first.setdefault(g, i)
            if pair is None:
                return
            new_id = self.slots[pair[0]] + 1
            self.slots[pair[0]] = new_id
            self.slots[pair[1]] = 0
            if new_id > self.max_unlocked:
                self.max_unlocked = new_id
                on_new_gun(new_id)

    def shop_gold_guns(self):
        a = self.max_unlocked
        if a < 4:
            return [1]
        if a == 4:
            return [1, 2]
        return [i for i in range(1, a - 1) if i <= a - 5 or i < 4]

    def next_buy_gun(self):
        self.buy_time += 1
        self.buy_gold = board_price(self.buy_time)
        a = self.max_unlocked
        if a > 2:
            b = max(a - 4, 1)
            if sum(1 for g in self.slots if g >= a - 2) < 2:
                self.buy_id = b
            else:
                self.buy_id = self.next_in_cycle(b)
        self.shop_price[self.buy_id] = float(self.buy_gold)

    def next_in_cycle(self, b):
        removed = False
        for c in range(b, 0, -1):
            if c not in self.cycle:
                self.cycle.append(c)
                if len(self.cycle) == 6:
                    self.cycle.remove(min(self.cycle))
                    removed = True
        if removed:
            shuffled = []
            for item in self.cycle:
                shuffled.insert(self.rng.randint(0, len(shuffled)), item)
            self.cycle = shuffled
        self.index += 1
        if self.index >= len(self.cycle):
            self.index = 0
        return self.cycle[self.index]

    def best_offer(self):
        """(price, gun, from the shop) of the most gun value per coin."""
        offers = [(self.buy_gold, self.buy_id, False)]
        offers += [(self.shop_price[i], i, True) for i in self.shop_gold_guns()]
        return min(offers, key=lambda offer: offer[0] / 2 ** (offer[1] - 1))

    def buy_while_possible(self, on_new_gun):
        while True:
            self.merge_all(on_new_gun)
            if 0 not in self.slots:
                lowest = min(range(BOARD_SLOTS), key=lambda i: self.slots[i])
                self.gold += self.sell[self.slots[lowest]]
                self.slots[lowest] = 0
                self.sold += 1
            price, gun, from_shop = self.best_offer()
            if self.gold < price:
                return
            self.gold -= price
            empty = [i for i, g in enumerate(self.slots) if g == 0]
            if from_shop:
                self.slots[empty[self.rng.randrange(len(empty))]] = gun
                self.shop_count[gun] += 1
                self.shop_price[gun] = math.floor(price * 10 ** self.shop_count[gun])
                self.shop_bought += 1
            else:
                self.slots[empty[0]] = gun
                self.shop_count[gun] = 0
                self.next_buy_gun()


def simulate():
    """Plays the board forward second by second. Returns {gun: (second, purchases, board price)} for each new
    highest gun, {level: (second won, gun held when it came up)} and the board."""
    board = Board(SIM_SEED)
    guns = {1: (0, 0, 100)}
    levels = {}
    level = 1
    second = 0
    held_on_arrival = 1

    def on_new_gun(gun):
        guns[gun] = (second, board.buy_time, board.buy_gold)

    while second < SIM_SECONDS and (len(guns) < GUN_COUNT or level <= LEVEL_COUNT):
        board.buy_while_possible(on_new_gun)
        board.gold += board.earnings()
        second += 1
        if level <= LEVEL_COUNT and second % LEVEL_PERIOD == 0:
            if held_on_arrival is None:
                held_on_arrival = board.max_unlocked
            if board.max_unlocked >= recommend(level):
                levels[level] = (second, held_on_arrival)
                board.gold += board.buy_gold / 10
                level += 1
                held_on_arrival = None
    return guns, levels, board


UNITS = ["", "k", "m", "b", "t", "aa", "ab", "ac", "ad", "ae"]


def coins(value):
    """A coin amount in the game's own unit letters, three digits: 1.23m, 45.6aa."""
    unit = 0
    while value >= 1000 and unit < len(UNITS) - 1:
        value /= 1000
        unit += 1
    digits = f"{value:.3g}" if value >= 1 else f"{value:.2f}"
    return digits + UNITS[unit]


def minutes(seconds):
    return f"{seconds / 60:.1f}"


def balance_report(guns, levels, board):
    lines = ["| gun | output/s | shop price | reached at (min) | after the previous (min) | board purchases |"
             " board price then |",
             "|---:|---:|---:|---:|---:|---:|---:|"]
    previous = 0
    for n in range(1, GUN_COUNT + 1):
        if n in guns:
            t, purchases, price = guns[n]
            lines.append(f"| {n} | {coins(output_per_second(n))} | {coins(price_gold(n))} | {minutes(t)} | "
                         f"{minutes(t - previous)} | {purchases} | {coins(price)} |")
            previous = t
        else:
            lines.append(f"| {n} | {coins(output_per_second(n))} | {coins(price_gold(n))} | "
                         f"not within {SIM_SECONDS // 3600} h | | | |")
    lines.append("")
    lines.append(f"Board purchases {board.buy_time}, shop purchases {board.shop_bought}, guns sold "
                 f"{board.sold}; the last board price {coins(board.buy_gold)}.")
    lines.append("")
    lines.append("| level | map | recommended gun | gun held on arrival | try gun | enemy HP | enemies | turns "
                 "| won at (min) |")
    lines.append("|---:|:---:|---:|---:|---:|---:|---:|---:|---:|")
    for level in range(1, LEVEL_COUNT + 1):
        won, held = levels.get(level, (None, GUN_COUNT))
        won_text = minutes(won) if won is not None else "later"
        boss = " (boss)" if is_boss(level) else ""
        lines.append(f"| {level}{boss} | {level_map(level)} | {recommend(level)} | {held} | "
                     f"{try_gun(level, held)} | {enemy_hp(level)} | {enemy_count(level)} | {turn_count(level)} "
                     f"| {won_text} |")
    return "\n".join(lines)


# ---------------------------------------------------------------------------------------------------------

README_BEGIN = "<!-- make_tables: balance numbers -->"
README_END = "<!-- make_tables: end -->"


def outputs():
    guns, levels, board = simulate()
    held = {level: levels.get(level, (None, GUN_COUNT))[1] for level in range(1, LEVEL_COUNT + 1)}
    files = {
        "DefaultConfig.txt": table_text(default_config()),
        "WeaponData.txt": table_text(weapon_data()),
        "GunData.txt": table_text(gun_data()),
        "ActorData.txt": table_text(actor_data()),
        "LevelConfigData.txt": table_text(level_config_data(held)),
        "QZLevelData.txt": table_text(qz_level_data()),
        "ProductData.txt": table_text(product_data()),
        "TaskConfig.txt": table_text(task_config()),
        "ZhuanPanConfig.txt": table_text(zhuan_pan_config()),
        "MapPaths.json": map_paths_json(map_paths()),
    }
    readme = (DATAS / "README.md").read_text(encoding="utf-8")
    files["README.md"] = splice(readme, README_BEGIN, README_END, balance_report(guns, levels, board))
    return files


def main():
    return write_or_check(__doc__.splitlines()[0], "tools/make_tables.py",
                          lambda: {DATAS / name: text for name, text in outputs().items()},
                          lambda path: str(path.relative_to(DATAS)))


if __name__ == "__main__":
    sys.exit(main())
