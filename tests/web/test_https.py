#!/usr/bin/python3
"""The site on a public name over HTTPS, as web/caddy/public.Caddyfile serves
it, in a real headless Chromium, without the network.

usage: test_https.py SITE OUT

Caddy serves public.Caddyfile for a made-up name on free ports of 127.0.0.1,
with a certificate from Caddy's own CA instead of a public one; its data
lives in a scratch folder and its root stays out of this machine's trust.
Chromium, with a fresh profile, takes the name for 127.0.0.1 and trusts that
root through the NSS database of a scratch HOME of its own, as it would a
public CA's. All of them end, by PID, when the test ends. The screenshot
of the game played offline is left in OUT (browser-https-offline.png).
"""

import http.client
import os
import shutil
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest

from servers import Caddy, end, free_port, served_names

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

SITE, OUT = sys.argv[1:3]
PUBLIC_CADDYFILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web",
                                "caddy", "public.Caddyfile")
# A name no DNS answers for (.test is kept for tests).
NAME = "flask-puzzle.test"
SERVED = served_names(SITE)
START, AFTER_LARGEST_INTO_MIDDLE = "10,0,0 0 0 0", "3,7,0 1 0 0"
# The amounts, move count, message and success word, as test_browser.py reads them.
STATE_JS = """
const text = id => document.getElementById(id).firstChild.textContent;
const shown = id => !document.getElementById(id).hidden;
return [text('Label1(0)'), text('Label1(1)'), text('Label1(2)')].join(',') + ' ' +
       text('Label5') + ' ' + Number(shown('Label6')) + ' ' + Number(shown('Label7'));
"""
# Headers that belong to the answer or to HTTPS rather than to the site's
# rules: the time, and Caddy's offer of HTTP/3 on its HTTPS port.
TRANSPORT_HEADERS = {"date", "alt-svc"}


class PublicCaddy:
    """web/caddy/public.Caddyfile for NAME, on free ports of 127.0.0.1, with a
    certificate from Caddy's own CA, whose files are kept in DATA: servers
    started with the same DATA share one root."""

    def __init__(self, root, data):
        self.http_port = free_port()
        self.https_port = free_port()
        while self.https_port == self.http_port:
            self.https_port = free_port()
        environment = dict(os.environ, SITE=os.path.abspath(root), HOST=NAME,
                           HTTP_PORT=str(self.http_port), HTTPS_PORT=str(self.https_port),
                           BIND="default_bind 127.0.0.1", LOCAL_CERTS="local_certs",
                           XDG_DATA_HOME=data, XDG_CONFIG_HOME=data)
        self.process = subprocess.Popen(
            ["caddy", "run", "--adapter", "caddyfile", "--config", PUBLIC_CADDYFILE],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.root_certificate = os.path.join(data, "caddy", "pki", "authorities", "local",
                                             "root.crt")
        self.url = "https://%s:%d/" % (NAME, self.https_port)
        # Ready once it answers a handshake for NAME with a certificate its
        # root signed.
        deadline = time.monotonic() + 30
        while True:
            try:
                self.connection().close()
                break
            except (OSError, ssl.SSLError):
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.stop()
                    raise RuntimeError("caddy did not start")
                time.sleep(0.1)

    def connection(self):
        """An HTTPS connection to NAME on the server, trusting only its root."""
        context = ssl.create_default_context(cafile=self.root_certificate)
        connection = http.client.HTTPSConnection(NAME, self.https_port, timeout=10,
                                                 context=context)
        connection.sock = context.wrap_socket(
            socket.create_connection(("127.0.0.1", self.https_port), timeout=10),
            server_hostname=NAME)
        return connection

    def stop(self):
        end(self.process)


def answer(connection, path):
    """(status, [(header, value), ...] but for TRANSPORT_HEADERS)."""
    connection.request("GET", path, headers={"Accept-Encoding": "br, gzip"})
    response = connection.getresponse()
    response.read()
    return response.status, sorted((name.lower(), value) for name, value in response.getheaders()
                                   if name.lower() not in TRANSPORT_HEADERS)


def chromium(home, profile):
    """Headless Chromium with the flags test_browser.py uses, a fresh
    PROFILE, NAME taken for 127.0.0.1, and HOME for its NSS database."""
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-dev-shm-usage", "--user-data-dir=" + profile,
                 "--window-size=1000,800", "--lang=ar",
                 "--host-resolver-rules=MAP %s 127.0.0.1" % NAME]
    if os.geteuid() == 0:
        arguments.append("--no-sandbox")
    for argument in arguments:
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver",
                                            env=dict(os.environ, HOME=home)),
                            options=options)


def close(driver):
    process = driver.service.process
    driver.quit()
    end(process)


