#!/usr/bin/python3
"""The browser edition in a real headless Chromium.

usage: test_browser.py SITE LAYOUT_JSON WEBPARITY

The site is served by a static server on 127.0.0.1 that the test starts, on
a port the system picks; Chromium runs with a fresh profile. Both end, by
PID, when the test ends. The desktop window's side (first frame, a seeded
run of presses) comes from WEBPARITY, offscreen.
"""

import base64
import glob
import html.parser
import json
import math
import os
import random
import re
import shutil
import http.client
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.parse

from fontTools.ttLib import TTFont
import servers
from servers import (CODE, FAULTS, HOST_POLICY, LOAD_FAILURE, PROGRAM, PROGRAM_FAILURE,
                     SITE_FAULT, Caddy, FaultyServer, Server, asked_for_once_ready, files_in,
                     publish, served_names, quit_chromium, site_data)

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

SITE, LAYOUT_JSON, WEBPARITY = sys.argv[1:4]
OUT = os.path.dirname(os.path.abspath(LAYOUT_JSON))
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
with open(LAYOUT_JSON, encoding="utf-8") as f:
    LAYOUT = json.load(f)

# The help and hint buttons' bar above the window (page.css): a view this
# much taller than the window draws the designed window at its own size.
TOOLS_HEIGHT = 52
DESIGNED_VIEW = (1000, LAYOUT["client"][1] + TOOLS_HEIGHT)

POURS = ["Command%d" % n for n in range(1, 7)]
START_AGAIN, EXIT = "Command7", "Command8"
# From the start, the shortest way to 5 and 5: largest into middle, middle
# into smallest, smallest into largest, and so on.
SOLUTION = "2 5 3 5 3 5 2 5 3".split()
EXCELLENT = "ممتاز"
TOO_MANY = "لقد قمت بعملية التفريغ أكثر من اللازم  حاول من جديد"
START_SAID = "الكبرى 10، الوسطى 0، الصغرى 0"

# The site's files are served under names of their content.
SERVED = served_names(SITE)


def served(file):
    return SERVED[file][0]


def own_name(address):
    """A served file's own name: "a/b.0123abcdef.webp" -> "b.webp"."""
    return re.sub(r"\.[0-9a-f]{10}(\.[a-z0-9]+)$", r"\1", address.split("/")[-1])


ASKED_FOR_ONCE_READY = asked_for_once_ready(SITE)


def attributes_given_twice(page):
    """[(tag, attribute), ...] for each element of the page that names an
    attribute more than once."""
    twice = []

    class Reader(html.parser.HTMLParser):
        def handle_starttag(self, tag, attrs):
            names = [name for name, _ in attrs]
            twice.extend((tag, name) for name in set(names) if names.count(name) > 1)

    with open(page, encoding="utf-8") as f:
        Reader().feed(f.read())
    return twice


# The state the tests read after each press, as the desktop's webparity
# prints it: "3,7,0 1 0 0" (amounts, move count, message, success word).
STATE_JS = """
const text = id => document.getElementById(id).firstChild.textContent;
const shown = id => !document.getElementById(id).hidden;
return [text('Label1(0)'), text('Label1(1)'), text('Label1(2)')].join(',') + ' ' +
       text('Label5') + ' ' + Number(shown('Label6')) + ' ' + Number(shown('Label7'));
"""


def wait_for_service_worker(driver):
    """Until the page is in the hands of the game's service worker."""
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "return navigator.serviceWorker.controller !== null"))


def copied_site():
    """A copy of the site that a test may change."""
    return servers.copied_site(SITE)


def new_build(changes):
    return servers.new_build(SITE, changes)


def chromium(scale=1, width=DESIGNED_VIEW[0], height=DESIGNED_VIEW[1], wait_for_load=True,
             zoom=1):
    """Chromium with a view of WIDTH x HEIGHT window pixels, at the browser's
    zoom ZOOM (the profile's default zoom, as the zoom menu sets it)."""
    options = Options()
    if zoom != 1:
        options.add_experimental_option("prefs", {"partition": {"default_zoom_level": {
            "x": math.log(zoom) / math.log(1.2)}}})
    if not wait_for_load:
        options.page_load_strategy = "none"
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="flask-puzzle-chromium-")
    # Chromium refuses to start as root with its sandbox; any other user
    # keeps it.
    sandbox = ["--no-sandbox"] if os.geteuid() == 0 else []
    for argument in sandbox + ["--headless", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--user-data-dir=" + profile,
                     "--window-size=%d,%d" % (width, height),
                     "--force-device-scale-factor=%s" % scale, "--lang=ar"]:
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.profile = profile
    # The window must lie whole in the view for its first frame.
    driver.set_window_size(width, height + height - round(driver.execute_script(
        "return visualViewport.height") * zoom))
    return driver


close = quit_chromium


def open_game(driver, url):
    driver.get(url)
    wait_for_game(driver)


def wait_for_game(driver):
    """Until the game is ready, or the failure line shows (on the page, not
    on one that only loads it again)."""
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "const w = document.querySelector('.game'), f = document.getElementById('failure');"
        "return (w && !w.hasAttribute('aria-busy')) ||"
        "       (f && getComputedStyle(f).display !== 'none');"))


def failure_said(driver):
    """The failure line's words: its text, or where the page's script never
    ran, what the style sheet shows in its place."""
    return driver.execute_script(
        "const f = document.getElementById('failure');"
        "return f.textContent || getComputedStyle(f, '::before').content.slice(1, -1);")


def state(driver):
    return driver.execute_script(STATE_JS)


def said(driver):
    return driver.execute_script(
        "return document.querySelector('[role=status]').textContent").rstrip("\u00a0")


def press(driver, name):
    driver.find_element(By.ID, name).click()


def on_device(width, height, density, touch):
    """Chromium as a screen of this size in CSS pixels; with touch, a phone or
    tablet (a touch screen, a page laid out for the device's width)."""
    d = chromium(width=max(width, 500), height=height)
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": density, "mobile": touch})
    if touch:
        d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                          {"enabled": True, "maxTouchPoints": 1})
    return d


def centre(driver, element_id):
    return driver.execute_script(
        "const r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return [(r.left + r.right) / 2, (r.top + r.bottom) / 2]", element_id)


def touch(driver, kind, x=0, y=0):
    """One finger's real touch event, through the DevTools protocol."""
    points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
    driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def finger_target(box):
    """A button's room for a finger: its face, and at least 44 CSS pixels
    square about its centre."""
    left, top, right, bottom = box
    x, y = (left + right) / 2, (top + bottom) / 2
    half_width, half_height = max(right - left, 44) / 2, max(bottom - top, 44) / 2
    return (x - half_width, y - half_height, x + half_width, y + half_height)


# The arrow each pour button shows (Image6(k)), as the control table gives it.
HINT_OF = {"Command1": 0, "Command2": 1, "Command6": 2, "Command5": 3, "Command4": 4,
           "Command3": 5}

# Where a finger can land now on each control that is no button, and on the
# window's bare surface (""): a point where that control is on top and no
# shown button's room for a finger (finger_target) reaches.
TOUCH_SPOTS_JS = """
const window = document.getElementById('frmbrimol2');
const rooms = [...window.querySelectorAll('.button')].filter(b => !b.hidden).map(b => {
  const r = b.getBoundingClientRect();
  const w = Math.max(r.width, 44) / 2 + 1, h = Math.max(r.height, 44) / 2 + 1;
  const x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
  return [x - w, y - h, x + w, y + h]; });
const free = (x, y) => x >= 0 && y >= 0 && x < innerWidth && y < innerHeight &&
  !rooms.some(r => x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3]);
const owner = (x, y) => {
  const e = document.elementFromPoint(x, y);
  if (!e || !window.contains(e)) return null;
  const c = e.closest('[data-control]');
  return c ? c.id : ''; };
const spots = {};
const search = (r, id) => {
  for (let i = 1; i < 8; ++i)
    for (let j = 1; j < 8; ++j) {
      const x = r.left + r.width * j / 8, y = r.top + r.height * i / 8;
      if (free(x, y) && owner(x, y) === id) return [x, y];
    }
  return null; };
for (const c of window.querySelectorAll('[data-control]')) {
  if (c.hidden || c.classList.contains('button')) continue;
  const r = c.getBoundingClientRect();
  if (r.width && r.height) { const spot = search(r, c.id); if (spot) spots[c.id] = spot; }
}
const bare = search(window.getBoundingClientRect(), '');
if (bare) spots[''] = bare;
return spots;
"""


def contrast(first, second):
    """The contrast ratio of two CSS colours "rgb(r, g, b)"."""
    def luminance(colour):
        channels = [int(c) / 255 for c in colour[colour.index("(") + 1:-1].split(",")[:3]]
        linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
        return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def lies_that_way(start, to, way):
    """Whether the box TO lies WAY ("Left", "Right", "Up", "Down") from the
    box START on screen: its centre that way, and for Left and Right in the
    same row."""
    dx = (to[0] + to[2] - start[0] - start[2]) / 2
    dy = (to[1] + to[3] - start[1] - start[3]) / 2
    same_row = start[1] < to[3] and to[1] < start[3]
    return {"Left": dx < 0 and same_row, "Right": dx > 0 and same_row,
            "Up": dy < 0, "Down": dy > 0}[way]


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


# Once the game is ready the page hands what it fetched to the service
# worker, which then keeps the site: settled when the worker is in charge
# and installs nothing.
SETTLED_JS = ("return navigator.serviceWorker.getRegistration().then(r => r !== undefined &&"
              "  r.active !== null && r.installing === null)")


# The page's first fetch of each file: once the game is ready, the page
# hands what it fetched to the service worker, which reads it again.
FIRST_FETCHES_JS = ("performance.getEntriesByType('resource')"
                    "  .filter((e, i, all) => all.findIndex(f => f.name === e.name) === i)")


def fetches(driver):
    """What the page has fetched, once what it asks for when the game is
    ready has settled."""
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(SETTLED_JS))
    return driver.execute_script(
        "return performance.getEntriesByType('resource').map(e => e.name)")


def fetched_since(driver, before):
    """What the page has fetched since fetches() gave BEFORE, but for what
    it asks for once the game is ready."""
    return [name for name in fetches(driver)[len(before):]
            if not name.endswith(ASKED_FOR_ONCE_READY)]


def fetch_headers(url):
    """The headers of the server's answer for URL, by lower-case name."""
    address = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(address.hostname, address.port, timeout=10)
    try:
        connection.request("GET", address.path or "/")
        answer = connection.getresponse()
        answer.read()
        return {name.lower(): value for name, value in answer.getheaders()}
    finally:
        connection.close()


def play_solution(driver):
    for n in SOLUTION:
        press(driver, "Command" + n)


def desktop_play(names):
    result = subprocess.run([WEBPARITY, "play"], input="\n".join(names) + "\n",
                            capture_output=True, text=True, timeout=300, check=True)
    return result.stdout.splitlines()


