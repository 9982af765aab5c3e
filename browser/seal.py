#!/usr/bin/python3
"""Seals a version of the page in its folder: usage seal.py PAGE_FOLDER.

The boot in index.html gets the hash of each file it loads, and the
page's policy the hash of the boot itself; then the service worker gets the
hash of every file (index.html as sealed) and a cache named after them all.
Sealing a folder again seals what is in it now."""
import base64
import hashlib
import json
import os
import re
import sys

FILES = ["index.html", "page.css", "page.js", "zuhyoro.js", "zuhyoro.wasm", "manifest.webmanifest",
         "icon-192.png", "icon-512.png"]
BOOTED = ["page.css", "zuhyoro.js", "page.js", "zuhyoro.wasm"]  # what the boot loads itself


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as f:
        return f.read()


def integrity(data):
    return "sha256-" + base64.b64encode(hashlib.sha256(data).digest()).decode()


def seal_page(folder):
    sealed = {name: integrity(read(folder, name)) for name in BOOTED}
    page = read(folder, "index.html").decode("utf-8")
    page, n = re.subn(r"const SEALED = \{.*?\};", lambda _: "const SEALED = " + json.dumps(sealed) + ";", page)
    assert n == 1, "index.html: no boot to seal"
    boots = re.findall(r"<script>(.*?)</script>", page, re.S)
    assert len(boots) == 1, "index.html: one boot, inline"
    page, n = re.subn(r"'wasm-unsafe-eval' '[^']*'", lambda _: f"'wasm-unsafe-eval' '{integrity(boots[0].encode())}'", page)
    assert n == 1, "index.html: no policy for the boot"
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(page)


def seal_worker(folder):
    hashes = {name: hashlib.sha256(read(folder, name)).hexdigest() for name in FILES}
    version = hashlib.sha256("".join(hashes[n] for n in FILES).encode()).hexdigest()[:16]
    path = os.path.join(folder, "sw.js")
    worker = read(folder, "sw.js").decode("utf-8")
    worker = re.sub(r"const CACHE = '[^']*';", lambda _: f"const CACHE = 'zuhyoro-{version}';", worker)
    worker = re.sub(r"const FILES = .*?;  //", lambda _: "const FILES = " + json.dumps(hashes) + ";  //", worker)
    with open(path, "w", encoding="utf-8") as f:
        f.write(worker)
    return version


def main():
    folder = sys.argv[1]
    seal_page(folder)
    print(f"the service worker keeps version {seal_worker(folder)}")


if __name__ == "__main__":
    main()
