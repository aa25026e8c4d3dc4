#!/usr/bin/env python3
"""A lesson on the page --html writes, tried in Chromium, WebKit (which
phones and a presenter's Mac run) and Firefox: a presenter's Page Down and
Page Up and the Next stop button go from stop to stop with their notes,
Stop here puts a stop in the address, and no console error.

Usage: lesson_engines_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import engines  # noqa: E402
import page_test  # noqa: E402

# What the page shows of the lesson.
SHOWN = """
const note = document.querySelector('#words .stop-words');
return { hash: location.hash, note: note ? note.textContent : null,
         place: document.getElementById('stop-place').textContent };
"""

# Stop here with the note arguments[0], as a click and a note typed do it.
STOP_HERE = """
document.getElementById('lesson-make').open = true;
document.getElementById('stop-note').value = arguments[0];
document.getElementById('stop-here').click();
"""


class LessonSmoke:
    def test_from_stop_to_stop_and_stop_here(self):
        path = os.path.join(self.scratch.name, "walk.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(page_test.run(["--html"], b"50 30 70 20 40 0\n"))
        self.engine.open("file://" + path + "#walk-1&stops=5:first%20push,12:a%20leaf%2C%20%E6%A0%B9")
        first, second = ("5", "Stop 1 of 2: first push"), ("12", "Stop 2 of 2: a leaf, \u6839")
        for how, want in (("PageDown", first), ("PageDown", second), ("PageUp", first), ("click", second)):
            if how == "click":
                self.engine.run("document.getElementById('next-stop').click()")
            else:
                self.engine.press(how)
            shown = self.engine.run(SHOWN)
            with self.subTest(how=how, step=want[0]):
                self.assertTrue(shown["hash"].endswith("&walk-" + want[0]), shown["hash"])
                self.assertEqual(shown["note"], want[1])
        self.engine.press("ArrowRight")
        self.engine.run(STOP_HERE, "then 13")
        shown = self.engine.run(SHOWN)
        self.assertIn(",13:then%2013&walk-13", shown["hash"])
        self.assertEqual((shown["note"], shown["place"]), ("Stop 3 of 3: then 13", "stop 3 of 3"))
        self.assertEqual(self.engine.errors(), [], "seen: " + self.engine.errors_seen())


engines.engine_tests(LessonSmoke, globals())

if __name__ == "__main__":
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
