#!/usr/bin/env python3
"""Kills the headless game at random moments while it writes its progress and settings, a bounded
number of times, and checks after every kill that each save file is absent, the last version the game
reported saved, or the one it was writing; that progress never falls below the last reported save;
and that the next start reports nothing damaged and leaves no temporary file. Then two copies are
started on one data directory: the second plays without saving and the first keeps its progress.

    kill_during_save.py --game build/asan/bin/tumbletap --work DIR [--kills 25] [--seed 1]
"""

import argparse
import json
import os
import random
import re
import shutil
import subprocess
import sys
import time

# Every level is won by one tap-rule move: three tiles of id 0.
LEVELS = {
    "Levels": [
        {"Lvl": i + 1, "Pack": "Colors", "Rows": 6, "Columns": 6, "GridShape": 0, "TilesAmount": 3,
         "Moves": 10, "TargetType": "Three", "SpawnDistribution": "Even"}
        for i in range(40)
    ],
    "Targets": [{"Name": "Three", "Tile01": 3, "Tile02": 0, "Tile03": 0, "Tile04": 0, "Tile05": 0, "Tile06": 0}],
    "TileDistribution": [{"Name": "Even", "Tile01": 10, "Tile02": 10, "Tile03": 10, "Tile04": 10,
                          "Tile05": 10, "Tile06": 10}],
}

# From the menu: a level won, back home, the music switched twice, play again. Every settings save
# flips the music flag, so the number of saves reported tells what each one wrote, even if a press
# does not land.
ROUND = [
    {"button": "Play"}, {"wait": 0.6}, {"button": "Start"}, {"autoTap": 3}, {"wait": 1.6},
    {"button": "Home"}, {"wait": 0.4}, {"button": "Settings"}, {"button": "Music"}, {"button": "Music"},
    {"button": "Music"}, {"button": "Exit"}, {"wait": 0.2},
]
TOGGLES = ["MusicMute"]
START_FLAGS = {"MusicMute": False, "SoundsMute": False, "SuperHints": True, "Vibration": True}
PROGRESS_KEYS = {"Level", "LostLevel", "Coins", "MaxScore", "Stars", "LevelStars"}

DAMAGE_WORDS = ("damaged", "cannot be read", "wrong type", "missing keys", "not written", "Saving ")
TEMPORARY = re.compile(r"^\..+\.tmp-[A-Za-z0-9]{6}$")


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def make_assets(game, work):
    """The staged assets of the game with the quick levels above in place of the shipped ones."""
    staged = os.path.join(os.path.dirname(os.path.abspath(game)), "assets")
    if not os.path.isdir(os.path.join(staged, "Resources")):
        fail("no staged assets next to " + game)
    assets = os.path.join(work, "assets")
    os.makedirs(os.path.join(assets, "Resources"))
    for name in os.listdir(staged):
        if name != "Resources":
            os.symlink(os.path.join(staged, name), os.path.join(assets, name))
    for name in os.listdir(os.path.join(staged, "Resources")):
        if name not in ("LevelsConfig.json", "Entities"):
            os.symlink(os.path.join(staged, "Resources", name), os.path.join(assets, "Resources", name))
    with open(os.path.join(assets, "Resources", "LevelsConfig.json"), "w") as out:
        json.dump(LEVELS, out)
    # The runs win more levels than there are: past the last one they go on with random levels, as a
    # configuration may ask, instead of stopping at the end of the levels.
    entities = os.path.join(assets, "Resources", "Entities")
    os.makedirs(entities)
    for name in os.listdir(os.path.join(staged, "Resources", "Entities")):
        if name != "GeneralConfig.json":
            os.symlink(os.path.join(staged, "Resources", "Entities", name), os.path.join(entities, name))
    with open(os.path.join(staged, "Resources", "Entities", "GeneralConfig.json")) as f:
        general = json.load(f)
    general["RandomLevelAfterLast"] = True
    with open(os.path.join(entities, "GeneralConfig.json"), "w") as out:
        json.dump(general, out)
    return assets


