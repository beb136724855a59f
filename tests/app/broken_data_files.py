#!/usr/bin/env python3
"""Starts the headless game (and the scenario tool) on data folders a broken disk or a careless user
left behind, each within a time bound: named pipes where files should be, a directory or a far too
large file as the progress file, a file-size limit. Each case must end on its own with the status
and the log line it names, the saves must work where they can, and nothing of the user's is lost.

    broken_data_files.py --game build/asan/bin/tumbletap --scenario build/asan/bin/tumbletap-scenario --work DIR
"""

import argparse
import json
import os
import resource
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kill_during_save import ROUND, make_assets  # noqa: E402  (the quick levels and one won round)

SECONDS = 120  # only a hung process comes near this
PROGRESS = {"Level": 1, "LostLevel": -10, "Coins": 100, "MaxScore": 0}  # past the tutorial

failures = []


def check(ok, case, message, result=None):
    if not ok:
        detail = ""
        if result is not None:
            detail = "\n  status %s\n  stderr: %s" % (result.returncode, result.stderr[-1500:])
        failures.append("%s: %s%s" % (case, message, detail))


def run(command, case, env=None, limit=None):
    """The command's result; None (and a failure) when it did not end within the bound."""
    def lower_limit():
        if limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))
    try:
        return subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                              timeout=SECONDS, env=env, preexec_fn=lower_limit)
    except subprocess.TimeoutExpired:
        check(False, case, "still running after %d s (hung)" % SECONDS)
        return None


class Folder:
    def __init__(self, work, name):
        self.path = os.path.join(work, name)
        os.makedirs(self.path)

    def file(self, name, text=None):
        path = os.path.join(self.path, name)
        if text is not None:
            with open(path, "w") as out:
                out.write(text)
        return path

    def fifo(self, name):
        path = self.file(name)
        os.mkfifo(path)
        return path


def game(args, assets, data, script, case, extra=(), env_extra=None, limit=None):
    env = dict(os.environ, TUMBLETAP_ASSETS=assets)
    env.pop("TUMBLETAP_LEVELS_URL", None)
    env.pop("TUMBLETAP_ANALYTICS_URL", None)
    env.update(env_extra or {})
    command = [args.game, "--headless", "--rules", "tap", "--seed", "7", "--data-dir", data.path]
    command += list(extra)
    if script is not None:
        command += ["--script", script]
    return run(command, case, env, limit)


def won_round_script(work, name):
    path = os.path.join(work, name + "-script.json")
    with open(path, "w") as out:
        json.dump([{"wait": 0.3}] + ROUND + [{"quit": True}], out)
    return path


def read_json(path):
    with open(path) as f:
        return json.load(f)


def pipes_where_files_should_be(args, assets):
    case = "a named pipe as the script"
    data = Folder(args.work, "pipe-script")
    result = game(args, assets, data, data.fifo("script.json"), case, ["--no-analytics"])
    if result:
        check(result.returncode == 2 and "is a named pipe, not a file" in result.stderr, case,
              "should end with status 2 and say what the script is", result)

    case = "a named pipe as the scenario"
    pipe = Folder(args.work, "pipe-scenario").fifo("scenario.json")
    result = run([args.scenario, pipe], case)
    if result:
        check(result.returncode == 2 and "is a named pipe, not a file" in result.stderr, case,
              "should end with status 2 and say what the file is", result)

    quit_script = os.path.join(args.work, "quit.json")
    with open(quit_script, "w") as out:
        json.dump([{"wait": 10}, {"quit": True}], out)
    for store in ("analytics.jsonl", "analytics.sent"):
        case = "a named pipe as " + store
        data = Folder(args.work, "pipe-" + store)
        data.file("PlayerData", json.dumps(PROGRESS))
        if store == "analytics.sent":
            data.file("analytics.jsonl", '{"event":"level_complete_0","time":"2026-01-01T00:00:00Z"}\n')
        data.fifo(store)
        result = game(args, assets, data, quit_script, case, ["--scene", "loading"],
                      {"TUMBLETAP_ANALYTICS_URL": "https://127.0.0.1:9/upload"})
        if result:
            check(result.returncode == 0 and "scene 1" in result.stdout.splitlines(), case,
                  "should reach the menu and quit", result)


def progress_that_is_no_file(args, assets):
    script = won_round_script(args.work, "won")

    case = "a directory as the progress file"
    data = Folder(args.work, "progress-directory")
    os.makedirs(os.path.join(data.path, "PlayerData", "album"))
    data.file("PlayerData/album/photo", "kept")
    result = game(args, assets, data, script, case, ["--no-analytics", "--scene", "menu"])
    if result:
        check("Save file PlayerData at %s is a directory, not a file" % data.file("PlayerData")
              in result.stderr, case, "should say what is in the way", result)
        check("saved PlayerData" in result.stdout.splitlines(), case, "should save again", result)
        moved = os.path.join(data.path, "PlayerData.damaged", "album", "photo")
        check(os.path.isfile(moved) and open(moved).read() == "kept", case, "should keep what was there")
        check(os.path.isfile(data.file("PlayerData")) and read_json(data.file("PlayerData"))["Level"] == 1,
              case, "should hold the won first level")

    case = "a progress file of 64 MiB"
    data = Folder(args.work, "progress-huge")
    with open(data.file("PlayerData"), "wb") as out:
        out.truncate(64 << 20)  # sparse: costs no disk space, unless copied
    inode = os.stat(data.file("PlayerData")).st_ino
    result = game(args, assets, data, script, case, ["--no-analytics", "--scene", "menu"])
    if result:
        check("Save file PlayerData is too large (" in result.stderr, case, "should say it is too large",
              result)
        aside = data.file("PlayerData.damaged")
        check(os.path.exists(aside) and os.stat(aside).st_ino == inode, case,
              "should be moved aside by renaming it, not copied")
        check(read_json(data.file("PlayerData"))["Level"] == 1, case, "should save the won level")


def file_size_limit(args, assets):
    case = "a file-size limit below a save's size"
    data = Folder(args.work, "size-limit")
    data.file("PlayerData", json.dumps(PROGRESS))
    result = game(args, assets, data, won_round_script(args.work, "limited"), case,
                  ["--no-analytics", "--scene", "menu"], limit=16)
    if result:
        check(result.returncode == 0, case, "should end normally, not by SIGXFSZ", result)
        check("Saving PlayerData failed: " in result.stderr, case, "should report the failed save", result)
        check(read_json(data.file("PlayerData")) == PROGRESS, case, "should keep the old progress")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--scenario", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    assets = make_assets(args.game, args.work)
    for attack in (pipes_where_files_should_be, progress_that_is_no_file, file_size_limit):
        attack(args, assets)
    for failure in failures:
        print("FAILED: " + failure)
    print("%d failed" % len(failures))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
