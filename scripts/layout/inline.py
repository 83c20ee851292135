"""Puts the scripts the first paint waits for into the page itself: each
<script src="NAME"></script> named on the command line becomes an inline
script, and the page's Content-Security-Policy allows it by its hash (and
allows no other inline script). One request less each on the way to the
first paint, no 'unsafe-inline'.

usage: python3 -m layout.inline PAGE_IN OUT SCRIPT...   (SCRIPT: a built script's
path; the page names it by its file name)"""

import base64
import hashlib
import os
import re
import sys

POLICY = re.compile(r'(<meta http-equiv="Content-Security-Policy" content="[^"]*script-src )'
                    r"'self'")


class InlineError(Exception):
    pass


def script_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def inline(page, scripts):
    """`page` with each of `scripts` ({file name: text}) inline and hashed."""
    hashes = []
    for name, text in scripts.items():
        tag = f'<script src="{name}"></script>'
        if page.count(tag) != 1:
            raise InlineError(f"the page does not load {name} once as {tag}")
        if re.search(r"</script|<!--", text, re.IGNORECASE):
            raise InlineError(f"{name} cannot stand inside a script element")
        text = text.rstrip("\n")
        page = page.replace(tag, "<script>" + text + "</script>")
        hashes.append(script_hash(text))
    page, found = POLICY.subn(lambda m: m.group(1) + "'self' " + " ".join(hashes), page)
    if found != 1:
        raise InlineError("the page has no Content-Security-Policy with script-src 'self'")
    return page


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    source, out, paths = argv[0], argv[1], argv[2:]
    try:
        with open(source, encoding="utf-8") as f:
            page = f.read()
        scripts = {}
        for path in paths:
            with open(path, encoding="utf-8") as f:
                scripts[os.path.basename(path)] = f.read()
        page = inline(page, scripts)
    except (OSError, InlineError) as error:
        print(f"layout.inline: {error}", file=sys.stderr)
        return 1
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
