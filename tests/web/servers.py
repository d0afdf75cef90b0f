"""The static servers the browser tests start, each on 127.0.0.1 on a free
port, each ended by its PID: Caddy as the site is meant to be served
(web/Caddyfile), and Python's own server for the sites a test breaks."""

import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

# What the site's page asks for once the game is ready: its icon, its
# manifest and the manifest's icons. The browser fetches them when it gets
# round to them, maybe during the first pours.
ASKED_FOR_ONCE_READY = ("/pictures/icon.ico", "/site.webmanifest", "/icons/icon-192.png",
                        "/icons/icon-512.png")

CADDYFILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                         "Caddyfile")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Caddy:
    """The site as it is meant to be served (web/Caddyfile), on 127.0.0.1."""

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