class Browser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Caddy(SITE)
        try:
            cls.driver = chromium()
        except Exception:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        close(cls.driver)
        cls.server.stop()

    def setUp(self):
        open_game(self.driver, self.server.url)

    def focused(self):
        return self.driver.execute_script("return document.activeElement.id")

    def shown_hints(self):
        return self.driver.execute_script(
            "return [...Array(6).keys()].filter("
            "k => !document.getElementById('Image6(' + k + ')').hidden)")

    def test_start_state(self):
        d = self.driver
        self.assertEqual(d.title, "لغز قسمة الزيت بالقوارير الثلاث إعداد فريق القوارير")
        self.assertEqual(state(d), "10,0,0 0 0 0")
        self.assertEqual(self.focused(), "Command1")
        self.assertTrue(d.find_element(By.ID, "failure").get_attribute("hidden"))
        window = d.find_element(By.ID, "frmbrimol2")
        self.assertEqual((window.size["width"], window.size["height"]),
                         tuple(LAYOUT["client"]))
        # Every control at its designed place, right to left.
        self.assertEqual(d.execute_script("return getComputedStyle(arguments[0]).direction",
                                          window), "rtl")
        for name, control in LAYOUT["controls"].items():
            element = d.find_element(By.ID, name)
            if element.get_attribute("hidden") is not None:
                continue
            box = d.execute_script(
                "const r = arguments[0].getBoundingClientRect(),"
                "      o = arguments[1].getBoundingClientRect();"
                "return [r.left - o.left, r.top - o.top, r.width, r.height];",
                element, window)
            if control["role"] == "flask-picture":
                # A flask's box takes its picture's size.
                self.assertEqual(box[:2], control["rect"][:2], name)
            else:
                self.assertEqual(box, control["rect"], name)
        # Every text in its designed colour, the amounts' digits in the
        # Latin face.
        for name, control in LAYOUT["controls"].items():
            if "colour" in control:
                self.assertEqual(d.execute_script(
                    "return getComputedStyle(document.getElementById(arguments[0])).color", name),
                    "rgb(%d, %d, %d)" % tuple(control["colour"]), name)
            if control["role"] == "amount":
                self.assertTrue(d.execute_script(
                    "return getComputedStyle(document.getElementById(arguments[0])).fontFamily",
                    name).startswith('"Liberation Sans"'), name)
        # The flasks show their start pictures; every picture is decoded.
        pictures = d.execute_script(
            "return [0, 1, 2].map(i => document.getElementById('Image1(' + i + ')')"
            "  .currentSrc)")
        self.assertEqual([own_name(p) for p in pictures], ["largest-flask-10.webp", "middle-flask-0.webp",
                                    "smallest-flask-0.webp"])
        self.assertTrue(d.execute_script(
            "return [...document.images].every(i => i.complete && i.naturalWidth > 0)"))
        # The page as written: a browser keeps only the first of an
        # attribute given twice, silently.
        self.assertEqual(attributes_given_twice(os.path.join(SITE, "index.html")), [])
        # A flask's picture is named by what it holds from the start, as
        # after a pour.
        self.assertEqual(d.execute_script(
            "return [0, 1, 2].map(i => document.getElementById('Image1(' + i + ')').alt)"),
            ["القارورة الكبرى فيها 10 لترات", "القارورة الوسطى فارغة", "القارورة الصغرى فارغة"])
        texts = [d.find_element(By.ID, "Command%d" % n).get_attribute("textContent")
                 for n in range(1, 9)]
        self.assertEqual(texts, ["فرغ في الأصغر", "فرغ في الأوسط", "فرغ في الأكبر",
                                 "فرغ في الأوسط", "فرغ في الأصغر", "فرغ في الأكبر",
                                 "ابدأ من جديد", "خروج"])

    def test_the_page_runs_under_its_strict_policy(self):
        # The server and the page state one policy, which refuses every
        # script and style but the site's own files and any function built
        # from text; a page under it plays the whole solution and the help
        # without one refusal.
        answer = fetch_headers(self.server.url)
        with open(os.path.join(SITE, "index.html"), encoding="utf-8") as f:
            page = f.read()
        meta = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]+)"', page)
        # (The page's first script is named by its digest: where it has
        # changed, web/caddy/security.caddy must name the new one.)
        self.assertEqual(answer["content-security-policy"],
                         html.unescape(meta.group(1)) + "; frame-ancestors 'none'",
                         "web/caddy/security.caddy must send the page's own policy")
        for word in ("'unsafe-inline'", "'unsafe-eval'", "data:", "*"):
            self.assertNotIn(word, re.search(r"script-src[^;]*", meta.group(1)).group(0))
        self.assertEqual(answer["x-content-type-options"], "nosniff")
        self.assertEqual(answer["referrer-policy"], "no-referrer")
        d = chromium()
        self.addCleanup(close, d)
        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": (
            "window.refused = [];"
            "document.addEventListener('securitypolicyviolation', e =>"
            "  refused.push(e.violatedDirective + ' ' + e.blockedURI), true);")})
        open_game(d, self.server.url)
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")
        ActionChains(d).send_keys("h").send_keys(Keys.F1).perform()
        WebDriverWait(d, 5).until(lambda d: d.execute_script(
            "return document.querySelector('dialog.help').open"))
        ActionChains(d).send_keys(Keys.ESCAPE).perform()
        press(d, EXIT)
        self.assertEqual(d.execute_script("return refused"), [])

    def test_solution_by_clicks_and_nothing_loaded_while_playing(self):
        d = self.driver
        loaded = fetches(d)
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")
        self.assertTrue(d.find_element(By.ID, "Label7").is_displayed())
        self.assertIn(EXCELLENT, said(d))
        self.assertEqual(fetched_since(d, loaded), [])
        # The flask shows the very picture its store holds for 5 litres: the
        # place of that amount in the flask's file of pictures, whose pixels
        # there are those of the amount's own drawing as committed.
        with open(os.path.join(ASSETS, "largest-flask-5.png"), "rb") as f:
            drawing = "data:image/png;base64," + base64.b64encode(f.read()).decode()
        shown, held, same = d.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const store = document.querySelector('[data-picture="largest-flask-5.png"] img');
            const flask = document.getElementById('Image1(0)');
            const look = e => [e.currentSrc.slice(0, 5), e.srcset, e.style.objectPosition];
            const own = new Image();
            own.src = arguments[0];
            own.decode().then(() => {
              const pixels = (image, x) => {
                const c = document.createElement('canvas');
                c.width = own.naturalWidth; c.height = own.naturalHeight;
                const g = c.getContext('2d');
                g.drawImage(image, x, 0, c.width, c.height, 0, 0, c.width, c.height);
                return g.getImageData(0, 0, c.width, c.height).data;
              };
              const a = pixels(own, 0), b = pixels(store, 5 * own.naturalWidth);
              done([look(flask), look(store),
                    a.every((v, k) => Math.abs(v - b[k]) <= 1)]);
            });""", drawing)
        self.assertEqual(shown, held)
        self.assertEqual((shown[0], shown[2]), ("blob:", "-445px 0px"))
        self.assertTrue(same)

    def test_thirteen_pours_restart_and_start_again(self):
        d = self.driver
        for k in range(12):
            press(d, "Command2" if k % 2 == 0 else "Command6")
        self.assertEqual(state(d), "10,0,0 12 0 0")
        press(d, "Command2")
        # The 13th pour misses 5 and 5: the puzzle starts again with the
        # message, and the position that pour made is never said.
        self.assertEqual(state(d), "10,0,0 0 1 0")
        self.assertEqual(said(d), TOO_MANY + ". " + START_SAID)
        # The next pour takes the message away.
        press(d, "Command2")
        self.assertEqual(state(d), "3,7,0 1 0 0")
        self.assertEqual(said(d), "الكبرى 3، الوسطى 7، الصغرى 0")
        press(d, START_AGAIN)
        self.assertEqual(state(d), "10,0,0 0 0 0")

    def test_exit_ends_the_game_in_the_page(self):
        d = self.driver
        press(d, "Command2")
        press(d, EXIT)
        self.assertFalse(d.find_element(By.ID, "frmbrimol2").is_displayed())
        ended = d.find_element(By.CLASS_NAME, "ended")
        self.assertTrue(ended.is_displayed())
        self.assertIn("انتهت اللعبة", ended.text)
        # Its one button starts a new game, as a fresh start of the program.
        self.assertEqual(d.execute_script("return document.activeElement.textContent"),
                         "العب من جديد")
        d.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertTrue(d.find_element(By.ID, "frmbrimol2").is_displayed())
        self.assertEqual(state(d), "10,0,0 0 0 0")
        self.assertEqual(self.focused(), "Command1")
        # Ctrl+Q is the browser's (Firefox closes on it): the page leaves it.
        ActionChains(d).key_down(Keys.CONTROL).send_keys("q").key_up(Keys.CONTROL).perform()
        self.assertFalse(d.find_element(By.CLASS_NAME, "ended").is_displayed())
        self.assertNotIn("Ctrl+Q", d.find_element(By.CLASS_NAME, "help")
                         .get_attribute("textContent"))

    def test_arrows_follow_the_pointer(self):
        d = self.driver
        window = d.find_element(By.ID, "frmbrimol2")
        width, height = LAYOUT["client"]

        def move_to(point):
            # Offsets from the element's centre.
            ActionChains(d).move_to_element_with_offset(
                window, point[0] - width // 2, point[1] - height // 2).perform()

        controls = LAYOUT["controls"]
        move_to(controls["Command1"]["centre"])
        self.assertEqual(self.shown_hints(), [0])
        # Across a flask and a label the arrow stays ...
        move_to(controls["Image1(1)"]["centre"])
        move_to(controls["Label2"]["centre"])
        self.assertEqual(self.shown_hints(), [0])
        move_to(controls["Command6"]["centre"])
        self.assertEqual(self.shown_hints(), [0, 2])
        # ... and over start-again and exit, as on the desktop; only the
        # bare surface hides every arrow.
        move_to(controls[START_AGAIN]["centre"])
        move_to(controls[EXIT]["centre"])
        self.assertEqual(self.shown_hints(), [0, 2])
        move_to(LAYOUT["bare"])
        self.assertEqual(self.shown_hints(), [])
        # A click there leaves the focus on its button.
        ActionChains(d).click().perform()
        self.assertEqual(self.focused(), "Command1")
        # With the pointer resting on start-again, an arrow from H stays
        # through a small move.
        move_to(controls[START_AGAIN]["centre"])
        d.switch_to.active_element.send_keys("h")
        self.assertEqual(self.shown_hints(), [1])
        x, y = controls[START_AGAIN]["centre"]
        move_to((x + 2, y + 1))
        self.assertEqual(self.shown_hints(), [1])
        move_to(LAYOUT["bare"])
        # A drag that went down on a pour button keeps its arrow over the
        # bare surface.
        move_to(controls["Command3"]["centre"])
        ActionChains(d).click_and_hold().perform()
        move_to(LAYOUT["bare"])
        self.assertEqual(self.shown_hints(), [5])
        ActionChains(d).release().perform()
        self.assertEqual(state(d), "10,0,0 0 0 0")  # released elsewhere: no pour

    def test_keyboard(self):
        d = self.driver
        order = [self.focused()]
        for _ in range(10):
            d.switch_to.active_element.send_keys(Keys.TAB)
            order.append(self.focused())
        # Round the window's buttons, as in a desktop window, and the help
        # and hint buttons above it.
        self.assertEqual(order, ["Command%d" % n for n in range(1, 9)] +
                         ["help-button", "hint-button", "Command1"])
        ActionChains(d).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()
        self.assertEqual(self.focused(), "hint-button")
        # The page's own order, which a focus coming from outside the page
        # follows: the help and hint buttons above the window first, then
        # the window's buttons (no element has a tab index of its own).
        self.assertEqual(d.execute_script(
            "return [...document.querySelectorAll('button')]"
            "  .filter(b => !b.closest('[hidden], dialog')).map(b => b.id)"),
            ["help-button", "hint-button"] + ["Command%d" % n for n in range(1, 9)])
        self.assertEqual(d.execute_script(
            "return document.querySelectorAll('[tabindex]:not([tabindex=\"-1\"])').length"), 0)
        # A click on the page's bare corner, above the window, puts the
        # browser's own Tab there; it goes to the help button.
        corner = ActionBuilder(d)
        corner.pointer_action.move_to_location(2, 2).click()
        corner.perform()
        ActionChains(d).send_keys(Keys.TAB).perform()
        self.assertEqual(self.focused(), "help-button")
        press(d, START_AGAIN)
        # Space and Enter press the focused button once.
        d.execute_script("document.getElementById('Command2').focus()")
        d.switch_to.active_element.send_keys(Keys.SPACE)
        self.assertEqual(state(d), "3,7,0 1 0 0")
        d.execute_script("document.getElementById('Command5').focus()")
        d.switch_to.active_element.send_keys(Keys.ENTER)
        self.assertEqual(state(d), "3,4,3 2 0 0")
        # Arrows by the buttons' places on screen.
        d.execute_script("document.getElementById('Command1').focus()")
        steps = [(Keys.ARROW_LEFT, "Command6"), (Keys.ARROW_LEFT, "Command5"),
                 (Keys.ARROW_RIGHT, "Command6"), (Keys.ARROW_DOWN, "Command8"),
                 (Keys.ARROW_RIGHT, "Command7"), (Keys.ARROW_RIGHT, "Command7"),
                 (Keys.ARROW_UP, "Command2")]
        for key, expected in steps:
            d.switch_to.active_element.send_keys(key)
            self.assertEqual(self.focused(), expected, key)
        # H shows the arrow of the pour to make, and says it; the arrow
        # goes with the next press.
        press(d, START_AGAIN)
        d.switch_to.active_element.send_keys("h")
        self.assertEqual(self.shown_hints(), [1])
        self.assertTrue(said(d).startswith("صب من الكبرى في الوسطى"), said(d))
        self.assertEqual(state(d), "10,0,0 0 0 0")
        d.execute_script("document.getElementById('Command2').click()")
        self.assertEqual(state(d), "3,7,0 1 0 0")
        self.assertEqual(self.shown_hints(), [])
        # F1 opens the help over the game, with the focus on the help
        # itself, where a screen reader starts reading it; Escape closes it
        # and gives the focus back.
        d.execute_script("document.getElementById('Command4').focus()")
        d.switch_to.active_element.send_keys(Keys.F1)
        help_window = d.find_element(By.CLASS_NAME, "help")
        self.assertTrue(help_window.is_displayed())
        self.assertEqual(d.execute_script("return arguments[0].open", help_window), True)
        self.assertEqual(d.switch_to.active_element, help_window)
        d.switch_to.active_element.send_keys(Keys.ESCAPE)
        self.assertFalse(help_window.is_displayed())
        self.assertEqual(self.focused(), "Command4")

    def test_help_closes_and_gives_the_focus_back_once(self):
        # A Tab pressed at once after the help closes stays where it went:
        # the help's close event, which comes later, takes nothing back.
        d = self.driver
        for close_by in ("escape", "space on close"):
            with self.subTest(close_by=close_by):
                d.execute_script("document.getElementById('Command4').focus()")
                d.switch_to.active_element.send_keys(Keys.F1)
                if close_by == "escape":
                    ActionChains(d).send_keys(Keys.ESCAPE).send_keys(Keys.TAB).perform()
                else:
                    d.execute_script("document.querySelector('.help .close').focus()")
                    ActionChains(d).send_keys(Keys.SPACE).send_keys(Keys.TAB).perform()
                time.sleep(0.3)
                self.assertEqual(self.focused(), "Command5")

    def test_help_and_hint_buttons(self):
        d = self.driver
        hint, help_button = d.find_element(By.ID, "hint-button"), d.find_element(By.ID, "help-button")
        self.assertEqual((help_button.text, hint.text), ("مساعدة", "تلميح"))
        help_window = d.find_element(By.CLASS_NAME, "help")
        # By the pointer, as F1 and H do.
        help_button.click()
        self.assertTrue(help_window.is_displayed())
        # H is the game's only while the focus is in the game: not in the
        # help.
        ActionChains(d).send_keys("h").perform()
        self.assertEqual((self.shown_hints(), said(d)), ([], ""))
        ActionChains(d).send_keys(Keys.ESCAPE).perform()
        self.assertFalse(help_window.is_displayed())
        self.assertEqual(self.focused(), "help-button")
        hint.click()
        self.assertEqual(self.shown_hints(), [1])
        self.assertTrue(said(d).startswith("صب من الكبرى في الوسطى"), said(d))
        # By the keyboard: Enter and Space on the focused button.
        press(d, START_AGAIN)
        d.execute_script("document.getElementById('help-button').focus()")
        ActionChains(d).send_keys(Keys.ENTER).perform()
        self.assertTrue(help_window.is_displayed())
        ActionChains(d).send_keys(Keys.ESCAPE).perform()
        d.execute_script("document.getElementById('hint-button').focus()")
        ActionChains(d).send_keys(Keys.SPACE).perform()
        self.assertEqual(self.shown_hints(), [1])
        self.assertEqual(state(d), "10,0,0 0 0 0")

    def test_a_fault_in_a_press_is_said_and_stops_the_game(self):
        d = self.driver
        errors = []
        d.execute_script("window.addEventListener('error', e => window.pageErrors = "
                         "(window.pageErrors || []).concat([e.message]))")
        d.execute_script("document.getElementById('Label1(0)').firstChild.textContent = 'x'")
        press(d, "Command1")
        failure = d.find_element(By.ID, "failure")
        self.assertTrue(failure.is_displayed())
        self.assertEqual(failure.get_attribute("role"), "alert")
        self.assertIn("حدث خطأ داخلي في اللعبة", failure.text)
        self.assertEqual(d.find_elements(By.ID, "frmbrimol2"), [])
        errors = d.execute_script("return window.pageErrors || []")
        self.assertEqual(errors, [])
        # Nothing of the game answers any more.
        ActionChains(d).send_keys("h").perform()
        self.assertTrue(failure.is_displayed())

    def test_solved_hint_in_words(self):
        d = self.driver
        play_solution(d)
        d.switch_to.active_element.send_keys("h")
        advice = d.find_element(By.CLASS_NAME, "advice")
        self.assertTrue(advice.is_displayed())
        self.assertEqual(advice.text, said(d))
        inside = d.execute_script(
            "const a = arguments[0].getBoundingClientRect(),"
            "      w = document.getElementById('frmbrimol2').getBoundingClientRect();"
            "return a.left >= w.left && a.right <= w.right && a.top >= w.top;", advice)
        self.assertTrue(inside)

    def test_accessibility_tree(self):
        d = self.driver
        d.execute_cdp_cmd("Accessibility.enable", {})

        def tree():
            nodes = d.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
            named = []
            for node in nodes:
                if node.get("ignored"):
                    continue
                role = node.get("role", {}).get("value")
                name = node.get("name", {}).get("value", "")
                description = node.get("description", {}).get("value", "")
                named.append((role, name, description))
            return named

        nodes = tree()
        # The game is an application: a screen reader hands it its keys.
        self.assertEqual([n[1] for n in nodes if n[0] == "application"],
                         ["لغز قسمة الزيت بالقوارير الثلاث إعداد فريق القوارير"])
        buttons = [n for n in nodes if n[0] == "button"]
        self.assertEqual(len(buttons), 10, buttons)
        names = {n[1] for n in buttons}
        self.assertIn("فرغ القارورة الكبرى في القارورة الوسطى", names)
        self.assertIn("ابدأ من جديد", names)
        self.assertIn("خروج", names)
        self.assertLessEqual({"مساعدة", "تلميح"}, names)
        self.assertTrue(all(n[2] for n in buttons), "every button has a description")
        texts = {n[1] for n in nodes}
        for amount in ["القارورة الكبرى فيها 10 لترات", "القارورة الوسطى فارغة",
                       "القارورة الصغرى فارغة"]:
            self.assertIn(amount, texts)
        status = [n for n in nodes if n[0] == "status"]
        self.assertEqual(len(status), 1)
        press(d, "Command2")
        after = tree()
        self.assertIn("القارورة الكبرى فيها 3 لترات", {n[1] for n in after})
        live = [n for n in after if n[0] == "status"]
        self.assertEqual(live[0][1].rstrip("\u00a0") if live[0][1] else said(d),
                         "الكبرى 3، الوسطى 7، الصغرى 0")
        self.assertIn(("StaticText", "الكبرى 3، الوسطى 7، الصغرى 0", ""),
                      [(n[0], n[1].rstrip("\u00a0"), n[2]) for n in after])

    def test_every_text_inside_its_box(self):
        d = self.driver
        # The message and the success word too, shown as play shows them.
        d.execute_script("document.getElementById('Label6').hidden = false;"
                         "document.getElementById('Label7').hidden = false;")
        # Every line's advance inside the box; a single line's ink too, from
        # its baseline and the canvas's measure of the ink, as the line box
        # of a large Arabic face is taller than the ink it holds.
        outside = d.execute_script("""
            const out = [], canvas = document.createElement('canvas').getContext('2d');
            for (const box of document.querySelectorAll('#frmbrimol2 [data-control]')) {
              if (box.hidden || !box.firstChild || box.tagName === 'IMG') continue;
              const b = box.getBoundingClientRect(), text = box.firstChild;
              const range = document.createRange();
              range.selectNodeContents(text);
              const lines = [...range.getClientRects()].filter(r => r.width > 0);
              for (const r of lines)
                if (r.left < b.left - 0.5 || r.right > b.right + 0.5)
                  out.push(box.id + ' across ' + [r.left - b.left, r.right - b.right]);
              let top = lines[0].top, bottom = lines[lines.length - 1].bottom;
              if (lines.length == 1) {
                const probe = document.createElement('span');
                probe.style.display = 'inline-block';
                text.prepend(probe);
                const baseline = probe.getBoundingClientRect().bottom;
                probe.remove();
                const style = getComputedStyle(box);
                canvas.font = style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
                const ink = canvas.measureText(text.textContent);
                top = baseline - ink.actualBoundingBoxAscent;
                bottom = baseline + ink.actualBoundingBoxDescent;
              }
              if (top < b.top - 0.5 || bottom > b.bottom + 0.5)
                out.push(box.id + ' down ' + [top - b.top, bottom - b.bottom]);
            }
            return out;""")
        self.assertEqual(outside, [])
        # The instructions keep to two lines, as on the desktop.
        lines = d.execute_script(
            "const r = document.createRange();"
            "r.selectNodeContents(document.getElementById('Label2').firstChild);"
            "return new Set([...r.getClientRects()].map(x => Math.round(x.top))).size")
        self.assertEqual(lines, 2)
        # Arabic in the Arabic face, digits and the address in the Latin one.
        faces = d.execute_script("return [...document.fonts].filter(f => f.status == 'loaded')"
                                 ".map(f => f.family.replace(/\"/g, '') + ' ' + f.weight).sort()")
        self.assertEqual(faces, ["Liberation Sans 400", "Liberation Sans 700",
                                 "Noto Naskh Arabic UI 400", "Noto Naskh Arabic UI 700"])
        d.save_screenshot(os.path.join(OUT, "browser-texts.png"))

    def test_first_frame_matches_the_desktop(self):
        d = self.driver
        page = os.path.join(OUT, "browser-frame.png")
        desktop = os.path.join(OUT, "browser-frame-desktop.png")
        with open(page, "wb") as f:
            f.write(d.find_element(By.ID, "frmbrimol2").screenshot_as_png)
        result = subprocess.run([WEBPARITY, "frame", page, desktop], capture_output=True,
                                text=True, timeout=120)
        print(result.stdout.strip())
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_seeded_random_run_matches_the_desktop(self):
        d = self.driver
        chooser = random.Random(20261213)
        names = [chooser.choice(POURS + [START_AGAIN]) for _ in range(300)]
        expected = desktop_play(names)
        seen = []
        for name in names:
            press(d, name)
            seen.append(state(d))
        self.assertEqual(len(expected), len(names))
        for k, (page, desktop) in enumerate(zip(seen, expected)):
            self.assertEqual(page, desktop, "press %d (%s)" % (k + 1, names[k]))


class Screens(unittest.TestCase):
    """The page on a dense screen and on a narrow one, and when it cannot
    start."""

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def test_dense_screen_takes_the_double_pictures(self):
        d = chromium(scale=2)
        try:
            open_game(d, self.server.url)
            # Those drawn first, and those the page fetches and holds.
            sources = d.execute_script(
                "return " + FIRST_FETCHES_JS + ".map(e => e.name)"
                ".filter(n => n.endsWith('.webp')).map(n => n.split('/').pop())")
            sources = [own_name(source) for source in sources]
            arrows = [c for c in LAYOUT["controls"].values() if c["role"] == "hint"]
            # The three start flasks, then the held ones: each flask's file
            # of pictures, and the arrows; and the one background, whose
            # gradients gain nothing from a double drawing.
            self.assertEqual(len(sources), 1 + 3 + 3 + len(arrows), sources)
            self.assertEqual([s for s in sources if not s.endswith("@2x.webp")],
                             ["background.webp"])
            window = d.find_element(By.ID, "frmbrimol2")
            self.assertEqual((window.size["width"], window.size["height"]),
                             tuple(LAYOUT["client"]))
            d.save_screenshot(os.path.join(OUT, "browser-2x.png"))
        finally:
            close(d)

    # Every screen, both ways: the arrangement it takes, and the whole play
    # on it without scrolling; on a touch screen a finger's faces and texts
    # large enough to read, and the hint's words, the message and the
    # success word covering nothing.
    SCREENS = [
        # name, width, height, device pixels per CSS pixel, touch, arrangement
        ("phone-upright", 360, 640, 3, True, "upright"),
        ("tall-phone", 390, 844, 3, True, "upright"),
        ("phone-turned", 740, 360, 3, True, "sideways"),
        ("small-phone", 320, 568, 2, True, "upright"),
        ("small-phone-turned", 568, 320, 2, True, "sideways"),
        ("tablet", 1024, 768, 2, True, "designed"),
        ("laptop", 1366, 768, 1, False, "designed"),
        ("big-screen", 1920, 1080, 1, False, "designed"),
        ("narrow-window", 560, 900, 1, False, "upright"),
    ]
    PLAY = ["Image1(%d)" % i for i in range(3)] + ["Label1(%d)" % i for i in range(3)] + \
        POURS + [START_AGAIN, EXIT, "Label6", "Label7", "help-button", "hint-button"]
    # What the hint's words, the message and the success word stand beside
    # (and the message and the success word, never shown together, share a
    # place on a phone).
    SHOWN_LATER = {"advice": [], "Label6": ["Label7"], "Label7": ["Label6"]}

    def test_every_screen_holds_the_whole_play(self):
        for name, width, height, density, touch, arrangement in self.SCREENS:
            with self.subTest(screen=name):
                d = on_device(width, height, density, touch)
                try:
                    open_game(d, self.server.url)
                    self.check_screen(d, name, touch, arrangement)
                finally:
                    close(d)

    # Each text of the play as drawn on screen: its face's size in device
    # pixels; the texts of the window, then the tools above it.
    DRAWN_TEXTS_JS = """
        const window = document.getElementById('frmbrimol2');
        const texts = [...window.querySelectorAll('[data-control]')]
          .filter(e => e.firstChild && e.tagName !== 'IMG');
        const drawn = (e, scale) =>
          [e.id, parseFloat(getComputedStyle(e).fontSize) * scale * devicePixelRatio];
        return Object.fromEntries([...texts.map(e => drawn(e, puzzlePage.scale)),
                                   drawn(document.querySelector('.advice'), puzzlePage.scale),
                                   ...[...document.querySelectorAll('.tool')]
                                     .map(e => drawn(e, 1))]);"""

    def test_browser_zoom_enlarges_the_play_and_reflows_it(self):
        # The browser's own zoom, at a desktop's window (its view in window
        # pixels): at 200 % every text is drawn at least twice as large on
        # screen as at 100 %, on a page that may scroll down but never
        # sideways; at 400 % the play reflows to the view's width and every
        # control can be scrolled to and pressed. Chromium's emulation of a
        # screen (a smaller view with more device pixels) is not its zoom:
        # the zoom leaves the window's outer size as it was, and the page
        # reads it there, so the zoom here is the browser's own.
        for width, height in [(1366, 650), (1920, 960)]:
            drawn = {}
            for zoom in (1, 2, 4):
                with self.subTest(view=(width, height), zoom=zoom):
                    d = chromium(width=width, height=height, zoom=zoom)
                    try:
                        open_game(d, self.server.url)
                        self.assertEqual(d.execute_script("return devicePixelRatio"), zoom)
                        drawn[zoom] = d.execute_script(self.DRAWN_TEXTS_JS)
                        name = "browser-zoom-%dx%d-%d" % (width, height, zoom * 100)
                        d.save_screenshot(os.path.join(OUT, name + ".png"))
                        self.check_zoomed(d, zoom, name)
                    finally:
                        close(d)
            for text, size in drawn[1].items():
                self.assertGreaterEqual(drawn[2][text], 2 * size, (width, height, text))
                self.assertGreaterEqual(drawn[4][text], size, (width, height, text))

    def check_zoomed(self, d, zoom, name):
        arrangement, scroll, view = d.execute_script(
            "const root = document.documentElement;"
            "return [root.className, [root.scrollWidth, root.scrollHeight],"
            "        [root.clientWidth, root.clientHeight]];")
        if zoom == 1:
            # As without the zoom: the designed window, the whole play in
            # the view.
            self.assertEqual(arrangement, "designed")
            self.assertLessEqual(scroll, view)
            return
        self.assertLessEqual(scroll[0], view[0])
        if zoom == 4:
            self.assertEqual(arrangement, "upright")
        # Every control of the play, scrolled to, is on top at its centre,
        # inside the view's width.
        for control in self.PLAY:
            if control in ("Label6", "Label7"):
                continue
            box, on_top = d.execute_script(
                "const e = document.getElementById(arguments[0]);"
                "e.scrollIntoView({block: 'center', inline: 'center'});"
                "const r = e.getBoundingClientRect();"
                "const x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;"
                "const at = document.elementFromPoint(x, y);"
                "return [[r.left, r.top, r.right, r.bottom], at !== null && e.contains(at)];",
                control)
            self.assertTrue(on_top, (zoom, control, box))
            self.assertTrue(box[0] >= -0.5 and box[2] <= view[0] + 0.5, (zoom, control, box))
        self.assertEqual(d.execute_script("return scrollX"), 0)
        # Played there by real clicks, each pour button scrolled to.
        for n in SOLUTION:
            x, y = d.execute_script(
                "const e = document.getElementById(arguments[0]);"
                "e.scrollIntoView({block: 'center'});"
                "const r = e.getBoundingClientRect();"
                "return [(r.left + r.right) / 2, (r.top + r.bottom) / 2];", "Command" + n)
            for kind in ("mousePressed", "mouseReleased"):
                d.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": kind, "x": x, "y": y, "button": "left",
                    "clickCount": 1})
        self.assertEqual(state(d), "5,5,0 9 0 1")
        d.execute_script("scrollTo(0, document.documentElement.scrollHeight)")
        d.save_screenshot(os.path.join(OUT, name + "-end.png"))

    @staticmethod
    def press_as_player(d, by_touch, name):
        """A tap on a touch screen, else a click."""
        if by_touch:
            x, y = centre(d, name)
            touch(d, "touchStart", x, y)
            touch(d, "touchEnd")
        else:
            press(d, name)

    @staticmethod
    def ring_shown(d):
        """Whether the focused button shows a focus ring."""
        outline, shadow = d.execute_script(
            "const s = getComputedStyle(document.activeElement);"
            "return [s.outlineStyle, s.boxShadow];")
        rings = [part for part in shadow.split("), ") if part != "none" and "inset" not in part]
        return outline != "none" or bool(rings)

    def check_shown_later(self, d, name, shown, step):
        """SHOWN, shown by play, on screen and over nothing of the play;
        every text large enough to read on a touch screen."""
        seen = d.execute_script("""
            const box = e => { const r = e.getBoundingClientRect();
                               return [r.left, r.top, r.right, r.bottom]; };
            const window = document.getElementById('frmbrimol2');
            const all = [...window.querySelectorAll('[data-control]'),
                         ...document.querySelectorAll('.tool, .advice')]
              .filter(e => !e.hidden);
            return {boxes: Object.fromEntries(all.map(e => [e.id || e.className, box(e)])),
                    window: box(window),
                    texts: all.filter(e => e.matches('.advice, .window .label, .window .button'))
                      .map(e => [e.id || e.className,
                                 parseFloat(getComputedStyle(e).fontSize) * puzzlePage.scale]),
                    scale: puzzlePage.scale};""")
        d.save_screenshot(os.path.join(OUT, "browser-screen-%s-%s.png" % (name, step)))
        boxes, scale = seen["boxes"], seen["scale"]
        for text in shown:
            self.assertIn(text, boxes, step)
            left, top, right, bottom = boxes[text]
            window = seen["window"]
            self.assertTrue(left >= window[0] - 0.5 and top >= window[1] - 0.5 and
                            right <= window[2] + 0.5 and bottom <= window[3] + 0.5,
                            (step, text, boxes[text], window))
            # The designed success word's box reaches a design pixel into
            # the pour buttons above it, where the word has no ink.
            inner = [left + scale, top + scale, right - scale, bottom - scale]
            for other, box in boxes.items():
                if other != text and other not in self.SHOWN_LATER[text]:
                    self.assertFalse(overlap(inner, box), (step, text, other))
        return seen["texts"]

    def check_screen(self, d, name, touch, arrangement):
        # On a touch screen the first button's focus shows no ring, nor
        # after play by finger.
        if touch:
            self.assertEqual(self.focused_id(d), "Command1")
            self.assertFalse(self.ring_shown(d))
        # The hint's longest words, shown by the hint button while too few
        # pours are left, beside the message of the 13th pour (which takes
        # them away: they are put back as they stood); then the words of
        # the hint at the goal beside the success word.
        for k in range(12):
            self.press_as_player(d, touch, "Command2" if k % 2 == 0 else "Command6")
        self.press_as_player(d, touch, "hint-button")
        longest = d.execute_script("return document.querySelector('.advice').textContent")
        self.assertIn("لم يبق قبل الصبة", longest)
        self.press_as_player(d, touch, "Command2")
        self.assertEqual(state(d), "10,0,0 0 1 0")
        d.execute_script("document.querySelector('.advice').hidden = false")
        texts = self.check_shown_later(d, name, ["advice", "Label6"], "message")
        for n in SOLUTION:
            self.press_as_player(d, touch, "Command" + n)
        self.press_as_player(d, touch, "hint-button")
        self.assertEqual(state(d), "5,5,0 9 0 1")
        texts += self.check_shown_later(d, name, ["advice", "Label7"], "success")
        if touch:
            self.assertFalse(self.ring_shown(d))
            for text, size in texts:
                self.assertGreaterEqual(size, 11.99, text)
        # The message and the success word are shown as play shows them.
        d.execute_script("['Label6', 'Label7'].forEach(id => "
                         "document.getElementById(id).hidden = false)")
        seen = d.execute_script("""
            const root = document.documentElement;
            const box = id => { const r = document.getElementById(id).getBoundingClientRect();
                                return [r.left, r.top, r.right, r.bottom]; };
            const pours = arguments[1].map(id => {
              const b = document.getElementById(id);
              return [box(id), parseFloat(getComputedStyle(b).fontSize) * puzzlePage.scale]; });
            return {arrangement: document.documentElement.className,
                    view: [root.clientWidth, root.clientHeight],
                    scroll: [root.scrollWidth, root.scrollHeight],
                    boxes: Object.fromEntries(arguments[0].map(id => [id, box(id)])),
                    pours: pours, scale: puzzlePage.scale * devicePixelRatio,
                    background: document.querySelector('.background').currentSrc,
                    held: document.getElementById('Image2(3)').firstChild.srcset};""", self.PLAY, POURS)
        d.save_screenshot(os.path.join(OUT, "browser-screen-%s.png" % name))
        self.assertEqual(seen["arrangement"], arrangement)
        width, height = seen["view"]
        self.assertLessEqual(seen["scroll"], [width, height])
        for control, (left, top, right, bottom) in seen["boxes"].items():
            self.assertTrue(left >= -0.5 and top >= -0.5 and right <= width + 0.5 and
                            bottom <= height + 0.5, (control, seen["boxes"][control]))
        # Drawn above one screen pixel per design pixel: the double pictures,
        # but for the background, which has one drawing for every screen.
        double = seen["scale"] > 1
        self.assertEqual(own_name(seen["background"]), "background.webp")
        self.assertTrue(seen["held"].endswith(" 2x" if double else " 1x"), seen["held"])
        # A key shows the focus, on a touch screen too.
        d.execute_script("document.getElementById('Command1').focus()")
        ActionChains(d).send_keys(Keys.TAB).perform()
        self.assertEqual(self.focused_id(d), "Command2")
        self.assertTrue(self.ring_shown(d))
        # The focus: a dark ring on the face's edge and a light one around
        # it, each at least 2 pixels on screen, one of them standing out by
        # 3:1 against the face and the other against the window's colour.
        dark_width, dark, shadow, face, window, scale = d.execute_script("""
            const b = document.getElementById('Command1');
            b.focus();
            const s = getComputedStyle(b);
            return [parseFloat(s.outlineWidth) * puzzlePage.scale, s.outlineColor, s.boxShadow,
                    s.backgroundColor,
                    getComputedStyle(document.getElementById('frmbrimol2')).backgroundColor,
                    puzzlePage.scale];""")
        light = shadow.split("), ")[-1]
        spread = float(light.split()[-1].rstrip("px"))
        light_colour = "rgb" + light.split("rgb")[1].split(")")[0] + ")"
        self.assertGreaterEqual(dark_width, 1.99)
        self.assertGreaterEqual(spread * scale - dark_width, 1.99)
        self.assertGreaterEqual(contrast(dark, face), 3)
        self.assertGreaterEqual(contrast(light_colour, window), 3)
        self.assertGreaterEqual(contrast(dark, light_colour), 3)
        if not touch:
            return
        # A finger's target about each pour button is shared with no other
        # button; on a phone the face itself is a finger's width square.
        targets = [finger_target(box) for box, _ in seen["pours"]]
        for k, (box, caption) in enumerate(seen["pours"]):
            if arrangement != "designed":
                left, top, right, bottom = box
                self.assertGreaterEqual(min(right - left, bottom - top), 43.99, POURS[k])
            for other in range(k + 1, len(targets)):
                self.assertFalse(overlap(targets[k], targets[other]), (POURS[k], POURS[other]))

    @staticmethod
    def focused_id(d):
        return d.execute_script("return document.activeElement.id")

    def test_touch(self):
        d = on_device(360, 640, 3, True)
        try:
            open_game(d, self.server.url)
            hints = lambda: d.execute_script(
                "return [...Array(6).keys()].filter("
                "k => !document.getElementById('Image6(' + k + ')').hidden)")
            # A finger resting on a pour button shows its arrow; lifted
            # there, it pours, once.
            x, y = centre(d, "Command2")
            touch(d, "touchStart", x, y)
            self.assertEqual(hints(), [1])
            self.assertEqual(state(d), "10,0,0 0 0 0")
            touch(d, "touchEnd")
            self.assertEqual(state(d), "3,7,0 1 0 0")
            # Slid off before it is lifted, it pours nothing. A finger goes
            # from one button to the next without crossing the surface: the
            # earlier arrow goes.
            x, y = centre(d, "Command5")
            touch(d, "touchStart", x, y)
            self.assertEqual(hints(), [3])
            touch(d, "touchMove", x, y + 150)
            touch(d, "touchEnd")
            self.assertEqual(state(d), "3,7,0 1 0 0")
            # A tap on the bare surface hides the arrows.
            touch(d, "touchStart", 20, 150)
            touch(d, "touchEnd")
            self.assertEqual(hints(), [])
            # A long press pours as a tap does, and selects nothing, and
            # opens no menu; quick taps do not zoom.
            x, y = centre(d, "Command5")
            touch(d, "touchStart", x, y)
            time.sleep(1.2)
            touch(d, "touchEnd")
            self.assertEqual(state(d), "3,4,3 2 0 0")
            self.assertEqual(d.execute_script("return getSelection().toString()"), "")
            self.assertTrue(d.execute_script(
                "const e = new MouseEvent('contextmenu', {bubbles: true, cancelable: true});"
                "document.getElementById('Command5').dispatchEvent(e); return e.defaultPrevented"))
            self.assertEqual(d.execute_script("return getComputedStyle(document.body).touchAction"),
                             "manipulation")
            # The help and hint buttons by touch.
            x, y = centre(d, "hint-button")
            touch(d, "touchStart", x, y)
            touch(d, "touchEnd")
            self.assertEqual(hints(), [5])
        finally:
            close(d)
        # Where the designed window is drawn for touch, a finger just beside a
        # pour button's face presses it.
        d = on_device(1024, 768, 2, True)
        try:
            open_game(d, self.server.url)
            left, top, right, bottom = d.execute_script(
                "const r = document.getElementById('Command2').getBoundingClientRect();"
                "return [r.left, r.top, r.right, r.bottom]")
            self.assertLess(bottom - top, 44)
            touch(d, "touchStart", (left + right) / 2, top - 1)
            touch(d, "touchEnd")
            self.assertEqual(state(d), "3,7,0 1 0 0")
        finally:
            close(d)

    def test_touch_walk(self):
        # A player's fingers on a phone, upright and turned: taps on the
        # pour buttons, on every other control and on the bare surface,
        # pours slid off, start-again. A finger shows one arrow at most, a
        # tap on anything but a button or the bare surface changes none,
        # and the presses are the desktop's presses.
        for name, width, height, density in [("phone-upright", 360, 640, 3),
                                             ("phone-turned", 568, 320, 2)]:
            with self.subTest(screen=name):
                d = on_device(width, height, density, True)
                try:
                    open_game(d, self.server.url)
                    self.walk_by_touch(d, name, random.Random(name))
                finally:
                    close(d)

    def walk_by_touch(self, d, screen, chooser):
        hints = lambda: d.execute_script(
            "return [...Array(6).keys()].filter("
            "k => !document.getElementById('Image6(' + k + ')').hidden)")
        pressed, seen, pictured, tapped = [], [], set(), set()

        def tap(x, y):
            touch(d, "touchStart", x, y)
            touch(d, "touchEnd")

        def picture(kind):
            if kind not in pictured:
                pictured.add(kind)
                d.save_screenshot(os.path.join(OUT, "browser-touch-%s-%s.png" % (screen, kind)))

        for step in range(40):
            kind = chooser.choice(["pour"] * 4 + ["other"] * 3 + ["bare", "slide", "start-again"])
            before, shown = state(d), hints()
            spots = d.execute_script(TOUCH_SPOTS_JS)
            where = "step %d: %s" % (step, kind)
            if kind in ("pour", "slide"):
                button = chooser.choice(POURS)
                x, y = centre(d, button)
                touch(d, "touchStart", x, y)
                self.assertEqual(hints(), [HINT_OF[button]], where + " " + button)
                if kind == "slide":
                    away = spots[chooser.choice(list(spots))]
                    touch(d, "touchMove", *away)
                touch(d, "touchEnd")
                self.assertEqual(hints(), [HINT_OF[button]], where + " " + button)
                if kind == "pour":
                    pressed.append(button)
                    seen.append(state(d))
                else:
                    self.assertEqual(state(d), before, where)
            elif kind == "start-again":
                tap(*centre(d, START_AGAIN))
                self.assertEqual(hints(), shown, where)
                pressed.append(START_AGAIN)
                seen.append(state(d))
            elif kind == "bare":
                tap(*spots[""])
                self.assertEqual(hints(), [], where)
                self.assertEqual(state(d), before, where)
            else:
                # Round the controls in turn, those not yet tapped first.
                others = sorted(c for c in spots if c)
                control = min(others, key=lambda c: (c in tapped, chooser.random()))
                tapped.add(control)
                tap(*spots[control])
                self.assertEqual(hints(), shown, where + " " + control)
                self.assertEqual(state(d), before, where + " " + control)
            picture(kind)
        self.assertEqual(seen, desktop_play(pressed), pressed)
        # The flasks, their amounts, the instructions, the credit and an
        # arrow were among the controls tapped.
        wanted = {"Image1(%d)" % i for i in range(3)} | {"Label1(%d)" % i for i in range(3)}
        self.assertLessEqual(wanted | {"Label2", "Label3"}, tapped)
        self.assertTrue(any(c.startswith("Image6(") for c in tapped), tapped)
        # Exit by finger ends the game in the page.
        tap(*centre(d, EXIT))
        self.assertTrue(d.find_element(By.CLASS_NAME, "ended").is_displayed())

    def test_arrow_keys_follow_the_screen(self):
        # From every button every arrow key stays or goes to a button that
        # lies that way on screen (for Left and Right in the same row), and
        # every button can be reached: on a phone turned and in a short
        # window, which draw start-again and exit beside the pour buttons,
        # and on a phone held upright.
        keys = {Keys.ARROW_LEFT: "Left", Keys.ARROW_RIGHT: "Right", Keys.ARROW_UP: "Up",
                Keys.ARROW_DOWN: "Down"}
        for name, width, height, density, touch_screen, arrangement in [
                ("phone-turned", 568, 320, 2, True, "sideways"),
                ("short-window", 700, 400, 1, False, "sideways"),
                ("phone-upright", 360, 640, 3, True, "upright")]:
            with self.subTest(screen=name):
                d = on_device(width, height, density, touch_screen)
                try:
                    open_game(d, self.server.url)
                    self.assertEqual(d.execute_script(
                        "return document.documentElement.className"), arrangement)
                    buttons = POURS + [START_AGAIN, EXIT]
                    boxes = d.execute_script(
                        "return Object.fromEntries(arguments[0].map(id => {"
                        "  const r = document.getElementById(id).getBoundingClientRect();"
                        "  return [id, [r.left, r.top, r.right, r.bottom]]; }))", buttons)
                    moves = {}
                    for start in buttons:
                        for key, way in keys.items():
                            d.execute_script("document.getElementById(arguments[0]).focus()",
                                             start)
                            d.switch_to.active_element.send_keys(key)
                            to = d.execute_script("return document.activeElement.id")
                            moves[start, way] = to
                            if to != start:
                                self.assertTrue(lies_that_way(boxes[start], boxes[to], way),
                                                (start, way, to))
                    for start in buttons:
                        reached, todo = {start}, [start]
                        while todo:
                            here = todo.pop()
                            for way in keys.values():
                                if moves[here, way] not in reached:
                                    reached.add(moves[here, way])
                                    todo.append(moves[here, way])
                        self.assertEqual(reached, set(buttons), start)
                    if arrangement == "sideways":
                        # Start-again stands left of the pour buttons, a
                        # little higher, with nothing above it; the
                        # leftmost pour button is Command4.
                        self.assertIn(moves[START_AGAIN, "Right"], POURS)
                        self.assertEqual(moves["Command4", "Left"], START_AGAIN)
                        self.assertEqual(moves[START_AGAIN, "Up"], START_AGAIN)
                        self.assertEqual(moves["Command4", "Down"], "Command4")
                    d.save_screenshot(os.path.join(OUT, "browser-keys-%s.png" % name))
                finally:
                    close(d)


class Loading(unittest.TestCase):
    """The page's start and the site's files as the web delivers them: late,
    cut short, changed, missing, offline, replaced by a new build."""

    def waiting_server(self, rules):
        server = FaultyServer(SITE)
        server.rules(rules)
        self.addCleanup(server.stop)
        self.addCleanup(server.release)
        return server

    def browser(self, **options):
        d = chromium(**options)
        self.addCleanup(close, d)
        return d

    def test_the_start_is_drawn_before_the_program_and_early_presses_play(self):
        server = self.waiting_server([(served(PROGRAM), "hold")])
        # The deferred program holds the page's load back.
        d = self.browser(wait_for_load=False)
        d.get(server.url)
        # The window is shown once its pictures are decoded and its faces
        # are in.
        WebDriverWait(d, 10).until(lambda d: d.execute_script(
            "const w = document.querySelector('.window');"
            "return w !== null && !w.classList.contains('starting');"))
        self.assertTrue(d.execute_script(
            "return [...document.querySelectorAll('.window img[srcset]')]"
            "  .every(p => p.complete && p.naturalWidth > 0) &&"
            "  document.fonts.check('700 19px \"Noto Naskh Arabic UI\"', 'ا');"))
        # The window stands in its start position with no program yet.
        self.assertFalse(d.execute_script("return typeof Module.calledRun !== 'undefined'"))
        self.assertEqual(state(d), "10,0,0 0 0 0")
        for name, control in LAYOUT["controls"].items():
            element = d.find_element(By.ID, name)
            self.assertEqual(element.get_attribute("hidden") is None, control["visible"], name)
        self.assertEqual(d.execute_script("return document.activeElement.id"), "Command1")
        note = d.find_element(By.CLASS_NAME, "loading-note")
        self.assertEqual(note.text, "جارٍ تحميل اللعبة…")
        WebDriverWait(d, 10).until(lambda d: d.execute_script(
            "return [0, 1, 2].every(i => document.getElementById('Image1(' + i + ')')"
            ".complete)"))
        d.save_screenshot(os.path.join(OUT, "browser-before-program.png"))
        # A press and a key now are kept, and played in order once the
        # program is ready: the pour, then the hint's arrow for the next.
        press(d, "Command2")
        ActionChains(d).send_keys("h").perform()
        self.assertEqual(state(d), "10,0,0 0 0 0")
        server.release()
        WebDriverWait(d, 30).until(lambda d: state(d) == "3,7,0 1 0 0")
        self.assertFalse(note.is_displayed())
        WebDriverWait(d, 5).until(lambda d: d.execute_script(
            "return document.querySelectorAll('[id^=\"Image6\"]:not([hidden])').length") == 1)
        press(d, "Command5")
        self.assertEqual(state(d), "3,4,3 2 0 0")

    def test_the_help_and_hint_buttons_pressed_early_do_each_their_own(self):
        # The buttons above the window are kept while the program is on its
        # way, as the window's are, and each is played as itself once the
        # game is ready: the hint shows its arrow or its words and leaves
        # the help closed; the help opens.
        hint_shown = ("return document.querySelectorAll('[id^=\"Image6\"]:not([hidden])')"
                      "  .length === 1 || !document.querySelector('.advice').hidden")
        help_open = "return document.querySelector('dialog.help').open"
        for button, hint, opened in [("hint-button", True, False), ("help-button", False, True)]:
            with self.subTest(button=button):
                server = FaultyServer(SITE)
                d = None
                try:
                    server.rules([(served(PROGRAM), "hold")])
                    d = chromium(wait_for_load=False)
                    d.get(server.url)
                    WebDriverWait(d, 10).until(lambda d: d.execute_script(
                        "const w = document.querySelector('.window');"
                        "return w !== null && !w.classList.contains('starting');"))
                    press(d, button)
                    self.assertEqual((d.execute_script(hint_shown), d.execute_script(help_open)),
                                     (False, False))
                    server.release()
                    WebDriverWait(d, 30).until(lambda d: d.execute_script(
                        "return !document.querySelector('.game').hasAttribute('aria-busy')"))
                    self.assertEqual((d.execute_script(hint_shown), d.execute_script(help_open)),
                                     (hint, opened))
                finally:
                    if d:
                        close(d)
                    server.stop()

    def test_a_file_that_does_not_come_right_is_said_truly_within_seconds(self):
        # (the file, what the server does to it, what is done to the browser
        # first, the sentence, or None where the game plays all the same).
        # A server that answers is not the player's network.
        cases = [("pictures/hint-3.webp", "gone", None, SITE_FAULT),
                 (CODE, "gone", None, SITE_FAULT),
                 (PROGRAM, "gone", None, SITE_FAULT),
                 (CODE, "cut", None, SITE_FAULT),
                 (PROGRAM, "cut", None, SITE_FAULT),
                 ("page.js", "gone", None, SITE_FAULT),
                 ("page.js", "corrupt", None, SITE_FAULT),
                 # A host's own policy that refuses the page's script, or
                 # the program's code.
                 ("/", "policy:script-src 'none'", None, HOST_POLICY),
                 ("/", "policy:script-src 'self'", None, HOST_POLICY),
                 ("/", "policy:img-src 'self'", None, HOST_POLICY),
                 # A policy that only reports refuses nothing.
                 ("/", "report:img-src 'self'", None, None),
                 # Every file came, and the program never starts, or its
                 # right bytes do not compile here.
                 ("", None, "WebAssembly.instantiate = () => new Promise(() => {})",
                  PROGRAM_FAILURE),
                 ("", None, "WebAssembly.instantiate = () => Promise.reject(new Error())",
                  PROGRAM_FAILURE),
                 # A transfer cut on its way, as a phone that loses its
                 # connection cuts it.
                 (CODE, "truncate", None, LOAD_FAILURE),
                 (PROGRAM, "truncate", None, LOAD_FAILURE),
                 ("pictures/largest-flask-sheet.webp", "corrupt", None, SITE_FAULT),
                 ("pictures/middle-flask-sheet@2x.webp", "cut", None, None),
                 (CODE, "drop", None, LOAD_FAILURE),
                 ("pictures/hint-0.webp", "drop", None, LOAD_FAILURE),
                 ("", None, "delete window.WebAssembly", "جرّب متصفحًا آخر"),
                 ("fonts/", "gone", None, None)]
        for file, action, before, sentence in cases:
            with self.subTest(file=file, action=action, before=before):
                server = FaultyServer(SITE)
                d = None
                try:
                    if action:
                        server.rules([(served(file) if file in SERVED else file, action)])
                    d = chromium()
                    if before:
                        d.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                          {"source": before})
                    began = time.monotonic()
                    open_game(d, server.url)
                    failure = d.find_element(By.ID, "failure")
                    if sentence is None:
                        self.assertFalse(failure.is_displayed())
                        play_solution(d)
                        self.assertEqual(state(d), "5,5,0 9 0 1")
                        continue
                    self.assertLess(time.monotonic() - began, 15)
                    self.assertTrue(failure.is_displayed())
                    self.assertIn(sentence, failure_said(d))
                    self.assertNotIn("ولم تُنفَّذ", failure_said(d))
                    self.assertFalse([w for w in d.find_elements(By.ID, "frmbrimol2")
                                      if w.is_displayed()])
                finally:
                    if d:
                        close(d)
                    server.stop()

    def test_a_copy_the_browser_kept_wrong_is_renewed(self):
        # A bad deploy cuts a file short, and the browser keeps the cut copy
        # for good under the file's name. Once the server is healthy the
        # game plays again at once, and draws with the right file at the
        # latest on the visit after.
        arabic = "return document.fonts.check('700 19px \"Noto Naskh Arabic UI\"', 'ا')"
        for file in ("pictures/background.webp", "fonts/NotoNaskhArabicUI-Bold.woff2"):
            with self.subTest(file=file):
                server = FaultyServer(SITE)
                d = None
                try:
                    server.rules([(served(file), "cut")])
                    d = chromium()
                    open_game(d, server.url)
                    server.rules([])
                    for visit in range(2):
                        open_game(d, server.url)
                        self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
                    self.assertTrue(d.execute_script(
                        "return document.querySelector('img.background').naturalWidth > 0"))
                    self.assertTrue(d.execute_script(arabic))
                    play_solution(d)
                    self.assertEqual(state(d), "5,5,0 9 0 1")
                finally:
                    if d:
                        close(d)
                    server.stop()

    def test_after_a_fault_the_next_healthy_visit_plays(self):
        # Once the server is healthy, the failure line's button, and then a
        # visit, play whole, with nothing cleared by the player.
        cases = FAULTS
        for files, action, sentence in cases:
            with self.subTest(files=files, action=action):
                server = FaultyServer(SITE)
                d = None
                try:
                    server.rules([(SERVED[file][0] if file in SERVED else file, action)
                                  for file in files])
                    d = chromium()
                    began = time.monotonic()
                    open_game(d, server.url)
                    self.assertLess(time.monotonic() - began, 15)
                    self.assertIn(sentence, failure_said(d))
                    # The line alone, its button to load the page again
                    # given the focus.
                    self.assertFalse([w for w in d.find_elements(By.ID, "frmbrimol2")
                                      if w.is_displayed()])
                    self.assertEqual(d.execute_script("return document.activeElement.id"),
                                     "reload")
                    server.rules([])
                    line = d.find_element(By.ID, "failure")
                    d.find_element(By.ID, "reload").click()
                    WebDriverWait(d, 10).until(expected_conditions.staleness_of(line))
                    wait_for_game(d)
                    self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
                    play_solution(d)
                    self.assertEqual(state(d), "5,5,0 9 0 1")
                    open_game(d, server.url)
                    self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
                    self.assertEqual(state(d), "10,0,0 0 0 0")
                finally:
                    if d:
                        close(d)
                    server.stop()

    def test_a_first_frame_picture_kept_wrong_is_drawn_right(self):
        # A picture of the first frame changed at its own length: no
        # browser checks the pictures it draws, and Chromium draws such
        # bytes. Once the game is ready the page checks them, and on the
        # first healthy visit draws the right ones.
        file = "pictures/largest-flask-10.webp"
        server = self.waiting_server([(served(file), "corrupt")])
        d = self.browser()
        open_game(d, server.url)
        server.rules([])
        open_game(d, server.url)
        self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
        # Drawn anew from bytes the page fetched with their digest, and
        # holds (the policy lets no script read a blob: address back).
        WebDriverWait(d, 15).until(lambda d: d.execute_script(
            "return document.getElementById('Image1(0)').currentSrc").startswith("blob:"))
        self.assertTrue(d.execute_script(
            "return document.getElementById('Image1(0)').naturalWidth > 0"))
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")

    def test_a_device_without_room_is_told_and_plays(self):
        # The worker cannot keep the game where the device's storage is
        # full: the page says so in a note that covers nothing, and plays.
        server = self.waiting_server([])
        d = self.browser()
        d.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {
            "origin": server.url.rstrip("/"), "quotaSize": 32 * 1024})
        open_game(d, server.url)
        notice = d.find_element(By.CLASS_NAME, "notice")
        WebDriverWait(d, 20).until(lambda d: notice.is_displayed())
        self.assertIn("مساحة التخزين ممتلئة", notice.text)
        boxes = d.execute_script(
            "return ['.notice', '.window', '.tools'].map(s =>"
            "  document.querySelector(s).getBoundingClientRect().toJSON())")
        box = lambda r: (r["left"], r["top"], r["width"], r["height"])
        self.assertFalse(overlap(box(boxes[0]), box(boxes[1])))
        self.assertFalse(overlap(box(boxes[0]), box(boxes[2])))
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")
        self.assertFalse(d.execute_script(
            "return navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))"))

    def test_a_reload_shows_a_new_build_or_says_it_waits(self):
        server = self.waiting_server([])
        d = self.browser()
        open_game(d, server.url)
        wait_for_service_worker(d)
        site, names = new_build({"pictures/background.webp": "pictures/hint-0.webp"})
        self.addCleanup(shutil.rmtree, site, True)
        server.publish(site)
        background = "return document.querySelector('img.background').currentSrc"
        old, new = served("pictures/background.webp"), names["pictures/background.webp"][0]
        # Two tabs: the second's visit installs the new build, which waits.
        d.switch_to.new_window("tab")
        open_game(d, server.url)
        WebDriverWait(d, 20).until(lambda d: d.execute_script(
            "return navigator.serviceWorker.getRegistration().then(r => r.waiting !== null)"))
        # A reload with the other tab open keeps the old build, which says
        # that the new one waits.
        d.refresh()
        wait_for_game(d)
        self.assertTrue(d.execute_script(background).endswith(old))
        notice = d.find_element(By.CLASS_NAME, "notice")
        WebDriverWait(d, 10).until(lambda d: notice.is_displayed())
        self.assertIn("نسخة جديدة", notice.text)
        # Alone, a reload shows the new build, whole.
        d.close()
        d.switch_to.window(d.window_handles[0])
        d.refresh()
        wait_for_game(d)
        self.assertTrue(d.execute_script(background).endswith(new))
        self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")

    def test_a_late_program_is_said_slow_and_kept_presses_are_not_lost(self):
        server = self.waiting_server([(served(CODE), "hold")])
        d = self.browser()
        # Late: the note says the connection is slow, and the game plays
        # the press kept meanwhile once the program comes.
        d.get(server.url)
        press(d, "Command2")
        note = d.find_element(By.CLASS_NAME, "loading-note")
        WebDriverWait(d, 15).until(lambda d: "بطيء" in note.text)
        self.assertTrue(d.find_element(By.ID, "failure").get_attribute("hidden"))
        server.release()
        WebDriverWait(d, 30).until(lambda d: state(d) == "3,7,0 1 0 0")
        # Late, then cut short: the line names the site, and says the press
        # was not played. (A fresh browser: the first one now plays from
        # its service worker's copy.)
        os.remove(server.gate)
        server.rules([(served(CODE), "hold")])
        d = self.browser()
        d.get(server.url)
        press(d, "Command2")
        server.rules([(served(CODE), "cut")])
        server.release()
        failure = d.find_element(By.ID, "failure")
        WebDriverWait(d, 15).until(lambda d: failure.is_displayed())
        self.assertIn(SITE_FAULT, failure.text)
        self.assertIn("ولم تُنفَّذ الضغطات", failure.text)

    def test_taps_while_the_program_starts_are_played(self):
        # The program has started and waits for its pictures: a finger's
        # taps then are played once it is ready, in order.
        server = self.waiting_server([("-flask-sheet", "hold")])
        d = on_device(360, 640, 2, True)
        self.addCleanup(close, d)
        d.get(server.url)
        WebDriverWait(d, 30).until(lambda d: d.execute_script(
            "return typeof Module !== 'undefined' && Module.calledRun === true"))
        for name in ("Command2", "Command5"):
            x, y = centre(d, name)
            touch(d, "touchStart", x, y)
            touch(d, "touchEnd")
        self.assertEqual(state(d), "10,0,0 0 0 0")
        server.release()
        WebDriverWait(d, 30).until(lambda d: state(d) == "3,4,3 2 0 0")

    def test_a_page_out_of_sight_gets_ready(self):
        server = Caddy(SITE)
        self.addCleanup(server.stop)
        d = self.browser()
        d.get("about:blank")
        d.minimize_window()
        d.get(server.url)
        self.assertEqual(d.execute_script("return document.visibilityState"), "hidden")
        WebDriverWait(d, 20).until(lambda d: d.execute_script(
            "return !document.querySelector('.game').hasAttribute('aria-busy')"))
        self.assertEqual(d.execute_script("return document.visibilityState"), "hidden")
        self.assertTrue(d.find_element(By.ID, "failure").get_attribute("hidden"))
        d.set_window_size(*DESIGNED_VIEW)
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")

    def test_the_server_sends_compressed_files_and_keeps_the_connection(self):
        server = Caddy(SITE)
        self.addCleanup(server.stop)
        connection = http.client.HTTPConnection("127.0.0.1", server.port, timeout=10)
        # Files named by their content are kept for good; the others are
        # asked for again; a name of the content that is missing (an old
        # build's, or one not copied in yet) is never kept, and its answer
        # carries the page's policy as every answer does.
        forever = "public, max-age=31536000, immutable"
        policy = "default-src 'none'"
        for path, status, encoding, kept in [
                ("/", 200, "br", "no-cache"), ("/" + served(PROGRAM), 200, "br", forever),
                ("/" + served(CODE), 200, "br", forever),
                ("/" + served("pictures/background.webp"), 200, None, forever),
                ("/sw.js", 200, "br", "no-cache"),
                ("/" + served("page.css"), 200, "br", forever),
                ("/page.0123456789.js", 404, None, "no-store")]:
            connection.request("GET", path, headers={"Accept-Encoding": "br, gzip"})
            response = connection.getresponse()
            response.read()
            self.assertEqual(response.status, status, path)
            self.assertEqual(response.getheader("Content-Encoding"), encoding, path)
            self.assertEqual(response.getheader("Cache-Control"), kept, path)
            self.assertTrue(response.getheader("Content-Security-Policy", "").startswith(policy),
                            path)
        connection.request("GET", "/" + served(CODE), headers={"Accept-Encoding": "gzip"})
        response = connection.getresponse()
        response.read()
        self.assertEqual(response.getheader("Content-Encoding"), "gzip")
        self.assertEqual(response.getheader("Content-Type"), "application/wasm")
        connection.close()
        # A first visit, fresh profile: what moves over the wire.
        d = self.browser()
        open_game(d, server.url)
        moved = d.execute_script(
            "return [...performance.getEntriesByType('navigation'),"
            "        ...performance.getEntriesByType('resource')]"
            "  .reduce((sum, e) => sum + e.transferSize, 0)")
        print("first visit: %.1f KB over the wire" % (moved / 1024))
        compressed = d.execute_script(
            "return [...performance.getEntriesByType('navigation'), ..." + FIRST_FETCHES_JS + "]"
            "  .filter(e => /(\\/|\\.js|\\.css|\\.wasm)$/.test(e.name))"
            "  .map(e => e.encodedBodySize < e.decodedBodySize)")
        # The page, its style sheet and script, the program's script and code.
        self.assertEqual(compressed, [True] * 5)

    def test_the_window_is_drawn_before_the_program_starts(self):
        # The program, the manifest and the service worker would compete with
        # the first frame: the program fetches its pictures only after the
        # window's pictures were first drawn, and the browser reads the
        # manifest only once those pictures are held.
        server = Caddy(SITE)
        self.addCleanup(server.stop)
        d = self.browser()
        open_game(d, server.url)
        # The window is shown whole in one frame: the time its largest
        # picture, the background, was first on screen.
        drawn = d.execute_script(
            "return new Promise(done => new PerformanceObserver(list => done("
            "  list.getEntries().filter(e => e.element &&"
            "    e.element.classList.contains('background')).map(e => e.renderTime)))"
            "  .observe({type: 'largest-contentful-paint', buffered: true}));")
        self.assertEqual(len(drawn), 1)
        loads = lambda d: {own_name(e[0]): e[1:] for e in d.execute_script(
            "return " + FIRST_FETCHES_JS + ".map(e => [e.name, e.startTime, e.responseEnd]);")}
        WebDriverWait(d, 10).until(lambda d: "site.webmanifest" in loads(d))
        fetched = loads(d)
        sheets = [fetched[name] for name in fetched if name.endswith("-flask-sheet.webp")]
        self.assertEqual(len(sheets), 3)
        self.assertGreaterEqual(min(start for start, _ in sheets), max(drawn))
        self.assertGreaterEqual(fetched["site.webmanifest"][0], max(end for _, end in sheets))

    def test_installable_and_offline_on_any_screen_after_one_visit(self):
        # (the first visit's density, the density offline, the page's
        # address offline): the pictures of both densities are kept.
        for first, offline, address in [(1, 2, ""), (2, 1, "index.html")]:
            with self.subTest(first=first, offline=offline, address=address):
                server = Caddy(SITE)
                d = None
                try:
                    d = chromium(scale=first)
                    open_game(d, server.url)
                    self.assertEqual(d.execute_cdp_cmd("Page.getInstallabilityErrors", {})
                                     ["installabilityErrors"], [])
                    manifest, kind, page = d.execute_script(
                        "return fetch('site.webmanifest').then(r => r.json().then(m =>"
                        "  [m, r.headers.get('Content-Type'),"
                        "   getComputedStyle(document.body).backgroundColor]))")
                    self.assertEqual((manifest["lang"], manifest["dir"], manifest["display"]),
                                     ("ar", "rtl", "standalone"))
                    self.assertEqual(kind, "application/manifest+json")
                    self.assertEqual(manifest["categories"], ["games", "education"])
                    # The splash of an installed page is the page's colour.
                    colour = manifest["background_color"]
                    self.assertEqual(page, "rgb(%d, %d, %d)" % tuple(
                        int(colour[k:k + 2], 16) for k in (1, 3, 5)))
                    self.assertEqual(d.execute_script(
                        "return document.querySelector('meta[name=description]').content"),
                        manifest["description"])
                    wait_for_service_worker(d)
                    # The server gone and the browser's HTTP cache off, the
                    # screen's density changed: the next visit plays from the
                    # service worker's copy.
                    url = server.url
                    server.stop()
                    server = None
                    d.execute_cdp_cmd("Network.enable", {})
                    d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
                    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                        "width": DESIGNED_VIEW[0], "height": DESIGNED_VIEW[1],
                        "deviceScaleFactor": offline, "mobile": False})
                    open_game(d, url + address)
                    self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
                    self.assertEqual(d.execute_script("return puzzlePage.pictureScale()"), offline)
                    play_solution(d)
                    self.assertEqual(state(d), "5,5,0 9 0 1")
                finally:
                    if d:
                        close(d)
                    if server:
                        server.stop()

    def test_a_new_build_comes_whole_on_the_next_visit(self):
        server = self.waiting_server([])
        d = self.browser()
        open_game(d, server.url)
        wait_for_service_worker(d)
        old_background = served("pictures/background.webp")
        # The next build draws another background (here, an arrow's bytes).
        site, names = new_build({"pictures/background.webp": "pictures/hint-0.webp"})
        self.addCleanup(shutil.rmtree, site, True)
        new_background = names["pictures/background.webp"][0]
        background = "return document.querySelector('img.background').currentSrc"
        updating = ("return navigator.serviceWorker.getRegistration().then(r =>"
                    "  r.installing ? 'installing' : r.waiting ? 'waiting' : 'active')")

        # The deploy is caught half-written: the new background comes cut
        # short. The new build is not kept; the old one plays whole.
        server.rules([(new_background, "cut")])
        server.publish(site)
        open_game(d, server.url)
        WebDriverWait(d, 20).until(lambda d: d.execute_script(updating) == "active")
        self.assertTrue(d.execute_script(background).endswith(old_background))
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")

        # Healthy again, the new build installs on a visit; a tab opened
        # while it installs gets the old build whole, and plays.
        server.rules([(new_background, "hold")])
        open_game(d, server.url)
        WebDriverWait(d, 20).until(lambda d: d.execute_script(updating) == "installing")
        d.switch_to.new_window("tab")
        open_game(d, server.url)
        self.assertTrue(d.execute_script(background).endswith(old_background))
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")
        server.release()
        WebDriverWait(d, 20).until(lambda d: d.execute_script(updating) == "waiting")
        # It takes over once no page of the old build is open: the next
        # visit is the new build's, its new picture drawn.
        d.close()
        d.switch_to.window(d.window_handles[0])
        # (The worker takes over a moment after the last page has gone.)
        for visit in range(10):
            d.get("about:blank")
            time.sleep(0.5)
            open_game(d, server.url)
            if not d.execute_script(background).endswith(old_background):
                break
        self.assertTrue(d.execute_script(background).endswith(new_background))
        self.assertEqual(*d.execute_script(
            "const arrow = new Image(); arrow.src = arguments[0];"
            "return arrow.decode().then(() => [arrow.naturalWidth,"
            "  document.querySelector('img.background').naturalWidth]);",
            names["pictures/hint-0.webp"][0]))
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")
        names_kept = d.execute_script("return caches.keys()")
        self.assertEqual(sorted(names_kept), sorted([site_data(site)["build"], "flask-puzzle-files"]))
        self.assertFalse(d.execute_script(
            "return caches.open('flask-puzzle-files').then(c => c.match(arguments[0]))"
            ".then(r => r !== undefined)", server.url + old_background))

    def test_a_new_build_that_comes_changed_is_not_kept(self):
        # The next build's background reaches the player changed at its full
        # length (a proxy, a bad disk): only its digest tells. The new
        # worker cannot have its build's bytes and so never installs:
        # offline, the old build plays whole, and every copy kept is the one
        # its build names. A changed copy kept would be drawn by the new
        # build once it took over.
        server = FaultyServer(SITE)
        self.addCleanup(server.stop)
        d = self.browser()
        open_game(d, server.url)
        wait_for_service_worker(d)
        site, names = new_build({"pictures/background.webp": "pictures/hint-0.webp"})
        self.addCleanup(shutil.rmtree, site, True)
        new_background = names["pictures/background.webp"][0]
        server.rules([(new_background, "corrupt")])
        server.publish(site)
        open_game(d, server.url)
        # The new worker has asked for its background and is done installing.
        WebDriverWait(d, 30).until(lambda d: "/" + new_background in server.asked() and
                                   d.execute_script(SETTLED_JS))
        # No page of the old build is open: a new build kept would take over.
        d.get("about:blank")
        url = server.url
        server.stop()
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        open_game(d, url)
        self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
        self.assertEqual(d.execute_script(
            "return document.querySelector('img.background').currentSrc"),
            url + served("pictures/background.webp"))
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")
        # Each kept copy's digest, read in the page, against the one its
        # build names: the page and the manifest in the cache of their
        # build, every other file in the one cache that both builds share.
        kept = d.execute_script("""
            const hex = bytes => Array.from(new Uint8Array(bytes),
                                            b => b.toString(16).padStart(2, '0')).join('');
            return caches.keys().then(names => Promise.all(names.map(name =>
              caches.open(name).then(cache => cache.keys().then(requests =>
                Promise.all(requests.map(request => cache.match(request)
                  .then(answer => answer.arrayBuffer())
                  .then(bytes => crypto.subtle.digest('SHA-256', bytes))
                  .then(digest => [name, request.url, hex(digest)]))))))))
              .then(all => all.flat());""")
        named = {}
        for data in (site_data(SITE), site_data(site)):
            for _, name, digest in data["files"]:
                own = name in (data["page"], data["manifest"])
                cache = data["build"] if own else data["contentCache"]
                named[cache, urllib.parse.urljoin(url, name)] = digest
        self.assertEqual([(cache, address) for cache, address, digest in kept
                          if named.get((cache, address)) !=
                          "sha256-" + base64.b64encode(bytes.fromhex(digest)).decode()], [])
        # (The old build's page among them.)
        self.assertIn((site_data(SITE)["build"], url), [(c, a) for c, a, _ in kept])

    def published_over(self, old):
        """A folder that Caddy serves, where the build OLD was published with
        the script; the server, the folder, and the next build, which draws
        another background (an arrow's bytes), and its table of names."""
        scratch = tempfile.mkdtemp(prefix="flask-puzzle-publish-")
        self.addCleanup(shutil.rmtree, scratch, True)
        dest = os.path.join(scratch, "site")
        publish(old, dest)
        server = Caddy(dest)
        self.addCleanup(server.stop)
        site, names = new_build({"pictures/background.webp": "pictures/hint-0.webp"})
        self.addCleanup(shutil.rmtree, site, True)
        return server, dest, site, names

    def test_a_build_published_with_the_script_is_whole_at_every_step(self):
        server, dest, site, names = self.published_over(SITE)
        old_background = served("pictures/background.webp")
        new_background = names["pictures/background.webp"][0]
        background = "return document.querySelector('img.background').currentSrc"
        # A player of the old build, whose worker keeps it.
        d = self.browser()
        open_game(d, server.url)
        wait_for_service_worker(d)
        with open(os.path.join(dest, "robots.txt"), "w", encoding="utf-8") as f:
            f.write("a file of the host's own\n")
        steps = os.path.join(os.path.dirname(dest), "steps")
        publish(site, dest, steps=steps)
        # A first visit at any moment of the copy plays one build whole:
        # the old one until the new page is in, the new one after.
        first_visit = self.browser()
        drawn = []
        for step in sorted(os.listdir(steps), key=int):
            with self.subTest(step=step):
                at = Caddy(os.path.join(steps, step))
                try:
                    open_game(first_visit, at.url)
                    self.assertFalse(first_visit.find_element(By.ID, "failure").is_displayed())
                    drawn.append(first_visit.execute_script(background).split("/")[-1])
                    play_solution(first_visit)
                    self.assertEqual(state(first_visit), "5,5,0 9 0 1")
                finally:
                    at.stop()
        old, new = os.path.basename(old_background), os.path.basename(new_background)
        self.assertIn(drawn, [[old] * k + [new] * (len(drawn) - k) for k in (len(drawn) - 2,
                                                                            len(drawn) - 1)])
        # The player of the old build gets the new one whole, once the old
        # page has gone (the worker takes over a moment after).
        for visit in range(10):
            d.get("about:blank")
            time.sleep(0.5)
            open_game(d, server.url)
            self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
            if d.execute_script(background).endswith(new_background):
                break
        self.assertTrue(d.execute_script(background).endswith(new_background))
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")
        # The old build's files stay for a tab of it still open; pruned,
        # only the new build's are left, and the host's own file.
        self.assertIn(old_background, files_in(dest))
        publish(site, dest, "--prune")
        self.assertEqual(files_in(dest), files_in(site) | {"robots.txt"})

    def test_a_page_copied_before_its_files_plays_once_they_are_in(self):
        server, dest, site, names = self.published_over(SITE)
        # A copy by hand that puts the new page in first, in every encoding
        # the new build has it.
        for sibling in ("", ".br", ".gz"):
            page = "index.html" + sibling
            if os.path.exists(os.path.join(site, page)):
                shutil.copy(os.path.join(site, page), dest)
            else:
                os.remove(os.path.join(dest, page))
        d = self.browser()
        open_game(d, server.url)
        self.assertIn(SITE_FAULT, failure_said(d))
        # The rest of the copy; the next visit in the same browser plays.
        shutil.copytree(site, dest, dirs_exist_ok=True)
        open_game(d, server.url)
        self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
        self.assertTrue(d.execute_script(
            "return document.querySelector('img.background').currentSrc").endswith(
            names["pictures/background.webp"][0]))
        play_solution(d)
        self.assertEqual(state(d), "5,5,0 9 0 1")

    def test_playing_fetches_nothing_whatever_the_cache_headers(self):
        server = self.waiting_server([("", "no-store")])
        d = self.browser()
        open_game(d, server.url)
        fetched = fetches(d)
        for n in SOLUTION + ["7"] + SOLUTION:
            press(d, "Command" + n)
            ActionChains(d).move_to_element(d.find_element(By.ID, "Command" + n)).perform()
        self.assertEqual(state(d), "5,5,0 9 0 1")
        self.assertEqual(fetched_since(d, fetched), [])


class SiteFiles(unittest.TestCase):
    def test_faces_keep_their_source_time(self):
        """A cut-down face carries the time its source face was made, not the
        time of the build: two builds of the same source write the same
        site, and a player does not download the faces again."""
        faces = glob.glob(os.path.join(SITE, "fonts", "*.woff2"))
        self.assertEqual(len(faces), 4)
        for face in faces:
            name = own_name(face)[:-len(".woff2")] + ".ttf"
            source, = glob.glob("/usr/share/fonts/truetype/*/" + name)
            self.assertEqual(TTFont(face)["head"].modified, TTFont(source)["head"].modified,
                             name)

if __name__ == "__main__":
    # Any further arguments name the tests to run.
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
