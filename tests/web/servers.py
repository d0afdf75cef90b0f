"""The static servers the browser tests start, each on 127.0.0.1 on a free
port, each ended by its PID: Caddy as the site is meant to be served
(web/caddy/Caddyfile), Python's own server, and one that does to the site what a
bad deploy or a poor connection does (faultyserver.py); and the site's
table of served names."""

import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

CADDYFILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                         "caddy", "Caddyfile")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Caddy:
    """The site as it is meant to be served (web/caddy/Caddyfile), on 127.0.0.1."""

    def __init__(self, root):
        self.scratch = tempfile.mkdtemp(prefix="flask-puzzle-caddy-")
        self.port = free_port()
        environment = dict(os.environ, SITE=root, PORT=str(self.port),
                           XDG_CONFIG_HOME=self.scratch, XDG_DATA_HOME=self.scratch)
        self.process = subprocess.Popen(
            ["caddy", "run", "--adapter", "caddyfile", "--config", CADDYFILE],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.url = "http://127.0.0.1:%d/" % self.port
        deadline = time.monotonic() + 30
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                break
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.stop()
                    raise RuntimeError("caddy did not start")
                time.sleep(0.1)

    def stop(self):
        try:
            os.kill(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait(timeout=10)
        shutil.rmtree(self.scratch, ignore_errors=True)


class Server:
    """python3 -m http.server on 127.0.0.1, on a port the system picks."""

    def __init__(self, root):
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-u", "-m", "http.server", "--bind", "127.0.0.1",
             "--directory", root, "0"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        self.url = "http://127.0.0.1:%s/" % line.split(" port ")[1].split()[0]

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(timeout=10)
        self.process.stdout.close()


def end(process, group=False):
    """Ends the process, or the process group it leads, by its PID."""
    try:
        if group:
            os.killpg(process.pid, signal.SIGKILL)
        else:
            os.kill(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    process.wait(timeout=10)


def quit_chromium(driver):
    """Ends a Chromium started through ChromeDriver with a profile of its
    own (driver.profile): the session, the driver by its PID, the profile."""
    pid = driver.service.process.pid
    driver.quit()
    try:
        os.kill(pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    shutil.rmtree(driver.profile, ignore_errors=True)


class FaultyServer:
    """The site served by faultyserver.py on 127.0.0.1: a test sets what it
    does to which file (rules), opens gates it holds answers behind, and
    may point it at another build (publish)."""

    def __init__(self, root):
        self.scratch = tempfile.mkdtemp(prefix="flask-puzzle-faulty-")
        self.root = os.path.join(self.scratch, "site")
        os.symlink(os.path.abspath(root), self.root)
        self.rules_file = os.path.join(self.scratch, "rules.json")
        self.gate = os.path.join(self.scratch, "gate")
        self.rules([])
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                              "faultyserver.py"), self.root, self.rules_file],
            stdout=subprocess.PIPE, text=True)
        self.url = "http://127.0.0.1:%s/" % self.process.stdout.readline().strip()

    def rules(self, rules):
        """[(part of a path, an action of faultyserver.py's), ...];
        "hold" waits for release()."""
        rules = [[part, "hold:" + self.gate if action == "hold" else action]
                 for part, action in rules]
        with open(self.rules_file + ".new", "w", encoding="utf-8") as f:
            json.dump(rules, f)
        os.replace(self.rules_file + ".new", self.rules_file)

    def release(self):
        open(self.gate, "w").close()

    def publish(self, root):
        """Serves the build in ROOT from now on, as a deploy would."""
        os.symlink(os.path.abspath(root), self.root + ".new")
        os.replace(self.root + ".new", self.root)

    def asked(self):
        """Every path asked for so far, in order."""
        try:
            with open(self.rules_file + ".log", encoding="utf-8") as f:
                return f.read().split()
        except OSError:
            return []

    def stop(self):
        end(self.process)
        self.process.stdout.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


def site_data(site, script="sw.js"):
    """The values the build wrote at the top of one of the site's scripts
    (sw.js; the page's own script, page.js, by its served name)."""
    with open(os.path.join(site, script), encoding="utf-8") as f:
        text = f.read()
    start = text.index("const siteData = ") + len("const siteData = ")
    return json.JSONDecoder().raw_decode(text[start:])[0]


def served_names(site):
    """Each file of the site by its own name: (served name, integrity)."""
    return {file: (served, integrity) for file, served, integrity in site_data(site)["files"]}


def asked_for_once_ready(site):
    """What the site's page asks for once the game is ready, by the paths it
    is served at: its icon, its manifest and the manifest's icons, which
    the manifest names by their served names. The browser fetches them
    when it gets round to them, maybe during the first pours."""
    names = served_names(site)
    with open(os.path.join(site, "site.webmanifest"), encoding="utf-8") as f:
        icons = json.load(f)["icons"]
    return tuple("/" + names[file][0] for file in ("pictures/icon.ico", "site.webmanifest")) + \
        tuple("/" + icon["src"] for icon in icons)
