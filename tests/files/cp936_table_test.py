#!/usr/bin/env python3
"""files/cp936_table.cpp is what scripts/make_cp936_table.py writes: a table
edited by hand, or a generator changed without regenerating, fails here. The
page's form of it (--binary) holds the same codes."""

import difflib
import os
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "make_cp936_table.py")
TABLE = os.path.join(ROOT, "files", "cp936_table.cpp")
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import make_cp936_table  # noqa: E402


class Cp936Table(unittest.TestCase):
    def test_the_committed_table_is_the_generated_one(self):
        generated = subprocess.run(
            [sys.executable, os.path.join(ROOT, "scripts", "make_cp936_table.py")],
            check=True, capture_output=True, text=True).stdout
        with open(os.path.join(ROOT, "files", "cp936_table.cpp"), encoding="ascii") as f:
            committed = f.read()
        if generated != committed:
            diff = difflib.unified_diff(committed.splitlines(), generated.splitlines(),
                                        "files/cp936_table.cpp", "generated", lineterm="", n=1)
            self.fail("regenerate with scripts/make_cp936_table.py > files/cp936_table.cpp:\n" +
                      "\n".join(list(diff)[:20]))


    def test_the_pages_form_holds_each_pairs_code_row_by_row(self):
        with tempfile.TemporaryDirectory() as folder:
            out = os.path.join(folder, "cp936.bin")
            subprocess.run([sys.executable, SCRIPT, "--binary", TABLE, out], check=True)
            with open(out, "rb") as f:
                data = f.read()
        codes = struct.unpack("<%dH" % (len(data) // 2), data)
        expected = [make_cp936_table.code(lead, trail)
                    for lead in range(0x81, 0xFF) for trail in make_cp936_table.TRAILS]
        self.assertEqual(len(data), 2 * len(expected))
        self.assertEqual(list(codes), expected)

    def test_a_table_cut_short_writes_nothing(self):
        with open(TABLE, encoding="ascii") as f:
            text = f.read()
        cut_row = text[:text.index("  {  // 0xFE")] + "};\n"
        short_row = text.replace("0x4E02,", "", 1)
        for name, broken in [("a row missing", cut_row), ("a code missing", short_row)]:
            with tempfile.TemporaryDirectory() as folder, self.subTest(name):
                source = os.path.join(folder, "table.cpp")
                with open(source, "w", encoding="ascii") as f:
                    f.write(broken)
                out = os.path.join(folder, "cp936.bin")
                result = subprocess.run([sys.executable, SCRIPT, "--binary", source, out],
                                        capture_output=True, text=True)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("make_cp936_table:", result.stderr)
                self.assertFalse(os.path.exists(out))


if __name__ == "__main__":
    unittest.main()
