"""A small client of the browser's DevTools protocol, on the standard library alone.

It starts a headless Chromium with WebGL through SwiftShader, opens one page and sends
protocol commands over the page's WebSocket, one at a time. One browser can also hand out pages
of fresh browser contexts (`new_page`), each with storage of its own, so that several tests share
one browser process without sharing what they saved.
"""

import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import time
import urllib.request

from timing import scaled


class BrowserError(Exception):
    """The browser could not be started or did not answer."""


def find_chromium():
    """The Chromium to use: $CAKEPARADE_CHROMIUM, or chromium on PATH; None if neither."""
    configured = os.environ.get("CAKEPARADE_CHROMIUM")
    if configured:
        return configured if os.access(configured, os.X_OK) else None
    for name in ("chromium", "chromium-browser"):
        found = shutil.which(name)
        if found:
            return found
    return None


class WebSocket:
    """The client side of one WebSocket connection (text frames, no extensions)."""

    def __init__(self, url, timeout):
        assert url.startswith("ws://")
        host_port, _, path = url[len("ws://"):].partition("/")
        host, _, port = host_port.partition(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise BrowserError("the browser closed the connection during the handshake")
            response += chunk
        head, _, self.buffer = response.partition(b"\r\n\r\n")
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise BrowserError("the browser refused the WebSocket: " + head.decode(errors="replace"))

    def send(self, text):
        payload = text.encode()
        header = bytearray([0x81])
        n = len(payload)
        if n < 126:
            header.append(0x80 | n)
        elif n < 1 << 16:
            header.append(0x80 | 126)
            header += struct.pack(">H", n)
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", n)
        mask = os.urandom(4)
        header += mask
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(bytes(header) + masked)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(max(65536, n - len(self.buffer)))
            if not chunk:
                raise BrowserError("the browser closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def receive(self):
        """The next whole text message."""
        message = b""
        while True:
            first, second = self._read(2)
            opcode = first & 0x0F
            n = second & 0x7F
            if n == 126:
                n = struct.unpack(">H", self._read(2))[0]
            elif n == 127:
                n = struct.unpack(">Q", self._read(8))[0]
            if second & 0x80:
                mask = self._read(4)
                data = bytes(b ^ mask[i % 4] for i, b in enumerate(self._read(n)))
            else:
                data = self._read(n)
            if opcode == 0x8:
                raise BrowserError("the browser closed the WebSocket")
            if opcode in (0x9, 0xA):  # ping, pong
                continue
            message += data
            if first & 0x80:
                return message.decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Connection:
    """Protocol commands over one WebSocket: to a page, or to the browser itself."""

    def __init__(self, url, timeout):
        self.timeout = timeout
        self.ws = WebSocket(url, timeout)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        """Sends one command and returns its result; raises on a protocol error."""
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            try:
                message = json.loads(self.ws.receive())
            except socket.timeout:
                raise BrowserError(f"{method}: no answer within {self.timeout:.0f} s") from None
            if message.get("id") == my_id:
                if "error" in message:
                    raise BrowserError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def evaluate(self, expression):
        """The value of a JavaScript expression in the page (awaited if it is a promise)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=None, interval=0.05):
        """Waits until the expression is truthy and returns its value. `timeout` is a figure for
        a quiet machine and is scaled like every other wait (tests/web/timing.py)."""
        limit = scaled(timeout) if timeout else self.timeout
        deadline = time.monotonic() + limit
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError(f"timed out after {limit:.0f} s waiting for {expression}")
            time.sleep(interval)


class Browser(Connection):
    """A headless Chromium with one page, driven over the DevTools protocol."""

    def __init__(self, width=1920, height=1080, timeout=None, profile=None):
        """`profile` keeps the browser's storage in a folder of the caller's, so that a second
        browser on it finds what the first saved; by default a fresh one is made and removed.
        `timeout` bounds each command's answer (by default 60 s, scaled to the machine)."""
        chromium = find_chromium()
        if not chromium:
            raise BrowserError("no Chromium found: install Debian's chromium package, or set "
                               "CAKEPARADE_CHROMIUM to the browser program")
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix="cakeparade-chromium-")
        # A port file left by an earlier browser on the same profile is not this one's.
        try:
            os.remove(os.path.join(self.profile, "DevToolsActivePort"))
        except OSError:
            pass
        self.timeout = timeout or scaled(60)
        args = [chromium, "--headless=new", "--remote-debugging-port=0",
                f"--user-data-dir={self.profile}", f"--window-size={width},{height}",
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--autoplay-policy=user-gesture-required",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic",
                "--disable-features=Translate,MediaRouter", "--mute-audio", "about:blank"]
        # Chromium refuses to start as root without this; the players of the game are never root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.size = (width, height)
        # The browser's own log goes to a file: a pipe nobody reads could fill and stall it.
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=self.log)
        try:
            self.port = self._debugging_port()
            super().__init__(self._page_socket_url(), self.timeout)
        except BaseException:
            self._stop()
            raise
        self._browser_connection = None

    def _debugging_port(self):
        # Chromium writes the port it chose into its profile once it listens.
        path = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                self.log.seek(0)
                raise BrowserError("Chromium exited at start: " +
                                   self.log.read().decode(errors="replace")[-2000:])
            try:
                with open(path) as f:
                    return int(f.readline())
            except (OSError, ValueError):
                time.sleep(0.1)
        raise BrowserError(f"Chromium did not open its debugging port within {self.timeout:.0f} s")

    def _json(self, what):
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/{what}",
                                    timeout=self.timeout) as r:
            return json.load(r)

    def _page_socket_url(self):
        for t in self._json("list"):
            if t.get("type") == "page":
                return t["webSocketDebuggerUrl"]
        raise BrowserError("Chromium has no page to drive")

    def alive(self):
        return self.process.poll() is None

    def new_page(self):
        """A page in a browser context of its own: its storage (IndexedDB, cache, cookies) is
        empty and seen by no other context. Several pages of one context share storage: a page
        opened again with `new_page(context=...)` finds what the first saved."""
        if self._browser_connection is None:
            self._browser_connection = Connection(self._json("version")["webSocketDebuggerUrl"],
                                                  self.timeout)
        context = self._browser_connection.call("Target.createBrowserContext")["browserContextId"]
        return self.page_in(context)

    def page_in(self, context):
        """A new page in an existing browser context."""
        width, height = self.size
        try:
            target = self._browser_connection.call("Target.createTarget", url="about:blank",
                                                   browserContextId=context, width=width,
                                                   height=height)["targetId"]
        except BrowserError:
            # A second page of a context opens in the context's window, whose size is set.
            target = self._browser_connection.call("Target.createTarget", url="about:blank",
                                                   browserContextId=context)["targetId"]
        return Page(self, context, target)

    def dispose_context(self, context):
        """Closes every page of a context and forgets its storage."""
        if self._browser_connection is not None and self.alive():
            try:
                self._browser_connection.call("Target.disposeBrowserContext",
                                              browserContextId=context)
            except (BrowserError, OSError):
                pass

    def _stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)

    def close(self):
        if self._browser_connection is not None:
            self._browser_connection.ws.close()
        self.ws.close()
        self._stop()


class Page(Connection):
    """One page of a shared browser, in a browser context given to it; driven like `Browser`
    (call, evaluate, wait_for), and `process` is the browser's."""

    def __init__(self, browser, context, target):
        self.browser = browser
        self.context = context
        self.target = target
        self.process = browser.process
        super().__init__(f"ws://127.0.0.1:{browser.port}/devtools/page/{target}", browser.timeout)

    def call(self, method, **params):
        # A tab opened from this page opens beside it, in its context, as a player's would.
        if method == "Target.createTarget" and "browserContextId" not in params:
            params["browserContextId"] = self.context
        return super().call(method, **params)

    def close(self):
        """Closes this page; the context and its storage stay for the next page in it."""
        self.ws.close()
        if self.browser.alive():
            try:
                self.browser._browser_connection.call("Target.closeTarget", targetId=self.target)
            except (BrowserError, OSError):
                pass
