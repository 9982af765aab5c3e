#!/usr/bin/python3
"""Writes the page's files and their SHA-256 into the service worker of the
page's folder, and names its cache after them: usage seal.py PAGE_FOLDER."""
import hashlib
import json
import os
import sys

FILES = ["index.html", "page.css", "page.js", "zuhyoro.js", "zuhyoro.wasm", "manifest.webmanifest",
         "icon-192.png", "icon-512.png"]


def main():
    folder = sys.argv[1]
    hashes = {}
    for name in FILES:
        with open(os.path.join(folder, name), "rb") as f:
            hashes[name] = hashlib.sha256(f.read()).hexdigest()
    version = hashlib.sha256("".join(hashes[n] for n in FILES).encode()).hexdigest()[:16]
    path = os.path.join(folder, "sw.js")
    with open(path, encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(hashes))
    with open(path, "w", encoding="utf-8") as f:
        f.write(worker)
    print(f"the service worker keeps version {version}")


if __name__ == "__main__":
    main()
