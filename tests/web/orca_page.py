#!/usr/bin/python3
"""Plays the browser edition by ear: the page, served by Caddy as it is meant
to be served, in Chromium (a window on the test's own X server, a fresh
profile), with the Orca screen reader and a speech stack of its own
(tests/orca_speech.py). Drives the page with real keys and judges what Orca
speaks after each. Run inside a D-Bus session and on an X server of its own:
dbus-run-session -- with-x-server.sh -screen 0 1280x1024x24 -- \\
    orca_page.py SITE"""
import fcntl
import html.parser
import json
import os
import re
import sys
import tempfile
import time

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


class DevTools:
    """Chromium's DevTools protocol on a pair of pipes (its
    --remote-debugging-pipe, no port): what the page itself sees, its focus
    events, beside what Orca says."""

    def __init__(self):
        # Above 4, so that Chromium's ends can be moved to 3 and 4.
        def pipe():
            low = os.pipe()
            ends = [fcntl.fcntl(end, fcntl.F_DUPFD_CLOEXEC, 10) for end in low]
            for end in low:
                os.close(end)
            return ends
        self.commands_read, self.commands = pipe()
        self.replies, self.replies_written = pipe()
        self.pending = b""
        self.last_id = 0
        self.page = None

    def wrap(self, argv):
        """The command line that starts argv with Chromium's ends of the
        pipes as its fds 3 (commands) and 4 (replies), and the fds to pass."""
        r, w = self.commands_read, self.replies_written
        script = f'exec "$@" 3<&{r} 4>&{w} {r}<&- {w}>&-'
        return ["bash", "-c", script, "chromium", *argv], (r, w)

    def started(self):
        os.close(self.commands_read)
        os.close(self.replies_written)

    def close(self):
        os.close(self.commands)
        os.close(self.replies)

    def call(self, method, session=None, **params):
        self.last_id += 1
        message = {"id": self.last_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.commands, json.dumps(message).encode() + b"\0")
        while True:
            while b"\0" not in self.pending:
                chunk = os.read(self.replies, 65536)
                if not chunk:
                    fail("Chromium closed its DevTools pipe")
                self.pending += chunk
            text, _, self.pending = self.pending.partition(b"\0")
            reply = json.loads(text)
            if reply.get("id") == self.last_id:
                if "error" in reply:
                    fail(f"DevTools {method}: {reply['error']}")
                return reply["result"]

    def evaluate(self, expression):
        if self.page is None:
            targets = self.call("Target.getTargets")["targetInfos"]
            page = next(t for t in targets if t["type"] == "page")
            self.page = self.call("Target.attachToTarget", targetId=page["targetId"],
                                  flatten=True)["sessionId"]
        result = self.call("Runtime.evaluate", self.page, expression=expression,
                           returnByValue=True)
        if "exceptionDetails" in result:
            fail(f"the page could not evaluate {expression!r}: {result['exceptionDetails']}")
        return result["result"].get("value")


def browser(session, url, devtools):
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
            "--remote-debugging-pipe", "--app=" + url]
    if os.geteuid() == 0:
        # Chromium's sandbox refuses to run as root (a container's user).
        argv.append("--no-sandbox")
    env = dict(session.env, ACCESSIBILITY_ENABLED="1", GNOME_ACCESSIBILITY="1")
    argv, fds = devtools.wrap(argv)
    session.processes.start("game", argv, env, pass_fds=fds)
    devtools.started()


# The ways into and out of the help: the button the focus is on and the key
# that opens the help there, and what the player does in the help before
# Escape: nothing, wait, read a line (Orca's caret moves into the help's
# text, and Chromium takes the page's focus off the help to the page
# itself), go to its close button.
HELP_ROUNDS = [(7, "F1", None), (7, "F1", "wait"), (7, "F1", "Down"), (7, "F1", "Tab"),
               (9, "space", None), (9, "space", "Down")]
BUTTON_IDS = {7: "Command7", 9: "help-button"}
# How long Orca is listened to after it has said the button again: a focus
# that slipped on to the page a moment after would have it say the page's
# title by then.
AFTER_ESCAPE = 2
# The page's own focus events from the help's opening on, to tell a focus
# the page moved from one that only Orca moved.
FOCUS_LOG = """
if (!window.focusLog) (() => {
  window.focusLog = [];
  const name = (t) => !t ? "-" : t === window ? "window" : t === document ? "document"
    : t.id || t.tagName + (t.className ? "." + t.className : "");
  for (const type of ["focus", "blur", "keydown", "cancel", "close"])
    window.addEventListener(type, (e) => focusLog.push([performance.now().toFixed(1), type,
      name(e.target), name(e.relatedTarget), name(document.activeElement), e.key || ""]), true);
})();
focusLog.length = 0;
"""


def play(session, url, help_title, timeout):
    devtools = DevTools()
    try:
        play_with(session, url, help_title, timeout, devtools)
    finally:
        devtools.close()


def play_with(session, url, help_title, timeout, devtools):
    browser(session, url, devtools)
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

    # F1 or the help button opens the help, and Orca reads it from its
    # start: the title, then the goal. Escape gives the focus back to the
    # button it was on, for good: Orca says that button, and not the page's
    # title after it, as it would if the focus went on to the page.
    for button, opener, before_escape in HELP_ROUNDS:
        player.go_to(button)
        devtools.evaluate(FOCUS_LOG)
        heard = player.press(opener, help_title, HELP_FIRST_SENTENCE)
        print(f"heard after {opener} on button {button}:", heard, flush=True)
        spoken = " ".join(heard)
        if spoken.find(help_title) > spoken.find(HELP_FIRST_SENTENCE):
            fail(f"the help was not read from its title on: {heard}")
        if before_escape == "wait":
            time.sleep(3)
        elif before_escape:
            # Until Orca has said more than the key's echo (its name and a
            # space): the line read, or the close button. What it says
            # later would be heard as said after Escape.
            heard = player.listen(lambda said: any(not u.endswith(" ") for u in said),
                                  player.send(before_escape))[0]
            print(f"heard after {before_escape} in the help:", heard, flush=True)
        heard = player.press("Escape", *PAGE_BUTTONS[button])
        time.sleep(AFTER_ESCAPE)
        heard += session.new_speech()
        print("heard after Escape:", heard, flush=True)
        focused = devtools.evaluate("document.activeElement.id")
        # Only the key's echo (its name and a space) and the button's own
        # words: the page's title or its heading would mean the focus went on.
        others = [u for u in heard if not u.endswith(" ")
                  and not any(t in u for t in PAGE_BUTTONS[button])]
        if focused != BUTTON_IDS[button] or others:
            fail(f"after Escape the focus left button {button} (on {focused!r} now); heard "
                 f"{heard}; the page's focus events: {devtools.evaluate('focusLog')}")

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
            "title on F1 and the help button, the button again on Escape and nothing after it, "
            "every pour and the success word")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
