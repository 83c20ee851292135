#!/usr/bin/env python3
"""Turns the dialog templates of the program's .rc files into the page's
layout: every dialog with its controls, ids, kinds, styles, texts and
positions in pixels, so the page draws each screen from the same templates as
the Windows program. (The dialog units, window classes and font the pixels
come from stay here: the page reads none of them.)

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

Ids may be written as names: `#define NAME NUMBER` lines of a header the
scripts include beside them (resources/resource.h) give their numbers.

The codes both sides of a binding use (notification codes, command ids,
event kinds, operation numbers) come from a C++ header of one-line
definitions, `inline constexpr int kBnClicked = 0;`, and become CAM_CODES
with the names in upper case (BN_CLICKED), together with the style bits the
page reads from the layout.

The facts the page shares with the C++ beyond those codes come the same
way: `--facts HEADER.h NAME,...` takes the named one-line definitions of a
number or a text (`inline constexpr const char* kSendSetFileName =
"CFG.BIN";`) into CAM_CODES too, and `--texts HEADER.h` turns a header of
text pairs (`inline constexpr TextPair kBrowserFolder = {"中文", "English"};`)
into CAM_TEXTS, keyed browserFolder, Chinese first.

A phone's first visit waits only for the first screen: with `--first ID
LATER.js` OUTPUT.js holds that dialog alone (ID a number or a name of the
header) and names the others and LATER.js in CAM_LAYOUT.later; LATER.js
adds them to CAM_LAYOUT.dialogs when the page runs it.

Usage: make_layout.py OUTPUT.js [--codes HEADER.h] [--facts HEADER.h NAME,...]...
                      [--texts HEADER.h] [--web-pictures] [--first ID LATER.js]
                      RC_FILE...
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


def number(arg, where, defines=None):
    if len(arg) == 1 and arg[0][0] == "num":
        return arg[0][1]
    if len(arg) == 1 and arg[0][0] == "word" and defines is not None:
        if arg[0][1] in defines:
            return defines[arg[0][1]]
        raise RcError(f"{where}: {arg[0][1]} is not defined")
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


def control(keyword, args, where, defines):
    if keyword == "CONTROL":
        if len(args) < 8:
            raise RcError(f"{where}: CONTROL needs text, id, class, style, x, y, cx, cy")
        text = text_of(args[0], where)
        ident = number(args[1], where, defines)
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
        ident = number(rest[0], where, defines)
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
# whose texts make the name, and the page's own text (a key of CAM_TEXTS)
# for the part a field holds. By the names of the resource header.
NAMED_BY_FRAME = {
    # The MMS APN edit: its frame, and "APN" as the list above it reads.
    "IDD_PARAMETER_PAGE": {"IDC_PARAM_MMS_APN_EDIT": ["IDC_PARAM_MMS_GROUP", "mmsApn"]},
    # The clock's six fields, after the clock's label.
    "IDD_CAMERA_SETUP": {
        "IDC_CAMERA_YEAR_EDIT": ["IDC_CAMERA_SET_CLOCK_LABEL", "clockYear"],
        "IDC_CAMERA_MONTH_EDIT": ["IDC_CAMERA_SET_CLOCK_LABEL", "clockMonth"],
        "IDC_CAMERA_DAY_EDIT": ["IDC_CAMERA_SET_CLOCK_LABEL", "clockDay"],
        "IDC_CAMERA_HOUR_EDIT": ["IDC_CAMERA_SET_CLOCK_LABEL", "clockHour"],
        "IDC_CAMERA_MINUTE_EDIT": ["IDC_CAMERA_SET_CLOCK_LABEL", "clockMinute"],
        "IDC_CAMERA_SECOND_EDIT": ["IDC_CAMERA_SET_CLOCK_LABEL", "clockSecond"],
    },
}


def named_by_frame(dialog, defines):
    """NAMED_BY_FRAME's entry for a dialog, in numbers; names that the
    resource header does not define stop the build."""
    for dialog_name, fields in NAMED_BY_FRAME.items():
        if defines.get(dialog_name) != dialog:
            continue
        try:
            return {defines[field]: [defines[frame], part]
                    for field, (frame, part) in fields.items()}
        except KeyError as missing:
            raise RcError(f"NAMED_BY_FRAME: {missing.args[0]} is not in the resource header")
    return None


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


RESOURCE_FILE = re.compile(r'^(\w+)\s+(ICON|BITMAP)\s+"([^"]+)"$')
DEFINE = re.compile(r"^#define\s+([A-Za-z_]\w*)\s+(0[xX][0-9a-fA-F]+|\d+)\b")


def read_defines(path, defines):
    """The header's `#define NAME NUMBER` lines into `defines`; a name given
    two numbers stops the build."""
    for number_, line in logical_lines(path):
        match = DEFINE.match(line)
        if not match:
            continue
        name, value = match.group(1), int(match.group(2), 0)
        if defines.get(name, value) != value:
            raise RcError(f"{path}:{number_}: {name} defined twice")
        defines[name] = value


def resource_id(word, where, defines):
    """A resource's id, written as a number or a name of the header."""
    if word.isdigit():
        return int(word)
    if word in defines:
        return defines[word]
    raise RcError(f"{where}: {word} is not defined")


