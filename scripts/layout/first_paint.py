"""Main Setup in the page's first paint: the dialog as dialogs.js builds it
for the first screen, with the texts, rows and pictures the screen sets at
its first opening, written into index.html at build time; its positions as
CSS (the page's Content-Security-Policy takes no style attribute); and the
state the script at the end of the body (drawn.js) puts in before the
first paint: the other language's texts, the chosen rows, the focus.

The screen's texts and rows are read from the header the C++ reads
(ui/main_setup_texts.h), its file version from version.h, the close box's
name from the page's texts, so the drawn screen is the program's own."""

import html
import json
import os
import re

from . import RcError
from .headers import c_string
from .rc import resource_id, strip_comment

# The serial number the module gives its first dialog (ui/web/main.cpp).
FIRST_SERIAL = 1
# dialogs.js: the closed height of a combo box, the frame's top line through
# the middle of its text.
COMBO_HEIGHT = 21
GROUP_TOP = 6
LINE_HEIGHT = 13
MARKER = "<!--first-paint-->"
DRAWN = "#desk > .dialog[data-drawn]"

STRING = r'"(?:[^"\\]|\\.)*"'


def header_code(path):
    with open(path, encoding="utf-8") as source:
        lines = [strip_comment(line).strip() for line in source]
    return " ".join(line for line in lines if line and not line.startswith("#"))


def definition(code, path, kind, name, value_pattern):
    match = re.search(r"inline constexpr " + kind + r" " + name + r"(?:\[\])? = (" +
                      value_pattern + r");", code)
    if not match:
        raise RcError(f"{path}: no definition of {name} read")
    return match.group(1)


def number(word, path, defines):
    return int(word) if re.fullmatch(r"-?\d+", word) else resource_id(word, path, defines)


def screen_texts(path, defines):
    """What the screen sets at its first opening, from its header."""
    code = header_code(path)
    pair = r"\{\s*(" + STRING + r")\s*,\s*(" + STRING + r")\s*\}"

    def text_pair(value):
        match = re.fullmatch(pair, value.strip())
        return [c_string(match.group(1), path), c_string(match.group(2), path)]

    def rows(name):
        value = definition(code, path, r"const char\*", name, r"\{[^}]*\}")
        return [c_string(s, path) for s in re.findall(STRING, value)]

    def integer(name):
        return number(definition(code, path, "int", name, r"[A-Za-z0-9_]+"), path, defines)

    texts = definition(code, path, "MainSetupText", "kMainSetupTexts", r"\{.*?\}\s*,?\s*\}")
    entries = re.findall(r"\{\s*([A-Za-z0-9_]+)\s*,\s*(" + pair + r")\s*\}", texts)
    if not entries:
        raise RcError(f"{path}: kMainSetupTexts holds no text read")
    logo = ["X", "Y", "Width", "Height"]
    return {
        "caption": text_pair(definition(code, path, "TextPair", "kMainSetupCaption", pair)),
        "texts": [(number(ident, path, defines), text_pair(value)) for ident, value, *_ in entries],
        "version_label": integer("kMainSetupVersionLabel"),
        "language_list": integer("kMainSetupLanguageList"),
        "model_list": integer("kMainSetupModelList"),
        "language_rows": rows("kMainSetupLanguageRows"),
        "model_rows": rows("kMainSetupModelRows"),
        "icon": integer("kMainSetupIcon"),
        "logo": integer("kMainSetupLogo"),
        "logo_rect": [integer("kMainSetupLogo" + part) for part in logo],
    }


def version_text(path):
    """CAMSETUP_FILE_VERSION_TEXT of the generated version.h."""
    with open(path, encoding="utf-8") as source:
        for line in source:
            match = re.fullmatch(r"#define CAMSETUP_FILE_VERSION_TEXT (" + STRING + r")\s*", line)
            if match:
                return c_string(match.group(1), path)
    raise RcError(f"{path}: no CAMSETUP_FILE_VERSION_TEXT")


def model_index(path):
    """The model a run starts with (ModelIndex in ui/run_state.h)."""
    with open(path, encoding="utf-8") as source:
        match = re.search(r"\bint ModelIndex = (\d+);", source.read())
    if not match:
        raise RcError(f"{path}: no ModelIndex")
    return int(match.group(1))


