#!/usr/bin/python3
"""A static server for the browser tests that does to the site what a bad
deploy, a proxy or a poor connection does, by rules a test changes while it
runs.

usage: faultyserver.py ROOT RULES

Serves ROOT (a test may point a symbolic link at another build meanwhile)
on 127.0.0.1, on a port the system picks, which it prints first. RULES is a
JSON file, read again on every request: a list of [part of a path, what to
do], the first whose part the path holds applies:
  "cut"      half the file, with a length header that matches it (a
             half-written deploy)
  "corrupt"  the whole file with one byte changed
  "gone"     404, as if the file were not there, kept for good where the
             path is named by its content (as a cache in between may keep it)
  "drop"     the connection closed without an answer
  "truncate" the file's length header, half of it, and the connection
             closed (a phone that loses its connection)
  "type:T"   the file, sent as the type T
  "hold:F"   the answer waits until the file F exists, then follows the
             rule that applies then
  "no-store" the file, which the browser may not keep
  "policy:P" the file, with the security policy P of a host of its own
  "report:P" the file, with P as a report-only policy
Files named by their content are sent as Caddy once sent them (kept for
good, errors too), the others to be asked again (web/caddy/Caddyfile), all
with nosniff. Every path asked for is written, a line each, to RULES +
".log".
"""

import functools
import http.server
import json
import os
import re
import sys
import time

ROOT, RULES = sys.argv[1:3]
NAMED_BY_CONTENT = re.compile(r"\.[0-9a-f]{10}\.[a-z0-9]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    def rule(self):
        try:
            with open(RULES, encoding="utf-8") as f:
                rules = json.load(f)
        except (OSError, ValueError):
            rules = []
        return next((action for part, action in rules if part in self.path), "")

    def do_GET(self):
        with open(RULES + ".log", "a", encoding="utf-8") as log:
            log.write(self.path + "\n")
        action = self.rule()
        if action.startswith("hold:"):
            while not os.path.exists(action[len("hold:"):]):
                time.sleep(0.05)
            action = self.rule()
            action = "" if action.startswith("hold:") else action
        if action == "drop":
            self.close_connection = True
            return
        if action == "gone":
            self.action = action
            self.send_error(404)
            return
        path = self.translate_path(self.path)
        if action in ("cut", "corrupt", "truncate") and os.path.isfile(path):
            with open(path, "rb") as f:
                body = f.read()
            length = len(body)
            if action in ("cut", "truncate"):
                body = body[:len(body) // 2]
                if action == "cut":
                    length = len(body)
            else:
                middle = len(body) // 2
                body = body[:middle] + bytes([body[middle] ^ 0xFF]) + body[middle + 1:]
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Length", str(length))
            self.action = action
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
            return
        self.action = action
        super().do_GET()

    def guess_type(self, path):
        action = getattr(self, "action", "")
        return action[len("type:"):] if action.startswith("type:") else super().guess_type(path)

    def cache_header(self, action):
        if action.startswith("policy:"):
            self.send_header("Content-Security-Policy", action[len("policy:"):])
        if action.startswith("report:"):
            self.send_header("Content-Security-Policy-Report-Only", action[len("report:"):])
        if action == "no-store":
            self.send_header("Cache-Control", "no-store")
        elif NAMED_BY_CONTENT.search(self.path.split("?")[0]):
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")

    def end_headers(self):
        if hasattr(self, "action"):
            self.cache_header(self.action)
        # As the site's server sends it: an answer is taken for the type it
        # is sent as, or refused.
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, *args):
        pass


Handler.extensions_map = dict(Handler.extensions_map, **{".wasm": "application/wasm",
                                                         ".webmanifest": "application/manifest+json"})
class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away in the middle of an answer (a page
        # closed, a cut file refused) is no fault of the test's.
        pass


server = Server(("127.0.0.1", 0), functools.partial(Handler, directory=ROOT))
print(server.server_address[1], flush=True)
server.serve_forever()
