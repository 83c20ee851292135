#!/usr/bin/env python3
"""The English labels each screen sets at run time against its dialog
template's. A template text is what a control shows when its screen leaves
it alone and a placeholder otherwise; either way a label changed on one
side only is a screen that reads differently from its template, or a label
shown in one language. The differences meant to be there are named below
with their reasons; one that no longer holds fails too, so the lists stay
true."""

import glob
import os
import re
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "scripts"))

from layout.rc import parse_file  # noqa: E402
from layout.headers import c_string  # noqa: E402

CAPTION = "CAPTION"

# Main Setup's template texts are placeholders (resources/main_setup.rc says
# so): FillMainSetupTexts in ui/main_setup.cpp sets every one in the chosen
# language when the screen opens and again on a change of language.
MAIN_SETUP_FILLS = "set by FillMainSetupTexts on open and on a change of language"

# Template texts the screen replaces by design before anyone sees them:
# (dialog, control) -> (the template's text, why).
PLACEHOLDERS = {
    ("IDD_MAIN_SETUP", CAPTION): ("Main Setup", MAIN_SETUP_FILLS),
    ("IDD_MAIN_SETUP", "IDC_MAIN_VERSION_FRAME"): ("软件版本", MAIN_SETUP_FILLS),
    ("IDD_MAIN_SETUP", "IDC_MAIN_LANGUAGE_FRAME"): ("界面语言", MAIN_SETUP_FILLS),
    ("IDD_MAIN_SETUP", "IDC_MAIN_CAMERA_SETUP_BUTTON"): ("相机设置", MAIN_SETUP_FILLS),
    ("IDD_MAIN_SETUP", "IDC_MAIN_3G_SETUP_BUTTON"): ("3G设置", MAIN_SETUP_FILLS),
    ("IDD_MAIN_SETUP", "IDC_MAIN_MODEL_FRAME"): ("机型", MAIN_SETUP_FILLS),
}

# Template texts no screen sets, left as they are in both languages:
# (dialog, control) -> (the template's text, why).
KEPT = {
    ("IDD_PARAMETER_PAGE", "IDC_PARAM_FACTORY_DEBUG_LABEL"): (
        "Factory Debug", "the screen hides it when it opens: no owner ever sees it"),
    ("IDD_PARAMETER_PAGE", "IDC_PARAM_FTP_HIDDEN_PORT_LABEL"): (
        "端口:", "hidden in the template and again by the screen: never shown"),
    ("IDD_PARAMETER_PAGE", "IDC_PARAM_NET_APN_LABEL"): (
        "APN", "the network term, the same in both languages"),
}

STRINGS = r'((?:"(?:[^"\\\n]|\\.)*"\s*)+)'
PAIR = r"\{\s*" + STRINGS + r",\s*" + STRINGS + r"\}"
TEMPLATE_ID = re.compile(r"TemplateId\(\)\s*const\s*(?:override\s*)?\{\s*return\s+(IDD_\w+)\s*;")
NAMED_PAIR = re.compile(r"constexpr\s+TextPair\s+(k\w+)\s*=\s*" + PAIR + r"\s*;")
TABLE_LOOP = re.compile(r"for\s*\(\s*const\s+\w+&\s*(\w+)\s*:\s*(k\w+)\s*\)\s*\{?\s*"
                        r"\w+\.SetText\(\s*\1\.id\s*,")
TABLE_ENTRY = re.compile(r"\{\s*(IDC_\w+)\s*,\s*" + PAIR + r"\s*\}")
PAIR_SET = re.compile(r"\.SetText\(\s*(IDC_\w+)\s*,\s*(?:PickText|Pick)\(\s*(k\w+)\s*[,)]")
CAPTION_SET = re.compile(r"\.SetCaption\(\s*(?:PickText|Pick)\(\s*(k\w+)\s*[,)]")
ANY_SET = re.compile(r"\.SetText\(\s*(IDC_\w+|k\w+)\s*,")
# A control named by a constant: inline constexpr int kName = IDC_NAME;
CONTROL_NAME = re.compile(r"constexpr\s+int\s+(k\w+)\s*=\s*(IDC_\w+)\s*;")
CODE = re.compile(r'("(?:[^"\\\n]|\\.)*")|//[^\n]*|/\*.*?\*/', re.S)


def without_comments(source):
    return CODE.sub(lambda m: m.group(1) or " ", source)


