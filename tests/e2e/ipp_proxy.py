#!/usr/bin/python3
"""A proxy between the program and a private CUPS daemon, on Unix sockets,
that passes every byte on and can freeze the print system at a chosen
request, as a print server that stops answering does at its worst moments.

usage: ipp_proxy.py LISTEN_SOCKET CUPSD_SOCKET CONTROL_FILE

CONTROL_FILE holds one rule, read at every request:
  pass                  everything goes through
  hold-reply OP         OP reaches the daemon, its answer (and all after it on
                        that connection) is held back until the rule is pass
  hold-request OP       OP itself is held back until the rule is pass
  cut OP                the connection is closed as OP's document is sent
OP is an IPP operation: CREATE_JOB, SEND_DOCUMENT, RELEASE_JOB, CANCEL_JOB,
or ANY (every request, as a daemon that has stopped answering).
"""
import os
import socket
import sys
import threading
import time

OPS = {"CREATE_JOB": 0x0005, "SEND_DOCUMENT": 0x0006, "CANCEL_JOB": 0x0008, "RELEASE_JOB": 0x000D, "ANY": -1}
LISTEN, DAEMON, CONTROL = sys.argv[1:4]


def rule():
    try:
        with open(CONTROL, encoding="ascii") as f:
            words = f.read().split()
    except OSError:
        return ("pass", None)
    if len(words) >= 2 and words[1] in OPS:
        return (words[0], OPS[words[1]])
    return ("pass", None)


def wait_for_pass():
    while rule()[0] != "pass":
        time.sleep(0.05)


class Requests:
    """Finds where each HTTP request's body starts in the client's bytes, to
    read the IPP operation in its first four bytes, and how far the bytes
    may go on: never a part of a request whose operation is not yet known,
    so that the daemon sees a held request not at all rather than half of
    it (half a request it may refuse, which a silent server never does)."""

    def __init__(self):
        self.buffer = b""
        self.state = "head"  # head, length, chunks, trailer
        self.left = 0
        self.body_start = None
        self.fed = 0  # bytes fed so far
        self.unknown_from = None  # where the request whose operation is not yet known begins

    def ready(self):
        """The bytes so far that may go on to the daemon."""
        return self.fed if self.unknown_from is None else self.unknown_from

    def feed(self, data):
        """The operations whose first bytes arrive in `data`, in order."""
        self.buffer += data
        self.fed += len(data)
        found = []
        while True:
            if self.state == "head":
                if self.unknown_from is None and self.buffer:
                    self.unknown_from = self.fed - len(self.buffer)
                end = self.buffer.find(b"\r\n\r\n")
                if end < 0:
                    return found
                head = self.buffer[:end].decode("latin-1").lower()
                self.buffer = self.buffer[end + 4:]
                self.body_start = b""
                if "transfer-encoding: chunked" in head:
                    self.state, self.left = "chunks", 0
                else:
                    length = 0
                    for line in head.split("\r\n"):
                        if line.startswith("content-length:"):
                            length = int(line.split(":", 1)[1])
                    self.state, self.left = "length", length
            elif self.state == "length":
                if not self.take(found):
                    return found
                self.ended()
            elif self.state == "chunks":
                if self.left > 0:
                    if not self.take(found):
                        return found
                    if len(self.buffer) < 2:
                        self.left = -2  # the chunk's CRLF still to come
                        return found
                    self.buffer = self.buffer[2:]
                    continue
                if self.left == -2:
                    if len(self.buffer) < 2:
                        return found
                    self.buffer = self.buffer[2:]
                    self.left = 0
                end = self.buffer.find(b"\r\n")
                if end < 0:
                    return found
                size = int(self.buffer[:end].split(b";")[0] or b"0", 16)
                self.buffer = self.buffer[end + 2:]
                if size == 0:
                    self.state = "trailer"
                else:
                    self.left = size
            elif self.state == "trailer":
                end = self.buffer.find(b"\r\n")
                if end < 0:
                    return found
                line, self.buffer = self.buffer[:end], self.buffer[end + 2:]
                if not line:
                    self.ended()

    def ended(self):
        """A request's body is over; one too short to name its operation goes on as it is."""
        self.state = "head"
        self.body_start = None
        self.unknown_from = None

    def take(self, found):
        """Passes over what of the body's `left` bytes has come; whether all has."""
        data = self.buffer[:self.left]
        self.note(data, found)
        self.buffer = self.buffer[len(data):]
        self.left -= len(data)
        return self.left == 0

    def note(self, data, found):
        if self.body_start is None:
            return
        self.body_start += data
        if len(self.body_start) >= 4:
            found.append(int.from_bytes(self.body_start[2:4], "big"))
            self.body_start = None
            self.unknown_from = None


def serve(client):
    daemon = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    daemon.connect(DAEMON)
    held = threading.Event()  # set: the daemon's answers are held back
    closed = threading.Event()

    def answers():
        try:
            while not closed.is_set():
                data = daemon.recv(65536)
                if not data:
                    break
                while held.is_set() and not closed.is_set():
                    if rule()[0] == "pass":
                        held.clear()
                    time.sleep(0.05)
                client.sendall(data)
        except OSError:
            pass
        finally:
            closed.set()
            for s in (client, daemon):
                try:
                    s.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    threading.Thread(target=answers, daemon=True).start()
    requests = Requests()
    waiting, passed = b"", 0  # bytes not yet passed on; how many were
    try:
        while not closed.is_set():
            data = client.recv(65536)
            if not data:
                break
            waiting += data
            kind, op = rule()
            for found in requests.feed(data):
                if op not in (found, -1):
                    continue
                if kind == "cut":
                    closed.set()
                    client.shutdown(socket.SHUT_RDWR)
                    daemon.shutdown(socket.SHUT_RDWR)
                    return
                if kind == "hold-request":
                    wait_for_pass()
                if kind == "hold-reply":
                    held.set()
            n = requests.ready() - passed
            daemon.sendall(waiting[:n])
            waiting, passed = waiting[n:], passed + n
    except OSError:
        pass
    finally:
        closed.set()


def main():
    if os.path.exists(LISTEN):
        os.remove(LISTEN)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(LISTEN)
    server.listen(16)
    while True:
        client, _ = server.accept()
        threading.Thread(target=serve, args=(client,), daemon=True).start()


if __name__ == "__main__":
    main()
