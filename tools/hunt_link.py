#!/usr/bin/env python3
"""A hunt's link and its script, one to the other: the desktop's --record files and the web
page's links are one format (the script, compressed with raw deflate and written in base64url
in the link's fragment, `#hunt=...`).

  tools/hunt_link.py to-link SCRIPT [--site URL]   prints the link that plays SCRIPT
  tools/hunt_link.py to-script LINK [-o FILE]      writes the link's script (LINK: the link,
                                                    or - to read it from standard input)

The script then replays with `ghosthunt --replay FILE` or `ghosthunt-sim --script FILE`. A link
is refused, with the reason, when it is not one (bad characters), is cut short, or would unpack
beyond what any hunt needs (the same limits as the page's).
"""
import argparse
import base64
import re
import sys
import zlib

FIELD = "hunt"
MAX_LINK_CHARS = 256 * 1024  # as the page: refused before any decoding
MAX_SCRIPT_BYTES = 2 * 1024 * 1024  # unpacking stops here
HEADER = b"# ghosthunt script "
DEFAULT_SITE = "http://127.0.0.1:8000/"  # where `./run web` serves the site


class LinkError(Exception):
    pass


def field_of(link):
    link = link.strip()
    fragment = link.split("#", 1)[1] if "#" in link else link
    for part in fragment.split("&"):
        if part.startswith(FIELD + "="):
            return part[len(FIELD) + 1:]
    raise LinkError("no hunt in this link: it has no #hunt= part")


def script_of_link(link):
    field = field_of(link)
    if len(field) > MAX_LINK_CHARS:
        raise LinkError("the link is far too large to be a hunt")
    if not re.fullmatch(r"[A-Za-z0-9_-]*", field) or len(field) % 4 == 1:
        raise LinkError("the link is damaged: it holds characters a hunt link never has")
    packed = base64.urlsafe_b64decode(field + "=" * (-len(field) % 4))
    inflater = zlib.decompressobj(-15)
    try:
        script = inflater.decompress(packed, MAX_SCRIPT_BYTES)
        if inflater.unconsumed_tail:
            raise LinkError("the link is far too large to be a hunt")
        script += inflater.flush()
    except zlib.error as e:
        raise LinkError(f"the link is cut short or damaged ({e})") from None
    if not inflater.eof:
        raise LinkError("the link is cut short or damaged")
    return script


def link_of_script(script, site=DEFAULT_SITE):
    if not script.startswith(HEADER):
        raise LinkError("not a recorded script: it does not open with '# ghosthunt script N' "
                        "(ghosthunt --record writes one)")
    deflater = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = deflater.compress(script) + deflater.flush()
    return site.split("#", 1)[0] + "#" + FIELD + "=" + base64.urlsafe_b64encode(packed).decode().rstrip("=")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="what", required=True)
    to_link = sub.add_parser("to-link", help="the link that plays a script")
    to_link.add_argument("script")
    to_link.add_argument("--site", default=DEFAULT_SITE, help=f"the game's page (default {DEFAULT_SITE})")
    to_script = sub.add_parser("to-script", help="the script a link plays")
    to_script.add_argument("link", help="the link, or - to read it from standard input")
    to_script.add_argument("-o", "--output", help="the script file to write (default: standard output)")
    args = parser.parse_args(argv)
    try:
        if args.what == "to-link":
            with open(args.script, "rb") as f:
                print(link_of_script(f.read(), args.site))
        else:
            link = sys.stdin.read() if args.link == "-" else args.link
            script = script_of_link(link)
            if args.output:
                with open(args.output, "wb") as f:
                    f.write(script)
            else:
                sys.stdout.buffer.write(script)
    except (LinkError, OSError) as e:
        print(f"hunt_link: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
