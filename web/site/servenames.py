#!/usr/bin/python3
"""Names the site's files by their content, at build time.

usage: servenames.py rename SITE < FILES > SERVED
       servenames.py keep SITE < FILES >> SERVED

FILES names files of the site, one a line. `rename` moves each to a name
that carries a digest of its bytes ("flask-puzzle.wasm" ->
"flask-puzzle.3f9a1c20b7.wasm"); `keep` leaves the name as it is (the page,
the manifest). Either prints, a line each, the file, its served name and its
integrity ("sha256-" and the digest in Base64), parted by tabs: the table
sitedata writes the page, the manifest and the service worker with
(web/site/servednames.h)."""

import base64
import hashlib
import os
import sys


def main():
    mode, site = sys.argv[1:3]
    for file in sys.stdin.read().split():
        path = os.path.join(site, file)
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        served = file
        if mode == "rename":
            folder, name = os.path.split(file)
            stem, dot, extension = name.rpartition(".")
            served = os.path.join(folder, "%s.%s.%s" % (stem, digest.hex()[:10], extension))
            os.replace(path, os.path.join(site, served))
        print("%s\t%s\tsha256-%s" % (file, served, base64.b64encode(digest).decode()))


if __name__ == "__main__":
    main()
