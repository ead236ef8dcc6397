#!/usr/bin/env python3
"""Writes the level screen's pictures in docs/screenshots/ (screen-menu, -play, -pause, -win, -loss,
-boss, -guidance) from windowed runs of the release build at phone size, the way a player meets them:
scripted touches for the menu, pause and loss, the bot for a won level. Runs under the display in
DISPLAY, or starts its own Xvfb when there is none.

    scripts/screenshots.py [--size 720x1280] [--out docs/screenshots]

Today's daily bonus counts as collected and no advertisement is ever ready, so neither covers the
screens; the install is otherwise fresh (the quests hint is up)."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
BINARY = os.path.join(ROOT, "build", "release", "app", "ragline")
DAILY = {"LastCollectBonusDate": "2026-12-24T00:00:00.0000000+00:00", "CollectedBonuses": 0, "PressetNum": 1,
         "Values": [150, 200, 2, 300, 3], "HasPresset": True}
# Touches on a 540 x 960 screen (scaled to the window) at wall-clock seconds: play, pause, resume,
# pause, home (the level is given up).
TOUR = [(0.8, 270, 560), (1.9, 55, 55), (2.75, 270, 480), (3.3, 55, 55), (3.9, 270, 585)]


def run(work, name, args, frames):
    """One windowed run; returns its event log. Captures land in work/name-N.png."""
    data = os.path.join(work, name + "-data")
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "Daily Bonus.json"), "w") as f:
        json.dump(DAILY, f)
    events = os.path.join(work, name + ".jsonl")
    cmd = [BINARY, "--ads", "offline", "--clock", "2026-12-24T10:00:00+00:00", "--size", SIZE, "--data-dir", data,
           "--events", events, "--screenshot", os.path.join(work, name + ".png"),
           "--at-frame", ",".join(str(f) for f in frames)] + args
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    with open(events) as f:
        return [json.loads(line) for line in f]


def first_frame(events, event, **match):
    for e in events:
        if e["event"] == event and all(e.get(k) == v for k, v in match.items()):
            return e["frame"]
    return None


def main():
    global SIZE
    parser = argparse.ArgumentParser()
    parser.add_argument("--size", default="720x1280")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots"))
    opts = parser.parse_args()
    SIZE = opts.size
    if not os.path.exists(BINARY):
        sys.exit(f"screenshots: build the release first ({BINARY} is missing)")
    xvfb = None
    if not os.environ.get("DISPLAY"):
        display = f":{150 + os.getpid() % 100}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1600x2600x24"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.environ["DISPLAY"] = display
        time.sleep(1.5)
    work = tempfile.mkdtemp(prefix="ragline_shots_")
    shots = {}
    try:
        # Level 7, a fresh install: the menu state, play with the arrow toward the cage off to the
        # right, the pause panel, then home and the failed screen.
        tour = os.path.join(work, "tour-input.jsonl")
        with open(tour, "w") as f:
            for at, x, y in TOUR:
                f.write(json.dumps({"real": at, "action": "down", "screen": [x, y]}) + "\n")
                f.write(json.dumps({"real": at + 0.1, "action": "up", "screen": [x, y]}) + "\n")
        run(work, "tour", ["--level", "7", "--input", tour], [45, 160, 200, 310])
        shots["menu"], shots["pause"], shots["guidance"], shots["loss"] = (
            "tour-45", "tour-160", "tour-200", "tour-310")

        # Level 1 played by the bot: a moment after its first kill (or on its way to the cage), and the
        # completed screen.
        frames = list(range(100, 1500, 10))
        events = run(work, "bot", ["--level", "1", "--autoplay"], frames)
        won = first_frame(events, "LevelWin")
        if won is None:
            sys.exit("screenshots: the bot did not win level 1 within the capture")
        kills = [e["frame"] for e in events if e["event"] == "Died" and e.get("kind") != "PlayerController"]
        moment = kills[0] + 30 if kills and kills[0] + 30 < won else (first_frame(events, "LevelStarted") + won) // 2
        shots["play"] = "bot-%d" % next(f for f in frames if f >= moment)
        shots["win"] = "bot-%d" % next(f for f in frames if f >= won + 70)

        # The first boss level before the first tap: four steps done, the boss's mark current.
        run(work, "boss", ["--level", "5"], [45, 46])
        shots["boss"] = "boss-45"

        os.makedirs(opts.out, exist_ok=True)
        for name, capture in shots.items():
            shutil.copyfile(os.path.join(work, capture + ".png"), os.path.join(opts.out, f"screen-{name}.png"))
            print(f"screen-{name}.png  <- {capture}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()


if __name__ == "__main__":
    main()
