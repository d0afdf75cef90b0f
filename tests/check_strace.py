#!/usr/bin/python3
"""Plays a short session of the real game under strace and fails if the game
opens any file outside the system's own places (libraries, fonts, locale,
configuration), writes any file, or opens a socket other than the X display's
and the D-Bus / accessibility buses'. Run inside an X server."""
import os
import re
import subprocess
import sys
import tempfile
import time

from xgame import bare_surface, centre, click, window_origin

BINARY = os.path.abspath(sys.argv[1])
SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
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


def main():
    with tempfile.TemporaryDirectory() as scratch:
        trace = os.path.join(scratch, "trace")
        # LeakSanitizer cannot run under ptrace; the other test runs of a
        # sanitizer build do the leak checking.
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
        game = subprocess.Popen(["strace", "-f", "-qq", "-s", "256", "-o", trace, "-e",
                                 "trace=open,openat,openat2,creat,socket,connect,bind",
                                 BINARY], cwd=scratch, env=env)
        origin = window_origin("--class", "flask-puzzle")
        # Pour, hover, pour again, start again, exit.
        for point in [centre("Command2"), centre("Command6"), centre("Command5"), bare_surface(),
                      centre("Command7"), centre("Command8")]:
            click(origin, point)
            time.sleep(0.2)
        if game.wait(timeout=30) != 0:
            sys.exit(f"FAIL: the game exited with status {game.returncode}")
        lines = open(trace).read().splitlines()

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
