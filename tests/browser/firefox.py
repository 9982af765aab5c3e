"""Debian's Firefox ESR, headless, driven through its own Marionette protocol
(the WebDriver commands, as length-prefixed JSON over a local socket): Debian
has no geckodriver, and nothing may be downloaded. A profile of its own,
thrown away after."""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time


class Firefox:
    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="zu-firefox-")
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as f:
            for pref, value in [("marionette.port", self.port), ("browser.shell.checkDefaultBrowser", False),
                                ("datareporting.policy.dataSubmissionEnabled", False), ("app.update.enabled", False),
                                ("browser.startup.homepage_override.mstone", "ignore"), ("intl.accept_languages", "ja")]:
                f.write(f"user_pref({json.dumps(pref)}, {json.dumps(value)});\n")
        env = dict(os.environ, MOZ_HEADLESS="1")
        self.process = subprocess.Popen(["firefox-esr", "--headless", "--marionette", "--no-remote", "--profile",
                                         self.profile, "about:blank"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.time() + 60
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", self.port))
                break
            except OSError:
                if time.time() > end or self.process.poll() is not None:
                    self.quit()
                    raise RuntimeError("Firefox did not start its Marionette server")
                time.sleep(0.2)
        self.reader = self.socket.makefile("rb")
        self.next = 0
        self._read()  # the server's hello
        self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {"acceptInsecureCerts": True}}})

    def _read(self):
        size = b""
        while (c := self.reader.read(1)) != b":":
            if not c:
                raise RuntimeError("Marionette closed the connection")
            size += c
        return json.loads(self.reader.read(int(size)))

    def command(self, name, params=None):
        self.next += 1
        message = json.dumps([0, self.next, name, params or {}]).encode()
        self.socket.sendall(str(len(message)).encode() + b":" + message)
        _, _, error, result = self._read()
        if error:
            raise RuntimeError(f"{name}: {error.get('error')}: {error.get('message')}")
        return result

    def get(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def js(self, script, *args):
        return self.command("WebDriver:ExecuteScript", {"script": script, "args": list(args)}).get("value")

    def press(self, *keys):
        from lesson import key_actions
        self.command("WebDriver:PerformActions", {"actions": [{"type": "key", "id": "keyboard",
                                                               "actions": key_actions(*keys)}]})
        self.command("WebDriver:ReleaseActions")

    def quit(self):
        try:
            self.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except Exception:
            pass
        try:
            self.reader.close()
            self.socket.close()
        except Exception:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