def open_game(driver, url):
    driver.get(url)
    # Where the browser refuses the certificate or the connection, it shows
    # its own error page (chrome-error://) instead.
    landed = driver.execute_script("return location.href")
    if landed != url:
        raise AssertionError("%s shows %s" % (url, landed))
    WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        "const w = document.querySelector('.game');"
        "return (w && !w.hasAttribute('aria-busy')) ||"
        "       !document.getElementById('failure').hidden;"))


def installability_errors(driver):
    return [e["errorId"] for e in
            driver.execute_cdp_cmd("Page.getInstallabilityErrors", {})["installabilityErrors"]]


class PublicHost(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="flask-puzzle-https-")
        cls.data = os.path.join(cls.scratch, "caddy")
        cls.server = cls.driver = None
        try:
            cls.server = PublicCaddy(SITE, cls.data)
            # Caddy's root, trusted by this Chromium alone.
            home = os.path.join(cls.scratch, "home")
            nss = "sql:" + os.path.join(home, ".pki", "nssdb")
            os.makedirs(nss[len("sql:"):])
            subprocess.run(["certutil", "-d", nss, "-N", "--empty-password"], check=True)
            subprocess.run(["certutil", "-d", nss, "-A", "-t", "C,,", "-n", "flask-puzzle test CA",
                            "-i", cls.server.root_certificate], check=True)
            cls.driver = chromium(home, os.path.join(cls.scratch, "profile"))
        except Exception:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.driver:
            close(cls.driver)
        if cls.server:
            cls.server.stop()
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def state(self):
        return self.driver.execute_script(STATE_JS)

    def test_the_answers_are_the_loopback_servers_and_http_goes_to_https(self):
        loopback = Caddy(SITE)
        self.addCleanup(loopback.stop)
        plain = http.client.HTTPConnection("127.0.0.1", loopback.port, timeout=10)
        secure = self.server.connection()
        self.addCleanup(plain.close)
        self.addCleanup(secure.close)
        paths = ["/", "/index.html", "/sw.js", "/site.webmanifest", "/no-such-file"] + [
            "/" + SERVED[file][0] for file in ("flask-puzzle.js", "flask-puzzle.wasm",
                                               "pictures/background.webp", "icons/icon-192.png")]
        for path in paths:
            with self.subTest(path=path):
                expected = answer(plain, path)
                self.assertEqual(answer(secure, path), expected)
                if expected[0] == 200:
                    self.assertTrue({"cache-control", "x-content-type-options",
                                     "referrer-policy"} <= {name for name, _ in expected[1]})
        # Plain HTTP on the name goes to HTTPS on port 443: Caddy takes a
        # changed HTTPS_PORT for one that 443 is forwarded to. The redirect
        # is never kept, and carries the site's headers as every answer.
        redirect = http.client.HTTPConnection("127.0.0.1", self.server.http_port, timeout=10)
        self.addCleanup(redirect.close)
        redirect.request("GET", "/index.html", headers={"Host": NAME})
        response = redirect.getresponse()
        response.read()
        self.assertEqual((response.status, response.getheader("Location"),
                          response.getheader("Cache-Control")),
                         (308, "https://%s/index.html" % NAME, "no-store"))
        self.assertTrue({"content-security-policy", "x-content-type-options",
                         "referrer-policy"} <= {name.lower() for name, _ in response.getheaders()})

    def test_plain_http_on_a_public_name_is_neither_secure_nor_installable(self):
        # The loopback server answers any name: under NAME, plain HTTP plays
        # but is no secure context, so no service worker and no install.
        loopback = Caddy(SITE)
        self.addCleanup(loopback.stop)
        d = self.driver
        open_game(d, "http://%s:%d/" % (NAME, loopback.port))
        self.assertEqual(d.execute_script(
            "return [isSecureContext, 'serviceWorker' in navigator]"), [False, False])
        self.assertIn("not-from-secure-origin", installability_errors(d))

    def test_secure_installable_and_offline_after_one_visit(self):
        # A server of the test's own, which it stops: the class's serves the
        # other tests.
        server = PublicCaddy(SITE, self.data)
        self.addCleanup(server.stop)
        d = self.driver
        open_game(d, server.url)
        self.assertEqual(d.execute_script("return [location.origin, isSecureContext]"),
                         [server.url.rstrip("/"), True])
        self.assertEqual(installability_errors(d), [])
        WebDriverWait(d, 30).until(lambda d: d.execute_script(
            "return navigator.serviceWorker.controller !== null"))
        # The server gone and the browser's HTTP cache off: the next visit
        # plays from the service worker's copy.
        server.stop()
        d.execute_cdp_cmd("Network.enable", {})
        d.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        open_game(d, server.url)
        self.assertFalse(d.find_element(By.ID, "failure").is_displayed())
        self.assertEqual(self.state(), START)
        d.find_element(By.ID, "Command2").click()
        self.assertEqual(self.state(), AFTER_LARGEST_INTO_MIDDLE)
        d.save_screenshot(os.path.join(OUT, "browser-https-offline.png"))


if __name__ == "__main__":
    # Any further arguments name the tests to run.
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
