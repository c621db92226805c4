#!/usr/bin/env python3
"""quizcrowd-sim: bots play many levels headless and the economy is written down and drawn.

Each bot plays in its own data folder, one game process per simulated day: the game starts with --now
at the day's first moment, plays LEVELS_PER_DAY levels one after another (--levels) and writes one line
of its stored state per ended level (--level-log), which gives one CSV row. Bots play side by side,
one process per core.
"""
import argparse
import concurrent.futures
import csv
import datetime
import json
import os
import shutil
import subprocess
import sys
import threading
import time

BOTS = ("perfect", "random", "wrong")
# The three upgrades: (name, stored level, stored step index, price list in the level data); the level
# before any purchase is the level data's Begin<stored level> value.
UPGRADES = (
    ("count", "CountCharacter", "CountCharacterIndex", "ListPriceCharacterCount"),
    ("value", "PriceCharacter", "PriceCharacterIndex", "ListPriceCharacterPrice"),
    ("idle", "IDLEReward", "IDLERewardIndex", "ListPriceIDLEReward"),
)
LEVEL_KEY = "LM_CurrentLevel"  # the level counter, 1 before the first win; the menu shows "World" counter+1
UPGRADE_COMPONENT = "UpgradeManager_TRIV_V2"
JOKER_KEYS = ("HINT", "SKIP", "REVIVE")  # each joker kind is stored under its name
COLUMNS = (["bot", "level", "world", "day", "questions_right", "crowd_size", "coins_earned", "money"] +
           [f"{n}_{c}" for n, _, _, _ in UPGRADES for c in ("level", "next_price")] +
           ["diamonds", "keys", "jokers", "skins_owned", "time_played_s"])
STUCK_LEVELS = 5  # levels in a row without an affordable upgrade that count as a wall


def parse_override(text):
    """'component.field=value' -> (component, field, value); the value is JSON, else a text."""
    path, eq, value = text.partition("=")
    component, dot, field = path.partition(".")
    if not eq or not dot or not component or not field:
        raise argparse.ArgumentTypeError(f"--set needs COMPONENT.FIELD=VALUE, not '{text}'")
    try:
        parsed = json.loads(value)
    except ValueError:
        parsed = value
    return component, field, parsed


def price_of(prices, index):
    """The next price of an upgrade at step `index`, as the game reckons it past the list's end."""
    if not prices:
        return 2**31 - 1
    index = max(0, index)
    if index < len(prices):
        return prices[index]
    return min(prices[-1] * (index - len(prices) + 2), 2**31 - 1)


def load_prices(content_dir, overrides):
    with open(os.path.join(content_dir, "levels", "game.json"), encoding="utf-8") as f:
        data = json.load(f)
    for component, field, value in overrides:
        if isinstance(data.get(component), dict):
            data[component][field] = value
    upgrades = data.get(UPGRADE_COMPONENT, {})
    economy = {name: list(upgrades.get(lst, [])) for name, _, _, lst in UPGRADES}
    economy["begin"] = {key: int(upgrades.get("Begin" + key, 0)) for _, key, _, _ in UPGRADES}
    return economy


def read_level_log(path):
    """The lines the game wrote, one per ended level: levels ended, seconds since start, questions
    right and the stored values."""
    lines = []
    if not os.path.exists(path):
        return lines
    with open(path, encoding="utf-8") as f:
        for text in f:
            try:
                lines.append(json.loads(text))
            except ValueError:
                continue  # a line cut short by a crash: the levels before it still count
    return lines


def play_day(opts, bot, folder, day, levels):
    """One simulated day: one game process playing `levels` levels; returns its level-log lines."""
    start = datetime.datetime.fromisoformat(opts.start)
    now = start + datetime.timedelta(days=day)
    log = os.path.join(folder, "levels.jsonl")
    cmd = [opts.game, "--headless", "--bot", bot, "--levels", str(levels), "--seconds", str(min(1000000, 100000 * levels)),
           "--data-dir", folder, "--now", now.strftime("%Y-%m-%dT%H:%M:%S"),
           "--seed", str(opts.seed * 100003 + day), "--level-log", log, "--content-dir", opts.content_dir]
    for text in opts.set_texts:
        cmd += ["--set", text]
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"{bot} day {day + 1}: quizcrowd exited with {done.returncode}: "
                           f"{done.stderr.strip()[-400:]}")
    lines = read_level_log(log)
    if len(lines) != levels:
        raise RuntimeError(f"{bot} day {day + 1}: {len(lines)} of {levels} levels ended "
                           f"(the game stopped at its time limit?)")
    return lines


