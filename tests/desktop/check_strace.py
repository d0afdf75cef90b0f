#!/usr/bin/python3
"""Plays a short session of the real game under strace and fails if the game
opens any file outside the system's own places (libraries, fonts, locale,
configuration), writes any file, or opens a socket other than the X display's
and the D-Bus / accessibility buses'. Run inside an X server and a D-Bus
session of the test's own: with no session bus, libdbus would start one for
the game (where dbus-x11 is installed), and strace would follow it."""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

from xgame import bare_surface, centre, click, window_origin

BINARY = os.path.abspath(sys.argv[1])
SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
HOME = os.path.expanduser("~")

READ_PLACES = ["/usr/", "/lib", "/etc/", "/proc/", "/sys/", "/dev/", "/var/cache/fontconfig/",
               "/var/lib/dbus/machine-id", "/run/", os.path.join(HOME, ".cache/fontconfig"),
               os.path.join(HOME, ".config/"), os.path.join(HOME, ".fonts"),
               os.path.join(HOME, ".local/share/fonts"), os.path.join(HOME, ".Xauthority"),
               os.path.join(HOME, ".icons"), os.path.join(HOME, ".local/share/icons"),
               "/tmp/runtime-"]
if "XAUTHORITY" in os.environ:  # the test's X server's cookie
    READ_PLACES.append(os.environ["XAUTHORITY"])
WRITE_PLACES = ["/dev/", os.path.join(HOME, ".cache/fontconfig"), "/tmp/runtime-"]
SOCKET_PATHS = [re.compile(p) for p in (r"^@?/tmp/\.X11-unix/X\d+$", r"dbus", r"/bus$",
                                        r"at-spi", r"^/var/run/nscd/socket$")]


def game_of(tracer, timeout=10):
    """The game's process: the child of strace that runs the game's program.
    strace forks short-lived children of its own first, to learn what the
    kernel's ptrace offers, so its first child need not be the game."""
    program = os.path.realpath(BINARY)
    deadline = time.time() + timeout
    while time.time() < deadline:
        with open(f"/proc/{tracer.pid}/task/{tracer.pid}/children") as children:
            for child in children.read().split():
                try:
                    if os.readlink(f"/proc/{child}/exe") == program:
                        return int(child)
                except OSError:
                    pass  # gone already
        time.sleep(0.05)
    sys.exit("FAIL: strace started no program")


def wait_gone(pid, timeout):
    deadline = time.time() + timeout
    while time.time() < deadline:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    return True
        except FileNotFoundError:
            return True
        time.sleep(0.05)
    return False


def kill(pid):
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def joined(lines):
    """strace splits a call that another thread interrupts into an
    "<unfinished ...>" line and a "<... NAME resumed>" line of the same pid;
    joins each pair back into one line."""
    pending = {}
    result = []
    for line in lines:
        pid = line.split(maxsplit=1)[0] if line else ""
        if line.endswith("<unfinished ...>"):
            pending[pid] = line[:-len("<unfinished ...>")].rstrip()
            continue
        resumed = re.match(r"(\d+)\s+<\.\.\. \w+ resumed>(.*)", line)
        if resumed and resumed.group(1) in pending:
            result.append(pending.pop(resumed.group(1)) + resumed.group(2))
        else:
            result.append(line)
    return result + list(pending.values())


def main():
    with tempfile.TemporaryDirectory() as scratch:
        trace = os.path.join(scratch, "trace")
        # LeakSanitizer cannot run under ptrace; the other test runs of a
        # sanitizer build do the leak checking.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        tracer = subprocess.Popen(["strace", "-f", "-q", "-s", "256", "-o", trace, "-e",
                                   "trace=open,openat,openat2,creat,socket,connect,bind",
                                   BINARY], cwd=scratch, env=env)
        game = game_of(tracer)
        gone = False
        try:
            origin = window_origin("--pid", str(game))
            # Pour, hover, pour again, start again, exit.
            for point in [centre("Command2"), centre("Command6"), centre("Command5"),
                          bare_surface(), centre("Command7"), centre("Command8")]:
                click(origin, point)
                time.sleep(0.2)
            gone = wait_gone(game, 30)
            if not gone:
                sys.exit("FAIL: the exit button did not end the game")
            # strace ends with the last process it follows; anything the game
            # started that outlives it is not the game, but is ended here.
            try:
                tracer.wait(timeout=10)
            except subprocess.TimeoutExpired:
                print("note: processes started by the game outlived it; ending them")
        finally:
            # strace that writes to a file while it runs a program holds
            # back SIGTERM (its -I3), so it is ended by ending what it
            # follows: it exits once the last of them has gone. SIGKILL is
            # for a strace that still does not.
            if not gone:
                kill(game)
            if tracer.poll() is None:
                traced = {int(line.split()[0]) for line in open(trace) if line[:1].isdigit()}
                for pid in traced - {game}:
                    kill(pid)
                try:
                    tracer.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    tracer.kill()
                    tracer.wait()
        # The game's start-up thread runs beside the main one, so calls are
        # split more often than not.
        lines = joined(open(trace).read().splitlines())

    # strace pads the pid column, so short pids are followed by more blanks.
    ended = [" ".join(line.split()) for line in lines
             if re.match(rf"{game}\s+\+\+\+ (exited|killed)", line)]
    if ended != [f"{game} +++ exited with 0 +++"]:
        sys.exit(f"FAIL: the game did not end with status 0: {ended}")
    problems = []
    for line in lines:
        if "ENOENT" in line or "ENOTDIR" in line:
            continue
        opened = re.search(r'open(?:at2?)?\((?:[^,]+, )?"([^"]*)", ([A-Z_|]+)', line)
        if opened:
            path, flags = opened.groups()
            if path.startswith(SOURCE) or path.startswith(os.path.dirname(BINARY)):
                problems.append(f"opened a file of its own: {path}")
            elif any(w in flags for w in ("O_WRONLY", "O_RDWR", "O_CREAT")):
                if not any(path.startswith(p) for p in WRITE_PLACES):
                    problems.append(f"opened for writing: {path} ({flags})")
            elif not any(path.startswith(p) for p in READ_PLACES):
                problems.append(f"opened: {path}")
        if re.search(r"\bsocket\(AF_(?!UNIX)", line):
            problems.append(f"non-local socket: {line}")
        connected = re.search(r'connect\(\d+, \{sa_family=AF_UNIX, sun_path=(@?)"([^"]*)"', line)
        if connected:
            path = connected.group(1) + connected.group(2)
            if not any(p.search(path) for p in SOCKET_PATHS):
                problems.append(f"connected to {path}")
        if re.search(r"connect\(\d+, \{sa_family=AF_(?!UNIX)", line):
            problems.append(f"network connection: {line}")
    if problems:
        print("FAIL:\n  " + "\n  ".join(sorted(set(problems))))
        sys.exit(1)
    print(f"PASS: {len(lines)} traced calls, only system files and local display/bus sockets")


if __name__ == "__main__":
    main()
