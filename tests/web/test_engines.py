#!/usr/bin/python3
"""The browser edition's table in the other engines: Firefox ESR, driven
over WebDriver BiDi, which Firefox serves itself, and WebKitGTK, driven by
Debian's WebKitWebDriver with its MiniBrowser. Chromium runs the fuller
test_browser.py.

usage: test_engines.py SITE LAYOUT_JSON ENGINE

ENGINE is firefox or webkit. WebKit's MiniBrowser has no headless mode: run
it under an X server and a session bus of its own (with-x-server.sh and
dbus-run-session, as CMake does). Each engine starts with a fresh profile;
the engine, its driver and the static server are ended by PID.
"""

import asyncio
import base64
import collections
import contextlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from servers import (FAULTS, HOST_POLICY, LOAD_FAILURE, PROGRAM, PROGRAM_FAILURE,
                     FaultyServer, Server, asked_for_once_ready, end, free_port, new_build,
                     served_names)

SITE, LAYOUT_JSON, ENGINE = sys.argv[1:4]
OUT = os.path.dirname(os.path.abspath(LAYOUT_JSON))
with open(LAYOUT_JSON, encoding="utf-8") as f:
    LAYOUT = json.load(f)
CONTROLS = LAYOUT["controls"]
SOLUTION = "2 5 3 5 3 5 2 5 3".split()
TOO_MANY = "لقد قمت بعملية التفريغ أكثر من اللازم  حاول من جديد"
KEY_TAB, KEY_SPACE, KEY_ENTER = "\ue004", " ", "\ue007"

SERVED = served_names(SITE)
ASKED_FOR_ONCE_READY = asked_for_once_ready(SITE)
NAMED_BY_CONTENT = re.compile(r"\.[0-9a-f]{10}\.[a-z0-9]+$")
SETTLED_JS = ("return navigator.serviceWorker.getRegistration().then(r => r !== undefined &&"
              "  r.active !== null && r.installing === null)")
# The game ready, or the failure line shown, on the page itself: not on the
# one the service worker answers a reload with that hands over to a new
# build, which only loads the page again.
FAILURE_SHOWN_JS = ("const f = document.getElementById('failure');"
                    "return f !== null && getComputedStyle(f).display !== 'none';")
READY_JS = ("const w = document.querySelector('.game');"
            "if (w !== null && !w.hasAttribute('aria-busy')) return true;" + FAILURE_SHOWN_JS)
# The failure line's words: its text, or, where the page's script never
# ran, what the style sheet shows in its place.
FAILURE_SAID_JS = ("const f = document.getElementById('failure');"
                   "return f.textContent || getComputedStyle(f, '::before').content.slice(1, -1);")
# Nothing but the failure line and its button: the game's window is gone.
LINE_ALONE_JS = ("return [...document.querySelectorAll('#frmbrimol2, .tools')]"
                 "  .every(e => e.getClientRects().length === 0)")
BACKGROUND_JS = "return document.querySelector('img.background').currentSrc"
NOTICE_JS = ("const n = document.querySelector('.notice');"
             "return n.hidden ? '' : n.textContent;")

# Every refusal of the page's security policy, from the moment this runs.
WATCH_POLICY_JS = ("if (!window.refused) { window.refused = [];"
                   "  document.addEventListener('securitypolicyviolation', e =>"
                   "    refused.push(e.violatedDirective + ' ' + e.blockedURI), true); }")

STATE_JS = """
const text = id => document.getElementById(id).firstChild.textContent;
const shown = id => !document.getElementById(id).hidden;
return [text('Label1(0)'), text('Label1(1)'), text('Label1(2)')].join(',') + ' ' +
       text('Label5') + ' ' + Number(shown('Label6')) + ' ' + Number(shown('Label7'));
"""


