#!/usr/bin/env python3
"""The scripts the first paint waits for, put inline by the build: each in
place of its tag, its hash in the policy's script-src and nothing more
allowed; a page or script the step cannot handle stops the build."""

import base64
import hashlib
import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "scripts"))

from layout.inline import InlineError, inline  # noqa: E402

POLICY = ('<meta http-equiv="Content-Security-Policy" content="default-src \'self\'; '
          'script-src \'self\' \'wasm-unsafe-eval\'; style-src \'self\'">')
PAGE = POLICY + '<script src="a.js"></script><p>x</p><script src="b.js"></script>'


def sha(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


class InlineTest(unittest.TestCase):
    def test_scripts_inline_and_hashed(self):
        a, b = "var a = '中';", "b();"
        out = inline(PAGE, {"a.js": a + "\n", "b.js": b})
        self.assertIn("<script>" + a + "</script><p>x</p><script>" + b + "</script>", out)
        self.assertIn("script-src 'self' " + sha(a) + " " + sha(b) + " 'wasm-unsafe-eval';", out)
        self.assertNotIn('src="a.js"', out)
        self.assertNotIn("unsafe-inline", out)

    def test_refused(self):
        cases = [
            ("a script the page does not load", PAGE, {"c.js": "c();"}),
            ("a script loaded twice", PAGE + '<script src="a.js"></script>', {"a.js": "a();"}),
            ("a script that would end its element", PAGE, {"a.js": "s = '</SCRIPT>';"}),
            ("a script that would open a comment", PAGE, {"a.js": "s = '<!--';"}),
            ("a page without the policy", PAGE.replace(POLICY, ""), {"a.js": "a();"}),
        ]
        for name, page, scripts in cases:
            with self.subTest(name):
                with self.assertRaises(InlineError):
                    inline(page, scripts)


if __name__ == "__main__":
    unittest.main()