def parse_file(path, dialogs, seen=None, files=None, defines=None):
    """Dialogs by id; icon and bitmap files by resource id into `files`."""
    seen = seen if seen is not None else set()
    files = files if files is not None else {}
    defines = defines if defines is not None else {}
    path = os.path.abspath(path)
    if path in seen:
        return dialogs
    seen.add(path)
    lines = list(logical_lines(path))
    i = 0
    while i < len(lines):
        number_, line = lines[i]
        where = f"{path}:{number_}"
        include = re.match(r'^#include\s+"([^"]+)"', line)
        if include:
            included = os.path.join(os.path.dirname(path), include.group(1))
            if included.endswith(".rc"):
                parse_file(included, dialogs, seen, files, defines)
            elif os.path.exists(included):
                # The resource header beside the script; a header made at
                # build time (the version) lies elsewhere and names no id.
                read_defines(included, defines)
            i += 1
            continue
        resource = RESOURCE_FILE.match(line)
        if resource:
            ident = resource_id(resource.group(1), where, defines)
            files[ident] = os.path.join(os.path.dirname(path), resource.group(3))
            i += 1
            continue
        header = DIALOG_HEADER.match(line)
        if not header:
            i += 1
            continue
        i = parse_dialog(lines, i, header, path, dialogs, defines)
    return dialogs


def parse_dialog(lines, i, header, path, dialogs, defines):
    number_, _ = lines[i]
    where = f"{path}:{number_}"
    ident = resource_id(header.group(1), where, defines)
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
        entry = control(keyword, split_args(tokens[1:]), where, defines)
        if any(c["id"] == entry["id"] for c in dialog["controls"]):
            raise RcError(f"{where}: control id {entry['id']} twice in dialog {ident}")
        dialog["controls"].append(entry)
        i += 1
    if i >= len(lines):
        raise RcError(f"{path}: dialog {ident} has no END")
    name_controls(dialog["controls"], named_by_frame(ident, defines))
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


FACT_LINE = re.compile(r'inline constexpr (?:const char\*|std::size_t|std::uint\d+_t|int) '
                       r'k([A-Z][A-Za-z0-9]*) = (0[xX][0-9a-fA-F]+|\d+|"(?:[^"\\]|\\.)*");')
C_ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "\\": "\\", "'": "'"}


def c_string(literals, where):
    """The text of adjacent C string literals, their escapes read."""
    out = []
    for body in re.findall(r'"((?:[^"\\]|\\.)*)"', literals):
        i = 0
        while i < len(body):
            if body[i] == "\\":
                if body[i + 1] not in C_ESCAPES:
                    raise RcError(f"{where}: escape \\{body[i + 1]} not read")
                out.append(C_ESCAPES[body[i + 1]])
                i += 2
            else:
                out.append(body[i])
                i += 1
    return "".join(out)


def facts(path, names):
    """The named definitions of `path` as CAM_CODES entries; a name the
    header does not define on one line stops the build."""
    found = {}
    with open(path, encoding="utf-8") as source:
        for line in source:
            match = FACT_LINE.fullmatch(line.strip())
            if match and "k" + match.group(1) in names:
                value = match.group(2)
                found[js_name(match.group(1))] = (
                    c_string(value, path) if value.startswith('"') else int(value, 0))
    missing = [n for n in names if js_name(n[1:]) not in found]
    if missing:
        raise RcError(f"{path}: no one-line definition of {', '.join(missing)}")
    return found


TEXT_STATEMENT = re.compile(r'inline constexpr TextPair k([A-Z][A-Za-z0-9]*) = '
                            r'\{\s*((?:"(?:[^"\\]|\\.)*"\s*)+),\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}\s*;')


