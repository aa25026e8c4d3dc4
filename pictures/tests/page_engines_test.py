#!/usr/bin/env python3
"""The page --html writes, tried in each of three engines: Chromium,
WebKit (Safari's engine, which phones run) and Firefox. The page's own
suite (page_test.py) runs in Chromium; this is its smoke test everywhere.

One table of steps, run in each engine on the page of a chain of 25, as a
learner would: opened at an address where the stack is full and the walk
goes on into the tree, stepped by the arrow keys, PageDown and PageUp;
after each step the page shows the step the data has there (the position,
the words, the node in hand, the stack, what is past it, the values
printed, an arrow for each link lent to the path and none other); and no
console error.

Usage: page_engines_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import engines  # noqa: E402
import page_test  # noqa: E402
from picture_model import STACK_SIZE, data_steps, trace_steps  # noqa: E402
from program_model import search_tree  # noqa: E402

CHAIN = list(range(1, 26))
# The step of the chain that pushes past the full stack: 21 into the tree.
PAST_THE_STACK = 42

# The table: what is done, then the walk step the page is to show. The
# steps go by the keys a learner presses, a presenter's remote's PageDown
# and PageUp among them; the last address is the deepest step, with the
# most links lent.
STEPS = [
    ("open", "#walk-%d" % PAST_THE_STACK),
    ("key", "ArrowRight"),
    ("key", "ArrowLeft"),
    ("key", "PageDown"),
    ("open", "deepest"),
    ("key", "ArrowRight"),
    ("key", "PageUp"),
    ("key", "ArrowLeft"),
]
MOVES = {"ArrowRight": 1, "ArrowLeft": -1, "PageDown": 1, "PageUp": -1}

# What the page shows of the walk, read off its elements.
SHOWN = """
const hand = document.getElementById('hand');
return {
  hash: location.hash,
  position: document.getElementById('position').textContent,
  words: document.getElementById('words').textContent,
  hand: hand.hasAttribute('hidden') ? null : Number(hand.getAttribute('data-value')),
  stack: Array.from(document.querySelectorAll('#stack li .value')).reverse()
      .map((slot) => slot.textContent).filter((text) => text !== '').map(Number),
  spilled: Number(document.getElementById('spilled').getAttribute('data-count')),
  values: document.getElementById('values').textContent,
};
"""

# The links lent to the path at walk step arguments[0] as the page's logic
# has them, and the arrows the tree draws for them, each [owner, holds]:
# owner's link to its child on the path holds the node above owner instead.
LENT = """
const model = WalkState.readData(JSON.parse(document.getElementById('walk-data').textContent));
const value = (node) => model.nodes[node].value;
const link = (arrow, name) => Number(arrow.getAttribute('data-' + name));
return {
  lent: WalkState.walkState(model, arguments[0]).lent.map((lent) => [value(lent.owner), value(lent.holds)]),
  drawn: Array.from(document.querySelectorAll('#tree .lent'), (arrow) => [link(arrow, 'owner'), link(arrow, 'holds')]),
};
"""


class PageSmoke:
    """The table's steps on the page of the chain, in the class's engine."""

    def test_the_table_of_steps(self):
        data = page_test.numbers(CHAIN)
        page = page_test.run(["--html"], data)
        info = page_test.page_data(page)
        steps = trace_steps(CHAIN[0], *search_tree(CHAIN))
        self.assertEqual(data_steps(info)[PAST_THE_STACK - 1][0], info["kinds"]["steps"]["KEEP_ITSELF"])
        self.assertEqual(len(steps[PAST_THE_STACK - 1][1]), STACK_SIZE + 1)
        deepest = max(range(1, len(steps) + 1), key=lambda k: len(steps[k - 1][1]))
        path = os.path.join(self.scratch.name, "chain.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(page)
        words = page_test.trace_words(data)
        k, errors = None, []
        for done, what in STEPS:
            if done == "open":
                # An engine tells the errors of the page it is at.
                if k is not None:
                    errors += self.engine.errors()
                address = "#walk-%d" % deepest if what == "deepest" else what
                self.engine.open("file://" + path + address)
                k = int(address.split("-")[1])
            else:
                self.engine.press(what)
                k += MOVES[what]
            with self.subTest(done=done, what=what, step=k):
                self.check_step(info, steps, words, k)
        self.save_screenshot("page")
        errors += self.engine.errors()
        self.assertEqual(errors, [], "seen: " + self.engine.errors_seen())

    def check_step(self, info, steps, words, k):
        """The page shows walk step k as the data, the trace's words and the
        walk's model have it."""
        shown = self.engine.run(SHOWN)
        value, words = data_steps(info)[k - 1][1], words[k - 1]
        _, path = steps[k - 1]
        self.assertEqual(shown["hash"], "#walk-%d" % k)
        self.assertIn("step %d of %d" % (k, len(steps)), shown["position"])
        self.assertTrue(shown["words"].startswith(words), (shown["words"], words))
        self.assertEqual(shown["hand"], value)
        self.assertEqual(shown["stack"], path[:STACK_SIZE])
        self.assertEqual(shown["spilled"], max(len(path) - STACK_SIZE, 0))
        self.assertEqual(shown["values"].split(), [str(v) for v in printed_by(info, k)])
        # Past the stack, the nodes below the deepest each lend a link; the
        # deepest's parent the walk holds itself.
        links = self.engine.run(LENT, k)
        self.assertEqual(len(links["lent"]), max(len(path) - STACK_SIZE - 1, 0))
        self.assertEqual(sorted(links["drawn"]), sorted(links["lent"]))


def printed_by(info, k):
    """The values printed once walk step k is done, by the data's steps."""
    prints = {info["kinds"]["steps"][name] for name in ("PRINT_LEAF", "PRINT_AFTER_RIGHT", "PRINT_NO_RIGHT")}
    return [step[1] for step in data_steps(info)[:k] if step[0] in prints]


engines.engine_tests(PageSmoke, globals())

if __name__ == "__main__":
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
