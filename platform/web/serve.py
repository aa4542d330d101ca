"""Serves the web build's site folder as a static host should.

    serve.py SITE_DIR [--bind ADDRESS] [--port PORT]   serve (PORT 0: any free one); prints the address
    serve.py --check [--bind ADDRESS] [--port PORT]    only says whether the port can be listened on

A file is sent as its gzip or brotli copy (NAME.gz, NAME.br, written by the build) to a browser
that accepts that encoding, with Content-Encoding and Vary: Accept-Encoding. Names that carry a
hash of their contents (assets-room1.0123456789abcdef.data) may be kept by a browser for a year;
every other file is checked again on each visit (no-cache, answered with 304 when unchanged), so
that a new build's index.html, sw.js and program arrive at once.
"""
import argparse
import email.utils
import http.server
import os
import re
import socket
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".txt": "text/plain; charset=utf-8",
}
# Preferred first: brotli is the smaller.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
LONG_CACHE = "public, max-age=31536000, immutable"
SHORT_CACHE = "no-cache"


def accepted_encodings(header):
    """The encodings a browser's Accept-Encoding allows (q=0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if not fields[0]:
            continue
        q = 1.0
        for f in fields[1:]:
            if f.startswith("q="):
                try:
                    q = float(f[2:])
                except ValueError:
                    q = 0
        if q > 0:
            allowed.add(fields[0].lower())
    return allowed


class Handler(http.server.BaseHTTPRequestHandler):
    site = ""

    def do_GET(self):
        self.answer(send_body=True)

    def do_HEAD(self):
        self.answer(send_body=False)

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))

    def resolve(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p in (".", "..") or "\\" in p or "\0" in p for p in parts):
            return None
        file = os.path.join(self.site, *parts)
        return file if os.path.isfile(file) else None

    def answer(self, send_body):
        file = self.resolve()
        if not file:
            self.send_error(404)
            return
        name = os.path.basename(file)
        ext = os.path.splitext(name)[1]
        sent, encoding = file, None
        accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
        variants = [(e, file + suffix) for e, suffix in ENCODINGS if os.path.isfile(file + suffix)]
        for e, path in variants:
            if e in accepted:
                sent, encoding = path, e
                break
        stat = os.stat(sent)
        tag = '"%x-%x%s"' % (int(stat.st_mtime), stat.st_size, "-" + encoding if encoding else "")
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.common_headers(name, tag, variants)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.common_headers(name, tag, variants)
        self.end_headers()
        if send_body:
            with open(sent, "rb") as f:
                while chunk := f.read(1 << 16):
                    self.wfile.write(chunk)

    def common_headers(self, name, tag, variants):
        self.send_header("ETag", tag)
        self.send_header("Cache-Control", LONG_CACHE if HASHED.search(name) else SHORT_CACHE)
        if variants:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    # Lets a restart listen again at once; a port another program listens on stays refused.
    allow_reuse_address = True


def port_free(bind, port):
    with socket.socket(socket.AF_INET6 if ":" in bind else socket.AF_INET) as s:
        s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        try:
            s.bind((bind, port))
        except OSError:
            return False
    return True


def main(argv):
    parser = argparse.ArgumentParser(description="Serves the web build's site folder.")
    parser.add_argument("site", nargs="?")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args(argv[1:])
    if not 0 <= args.port <= 65535:
        sys.exit(f"serve.py: {args.port} is not a port number")
    if args.check:
        if not port_free(args.bind, args.port):
            sys.exit(f"Port {args.port} on {args.bind} is taken by another program. "
                     f"Choose another with ESCAPE_WEB_PORT, for example: ESCAPE_WEB_PORT={args.port + 1} scripts/web")
        return
    if not args.site or not os.path.isdir(args.site):
        sys.exit(f"serve.py: no site folder {args.site!r}")
    Handler.site = os.path.abspath(args.site)
    Server.address_family = socket.AF_INET6 if ":" in args.bind else socket.AF_INET
    try:
        server = Server((args.bind, args.port), Handler)
    except OSError as e:
        sys.exit(f"Cannot listen on {args.bind}:{args.port} ({e.strerror}). "
                 f"Choose another port with ESCAPE_WEB_PORT, for example: ESCAPE_WEB_PORT={args.port + 1} scripts/web")
    host = f"[{args.bind}]" if ":" in args.bind else args.bind
    print(f"Serving {args.site} on http://{host}:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main(sys.argv)
