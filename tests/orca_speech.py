"""A screen reader's session for the tests that play the game by ear: the
real Orca with a speech stack of its own, a window manager and the
accessibility bus, all private to the run, on the X server the run was given;
what the game says, and a player that sends keys and judges what Orca speaks
after each. Used by tests/desktop/orca_session.py (the desktop edition) and
tests/web/orca_page.py (the browser edition).

Only the game can fail a test. When a tool of the session ends instead
(speech-dispatcher, Orca, openbox or the accessibility bus), it is started
again with every tool started after it, which may hold a connection to it,
and the game is played again from its start; at most MAX_RESTARTS times.
ORCA_SESSION_CRASH=NAME:KEYS ends that tool with SIGSEGV right after the
KEYS-th key, once, to try this. ORCA_SESSION_TIMEOUT is how long, in seconds,
Orca may take to say what a key should make it say (30); ORCA_SESSION_KEEP
keeps the session's files (Orca's debug log among them) after a pass."""
import ctypes
import os
import re
import shutil
import signal
import socket
import subprocess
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
    """Every process the session starts, each in a process group of its own
    and ended by its group id, the last started first."""

    def __init__(self, log_dir):
        self.log_dir = log_dir
        # Name to process, in the order of starting.
        self.started = {}

    def start(self, name, argv, env, **kwargs):
        # Appended to, so that a log keeps what a restarted tool said before.
        log = open(os.path.join(self.log_dir, name + ".log"), "ab")
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True, **kwargs)
        log.close()
        self.started[name] = process
        return process

    def end(self, name):
        process = self.started.pop(name, None)
        if process is None:
            return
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

    def end_all(self):
        for name in reversed(list(self.started)):
            self.end(name)


# "SPEECH OUTPUT: 'text'" and then, for some utterances, the voice.
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S+\s*)?(?:\[?\{.*\}\]?)?$")

