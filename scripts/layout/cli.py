"""The command the build runs. Its forms stay those the build files
(ui/web/web.cmake, tests/contract/contract.cmake) have always written:
the output first, then the options, then the templates."""

import argparse
import os
import subprocess
import sys

from . import RcError, first_paint
from .headers import codes, facts, texts
from .page import layout, layout_script, later_script, page_dialogs, split_first
from .pictures import place_pictures
from .rc import resource_id


def parser():
    p = argparse.ArgumentParser(
        prog="make_layout.py", allow_abbrev=False,
        description="The page's layout from the program's dialog templates (includes are "
                    "followed): dialog units become the dialog manager's pixels, and the "
                    "pictures the templates name are put beside OUTPUT.")
    p.add_argument("output", metavar="OUTPUT.js")
    p.add_argument("--codes", metavar="HEADER.h",
                   help="the shared codes (inline constexpr int kName = N;) as CAM_CODES")
    p.add_argument("--facts", nargs=2, action="append", default=[],
                   metavar=("HEADER.h", "NAME,..."),
                   help="the named one-line definitions of a number or text into CAM_CODES")
    p.add_argument("--texts", metavar="HEADER.h",
                   help="a header of TextPair definitions as CAM_TEXTS, Chinese first")
    p.add_argument("--web-pictures", action="store_true",
                   help="bitmaps as lossless WebP, icons as PNG, also inside the layout")
    p.add_argument("--first", nargs=2, metavar=("ID", "LATER.js"),
                   help="OUTPUT.js holds dialog ID alone; LATER.js adds the others")
    p.add_argument("--first-paint", nargs=4,
                   metavar=("TEMPLATE.html", "INDEX.html", "DRAWN.css", "ENTRY.js"),
                   help="the first screen (--first) drawn into TEMPLATE.html's marker as "
                        "INDEX.html, its positions as DRAWN.css, its first state as ENTRY.js "
                        "(a script for drawn.js); needs --codes, --texts and --first-state")
    p.add_argument("--first-state", nargs=3, metavar=("SCREEN.h", "VERSION.h", "RUN_STATE.h"),
                   help="what the first screen sets at its first opening, the file version "
                        "and the run's first model")
    p.add_argument("templates", nargs="+", metavar="RC_FILE")
    return p


def parse(argv):
    """The options of argv (argv[0] the program), or SystemExit as argparse
    gives it. An option after a template is refused: the templates end the
    line."""
    p = parser()
    args = p.parse_args(argv[1:])
    if argv[len(argv) - len(args.templates):] != args.templates:
        p.error("the templates come after the options")
    if args.first_paint and not (args.first and args.codes and args.texts and args.first_state):
        p.error("--first-paint needs --first, --codes, --texts and --first-state")
    return args


def shared_values(args):
    """CAM_CODES: the codes, then each header's facts; None without either."""
    shared = codes(args.codes) if args.codes else None
    for fact_header, names in args.facts:
        shared = shared if shared is not None else {}
        for name, value in facts(fact_header, names.split(",")).items():
            if name in shared:
                raise RcError(f"{fact_header}: {name} is a code already")
            shared[name] = value
    return shared


def main(argv):
    try:
        args = parse(argv)
    except SystemExit as stop:
        return stop.code
    later_out = args.first[1] if args.first else None
    later = None
    try:
        defines = {}
        data = layout(args.templates, args.web_pictures, defines)
        if args.first:
            ident = resource_id(args.first[0], "--first", defines)
            later = split_first(data, ident, os.path.basename(later_out))
        shared = shared_values(args)
        page_texts = texts(args.texts) if args.texts else None
    except (RcError, OSError) as error:
        return fail(error)
    if not data["dialogs"]:
        return fail("no dialog template found")
    sources = data.pop("resource_paths")
    try:
        place_pictures(data["resources"], sources, os.path.dirname(os.path.abspath(args.output)),
                       args.web_pictures)
    except (OSError, RcError, subprocess.CalledProcessError) as error:
        return fail(error)
    data["dialogs"] = page_dialogs(data["dialogs"])
    try:
        with open(args.output, "w", encoding="utf-8") as out:
            out.write(layout_script(data, shared, page_texts))
        if later is not None:
            with open(later_out, "w", encoding="utf-8") as out:
                out.write(later_script(page_dialogs(later)))
        if args.first_paint:
            write_first_paint(args, data, shared, page_texts, defines)
    except (OSError, RcError) as error:
        return fail(error)
    return 0


def write_first_paint(args, data, shared, page_texts, defines):
    template, index, css, entry = args.first_paint
    screen_header, version_header, run_state = args.first_state
    (dialog,) = data["dialogs"].values()
    drawn = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "web",
                         "drawn.js")
    module = os.path.relpath(os.path.normpath(drawn), os.path.dirname(os.path.abspath(entry)))
    if not module.startswith("."):
        module = "./" + module
    parts = first_paint.paint(dialog, first_paint.screen_texts(screen_header, defines),
                              first_paint.version_text(version_header),
                              first_paint.model_index(run_state), shared, data["resources"],
                              page_texts["close"], module.replace(os.sep, "/"))
    first_paint.write_page(template, index, css, entry, *parts)


def fail(error):
    sys.stderr.write(f"make_layout: {error}\n")
    return 1