def home(spec):
    """Where dialogs.js places what is seen of the control."""
    x, y, w, h = spec["px"]
    if spec["kind"] == "groupbox":
        return [x, y + GROUP_TOP, w, h - GROUP_TOP]
    if spec["kind"] == "combobox":
        return [x, y, w, COMBO_HEIGHT]
    return [x, y, w, h]


def attrs(pairs):
    out = ""
    for name, value in pairs:
        if value is None:
            continue
        out += f' {name}="{html.escape(str(value), quote=True)}"' if value != "" else f' {name}=""'
    return out


class Screen:
    """The first screen's dialog and what its first opening sets."""

    def __init__(self, dialog, texts, version, codes):
        self.dialog = dialog
        self.codes = codes
        self.texts = texts
        self.labels = {}  # id -> [Chinese, English], as the screen sets them
        for ident, pair in texts["texts"]:
            self.labels[ident] = pair
        self.labels[texts["version_label"]] = [version, version]
        self.specs = {spec["id"]: spec for spec in dialog["controls"]}
        for ident in self.labels:
            if ident not in self.specs:
                raise RcError(f"the screen sets a text on control {ident}, not in its template")

    def text_id(self, ident):
        return f"d{FIRST_SERIAL}-{ident}"


def dropdown(spec, codes):
    return (spec["style"] & codes["CBS_DROPDOWNLIST"]) == codes["CBS_DROPDOWN"]


def control_html(screen, spec, rows, language):
    """One control as dialogs.js build() makes it, with the screen's text."""
    kind, ident = spec["kind"], spec["id"]
    text = screen.labels.get(ident, [spec["text"], spec["text"]])[language]
    tab = None
    disabled = "" if spec["disabled"] else None
    hidden = "" if not spec["visible"] else None
    names = None
    if spec.get("labels"):
        if any(not isinstance(label, int) for label in spec["labels"]):
            raise RcError(f"control {ident}: a part's name is not drawn before the module")
        names = " ".join(screen.text_id(label) for label in spec["labels"])
    if kind in ("ltext", "ctext", "rtext"):
        line = " line" if spec["px"][3] < 2 * LINE_HEIGHT else ""
        return (f'<div{attrs([("class", "static " + kind + line), ("id", screen.text_id(ident)), ("data-id", ident), ("disabled", disabled), ("hidden", hidden)])}>'
                f"{html.escape(text, quote=False)}</div>")
    if kind == "groupbox":
        return (f'<div{attrs([("class", "group"), ("data-id", ident), ("disabled", disabled), ("hidden", hidden)])}>'
                f'<span class="legend" id="{screen.text_id(ident)}">{html.escape(text, quote=False)}</span></div>')
    if kind in ("pushbutton", "defpushbutton"):
        tab = 0 if spec["tabstop"] else -1
        name = "push default" if kind == "defpushbutton" else "push"
        return (f'<button{attrs([("class", name), ("type", "button"), ("data-id", ident), ("tabindex", tab), ("disabled", disabled), ("hidden", hidden)])}>'
                f"{html.escape(text, quote=False)}</button>")
    if kind == "combobox":
        tab = 0 if spec["tabstop"] else -1
        options = "".join(f"<option>{html.escape(row, quote=False)}</option>" for row in rows)
        if not dropdown(spec, screen.codes):
            return (f'<select{attrs([("class", "combo"), ("data-id", ident), ("tabindex", tab), ("aria-labelledby", names), ("disabled", disabled), ("hidden", hidden)])}>'
                    f"{options}</select>")
        box_class = "combo-box disabled" if spec["disabled"] else "combo-box"
        return (f'<div{attrs([("class", box_class), ("hidden", hidden)])}>'
                f'<select{attrs([("class", "combo"), ("data-id", ident), ("tabindex", -1), ("aria-labelledby", names), ("disabled", disabled), ("hidden", hidden)])}>'
                f"{options}</select>"
                f'<input{attrs([("class", "combo-edit"), ("type", "text"), ("autocomplete", "off"), ("spellcheck", "false"), ("tabindex", tab), ("aria-labelledby", names), ("disabled", disabled)])}></div>')
    raise RcError(f"control {ident}: a {kind} is not drawn before the module")