class Firefox:
    """Firefox ESR headless, over WebDriver BiDi with python3-websockets."""

    PREFERENCES = [
        ("app.update.disabledForTesting", True), ("browser.shell.checkDefaultBrowser", False),
        ("datareporting.policy.dataSubmissionEnabled", False),
        ("toolkit.telemetry.reportingpolicy.firstRun", False),
        ("browser.safebrowsing.malware.enabled", False),
        ("browser.safebrowsing.phishing.enabled", False),
        ("network.captive-portal-service.enabled", False),
        ("network.connectivity-service.enabled", False), ("extensions.update.enabled", False),
        ("browser.aboutwelcome.enabled", False), ("browser.newtabpage.enabled", False),
        ("browser.startup.homepage_override.mstone", "ignore"),
        ("services.settings.server", "http://127.0.0.1:9/"), ("intl.accept_languages", "ar")]

    def __init__(self, width=1000, height=800, preferences=()):
        self.socket = None
        self.profile = tempfile.mkdtemp(prefix="flask-puzzle-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in self.PREFERENCES + list(preferences):
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        port = free_port()
        environment = dict(os.environ, MOZ_HEADLESS_WIDTH=str(width),
                           MOZ_HEADLESS_HEIGHT=str(height))
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--no-remote", "--profile", self.profile,
             "--remote-debugging-port=%d" % port, "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=environment,
            start_new_session=True)
        try:
            self.connect(port)
        except Exception:
            self.close()
            raise

    def connect(self, port):
        import websockets.client
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)
        self.next_id = 0
        deadline = time.monotonic() + 60
        while True:
            try:
                self.socket = self.loop.run_until_complete(websockets.client.connect(
                    "ws://127.0.0.1:%d/session" % port, max_size=None))
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.command("session.new", {"capabilities": {}})
        first = self.command("browsingContext.getTree", {})["contexts"][0]["context"]
        # The tab Firefox opens with never takes the focus: a new one does.
        self.context = self.command("browsingContext.create", {"type": "tab"})["context"]
        self.command("browsingContext.close", {"context": first})
        # Watched before any script of the page's runs (WebKit's driver has
        # no such hook: there the watch starts once the game is ready, and a
        # refusal before makes the failure line, which every test checks).
        self.command("script.addPreloadScript",
                     {"functionDeclaration": "() => { %s }" % WATCH_POLICY_JS})

    def command(self, method, params):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        self.loop.run_until_complete(self.socket.send(json.dumps(message)))
        while True:
            answer = json.loads(self.loop.run_until_complete(self.socket.recv()))
            if answer.get("id") == self.next_id:
                if answer.get("type") == "error":
                    raise RuntimeError("%s: %s" % (method, answer))
                return answer["result"]

    def open(self, url):
        self.command("browsingContext.navigate",
                     {"context": self.context, "url": url, "wait": "complete"})

    def reload(self):
        self.command("browsingContext.reload", {"context": self.context, "wait": "complete"})

    def new_tab(self):
        """Opens a tab, which the commands then drive; gives the one before."""
        before = self.context
        self.context = self.command("browsingContext.create", {"type": "tab"})["context"]
        return before

    def close_tab(self, back_to):
        self.command("browsingContext.close", {"context": self.context})
        self.context = back_to
        self.command("browsingContext.activate", {"context": back_to})

    @staticmethod
    def value(remote):
        kind = remote["type"]
        if kind in ("undefined", "null"):
            return None
        if kind == "array":
            return [Firefox.value(item) for item in remote["value"]]
        return remote.get("value")

    def script(self, body, *arguments):
        result = self.command("script.callFunction", {
            "functionDeclaration": "async function () {\n%s\n}" % body,
            "arguments": [{"type": "string", "value": json.dumps(arguments)}],
            "this": {"type": "undefined"}, "target": {"context": self.context},
            "awaitPromise": True})
        if result["type"] == "exception":
            raise RuntimeError(result["exceptionDetails"]["text"])
        return self.value(result["result"])

    def perform(self, source, actions):
        self.command("input.performActions", {"context": self.context,
                                               "actions": [dict(source, actions=actions)]})

    def pointer(self, steps):
        self.perform({"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}},
                     steps)

    def key(self, value):
        self.perform({"type": "key", "id": "keyboard"},
                     [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}])

    def screenshot(self, path):
        data = self.command("browsingContext.captureScreenshot", {"context": self.context})
        with open(path, "wb") as f:
            f.write(base64.b64decode(data["data"]))

    def close(self):
        if self.socket:
            try:
                self.command("session.end", {})
                self.loop.run_until_complete(self.socket.close())
            except Exception:
                pass
        # Firefox leads a session of its own: its content processes go with it.
        end(self.process, group=True)
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit:
    """WebKitGTK's MiniBrowser through Debian's WebKitWebDriver (python3-selenium)."""

    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self, width=1000, height=800):
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        options = Options()
        options.binary_location = self.MINIBROWSER
        # Named explicitly, MiniBrowser must be told it is automated, or the
        # session request hangs.
        options.add_argument("--automation")
        self.driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver",
                                          port=free_port(), options=options)
        self.driver.set_window_size(width, height)

    def open(self, url):
        self.driver.get(url)

    def reload(self):
        self.driver.refresh()

    def new_tab(self):
        before = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        return before

    def close_tab(self, back_to):
        self.driver.close()
        self.driver.switch_to.window(back_to)

    def script(self, body, *arguments):
        return self.driver.execute_script("return (async function () {\n%s\n})()" % body,
                                          json.dumps(arguments))

    def pointer(self, steps):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        actions = ActionBuilder(self.driver)
        for step in steps:
            if step["type"] == "pointerMove":
                actions.pointer_action.move_to_location(step["x"], step["y"])
            elif step["type"] == "pointerDown":
                actions.pointer_action.pointer_down()
            else:
                actions.pointer_action.pointer_up()
        actions.perform()

    def key(self, value):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(value).perform()

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def close(self):
        pid = self.driver.service.process.pid
        try:
            self.driver.quit()
        finally:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


