#!/usr/bin/env python3
"""files/cp936_table.cpp is what scripts/make_cp936_table.py writes: a table
edited by hand, or a generator changed without regenerating, fails here."""

import difflib
import os
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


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


if __name__ == "__main__":
    unittest.main()
