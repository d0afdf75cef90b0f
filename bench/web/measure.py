"""Loads the game's page and the bare page in turn in headless Chromium, each
load a first visit in a fresh profile, and prints the medians as a markdown
table.

    measure.py GAME_URL BARE_URL RUNS TABLE_FILE

bench/web/run.sh builds and serves the pages and calls this.
"""
import contextlib
import json
import os
import shutil
import statistics
import sys
import tempfile
import time
from collections import Counter
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

# Without its sandbox only as root, where Chromium would not start with it.
FLAGS = (["--no-sandbox"] if os.geteuid() == 0 else []) + [
         "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-dev-shm-usage", "--window-size=1000,800"]
# The view: one the designed window fills at its own size, below the help
# and hint buttons (a larger one draws it larger, with the double pictures
# once the program has started).
VIEW = (1000, 618)
# The first frame with the flasks: the frame that first drew the page's
# background picture (its largest contentful paint), which both pages show
# in one frame with the rest of their window: the game's with its three
# flasks. The mark is the game's ready to play (the bare page's, for scale).
MARK = "game-first-frame"
MARK_TIMEOUT_S = 30
# Headless Chromium loads pages of its own when it starts (its new tab page
# and its address bar's popup), which take the machine's cores for a second
# or two. A first visit is made once they are in, so that the browser's own
# start is not timed with either page; a cold cache and a fresh profile all
# the same. The table also reports the game's first frame in a browser just
# started, against the bare page's in one.
BROWSER_START_S = 3
# What loads after the mark still counts: the page is taken as loaded once
# no resource has come in for this long.
SETTLE_S = 0.5
SPEED_GOAL = 1.2
# The start on a slow phone: the CPU slowed down four times (as Lighthouse's
# mobile preset does), a phone's view (Lighthouse's: 412x823 CSS pixels at
# 1.75 screen pixels each, touch). A task of the page's thread over 50 ms is
# a long task (the Long Tasks API); one is the page's own where a script of
# the page's origin ran in it for 5 ms or more (the Long Animation Frames
# API's scripts, which name their source). The observers are put into the
# page before any of its scripts runs (DevTools' Page domain): neither
# buffers long tasks for a late observer.
THROTTLING = 4
PHONE = {"width": 412, "height": 823, "deviceScaleFactor": 1.75, "mobile": True}
LONG_TASK_MS = 50
# And its network, in a row of its own: Lighthouse's mobile one (150 ms
# there and back, 1.6 Mbit/s down, 750 kbit/s up), emulated by DevTools.
PHONE_NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
                 "uploadThroughput": 750e3 / 8}
# The window's first paint there: the first largest contentful paint of a
# picture or text of the window (the game's background; the bare page's
# flask or background, whichever the phone's view shows larger).
OBSERVE_JS = """
window.benchLong = {longtask: [], "long-animation-frame": [], windowPainted: null};
for (const type of ["longtask", "long-animation-frame"])
  new PerformanceObserver(list => {
    for (const e of list.getEntries()) window.benchLong[type].push(e.toJSON());
  }).observe({type, buffered: true});
new PerformanceObserver(list => {
  for (const e of list.getEntries())
    if (window.benchLong.windowPainted === null && e.element && e.element.closest(".window"))
      window.benchLong.windowPainted = e.renderTime || e.startTime;
}).observe({type: "largest-contentful-paint", buffered: true});"""
LONG_JS = f"""
return JSON.stringify({{...window.benchLong,
                        ready: performance.getEntriesByName("{MARK}")[0].startTime}});"""
BYTES_GOAL = 150_000

FIRST_FRAME_JS = f"""
const ready = performance.getEntriesByName("{MARK}")[0];
if (!ready) return null;
return new Promise(resolve => {{
  new PerformanceObserver(list => {{
    const drawn = list.getEntries().filter(
        e => e.element && e.element.classList.contains("background"));
    resolve(drawn.length ? [drawn[0].renderTime || drawn[0].loadTime, ready.startTime] : null);
  }}).observe({{type: "largest-contentful-paint", buffered: true}});
}});"""
# The page itself and everything it loaded, each file once: once the game
# is ready, the page reads again from the browser's cache what it fetched,
# for the service worker's cache (start.js, keepFetched), which moves
# nothing over the network. Where the browser reports no transfer size,
# the body's size counts.
LOADS_JS = """
const size = e => e.transferSize || e.encodedBodySize;
const seen = new Set();
return [performance.getEntriesByType("navigation")[0],
        ...performance.getEntriesByType("resource")]
  .filter(e => !seen.has(e.name) && seen.add(e.name)).map(e => [e.name, size(e)]);"""