ENGINES = {"firefox": Firefox, "webkit": WebKit}


def wait_until(browser, script, seconds=30):
    deadline = time.monotonic() + seconds
    refused = None
    while True:
        try:
            if browser.script(script):
                return
        except Exception as error:
            # A page on its way out, or one not yet in, runs no script.
            refused = error
        if time.monotonic() > deadline:
            raise AssertionError("not within %d s: %s (last refusal: %s)"
                                 % (seconds, script, refused))
        time.sleep(0.1)


def served(file):
    """A file's served name, or, for a part of a path, the part."""
    return SERVED[file][0] if file in SERVED else file


@contextlib.contextmanager
def faulty_visit(rules, before=None):
    """A fresh browser, and the site served by RULES (FaultyServer's). In
    Firefox, BEFORE runs in every page before the page's own scripts."""
    server = FaultyServer(SITE)
    browser = None
    try:
        server.rules(rules)
        browser = ENGINES[ENGINE]()
        if before:
            browser.command("script.addPreloadScript",
                            {"functionDeclaration": "() => { %s }" % before})
        yield server, browser
    finally:
        if browser:
            browser.close()
        server.stop()


def press(browser, element_id):
    """A real click at the element's centre."""
    x, y = browser.script(
        "const r = document.getElementById(%s).getBoundingClientRect();"
        "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];"
        % json.dumps(element_id))
    browser.pointer([{"type": "pointerMove", "x": x, "y": y},
                     {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}])


def play_solution(browser):
    for n in SOLUTION:
        press(browser, "Command" + n)
    return browser.script(STATE_JS)


