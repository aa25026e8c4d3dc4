#!/usr/bin/env python3
"""The pictures of the built bst-postorder: --draw read back into the tree
it shows, --trace against the walk worked out apart, --dot parsed back into
the tree, and each with the other options.

Usage: picture_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import concurrent.futures
import contextlib
import json
import os
import random
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

from differential_test import generate  # noqa: E402
from picture_model import (SIDEWAYS_HEADING, check, data_words, height_of, parse_dot,  # noqa: E402
                           parse_sideways, parse_summary, parse_top_down, sideways_heading,
                           split_summary, trace_lines)
from program_model import post_order, quiet_items, quiet_values, search_tree  # noqa: E402

PROGRAM = None
TIMEOUT = 60
# The cores this process may run on, which taskset or a CI machine's share
# may make fewer than the machine has.
CORES = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 2

# Built with AddressSanitizer, which reserves terabytes of address space for
# its shadow memory, so that no address-space limit can run it out of memory.
SANITIZED = os.environ.get("BST_SANITIZED") == "1"

# The program built for Windows, run under Wine, whose every start of the
# program costs what a few dozen runs on Linux do: the generated cases are
# cut to a tenth, and what only a POSIX system has is left out.
WINDOWS = os.environ.get("BST_WINDOWS") == "1"


def generated(count):
    """How many generated cases to run, of count."""
    return max(count // 10, 1) if WINDOWS else count

# The most items a page takes.
PAGE_ITEMS_MAX = 10000
PAGE_TOO_LARGE = (b"bst-postorder: --html takes at most 10000 numbers, refused ones counted; "
                  b"--dot draws larger trees\n")


def run(arguments, data=b""):
    done = subprocess.run([PROGRAM] + arguments, input=data, capture_output=True, timeout=TIMEOUT)
    return done.stdout, done.stderr, done.returncode


def numbers(order):
    return " ".join("%d" % v for v in order).encode() + b"\n"


def model_tree(order):
    left, right = search_tree(order)
    return order[0], left, right


def subtree_size(node, left, right):
    size, pending = 0, [node]
    while pending:
        node = pending.pop()
        size += 1
        pending += [child[node] for child in (left, right) if node in child]
    return size


def drawn(order, width=None):
    """The picture --draw prints for the numbers of order, quiet: its lines
    after the line of values."""
    arguments = ["-q", "-d"] + (["-w", str(width)] if width else [])
    out, err, status = run(arguments, numbers(order))
    check((err, status) == (b"", 0), (err, status))
    lines = out.decode().split("\n")
    check(lines[0] + "\n" == quiet_values(order).decode() and lines[-1] == "", "no line of values")
    return lines[1:-1]


def check_picture(test, order, width=None):
    """The picture of order shows the model's tree, its summary the model's
    counts; returns whether it was drawn sideways."""
    lines = drawn(order, width)
    width = width or 80
    root, left, right = model_tree(order)
    lines, summary = split_summary(lines)
    test.assertEqual(parse_summary(summary, width),
                     (len(order), height_of(root, left, right),
                      sum(1 for v in order if v not in left and v not in right)))
    # Every line within the width, the heading's and the summary's too.
    for line in lines + summary:
        test.assertLessEqual(len(line), width)
    if lines[0] == sideways_heading(width)[0]:
        shown_root, shown_left, shown_right, folded = parse_sideways(lines, width)
        test.assertEqual(shown_root, root)
        for node, count in folded.items():
            test.assertEqual(count, subtree_size(node, left, right) - 1, "folded at %d" % node)
        # Everything shown is as in the model; a child not shown is below a
        # fold.
        drawn_nodes = {shown_root} | set(shown_left.values()) | set(shown_right.values())
        for shown, model in ((shown_left, left), (shown_right, right)):
            for parent, child in shown.items():
                test.assertEqual(model.get(parent), child)
            for parent in model:
                if parent in drawn_nodes and parent not in shown:
                    test.assertIn(parent, folded)
        return True
    test.assertEqual(parse_top_down(lines), (root, left, right))
    return False


class Drawing(unittest.TestCase):
    SHAPES = [
        ("the root alone", [7], ["7"]),
        ("a left chain", [3, 2, 1], ["  3", " /", " 2", "/", "1"]),
        ("a right chain", [1, 2, 3], ["1", " \\", " 2", "  \\", "  3"]),
        ("the worked example", [50, 30, 70, 20, 40],
         ["   _50", "  /   \\", " _30  70", "/   \\", "20  40"]),
        ("a full tree of 15", [8, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15],
         ["    _____8_____", "   /           \\", "  _4_       ___12__", " /   \\     /       \\",
          " 2   6    _10     _14", "/ \\ / \\  /   \\   /   \\", "1 3 5 7  9   11  13  15"]),
        ("zig-zag", [1, 9, 2, 8], ["1", " \\", " 9", "/", "2", " \\", " 8"]),
        ("the widest values", [-2147483648, 2147483647, -5],
         ["-2147483648", "           \\", "       2147483647", "      /", "      -5"]),
    ]

    def test_shapes(self):
        for name, order, picture in self.SHAPES:
            with self.subTest(name):
                self.assertEqual(split_summary(drawn(order))[0], picture)

    def test_just_too_wide_goes_sideways(self):
        # A chain of the widest values steps 6 columns right a node: 12 of
        # them take 77 columns, 13 take 83.
        order = [-2147483648 + 1000 * i for i in range(13)]
        self.assertFalse(check_picture(self, order[:12]))
        self.assertTrue(check_picture(self, order))
        self.assertEqual(drawn(order)[:4], [SIDEWAYS_HEADING, "-2147483648", "`-- R -2147482648",
                                            "    `-- R -2147481648"])
        self.assertFalse(check_picture(self, order, width=83))

    def test_round_trip_over_generated_trees(self):
        rng = random.Random(1)
        cases = []
        for _ in range(generated(2000)):
            n = rng.randint(1, 40)
            kind = rng.choice(["narrow", "wide", "chain"])
            if kind == "chain":
                order = list(range(1, n + 1))[::rng.choice([1, -1])]
            else:
                span = 100 if kind == "narrow" else 2**31 - 1
                order = list(dict.fromkeys(rng.randint(-span, span) or 1 for _ in range(n)))
            cases.append((order, rng.choice([None, 30, 40, 120, 1000])))
        sideways = self.run_cases(cases)
        self.assertGreater(sideways, 0)
        self.assertLess(sideways, len(cases))

    def test_round_trip_over_the_differential_inputs(self):
        cases = []
        for case in range(generated(600)):
            order = quiet_items(generate(20261222, case))[0]
            if order:
                cases.append((order, None))
        self.run_cases(cases)

    def run_cases(self, cases):
        """Checks each (order, width); returns how many went sideways."""
        with concurrent.futures.ThreadPoolExecutor(max_workers=CORES) as pool:
            results = pool.map(lambda case: self.one_case(*case), cases)
            return sum(results)

    def one_case(self, order, width):
        try:
            return check_picture(self, order, width)
        except AssertionError as failure:
            raise AssertionError("order %s, width %s: %s" % (order, width, failure)) from None

    def test_a_chain_of_a_million_folds(self):
        # Sideways, the chain shows as deep as the width allows, then one
        # line for the rest: a few lines, not a million indented ones.
        order = list(range(1, 1000001))
        lines, summary = split_summary(drawn(order))
        self.assertEqual(lines[0], SIDEWAYS_HEADING)
        shown = len(lines) - 2  # all but the heading and the fold
        self.assertEqual(lines[-1].split("`-- ")[-1], "... %d more nodes" % (len(order) - shown))
        for line in lines + summary:
            self.assertLessEqual(len(line), 80)
        self.assertLessEqual(sum(len(line) + 1 for line in lines), 80 * 20)
        self.assertEqual(parse_summary(summary, 80), (len(order), len(order), 1))

    def test_narrow_pictures_fold_no_deeper_than_they_must(self):
        # At the least width a small tree of six-digit values still shows
        # three levels, its heading and summary broken to fit.
        order = [500000, 300000, 700000, 200000, 400000, 600000, 800000, 100000, 250000]
        self.assertTrue(check_picture(self, order, width=30))
        lines = drawn(order, 30)
        self.assertEqual(lines[:4], ["sideways, each node over its", "subtrees: left child (L)",
                                     "first, right (R) next", "500000"])
        self.assertIn("|   |-- L 200000", lines)

    def test_a_picture_is_linear_in_the_nodes(self):
        # However wide, a line is at most the width: the bound on the size.
        order = list(range(1, 5001))
        random.Random(3).shuffle(order)
        for width in (80, 1000):
            with self.subTest(width=width):
                lines = drawn(order, width)
                self.assertLessEqual(sum(len(line) + 1 for line in lines), (width + 1) * (len(order) + 2))
                self.assertTrue(check_picture(self, order, width))


class Trace(unittest.TestCase):
    def trace(self, order):
        out, err, status = run(["-q", "-t"], numbers(order))
        self.assertEqual((err, status), (b"", 0))
        lines = out.decode().split("\n")
        self.assertEqual(lines[-2] + "\n", quiet_values(order).decode())
        return lines[:-2]

    def test_the_worked_example_step_by_step(self):
        lines = self.trace([50, 30, 70, 20, 40])
        self.assertEqual(lines[:9], [
            "step  what the walk did             path, bottom to top",
            "   1  arrive at 50, the root",
            "   2  push 50                       50",
            "   3  step down left to 30          50",
            "   4  push 30                       50 30",
            "   5  step down left to 20          50 30",
            "   6  print 20, a leaf              50 30",
            "   7  push 20                       50 30 20",
            "   8  pop 20, side left             50 30"])
        self.assertEqual(lines[-1], "  22  pop 50, side root")

    def test_against_the_model(self):
        rng = random.Random(2)
        orders = [[1], [2, 1], [1, 2], list(range(1, 31)), list(range(40, 0, -1)),
                  [v for i in range(1, 16) for v in (i, 31 - i)],
                  [-2147483648, 2147483647, 0 or 5]]
        orders += [list(dict.fromkeys(rng.randint(-50, 50) or 1 for _ in range(rng.randint(1, 60))))
                   for _ in range(generated(200))]
        for order in orders:
            with self.subTest(order=order[:10]):
                lines = self.trace(order)
                self.assertEqual(lines, trace_lines(*model_tree(order)))
                printed = [int(line.split()[2].rstrip(",")) for line in lines[1:]
                           if line.split()[1] == "print"]
                self.assertEqual(b"".join(b" %d" % v for v in printed), post_order(order)[2:]
                                 .replace(b"\n stack is full ", b"") or b"")

    def test_the_path_starts_at_one_column_on_every_line(self):
        rng = random.Random(5)
        orders = [[11347, 16090, 5000, 16091, 999999, -999999],
                  list(range(100000, 100025)), list(range(-1000000, -1000030, -1)),
                  list(dict.fromkeys(rng.randint(-2**31, 2**31 - 1) for _ in range(3000)))]
        for order in orders:
            with self.subTest(order=order[:4]):
                lines = self.trace(order)
                column = lines[0].index("path, bottom to top")
                for line in lines[1:]:
                    if len(line) > column:
                        self.assertEqual(line[column - 1], " ", line)
                        self.assertIn(line[column], "-0123456789", line)
                self.assertEqual(lines, trace_lines(*model_tree(order)))

    def test_deeper_than_the_stack(self):
        order = list(range(1, 26))
        lines = self.trace(order)
        self.assertIn("  42  push 21: stack full, into the tree 1 2 ... 20 21 (21 deep: 1 past "
                      "the stack, no link lent, 21's parent 20 held by the walk)", lines)
        self.assertIn("  44  push 22: stack full, into the tree 1 2 ... 21 22 (22 deep: 2 past "
                      "the stack, 1 link lent, 22's parent 21 held by the walk)", lines)
        self.assertIn("  46  push 23: stack full, into the tree 1 2 ... 22 23 (23 deep: 3 past "
                      "the stack, 2 links lent, 23's parent 22 held by the walk)", lines)
        self.assertIn("pop 25 from the tree, side right", "\n".join(lines))
        printed = [line for line in lines if " print " in line]
        self.assertEqual(len(printed), len(order))

    def test_in_the_dialogue(self):
        out, _, status = run(["-t"], b"2 1 0")
        self.assertEqual(status, 0)
        text = out.decode()
        prompts, _, rest = text.partition("\nstep  what the walk did")
        self.assertEqual(prompts, "\n enter info " + "\n enter info 0 to stop " * 2)
        self.assertTrue(rest.endswith("\n\n  1 2\n "))


class Dot(unittest.TestCase):
    def dot(self, order, arguments=("--dot",)):
        out, err, status = run(list(arguments), numbers(order))
        self.assertEqual((err, status), (b"", 0))
        return out.decode()

    def test_parsed_back_it_is_the_tree(self):
        rng = random.Random(4)
        orders = [[5], [5, 3], [5, 8], [5, 3, 8, 1, 4, 7, 9, 2, 6], list(range(1, 50)),
                  [-2147483648, 2147483647, -1, 1]]
        orders += [list(dict.fromkeys(rng.randint(-99, 99) or 1 for _ in range(rng.randint(1, 40))))
                   for _ in range(generated(100))]
        for order in orders:
            with self.subTest(order=order[:10]):
                self.assertEqual(parse_dot(self.dot(order)), model_tree(order))

    def test_no_prompts_and_nothing_for_no_number(self):
        out, err, status = run(["--dot"], b"1 x 0")
        self.assertTrue(out.startswith(b"digraph bst {\n"))
        self.assertEqual((err, status), (b"bst-postorder: item 2, line 1: not a number: 'x'\n", 0))

    def test_no_number_is_an_empty_digraph(self):
        out, err, status = run(["--dot"], b"")
        self.assertEqual((err, status), (b"", 0))
        self.assertIsNone(parse_dot(out.decode()))

    @unittest.skipUnless(shutil.which("dot"), "Graphviz is not installed")
    def test_graphviz_puts_each_child_on_its_own_side(self):
        """Read back from dot's own layout: every left child left of its
        parent, every right child right of it, and each below its parent."""
        rng = random.Random(6)
        orders = [[60, 72], [971, 405], [5, 3, 8, 4, 7], list(range(1, 12)), list(range(12, 0, -1))]
        orders += [list(dict.fromkeys(rng.randint(-99, 99) or 1 for _ in range(rng.randint(2, 40))))
                   for _ in range(generated(60))]

        def one(order):
            done = subprocess.run(["dot", "-Tplain"], input=self.dot(order).encode(),
                                  capture_output=True, timeout=TIMEOUT)
            place = {}
            for line in done.stdout.decode().splitlines():
                fields = line.split()
                if fields[0] == "node":
                    place[fields[1].strip('"')] = (float(fields[2]), float(fields[3]))
            _, left, right = model_tree(order)
            for sides, beside in ((left, lambda child, parent: child < parent),
                                  (right, lambda child, parent: child > parent)):
                for parent, child in sides.items():
                    (px, py), (cx, cy) = place[str(parent)], place[str(child)]
                    check(beside(cx, px) and cy < py,
                          "order %s: %d at %s under %d at %s" % (order, child, (cx, cy), parent,
                                                                 (px, py)))

        with concurrent.futures.ThreadPoolExecutor(max_workers=CORES) as pool:
            list(pool.map(one, orders))

    @unittest.skipUnless(shutil.which("dot"), "Graphviz is not installed")
    def test_graphviz_draws_it(self):
        graph = self.dot([5, 3, 8, 1, 4, 7, 9, 2, 6, -10, 2147483647])
        done = subprocess.run(["dot", "-Tsvg"], input=graph.encode(), capture_output=True)
        self.assertEqual((done.returncode, done.stderr), (0, b""))
        self.assertIn(b"<svg", done.stdout)


class WithTheOtherOptions(unittest.TestCase):
    def test_table(self):
        with tempfile.NamedTemporaryFile() as file:
            file.write(b"2 1 3 0")
            file.flush()
            try_help = b"Try 'bst-postorder --help' for more information.\n"
            rows = [
                ("draw from FILE, quiet", ["-q", "-d", file.name], 0, b"1 3 2\n 2\n/ \\\n1 3\n"),
                ("trace and draw, quiet", ["-qtd", "--width=30", file.name], 0, None),
                ("dot from FILE", ["--dot", file.name], 0, None),
                ("dot with draw", ["--dot", "-d"], 2,
                 b"bst-postorder: --dot prints the graph alone: not with --draw or --trace\n"
                 + try_help),
                ("dot with trace", ["--trace", "--dot"], 2, None),
                ("html with dot", ["--html", "--dot"], 2,
                 b"bst-postorder: --html writes the page alone: not with --dot, --draw or --trace\n"
                 + try_help),
                ("html with draw", ["-d", "--html"], 2, None),
                ("html with trace", ["--html", "-t"], 2, None),
                ("html from FILE", ["--html", file.name], 0, b"<!DOCTYPE html>\n"),
                ("a width too small", ["-d", "--width=29"], 2,
                 b"bst-postorder: invalid width '29': not a whole number from 30 to 1000\n"
                 + try_help),
                ("a width too large", ["-d", "-w", "1001"], 2, None),
                ("a width that is no number", ["-d", "--width=wide"], 2, None),
                ("a width with a sign", ["-d", "--width=+80"], 2, None),
                ("no width", ["-d", "--width"], 2,
                 b"bst-postorder: option '--width' requires an argument\n" + try_help),
                ("no width, short", ["-w"], 2,
                 b"bst-postorder: option requires an argument -- 'w'\n" + try_help),
            ]
            for name, arguments, status, expected in rows:
                with self.subTest(name):
                    out, err, got = run(arguments, b"2 1 3 0")
                    self.assertEqual(got, status)
                    if status == 2:
                        self.assertEqual(out, b"")
                        if expected:
                            self.assertEqual(err, expected)
                    elif expected:
                        self.assertTrue(out.startswith(expected), out)

    def test_draw_in_the_dialogue_ends_as_the_dialogue_does(self):
        out, _, status = run(["--draw"], b"2 1 3 0")
        self.assertEqual(status, 0)
        self.assertTrue(out.startswith(b"\n enter info "))
        self.assertIn(b"\n  1 3 2\n 2\n/ \\\n1 3\n3 nodes, height 2", out)
        self.assertTrue(out.endswith(b"slots\n\n "))

    @unittest.skipIf(WINDOWS, "/dev/full is Linux's")
    def test_into_a_full_output(self):
        with open("/dev/full", "wb") as full:
            for arguments in (["-d"], ["-t"], ["--dot"], ["--html"]):
                with self.subTest(arguments=arguments):
                    done = subprocess.run([PROGRAM] + arguments, input=numbers(range(1, 5000)),
                                          stdout=full, stderr=subprocess.PIPE, timeout=TIMEOUT)
                    self.assertEqual((done.stderr, done.returncode),
                                     (b"bst-postorder: write error: No space left on device\n", 1))


def page_data(page):
    """The data a page holds, parsed."""
    match = re.search(rb'<script type="application/json" id="walk-data">(.*?)</script>', page, re.S)
    check(match, "no data in the page")
    return json.loads(match.group(1))


def trace_words(order):
    """The words of each step of --trace over order."""
    lines = run(["-q", "-t"], numbers(order))[0].decode().split("\n")
    what, path = (lines[0].index(h) for h in ("what the walk did", "path, bottom to top"))
    return [line[what:path].rstrip() for line in lines[1:-2]]


class PageSize(unittest.TestCase):
    def test_the_most_items_and_one_more(self):
        for count, status in ((PAGE_ITEMS_MAX, 0), (PAGE_ITEMS_MAX + 1, 1)):
            with self.subTest(count=count):
                # A refused item counts as one.
                out, err, got = run(["--html"], b"x " + numbers(range(1, count)))
                self.assertEqual(got, status)
                if status == 0:
                    self.assertEqual(err, b"bst-postorder: item 1, line 1: not a number: 'x'\n")
                    self.assertTrue(out.startswith(b"<!DOCTYPE html>") and out.endswith(b"</html>\n"))
                    data = page_data(out)
                    self.assertEqual((len(data["items"]), len(data["nodes"])), (count, count - 1))
                else:
                    self.assertEqual((out, err), (b"", b"bst-postorder: item 1, line 1: not a number: "
                                                  b"'x'\n" + PAGE_TOO_LARGE))

    def test_reading_stops_one_past_the_most(self):
        """The item one past the most refuses the page whatever follows, so
        the program reads no further: here its input never ends, and a
        program that read on to its end would never be done."""
        proc = subprocess.Popen([PROGRAM, "--html"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE)

        def write_for_ever():
            # Repeats after the first thousand, each an item all the same.
            chunk = numbers(range(1, 1001))
            with contextlib.suppress(OSError, ValueError):
                while True:
                    proc.stdin.write(chunk)

        writer = threading.Thread(target=write_for_ever, daemon=True)
        writer.start()
        try:
            # Only a program that reads on comes near the time limit.
            self.assertEqual(proc.wait(TIMEOUT), 1)
            out, err = proc.stdout.read(), proc.stderr.read()
        finally:
            proc.kill()
            proc.wait()
            writer.join(TIMEOUT)
            for stream in (proc.stdin, proc.stdout, proc.stderr):
                with contextlib.suppress(OSError):
                    stream.close()
        self.assertEqual((out, err), (b"", PAGE_TOO_LARGE))

    def test_bytes_grow_linearly(self):
        # Some 150 bytes a node, whatever the tree's shape.
        for order in (list(range(1, 2001)), random.Random(8).sample(range(1, 10**9), 2000)):
            small = len(run(["--html"], numbers(order[:1000]))[0])
            large = len(run(["--html"], numbers(order))[0])
            self.assertLess((large - small) / 1000, 300)

    def test_the_data_is_the_programs_own(self):
        order = [50, 30, 70, 20, 40]
        data = page_data(run(["--html"], b"50 30 x 70 30 20 40 0")[0])
        self.assertEqual(data["items"], [[0, 50], [0, 30], [2, "x", "'x'"], [0, 70], [1, 30], [0, 20], [0, 40]])
        self.assertEqual(data["nodes"], [[50, None, -1], [30, 50, 0], [20, 30, 0], [40, 30, 1], [70, 50, 1]])
        self.assertEqual(data_words(data), trace_words(order))
        self.assertEqual(data["summary"], split_summary(drawn(order, 1000))[1][0])

    def test_the_data_tells_the_steps_words_once(self):
        # Each way of telling a step holds its words once, with the step's
        # values left out; a step is told by numbers alone, so that no
        # step's words are in the page until it tells them.
        for order in ([50, 30, 70, 20, 40], list(range(1, 26)), list(range(25, 0, -1)), [-7],
                      [v for i in range(1, 16) for v in (i, 31 - i)],
                      [-5, -2**31, 2**31 - 1, -7, -1, -3, -2**31 + 1, 1],
                      random.Random(9).sample(range(-10**9, 10**9), 500)):
            with self.subTest(order=order[:5]):
                page = run(["--html"], numbers(order))[0]
                data = page_data(page)
                self.assertEqual(data_words(data), trace_words(order))
                self.assertTrue(all(isinstance(v, int) for step in data["steps"]
                                    for v in ([step] if isinstance(step, int) else step)))
                words = set(trace_words(order))
                self.assertEqual([told for told in words if told.encode() in page], [])

    def test_refused_items_are_text_not_markup(self):
        # As typed, UTF-8 as it stands, other bytes, control characters and
        # bidirectional controls as \xHH, markup escaped in the data, and a
        # long item cut before a character with its cut shown; and between
        # quotes, the quote and the backslash as \xHH too, the cut shown
        # after them.
        rows = [(b"</script><b>&\xc3\xa9", "</script><b>&\u00e9", None), (b"'\"\\", "'\"\\", "\\x27\"\\x5c"),
                (b"\xff\x1b[2J\xc3", "\\xff\\x1b[2J\\xc3", None), (b"a\xe2\x80\xaeb", "a\\xe2\\x80\\xaeb", None),
                (b"a" * 31 + b"\xc3\xa9z", "a" * 31, None), (b"\xc4" * 40, "\\xc4" * 31, None)]  # the last may have begun a character
        for typed, shown, quoted in rows:
            with self.subTest(typed=typed):
                out = run(["--html"], b"1 " + typed + b" 0")[0]
                cut = "..." if len(typed) > 32 else ""
                self.assertEqual(page_data(out)["items"][1], [2, shown + cut, "'%s'" % (quoted or shown) + cut])
                self.assertEqual(out.count(b"</script>"), 2)


@unittest.skipIf(SANITIZED, "an address-space limit leaves AddressSanitizer no room")
@unittest.skipIf(WINDOWS, "Windows has no ulimit to run the program out of memory with")
class PageUnderMemoryLimits(unittest.TestCase):
    """--html under address-space limits in steps from below the least it
    starts at: it cannot start, or writes the whole page, or tells that
    memory ran out and writes either nothing or the whole page of the tree
    read so far; never a signal, never half a page."""

    def test_sweep(self):
        order = random.Random(9).sample(range(1, 10**9), 5000)
        data = numbers(order + [0])

        def limited(limit, data=data):
            def limit_memory():
                resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
            done = subprocess.run([PROGRAM, "--html"], input=data, capture_output=True,
                                  timeout=TIMEOUT, preexec_fn=limit_memory)
            return done.stdout, done.stderr, done.returncode

        least = next(limit for limit in range(0, 64 << 20, 64 << 10)
                     if limited(limit, b"")[2] == 0)
        limits = range(max(least - (256 << 10), 0), least + (3 << 20), 24 << 10)
        with concurrent.futures.ThreadPoolExecutor(max_workers=CORES) as pool:
            outcomes = list(pool.map(limited, limits))
        ended = {"could not start": 0, "ran out": 0, "ended well": 0}
        for limit, (out, err, status) in zip(limits, outcomes):
            with self.subTest(limit_kib=limit >> 10):
                whole = out.startswith(b"<!DOCTYPE html>") and out.endswith(b"</html>\n")
                if status == 0:
                    self.assertEqual(err, b"")
                    self.assertTrue(whole)
                    self.assertEqual(len(page_data(out)["nodes"]), len(order))
                    ended["ended well"] += 1
                elif status == 1:
                    self.assertEqual(err, b"bst-postorder: out of memory\n")
                    self.assertTrue(out == b"" or whole, out[-100:])
                    if whole:
                        kept = page_data(out)["nodes"]
                        self.assertLess(len(kept), len(order) + 1)
                    ended["ran out"] += 1
                else:
                    self.assertEqual(out, b"")
                    self.assertLess(limit, least)
                    ended["could not start"] += 1
        self.assertGreater(ended["ran out"], 0, ended)
        self.assertGreater(ended["ended well"], 0, ended)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