@contextlib.contextmanager
def chromium(flags):
    """Debian's Chromium through its driver, with these flags and a fresh
    profile (a first visit), ended and its profile removed on leaving."""
    profile = tempfile.mkdtemp(prefix="flask-puzzle-bench-profile-")
    try:
        options = Options()
        options.binary_location = "/usr/bin/chromium"
        for flag in flags + [f"--user-data-dir={profile}"]:
            options.add_argument(flag)
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            yield driver
        finally:
            driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def first_visit(url, scale, browser_started=True):
    """([ms to the first frame with flasks, ms to ready], [[url, bytes], ...])"""
    with chromium(FLAGS + [f"--force-device-scale-factor={scale}"]) as driver:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": VIEW[0], "height": VIEW[1], "deviceScaleFactor": scale, "mobile": False})
        if browser_started:
            time.sleep(BROWSER_START_S)
        driver.get(url)
        first_frame = WebDriverWait(driver, MARK_TIMEOUT_S, poll_frequency=0.05).until(
            lambda d: d.execute_script(FIRST_FRAME_JS),
            f"{url} made no {MARK} mark within {MARK_TIMEOUT_S} s")
        loads = driver.execute_script(LOADS_JS)
        while True:
            time.sleep(SETTLE_S)
            settled, loads = loads, driver.execute_script(LOADS_JS)
            if len(settled) == len(loads):
                return first_frame, loads


def throttled_visit(url, network=False):
    """(ms to ready, [ms of each long task of the page's own code], ms to the
    window's first paint) in a first visit on a slow phone (THROTTLING,
    PHONE; PHONE_NETWORK too where network)."""
    with chromium(FLAGS) as driver:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", PHONE)
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 5})
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": THROTTLING})
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVE_JS})
        if network:
            driver.execute_cdp_cmd("Network.enable", {})
            driver.execute_cdp_cmd("Network.emulateNetworkConditions", PHONE_NETWORK)
        time.sleep(BROWSER_START_S)
        driver.get(url)
        WebDriverWait(driver, MARK_TIMEOUT_S, poll_frequency=0.05).until(
            lambda d: d.execute_script(f'return performance.getEntriesByName("{MARK}").length'),
            f"{url} made no {MARK} mark within {MARK_TIMEOUT_S} s")
        time.sleep(SETTLE_S)
        seen = json.loads(driver.execute_script(LONG_JS))
    origin = url.split("/")[0] + "//" + url.split("/")[2]
    scripts = [(e["startTime"], e["startTime"] + e["duration"])
               for frame in seen["long-animation-frame"] for e in frame["scripts"]
               if (e["sourceURL"] or "").startswith(origin)]
    own = [t["duration"] for t in seen["longtask"]
           if t["duration"] > LONG_TASK_MS and any(
               start < t["startTime"] + t["duration"] and end > t["startTime"]
               for start, end in scripts)]
    return seen["ready"], own, seen["windowPainted"]


def kind(url):
    name = url.rsplit("/", 1)[-1]
    if name.endswith((".webp", ".png", ".ico")):
        return "pictures"
    if name.endswith(".woff2"):
        return "fonts"
    if name.endswith(".js") or name.endswith(".wasm"):
        return "program"
    return "page"


def verdict(met):
    return "met" if met else "**missed**"


def write_table(title, rows, notes, table_file):
    """Prints the game against the bare page as a Markdown table (title: what
    its first column measures), the notes below it, and writes it to
    table_file."""
    lines = [f"| {title} | game | bare page | game / bare | goal | |",
             "|---|---:|---:|---:|---|---|"]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    lines += notes
    table = "\n".join(lines) + "\n"
    print()
    print(table, end="")
    table_file.write_text(table)


