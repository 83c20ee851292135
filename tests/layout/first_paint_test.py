#!/usr/bin/env python3
"""Main Setup drawn into index.html at build time: the texts, rows and
pictures come from the headers the program reads, a header or page the
generator cannot read stops the build, texts go in as text, and the same
sources give the same bytes wherever they are built."""

import json
import os
import re
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "scripts"))

from layout import RcError, cli, first_paint, page  # noqa: E402
from make_layout_test import write  # noqa: E402

SCREEN = os.path.join(ROOT, "ui", "main_setup_texts.h")
RUN_STATE = os.path.join(ROOT, "ui", "run_state.h")
TEMPLATE = os.path.join(ROOT, "ui", "web", "index.html")
VERSION = '#define CAMSETUP_FILE_VERSION_TEXT "7,8,9,10"\n'


class Build:
    """make_layout.py's --first-paint run in a folder of its own."""

    def __init__(self, folder, screen=SCREEN, template=TEMPLATE):
        self.folder = folder
        self.version = os.path.join(folder, "version.h")
        with open(self.version, "w", encoding="utf-8") as out:
            out.write(VERSION)
        self.out = {name: os.path.join(folder, name)
                    for name in ("index.html", "drawn.css", "entry.js", "layout.js", "later.js")}
        self.argv = ["make_layout.py", self.out["layout.js"], "--first", "IDD_MAIN_SETUP",
                     self.out["later.js"], "--codes", os.path.join(ROOT, "ui", "shared_codes.h"),
                     "--texts", os.path.join(ROOT, "ui", "web", "page_texts.h"),
                     "--web-pictures", "--first-paint", template, self.out["index.html"],
                     self.out["drawn.css"], self.out["entry.js"],
                     "--first-state", screen, self.version, RUN_STATE,
                     os.path.join(ROOT, "resources", "camsetup.rc")]

    def run(self):
        return cli.main(self.argv)

    def read(self, name):
        with open(self.out[name], encoding="utf-8") as source:
            return source.read()

    def state(self):
        match = re.search(r"drawFirst\((.*)\);\n$", self.read("entry.js"))
        return json.loads(match.group(1))


def edited_header(folder, old, new):
    with open(SCREEN, encoding="utf-8") as source:
        text = source.read()
    assert old in text, old
    return write(folder, "main_setup_texts.h", text.replace(old, new))


class FirstPaintTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)

    def test_the_screen_as_its_first_opening_leaves_it_in_both_languages(self):
        build = Build(self.folder)
        self.assertEqual(build.run(), 0)
        page = build.read("index.html")
        self.assertNotIn(first_paint.MARKER, page)
        self.assertIn('<span class="caption">Setup</span>', page)
        # The version label shows the version header's text, not the template's.
        self.assertIn('id="d1-40006" data-id="40006" disabled="">7,8,9,10</div>', page)
        self.assertIn("<option>中文</option><option>English</option>", page)
        self.assertNotIn("style=", page)
        state = build.state()
        chinese, english = state["languages"]
        self.assertEqual((chinese["caption"], english["caption"]), ("设置", "Setup"))
        self.assertEqual((chinese["close"], english["close"]), ("关闭", "Close"))
        self.assertEqual(dict(chinese["texts"])[40007], "相机型号")
        self.assertEqual(dict(english["texts"])[40006], "7,8,9,10")
        # The language list's row is the language; the model's the run's first.
        self.assertEqual(chinese["rows"], [[40004, 0], [40001, 0]])
        self.assertEqual(english["rows"], [[40004, 1], [40001, 0]])
        self.assertEqual(state["focus"], 40002, "the first tab stop in template order")
        css = build.read("drawn.css")
        self.assertIn(":nth-child(1) { background-image: image-set(url(\"logo.webp\") 1x, "
                      "url(\"logo_2x.webp\") 2x); left: 24px; top: 10px; width: 340px; "
                      "height: 72px; }", css)
        # A frame's line runs through its text; a list shows closed.
        self.assertIn(":nth-child(3) { left: 33px; top: 141px; width: 161px; height: 53px; }", css)
        self.assertIn(":nth-child(6) { left: 45px; top: 161px; width: 132px; height: 21px; }", css)

    def test_texts_go_in_as_text(self):
        header = edited_header(self.folder, '{"设置", "Setup"}', '{"设置", "<b>Set & \\"up\\"</b>"}')
        build = Build(self.folder, screen=header)
        self.assertEqual(build.run(), 0)
        page = build.read("index.html")
        self.assertIn('aria-label="&lt;b&gt;Set &amp; &quot;up&quot;&lt;/b&gt;"', page)
        self.assertIn('<span class="caption">&lt;b&gt;Set &amp; "up"&lt;/b&gt;</span>', page)
        self.assertNotIn("<b>", page)
        self.assertEqual(build.state()["languages"][1]["caption"], '<b>Set & "up"</b>')

    def test_what_cannot_be_read_stops_the_build(self):
        cases = [  # what the header or page has instead, what the error names
            ("header", "inline constexpr int kMainSetupModelList = IDC_MAIN_MODEL_LIST;", "",
             "kMainSetupModelList"),
            ("header", "kMainSetupLanguageList = IDC_MAIN_LANGUAGE_LIST",
             "kMainSetupLanguageList = IDC_MAIN_CAMERA_SETUP_BUTTON", "no list"),
            ("header", "{IDC_MAIN_MODEL_FRAME,", "{40099,", "not in its template"),
            ("header", "{IDC_MAIN_MODEL_FRAME,", "{IDC_NOWHERE,", "IDC_NOWHERE is not defined"),
            ("header", "kMainSetupIcon = IDI_CAMERA_SMALL", "kMainSetupIcon = 4242", "icon"),
            ("page", "<!--first-paint-->", "", "not one"),
            ("page", "<!--first-paint-->", "<!--first-paint--><!--first-paint-->", "not one"),
        ]
        for where, old, new, named in cases:
            with self.subTest(old=old, new=new):
                folder = tempfile.mkdtemp(dir=self.folder)
                if where == "header":
                    build = Build(folder, screen=edited_header(folder, old, new))
                else:
                    with open(TEMPLATE, encoding="utf-8") as source:
                        page = source.read().replace(old, new)
                    build = Build(folder, template=write(folder, "index.html.in", page))
                errors = []
                stderr, sys.stderr = sys.stderr, type("Err", (), {"write": errors.append})()
                try:
                    self.assertEqual(build.run(), 1)
                finally:
                    sys.stderr = stderr
                self.assertIn(named, "".join(errors))
                self.assertFalse(os.path.exists(build.out["index.html"]))

    def test_a_control_the_page_does_not_draw_early_stops_the_build(self):
        defines = {}
        data = page.layout([os.path.join(ROOT, "resources", "camsetup.rc")], False, defines)
        dialog = page.page_dialogs(data["dialogs"])["111"]
        texts = first_paint.screen_texts(SCREEN, defines)
        resources = {"119": "camera_small.png", "114": "logo.webp"}
        codes = {"DOUBLE_SIZE_BITMAP_OFFSET": 1000, "CBS_DROPDOWN": 2, "CBS_DROPDOWNLIST": 3}
        first_paint.paint(dialog, texts, "1", 0, codes, resources, ["关闭", "Close"], "./d.js")
        dialog["controls"].append({"id": 1, "kind": "edit", "text": "", "style": 0,
                                   "px": [0, 0, 10, 10], "visible": True, "disabled": False,
                                   "tabstop": True})
        with self.assertRaisesRegex(RcError, "edit is not drawn"):
            first_paint.paint(dialog, texts, "1", 0, codes, resources, ["关闭", "Close"], "./d.js")

    def test_the_same_sources_give_the_same_bytes_in_any_folder(self):
        outputs = []
        for name in ("one", "two/deeper"):
            folder = os.path.join(self.folder, name)
            os.makedirs(folder)
            build = Build(folder)
            self.assertEqual(build.run(), 0)
            outputs.append({n: build.read(n) for n in ("index.html", "drawn.css")})
            outputs[-1]["state"] = build.state()
        self.assertEqual(outputs[0], outputs[1])


if __name__ == "__main__":
    unittest.main()
