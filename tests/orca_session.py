#!/usr/bin/python3
"""Plays the game by ear: starts the Orca screen reader with a speech stack of
its own on an X server of its own, drives the game by keyboard, and judges
what Orca speaks after each key. Run inside a D-Bus session of its own:
dbus-run-session -- orca_session.py GAME_BINARY"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

def fail(message):
    raise SystemExit("FAIL: " + message)


def poll(predicate, timeout):
    """The predicate's first true result within the timeout, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    return None


def wait_until(predicate, what, timeout):
    result = poll(predicate, timeout)
    if not result:
        fail(f"{what} (waited {timeout} s)")
    return result


class Processes:
    """Every process the session starts, each in a process group of its own,
    ended by its group id in reverse order of starting."""

    def __init__(self, log_dir):
        self.log_dir = log_dir
        self.started = []

    def start(self, name, argv, env, **kwargs):
        log = open(os.path.join(self.log_dir, name + ".log"), "wb")
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True, **kwargs)
        log.close()
        self.started.append((name, process))
        return process

    def end_all(self):
        for name, process in reversed(self.started):
            for sig, grace in ((signal.SIGTERM, 5), (signal.SIGKILL, 5)):
                try:
                    os.killpg(process.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    process.wait(grace)
                    break
                except subprocess.TimeoutExpired:
                    continue
            # Members of the group that outlive its leader.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.started.clear()


# "SPEECH OUTPUT: 'text'" and then, for some utterances, the voice.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S+\s*)?(?:\[?\{.*\}\]?)?$")

# Orca has answered for a key once it is done with its release. Qt 6.4 waits
# 100 ms for that answer, then hands the key to the window and pairs later
# answers with whatever keys are waiting: a key sent before Orca is done can
# be swallowed (in the sanitizer build Orca's flat review takes longer).
KEY_HANDLED = "^^^^^ PROCESS ATSPI_KEY_RELEASED_EVENT"

# Orca's own settings for the session: the debug file reaches the disk line
# by line, so nothing spoken is lost when Orca is ended.
ORCA_CUSTOMIZATIONS = """\
import orca.debug
import orca.settings
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.enableBraille = False
"""

# Speech goes through espeak-ng into a sound device that swallows it: with no
# sound card at all, the speech module blocks and Orca hangs in its speak call.
SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ar"
LogLevel 3
"""
ASOUNDRC = "pcm.!default { type null }\n"


class Session:
    """An X server with a window manager, the accessibility bus, speech and
    Orca, all private to this run."""

    def __init__(self, root):
        self.root = root
        self.home = os.path.join(root, "home")
        self.runtime = os.path.join(root, "runtime")
        self.prefs = os.path.join(root, "orca-prefs")
        self.speech_log = os.path.join(root, "orca-debug.log")
        for d in (self.home, self.runtime, self.prefs,
                  os.path.join(self.home, ".config", "speech-dispatcher")):
            os.makedirs(d, mode=0o700, exist_ok=True)
        os.chmod(self.runtime, 0o700)
        self.processes = Processes(root)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "LC_", "XDG_", "SPEECHD", "AT_SPI", "GTK_"))
                    and k not in ("DISPLAY", "WAYLAND_DISPLAY", "NO_AT_BRIDGE", "LANGUAGE")}
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        self.read_offset = 0
        self.keys_handled = 0

    def write(self, path, text):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def arabic_locale(self):
        """An Arabic UTF-8 locale of the run's own, so that the machine's
        locales need not change."""
        locales = os.path.join(self.root, "locale")
        os.makedirs(locales)
        subprocess.run(["localedef", "-c", "-i", "ar_EG", "-f", "UTF-8",
                        os.path.join(locales, "ar_EG.UTF-8")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
        if not os.path.isdir(os.path.join(locales, "ar_EG.UTF-8")):
            fail("localedef made no Arabic locale")
        self.env.update(LOCPATH=locales, LANG="ar_EG.UTF-8", LANGUAGE="ar")

    def x_server(self):
        read_end, write_end = os.pipe()
        self.processes.start("xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                      "1280x1024x24", "-nolisten", "tcp"],
                             self.env, pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            fail("Xvfb reported no display")
        self.env["DISPLAY"] = ":" + number

    def window_manager(self):
        ready = os.path.join(self.root, "openbox-ready")
        self.processes.start("openbox", ["openbox", "--sm-disable", "--startup",
                                         "touch " + ready], self.env)
        wait_until(lambda: os.path.exists(ready), "openbox did not start", 30)

    def accessibility_bus(self):
        self.processes.start("at-spi-bus-launcher",
                             ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                             self.env)
        bus = Gio.bus_get_sync(Gio.BusType.SESSION)

        def has_owner():
            reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus", "NameHasOwner",
                                  GLib.Variant("(s)", ("org.a11y.Bus",)), None,
                                  Gio.DBusCallFlags.NONE, 5000, None)
            return reply.unpack()[0]
        wait_until(has_owner, "the accessibility bus did not start", 30)

    def speech(self):
        self.write(os.path.join(self.home, ".config", "speech-dispatcher", "speechd.conf"),
                   SPEECHD_CONF + 'LogDir "%s"\n' % self.root)
        self.write(os.path.join(self.home, ".asoundrc"), ASOUNDRC)
        socket = os.path.join(self.runtime, "speech-dispatcher", "speechd.sock")
        self.processes.start("speech-dispatcher",
                             ["speech-dispatcher", "--run-single", "--timeout", "0"], self.env)
        wait_until(lambda: os.path.exists(socket), "speech-dispatcher did not start", 30)

    def orca(self):
        self.write(os.path.join(self.prefs, "orca-customizations.py"), ORCA_CUSTOMIZATIONS)
        self.processes.start("orca", ["orca", "-u", self.prefs, "--debug-file",
                                      self.speech_log], self.env)
        wait_until(lambda: "ORCA: Starting ATSPI registry." in self.log_text(),
                   "Orca did not start", 60)

    def start(self):
        self.arabic_locale()
        self.x_server()
        self.window_manager()
        self.accessibility_bus()
        self.speech()
        self.orca()

    def end(self):
        self.processes.end_all()

    def log_text(self):
        try:
            with open(self.speech_log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def new_speech(self):
        """Utterances spoken since the last call; counts the key releases
        Orca has finished with, too."""
        with open(self.speech_log, "rb") as f:
            f.seek(self.read_offset)
            data = f.read()
        # Only whole lines; a partial last line is read again next time.
        data = data[:data.rfind(b"\n") + 1]
        self.read_offset += len(data)
        lines = data.decode("utf-8", "replace").splitlines()
        self.keys_handled += sum(line.startswith(KEY_HANDLED) for line in lines)
        return [m.group(1) for line in lines if (m := SPEECH.search(line))]

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "50", *keys], env=self.env, check=True,
                       timeout=30)

    def check_running(self):
        for name, process in self.processes.started:
            if process.poll() is not None:
                fail(f"{name} ended with status {process.returncode}; see {self.root}")


# What Orca says when a button takes focus, its name and its description.
# Tab order runs Command1..Command8; focus starts on Command1.
LARGEST, MIDDLE, SMALLEST = "القارورة الكبرى", "القارورة الوسطى", "القارورة الصغرى"
POURS = {1: (LARGEST, SMALLEST), 2: (LARGEST, MIDDLE), 3: (SMALLEST, LARGEST),
         4: (SMALLEST, MIDDLE), 5: (MIDDLE, SMALLEST), 6: (MIDDLE, LARGEST)}
BUTTONS = {n: (f"فرغ {a} في {b}", f"يصب من {a} في {b} قدر ما تتسع له")
           for n, (a, b) in POURS.items()}
BUTTONS[7] = ("ابدأ من جديد", "يعيد القارورة الكبرى ممتلئة والأخريين فارغتين")
BUTTONS[8] = ("خروج", "ينهي اللعبة")
INSTRUCTIONS = "لديك ثلاث قارورات غير مدرجة"
HOW_TO_PLAY = "تنقل بين أزرار الصب بمفتاح الجدولة"
NOTHING_MOVED = "لم يتغير شيء"
SUCCESS = "ممتاز"
TOO_MANY = "لقد قمت بعملية التفريغ أكثر من اللازم"
SOLUTION = [2, 5, 3, 5, 3, 5, 2, 5, 3]
# Orca's flat review keys (desktop layout, keypad 7 and 9). Qt hands a key
# to the window anyway when Orca takes longer than 100 ms to claim it, so no
# key is used that a button acts on: keypad 8, "the current line", is an
# arrow key to Qt, and a push button moves the focus with it.
PREVIOUS_LINE, NEXT_LINE = "KP_Home", "KP_Page_Up"


def amounts(largest, middle, smallest):
    return f"الكبرى {largest}، الوسطى {middle}، الصغرى {smallest}"


class Player:
    """Plays by keyboard and listens to what Orca says after each key."""

    def __init__(self, session, timeout):
        self.session = session
        self.timeout = timeout
        self.focus = 1

    def listen(self, until, keys_handled=0):
        """The utterances heard since the last key, and whether until(them)
        came to hold, and Orca finished with the key, within the timeout."""
        heard = []

        def done():
            self.session.check_running()
            heard.extend(self.session.new_speech())
            return self.session.keys_handled >= keys_handled and until(heard)
        return heard, poll(done, self.timeout) is not None

    def hears(self, *texts, key, keys_handled=0):
        """Waits until each text has been heard since the last key."""
        heard, held = self.listen(lambda said: all(any(t in u for u in said) for t in texts),
                                  keys_handled)
        if not held:
            fail(f"after {key}: never heard {texts}; heard {heard} (waited {self.timeout} s)")
        return heard

    def send(self, key):
        """Sends a key once Orca has said all it had to; returns the count
        of keys Orca must have finished with once it has this one."""
        self.session.new_speech()
        self.session.key(key)
        return self.session.keys_handled + 1

    def press(self, key, *texts):
        return self.hears(*texts, key=key, keys_handled=self.send(key))

    def go_to(self, button):
        forward = (button - self.focus) % len(BUTTONS)
        key, steps = ("Tab", forward) if forward <= 4 else ("shift+Tab", 8 - forward)
        for _ in range(steps):
            self.focus = (self.focus + (1 if key == "Tab" else -1) - 1) % 8 + 1
            self.press(key, *BUTTONS[self.focus])

    def press_button(self, button, *texts):
        self.go_to(button)
        return self.press("space", *texts)

    def review(self, text, keys):
        """Flat review, a line a key, until a line with the text is heard.
        Past the last line Orca says nothing."""
        lines = []
        for key in keys:
            line, spoken = self.listen(bool, self.send(key))
            if not spoken:
                break
            lines += line
            if any(text in u for u in line):
                return lines
        fail(f"flat review never reached {text!r}; lines heard: {lines}")


def play(session, binary, timeout):
    env = dict(session.env, QT_QPA_PLATFORM="xcb")
    session.processes.start("game", [binary], env)
    player = Player(session, timeout)

    # The window opens: its title, how to play, then the focused button.
    heard = player.hears(HOW_TO_PLAY, INSTRUCTIONS, *BUTTONS[1], key="(the window opening)")
    print("heard at start:", heard, flush=True)
    if sum(INSTRUCTIONS in u for u in heard) != 1:
        fail(f"the instructions were not read once: {heard}")
    # Reviewing the window now makes Orca read every control's states while
    # the success word and the message are hidden.
    player.review(INSTRUCTIONS, [NEXT_LINE] * 3)

    # Every pour says the three new amounts, or that nothing moved; the
    # instructions are not read again.
    heard = player.press_button(1, amounts(7, 0, 3))
    heard += player.press_button(3, amounts(10, 0, 0))
    heard += player.press_button(3, NOTHING_MOVED)
    if any(INSTRUCTIONS in u for u in heard):
        fail(f"the instructions were read again after a pour: {heard}")
    # Start-again where the puzzle starts changes nothing.
    player.press_button(7, NOTHING_MOVED)

    # The solution: the last pour says its amounts and the success word.
    position = [10, 0, 0]
    for step, button in enumerate(SOLUTION, 1):
        position = pour_rule(position, button)
        expected = [amounts(*position)] + ([SUCCESS] if step == len(SOLUTION) else [])
        heard = player.press_button(button, *expected)
    print("heard at success:", heard, flush=True)
    # The success word is on screen, and flat review finds it.
    heard = player.review(SUCCESS, [NEXT_LINE] * 8)
    print("flat review:", heard, flush=True)

    # Start again, then 13 pours that miss: the 13th says the message and
    # where the puzzle stands after it starts again.
    player.press_button(7, amounts(10, 0, 0))
    position = [10, 0, 0]
    for step in range(1, 14):
        button = 1 if step % 2 else 3
        position = pour_rule(position, button)
        expected = [amounts(*position)]
        if step == 13:
            expected = [TOO_MANY, amounts(10, 0, 0)]
        heard = player.press_button(button, *expected)
    print("heard at the 13th pour:", heard, flush=True)
    heard = player.review(TOO_MANY, [PREVIOUS_LINE] * 8)
    print("flat review:", heard, flush=True)


CAPACITY = {LARGEST: 10, MIDDLE: 7, SMALLEST: 3}


def pour_rule(position, button):
    """The amounts after a pour button (largest, middle, smallest)."""
    flasks = list(CAPACITY)
    source, destination = (flasks.index(f) for f in POURS[button])
    moved = min(position[source], CAPACITY[flasks[destination]] - position[destination])
    position = list(position)
    position[source] -= moved
    position[destination] += moved
    return position


def main():
    binary = sys.argv[1]
    timeout = float(os.environ.get("ORCA_SESSION_TIMEOUT", "30"))
    root = tempfile.mkdtemp(prefix="orca-session-")
    session = Session(root)
    passed = False
    try:
        session.start()
        play(session, binary, timeout)
        passed = True
    finally:
        session.end()
        if passed and not os.environ.get("ORCA_SESSION_KEEP"):
            shutil.rmtree(root, ignore_errors=True)
        else:
            print("session files kept in", root)
    print("PASS: Orca read the instructions, every pour, the success word and the message, "
          "and flat review found them")


if __name__ == "__main__":
    main()
