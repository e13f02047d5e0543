"""The file server of the browser version's site, on Python's standard library: the types and
headers the browser needs to install the game and keep it (the app manifest's own type,
WebAssembly's, a service worker's script revalidated on every visit, package files kept for a
year because their names change with their content), and the build's gzip copies sent to every
browser that takes them. Used by scripts/web/serve and by the browser tests."""

import email.utils
import http.server
import os
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".pack": "application/octet-stream",
    ".mp3": "audio/mpeg",
}
FOREVER = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"


def handler_for(folder):
    """A request handler serving `folder`."""

    class SiteHandler(http.server.SimpleHTTPRequestHandler):
        protocol_version = "HTTP/1.1"  # one connection for many files: fewer round trips

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def send_head(self):
            path = self.translate_path(self.path)
            if os.path.isdir(path):
                return super().send_head()  # the folder's index.html, or a listing
            if not os.path.isfile(path):
                self.send_error(404, "File not found")
                return None
            suffix = os.path.splitext(path)[1]
            sent = path
            encoding = None
            accepted = self.headers.get("Accept-Encoding", "")
            # A copy older than its file is left over from an earlier build.
            if ("gzip" in accepted and os.path.isfile(path + ".gz")
                    and os.path.getmtime(path + ".gz") >= os.path.getmtime(path)):
                sent, encoding = path + ".gz", "gzip"
            try:
                f = open(sent, "rb")
            except OSError:
                self.send_error(404, "File not found")
                return None
            stat = os.fstat(f.fileno())
            since = self.headers.get("If-Modified-Since")
            if since:
                try:
                    if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                        f.close()
                        self.send_response(304)
                        self._common_headers(path, suffix)
                        self.end_headers()
                        return None
                except (TypeError, ValueError, OverflowError):
                    pass
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(suffix, self.guess_type(path)))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(stat.st_size))
            self.send_header("Last-Modified", self.date_time_string(int(stat.st_mtime)))
            self._common_headers(path, suffix)
            self.end_headers()
            return f

        def _common_headers(self, path, suffix):
            url_path = urllib.parse.urlsplit(self.path).path
            immutable = suffix == ".pack" and "/packages/" in url_path
            self.send_header("Cache-Control", FOREVER if immutable else REVALIDATE)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("X-Content-Type-Options", "nosniff")

        def handle_one_request(self):
            # A browser closing a kept-open connection is no fault of the server's.
            try:
                super().handle_one_request()
            except (ConnectionResetError, BrokenPipeError):
                self.close_connection = True

        def log_message(self, *args):
            pass

    return SiteHandler
