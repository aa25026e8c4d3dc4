#!/usr/bin/env python3
"""The web page, tried in each of three engines: Chromium, WebKit (Safari's
engine, which phones run) and Firefox. The page's own suite
(web_page_test.py) runs in Chromium; this is its smoke test everywhere.

One table of steps, run in each engine, as a learner would: the page opened
at a link to other numbers, the worked example typed with Enter to run it,
the walk stepped by keys to its end; after each step the page shows what
the program built natively makes of the numbers: its -q line, and the walk
step its --html data has there; and no console error.

Usage: web_engines_test.py PATH-TO-bst-postorder.html PATH-TO-BST-POSTORDER
       [unittest arguments]
"""

import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import engines  # noqa: E402
import page_test  # noqa: E402

PAGE = None

# The table: what is done, with what; then the numbers the page is to have
# run and the walk step it is to show (None for the last).
STEPS = [
    ("open", "#n=1,2,3&walk-1", "1 2 3", 1),
    # The numbers packed, as a link to a long list holds them.
    ("open", "#p=BA6HNMoP____6w&walk-3", "7 -3 2147483647 5", 3),
    ("type", "50 30 70 20 40{Enter}", "50 30 70 20 40", 1),
    ("key", "ArrowRight", "50 30 70 20 40", 2),
    ("key", "ArrowRight", "50 30 70 20 40", 3),
    ("key", "ArrowLeft", "50 30 70 20 40", 2),
    ("key", "End", "50 30 70 20 40", None),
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
        shows, errors = None, []
        for done, what, numbers, k in STEPS:
            with self.subTest(done=done, what=what):
                if done == "open":
                    # An engine tells the errors of the page it is at.
                    if shows is not None:
                        errors += self.engine.errors()
                    self.engine.open("file://" + PAGE + what)
                    shows = 1
                elif done == "type":
                    self.engine.type("#numbers", what)
                    shows += 1
                else:
                    self.engine.press(what)
                self.check_step(self.wait_for(shows, numbers), numbers, k)
        self.assertEqual(self.engine.run(SHOWN)["quiet"], WORKED_LINE)
        self.save_screenshot("web")
        errors += self.engine.errors()
        self.assertEqual(errors, [], "seen: " + self.engine.errors_seen())

    def wait_for(self, shows, numbers):
        """What the page shows once it has shown shows runs, the last of
        numbers (a pause in typing may run what is typed so far): the
        program runs apart from the page's script, each run a new
        instance."""
        deadline = time.monotonic() + engines.TIMEOUT
        while time.monotonic() < deadline:
            shown = self.engine.run(SHOWN)
            if shown["shows"] >= shows and shown["numbers"] == numbers:
                return shown
            if shown["loadWords"]:
                self.fail("the page cannot run the program: " + shown["loadWords"])
            time.sleep(0.05)
        self.fail("the page showed no run %d within %d s" % (shows, engines.TIMEOUT))

    def check_step(self, shown, numbers, k):
        """The page ran numbers as the native program does and shows walk
        step k of its data (the last for None)."""
        data = numbers.encode()
        info = page_test.page_data(page_test.run(["--html"], data))
        count = len(info["steps"])
        k = k or count
        self.assertEqual(shown["field"], numbers)
        self.assertEqual(shown["quiet"], page_test.run(["-q"], data))
        self.assertTrue(shown["hash"].endswith("&walk-%d" % k), shown["hash"])
        self.assertIn("step %d of %d" % (k, count), shown["position"])
        self.assertTrue(shown["words"].startswith(page_test.trace_words(data)[k - 1]), shown["words"])
        if k == count:
            self.assertEqual(shown["values"] + "\n", shown["quiet"])


engines.engine_tests(WebSmoke, globals())

if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv.pop(1))
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
