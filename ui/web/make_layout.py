#!/usr/bin/env python3
"""Turns the dialog templates of the program's .rc files into the page's
layout: every dialog with its controls, ids, kinds, styles, texts and
positions, in dialog units and in pixels, so the page draws each screen from
the same templates as the Windows program.

Dialog units become pixels as the Windows dialog manager maps them for the
templates' font, "MS Shell Dlg" 8 pt at 96 DPI: base units 6 x 13, each
coordinate and size mapped on its own with MulDiv (rounding half away from
zero).

Icons and bitmaps come along as resource id -> file name, copied beside the
output, so the page shows the same pictures. With --web-pictures they come
in a web format instead, the same pixels in fewer bytes: a bitmap as
lossless WebP (ImageMagick, cwebp), an icon as PNG of the frame a browser
draws from it (the largest, in the most colours), also put into the layout
as a data URL.

The codes both sides of a binding use (notification codes, command ids,
event kinds, operation numbers) come from a C++ header of one-line
definitions, `inline constexpr int kBnClicked = 0;`, and become CAM_CODES
with the names in upper case (BN_CLICKED), together with the style bits the
page reads from the layout.

Usage: make_layout.py OUTPUT.js [--codes HEADER.h] [--web-pictures] RC_FILE...
(includes are followed)
"""

import base64
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

# Window, dialog and control style bits the templates use (winuser.h).
STYLE_BITS = {
    "WS_POPUP": 0x80000000, "WS_CHILD": 0x40000000, "WS_VISIBLE": 0x10000000,
    "WS_DISABLED": 0x08000000, "WS_CAPTION": 0x00C00000, "WS_BORDER": 0x00800000,
    "WS_DLGFRAME": 0x00400000, "WS_VSCROLL": 0x00200000, "WS_HSCROLL": 0x00100000,
    "WS_SYSMENU": 0x00080000, "WS_GROUP": 0x00020000, "WS_TABSTOP": 0x00010000,
    "DS_3DLOOK": 0x0004, "DS_FIXEDSYS": 0x0008, "DS_SETFONT": 0x0040, "DS_MODALFRAME": 0x0080,
    "DS_CENTER": 0x0800, "DS_SHELLFONT": 0x0048,
    "ES_LEFT": 0x0000, "ES_CENTER": 0x0001, "ES_RIGHT": 0x0002, "ES_PASSWORD": 0x0020,
    "ES_AUTOHSCROLL": 0x0080, "ES_READONLY": 0x0800, "ES_NUMBER": 0x2000,
    "CBS_SIMPLE": 0x0001, "CBS_DROPDOWN": 0x0002, "CBS_DROPDOWNLIST": 0x0003,
    "CBS_AUTOHSCROLL": 0x0040, "CBS_SORT": 0x0100, "CBS_HASSTRINGS": 0x0200,
    "BS_PUSHBUTTON": 0x0000, "BS_DEFPUSHBUTTON": 0x0001, "BS_CHECKBOX": 0x0002,
    "BS_AUTOCHECKBOX": 0x0003, "BS_GROUPBOX": 0x0007,
    "SS_LEFT": 0x0000, "SS_CENTER": 0x0001, "SS_RIGHT": 0x0002,
}
WS_CHILD_VISIBLE = STYLE_BITS["WS_CHILD"] | STYLE_BITS["WS_VISIBLE"]

# Control statements: class, default style (the resource compiler's), and
# whether the statement carries a text before the id.
STATEMENTS = {
    "LTEXT": ("Static", 0x0000 | STYLE_BITS["WS_GROUP"], True),
    "CTEXT": ("Static", 0x0001 | STYLE_BITS["WS_GROUP"], True),
    "RTEXT": ("Static", 0x0002 | STYLE_BITS["WS_GROUP"], True),
    "EDITTEXT": ("Edit", STYLE_BITS["WS_BORDER"] | STYLE_BITS["WS_TABSTOP"], False),
    "COMBOBOX": ("ComboBox", 0x0001 | STYLE_BITS["WS_TABSTOP"], False),
    "PUSHBUTTON": ("Button", 0x0000 | STYLE_BITS["WS_TABSTOP"], True),
    "DEFPUSHBUTTON": ("Button", 0x0001 | STYLE_BITS["WS_TABSTOP"], True),
    "AUTOCHECKBOX": ("Button", 0x0003 | STYLE_BITS["WS_TABSTOP"], True),
    "GROUPBOX": ("Button", 0x0007, True),
}