def texts(path):
    """A header of text pairs as key -> [Chinese, English]. Comments,
    blank and preprocessor lines and the include of TextPair are skipped;
    any other statement stops the build."""
    with open(path, encoding="utf-8") as source:
        lines = [strip_comment(line).strip() for line in source]
    code = " ".join(line for line in lines if line and not line.startswith("#"))
    found = {}
    at = 0
    while code[at:].strip():
        match = TEXT_STATEMENT.match(code, at + len(code[at:]) - len(code[at:].lstrip()))
        if not match:
            raise RcError(f"{path}: not a text pair: {code[at:].strip()[:60]}")
        at = match.end()
        key = match.group(1)[0].lower() + match.group(1)[1:]
        if key in found:
            raise RcError(f"{path}: {key} defined twice")
        found[key] = [c_string(match.group(2), path), c_string(match.group(3), path)]
    if not found:
        raise RcError(f"{path}: no text pair")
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


def layout(paths, web_pictures=False, defines=None):
    dialogs = {}
    seen = set()
    files = {}
    defines = defines if defines is not None else {}
    for path in paths:
        parse_file(path, dialogs, seen, files, defines)
    name = web_name if web_pictures else os.path.basename
    return {"base": [BASE_X, BASE_Y], "dialogs": {str(k): v for k, v in sorted(dialogs.items())},
            "resources": {str(k): name(v) for k, v in sorted(files.items())},
            "resource_paths": [v for _, v in sorted(files.items())]}


def page_dialogs(dialogs):
    """The dialogs as the page reads them: without dialog units, window
    classes and font."""
    def strip(entry, *keys):
        return {k: v for k, v in entry.items() if k not in keys}
    return {k: dict(strip(d, "dlu", "font", "controls"),
                    controls=[strip(c, "dlu", "class") for c in d["controls"]])
            for k, d in dialogs.items()}


def split_first(data, first, later_name):
    """Keeps dialog `first` in `data`; returns the others, which `data` now
    names under "later" with the file that brings them."""
    key = str(first)
    if key not in data["dialogs"]:
        raise RcError(f"--first: no dialog {first}")
    later = {k: v for k, v in data["dialogs"].items() if k != key}
    data["dialogs"] = {key: data["dialogs"][key]}
    data["later"] = {"script": later_name, "dialogs": [int(k) for k in later]}
    return later


def main(argv):
    args = argv[2:]
    header, shared_facts, texts_header, web_pictures = None, [], None, False
    first, later_out = None, None
    while args and args[0] in ("--codes", "--facts", "--texts", "--web-pictures", "--first"):
        if args[0] == "--web-pictures":
            web_pictures, args = True, args[1:]
        elif args[0] == "--first" and len(args) >= 3:
            first, later_out, args = args[1], args[2], args[3:]
        elif len(args) < 2:
            break
        elif args[0] == "--codes":
            header, args = args[1], args[2:]
        elif args[0] == "--texts":
            texts_header, args = args[1], args[2:]
        elif len(args) >= 3:
            shared_facts.append((args[1], args[2].split(",")))
            args = args[3:]
        else:
            break
    if len(argv) < 2 or not args or args[0].startswith("--"):
        sys.stderr.write(__doc__)
        return 2
    later = None
    try:
        defines = {}
        data = layout(args, web_pictures, defines)
        if first is not None:
            ident = resource_id(first, "--first", defines)
            later = split_first(data, ident, os.path.basename(later_out))
        shared = codes(header) if header else None
        for fact_header, names in shared_facts:
            shared = shared if shared is not None else {}
            for name, value in facts(fact_header, names).items():
                if name in shared:
                    raise RcError(f"{fact_header}: {name} is a code already")
                shared[name] = value
        page_texts = texts(texts_header) if texts_header else None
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
    data["dialogs"] = page_dialogs(data["dialogs"])
    later = page_dialogs(later) if later is not None else None
    text = "// Generated from the dialog templates by make_layout.py; do not edit.\n"
    text += "var CAM_LAYOUT = " + json.dumps(data, ensure_ascii=False, separators=(",", ":")) + ";\n"
    if shared is not None:
        text += "var CAM_CODES = " + json.dumps(shared, separators=(",", ":")) + ";\n"
    if page_texts is not None:
        text += ("var CAM_TEXTS = " +
                 json.dumps(page_texts, ensure_ascii=False, separators=(",", ":")) + ";\n")
    try:
        with open(argv[1], "w", encoding="utf-8") as out:
            out.write(text)
        if later is not None:
            with open(later_out, "w", encoding="utf-8") as out:
                out.write("// Generated from the dialog templates by make_layout.py; do not edit.\n"
                          "Object.assign(CAM_LAYOUT.dialogs, " +
                          json.dumps(later, ensure_ascii=False, separators=(",", ":")) + ");\n")
    except OSError as error:
        sys.stderr.write(f"make_layout: {error}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