def main():
    game_url, bare_url, runs, table_file = sys.argv[1], sys.argv[2], int(sys.argv[3]), Path(sys.argv[4])
    scales = (1, 2)
    times = {(page, scale): [] for page in ("game", "bare") for scale in scales}
    ready = {key: [] for key in times}
    sizes = {key: [] for key in times}
    game_loads = {}
    just_started = {"game": [], "bare": []}
    phone_only = os.environ.get("PHONE_ONLY") == "1"
    for run in range(0 if phone_only else runs):
        for scale in scales:
            # The game first in even runs, the bare page first in odd ones.
            pages = [("game", game_url), ("bare", bare_url)]
            for page, url in pages if run % 2 == 0 else pages[::-1]:
                (ms, ready_ms), loads = first_visit(url, scale)
                times[page, scale].append(ms)
                ready[page, scale].append(ready_ms)
                sizes[page, scale].append(sum(size for _, size in loads))
                if page == "game":
                    game_loads[scale] = loads
        for page, url in pages if run % 2 == 0 else pages[::-1]:
            (ms, _), _ = first_visit(url, 1, browser_started=False)
            just_started[page].append(ms)
        print(f"run {run + 1}/{runs}: " + ", ".join(
            f"{page} {scale}x {times[page, scale][-1]:.0f} ms" for page, scale in times) +
            ", just started: " + ", ".join(
            f"{page} {values[-1]:.0f} ms" for page, values in just_started.items()), flush=True)

    # The bare page that starts an empty C++ program as well: the floor
    # under the game's program (bare/program.cpp).
    slow = {"game": [], "bare": [], "bare with program": []}
    slow_network = {"game": [], "bare": []}
    for run in range(runs):
        pages = [("game", game_url), ("bare", bare_url), ("bare with program", bare_url + "?program")]
        for page, url in pages if run % 2 == 0 else pages[::-1]:
            slow[page].append(throttled_visit(url))
            if page in slow_network:
                slow_network[page].append(throttled_visit(url, network=True)[0])
        print(f"slow phone run {run + 1}/{runs}: " + ", ".join(
            f"{page} painted {v[-1][2]:.0f} ms, ready {v[-1][0]:.0f} ms, "
            f"{len(v[-1][1])} long tasks of its own"
            + (f" (longest {max(v[-1][1]):.0f} ms)" if v[-1][1] else "")
            for page, v in slow.items()), flush=True)

    median = {key: statistics.median(values) for key, values in times.items() if values}
    median_ready = {key: statistics.median(values) for key, values in ready.items() if values}
    size = {key: statistics.median(values) for key, values in sizes.items() if values}

    rows = []
    for scale in () if phone_only else scales:
        ratio = median["game", scale] / median["bare", scale]
        speed_goal = (f"<= {SPEED_GOAL}x", verdict(ratio <= SPEED_GOAL)) if scale == 1 else ("(reported)", "")
        rows.append((f"first frame with flasks, ms, scale {scale}",
                     f"{median['game', scale]:.1f}", f"{median['bare', scale]:.1f}",
                     f"{ratio:.2f}x", *speed_goal))
        if scale == 1:
            game, bare = (statistics.median(just_started[page]) for page in ("game", "bare"))
            rows.append(("first frame with flasks, ms, scale 1, browser just started",
                         f"{game:.1f}", f"{bare:.1f}", f"{game / bare:.2f}x", "(reported)", ""))
        rows.append((f"ready to play, ms, scale {scale}", f"{median_ready['game', scale]:.1f}",
                     f"{median_ready['bare', scale]:.1f}",
                     f"{median_ready['game', scale] / median_ready['bare', scale]:.2f}x",
                     "(reported)", ""))
        rows.append((f"bytes loaded, scale {scale}",
                     f"{size['game', scale]:,.0f}", f"{size['bare', scale]:,.0f}",
                     f"{size['game', scale] / size['bare', scale]:.2f}x",
                     f"<= {BYTES_GOAL // 1000} KB", verdict(size["game", scale] <= BYTES_GOAL)))
    slow_ready = {page: statistics.median(r for r, _, _ in v) for page, v in slow.items()}
    slow_painted = {page: statistics.median(p for _, _, p in v) for page, v in slow.items()}
    slow_count = {page: statistics.median(len(own) for _, own, _ in v) for page, v in slow.items()}
    slow_longest = {page: max((max(own, default=0) for _, own, _ in v), default=0)
                    for page, v in slow.items()}
    ratio = slow_ready["game"] / slow_ready["bare"]
    rows.append((f"ready to play, ms, slow phone ({THROTTLING}x CPU)", f"{slow_ready['game']:.1f}",
                 f"{slow_ready['bare']:.1f}", f"{ratio:.2f}x", f"<= {SPEED_GOAL}x",
                 verdict(ratio <= SPEED_GOAL)))
    # Where the game's ready could be at best: its window's first paint,
    # against the bare page's paint and ready; and the bare page with an
    # empty program, against itself without one.
    painted = slow_painted["game"]
    rows.append((f"window first painted, ms, slow phone ({THROTTLING}x CPU)", f"{painted:.1f}",
                 f"{slow_painted['bare']:.1f}", f"{painted / slow_painted['bare']:.2f}x",
                 "(reported)", ""))
    rows.append(("the game's window first painted, against the bare page's ready, slow phone",
                 f"{painted:.1f}", f"{slow_ready['bare']:.1f}",
                 f"{painted / slow_ready['bare']:.2f}x", "(reported)", ""))
    floor = slow_ready["bare with program"]
    rows.append(("ready to play, ms, slow phone: the bare page starting an empty C++ program "
                 "(in the game's column)", f"{floor:.1f}", f"{slow_ready['bare']:.1f}",
                 f"{floor / slow_ready['bare']:.2f}x", "(reported)", ""))
    game, bare = (statistics.median(slow_network[page]) for page in ("game", "bare"))
    rows.append(("ready to play, ms, slow phone and its network", f"{game:.1f}", f"{bare:.1f}",
                 f"{game / bare:.2f}x", "(reported)", ""))
    rows.append(("long tasks of the page's own code, slow phone (median)", f"{slow_count['game']:g}",
                 f"{slow_count['bare']:g}", "", "0", verdict(slow_count["game"] == 0)))
    rows.append(("longest long task of the page's own code, ms, slow phone (of all visits)",
                 f"{slow_longest['game']:.0f}", f"{slow_longest['bare']:.0f}", "",
                 f"none over {LONG_TASK_MS}", verdict(slow_longest["game"] == 0)))
    notes = [""]
    for scale in () if phone_only else scales:
        by_kind = Counter()
        for url, n in game_loads[scale]:
            by_kind[kind(url)] += n
        notes.append(f"The game's bytes at scale {scale}: " + ", ".join(
            f"{name} {n:,}" for name, n in by_kind.most_common()) + ".")
    write_table(f"measure (median of {runs} first visits)", rows, notes, table_file)


if __name__ == "__main__":
    main()
