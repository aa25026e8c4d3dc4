#!/usr/bin/env python3
"""--slots N of the built bst-postorder, against the models of the walk
worked out apart (program_model.py, and the trace's and the drawing's in
pictures/tests/picture_model.py) at each N: the values those of -q whatever
N is; the dialogue's "stack is full", the trace's steps past the stack and
back, the drawing's last lines and the page's data where the models say;
the usage error for a number out of range; and without --slots, or with all
20, the program as it was.

Usage: slots_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import json
import os
import random
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures", "tests"))

from picture_model import data_steps, data_words, height_of, parse_summary, split_summary, trace_lines  # noqa: E402
from program_model import STACK_SIZE, model, quiet_values, search_tree  # noqa: E402

PROGRAM = None
TIMEOUT = 60
# The program built for Windows, run under Wine, whose every start of the
# program costs what a few dozen runs on Linux do: fewer random trees.
WINDOWS = os.environ.get("BST_WINDOWS") == "1"
TRY_HELP = b"Try 'bst-postorder --help' for more information.\n"

SLOTS = [1, 2, 3, STACK_SIZE]


def run(arguments, data):
    done = subprocess.run([PROGRAM] + arguments, input=data, capture_output=True, timeout=TIMEOUT)
    return done.stdout, done.stderr, done.returncode


def numbers(order):
    return " ".join("%d" % v for v in order).encode() + b"\n"


def zig_zag(n):
    """1, n, 2, n - 1, ...: each node the other side of its parent."""
    low, high, out = 1, n, []
    while low <= high:
        out += [low, high] if low != high else [low]
        low, high = low + 1, high - 1
    return out


def orders():
    """(name, order) of trees that go past small stacks every way: chains
    both ways either side of each small stack's end, zig-zags, and random
    trees."""
    rows = [("one node", [7]), ("the worked example", [50, 30, 70, 20, 40])]
    for n in (2, 3, 4, 6, 21, 25):
        rows += [("a chain of %d up" % n, list(range(1, n + 1))),
                 ("a chain of %d down" % n, list(range(n, 0, -1)))]
    rows += [("a zig-zag of %d" % n, zig_zag(n)) for n in (5, 8, 30)]
    rng = random.Random(33)
    for i in range(3 if WINDOWS else 12):
        order = list(dict.fromkeys(rng.randint(-500, 500) or 1 for _ in range(rng.randint(2, 120))))
        rows.append(("random tree %d" % i, order))
    return rows


def page_data(page):
    match = re.search(rb'<script type="application/json" id="walk-data">(.*?)</script>', page, re.S)
    return json.loads(match.group(1)) if match else None


class Slots(unittest.TestCase):
    def run_ok(self, arguments, data):
        out, err, status = run(arguments, data)
        self.assertEqual((err, status), (b"", 0), arguments)
        return out

    def test_every_output_follows_the_slots_and_the_values_never_change(self):
        for name, order in orders():
            root, left, right = order[0], *search_tree(order)
            data = numbers(order)
            for slots in SLOTS:
                with self.subTest(name, slots=slots):
                    given = ["--slots", str(slots)]
                    values = quiet_values(order)
                    self.assertEqual(self.run_ok(["-q"] + given, data), values)
                    # The dialogue, with a "stack is full" for each push the
                    # stack of slots refuses.
                    self.assertEqual(self.run_ok(given, data), model(data, slots))
                    # Each step of the trace, the pushes past the stack and
                    # the steps back from a link among them.
                    trace = self.run_ok(["-q", "-t"] + given, data).decode().split("\n")
                    want = trace_lines(root, left, right, slots)
                    self.assertEqual(trace, want + [values.decode()[:-1], ""])
                    # The drawing's last lines: the share of the path the
                    # stack holds.
                    drawn = self.run_ok(["-q", "-d", "-w", "80"] + given, data).decode().split("\n")
                    summary = split_summary(drawn[1:-1])[1]
                    leaves = sum(1 for v in order if v not in left and v not in right)
                    self.assertEqual(parse_summary(summary, 80, slots),
                                     (len(order), height_of(root, left, right), leaves))
                    # The page: its stack, its summary, and each step's kind
                    # and words as the trace tells them.
                    page = page_data(self.run_ok(["--html"] + given, data))
                    self.assertEqual(page["stack"], slots)
                    self.assertEqual(page["summary"], " ".join(summary))
                    kinds = page["kinds"]["steps"]
                    what = trace[0].index("what the walk did")
                    path = trace[0].index("path, bottom to top")
                    self.assertEqual(data_words(page),
                                     [line[what:path].rstrip() for line in trace[1:-2]])
                    # Past the full stack the first node's way back is the
                    # walk's own, each after it a lent link: told by how
                    # many nodes are past the stack once the step is done.
                    for (kind, *_), line in zip(data_steps(page), trace[1:-2]):
                        past = re.search(r"(\d+) past the stack", line[path:])
                        past = int(past.group(1)) if past else 0
                        self.assertEqual(kind == kinds["KEEP_ITSELF"], "stack full" in line and past == 1, line)
                        self.assertEqual(kind == kinds["KEEP_IN_LINK"], "stack full" in line and past > 1, line)
                        self.assertEqual(kind == kinds["TAKE_KEPT"], " from the tree" in line and past == 0, line)
                        self.assertEqual(kind == kinds["TAKE_FROM_LINK"], " from the tree" in line and past > 0,
                                         line)

    def test_a_small_stack_lends_links_on_a_small_tree(self):
        # What the tests above compare with, seen once in full: a chain of
        # five on two slots.
        data = b"1 2 3 4 5 0\n"
        self.assertEqual(run(["-q", "--slots", "2"], data)[0], b"5 4 3 2 1\n")
        self.assertTrue(run(["--slots", "2"], data)[0].endswith(
            b"\n \n stack is full \n stack is full  5\n stack is full  4 3 2 1\n "))
        trace = run(["-q", "-t", "--slots", "2"], data)[0].decode()
        self.assertIn("   6  push 3: stack full, into the tree 1 2 3 (3 deep: 1 past the stack, no "
                      "link lent, 3's parent 2 held by the walk)\n", trace)
        self.assertIn("  14  pop 4 from the tree, side right   1 2 3 (3 deep: 1 past the stack, no "
                      "link lent, 3's parent 2 held by the walk)\n", trace)
        self.assertIn("the walk's path needs 5 entries: 2 on the stack, 3 past it: 2 links of the tree "
                      "lent", " ".join(run(["-q", "-d", "--slots", "2"], data)[0].decode().split()))

    def test_one_slot_shows_the_bottom_of_a_deep_path(self):
        # The first entries of a long path: the root on the stack, the next
        # one past it.
        trace = run(["-q", "-t", "--slots", "1"], numbers(range(1, 10)))[0].decode()
        self.assertIn(" 1 2 ... 8 9 (9 deep: 8 past the stack, 7 links lent, 9's parent 8 held by "
                      "the walk)\n", trace)

    def test_without_slots_or_with_all_of_them_nothing_changes(self):
        rng = random.Random(20)
        inputs = [numbers(range(1, 26)), numbers(range(30, 0, -1)), numbers(zig_zag(40)),
                  numbers(rng.sample(range(-10**6, 10**6), 300)), b"5 x 5 0 7"]
        for data in inputs:
            for mode in ([], ["-q"], ["-t"], ["-q", "-d"], ["--dot"], ["--html"]):
                with self.subTest(mode=mode, data=data[:20]):
                    plain = run(mode, data)
                    self.assertEqual(run(mode + ["--slots", "20"], data), plain)
                    self.assertEqual(run(["--slots=020"] + mode, data), plain)
        self.assertEqual(run([], numbers(range(1, 26)))[0], model(numbers(range(1, 26))))

    def test_a_number_out_of_range_is_a_usage_error(self):
        def invalid(text):
            return (b"bst-postorder: invalid slots '" + text
                    + b"': not a whole number from 1 to 20\n" + TRY_HELP)
        rows = [
            (["--slots", "0"], invalid(b"0")),
            (["--slots", "21"], invalid(b"21")),
            (["--slots", "-1"], invalid(b"-1")),
            (["--slots=x"], invalid(b"x")),
            (["--slots="], invalid(b"")),
            (["--slots", ""], invalid(b"")),
            (["--slots", "+3"], invalid(b"+3")),
            # 2^64 + 3: read into 64 bits without its bound, it would come
            # round to 3.
            (["--slots", "18446744073709551619"], invalid(b"18446744073709551619")),
            (["-q", "--slots"], b"bst-postorder: option '--slots' requires an argument\n" + TRY_HELP),
            (["--s=3"], b"bst-postorder: option '--s=3' is ambiguous; possibilities: '--silent' "
                        b"'--slots'\n" + TRY_HELP),
        ]
        for arguments, err in rows:
            with self.subTest(arguments=arguments):
                self.assertEqual(run(arguments, b"1 2 0"), (b"", err, 2))
        for arguments in (["--slots", "1"], ["--slots=20"], ["--sl", "01"]):
            with self.subTest(arguments=arguments):
                self.assertEqual(run(["-q"] + arguments, b"1 2 0"), (b"2 1\n", b"", 0))


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