def play_lane(opts, bot, prices, progress):
    """One bot's levels, day after day, in its own data folder; returns its CSV rows."""
    folder = os.path.join(opts.out, "data", bot)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    rows, played, before = [], 0.0, {}
    level = 0
    for day in range((opts.levels + opts.levels_per_day - 1) // opts.levels_per_day):
        count = min(opts.levels_per_day, opts.levels - level)
        seconds_before = 0.0
        for line in play_day(opts, bot, folder, day, count):
            level += 1
            seconds = float(line.get("t", 0.0))
            played += seconds - seconds_before
            seconds_before = seconds
            after = line.get("prefs", {})
            row = {"bot": bot, "level": level, "world": int(after.get(LEVEL_KEY, 1)) + 1, "day": day + 1,
                   "questions_right": int(line.get("right", 0)),
                   "crowd_size": int(after.get("CountCharacterAlive", 0))}
            spent = 0
            for name, level_key, index_key, _ in UPGRADES:
                i0, i1 = int(before.get(index_key, 0)), int(after.get(index_key, 0))
                spent += sum(price_of(prices[name], i) for i in range(i0, i1))
                row[f"{name}_level"] = int(after.get(level_key, prices["begin"][level_key]))
                row[f"{name}_next_price"] = price_of(prices[name], i1)
            money = int(after.get("Money", 0))
            row["money"] = money
            row["coins_earned"] = money - int(before.get("Money", 0)) + spent
            row["diamonds"] = int(after.get("TotalCoinKey", 0))
            row["keys"] = int(after.get("CurrentTreasureKeyNumber", 0))
            row["jokers"] = sum(int(after.get(k, 0)) for k in JOKER_KEYS)
            row["skins_owned"] = sum(1 for k, v in after.items() if k.startswith("FT_Skin_") and v == 1)
            row["time_played_s"] = round(played, 2)
            rows.append(row)
            before = after
            progress()
    return rows


class Progress:
    def __init__(self, total, stream):
        self.total, self.done, self.stream = total, 0, stream
        self.start = time.monotonic()
        self.lock = threading.Lock()

    def step(self):
        with self.lock:
            self.done += 1
            if self.stream.isatty() or self.done == self.total or self.done % 10 == 0:
                width = 30
                filled = width * self.done // self.total
                self.stream.write(f"\r[{'#' * filled}{'.' * (width - filled)}] {self.done}/{self.total} levels "
                                  f"{time.monotonic() - self.start:.0f} s")
                self.stream.flush()


def first_wall(rows):
    """The level at which a bot first could afford no upgrade for STUCK_LEVELS levels in a row."""
    run = 0
    for row in rows:
        cheapest = min(row[f"{n}_next_price"] for n, _, _, _ in UPGRADES)
        run = run + 1 if row["money"] < cheapest else 0
        if run == STUCK_LEVELS:
            return row["level"] - STUCK_LEVELS + 1
    return None


def summary_text(opts, by_bot, seconds):
    lines = [f"Quiz Crowd balance report: {opts.levels} levels per bot, seed {opts.seed}, "
             f"{opts.levels_per_day} levels a day from {opts.start}",
             "Overrides: " + (", ".join(opts.set_texts) if opts.set_texts else "none")]
    for bot, rows in by_bot.items():
        last = rows[-1]
        wall = first_wall(rows)
        wall_text = (f"first cannot afford any upgrade for {STUCK_LEVELS} levels in a row at level {wall}"
                     if wall else f"never goes {STUCK_LEVELS} levels in a row without an affordable upgrade")
        lines.append(f"{bot}: {wall_text}; world {last['world']} after {last['time_played_s'] / 60:.0f} min played; "
                     f"{last['diamonds']} diamonds and {last['skins_owned']} skins after {last['day']} days; "
                     f"money {last['money']}")
    lines.append(f"Played in {seconds:.1f} s")
    return "\n".join(lines) + "\n"


def draw(opts, by_bot):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    bots = list(by_bot)
    fig, axes = plt.subplots(3, len(bots), figsize=(4.2 * len(bots), 9), squeeze=False)
    for col, bot in enumerate(bots):
        rows = by_bot[bot]
        lv = [r["level"] for r in rows]
        ax = axes[0][col]
        ax.plot(lv, [r["money"] for r in rows], label="money", color="black")
        for name, _, _, _ in UPGRADES:
            ax.plot(lv, [r[f"{name}_next_price"] for r in rows], label=f"next {name} price", linestyle="--")
        ax.set_title(f"{bot}: money and next upgrade prices")
        ax.set_xlabel("level")
        ax.legend(fontsize=7)
        ax = axes[1][col]
        ax.step([r["time_played_s"] / 60 for r in rows], [r["world"] for r in rows], where="post")
        ax.set_title(f"{bot}: world reached")
        ax.set_xlabel("minutes played")
        ax = axes[2][col]
        days = [r["day"] for r in rows]
        ax.plot(days, [r["diamonds"] for r in rows], label="diamonds")
        ax2 = ax.twinx()
        ax2.plot(days, [r["skins_owned"] for r in rows], label="skins", color="tab:red")
        ax.set_title(f"{bot}: diamonds and skins")
        ax.set_xlabel("day")
        ax.set_ylabel("diamonds")
        ax2.set_ylabel("skins owned")
    if opts.set_texts:
        fig.suptitle("Overrides: " + ", ".join(opts.set_texts), fontsize=8)
    fig.tight_layout()
    path = os.path.join(opts.out, "balance.png")
    fig.savefig(path, dpi=opts.dpi)
    return path


def replot(opts):
    by_bot = {}
    with open(os.path.join(opts.out, "levels.csv"), encoding="utf-8") as f:
        for row in csv.DictReader(f):
            values = {k: (v if k == "bot" else float(v)) for k, v in row.items()}
            by_bot.setdefault(row["bot"], []).append(values)
    print(f"Plot: {draw(opts, by_bot)}")
    return 0


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    p = argparse.ArgumentParser(prog="quizcrowd-sim", description=__doc__.splitlines()[0])
    p.add_argument("--levels", type=int, default=100, help="levels each bot plays (default 100)")
    p.add_argument("--bots", default=",".join(BOTS), help="bots to run, comma separated (perfect,random,wrong)")
    p.add_argument("--seed", type=int, default=1, help="seed of the run (same seed, same rows)")
    p.add_argument("--levels-per-day", type=int, default=10, help="levels played on one simulated day")
    p.add_argument("--start", default="2027-01-04T09:00:00", help="wall clock of the first level")
    p.add_argument("--out", default="sim-out", help="folder of the CSV, summary, plot and data folders")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="processes at once (default: cores)")
    p.add_argument("--set", dest="set_texts", action="append", default=[], metavar="COMPONENT.FIELD=VALUE",
                   help="level-data override passed to every game (repeatable)")
    p.add_argument("--game", default=os.environ.get("QC_GAME", os.path.join(here, "quizcrowd")),
                   help="the quizcrowd binary")
    p.add_argument("--content-dir", default=os.environ.get("QC_CONTENT", ""), help="the game's content folder")
    p.add_argument("--no-plots", action="store_true", help="write the CSV and summary only")
    p.add_argument("--replot", action="store_true", help="draw the plot again from OUT/levels.csv, playing nothing")
    p.add_argument("--dpi", type=int, default=60, help="resolution of the plot")
    opts = p.parse_args(argv)
    if opts.replot:
        return replot(opts)
    bots = [b for b in opts.bots.split(",") if b]
    bad = [b for b in bots if b not in BOTS]
    if bad or not bots:
        p.error(f"unknown bot {','.join(bad) or '(none)'}: choose among {', '.join(BOTS)}")
    if opts.levels < 1 or opts.levels_per_day < 1:
        p.error("--levels and --levels-per-day need at least 1")
    try:
        datetime.datetime.fromisoformat(opts.start)
    except ValueError:
        p.error("--start needs YYYY-MM-DDTHH:MM:SS")
    try:
        overrides = [parse_override(t) for t in opts.set_texts]
    except argparse.ArgumentTypeError as e:
        p.error(str(e))
    if not os.access(opts.game, os.X_OK):
        p.error(f"the game binary {opts.game} is not there (give --game)")
    if not opts.content_dir:
        p.error("give --content-dir (the game's content folder)")
    os.makedirs(opts.out, exist_ok=True)
    prices = load_prices(opts.content_dir, overrides)

    began = time.monotonic()
    progress = Progress(opts.levels * len(bots), sys.stderr)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, min(opts.jobs, len(bots)))) as pool:
        futures = {bot: pool.submit(play_lane, opts, bot, prices, progress.step) for bot in bots}
        try:
            by_bot = {bot: f.result() for bot, f in futures.items()}
        except RuntimeError as e:
            sys.stderr.write(f"\nquizcrowd-sim: {e}\n")
            return 1
    seconds = time.monotonic() - began
    sys.stderr.write("\n")

    csv_path = os.path.join(opts.out, "levels.csv")
    with open(csv_path, "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=COLUMNS, lineterminator="\n")
        w.writeheader()
        for rows in by_bot.values():
            w.writerows(rows)
    text = summary_text(opts, by_bot, seconds)
    with open(os.path.join(opts.out, "summary.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    sys.stdout.write(text)
    print(f"CSV: {csv_path}")
    if not opts.no_plots:
        print(f"Plot: {draw(opts, by_bot)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