# Orca has answered for a key once it is done with its release. A toolkit
# waits only so long for that answer (Qt 6.4 100 ms), then hands the key to
# the window and pairs later answers with whatever keys are waiting: a key
# sent before Orca is done can be swallowed (in the sanitizer build Orca's
# flat review takes longer).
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
# No autospawn: when speech-dispatcher has died, Orca's speech client would
# start another one itself, a daemon outside the session's process groups that
# logs into the same file, outlives the test, and holds the lock that keeps
# the session's own from starting again.
SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "ar"
LogLevel 3
DisableAutoSpawn
"""
ASOUNDRC = "pcm.!default { type null }\n"

# How many times a tool of the session may end and be started again before
# the machine, not the game, is taken to be broken.
MAX_RESTARTS = 2


def how_it_ended(status):
    if status < 0:
        return f"signal {-status} ({signal.Signals(-status).name})"
    return f"status {status}"


class ToolEnded(Exception):
    """A tool of the session, not the game, ended while the game was played."""

    def __init__(self, name, status):
        super().__init__(f"{name} ended with {how_it_ended(status)}")
        self.name = name


class Session:
    """A window manager, the accessibility bus, speech and Orca, all private
    to this run, on the X server the run was given."""

    def __init__(self, root):
        self.root = root
        self.home = os.path.join(root, "home")
        self.runtime = os.path.join(root, "runtime")
        self.prefs = os.path.join(root, "orca-prefs")
        for d in (self.home, self.runtime, self.prefs,
                  os.path.join(self.home, ".config", "speech-dispatcher")):
            os.makedirs(d, mode=0o700, exist_ok=True)
        os.chmod(self.runtime, 0o700)
        self.processes = Processes(root)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "LC_", "XDG_", "SPEECHD", "AT_SPI", "GTK_"))
                    and k not in ("WAYLAND_DISPLAY", "NO_AT_BRIDGE", "LANGUAGE")}
        self.env.update(HOME=self.home, XDG_RUNTIME_DIR=self.runtime,
                        XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                        XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(self.home, ".cache"))
        # The tools in the order they start: each may hold a connection to
        # those before it.
        self.tools = {"openbox": self.window_manager,
                      "at-spi-bus-launcher": self.accessibility_bus,
                      "speech-dispatcher": self.speech,
                      "orca": self.orca}
        self.x_connection = None
        self.orca_starts = 0
        self.speech_log = None
        self.read_offset = 0
        self.keys_handled = 0
        self.keys_sent = 0
        self.crash = None
        if crash := os.environ.get("ORCA_SESSION_CRASH"):
            name, _, keys = crash.partition(":")
            if name not in [*self.tools, "game"] or not keys.isdigit():
                fail(f"ORCA_SESSION_CRASH={crash}: not NAME:KEYS with NAME one of "
                     f"{', '.join(self.tools)} or game")
            self.crash = (name, int(keys))

    def write(self, path, text):
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def wait_until(self, predicate, what, timeout):
        """As wait_until, and a tool that ends meanwhile is told at once."""
        def check():
            self.check_running()
            return predicate()
        return wait_until(check, what, timeout)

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

    def window_manager(self):
        ready = os.path.join(self.root, "openbox-ready")
        if os.path.exists(ready):
            os.remove(ready)
        self.processes.start("openbox", ["openbox", "--sm-disable", "--startup",
                                         "touch " + ready], self.env)
        self.wait_until(lambda: os.path.exists(ready), "openbox did not start", 30)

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
        self.wait_until(has_owner, "the accessibility bus did not start", 30)

    def speech(self):
        # Its own log apart from its output, which goes to speech-dispatcher.log.
        log_dir = os.path.join(self.root, "speechd")
        os.makedirs(log_dir, exist_ok=True)
        self.write(os.path.join(self.home, ".config", "speech-dispatcher", "speechd.conf"),
                   SPEECHD_CONF + 'LogDir "%s"\n' % log_dir)
        self.write(os.path.join(self.home, ".asoundrc"), ASOUNDRC)
        # A socket left by one that died must not pass for the new one's.
        path = os.path.join(self.runtime, "speech-dispatcher", "speechd.sock")
        if os.path.exists(path):
            os.remove(path)

        def accepts():
            with socket.socket(socket.AF_UNIX) as client:
                try:
                    client.connect(path)
                except OSError:
                    return False
            return True
        self.processes.start("speech-dispatcher",
                             ["speech-dispatcher", "--run-single", "--timeout", "0"], self.env)
        self.wait_until(accepts, "speech-dispatcher did not start", 30)

    def orca(self):
        # Orca speaks into a new debug file each time it starts, so that the
        # words of an Orca that was ended stay on the disk beside it.
        self.orca_starts += 1
        suffix = "" if self.orca_starts == 1 else f"-{self.orca_starts}"
        self.speech_log = os.path.join(self.root, f"orca-debug{suffix}.log")
        self.read_offset = 0
        self.keys_handled = 0
        self.write(os.path.join(self.prefs, "orca-customizations.py"), ORCA_CUSTOMIZATIONS)
        self.wait_for_other_orcas()
        self.processes.start("orca", ["orca", "-u", self.prefs, "--debug-file",
                                      self.speech_log], self.env)
        self.wait_until(lambda: "ORCA: Starting ATSPI registry." in self.log_text(),
                        "Orca did not start", 60)

    def wait_for_other_orcas(self):
        """Orca quits at once when the user runs another Orca anywhere on the
        machine, such as this test in another build: waits for it to end.
        Called while this session runs no Orca."""
        def others():
            return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                  stdout=subprocess.PIPE, text=True).stdout.split()
        running = others()
        if running:
            print(f"another Orca runs on this machine (pid {', '.join(running)}); "
                  "waiting for it to end", flush=True)
            poll(lambda: not others(), 180)

    def keys_without_repeat(self):
        """Turns the X server's key repeat off. Each key is a tap, but on a
        loaded machine its release can reach the server after the repeat
        delay, and a repeated Tab moves the focus twice. The connection stays
        open for the session: the server resets its settings whenever its
        last client leaves, as it may while the tools are started again."""
        x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        display = x11.XOpenDisplay(None)
        if not display:
            fail(f"cannot open the X display {os.environ['DISPLAY']}")
        self.x_connection = (x11, ctypes.c_void_p(display))
        x11.XAutoRepeatOff(self.x_connection[1])
        x11.XSync(self.x_connection[1], 0)

    def start(self):
        self.arabic_locale()
        self.keys_without_repeat()
        for start in self.tools.values():
            start()

    def tools_from(self, name):
        names = list(self.tools)
        return names[names.index(name):]

    def restart(self, name):
        """Ends the game, the tool that ended and every tool started after it,
        and starts those tools again."""
        self.processes.end("game")
        again = self.tools_from(name)
        for later in reversed(again):
            self.processes.end(later)
        for later in again:
            self.tools[later]()

    def end(self):
        self.processes.end_all()
        if self.x_connection:
            x11, display = self.x_connection
            x11.XCloseDisplay(display)
            self.x_connection = None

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
        self.keys_sent += 1
        if self.crash and self.keys_sent == self.crash[1]:
            name, _ = self.crash
            self.crash = None
            print(f"ending {name} with SIGSEGV after key {self.keys_sent}, as asked", flush=True)
            os.kill(self.processes.started[name].pid, signal.SIGSEGV)

    def check_running(self):
        for name, process in list(self.processes.started.items()):
            if process.poll() is None:
                continue
            if name == "game":
                fail(f"the game ({process.args[0]}) ended with "
                     f"{how_it_ended(process.returncode)}; see {self.root}")
            raise ToolEnded(name, process.returncode)


# What the game says, in both editions.
# The flasks by index, as the amounts are listed: largest, middle, smallest.
LARGEST, MIDDLE, SMALLEST = 0, 1, 2
FLASK_NAMES = ("القارورة الكبرى", "القارورة الوسطى", "القارورة الصغرى")
CAPACITIES = (10, 7, 3)
# Each pour button's source and destination flask.
POURS = {1: (LARGEST, SMALLEST), 2: (LARGEST, MIDDLE), 3: (SMALLEST, LARGEST),
         4: (SMALLEST, MIDDLE), 5: (MIDDLE, SMALLEST), 6: (MIDDLE, LARGEST)}
# What Orca says when a button takes focus, its name and its description.
# Tab order runs Command1..Command8; focus starts on Command1.
BUTTONS = {n: (f"فرغ {FLASK_NAMES[a]} في {FLASK_NAMES[b]}",
               f"يصب من {FLASK_NAMES[a]} في {FLASK_NAMES[b]} قدر ما تتسع له")
           for n, (a, b) in POURS.items()}
BUTTONS[7] = ("ابدأ من جديد", "يعيد القارورة الكبرى ممتلئة والأخريين فارغتين")
BUTTONS[8] = ("خروج", "ينهي اللعبة")
INSTRUCTIONS = "لديك ثلاث قارورات غير مدرجة"
HOW_TO_PLAY = "تنقل بين أزرار الصب بمفتاح الجدولة"
NOTHING_MOVED = "لم يتغير شيء"
SUCCESS = "ممتاز"
TOO_MANY = "لقد قمت بعملية التفريغ أكثر من اللازم"
SOLUTION = [2, 5, 3, 5, 3, 5, 2, 5, 3]
# The hint at the start (the first pour of the solution), and the help's
# first sentence, its goal.
HINT_AT_START = "صب من الكبرى في الوسطى"
HELP_FIRST_SENTENCE = "اجعل في القارورة الكبرى 5 لترات"


def amounts(largest, middle, smallest):
    return f"الكبرى {largest}، الوسطى {middle}، الصغرى {smallest}"


class Player:
    """Plays by keyboard and listens to what Orca says after each key."""

    def __init__(self, session, timeout, buttons=None):
        self.session = session
        self.timeout = timeout
        self.focus = 1
        # The buttons Tab goes round, numbered from 1 in its order, each
        # with the name and description Orca says.
        self.buttons = buttons or BUTTONS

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
        count = len(self.buttons)
        forward = (button - self.focus) % count
        key, steps = ("Tab", forward) if forward <= count // 2 else ("shift+Tab", count - forward)
        for _ in range(steps):
            self.focus = (self.focus + (1 if key == "Tab" else -1) - 1) % count + 1
            self.press(key, *self.buttons[self.focus])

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


def play_solution(player):
    """The solution from the start: each pour must say its three new
    amounts, the last one the success word too. What the last said."""
    position = [10, 0, 0]
    for step, button in enumerate(SOLUTION, 1):
        position = pour_rule(position, button)
        expected = [amounts(*position)] + ([SUCCESS] if step == len(SOLUTION) else [])
        heard = player.press_button(button, *expected)
    return heard


def pour_rule(position, button):
    """The amounts after a pour button (largest, middle, smallest)."""
    source, destination = POURS[button]
    moved = min(position[source], CAPACITIES[destination] - position[destination])
    position = list(position)
    position[source] -= moved
    position[destination] += moved
    return position


def run(play, passed):
    """Plays play(session, timeout) in a session of its own, started again
    when a tool of the session ends, and says PASS and passed once it is
    played through; every process of the session is ended, pass or fail."""
    timeout = float(os.environ.get("ORCA_SESSION_TIMEOUT", "30"))
    if "DISPLAY" not in os.environ:
        fail("no X server: run under with-x-server.sh")
    root = tempfile.mkdtemp(prefix="orca-session-")
    session = None
    played = False
    restarts = 0
    ended = None
    try:
        session = Session(root)
        while True:
            try:
                if ended is None:
                    session.start()
                else:
                    session.restart(ended.name)
                play(session, timeout)
                break
            except ToolEnded as error:
                if restarts == MAX_RESTARTS:
                    fail(f"{error}, and the session's tools were already started again "
                         f"{restarts} times; see {root}")
                restarts += 1
                ended = error
                print(f"{error}; starting {' and '.join(session.tools_from(error.name))} "
                      "again and playing the game again from its start", flush=True)
        played = True
    finally:
        if session:
            session.end()
        if played and not os.environ.get("ORCA_SESSION_KEEP"):
            shutil.rmtree(root, ignore_errors=True)
        else:
            print("session files kept in", root)
    print("PASS: " + passed
          + (f" (the session's tools were started again {restarts} of "
             f"{MAX_RESTARTS} times allowed)" if restarts else ""))
