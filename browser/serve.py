#!/usr/bin/python3
"""Serves the page's folder on the loopback, each file with its type."""
import argparse
import functools
import http.server

TYPES = {".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
         ".js": "text/javascript", ".css": "text/css", ".html": "text/html; charset=utf-8", ".png": "image/png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # The service worker keeps the files; the browser's own cache need not.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


def main():
    p = argparse.ArgumentParser(description="ズヒョロのページを http://127.0.0.1:PORT/ で配信します。")
    p.add_argument("folder")
    p.add_argument("--port", type=int, default=8080)
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), functools.partial(Handler, directory=a.folder))
    print(f"ズヒョロ: http://127.0.0.1:{server.server_address[1]}/ （終えるには Ctrl+C）", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
