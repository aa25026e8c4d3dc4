#!/usr/bin/env python3
"""The web page, tried in each of three engines: Chromium, WebKit (Safari's
engine, which phones run) and Firefox. The page's own suite
(web_page_test.py) runs in Chromium; this is its smoke test everywhere.

One table of steps, run in each engine, as a learner would: the page opened
at a link to other numbers, the worked example typed with Enter to run it,
the walk stepped by keys to its end, a stack of 3 slots asked for by the
control and by a link; after each step the page shows what the program
built natively makes of the numbers at those slots: its -q line, and the
walk step its --html data has there; and no console error.

Usage: web_engines_test.py PATH-TO-bst-postorder.html PATH-TO-BST-POSTORDER
       [unittest arguments]
"""

import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import engines  # noqa: E402
import page_test  # noqa: E402

PAGE = None

# The table: what is done, with what; then the numbers the page is to have
# run, the walk step it is to show (None for the last) and the stack's
# slots it runs them at (None for the program's own).
STEPS = [
    ("open", "#n=1,2,3&walk-1", "1 2 3", 1, None),
    # The numbers packed, as a link to a long list holds them.
    ("open", "#p=BA6HNMoP____6w&walk-3", "7 -3 2147483647 5", 3, None),
    ("type", "50 30 70 20 40{Enter}", "50 30 70 20 40", 1, None),
    ("key", "ArrowRight", "50 30 70 20 40", 2, None),
    ("key", "ArrowRight", "50 30 70 20 40", 3, None),
    ("key", "ArrowLeft", "50 30 70 20 40", 2, None),
    ("key", "End", "50 30 70 20 40", None, None),
    # The stack slots control, a number field, and a link with slots.
    ("slots", "3{Enter}", "50 30 70 20 40", 1, 3),
    ("open", "#n=1,2,3,4,5,6&slots=2&walk-9", "1 2 3 4 5 6", 9, 2),
    ("key", "ArrowRight", "1 2 3 4 5 6", 10, 2),
    ("slots", "20{Enter}", "1 2 3 4 5 6", 1, None),
]
# What -q prints for the worked example, as the program's own line.
WORKED_LINE = "20 40 30 70 50\n"

# What the page shows of a run and of its walk, read off its elements.
SHOWN = """
const web = WebView.inspect();
return {
  shows: web.shows, numbers: web.numbers,
  field: document.getElementById('numbers').value,
  quiet: document.getElementById('quiet-line').textContent,
  hash: location.hash,
  boxes: document.querySelectorAll('#stack li').length,
  position: document.getElementById('position').textContent,
  words: document.getElementById('words').textContent,
  values: document.getElementById('values').textContent,
  loadWords: document.getElementById('load-words').hidden ? null
      : document.getElementById('load-words').textContent,
};
"""


class WebSmoke:
    """The table's steps on the web page, in the class's engine."""

    def test_the_table_of_steps(self):
        opened, errors = False, []
        for done, what, numbers, k, slots in STEPS:
            with self.subTest(done=done, what=what):
                if done == "open":
                    # An engine tells the errors of the page it is at.
                    if opened:
                        errors += self.engine.errors()
                    self.engine.settle(lambda: self.engine.open("file://" + PAGE + what))
                    opened = True
                elif done in ("type", "slots"):
                    self.engine.settle(lambda: self.engine.type("#numbers" if done == "type" else "#slots", what))
                else:
                    self.engine.press(what)
                self.check_step(self.shown(), numbers, k, slots)
        self.engine.settle(lambda: self.engine.open("file://" + PAGE + "#walk-1"))
        self.engine.settle(lambda: self.engine.type("#numbers", "50 30 70 20 40{Enter}"))
        self.assertEqual(self.shown()["quiet"], WORKED_LINE)
        self.save_screenshot("web")
        errors += self.engine.errors()
        self.assertEqual(errors, [], "seen: " + self.engine.errors_seen())

    def shown(self):
        """What the page shows, once it can run the program."""
        shown = self.engine.run(SHOWN)
        self.assertIsNone(shown["loadWords"], "the page cannot run the program")
        return shown

    def check_step(self, shown, numbers, k, slots):
        """The page ran numbers as the native program does at slots (None
        for its own) and shows walk step k of its data (the last for
        None)."""
        data = numbers.encode()
        asked = ["--slots", str(slots)] if slots else []
        info = page_test.page_data(page_test.run(["--html"] + asked, data))
        count = len(info["steps"])
        k = k or count
        self.assertEqual(shown["field"], numbers)
        self.assertEqual(shown["quiet"], page_test.run(["-q"] + asked, data))
        self.assertTrue(shown["hash"].endswith("&walk-%d" % k), shown["hash"])
        field = re.search(r"&slots=(\d+)&", shown["hash"])
        self.assertEqual(field and int(field[1]), slots, shown["hash"])
        self.assertEqual(shown["boxes"], info["stack"])
        self.assertIn("step %d of %d" % (k, count), shown["position"])
        if not slots:
            self.assertTrue(shown["words"].startswith(page_test.trace_words(data)[k - 1]), shown["words"])
        if k == count:
            self.assertEqual(shown["values"] + "\n", shown["quiet"])


engines.engine_tests(WebSmoke, globals())

if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv.pop(1))
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
