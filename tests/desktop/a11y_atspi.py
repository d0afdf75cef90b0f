#!/usr/bin/python3
"""Reads the game's accessibility tree over AT-SPI, as a screen reader does,
before and after real clicks. Run inside a D-Bus session and an X server."""
import os
import subprocess
import sys
import time

import pyatspi

from xgame import centre, click, window_origin

BINARY = sys.argv[1]
LARGEST, MIDDLE, SMALLEST = "القارورة الكبرى", "القارورة الوسطى", "القارورة الصغرى"


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def find_app(timeout=15):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == "flask-puzzle":
                return app
        time.sleep(0.2)
    fail("the game never appeared on the accessibility bus")


def nodes(root):
    stack = [root]
    while stack:
        node = stack.pop()
        if node is None:
            continue
        yield node
        stack.extend(node[i] for i in range(node.childCount))


def spoken(app):
    return [(n.getRoleName(), n.name, n.description) for n in nodes(app)]


def names_with(app, role_part):
    return [name for role, name, _ in spoken(app) if role_part in role]


def wait_for(predicate, what, timeout=10):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if predicate():
            return
        time.sleep(0.2)
    fail(what)


def main():
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    game = subprocess.Popen([BINARY], env=env)
    try:
        origin = window_origin("--pid", str(game.pid))
        app = find_app()

        buttons = names_with(app, "button")
        pours = [n for n in buttons if n.startswith("فرغ")]
        if len(pours) != 6:
            fail(f"expected six pour buttons, heard {buttons}")
        for source, destination in [(LARGEST, SMALLEST), (LARGEST, MIDDLE), (SMALLEST, LARGEST),
                                    (SMALLEST, MIDDLE), (MIDDLE, SMALLEST), (MIDDLE, LARGEST)]:
            if f"فرغ {source} في {destination}" not in pours:
                fail(f"no pour button names {source} -> {destination}: {pours}")
        if not all(desc for role, name, desc in spoken(app) if name in pours):
            fail("a pour button has no description")
        for expected in ("ابدأ من جديد", "خروج"):
            if expected not in buttons:
                fail(f"no button {expected}: {buttons}")

        def heard(text):
            return sum(1 for _, name, _ in spoken(app) if name == text)

        # An amount label and a flask picture tell each flask's content.
        if heard(f"{LARGEST} فيها 10 لترات") < 2 or heard(f"{MIDDLE} فارغة") < 2:
            fail(f"start amounts not heard: {spoken(app)}")
        # The window's description says how to play.
        if "تنقل بين أزرار الصب" not in app[0].description:
            fail(f"the window does not say how to play: {app[0].description!r}")

        # What a press did is the text of a notification.
        def announced(text):
            return any(role == "notification" and name == text for role, name, _ in spoken(app))
        click(origin, centre("Command2"))
        wait_for(lambda: heard(f"{LARGEST} فيها 3 لترات") >= 2
                 and heard(f"{MIDDLE} فيها 7 لترات") >= 2,
                 "the amounts heard did not follow the pour")
        wait_for(lambda: announced("الكبرى 3، الوسطى 7، الصغرى 0"), "the pour was not announced")
        click(origin, centre("Command7"))
        wait_for(lambda: heard(f"{LARGEST} فيها 10 لترات") >= 2,
                 "the amounts heard did not follow start-again")
        wait_for(lambda: announced("الكبرى 10، الوسطى 0، الصغرى 0"),
                 "start-again was not announced")
        print("PASS: the accessibility tree names every control and follows the game")
    finally:
        game.kill()
        game.wait()


if __name__ == "__main__":
    main()