def table(source, name):
    """The body of the array `name` defined in `source`."""
    match = re.search(r"\b" + name + r"\[\]\s*=\s*\{(.*?)\n\s*\};", source, re.S)
    if not match:
        raise AssertionError(f"no table {name}")
    return match.group(1)


def screen_texts(path):
    """A screen's source as (template name, control -> English text set at
    run time, the controls it sets any other text on). The caption counts
    as a control named CAPTION."""
    # The screen, its header and the header of what it shows first, if any.
    sources = [path, os.path.splitext(path)[0] + ".h", os.path.splitext(path)[0] + "_texts.h"]
    code = ""
    for source_path in sources:
        if os.path.exists(source_path):
            with open(source_path, encoding="utf-8") as source:
                code += without_comments(source.read()) + "\n"
    template = TEMPLATE_ID.search(code)
    if not template:
        return None
    named = {m.group(1): c_string(m.group(3), path) for m in NAMED_PAIR.finditer(code)}
    english = {}

    def put(control, text):
        if english.setdefault(control, text) != text:
            raise AssertionError(f"{path}: {control} set to two texts")

    for loop in TABLE_LOOP.finditer(code):
        for entry in TABLE_ENTRY.finditer(table(code, loop.group(2))):
            put(entry.group(1), c_string(entry.group(3), path))
    for pair_set in PAIR_SET.finditer(code):
        put(pair_set.group(1), named[pair_set.group(2)])
    for caption in CAPTION_SET.finditer(code):
        put(CAPTION, named[caption.group(1)])
    aliases = {m.group(1): m.group(2) for m in CONTROL_NAME.finditer(code)}
    other = {aliases.get(m.group(1), m.group(1)) for m in ANY_SET.finditer(code)} - set(english)
    return template.group(1), english, other


def screens():
    """Every screen under ui/ with a template, by template name."""
    found = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "ui", "*.cpp"))):
        texts = screen_texts(path)
        if texts:
            found[texts[0]] = (os.path.relpath(path, ROOT),) + texts[1:]
    return found


def templates():
    """The program's templates: template name -> control name -> text, the
    caption under CAPTION. A number the resource header gives several names
    goes by the one the template itself writes."""
    defines, dialogs = {}, {}
    parse_file(os.path.join(ROOT, "resources", "camsetup.rc"), dialogs, defines=defines)
    written = ""
    for path in sorted(glob.glob(os.path.join(ROOT, "resources", "*.rc"))):
        with open(path, encoding="utf-8") as source:
            written += source.read() + "\n"
    found = {}
    for name, ident in defines.items():
        if not name.startswith("IDD_") or ident not in dialogs:
            continue
        block = re.search(r"^" + name + r"\s+DIALOGEX\b.*?^END\b", written, re.S | re.M).group(0)
        words = set(re.findall(r"\b\w+\b", block))
        texts = {CAPTION: dialogs[ident]["caption"]}
        for control in dialogs[ident]["controls"]:
            aliases = [n for n, v in defines.items() if v == control["id"] and n in words]
            texts[aliases[0] if aliases else str(control["id"])] = control["text"]
        found[name] = texts
    return found


def worded(text):
    """A text a language could change: a letter in it (not "/" or ":")."""
    return re.search(r"[^\W\d_]", text) is not None


def check(template_texts, screen_english, screen_other):
    """The findings for one screen as {(control, what): detail}: what is
    "differs", "unknown control" or "not set"."""
    findings = {}
    for control, english in screen_english.items():
        if control not in template_texts:
            findings[control, "unknown control"] = english
        elif template_texts[control] != english:
            findings[control, "differs"] = (template_texts[control], english)
    for control, text in template_texts.items():
        if worded(text) and control not in screen_english and control not in screen_other:
            findings[control, "not set"] = text
    return findings


class TemplateLabelsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.templates = templates()
        cls.screens = screens()

    def test_every_template_has_a_screen_that_sets_its_texts(self):
        self.assertEqual(sorted(self.screens), sorted(self.templates))
        for dialog, (path, english, _) in self.screens.items():
            with self.subTest(dialog):
                self.assertIn(CAPTION, english, path)

    def test_english_run_time_texts_agree_with_the_templates(self):
        problems = []
        for dialog, (path, english, other) in sorted(self.screens.items()):
            texts = self.templates[dialog]
            for (control, what), detail in sorted(check(texts, english, other).items()):
                key = (dialog, control)
                if what == "differs" and key in PLACEHOLDERS:
                    continue
                if what == "not set" and KEPT.get(key, (None,))[0] == detail:
                    continue
                if what == "differs":
                    problems.append(f"{dialog} {control}: the template says {detail[0]!r}, "
                                    f"{path} sets {detail[1]!r}")
                elif what == "not set":
                    problems.append(f"{dialog} {control}: the template's {detail!r} is never set "
                                    f"by {path}, so it shows in both languages")
                else:
                    problems.append(f"{dialog} {control}: {path} sets {detail!r} on a control "
                                    f"the template does not have")
        self.assertEqual(problems, [], "\n" + "\n".join(problems))

    def test_every_named_difference_still_holds(self):
        stale = []
        for kind, entries in [("placeholder", PLACEHOLDERS), ("kept text", KEPT)]:
            for (dialog, control), entry in sorted(entries.items()):
                texts = self.templates.get(dialog, {})
                path, english, other = self.screens.get(dialog, ("", {}, set()))
                found = check(texts, english, other)
                if kind == "kept text":
                    holds = found.get((control, "not set")) == entry[0]
                else:
                    holds = (control, "differs") in found and texts[control] == entry[0]
                if not holds:
                    stale.append(f"{kind} {dialog} {control}: the template now has "
                                 f"{texts.get(control)!r}, {path or 'no screen'} sets "
                                 f"{english.get(control)!r}")
        self.assertEqual(stale, [], "\n" + "\n".join(stale))


class ReaderTest(unittest.TestCase):
    """The readers above on small screens, so a pattern that stops matching
    the C++ cannot pass the agreement check by finding nothing."""

    SCREEN = '''
        #include "resources/resource.h"
        constexpr TextPair kCaption = {"标题", "Title"};  // ui_.SetText(IDC_F, Pick(kZone));
        constexpr TextPair kZone = {"时区", "Time " "Zone"};
        struct Label { int id; TextPair text; };
        constexpr Label kLabels[] = {
            {IDC_A, {"甲", "Alpha"}},
            {IDC_B,
             {"乙", "Beta \\"b\\""}},
        };
        constexpr Label kUnused[] = {
            {IDC_C, {"丙", "Gamma"}},
        };
        int Screen::TemplateId() const { return IDD_ONE; }
        void Screen::Fill() {
          ui_.SetCaption(Pick(kCaption));
          for (const Label& label : kLabels) ui_.SetText(label.id, Pick(label.text));
          ui_.SetText(IDC_D, PickText(kZone, run.LanguageIndex));
          ui_.SetText(IDC_E, run.SavePath);
        }
    '''

    def read(self, source):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "screen.cpp")
            with open(path, "w", encoding="utf-8") as out:
                out.write(source)
            return screen_texts(path)

    def test_a_screens_texts_are_read_from_its_tables_and_calls(self):
        dialog, english, other = self.read(self.SCREEN)
        self.assertEqual(dialog, "IDD_ONE")
        self.assertEqual(english, {CAPTION: "Title", "IDC_A": "Alpha", "IDC_B": 'Beta "b"',
                                   "IDC_D": "Time Zone"})
        self.assertEqual(other, {"IDC_E"})

    def test_a_source_without_a_template_is_no_screen(self):
        self.assertIsNone(self.read(self.SCREEN.replace("TemplateId", "Other")))

    def test_each_kind_of_finding(self):
        template = {CAPTION: "Title", "IDC_A": "Alpha", "IDC_B": "Old", "IDC_S": "/",
                    "IDC_K": "Kept", "IDC_V": "V1", "IDC_EMPTY": ""}
        english = {CAPTION: "Title", "IDC_A": "Alpha", "IDC_B": "New", "IDC_X": "Extra"}
        self.assertEqual(check(template, english, {"IDC_V"}), {
            ("IDC_B", "differs"): ("Old", "New"),
            ("IDC_X", "unknown control"): "Extra",
            ("IDC_K", "not set"): "Kept",
        })

    def test_the_programs_templates_are_read_by_name(self):
        found = templates()
        self.assertEqual(found["IDD_MAIN_SETUP"][CAPTION], "Main Setup")
        self.assertEqual(found["IDD_SEND_PAGE"]["IDC_SEND_GENERATE"], "Generate")
        # Main Setup's version label shares its number with a Camera Setup
        # control: each template keeps its own name for it.
        self.assertEqual(found["IDD_MAIN_SETUP"]["IDC_MAIN_VERSION_LABEL"], "V1,1,0,1")
        self.assertEqual([n for n in found["IDD_CAMERA_SETUP"] if n.startswith("IDC_MAIN_")], [])


if __name__ == "__main__":
    unittest.main()
