"""Loads the game's page and the bare page in turn in headless Chromium, each
time in a fresh profile, and prints the medians as a markdown table.

    measure.py GAME_URL BARE_URL RUNS TABLE_FILE

bench/web/run.sh builds the pages, serves them and calls this.
"""
import shutil
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-dev-shm-usage", "--window-size=1000,800"]
MARK = "game-first-frame"
MARK_TIMEOUT_S = 30
# Loads that end after the mark still count; the page is done once no new
# resource has come in for this long.
SETTLE_S = 0.5
BYTES_GOAL = 500_000

FIRST_FRAME_JS = f"""
const mark = performance.getEntriesByName("{MARK}")[0];
return mark ? mark.startTime : null;"""
# Every load from the network, the page itself first. A resource the
# browser does not report a transfer size for counts its body.
LOADS_JS = """
const size = e => e.transferSize || e.encodedBodySize;
return [performance.getEntriesByType("navigation")[0],
        ...performance.getEntriesByType("resource")].map(e => [e.name, size(e)]);"""


def load(url, scale):
    """One first visit: (ms to the mark, [(url, bytes)])."""
    profile = tempfile.mkdtemp(prefix="flask-puzzle-bench-profile-")
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for flag in FLAGS + [f"--user-data-dir={profile}", f"--force-device-scale-factor={scale}"]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.get(url)
        first_frame = WebDriverWait(driver, MARK_TIMEOUT_S).until(
            lambda d: d.execute_script(FIRST_FRAME_JS),
            f"{url} made no {MARK} mark in {MARK_TIMEOUT_S} s")
        loads = driver.execute_script(LOADS_JS)
        while True:
            driver.implicitly_wait(0)
            WebDriverWait(driver, SETTLE_S + 1).until(lambda d: True)
            import time
            time.sleep(SETTLE_S)
            now = driver.execute_script(LOADS_JS)
            if len(now) == len(loads):
                return first_frame, loads
            loads = now
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)
