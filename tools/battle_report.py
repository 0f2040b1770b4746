#!/usr/bin/env python3
"""Battle balance report: the play bot plays every level with the gun the tables expect a player to hold
there (the level's recommended gun), headless, and the results go into assets/Datas/README.md.

    tools/battle_report.py [--program build/release/app/mergefire] [--levels 10001-10040] [--jobs 4]
                           [--print-only]

Each level is one run of the program on a fresh data folder in which that level is open and that gun is the
battle gun: login, the play button, then the bot (`--bot`) plays until the battle ends. The table lists the
outcome, the battle's length, the player's shots and hits and the hit points left.
"""
import argparse
import concurrent.futures
import json
import re
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DATAS = ROOT / "assets" / "Datas"
README = DATAS / "README.md"
BEGIN = "<!-- battle_report: begin -->"
END = "<!-- battle_report: end -->"
SCRIPT = '[{"at": 0.5, "tap": "loginBtn"}, {"at": 2.0, "tap": "btnGame"}]'
SECONDS = 300
# Value types of the program's store (engine/storage/SqliteStore.cpp).
INT, TEXT = 1, 3


def read_table(name):
    rows, key = {}, None
    for line in (DATAS / name).read_text(encoding="utf-8").splitlines():
        if line.startswith("[") and line.endswith("]"):
            key = line[1:-1].strip()
            rows[key] = {}
        elif "=" in line and key is not None:
            column, value = line.split("=", 2)[:2]
            rows[key][column] = value.strip('"')
    return rows


def seed_store(folder, level, gun):
    store = sqlite3.connect(folder / "prefs.db")
    store.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value) "
                  "WITHOUT ROWID")
    for key, kind, value in ((f"LEVEL_m_Locked{level}", TEXT, "false"), (f"m_Locked{gun}", TEXT, "false"),
                             ("m_CurrentWeaponID", INT, gun)):
        store.execute("INSERT OR REPLACE INTO prefs VALUES(?, ?, ?)", (key, kind, value))
    store.commit()
    store.close()


def play(program, level, gun):
    with tempfile.TemporaryDirectory(prefix="battle-report-") as tmp:
        folder = Path(tmp)
        (folder / "play.json").write_text(SCRIPT)
        seed_store(folder, level, gun)
        run = subprocess.run([str(program), "--headless", "--seconds", str(SECONDS), "--state", "--bot",
                              "--data-dir", str(folder), "--script", str(folder / "play.json")],
                             capture_output=True, text=True, timeout=600)
        state = json.loads(run.stdout)
    battle = state.get("battle") or {}
    if battle.get("level") != level:
        raise RuntimeError(f"level {level}: the run played {battle.get('level')} ({run.stderr[-400:]})")
    return {"level": level, "gun": gun, "outcome": battle.get("outcome") or "none",
            "time": battle.get("elapsed", 0.0), "shots": battle.get("shots", 0), "hits": battle.get("hits", 0),
            "hp": max(0, battle.get("hp", 0)) if battle.get("outcome") == "win" else 0,
            "enemies": battle.get("enemyTotal", 0)}


def table(results, guns):
    lines = ["| level | gun | outcome | time (s) | shots | hits | hit points left |",
             "|---:|---|---|---:|---:|---:|---:|"]
    for r in results:
        name = guns.get(str(r["gun"]), {}).get("WeaponName", "?")
        lines.append(f"| {r['level'] - 10000} | {r['gun']} {name} | {r['outcome']} | {r['time']:.1f} | "
                     f"{r['shots']} | {r['hits']} | {r['hp']} |")
    return "\n".join(lines)


def write_readme(text):
    readme = README.read_text(encoding="utf-8")
    block = f"{BEGIN}\n{text}\n{END}"
    if BEGIN in readme:
        readme = re.sub(re.escape(BEGIN) + ".*?" + re.escape(END), lambda _: block, readme, flags=re.S)
    else:
        readme = readme.rstrip("\n") + "\n\n## Battle check\n\n" + INTRO + "\n\n" + block + "\n"
    README.write_text(readme, encoding="utf-8")


INTRO = """`tools/battle_report.py` lets the play bot of the program (`--bot`) play every level headless with the
level's recommended gun, the gun the board's balance expects a player to hold when the level comes up. The
bot holds the finger down and drags toward the nearest enemy in sight, one drag step of at most 4 degrees a
frame, as a quick but not perfect player would. A level the expected gun loses, or wins with no hit taken,
is a level to tune in `tools/make_tables.py`. Time is the battle's length in game seconds; shots are the
player's rays, hits those that met an enemy."""


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=str(ROOT / "build" / "release" / "app" / "mergefire"))
    parser.add_argument("--levels", default="")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--print-only", action="store_true")
    args = parser.parse_args()
    levels_table = read_table("LevelConfigData.txt")
    guns = read_table("GunData.txt")
    levels = sorted(int(k) for k in levels_table)
    if args.levels:
        first, _, last = args.levels.partition("-")
        levels = [l for l in levels if int(first) <= l <= int(last or first)]
    jobs = [(level, int(levels_table[str(level)]["Recommend"])) for level in levels]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda job: play(args.program, *job), jobs))
    text = table(results, guns)
    print(text)
    if not args.print_only:
        write_readme(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
