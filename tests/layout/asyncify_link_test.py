#!/usr/bin/env python3
"""The page module's Asyncify list: every function from which a suspending
import can be reached, through direct calls and through indirect calls of
the same type, and nothing else; the names as Asyncify reads them; and the
names section gone from the module afterwards, every other byte kept."""

import os
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "ui", "web"))

import asyncify_link  # noqa: E402

# As wasm-dis prints a module: a suspending import, a screen reached only
# through the table (type $vii, as the handler calls it), a function of the
# table with another type, and plain helpers.
WAT = r"""(module
 (type $vii (func (param i32 i32)))
 (type $vi (func (param i32)))
 (import "a" "a" (func $js_message (param i32 i32)))
 (import "a" "b" (func $js_language (param i32)))
 (table $0 4 4 funcref)
 (elem (i32.const 1) $Screen::OnCommand\28int\2c\20int\29 $Other::OnTimer\28int\29 $Quiet\28int\2c\20int\29)
 (func $Screen::OnCommand\28int\2c\20int\29 (param $0 i32) (param $1 i32)
  (call $Box\28\29
   (local.get $0))
 )
 (func $Box\28\29 (param $0 i32)
  (call $js_message (local.get $0) (local.get $0))
 )
 (func $Other::OnTimer\28int\29 (param $0 i32)
  (call $js_language (local.get $0))
 )
 (func $Quiet\28int\2c\20int\29 (param $0 i32) (param $1 i32)
  (nop)
 )
 (func $web_event (param $0 i32) (param $1 i32)
  (call_indirect $0 (type $vii)
   (local.get $0)
   (local.get $1)
   (local.get $0))
 )
 (func $web_timer (param $0 i32)
  (call_indirect $0 (type $vi)
   (local.get $0)
   (local.get $0))
 )
 (func $helper (param $0 i32)
  (call $Quiet\28int\2c\20int\29 (local.get $0) (local.get $0))
 )
)
"""


class ListTest(unittest.TestCase):
    def test_every_function_that_can_reach_a_suspending_import_and_no_other(self):
        callees, imports = asyncify_link.call_graph(WAT)
        self.assertEqual(imports, {"js_message", "js_language"})
        found = asyncify_link.can_suspend(callees, {"js_message"}) - imports
        # The handler reaches the screen through the table by its type; the
        # timer's call of another type, the quiet entry and the helper do not
        # suspend.
        self.assertEqual(found, {r"Screen::OnCommand\28int\2c\20int\29", r"Box\28\29",
                                 "web_event"})

    def test_an_indirect_call_of_an_unknown_type_stops_the_link(self):
        with self.assertRaises(ValueError):
            asyncify_link.call_graph(WAT.replace("(type $vi)\n", "(type $gone)\n"))

    def test_names_read_as_asyncify_lists_them(self):
        cases = [
            (r"Screen::OnCommand\28int\2c\20int\29", "Screen::OnCommand(int, int)"),
            (r"__cxx_global_array_dtor.2", "__cxx_global_array_dtor.2"),
            (r"\28anonymous\20namespace\29::Text<61ul>\28char\20const\20\28&\29\20\5b61ul\5d\29",
             "(anonymous namespace)::Text<61ul>(char const (&) [61ul])"),
            (r"Say\28\e5\90\8d\29", "Say(名)"),
        ]
        for name, readable in cases:
            self.assertEqual(asyncify_link.readable(name), readable)


def section(kind, payload):
    return bytes([kind, len(payload)]) + payload


def custom(name, data):
    return section(0, bytes([len(name)]) + name + data)


class NamesTest(unittest.TestCase):
    def test_only_the_names_section_goes(self):
        head = b"\0asm\1\0\0\0"
        types = section(1, b"\1\x60\0\0")
        code = section(10, b"\1\2\0\x0b")
        producers = custom(b"producers", b"\0")
        names = custom(b"name", b"\1\4\1\0\1f")
        module = head + types + code + names + producers
        self.assertEqual(asyncify_link.without_names(module), head + types + code + producers)
        self.assertEqual(asyncify_link.without_names(head + types), head + types)


if __name__ == "__main__":
    unittest.main()
