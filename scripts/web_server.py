#!/usr/bin/env python3
"""The small static server of scripts/web: serves the browser build's site folder.

    web_server.py SITE_DIR [--host 127.0.0.1] [--port 8080]

Files are served with their web types (the program as application/wasm, the manifest as
application/manifest+json) and without caching, so a rebuilt game is what the next reload gets; the
service worker keeps the offline copy. Only files inside SITE_DIR are served.
"""
import argparse
import functools
import http.server
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    verbose = False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    options = parser.parse_args()
    handler = functools.partial(Handler, directory=options.site)
    try:
        server = Server((options.host, options.port), handler)
    except OSError as error:
        print(f"web_server: cannot listen on {options.host}:{options.port}: {error.strerror}",
              file=sys.stderr)
        return 1
    server.verbose = options.verbose
    # With --port 0 the system picks a free port; this line tells which (the tests read it).
    port = server.server_address[1]
    print(f"web_server: serving {options.site} on http://{options.host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