class Engine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        try:
            cls.browser = ENGINES[ENGINE]()
        except Exception:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.stop()

    def setUp(self):
        self.browser.open(self.server.url)
        deadline = time.monotonic() + 30
        while not self.browser.script(
                "const w = document.querySelector('.game');"
                "return (w !== null && !w.hasAttribute('aria-busy')) ||"
                "       !document.getElementById('failure').hidden;"):
            self.assertLess(time.monotonic(), deadline, "the game did not start")
            time.sleep(0.1)
        self.assertFalse(self.browser.script(
            "return !document.getElementById('failure').hidden"), "the failure line shows")
        self.browser.script(WATCH_POLICY_JS)
        # The window is drawn at the scale the screen takes.
        self.origin = self.browser.script(
            "const r = document.getElementById('frmbrimol2').getBoundingClientRect();"
            "return [r.left, r.top, puzzlePage.scale];")

    def state(self):
        return self.browser.script(STATE_JS)

    def said(self):
        return self.browser.script(
            "return document.querySelector('[role=status]').textContent").rstrip("\u00a0")

    def shown_hints(self):
        return self.browser.script(
            "return [...Array(6).keys()].filter("
            "k => !document.getElementById('Image6(' + k + ')').hidden)")

    def focused(self):
        return self.browser.script("return document.activeElement.id")

    def at(self, point):
        left, top, scale = self.origin
        return {"type": "pointerMove", "x": round(left + point[0] * scale),
                "y": round(top + point[1] * scale)}

    def move(self, point):
        self.browser.pointer([self.at(point)])

    def click(self, name):
        self.browser.pointer([self.at(CONTROLS[name]["centre"]),
                              {"type": "pointerDown", "button": 0},
                              {"type": "pointerUp", "button": 0}])

    def test_start_and_solution_by_real_clicks(self):
        self.assertEqual(self.state(), "10,0,0 0 0 0")
        self.assertEqual(self.focused(), "Command1")
        self.assertEqual(self.browser.script(
            "return document.fonts.check('19px \"Noto Naskh Arabic UI\"', 'ا')"), True)
        self.browser.screenshot(os.path.join(OUT, "engine-%s-start.png" % ENGINE))
        # The program is fetched once: the page's preload is the one the
        # program uses. (Once the game is ready, the page reads again from
        # the browser's cache what it fetched, for the service worker,
        # beginning with its style sheet, which only that reads by fetch.)
        self.assertEqual(self.browser.script(
            "const all = performance.getEntriesByType('resource');"
            "const handed = all.find(e => e.initiatorType === 'fetch' &&"
            "  /\\/page\\.[0-9a-f]{10}\\.css$/.test(e.name));"
            "return all.filter(e => e.name.endsWith('.wasm') &&"
            "  (!handed || e.startTime < handed.startTime)).length"), 1)
        # Once the game is ready the page hands what it fetched to the
        # service worker, which then keeps the site; then the pours begin.
        wait_until(self.browser, SETTLED_JS)
        names = "return performance.getEntriesByType('resource').map(e => e.name)"
        fetched = self.browser.script(names)
        for n in SOLUTION:
            self.click("Command" + n)
        self.assertEqual(self.state(), "5,5,0 9 0 1")
        self.assertIn("ممتاز", self.said())
        # The page's strict policy refused nothing.
        self.assertEqual(self.browser.script("return window.refused"), [])
        # Besides what the page asks for once it is ready, the pours fetch
        # nothing.
        self.assertEqual([name for name in self.browser.script(names)[len(fetched):]
                          if not name.endswith(ASKED_FOR_ONCE_READY)], [])
        self.browser.screenshot(os.path.join(OUT, "engine-%s-success.png" % ENGINE))

    def test_thirteen_pours_restart(self):
        for k in range(13):
            self.click("Command2" if k % 2 == 0 else "Command6")
        self.assertEqual(self.state(), "10,0,0 0 1 0")
        self.assertTrue(self.said().startswith(TOO_MANY), self.said())
        # The next pour takes the message away.
        self.click("Command2")
        self.assertEqual(self.state(), "3,7,0 1 0 0")

    def test_arrows_follow_the_pointer(self):
        self.move(CONTROLS["Command1"]["centre"])
        self.assertEqual(self.shown_hints(), [0])
        for over in ["Image1(1)", "Label2", "Command7", "Command8"]:
            self.move(CONTROLS[over]["centre"])
            self.assertEqual(self.shown_hints(), [0], over)
        self.move(LAYOUT["bare"])
        self.assertEqual(self.shown_hints(), [])

    def test_keys(self):
        self.browser.key(KEY_TAB)
        self.assertEqual(self.focused(), "Command2")
        self.browser.key(KEY_SPACE)
        self.assertEqual(self.state(), "3,7,0 1 0 0")
        self.browser.key("h")
        self.assertEqual(len(self.shown_hints()), 1)
        self.assertTrue(self.said().startswith("صب من"), self.said())
        # F1 opens the game's help, not the browser's; Escape closes it and
        # gives the focus back.
        self.browser.key("\ue031")
        self.assertTrue(self.browser.script("return document.querySelector('.help').open"))
        self.browser.key("\ue00c")
        self.assertFalse(self.browser.script("return document.querySelector('.help').open"))
        self.assertEqual(self.focused(), "Command2")

    def test_no_focus_ring_on_a_touch_screen_until_a_key(self):
        if ENGINE != "firefox":
            self.skipTest("only Firefox here can be told its screen is a touch screen")
        # Firefox told that its only pointer is coarse, as on a phone.
        phone = Firefox(preferences=[("ui.primaryPointerCapabilities", 1),
                                     ("ui.allPointerCapabilities", 1)])
        try:
            phone.open(self.server.url)
            deadline = time.monotonic() + 30
            while not phone.script("const w = document.querySelector('.game');"
                                   "return w !== null && !w.hasAttribute('aria-busy');"):
                self.assertLess(time.monotonic(), deadline, "the game did not start")
                time.sleep(0.1)
            ring = ("const s = getComputedStyle(document.activeElement);"
                    "return [document.activeElement.id, s.outlineStyle];")
            self.assertEqual(phone.script(ring), ["Command1", "none"])
            x, y = phone.script(
                "const r = document.getElementById('Command2').getBoundingClientRect();"
                "return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];")
            phone.perform({"type": "pointer", "id": "finger",
                           "parameters": {"pointerType": "touch"}},
                          [{"type": "pointerMove", "x": x, "y": y},
                           {"type": "pointerDown", "button": 0},
                           {"type": "pointerUp", "button": 0}])
            self.assertEqual(phone.script(STATE_JS), "3,7,0 1 0 0")
            self.assertEqual(phone.script(ring)[1], "none")
            phone.key(KEY_TAB)
            self.assertEqual(phone.script(ring)[1], "solid")
        finally:
            phone.close()

    def test_a_first_visit_fetches_each_file_once(self):
        # The service worker keeps what the page has fetched rather than
        # asking the server again, in an engine whose worker does not share
        # the page's cache too: each file named by its content is asked for
        # once, however the service worker comes to keep it.
        server = FaultyServer(SITE)
        browser = None
        try:
            browser = ENGINES[ENGINE]()
            browser.open(server.url)
            wait_until(browser, READY_JS)
            wait_until(browser, SETTLED_JS)
            asked = collections.Counter(server.asked())
            twice = sorted(path for path, n in asked.items()
                           if n > 1 and NAMED_BY_CONTENT.search(path))
            if ENGINE == "webkit":
                # WebKit's page under automation keeps no disk cache, and a
                # fetch does not reuse what the page's elements loaded: the
                # faces, the first frame's pictures, the page's style sheet
                # and script and the program's script (the elements' own
                # loads) come twice, the rest once.
                with open(os.path.join(SITE, "index.html"), encoding="utf-8") as f:
                    page = f.read()
                drawn = {"/" + name for name in re.findall(
                    r'(?:href|srcset|src)="([^"]+\.(?:woff2|webp|css|js))"', page) +
                    re.findall(r'([\w/@-]+\.[0-9a-f]{10}\.webp) [12]x', page)}
                drawn.add("/" + served_names(SITE)["flask-puzzle.js"][0])
                self.assertLessEqual(set(twice), drawn)
                cost = sum(os.path.getsize(os.path.join(SITE, path[1:])) for path in twice)
                print("webkit fetches %d files twice, %.1f KB" % (len(twice), cost / 1024))
            else:
                self.assertEqual(twice, [])
            print("%s, a first visit: %d requests" % (ENGINE, sum(asked.values())))
        finally:
            if browser:
                browser.close()
            server.stop()

    def test_a_copy_the_browser_kept_wrong_is_renewed(self):
        # A bad deploy cuts a file short, and the browser keeps the cut copy
        # for good under the file's name (Firefox does). Once the server is
        # healthy the game plays again at once, and draws with the right
        # file at the latest on the visit after.
        names = served_names(SITE)
        for file in ("pictures/background.webp", "fonts/NotoNaskhArabicUI-Bold.woff2"):
            with self.subTest(file=file):
                server = FaultyServer(SITE)
                browser = None
                try:
                    server.rules([(names[file][0], "cut")])
                    browser = ENGINES[ENGINE]()
                    browser.open(server.url)
                    wait_until(browser, READY_JS)
                    server.rules([])
                    for visit in range(2):
                        browser.open(server.url)
                        wait_until(browser, READY_JS)
                        self.assertTrue(browser.script(
                            "return document.getElementById('failure').hidden"), visit)
                    self.assertTrue(browser.script(
                        "return document.querySelector('img.background').naturalWidth > 0 &&"
                        "  document.fonts.check('700 19px \"Noto Naskh Arabic UI\"', 'ا')"))
                finally:
                    if browser:
                        browser.close()
                    server.stop()

    def test_offline_on_any_screen_after_one_visit(self):
        if ENGINE != "firefox":
            self.skipTest("Chromium's test covers it; WebKit's driver cannot set the density")
        # (the first visit's density, the density offline): the pictures
        # of both densities are kept.
        for first, offline in [(1, 2), (2, 1)]:
            with self.subTest(first=first, offline=offline):
                server = Server(SITE)
                browser = Firefox()
                try:
                    density = lambda ratio: browser.command("browsingContext.setViewport", {
                        "context": browser.context,
                        "viewport": {"width": 1000, "height": LAYOUT["client"][1] + 52},
                        "devicePixelRatio": ratio})
                    density(first)
                    browser.open(server.url)
                    wait_until(browser, READY_JS)
                    wait_until(browser, "return navigator.serviceWorker.controller !== null")
                    url = server.url
                    server.stop()
                    server = None
                    density(offline)
                    browser.open(url)
                    wait_until(browser, READY_JS)
                    self.assertTrue(browser.script(
                        "return document.getElementById('failure').hidden"))
                    # The window at its designed size: the pictures are the
                    # screen's density's.
                    self.assertEqual(browser.script(
                        "return [puzzlePage.scale, puzzlePage.pictureScale()]"), [1, offline])
                    for n in SOLUTION:
                        browser.script("document.getElementById(%s).click()"
                                       % json.dumps("Command" + n))
                    self.assertEqual(browser.script(STATE_JS), "5,5,0 9 0 1")
                finally:
                    browser.close()
                    if server:
                        server.stop()

    def assert_failure_said(self, browser, sentence, began):
        """The failure line says SENTENCE within 15 s of BEGAN, alone, its
        reload button given the focus."""
        wait_until(browser, READY_JS, 15)
        self.assertLess(time.monotonic() - began, 15)
        self.assertTrue(browser.script(FAILURE_SHOWN_JS), "the game started")
        self.assertIn(sentence, browser.script(FAILURE_SAID_JS))
        self.assertTrue(browser.script(LINE_ALONE_JS))
        self.assertEqual(browser.script("return document.activeElement.id"), "reload")

    def assert_plays(self, browser):
        wait_until(browser, READY_JS)
        self.assertFalse(browser.script(FAILURE_SHOWN_JS))
        self.assertEqual(play_solution(browser), "5,5,0 9 0 1")

    def test_after_a_fault_the_next_healthy_visit_plays(self):
        # Once the server is healthy, the failure line's button, and then a
        # visit, play whole, with nothing cleared by the player. The button
        # is pressed by a click in Firefox and by Enter, which it has the
        # focus for, in WebKit.
        cases = FAULTS
        for files, action, sentence in cases:
            with self.subTest(files=files, action=action), \
                    faulty_visit([(served(file), action) for file in files]) as (server, browser):
                began = time.monotonic()
                browser.open(server.url)
                self.assert_failure_said(browser, sentence, began)
                server.rules([])
                browser.script("window.failedPage = true")
                if ENGINE == "firefox":
                    press(browser, "reload")
                else:
                    browser.key(KEY_ENTER)
                wait_until(browser, "return window.failedPage === undefined", 10)
                self.assert_plays(browser)
                browser.open(server.url)
                wait_until(browser, READY_JS)
                self.assertFalse(browser.script(FAILURE_SHOWN_JS))
                self.assertEqual(browser.script(STATE_JS), "10,0,0 0 0 0")

    def test_whose_fault_a_failure_is(self):
        # (the file, what the server does to it, what runs in the page
        # before its own scripts, the sentence, or None where the game
        # plays all the same).
        cases = [("/", "report:img-src 'self'", None, None),
                 ("/", "policy:img-src 'self'", None, HOST_POLICY),
                 # A transfer cut on its way, as a phone that loses its
                 # connection cuts it.
                 (served(PROGRAM), "truncate", None, LOAD_FAILURE),
                 # Every file came, and the program never starts.
                 ("", None, "WebAssembly.instantiate = () => new Promise(() => {})",
                  PROGRAM_FAILURE)]
        for file, action, before, sentence in cases:
            with self.subTest(file=file, action=action, before=before):
                if before and ENGINE != "firefox":
                    self.skipTest("WebKit's driver runs nothing before the page's scripts")
                with faulty_visit([(file, action)] if action else [], before) as (server,
                                                                                  browser):
                    began = time.monotonic()
                    browser.open(server.url)
                    if sentence:
                        self.assert_failure_said(browser, sentence, began)
                    else:
                        self.assert_plays(browser)

    def test_a_reload_shows_a_new_build_or_says_it_waits(self):
        with faulty_visit([]) as (server, browser):
            browser.open(server.url)
            wait_until(browser, READY_JS)
            wait_until(browser, SETTLED_JS)
            site, names = new_build(SITE, {"pictures/background.webp": "pictures/hint-0.webp"})
            self.addCleanup(shutil.rmtree, site, True)
            server.publish(site)
            old, new = served("pictures/background.webp"), names["pictures/background.webp"][0]
            # Two tabs: the second's visit installs the new build, which
            # waits.
            first = browser.new_tab()
            browser.open(server.url)
            wait_until(browser, READY_JS)
            wait_until(browser, "return navigator.serviceWorker.getRegistration()"
                                ".then(r => r.waiting !== null)", 20)
            # A reload with the other tab open keeps the old build, which
            # says that the new one waits.
            browser.reload()
            wait_until(browser, READY_JS)
            self.assertTrue(browser.script(BACKGROUND_JS).endswith(old))
            wait_until(browser, NOTICE_JS, 10)
            self.assertIn("نسخة جديدة", browser.script(NOTICE_JS))
            # Alone, a reload shows the new build, whole.
            browser.close_tab(first)
            browser.reload()
            wait_until(browser, READY_JS)
            self.assertTrue(browser.script(BACKGROUND_JS).endswith(new),
                            browser.script(BACKGROUND_JS))
            self.assert_plays(browser)

    def test_a_device_without_room_is_told_and_plays(self):
        if ENGINE != "firefox":
            self.skipTest("only Firefox here can be given a storage quota")
        server = Server(SITE)
        # The origin's share of storage is the whole limit, set here to
        # less than the site.
        browser = Firefox(preferences=[("dom.quotaManager.temporaryStorage.fixedLimit", 100)])
        try:
            browser.open(server.url)
            self.assert_plays(browser)
            # Firefox, with no room even for the worker's script, makes a
            # worker that runs none of it: the page finds that out itself.
            wait_until(browser, NOTICE_JS, 20)
            self.assertIn("مساحة التخزين ممتلئة", browser.script(NOTICE_JS))
            # No worker stays in charge over a copy of part of the site.
            self.assertFalse(browser.script(
                "return navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))"))
        finally:
            browser.close()
            server.stop()

    def test_exit_ends_the_game_in_the_page(self):
        self.click("Command8")
        self.assertTrue(self.browser.script(
            "return document.querySelector('.stage').hidden && "
            "!document.querySelector('.ended').hidden"))
        self.browser.key("\ue007")  # Enter on «العب من جديد»
        self.assertEqual(self.state(), "10,0,0 0 0 0")
        self.assertEqual(self.focused(), "Command1")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