def paint(dialog, texts, version, model, codes, resources, close_pair, entry_import):
    """(dialog HTML, CSS, the entry script for drawn.js)."""
    screen = Screen(dialog, texts, version, codes)
    language_list, model_list = texts["language_list"], texts["model_list"]
    for ident in (language_list, model_list):
        if screen.specs.get(ident, {}).get("kind") != "combobox":
            raise RcError(f"list {ident} of the screen is no list of its template")
    rows = {language_list: texts["language_rows"], model_list: texts["model_rows"]}

    icon = resources.get(str(texts["icon"]))
    logo = resources.get(str(texts["logo"]))
    logo_2x = resources.get(str(texts["logo"] + codes["DOUBLE_SIZE_BITMAP_OFFSET"]))
    if not icon or not logo:
        raise RcError("the first screen's icon or logo is not among the pictures")
    english = 1
    caption = texts["caption"][english]
    parts = [f'<div{attrs([("class", "dialog"), ("role", "dialog"), ("data-template", dialog["id"]), ("aria-label", caption), ("data-drawn", "wait")])}>',
             f'<img class="icon" alt="" src="{html.escape(icon, quote=True)}">',
             f'<span class="caption">{html.escape(caption, quote=False)}</span>',
             f'<button{attrs([("class", "close"), ("type", "button"), ("data-id", "close"), ("data-text", "close"), ("data-text-in", "aria-label"), ("aria-label", close_pair[english]), ("tabindex", -1)])}>\u2715</button>',
             '<form class="client" autocomplete="off" novalidate="">', '<div class="bitmap"></div>']
    for spec in dialog["controls"]:
        parts.append(control_html(screen, spec, rows.get(spec["id"], []), english))
    parts.append("</form></div>")

    image = f'url("{logo}")'
    if logo_2x:
        image = f'image-set(url("{logo}") 1x, url("{logo_2x}") 2x)'
    css = ["/* Generated by make_layout.py: Main Setup as drawn before the module runs. */",
           f"{DRAWN} > .client {{ width: {dialog['px'][2]}px; height: {dialog['px'][3]}px; }}",
           f"{DRAWN} > .client > :nth-child(1) {{ background-image: {image}; "
           + position(texts["logo_rect"]) + " }"]
    for at, spec in enumerate(dialog["controls"], 2):
        css.append(f"{DRAWN} > .client > :nth-child({at}) {{ {position(home(spec))} }}")

    stops = [s["id"] for s in dialog["controls"]
             if s["tabstop"] and s["visible"] and not s["disabled"] and s["kind"] in
             ("pushbutton", "defpushbutton", "combobox", "edit", "checkbox")]
    languages = []
    for language in (0, 1):
        languages.append({
            "caption": texts["caption"][language],
            "close": close_pair[language],
            "texts": [[ident, pair[language]] for ident, pair in screen.labels.items()],
            "rows": [[language_list, language], [model_list, model]],
        })
    state = {"serial": FIRST_SERIAL, "size": dialog["px"],
             "controls": [{"id": s["id"], "kind": s["kind"], "home": home(s)}
                          for s in dialog["controls"]],
             "bitmaps": [{"id": texts["logo"], "home": texts["logo_rect"]}],
             "focus": stops[0] if stops else None, "languages": languages}
    entry = ("// Generated by make_layout.py: Main Setup's first state for drawn.js; do not edit.\n"
             f"import {{drawFirst}} from {json.dumps(entry_import)};\n"
             f"drawFirst({json.dumps(state, ensure_ascii=False, separators=(',', ':'))});\n")
    return "".join(parts), "\n".join(css) + "\n", entry


def position(rect):
    return (f"left: {rect[0]}px; top: {rect[1]}px; width: {rect[2]}px; "
            f"height: {rect[3]}px;")


def write_page(template_path, index_path, css_path, entry_path, dialog_html, css, entry):
    with open(template_path, encoding="utf-8") as source:
        page = source.read()
    if page.count(MARKER) != 1:
        raise RcError(f"{template_path}: not one {MARKER} where the first screen goes")
    for path, text in ((index_path, page.replace(MARKER, dialog_html)), (css_path, css),
                       (entry_path, entry)):
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
