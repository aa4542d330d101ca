"""Writes the compressed copies a web server sends in place of the site's files.

    compress_site.py GZIP BROTLI SITE_DIR STAMP

For every file of SITE_DIR but pictures, NAME.gz (gzip -9) and NAME.br (brotli -q 11) are written
beside it when they are smaller than the file by at least a twentieth; a copy that would save
less, or whose file is gone, is removed. A copy newer than its file is kept. STAMP is touched.
"""
import os
import subprocess
import sys

# Already compressed: a second pass saves nothing.
SKIP = (".png", ".jpg", ".br", ".gz")
WORTH = 0.95


def compress(command, source, target):
    if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source):
        return
    with open(target + ".part", "wb") as out:
        result = subprocess.run(command + [source], stdout=out, stderr=subprocess.PIPE)
    if result.returncode != 0:
        os.remove(target + ".part")
        sys.exit(f"compress_site.py: {command[0]} failed on {source}: {result.stderr.decode(errors='replace')}")
    if os.path.getsize(target + ".part") > WORTH * os.path.getsize(source):
        os.remove(target + ".part")
        if os.path.exists(target):
            os.remove(target)
        return
    os.replace(target + ".part", target)


def main(argv):
    if len(argv) != 5:
        sys.exit("usage: compress_site.py GZIP BROTLI SITE_DIR STAMP")
    gzip, brotli, site, stamp = argv[1:]
    names = sorted(os.listdir(site))
    for name in names:
        path = os.path.join(site, name)
        if name.endswith((".br", ".gz")):
            if not os.path.isfile(path[:-3]):
                os.remove(path)
            continue
        if not os.path.isfile(path) or name.endswith(SKIP) or name.endswith(".part"):
            continue
        compress([gzip, "-9", "-n", "-c"], path, path + ".gz")
        compress([brotli, "-q", "11", "-c"], path, path + ".br")
    with open(stamp, "w", encoding="utf-8"):
        pass


if __name__ == "__main__":
    main(sys.argv)