def read_record(path):
    """The JSON object of a save file, None when absent; fails on a damaged one."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        text = f.read()
    try:
        record = json.loads(text)
    except ValueError:
        fail("%s is damaged after a kill: %r" % (path, text[:200]))
    if not isinstance(record, dict):
        fail("%s holds no object: %r" % (path, text[:200]))
    return record


class Game:
    def __init__(self, args, assets, data, rounds, name):
        self.script = os.path.join(args.work, name + "-script.json")
        with open(self.script, "w") as out:
            json.dump([{"wait": 0.3}] + ROUND * rounds + [{"quit": True}], out)
        self.out_path = os.path.join(args.work, name + ".out")
        self.err_path = os.path.join(args.work, name + ".err")
        env = dict(os.environ, TUMBLETAP_ASSETS=assets)
        env.pop("TUMBLETAP_LEVELS_URL", None)
        with open(self.out_path, "w") as out, open(self.err_path, "w") as err:
            self.process = subprocess.Popen(
                [args.game, "--headless", "--no-analytics", "--scene", "menu", "--rules", "tap",
                 "--seed", str(random.randrange(1 << 31)), "--data-dir", data, "--script", self.script],
                stdout=out, stderr=err, stdin=subprocess.DEVNULL, env=env)

    def lines(self):
        with open(self.out_path) as f:
            return f.read().splitlines()

    def errors(self):
        with open(self.err_path) as f:
            return f.read()

    def wait_for(self, line, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if line in self.lines():
                return True
            if self.process.poll() is not None:
                return line in self.lines()
            time.sleep(0.01)
        return False

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()


def reported(lines, level, flags):
    """Progress and settings as of the last save each reported: `level` grows by one per win saved."""
    wins = 0
    state = dict(flags)
    toggles = 0
    for line in lines:
        if line == "win":
            wins += 1
        elif line == "saved PlayerData":
            level_saved = level + wins
            level = level_saved
            wins = 0
        elif line == "saved LocalSettingsData":
            key = TOGGLES[toggles % len(TOGGLES)]
            state[key] = not state[key]
            toggles += 1
    return level, state, toggles


def kill_during_save(args, assets):
    data = os.path.join(args.work, "data")
    os.makedirs(data)
    with open(os.path.join(data, "PlayerData"), "w") as out:
        json.dump({"Level": 1, "LostLevel": -10, "Coins": 100, "MaxScore": 0}, out)  # no tutorial
    level = 1
    flags = dict(START_FLAGS)
    toggles = 0  # settings saves so far
    leftovers = 0
    stale = []  # temporary files the last kill left: the next start must remove them
    for kill in range(args.kills):
        game = Game(args, assets, data, 30, "run")
        if not game.wait_for("scene 1", 30):
            game.kill()
            fail("run %d did not reach the menu:\n%s" % (kill, game.errors()[-2000:]))
        # The start: nothing damaged, and no temporary file of the last kill is left.
        errors = game.errors()
        for word in DAMAGE_WORDS:
            if word in errors:
                fail("run %d reported %r at start:\n%s" % (kill, word, errors[-2000:]))
        left = [name for name in stale if os.path.exists(os.path.join(data, name))]
        if left:
            fail("temporary files of the last kill left after the start of run %d: %s" % (kill, left))
        time.sleep(random.uniform(0.05, 1.5))
        game.kill()

        lines = game.lines()
        saved_level, saved_flags, saved_toggles = reported(lines, level, flags)
        stale = [name for name in os.listdir(data) if TEMPORARY.match(name)]
        leftovers += 1 if stale else 0
        progress = read_record(os.path.join(data, "PlayerData"))
        if progress is None or set(progress) != PROGRESS_KEYS:
            fail("kill %d: the progress file is %r" % (kill, progress))
        if progress["Level"] not in (saved_level, saved_level + 1):
            fail("kill %d: progress %d, last reported save %d" % (kill, progress["Level"], saved_level))
        settings = read_record(os.path.join(data, "LocalSettingsData"))
        if settings is None:
            if saved_toggles + toggles > 0:
                fail("kill %d: the settings file is gone after %d saves" % (kill, saved_toggles + toggles))
        else:
            upcoming = dict(saved_flags)
            key = TOGGLES[(toggles + saved_toggles) % len(TOGGLES)]
            upcoming[key] = not upcoming[key]
            if settings not in (saved_flags, upcoming):
                fail("kill %d: settings %r, last reported %r" % (kill, settings, saved_flags))
        # The next run starts from what is on disk.
        level = progress["Level"]
        if settings is not None:
            toggles += saved_toggles + (0 if settings == saved_flags else 1)
            flags = {key: settings[key] for key in START_FLAGS}
    return data, level, leftovers


def second_copy(args, assets, data, level):
    first = Game(args, assets, data, 30, "first")
    if not first.wait_for("scene 1", 30):
        first.kill()
        fail("the first copy did not start:\n" + first.errors()[-2000:])
    second = Game(args, assets, data, 1, "second")
    second.process.wait(timeout=120)
    first.kill()
    if "The game is already running with the data in" not in second.errors():
        fail("the second copy did not say the game is already running:\n" + second.errors()[-2000:])
    if "win" not in second.lines() or any(line.startswith("saved") for line in second.lines()):
        fail("the second copy should win a level and save nothing:\n" + "\n".join(second.lines()[-40:]))
    progress = read_record(os.path.join(data, "PlayerData"))
    first_level, _, _ = reported(first.lines(), level, START_FLAGS)
    if progress["Level"] < first_level:
        fail("the first copy's progress %d fell to %d" % (first_level, progress["Level"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--kills", type=int, default=25)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    random.seed(args.seed)
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    assets = make_assets(args.game, args.work)

    data, level, leftovers = kill_during_save(args, assets)
    # A last start after the last kill: nothing damaged, no temporary file left.
    last = Game(args, assets, data, 0, "last")
    last.process.wait(timeout=120)
    for word in DAMAGE_WORDS:
        if word in last.errors():
            fail("the last start reported %r:\n%s" % (word, last.errors()[-2000:]))
    stale = [name for name in os.listdir(data) if TEMPORARY.match(name)]
    if stale:
        fail("temporary files left after the last start: %s" % stale)
    second_copy(args, assets, data, level)
    print("%d kills: progress at level %d, %d kills left a temporary file, every one removed at the next "
          "start; a second copy played without saving" % (args.kills, level, leftovers))
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
