#!/usr/bin/python3
"""Plays the browser edition by ear: the page, served by Caddy as it is meant
to be served, in Chromium (a window on the test's own X server, a fresh
profile), with the Orca screen reader and a speech stack of its own
(tests/orca_speech.py). Drives the page with real keys and judges what Orca
speaks after each. Run inside a D-Bus session and on an X server of its own:
dbus-run-session -- with-x-server.sh -screen 0 1280x1024x24 -- \\
    orca_page.py SITE"""
import html.parser
import json
import os
import re
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
sys.path.insert(0, HERE)
from orca_speech import (BUTTONS, HELP_FIRST_SENTENCE, HINT_AT_START, Player,  # noqa: E402
                         ToolEnded, fail, play_solution, poll, run)
from servers import Caddy  # noqa: E402

# Tab goes round the window's buttons and then the help and hint buttons
# above it.
PAGE_BUTTONS = dict(BUTTONS)
PAGE_BUTTONS[9] = ("مساعدة", "يفتح مساعدة اللعبة")
PAGE_BUTTONS[10] = ("تلميح", "يظهر سهم أفضل صبة الآن")

# Orca's command that turns focus mode on (Insert is the Orca key of the
# desktop layout). In browse mode Orca keeps H (the next heading) and the
# arrows (the reading position) for itself; in focus mode it hands them to
# the page, and the game window, an application, keeps it in focus mode
# while the focus moves between its buttons.
FOCUS_MODE = "Insert+a"

# Orca has read the page that opened: Chromium's document finished loading,
# Orca read it from the focus on (its "say all" on load) to the end.
FIRST_READING_DONE = "WEB: textLines complete"
# The game is ready to play once it is no longer busy (aria-busy, which
# Chromium reports on the game, an embedded application to Orca).
GAME_READY = re.compile(r"object:state-changed:busy for \[embedded \| [^]]*\] .*\(0, 0, 0\)")


class OrcaStuck(ToolEnded):
    def __init__(self):
        Exception.__init__(self, "Orca stopped in the middle of reading the page")
        self.name = "orca"


class HelpTitle(html.parser.HTMLParser):
    """The help's title, as index.html writes it."""

    def __init__(self):
        super().__init__()
        self.inside = False
        self.title = ""

    def handle_starttag(self, tag, attrs):
        self.inside = tag == "h1" and ("id", "help-title") in attrs

    def handle_endtag(self, tag):
        self.inside = False

    def handle_data(self, data):
        if self.inside:
            self.title += data


def help_title(site):
    parser = HelpTitle()
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        parser.feed(f.read())
    if not parser.title:
        fail("index.html has no help title (h1#help-title)")
    return parser.title.strip()


def browser(session, url):
    """Chromium on the page, with its accessibility on, as a screen reader
    user's Chromium has it; a fresh profile each time it starts."""
    profile = tempfile.mkdtemp(prefix="chromium-profile-", dir=session.root)
    # No offer to translate the Arabic page, a dialog Orca would read out
    # first, into the language of the browser (English where only its
    # English is installed).
    os.makedirs(os.path.join(profile, "Default"))
    with open(os.path.join(profile, "Default", "Preferences"), "w", encoding="utf-8") as f:
        json.dump({"translate": {"enabled": False}}, f)
    argv = ["chromium", "--user-data-dir=" + profile, "--force-renderer-accessibility",
            "--no-first-run", "--no-default-browser-check", "--disable-sync",
            "--disable-background-networking", "--disable-component-update",
            "--password-store=basic", "--window-position=0,0", "--window-size=1280,1024",
            "--app=" + url]
    if os.geteuid() == 0:
        # Chromium's sandbox refuses to run as root (a container's user).
        argv.append("--no-sandbox")
    env = dict(session.env, ACCESSIBILITY_ENABLED="1", GNOME_ACCESSIBILITY="1")
    session.processes.start("game", argv, env)


def play(session, url, title, timeout):
    browser(session, url)
    player = Player(session, timeout, PAGE_BUTTONS)

    # The page opens with the focus on the first pour button, and Orca
    # reads it; no key goes to the page before Orca is done, nor before the
    # game is ready.
    def ready():
        session.check_running()
        log = session.log_text()
        return FIRST_READING_DONE in log and GAME_READY.search(log)

    if not poll(ready, max(timeout, 60)):
        log = session.log_text()
        if not GAME_READY.search(log):
            fail("the game never got ready")
        # Orca 43 can stop in the middle of its reading on load for good (seen
        # on a loaded machine): Orca, not the page, is stuck, and is started
        # again as if it had ended.
        raise OrcaStuck()
    heard = session.new_speech()
    print("heard at start:", heard, flush=True)

    # Tab goes round the buttons, and Orca says each one's name and
    # description.
    for _ in range(len(PAGE_BUTTONS)):
        player.go_to(player.focus % len(PAGE_BUTTONS) + 1)

    # In focus mode the game has H and the arrows, and it stays in focus
    # mode as Tab and the arrows move the focus inside the game window. H
    # says the hint in words; the arrows move the focus by the buttons'
    # places: down from the second pour to start-again, up back to it, left
    # to the first.
    heard = player.listen(bool, player.send(FOCUS_MODE))[0]
    print("heard after the focus mode key:", heard, flush=True)
    player.go_to(2)
    heard = player.press("h", HINT_AT_START)
    print("heard after H:", heard, flush=True)
    for key, button in (("Down", 7), ("Up", 2), ("Left", 1)):
        heard = player.press(key, *BUTTONS[button])
        player.focus = button
    print("heard after the arrows:", heard, flush=True)

    # F1 opens the help, and Orca reads it from its start: the title, then
    # the goal. Escape gives the focus back to the button it was on.
    heard = player.press("F1", title, HELP_FIRST_SENTENCE)
    print("heard after F1:", heard, flush=True)
    spoken = " ".join(heard)
    if spoken.find(title) > spoken.find(HELP_FIRST_SENTENCE):
        fail(f"the help was not read from its title on: {heard}")
    heard = player.press("Escape", *BUTTONS[player.focus])
    print("heard after Escape:", heard, flush=True)

    # The solution from the start, by Tab and Space (which browse mode,
    # where the help left Orca, hands on too): every pour says the three
    # new amounts, the last one the success word too.
    heard = play_solution(player)
    print("heard at success:", heard, flush=True)


def main():
    site = sys.argv[1]
    title = help_title(site)
    server = Caddy(site)
    try:
        run(lambda session, timeout: play(session, server.url, title, timeout),
            "Orca read the buttons on Tab, the hint on H, the arrows' moves, the help from its "
            "title on F1, the button again on Escape, every pour and the success word")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
