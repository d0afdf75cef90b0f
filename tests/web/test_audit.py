#!/usr/bin/python3
"""The browser edition's page against the web's own checkers, pinned in
tests/web/audit/package.json: the Nu HTML Checker on every HTML file of the
site, axe-core in the page's states in headless Chromium, and Lighthouse's
accessibility, best-practices and SEO categories on a phone and a desktop.
Any error, any violation, any score below 100 fails.

usage: test_audit.py SITE AUDIT_DIR

AUDIT_DIR holds the checkers, installed by `npm ci` (scripts/setup.sh). The
site is served by Caddy on 127.0.0.1 (servers.py); Chromium and Lighthouse's
Chromium run with fresh profiles. Every process the test starts is ended by
its PID.
"""

import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

from servers import Caddy, quit_chromium

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SITE, AUDIT = sys.argv[1:3]
MODULES = os.path.join(AUDIT, "node_modules")
CHROMIUM = "/usr/bin/chromium"
# As test_browser.py starts Chromium (without its sandbox only as root,
# where it would not start with it).
FLAGS = (["--no-sandbox"] if os.geteuid() == 0 else []) + [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage", "--lang=ar"]
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"]
# From the start, the shortest way to 5 and 5 (test_browser.py).
SOLUTION = ["Command%s" % n for n in "2 5 3 5 3 5 2 5 3".split()]


def chromium(width, height, touch=False):
    options = Options()
    options.binary_location = CHROMIUM
    profile = tempfile.mkdtemp(prefix="flask-puzzle-audit-chromium-")
    for flag in FLAGS + ["--user-data-dir=" + profile, "--window-size=1000,800"]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile = profile
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": 2 if touch else 1,
        "mobile": touch})
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                               {"enabled": True, "maxTouchPoints": 1})
    return driver


close = quit_chromium


def open_game(driver, url):
    driver.get(url)
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return !document.querySelector('.game').hasAttribute('aria-busy')"))


def run(command, timeout, **options):
    """The command's output; on a timeout its whole process group is ended."""
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               text=True, start_new_session=True, **options)
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise
    return process.returncode, out, err


if not os.path.isdir(MODULES):
    sys.exit(f"test_audit.py: no checkers in {MODULES}: run `npm ci` there (scripts/setup.sh does)")


class Audit(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Caddy(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_html_is_valid(self):
        pages = sorted(glob.glob(os.path.join(SITE, "**", "*.html"), recursive=True))
        self.assertTrue(pages)
        code, _, report = run(["java", "-jar", os.path.join(MODULES, "vnu-jar", "build", "dist",
                                                            "vnu.jar"),
                               "--errors-only", "--format", "json"] + pages, 300)
        errors = [m for m in json.loads(report)["messages"] if m["type"] != "info"]
        self.assertEqual(errors, [])
        self.assertEqual(code, 0)

    def test_axe_finds_nothing_in_any_state(self):
        with open(os.path.join(MODULES, "axe-core", "axe.min.js"), encoding="utf-8") as f:
            axe = f.read()

        def violations(d):
            d.execute_script(axe)
            found = d.execute_async_script(
                "const done = arguments[arguments.length - 1];"
                "axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}})"
                "  .then(r => done(r.violations.map(v => [v.id, v.impact,"
                "    v.nodes.map(n => n.target.join(' '))])), e => done(String(e)));",
                AXE_TAGS)
            return found

        def arrow_shown(d):
            ActionChains(d).move_to_element(d.find_element(By.ID, "Command2")).perform()
            WebDriverWait(d, 5).until(lambda d: d.find_element(
                By.ID, "Image6(1)").get_attribute("hidden") is None)

        def help_open(d):
            d.find_element(By.ID, "help-button").click()
            WebDriverWait(d, 5).until(lambda d: d.execute_script(
                "return document.querySelector('dialog.help').open"))

        def solved(d):
            for name in SOLUTION:
                d.find_element(By.ID, name).click()
            self.assertTrue(d.find_element(By.ID, "Label7").is_displayed())

        def ended(d):
            d.find_element(By.ID, "Command8").click()
            self.assertTrue(d.find_element(By.CLASS_NAME, "ended").is_displayed())

        states = [("start", (1000, 618, False), None), ("arrow", (1000, 618, False), arrow_shown),
                  ("help", (1000, 618, False), help_open), ("solved", (1000, 618, False), solved),
                  ("ended", (1000, 618, False), ended),
                  ("phone upright", (360, 740, True), None),
                  ("phone turned", (740, 360, True), None)]
        desktop = chromium(1000, 618)
        try:
            for name, (width, height, touch), reach in states:
                with self.subTest(state=name):
                    d = desktop if not touch else chromium(width, height, touch)
                    try:
                        open_game(d, self.server.url)
                        if reach:
                            reach(d)
                        self.assertEqual(violations(d), [])
                    finally:
                        if d is not desktop:
                            close(d)
        finally:
            close(desktop)

    def test_lighthouse_scores_100(self):
        lighthouse = os.path.join(MODULES, "lighthouse", "cli", "index.js")
        for preset in ("mobile", "desktop"):
            with self.subTest(preset=preset):
                scratch = tempfile.mkdtemp(prefix="flask-puzzle-lighthouse-")
                self.addCleanup(shutil.rmtree, scratch, ignore_errors=True)
                report = os.path.join(scratch, "report.json")
                command = ["node", lighthouse, self.server.url, "--quiet", "--output=json",
                           "--output-path=" + report,
                           "--only-categories=accessibility,best-practices,seo",
                           "--chrome-flags=" + " ".join(FLAGS)]
                if preset == "desktop":
                    command.append("--preset=desktop")
                code, _, err = run(command, 300,
                                   env=dict(os.environ, CHROME_PATH=CHROMIUM, TMPDIR=scratch))
                self.assertEqual(code, 0, err[-2000:])
                with open(report, encoding="utf-8") as f:
                    result = json.load(f)
                scores = {name: round(category["score"] * 100)
                          for name, category in result["categories"].items()}
                failed = sorted(audit for audit, found in result["audits"].items()
                                if found.get("score") is not None and found["score"] < 1 and
                                found.get("scoreDisplayMode") in ("binary", "numeric"))
                print("lighthouse", preset, scores, failed, file=sys.stderr)
                self.assertEqual(scores, {"accessibility": 100, "best-practices": 100,
                                          "seo": 100}, failed)


if __name__ == "__main__":
    # The arguments after the two the test needs name the tests to run.
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
