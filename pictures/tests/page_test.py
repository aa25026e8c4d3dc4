#!/usr/bin/env python3
"""The page --html writes, in a real browser: headless Chromium driven by
WebDriver, opening the page from file:// as a user would.

For a table of trees: the page loads with no console error and no request
beyond its own file; the tree keeps the search tree's geometry; at every
walk step the page shows the trace's words, the node in hand, the stack's
boxes and the count past them as the trace's path has them; the arrow keys
step and the address follows; the last step shows what -q prints; and every
step of the growing shows its number where the tree has it.

Usage: page_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

from picture_model import STACK_SIZE, check, trace_steps  # noqa: E402
from program_model import ITEM, NUMBER, quiet_items, search_tree  # noqa: E402

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.keys import Keys
except ImportError:  # told below, where the tests are skipped or fail
    webdriver = None

PROGRAM = None
TIMEOUT = 60

# What the page shows now, read off its elements.
PAGE_STATE = """
const current = document.querySelector('#nodes .node.current, #nodes .node.repeat');
const slots = Array.from(document.querySelectorAll('#stack li')).reverse()
    .map((li) => li.textContent).filter((text) => text !== '');
return {
  hash: location.hash,
  words: document.getElementById('words').textContent,
  current: current ? Number(current.dataset.value) : null,
  stack: slots.map(Number),
  spilled: Number(document.getElementById('spilled').dataset.count),
  values: document.getElementById('values').textContent,
  visible: Array.from(document.querySelectorAll('#nodes .node:not(.absent)'))
      .map((g) => Number(g.dataset.value)),
  descent: Array.from(document.querySelectorAll('#nodes .node.descent'))
      .map((g) => Number(g.dataset.value)),
};
"""

# Goes to each address of arguments[0] in turn, as a link would, and
# returns the page's state at each.
VISIT_ALL = """
const [addresses, done] = [arguments[0], arguments[arguments.length - 1]];
const read = new Function(arguments[1]);
const states = [];
(async () => {
  for (const address of addresses) {
    // The page shows a new address's step on hashchange, which the address
    // it is at already does not fire.
    if (location.hash !== address) {
      await new Promise((shown) => {
        window.addEventListener('hashchange', () => setTimeout(shown, 0), { once: true });
        location.hash = address;
      });
    }
    states.push(read());
  }
  done(states);
})();
"""

# Each node's value and centre, and each edge's ends.
GEOMETRY = """
return Array.from(document.querySelectorAll('#nodes .node')).map((g) => {
  const m = /translate\\(([-\\d.e]+),([-\\d.e]+)\\)/.exec(g.getAttribute('transform'));
  return [Number(g.dataset.value), Number(m[1]), Number(m[2])];
});
"""


def browser_missing():
    if webdriver is None:
        return "python3-selenium is not installed"
    if not (shutil.which("chromium") and shutil.which("chromedriver")):
        return "chromium and chromium-driver are not installed"
    return None


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for flag in ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--window-size=1280,900", "--user-data-dir=" + profile,
                 # The test goes to every step by its address, more than the 200
                 # navigations in 10 s past which Chromium holds them back.
                 "--disable-ipc-flooding-protection"]:
        options.add_argument(flag)
    # Chromium will not start as root with its sandbox; users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    driver.set_script_timeout(TIMEOUT)
    return driver


def run(arguments, data):
    done = subprocess.run([PROGRAM] + arguments, input=data, capture_output=True, timeout=TIMEOUT)
    check(done.returncode == 0, (arguments, done.returncode, done.stderr))
    return done.stdout.decode()


def trace_words(data):
    """The words of each step of --trace, in order."""
    lines = run(["-q", "-t"], data).split("\n")
    what, path = (lines[0].index(heading) for heading in ("what the walk did", "path, bottom to top"))
    return [line[what:path].rstrip() for line in lines[1:-2]]


def arrivals(data):
    """Each item in the order it came, up to the 0 that ends them: the
    number, or None for an item refused as no number or out of range."""
    found = []
    for match in ITEM.finditer(data):
        item = match.group()
        value = int(item) if NUMBER.fullmatch(item) else None
        if value is not None and not -2**31 <= value < 2**31:
            value = None
        if found and value == 0:
            break
        found.append(value)
    return found


def descendants(node, left, right):
    found, pending = [], [child[node] for child in (left, right) if node in child]
    while pending:
        at = pending.pop()
        found.append(at)
        pending += [child[at] for child in (left, right) if at in child]
    return found


CASES = [
    # (name, input)
    ("no number", b""),
    ("only a refused item", b"x\n"),
    ("one number", b"5\n"),
    ("the worked example, with a refusal and a repeat", b"50 30 x 70 30 20 99999999999 40 0\n"),
    ("a chain past the stack, right", b" ".join(b"%d" % v for v in range(1, 26))),
    ("a chain past the stack, left", b" ".join(b"%d" % v for v in range(25, 0, -1))),
    ("random, some hundreds", b" ".join(b"%d" % v for v in random.Random(7).sample(
        range(-5000, 5000), 300) if v != 0)),
]


@unittest.skipIf(browser_missing() and not os.environ.get("CI"), browser_missing() or "")
class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        missing = browser_missing()
        if missing:
            raise AssertionError(missing + ": test-all installs them")
        cls.scratch = tempfile.TemporaryDirectory()
        cls.driver = start_browser(os.path.join(cls.scratch.name, "profile"))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.scratch.cleanup()

    def open(self, data, address):
        path = os.path.join(self.scratch.name, "walk.html")
        with open(path, "w") as page:
            page.write(run(["--html"], data))
        self.driver.get("about:blank")
        self.driver.get("file://" + path + address)
        self.driver.execute_script("return document.readyState")
        return path

    def state(self):
        return self.driver.execute_script(PAGE_STATE)

    def test_each_tree(self):
        for name, data in CASES:
            with self.subTest(name):
                self.check_tree(data)

    def check_tree(self, data):
        order, _ = quiet_items(data)
        self.open(data, "#walk-1")
        errors = [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0, "a request went out")
        if not order:
            self.assertIn("empty", self.state()["words"])
            return
        root, left, right = order[0], *search_tree(order)
        self.check_geometry(root, left, right)
        self.check_walk(data, root, left, right)
        self.check_growing(data, order, left, right)

    def check_geometry(self, root, left, right):
        place = {value: (x, y) for value, x, y in self.driver.execute_script(GEOMETRY)}
        for parent in place:
            for side, beside in ((left, lambda a, b: a < b), (right, lambda a, b: a > b)):
                if parent not in side:
                    continue
                self.assertGreater(place[side[parent]][1], place[parent][1], "a child not below")
                for below in [side[parent]] + descendants(side[parent], left, right):
                    self.assertTrue(beside(place[below][0], place[parent][0]),
                                    "%d not on its side of %d" % (below, parent))
        self.assertEqual(len({x for x, _ in place.values()}), len(place), "two nodes in a column")

    def check_walk(self, data, root, left, right):
        steps = trace_steps(root, left, right)
        words = trace_words(data)
        self.assertEqual([what for what, _ in steps], words)  # keeps the model honest
        states = self.driver.execute_async_script(
            VISIT_ALL, ["#walk-%d" % k for k in range(1, len(steps) + 1)], PAGE_STATE)
        for k, (state, (what, path)) in enumerate(zip(states, steps), 1):
            with self.subTest(step=k):
                self.assertEqual(state["hash"], "#walk-%d" % k)
                self.assertEqual(state["words"], words[k - 1])
                self.assertEqual(state["current"], int(re.search(r"-?\d+", what).group()))
                self.assertEqual(state["stack"], path[:STACK_SIZE])
                self.assertEqual(state["spilled"], max(len(path) - STACK_SIZE, 0))
        self.assertEqual(states[-1]["values"] + "\n", run(["-q"], data))
        # The keys step, the address follows, and back then forward is where it was.
        self.driver.get(self.driver.current_url.split("#")[0] + "#walk-1")
        body = self.driver.find_element("tag name", "body")
        for k in range(1, min(len(steps), 6)):
            before = self.state()
            body.send_keys(Keys.ARROW_RIGHT)
            after = self.state()
            self.assertEqual((after["hash"], after["words"]), ("#walk-%d" % (k + 1), words[k]))
            body.send_keys(Keys.ARROW_LEFT)
            self.assertEqual(self.state(), before)
            body.send_keys(Keys.ARROW_RIGHT)
            self.assertEqual(self.state(), after)
        body.send_keys(Keys.END)
        self.assertEqual(self.state()["hash"], "#walk-%d" % len(steps))
        body.send_keys(Keys.HOME)
        self.assertEqual(self.state()["hash"], "#walk-1")

    def check_growing(self, data, order, left, right):
        items = arrivals(data)
        states = self.driver.execute_async_script(
            VISIT_ALL, ["#grow-%d" % k for k in range(1, len(items) + 1)], PAGE_STATE)
        placed = []
        parent_of = {child: parent for side in (left, right) for parent, child in side.items()}
        for k, (state, item) in enumerate(zip(states, items), 1):
            with self.subTest(item=k):
                self.assertEqual(state["hash"], "#grow-%d" % k)
                if item is not None and item not in placed:
                    placed.append(item)
                self.assertEqual(sorted(state["visible"]), sorted(placed))
                if item is not None:
                    self.assertEqual(state["current"], item)
                    way = [item]
                    while way[-1] in parent_of:
                        way.append(parent_of[way[-1]])
                    self.assertEqual(sorted(state["descent"]), sorted(way))
                else:
                    self.assertIsNone(state["current"])
                    self.assertIn("refused", state["words"])


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
