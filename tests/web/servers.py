"""The static servers the browser tests start, each on 127.0.0.1 on a free
port, each ended by its PID: Caddy as the site is meant to be served
(web/caddy/Caddyfile), Python's own server, and one that does to the site what a
bad deploy or a poor connection does (faultyserver.py); and the site's
table of served names."""

import base64
import hashlib
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

# Whose fault the page's failure line says a failure is, by a phrase of
# each sentence: the network's, the site's, the host's policy's, the
# program's.
LOAD_FAILURE = "تحقّق من الاتصال بالشبكة"
SITE_FAULT = "الخلل في الموقع لا في اتصالك"
HOST_POLICY = "إعدادات الأمان في الموقع تمنع"
PROGRAM_FAILURE = "المتصفح لم يستطع تشغيلها"
PROGRAM, CODE = "flask-puzzle.js", "flask-puzzle.wasm"

# The faults a page must heal from, in every engine: (the files, by their
# own names or a part of their paths, what the faulty server does to them,
# what the page says meanwhile). The server marks even its wrong answers
# as kept for good, as a cache in between may.
FAULTS = [(["page.js"], "corrupt", SITE_FAULT),
          (["page.js"], "type:text/plain", SITE_FAULT),
          (["page.js"], "gone", SITE_FAULT),
          (["page.css"], "corrupt", SITE_FAULT),
          (["page.css"], "type:text/plain", SITE_FAULT),
          (["page.css"], "gone", SITE_FAULT),
          # A page whose style sheet and script are both gone (an old page
          # served after a deploy took its files away).
          (["page.css", "page.js"], "gone", SITE_FAULT),
          ([PROGRAM], "type:text/plain", SITE_FAULT),
          ([PROGRAM], "corrupt", SITE_FAULT),
          ([CODE], "corrupt", SITE_FAULT),
          # A picture the program holds, at either density.
          (["pictures/smallest-flask-sheet"], "gone", SITE_FAULT),
          # A transfer cut on its way, as a phone that loses its connection
          # cuts it.
          ([CODE], "truncate", LOAD_FAILURE)]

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


def copied_site(site):
    """A copy of the built site in SITE that a test may change."""
    copy = tempfile.mkdtemp(prefix="flask-puzzle-site-")
    shutil.copytree(site, copy, dirs_exist_ok=True)
    return copy


def integrity(data):
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode()


def new_build(built, changes):
    """A copy of the site as the next build would publish it, and its table
    of served names (as served_names gives it): each file that CHANGES names
    takes the bytes of the file it names, under the name of its new
    content, in the page, its style sheet and script and the service
    worker, with a new identity; the old files are gone, as after a
    deploy."""
    site = copied_site(built)
    names = served_names(built)
    own = {"page.css": names["page.css"][0], "page.js": names["page.js"][0]}
    texts = {}
    for name in ["index.html", "sw.js"] + list(own.values()):
        with open(os.path.join(site, name), encoding="utf-8") as f:
            texts[name] = f.read()
        for sibling in (".br", ".gz"):
            os.remove(os.path.join(site, name + sibling))

    def rename(file, data):
        old_name, old_integrity = names[file]
        folder, name = os.path.split(file)
        stem, extension = name.rsplit(".", 1)
        new_name = os.path.join(folder, "%s.%s.%s" % (
            stem, hashlib.sha256(data).hexdigest()[:10], extension))
        with open(os.path.join(site, new_name), "wb") as f:
            f.write(data)
        os.remove(os.path.join(site, old_name))
        for name in texts:
            texts[name] = texts[name].replace(old_name, new_name).replace(
                old_integrity, integrity(data))
        return new_name

    for file, bytes_of in changes.items():
        with open(os.path.join(site, names[bytes_of][0]), "rb") as f:
            rename(file, f.read())
    # The page's style sheet and script name the others: they get new names
    # of their own.
    for file, name in own.items():
        text = texts.pop(name)
        rename(file, text.encode())
    texts["sw.js"] = texts["sw.js"].replace(
        names["index.html"][1], integrity(texts["index.html"].encode())).replace(
        '"build": "flask-puzzle-build-', '"build": "flask-puzzle-build-next-')
    for name, text in texts.items():
        with open(os.path.join(site, name), "w", encoding="utf-8") as f:
            f.write(text)
    return site, served_names(site)


PUBLISH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                       "publish.sh")


def publish(site, dest, *options, steps=None):
    """Publishes SITE into the folder DEST with scripts/publish.sh. With
    STEPS, a folder, a copy of DEST as it stood after each of the script's
    rsync runs is left there (1, 2, ...): what a player could be served at
    that moment."""
    environment = dict(os.environ, SITE=site)
    if steps:
        os.makedirs(steps)
        wrapper = tempfile.mkdtemp(prefix="flask-puzzle-rsync-")
        with open(os.path.join(wrapper, "rsync"), "w", encoding="utf-8") as f:
            f.write('#!/bin/sh\n/usr/bin/rsync "$@" || exit\n'
                    'cp -a "$PUBLISHED" "$STEPS/$(($(ls "$STEPS" | wc -l) + 1))"\n')
        os.chmod(os.path.join(wrapper, "rsync"), 0o755)
        environment.update(PATH=wrapper + ":" + os.environ["PATH"], PUBLISHED=dest,
                           STEPS=steps)
    try:
        subprocess.run(["bash", PUBLISH, *options, dest], env=environment, check=True,
                       stdout=subprocess.DEVNULL, timeout=120)
    finally:
        if steps:
            shutil.rmtree(wrapper, ignore_errors=True)


def files_in(folder):
    return {os.path.relpath(os.path.join(top, name), folder)
            for top, _, names in os.walk(folder) for name in names}
