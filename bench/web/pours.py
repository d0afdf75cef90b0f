"""A pour on a slow phone: the game's page and the bare page, each in
headless Chromium with its CPU slowed four times, take the same number of
real clicks (Chrome's own input events) on their buttons; Event Timing gives
each click's duration, from the input to the next frame painted after its
handlers. Prints the medians and the 95th percentiles, and their ratios, as a
markdown table.

    pours.py GAME_URL BARE_URL CLICKS TABLE_FILE

bench/web/run.sh builds and serves the pages and calls this.
"""
import os
import statistics
import sys
import time
from pathlib import Path

from measure import chromium, verdict, write_table
from selenium.webdriver.support.ui import WebDriverWait

# Without its sandbox only as root, where Chromium would not start with it.
FLAGS = (["--no-sandbox"] if os.geteuid() == 0 else []) + [
         "--headless", "--disable-gpu", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-dev-shm-usage", "--window-size=1000,800"]
VIEW = (1000, 618)
# A phone of the middle of the market against this machine's cores.
CPU_SLOWDOWN = 4
# Event Timing reports what lasts this long or longer (its least bound).
THRESHOLD_MS = 16
# Time for a click's frame and for the page to settle before the next one.
PAUSE_S = 0.25
MEDIAN_GOAL = 1.2
P95_GOAL = 1.5

OBSERVE_JS = f"""
window.benchEvents = [];
new PerformanceObserver(list => {{
  for (const e of list.getEntries())
    window.benchEvents.push([e.name, e.interactionId || 0, e.duration,
                             e.processingEnd - e.processingStart]);
}}).observe({{type: "event", durationThreshold: {THRESHOLD_MS}, buffered: false}});"""
CENTRES_JS = """
return arguments[0].map(selector => {
  const box = document.querySelector(selector).getBoundingClientRect();
  return [box.left + box.width / 2, box.top + box.height / 2];
});"""


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(fraction * (len(ordered) - 1))))]


# A player's pointer comes to rest on the button a moment before the press:
# the move (which shows the game's arrow) is drawn in a frame of its own.
MOVE_S = 0.1


def click(driver, x, y):
    driver.execute_cdp_cmd("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
    time.sleep(MOVE_S)
    for kind in ("mousePressed", "mouseReleased"):
        driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
            "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def clicks_on(url, selectors, count):
    """Per click, the longest Event Timing duration of its interaction (ms;
    THRESHOLD_MS where none was reported), the same for processing, and the
    count of entries of no interaction (pointer moves and the like)."""
    with chromium(FLAGS) as driver:
        driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": VIEW[0], "height": VIEW[1], "deviceScaleFactor": 1, "mobile": False})
        driver.get(url)
        WebDriverWait(driver, 30, poll_frequency=0.05).until(
            lambda d: d.execute_script(
                "return performance.getEntriesByName('game-first-frame').length > 0"))
        time.sleep(1)
        centres = driver.execute_script(CENTRES_JS, selectors)
        driver.execute_script(OBSERVE_JS)
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": CPU_SLOWDOWN})
        for k in range(count):
            x, y = centres[(k * 5) % len(centres)]
            click(driver, x, y)
            time.sleep(PAUSE_S)
        time.sleep(1)
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        events = driver.execute_script("return window.benchEvents")
    durations, processing = {}, {}
    others = 0
    for name, interaction, duration, busy in events:
        if not interaction:
            others += 1
            continue
        durations[interaction] = max(durations.get(interaction, 0), duration)
        processing[interaction] = max(processing.get(interaction, 0), busy)
    below = count - len(durations)
    return (list(durations.values()) + [THRESHOLD_MS] * below,
            list(processing.values()) + [0] * below, others, below)


def main():
    game_url, bare_url, count, table_file = sys.argv[1], sys.argv[2], int(sys.argv[3]), Path(sys.argv[4])
    pours = ["#Command%d" % n for n in range(1, 7)]
    game = clicks_on(game_url, pours, count)
    bare = clicks_on(bare_url, [".pour"], count)

    rows = []
    for label, fraction, goal in (("median", 0.5, MEDIAN_GOAL), ("95th percentile", 0.95, P95_GOAL)):
        g, b = percentile(game[0], fraction), percentile(bare[0], fraction)
        rows.append((f"a pour's duration, ms, {label}", f"{g:.0f}", f"{b:.0f}", f"{g / b:.2f}x",
                     f"<= {goal}x", verdict(g / b <= goal)))
    g, b = statistics.median(game[1]), statistics.median(bare[1])
    rows.append(("its handlers' time, ms, median", f"{g:.1f}", f"{b:.1f}",
                 f"{g / b:.2f}x" if b else "-", "(reported)", ""))
    rows.append((f"clicks under {THRESHOLD_MS} ms (counted as {THRESHOLD_MS})", str(game[3]),
                 str(bare[3]), "", "(reported)", ""))
    rows.append((f"other event entries of {THRESHOLD_MS} ms or more (pointer moves ...)",
                 str(game[2]), str(bare[2]), "", "(reported)", ""))
    write_table(f"measure ({count} clicks, CPU {CPU_SLOWDOWN}x slower)", rows, [], table_file)


if __name__ == "__main__":
    main()
