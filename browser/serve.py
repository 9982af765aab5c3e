#!/usr/bin/python3
"""Serves the page's folder on the loopback, each file with its type. Run by
./web; the page's test and benchmark start the same server in a thread."""
import argparse
import functools
import http.server
import threading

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


class IsolatedHandler(Handler):
    """Cross-origin isolated: the page's clock then reads to 10 microseconds, not to 100."""

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


def server(folder, port=0, isolated=False):
    handler = functools.partial(IsolatedHandler if isolated else Handler, directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


class Background:
    """The server on a free port in a thread of this process, stoppable."""

    def __init__(self, folder, isolated=False):
        self.httpd = server(folder, isolated=isolated)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    p = argparse.ArgumentParser(description="ズヒョロのページを http://127.0.0.1:PORT/ で配信します。")
    p.add_argument("folder")
    p.add_argument("--port", type=int, default=8080)
    a = p.parse_args()
    httpd = server(a.folder, a.port)
    print(f"ズヒョロ: http://127.0.0.1:{httpd.server_address[1]}/ （終えるには Ctrl+C）", flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