# "MS Shell Dlg" 8 pt at 96 DPI.
BASE_X = 6
BASE_Y = 13


class RcError(Exception):
    pass


def mul_div(number, numerator, denominator):
    """MulDiv: the product divided, rounded half away from zero."""
    product = number * numerator
    half = denominator // 2
    if product >= 0:
        return (product + half) // denominator
    return -((-product + half) // denominator)


def to_pixels(x, y, cx, cy):
    return [mul_div(x, BASE_X, 4), mul_div(y, BASE_Y, 8),
            mul_div(cx, BASE_X, 4), mul_div(cy, BASE_Y, 8)]


TOKEN = re.compile(r'\s*(?:("(?:[^"]|"")*")|(0[xX][0-9a-fA-F]+|\d+)|([A-Za-z_][A-Za-z0-9_]*)|(\||,|-))')


def tokenize(text, where):
    tokens = []
    pos = 0
    text = text.rstrip()
    while pos < len(text):
        match = TOKEN.match(text, pos)
        if not match:
            raise RcError(f"{where}: cannot read {text[pos:].strip()!r}")
        string, number, word, mark = match.groups()
        if string is not None:
            tokens.append(("str", unescape(string[1:-1])))
        elif number is not None:
            tokens.append(("num", int(number, 0)))
        elif word is not None:
            tokens.append(("word", word))
        else:
            tokens.append(("mark", mark))
        pos = match.end()
    return tokens


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c == '"' and body[i + 1:i + 2] == '"':
            out.append('"')
            i += 2
            continue
        if c == "\\" and i + 1 < len(body):
            nxt = body[i + 1]
            out.append({"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"'}.get(nxt, "\\" + nxt))
            i += 2
            continue
        out.append(c)
        i += 1
    return "".join(out)


def split_args(tokens):
    """Comma-separated arguments; each a list of tokens."""
    args = [[]]
    for token in tokens:
        if token == ("mark", ","):
            args.append([])
        else:
            args[-1].append(token)
    return args


def number(arg, where):
    if len(arg) == 1 and arg[0][0] == "num":
        return arg[0][1]
    if len(arg) == 2 and arg[0] == ("mark", "-") and arg[1][0] == "num":
        return -arg[1][1]
    raise RcError(f"{where}: a number expected, not {arg!r}")


def text_of(arg, where):
    if len(arg) == 1 and arg[0][0] == "str":
        return arg[0][1]
    raise RcError(f"{where}: a quoted text expected")


def style(arg, base, where):
    """A style expression: flags joined by |, NOT clearing the flag after it."""
    value = base
    i = 0
    expect_flag = True
    while i < len(arg):
        kind, token = arg[i]
        if expect_flag:
            negate = kind == "word" and token == "NOT"
            if negate:
                i += 1
                if i >= len(arg):
                    raise RcError(f"{where}: NOT without a flag")
                kind, token = arg[i]
            if kind == "num":
                bits = token
            elif kind == "word" and token in STYLE_BITS:
                bits = STYLE_BITS[token]
            else:
                raise RcError(f"{where}: unknown style {token!r}")
            value = (value & ~bits) if negate else (value | bits)
            expect_flag = False
        elif (kind, token) == ("mark", "|"):
            expect_flag = True
        else:
            raise RcError(f"{where}: '|' expected in a style, not {token!r}")
        i += 1
    if expect_flag and arg:
        raise RcError(f"{where}: a style ends with '|'")
    return value & 0xFFFFFFFF


def kind_of(cls, value):
    """The page's kind of control for a window class and style."""
    low = value & 0x0F
    if cls == "Static":
        return {0: "ltext", 1: "ctext", 2: "rtext"}.get(low & 0x3, "ltext")
    if cls == "Edit":
        return "edit"
    if cls == "ComboBox":
        return "combobox"
    if cls == "Button":
        kinds = {0: "pushbutton", 1: "defpushbutton", 2: "checkbox", 3: "checkbox", 7: "groupbox"}
        if low in kinds:
            return kinds[low]
    raise RcError(f"no page kind for class {cls} with style 0x{value:08X}")


def control(keyword, args, where):
    if keyword == "CONTROL":
        if len(args) < 8:
            raise RcError(f"{where}: CONTROL needs text, id, class, style, x, y, cx, cy")
        text = text_of(args[0], where)
        ident = number(args[1], where)
        cls = text_of(args[2], where)
        value = style(args[3], WS_CHILD_VISIBLE, where)
        box = [number(a, where) for a in args[4:8]]
    else:
        cls, base, has_text = STATEMENTS[keyword]
        if has_text:
            text, rest = text_of(args[0], where), args[1:]
        else:
            text, rest = "", args
        if len(rest) < 5:
            raise RcError(f"{where}: {keyword} needs an id and x, y, cx, cy")
        ident = number(rest[0], where)
        box = [number(a, where) for a in rest[1:5]]
        value = style(rest[5], base | WS_CHILD_VISIBLE, where) if len(rest) > 5 else base | WS_CHILD_VISIBLE
    return {
        "id": ident,
        "kind": kind_of(cls, value),
        "class": cls,
        "text": text,
        "style": value,
        "dlu": box,
        "px": to_pixels(*box),
        "visible": bool(value & STYLE_BITS["WS_VISIBLE"]),
        "disabled": bool(value & STYLE_BITS["WS_DISABLED"]),
        "tabstop": bool(value & STYLE_BITS["WS_TABSTOP"]),
    }


LABELS = ("ltext", "ctext", "rtext")
NAMED_BY_LABEL = ("edit", "combobox")
# A list's height in the template is that of its dropped list; closed, it
# is about one edit tall.
CLOSED_LIST_HEIGHT = 13
# Dialog units a label may reach into the row or column of its control.
SLACK = 2

# Fields with no label of their own, named from their frame: the controls
# whose texts make the name, and the page's own text (a key of TEXTS in
# page.js) for the part a field holds.
NAMED_BY_FRAME = {
    # The MMS APN edit: its frame, and "APN" as the list above it reads.
    107: {40036: [40026, "mmsApn"]},
    # The clock's six fields, after the clock's label.
    113: {40039: [40036, "clockYear"], 40040: [40036, "clockMonth"],
          40042: [40036, "clockDay"], 40043: [40036, "clockHour"],
          40044: [40036, "clockMinute"], 40045: [40036, "clockSecond"]},
}


def holds(frame, entry):
    """True when the control's top left corner lies in the frame (a list's
    height in the template is that of its dropped list)."""
    x, y, cx, cy = frame["dlu"]
    return x <= entry["dlu"][0] < x + cx and y <= entry["dlu"][1] < y + cy


def box(entry):
    """left, top, right, bottom in dialog units, a list closed."""
    x, y, cx, cy = entry["dlu"]
    if entry["kind"] == "combobox":
        cy = min(cy, CLOSED_LIST_HEIGHT)
    return x, y, x + cx, y + cy


def name_controls(controls, named_by_frame=None):
    """Gives each edit and list `labels`: the ids of the controls whose texts
    name it, as an owner reads the screen. Its own label is the text beside
    it on its left, or right above it; a field in a grid (a label on its
    row's left and one over its column, above fields lined up with it)
    takes both. A label counts only in
    the field's own frame, shown, with a letter or digit (not a separator),
    and not a check box's caption. A field without one is named by the
    smallest frame that holds it; `named_by_frame` (id -> labels) names
    the fields that have no label of their own. Empty when nothing names
    it."""
    frames = [c for c in controls if c["kind"] == "groupbox"]

    def frame_of(entry):
        holding = [f for f in frames if f is not entry and holds(f, entry)]
        return min(holding, key=lambda f: f["dlu"][2] * f["dlu"][3]) if holding else None

    def same_row(a, b):
        top, bottom = max(box(a)[1], box(b)[1]), min(box(a)[3], box(b)[3])
        return bottom - top >= min(box(a)[3] - box(a)[1], box(b)[3] - box(b)[1]) / 2

    def caption(static):
        return any(c["kind"] == "checkbox" and same_row(c, static)
                   and 0 <= box(static)[0] - box(c)[2] <= SLACK for c in controls)

    labels = [c for c in controls if c["kind"] in LABELS and c["visible"]
              and re.search(r"\w", c["text"]) and not caption(c)]
    for entry in controls:
        if entry["kind"] not in NAMED_BY_LABEL:
            continue
        if named_by_frame and entry["id"] in named_by_frame:
            entry["labels"] = list(named_by_frame[entry["id"]])
            continue
        frame = frame_of(entry)
        left_, top, right, _ = box(entry)
        beside = [s for s in labels if frame_of(s) is frame and same_row(s, entry)
                  and box(s)[2] <= left_ + SLACK and box(s)[0] < left_]
        # What lies above the field in its column, nearest first.
        column = sorted((c for c in controls if c is not entry and c["kind"] != "groupbox"
                         and frame_of(c) is frame and box(c)[3] <= top + SLACK
                         and box(c)[0] < right and left_ < box(c)[2]),
                        key=lambda c: -box(c)[3])
        # A grid's column head: over fields that line up with this one.
        head = None
        for c in column:
            if c in labels:
                head = c
                break
            if abs(box(c)[0] - left_) > SLACK:
                break
        left = max(beside, key=lambda s: box(s)[2]) if beside else None
        if left is not None and head is not None:
            names = [left, head]
        elif column and column[0] in labels:
            names = [column[0]]
        elif left is not None:
            names = [left]
        else:
            names = [frame] if frame is not None else []
        entry["labels"] = [c["id"] for c in names]


def logical_lines(path):
    """Lines without comments, a statement continued over lines joined."""
    with open(path, encoding="utf-8") as source:
        raw = source.read().splitlines()
    pending, start = "", 0
    for number_, line in enumerate(raw, 1):
        line = strip_comment(line).rstrip()
        if not pending:
            start = number_
        pending = (pending + " " + line.strip()) if pending else line
        if pending.endswith((",", "|")) or re.search(r"\bNOT$", pending):
            continue
        if pending.strip():
            yield start, pending.strip()
        pending = ""
    if pending.strip():
        yield start, pending.strip()


def strip_comment(line):
    out, in_string, i = [], False, 0
    while i < len(line):
        c = line[i]
        if c == '"':
            in_string = not in_string
        elif not in_string and line.startswith("//", i):
            break
        out.append(c)
        i += 1
    return "".join(out)


DIALOG_HEADER = re.compile(r"^(\w+)\s+DIALOGEX\b(.*)$")


RESOURCE_FILE = re.compile(r'^(\d+)\s+(ICON|BITMAP)\s+"([^"]+)"$')


def parse_file(path, dialogs, seen=None, files=None):
    """Dialogs by id; icon and bitmap files by resource id into `files`."""
    seen = seen if seen is not None else set()
    files = files if files is not None else {}
    path = os.path.abspath(path)
    if path in seen:
        return dialogs
    seen.add(path)
    lines = list(logical_lines(path))
    i = 0
    while i < len(lines):
        number_, line = lines[i]
        where = f"{path}:{number_}"
        # Templates come only from .rc files; other headers (the generated
        # version) hold no dialogs.
        include = re.match(r'^#include\s+"([^"]+\.rc)"', line)
        if include:
            parse_file(os.path.join(os.path.dirname(path), include.group(1)), dialogs, seen, files)
            i += 1
            continue
        resource = RESOURCE_FILE.match(line)
        if resource:
            files[int(resource.group(1))] = os.path.join(os.path.dirname(path), resource.group(3))
            i += 1
            continue
        header = DIALOG_HEADER.match(line)
        if not header:
            i += 1
            continue
        i = parse_dialog(lines, i, header, path, dialogs)
    return dialogs


def parse_dialog(lines, i, header, path, dialogs):
    number_, _ = lines[i]
    where = f"{path}:{number_}"
    if not header.group(1).isdigit():
        raise RcError(f"{where}: dialogs are named by number")
    ident = int(header.group(1))
    box = [number(a, where) for a in split_args(tokenize(header.group(2), where))[:4]]
    if len(box) != 4:
        raise RcError(f"{where}: DIALOGEX needs x, y, cx, cy")
    dialog = {"id": ident, "dlu": box, "px": to_pixels(*box), "caption": "", "style": 0,
              "font": None, "controls": []}
    i += 1
    while i < len(lines) and lines[i][1] != "BEGIN":
        n, line = lines[i]
        where = f"{path}:{n}"
        word, _, rest = line.partition(" ")
        args = split_args(tokenize(rest, where))
        if word == "STYLE":
            dialog["style"] = style(args[0], 0, where)
        elif word == "CAPTION":
            dialog["caption"] = text_of(args[0], where)
        elif word == "FONT":
            dialog["font"] = {"size": number(args[0], where), "face": text_of(args[1], where)}
        else:
            raise RcError(f"{where}: unknown dialog statement {word}")
        i += 1
    if i >= len(lines):
        raise RcError(f"{path}: dialog {ident} has no BEGIN")
    i += 1
    while i < len(lines) and lines[i][1] != "END":
        n, line = lines[i]
        where = f"{path}:{n}"
        tokens = tokenize(line, where)
        keyword = tokens[0][1] if tokens and tokens[0][0] == "word" else None
        if keyword != "CONTROL" and keyword not in STATEMENTS:
            raise RcError(f"{where}: unknown control statement {line.split()[0]}")
        entry = control(keyword, split_args(tokens[1:]), where)
        if any(c["id"] == entry["id"] for c in dialog["controls"]):
            raise RcError(f"{where}: control id {entry['id']} twice in dialog {ident}")
        dialog["controls"].append(entry)
        i += 1
    if i >= len(lines):
        raise RcError(f"{path}: dialog {ident} has no END")
    name_controls(dialog["controls"], NAMED_BY_FRAME.get(ident))
    if ident in dialogs:
        raise RcError(f"{where}: dialog {ident} defined twice")
    dialogs[ident] = dialog
    return i + 1


# The style bits the page tests in a control's style.
PAGE_STYLE_BITS = ["ES_CENTER", "ES_RIGHT", "ES_PASSWORD", "ES_READONLY", "ES_NUMBER",
                   "CBS_DROPDOWN", "CBS_DROPDOWNLIST"]

CODE_LINE = re.compile(r"inline constexpr int k([A-Z][A-Za-z0-9]*) = (0[xX][0-9a-fA-F]+|-?\d+);")


def js_name(name):
    """kCbnSelEndOk's name part -> CBN_SEL_END_OK."""
    return re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name).upper()


def codes(path):
    """The header's definitions as name -> value. Comments, blank lines and
    preprocessor lines are skipped; any other line stops the build, so a
    code written another way is never silently left out of the page."""
    found = {}
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            text = line.strip()
            if not text or text.startswith("//") or text.startswith("#"):
                continue
            match = CODE_LINE.fullmatch(text)
            if not match:
                raise RcError(f"{path}:{number}: not a code definition: {text}")
            name = js_name(match.group(1))
            if name in found:
                raise RcError(f"{path}:{number}: {name} defined twice")
            found[name] = int(match.group(2), 0)
    if not found:
        raise RcError(f"{path}: no code definition")
    for bit in PAGE_STYLE_BITS:
        found[bit] = STYLE_BITS[bit]
    return found


# A picture's web form, by the resource file's extension.
WEB_FORMS = {".bmp": ".webp", ".ico": ".png"}


def web_name(path):
    stem, ext = os.path.splitext(os.path.basename(path))
    return stem + WEB_FORMS.get(ext.lower(), ext)


def icon_frame(path):
    """The index of the frame a browser draws from an icon file: the largest,
    then the one with the most bits per pixel."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 6 or struct.unpack_from("<HHH", data)[:2] != (0, 1):
        raise RcError(f"{path}: not an icon file")
    count = struct.unpack_from("<H", data, 4)[0]
    if count == 0 or len(data) < 6 + 16 * count:
        raise RcError(f"{path}: no icon in it")
    frames = []
    for index in range(count):
        width, height, _, _, _, bits = struct.unpack_from("<BBBBHH", data, 6 + 16 * index)
        frames.append(((width or 256) * (height or 256), bits, -index))
    return -max(frames)[2]


def write_web_picture(source, out):
    """Writes the web form of picture `source` to `out`, pixel for pixel,
    with nothing of the moment in it."""
    ext = os.path.splitext(source)[1].lower()
    png = ["-strip", "-define", "png:exclude-chunks=date,time"]
    if ext == ".ico":
        subprocess.run(["convert", f"{source}[{icon_frame(source)}]", *png, "png:" + out],
                       check=True)
        return
    if ext != ".bmp":
        shutil.copyfile(source, out)
        return
    with tempfile.TemporaryDirectory() as work:
        lossless = os.path.join(work, "picture.png")
        subprocess.run(["convert", source, *png, "png:" + lossless], check=True)
        subprocess.run(["cwebp", "-quiet", "-lossless", "-exact", "-z", "9", "-metadata", "none",
                        lossless, "-o", out], check=True)


def layout(paths, web_pictures=False):
    dialogs = {}
    seen = set()
    files = {}
    for path in paths:
        parse_file(path, dialogs, seen, files)
    name = web_name if web_pictures else os.path.basename
    return {"base": [BASE_X, BASE_Y], "dialogs": {str(k): v for k, v in sorted(dialogs.items())},
            "resources": {str(k): name(v) for k, v in sorted(files.items())},
            "resource_paths": [v for _, v in sorted(files.items())]}


def main(argv):
    args = argv[2:]
    header = None
    if len(args) >= 2 and args[0] == "--codes":
        header = args[1]
        args = args[2:]
    web_pictures = bool(args) and args[0] == "--web-pictures"
    if web_pictures:
        args = args[1:]
    if len(argv) < 2 or not args:
        sys.stderr.write(__doc__)
        return 2
    try:
        data = layout(args, web_pictures)
        shared = codes(header) if header else None
    except (RcError, OSError) as error:
        sys.stderr.write(f"make_layout: {error}\n")
        return 1
    if not data["dialogs"]:
        sys.stderr.write("make_layout: no dialog template found\n")
        return 1
    sources = data.pop("resource_paths")
    # The pictures go beside the layout, under the names it gives them. In
    # web form an icon also comes inside the layout, as a data URL: the
    # title bars show it without a request of their own, so the browser
    # fetches the file once, for its own icon.
    folder = os.path.dirname(os.path.abspath(argv[1]))
    for key, source in zip(list(data["resources"]), sources):
        try:
            if not web_pictures:
                shutil.copyfile(source, os.path.join(folder, os.path.basename(source)))
                continue
            out = os.path.join(folder, web_name(source))
            write_web_picture(source, out)
            if out.endswith(".png"):
                with open(out, "rb") as f:
                    data["resources"][key] = ("data:image/png;base64," +
                                              base64.b64encode(f.read()).decode("ascii"))
        except (OSError, RcError, subprocess.CalledProcessError) as error:
            sys.stderr.write(f"make_layout: {error}\n")
            return 1
    text = "// Generated from the dialog templates by make_layout.py; do not edit.\n"
    text += "var CAM_LAYOUT = " + json.dumps(data, ensure_ascii=False, separators=(",", ":")) + ";\n"
    if shared is not None:
        text += "var CAM_CODES = " + json.dumps(shared, separators=(",", ":")) + ";\n"
    try:
        with open(argv[1], "w", encoding="utf-8") as out:
            out.write(text)
    except OSError as error:
        sys.stderr.write(f"make_layout: {error}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
