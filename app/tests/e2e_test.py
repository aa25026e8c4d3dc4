#!/usr/bin/env python3
"""End-to-end tests: the built bst-postorder run over pipes and files.

Usage: e2e_test.py PATH-TO-BST-POSTORDER VERSION [unittest arguments]
"""

import concurrent.futures
import contextlib
import json
import os
import re
import resource
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from program_model import (CLOSING, DUPLICATE, FIRST, NEXT, NOT_A_NUMBER, OUT_OF_MEMORY,
                           OUT_OF_RANGE, STACK_FULL, WALK, model, post_order, quiet_model,
                           quiet_values)

PROGRAM = None
VERSION = None


# Built with AddressSanitizer, which reserves terabytes of address space for
# its shadow memory, so that no address-space limit can run it out of memory.
SANITIZED = os.environ.get("BST_SANITIZED") == "1"

# The program built for Windows, run under Wine: what only a POSIX system
# has is left out, each case with its reason.
WINDOWS = os.environ.get("BST_WINDOWS") == "1"
NO_ULIMIT = "Windows has no ulimit to run the program out of memory with"
NO_SIGNALS = "Windows has no SIGPIPE"
NO_DEV_FULL = "/dev/full is Linux's"
NO_SUCH_STDIN = "Windows hands a program no directory and no closed descriptor as standard input"

# Generous: only a program that hangs comes near it.
TIMEOUT = 60
# The cores this process may run on, which taskset or a CI machine's share
# may make fewer than the machine has.
CORES = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 2


def values(*numbers):
    return b"".join(b" %d" % n for n in numbers)


def run(data, command=None, through_pipe=False, **options):
    """Runs command (the program alone by default) with data on standard
    input, from a file or through a pipe; returns (stdout, stderr, status)."""
    command = command or [PROGRAM]
    if through_pipe:
        done = subprocess.run(command, input=data, capture_output=True, timeout=TIMEOUT, **options)
    else:
        with tempfile.TemporaryFile() as stdin:
            stdin.write(data)
            stdin.seek(0)
            done = subprocess.run(command, stdin=stdin, capture_output=True, timeout=TIMEOUT, **options)
    return done.stdout, done.stderr, done.returncode


def numbers(*numbers):
    return b" ".join(b"%d" % n for n in numbers) + b"\n"


def scattered(count):
    """count distinct positive numbers in a scrambled order."""
    return [(i * 2654435761) % 2**31 for i in range(1, count + 1)]


def check_transcripts(test, cases):
    """Runs each (name, input, expected output) case, which must end well."""
    for name, data, expected in cases:
        with test.subTest(name):
            out, err, status = run(data)
            test.assertEqual(out, expected)
            test.assertEqual((err, status), (b"", 0))
            test.assertEqual(model(data), expected)  # keeps the model honest


def expect_output(test, stream, wanted, pending):
    """Reads stream until it has given wanted after pending, within a time
    limit; returns what came after wanted."""
    deadline = time.monotonic() + 10
    while len(pending) < len(wanted):
        left = deadline - time.monotonic()
        ready, _, _ = select.select([stream], [], [], max(left, 0))
        if not ready:
            test.fail("waited in vain for %r; got %r" % (wanted, pending))
        chunk = os.read(stream.fileno(), 65536)
        if not chunk:
            break
        pending += chunk
    test.assertEqual(pending[:len(wanted)], wanted)
    return pending[len(wanted):]


@contextlib.contextmanager
def dialogue():
    """The program with a pipe on each of its streams, for a test to type at
    and read from; killed and its pipes closed when the test is done."""
    proc = subprocess.Popen([PROGRAM], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    try:
        yield proc
    finally:
        proc.kill()
        proc.wait()
        for stream in (proc.stdin, proc.stdout, proc.stderr):
            stream.close()


class WorkedExamples(unittest.TestCase):
    def test_five_numbers_one_per_line(self):
        out, err, status = run(b"50\n30\n70\n20\n40\n0\n")
        self.assertEqual(out, FIRST + NEXT * 5 + WALK + values(20, 40, 30, 70, 50) + CLOSING)
        self.assertEqual((err, status), (b"", 0))

    def test_a_repeat_is_refused(self):
        out, err, status = run(b"50\n30\n70\n30\n0\n")
        self.assertEqual(out, FIRST + NEXT * 3 + DUPLICATE + NEXT + WALK + values(30, 70, 50) + CLOSING)
        self.assertEqual((err, status), (b"", 0))


class Dialogue(unittest.TestCase):
    CASES = [
        # (name, input, expected standard output)
        ("zero as the root", b"0\n0\n", FIRST + NEXT + WALK + values(0) + CLOSING),
        ("root repeated", b"7 7 0", FIRST + NEXT + DUPLICATE + NEXT + WALK + values(7) + CLOSING),
        ("negative to the left", b"3\n-5\n0\n", FIRST + NEXT * 2 + WALK + values(-5, 3) + CLOSING),
        ("ascending", numbers(1, 2, 3, 4, 5, 0), FIRST + NEXT * 5 + WALK + values(5, 4, 3, 2, 1) + CLOSING),
        ("descending", numbers(5, 4, 3, 2, 1, 0), FIRST + NEXT * 5 + WALK + values(1, 2, 3, 4, 5) + CLOSING),
        ("right leaf", numbers(1, 2, 0), FIRST + NEXT * 2 + WALK + values(2, 1) + CLOSING),
        ("left leaf", numbers(2, 1, 0), FIRST + NEXT * 2 + WALK + values(1, 2) + CLOSING),
        ("root alone", numbers(-5, 0), FIRST + NEXT + WALK + values(-5) + CLOSING),
        ("nothing read after the 0", b"4 0 5 6", FIRST + NEXT + WALK + values(4) + CLOSING),
        ("odd white space", b"\t2\r\n1\v 3\f0", FIRST + NEXT * 3 + WALK + values(1, 3, 2) + CLOSING),
    ]

    def test_cases(self):
        check_transcripts(self, self.CASES)

    def test_a_repeat_changes_nothing(self):
        with_repeats, _, _ = run(numbers(50, 30, 70, 30, 20, 50, 40, 0))
        plain, _, _ = run(numbers(50, 30, 70, 20, 40, 0))
        self.assertEqual(with_repeats.replace(DUPLICATE + NEXT, b""), plain)

    def test_a_chain_of_twenty_fits_the_stack(self):
        out, _, status = run(numbers(*range(1, 21), 0))
        self.assertEqual(out, FIRST + NEXT * 20 + WALK + values(*range(20, 0, -1)) + CLOSING)
        self.assertEqual(status, 0)

    def test_several_numbers_on_one_line_get_their_prompts(self):
        out, _, _ = run(b"50 30 70\n0\n", through_pipe=True)
        self.assertEqual(out, FIRST + NEXT * 3 + WALK + values(30, 70, 50) + CLOSING)


class Items(unittest.TestCase):
    CASES = [
        ("end before the first number", b"", FIRST + CLOSING),
        ("only white space", b" \n\t\n", FIRST + CLOSING),
        ("end of input ends the numbers", b"50 30", FIRST + NEXT * 2 + WALK + values(30, 50) + CLOSING),
        ("end right after the root", b"8", FIRST + NEXT + WALK + values(8) + CLOSING),
        ("junk at the first prompt", b"abc 5 0",
         FIRST + NOT_A_NUMBER + FIRST + NEXT + WALK + values(5) + CLOSING),
        ("junk later", b"5 12x 3.5 --5 + - 6 0",
         FIRST + NEXT + (NOT_A_NUMBER + NEXT) * 5 + NEXT + WALK + values(6, 5) + CLOSING),
        ("nul and non-ASCII bytes", b"4 1\x002 \xc3\xa9 \xff 0",
         FIRST + NEXT + (NOT_A_NUMBER + NEXT) * 3 + WALK + values(4) + CLOSING),
        ("range boundaries", b"2147483648 -2147483649 2147483647 -2147483648 0",
         FIRST + OUT_OF_RANGE + FIRST + OUT_OF_RANGE + FIRST + NEXT * 2
         + WALK + values(-2147483648, 2147483647) + CLOSING),
        ("signs and leading zeros", b"+5 007 -0 9",
         FIRST + NEXT * 2 + WALK + values(7, 5) + CLOSING),
        ("minus zero as the root", b"-0 0", FIRST + NEXT + WALK + values(0) + CLOSING),
    ]

    def test_cases(self):
        check_transcripts(self, self.CASES)

    def test_items_of_ten_megabytes(self):
        big = 10 << 20
        for name, item, message, through_pipe in [
                ("digits", b"1" * big, OUT_OF_RANGE, False),
                ("zeros then a digit", b"0" * big + b"9", None, False),
                ("junk, through a pipe", b"7" * big + b"x", NOT_A_NUMBER, True)]:
            with self.subTest(name):
                out, err, status = run(b"5 " + item + b" 0", through_pipe=through_pipe)
                if message:
                    expected = FIRST + NEXT + message + NEXT + WALK + values(5) + CLOSING
                else:
                    expected = FIRST + NEXT * 2 + WALK + values(9, 5) + CLOSING
                self.assertEqual(out, expected)
                self.assertEqual((err, status), (b"", 0))


class DeepTrees(unittest.TestCase):
    def test_chain_of_twenty_one_keeps_every_value(self):
        out, _, status = run(numbers(*range(1, 22), 0))
        self.assertEqual(out, FIRST + NEXT * 21 + WALK + values(21) + STACK_FULL
                         + values(*range(20, 0, -1)) + CLOSING)
        self.assertEqual(status, 0)

    def test_long_chains_and_deep_trees(self):
        cases = [("ascending 1000", list(range(1, 1001))),
                 ("descending 1000", list(range(1000, 0, -1))),
                 ("zig-zag 1000", [v for i in range(1, 501) for v in (i, 1001 - i)]),
                 ("scattered 5000", scattered(5000))]
        for name, order in cases:
            with self.subTest(name):
                data = numbers(*order, 0)
                out, _, status = run(data)
                self.assertEqual(out, model(data))
                self.assertEqual(status, 0)
                walk = out[len(FIRST + NEXT * len(order) + WALK):-len(CLOSING)]
                walked = walk.replace(STACK_FULL, b"").split()
                self.assertEqual(sorted(int(v) for v in walked), sorted(order))


TRY_HELP = b"Try 'bst-postorder --help' for more information.\n"


def misused(why):
    return b"bst-postorder: " + why + b"\n" + TRY_HELP


class CommandLine(unittest.TestCase):
    def test_table(self):
        """Every row the same with POSIXLY_CORRECT set: it changes nothing."""
        typed = numbers(2, 1, 0)
        transcript = FIRST + NEXT * 2 + WALK + values(1, 2) + CLOSING
        with tempfile.TemporaryDirectory() as scratch:
            file = os.path.join(scratch, "numbers")
            with open(file, "wb") as f:
                f.write(numbers(50, 30, 70, 0))
            from_file = FIRST + NEXT * 3 + WALK + values(30, 70, 50) + CLOSING
            missing = os.path.join(scratch, "missing")
            # A name far longer than a line of standard error holds, cut to
            # its first 200 bytes: the reason must still follow it.
            deep = os.path.join(scratch, *["d" * 100] * 6)
            long_word = "-" * 2 + "x" * 600
            rows = [
                # (name, arguments, standard output, standard error, status)
                ("no arguments", [], transcript, b"", 0),
                ("FILE", [file], from_file, b"", 0),
                ("- for standard input", ["-"], transcript, b"", 0),
                ("-- before FILE", ["--", file], from_file, b"", 0),
                ("-- makes -q a file name", ["--", "-q"], b"",
                 b"bst-postorder: -q: No such file or directory\n", 2),
                ("quiet after FILE", [file, "-q"], b"30 70 50\n", b"", 0),
                ("quiet after -", ["-", "-q"], b"1 2\n", b"", 0),
                ("a missing FILE", [missing], b"",
                 b"bst-postorder: " + missing.encode() + b": No such file or directory\n", 2),
                ("a missing FILE with a long name", [deep], b"",
                 b"bst-postorder: " + deep.encode()[:200] + b"...: No such file or directory\n", 2),
                ("a directory", [scratch], b"",
                 b"bst-postorder: " + scratch.encode() + b": Is a directory\n", 2),
                ("a FILE named in UTF-8, shown as it stands", [missing + "-caf\u00e9"], b"",
                 b"bst-postorder: " + missing.encode() + b"-caf\xc3\xa9: No such file or directory\n", 2),
                ("two operands", [file, file], b"", misused(b"extra operand '%s'" % file.encode()), 2),
                ("two operands after --", [file, "--", "-q"], b"", misused(b"extra operand '-q'"), 2),
                ("an option after two operands is read first", [file, file, "-x"], b"",
                 misused(b"invalid option -- 'x'"), 2),
                ("an unknown long option", ["--frobnicate"], b"",
                 misused(b"unrecognized option '--frobnicate'"), 2),
                ("an unknown long option, long", [long_word], b"",
                 misused(b"unrecognized option '" + long_word.encode()[:200] + b"'..."), 2),
                ("an unknown short option", ["-x"], b"", misused(b"invalid option -- 'x'"), 2),
                ("a bad letter last in a cluster", ["-qx"], b"", misused(b"invalid option -- 'x'"), 2),
                ("a bad letter first in a cluster", ["-xq"], b"", misused(b"invalid option -- 'x'"), 2),
                ("a bad letter amid a cluster", ["-qxd"], b"", misused(b"invalid option -- 'x'"), 2),
                ("a bad letter first, after a long flag", ["--quiet", "-xq"], b"",
                 misused(b"invalid option -- 'x'"), 2),
                ("a bad letter first, after a long option's argument", ["--width=40", "-zq"], b"",
                 misused(b"invalid option -- 'z'"), 2),
                ("a bad letter amid, after a long option's own argument", ["--width", "40", "-qzd"],
                 b"", misused(b"invalid option -- 'z'"), 2),
                ("an ambiguous abbreviation", ["--d"], b"",
                 misused(b"option '--d' is ambiguous; possibilities: '--draw' '--dot'"), 2),
                ("an ambiguous abbreviation with an argument", ["-q", "--h=x"], b"",
                 misused(b"option '--h=x' is ambiguous; possibilities: '--html' '--help'"), 2),
                ("an abbreviation named in full", ["--qu=1"], b"",
                 misused(b"option '--quiet' doesn't allow an argument"), 2),
                ("an abbreviation that needs its argument", ["--wi"], b"",
                 misused(b"option '--width' requires an argument"), 2),
                ("an abbreviation with its argument", ["--wi=40", "-q", file], b"30 70 50\n", b"", 0),
                ("control bytes in an option", ["--\x1b[31mred"], b"",
                 misused(b"unrecognized option '--\\x1b[31mred'"), 2),
                ("a control byte in a cluster", ["-q\x07"], b"", misused(b"invalid option -- '\\x07'"), 2),
                ("an argument to a flag", ["--quiet=yes"], b"",
                 misused(b"option '--quiet' doesn't allow an argument"), 2),
                ("an argument to a flag, after a cluster", ["-qd", "--dot=yes"], b"",
                 misused(b"option '--dot' doesn't allow an argument"), 2),
                ("no argument for -w", ["-w"], b"", misused(b"option requires an argument -- 'w'"), 2),
                ("no argument for -w, last in a cluster", ["-qw"], b"",
                 misused(b"option requires an argument -- 'w'"), 2),
                ("no argument for --width", ["-q", "--width"], b"",
                 misused(b"option '--width' requires an argument"), 2),
                ("a width out of range", ["-w", "29"], b"",
                 misused(b"invalid width '29': not a whole number from 30 to 1000"), 2),
                ("the least width", ["-qw", "30", file], b"30 70 50\n", b"", 0),
                ("the most width, with leading zeros", ["--width=01000", "-q", file], b"30 70 50\n",
                 b"", 0),
                ("a width past the most", ["--width=1001"], b"",
                 misused(b"invalid width '1001': not a whole number from 30 to 1000"), 2),
                ("a width past any integer", ["-w99999999999999999999"], b"",
                 misused(b"invalid width '99999999999999999999': not a whole number from 30 to 1000"),
                 2),
                # 2^64 + 40: read into 64 bits without its bound, it would
                # come round to 40.
                ("a width past any integer that wraps round into range", ["-w18446744073709551656"], b"",
                 misused(b"invalid width '18446744073709551656': not a whole number from 30 to 1000"),
                 2),
                ("a width with a sign", ["-w", "+40"], b"",
                 misused(b"invalid width '+40': not a whole number from 30 to 1000"), 2),
                ("an empty width", ["--width="], b"",
                 misused(b"invalid width '': not a whole number from 30 to 1000"), 2),
                ("the misspelt option wins over --help", ["--hepl", "--help"], b"",
                 misused(b"unrecognized option '--hepl'"), 2),
                ("version", ["--version"], b"bst-postorder %s\n" % VERSION.encode(), b"", 0),
                ("version, short", ["-V"], b"bst-postorder %s\n" % VERSION.encode(), b"", 0),
            ]
            if not WINDOWS:
                # Windows takes no name with a control character in it, and
                # says so in its own words (see test_names_windows_refuses).
                rows.append(("a FILE named with control bytes", [missing + "\x1b[2J"], b"",
                             b"bst-postorder: " + missing.encode()
                             + b"\\x1b[2J: No such file or directory\n", 2))
                # A Windows name is UTF-16, which holds no byte that is not UTF-8.
                rows.append(("a FILE named with a byte that is not UTF-8",
                             [os.fsdecode(missing.encode() + b"\xff")], b"",
                             b"bst-postorder: " + missing.encode() + b"\\xff: No such file or directory\n",
                             2))
            for environment in [{}, {"POSIXLY_CORRECT": "1"}]:
                for name, arguments, out, err, status in rows:
                    with self.subTest(name, environment=environment), tempfile.TemporaryFile() as stdin:
                        stdin.write(typed)
                        stdin.seek(0)
                        done = subprocess.run([PROGRAM] + arguments, stdin=stdin, capture_output=True,
                                              timeout=TIMEOUT, env={**os.environ, **environment})
                        self.assertEqual((done.stdout, done.stderr, done.returncode), (out, err, status))
                        if status == 2 or arguments[:1] in (["-V"], ["--version"]):
                            self.assertEqual(stdin.tell(), 0, "standard input was read")

    @unittest.skipUnless(WINDOWS, "names that Windows refuses")
    def test_names_windows_refuses(self):
        # Told in Windows' own words, which differ from version to version and
        # from Wine's: one line of them, with no full stop or line break of the
        # system's, and not the words of the C runtime's errno.
        reasons = {}
        for name, shown in [("a<b", b"a<b"), ("a?b", b"a?b"), ("x\x1b[2J", b"x\\x1b[2J"), ("CON", b"CON")]:
            with self.subTest(name):
                out, err, status = run(b"", command=[PROGRAM, "-q", name])
                self.assertEqual((out, status), (b"", 2))
                self.assertTrue(err.startswith(b"bst-postorder: " + shown + b": "), err)
                reason = err[len(b"bst-postorder: " + shown + b": "):]
                self.assertRegex(reason, rb"^[^\r\n]*[^.\s]\n$")
                self.assertNotIn(reason, [b"Invalid argument\n", b"Bad file descriptor\n",
                                          b"No such file or directory\n"])
                reasons[name] = reason
        # The same refusal in the same words.
        self.assertEqual(reasons["a<b"], reasons["a?b"])

    @unittest.skipUnless(WINDOWS, "names that are devices on Windows")
    def test_devices_are_refused_before_a_read(self):
        # AUX, NUL and COM1 name devices, and a read of AUX
        # waits forever: a device that is not a console is refused before
        # anything is read, in Windows' words, the same for each.
        reasons = set()
        for name in ["aux", "NUL", "com1"]:
            with self.subTest(name), tempfile.TemporaryFile() as stdin:
                stdin.write(b"50 30 0")
                stdin.seek(0)
                done = subprocess.run([PROGRAM, "-q", name], stdin=stdin, capture_output=True,
                                      timeout=TIMEOUT)
                shown = b"bst-postorder: " + name.encode() + b": "
                self.assertEqual((done.stdout, done.returncode), (b"", 2))
                self.assertTrue(done.stderr.startswith(shown), done.stderr)
                reason = done.stderr[len(shown):]
                self.assertRegex(reason, rb"^[^\r\n]*[^.\s]\n$")
                reasons.add(reason)
                self.assertEqual(stdin.tell(), 0, "standard input was read")
        self.assertEqual(len(reasons), 1, reasons)

    def test_help_lists_every_option(self):
        outputs = set()
        for option in ["--help", "-h", "--he"]:
            with self.subTest(option):
                done = subprocess.run([PROGRAM, option], stdin=subprocess.DEVNULL,
                                      capture_output=True, timeout=TIMEOUT)
                self.assertEqual((done.stderr, done.returncode), (b"", 0))
                self.assertTrue(done.stdout.startswith(b"Usage: bst-postorder [OPTION]... [FILE]\n"))
                for name in [b"-q, --quiet", b"--silent", b"-d, --draw", b"-w, --width=N",
                             b"-t, --trace", b"--dot", b"--html", b"-h, --help", b"-V, --version"]:
                    self.assertIn(name, done.stdout)
                outputs.add(done.stdout)
        self.assertEqual(len(outputs), 1)
        # The page's cap counts items, refused ones too, and says how many.
        words = b" ".join(done.stdout.split())
        self.assertIn(b"or --html was given more than 10000 items, refused ones counted; 2 if", words)
        self.assertIn(b"a terminal narrower than 30 columns.", words)
        self.assertIn(b"\n" + b" " * 27 + b"bst-postorder --dot numbers.txt | dot -Tsvg >tree.svg\n",
                      done.stdout)

    @unittest.skipIf(WINDOWS, NO_DEV_FULL)
    def test_help_into_a_full_output_is_a_write_error(self):
        with open("/dev/full", "wb") as full:
            done = subprocess.run([PROGRAM, "--help"], stdout=full, stderr=subprocess.PIPE,
                                  timeout=TIMEOUT)
        self.assertEqual(done.stderr, b"bst-postorder: write error: No space left on device\n")
        self.assertEqual(done.returncode, 1)


class Quiet(unittest.TestCase):
    """-q: the values alone on standard output, refusals on standard error."""

    def check(self, data, **options):
        out, err, status = run(data, command=[PROGRAM, "-q"], **options)
        self.assertEqual((out, err, status), quiet_model(data) + (0,))
        return out, err

    def test_over_the_transcripts(self):
        for name, data, _ in Dialogue.CASES + Items.CASES:
            with self.subTest(name):
                self.check(data)

    def test_values_and_refusals(self):
        rows = [
            # (name, input, standard output, standard error)
            ("seq 5", b"1\n2\n3\n4\n5\n", b"5 4 3 2 1\n", b""),
            ("nothing", b"", b"", b""),
            ("nothing but junk", b"x\n", b"", b"bst-postorder: item 1, line 1: not a number: 'x'\n"),
            ("a repeat is left out", b"2 2 1 0", b"1 2\n", b""),
            ("junk in its place", b"5\n\n7 1x\n-9999999999 3\n0\n", b"3 7 5\n",
             b"bst-postorder: item 3, line 3: not a number: '1x'\n"
             b"bst-postorder: item 4, line 4: out of range: '-9999999999'\n"),
            ("a long item is cut", b"1 " + b"7" * 40 + b" 0", b"1\n",
             b"bst-postorder: item 2, line 1: out of range: '" + b"7" * 32 + b"'...\n"),
            ("UTF-8 as it stands, what could move a terminal as \\xHH",
             b"1 \x1b[2J '\\ caf\xc3\xa9 a\xe2\x80\xaeb caf\xc3 0", b"1\n",
             b"bst-postorder: item 2, line 1: not a number: '\\x1b[2J'\n"
             b"bst-postorder: item 3, line 1: not a number: '\\x27\\x5c'\n"
             b"bst-postorder: item 4, line 1: not a number: 'caf\xc3\xa9'\n"
             b"bst-postorder: item 5, line 1: not a number: 'a\\xe2\\x80\\xaeb'\n"
             b"bst-postorder: item 6, line 1: not a number: 'caf\\xc3'\n"),
            ("a long item cut before a character", b"1 " + b"a" * 31 + b"\xc3\xa9z 0", b"1\n",
             b"bst-postorder: item 2, line 1: not a number: '" + b"a" * 31 + b"'...\n"),
            ("nothing told after the 0", b"4 0 x", b"4\n", b""),
        ]
        for name, data, out, err in rows:
            with self.subTest(name):
                self.assertEqual(self.check(data), (out, err))

    def test_deeper_than_the_stack(self):
        for name, order in [("ascending 1000", list(range(1, 1001))), ("scattered 5000", scattered(5000))]:
            with self.subTest(name):
                out, _ = self.check(numbers(*order, 0), through_pipe=True)
                self.assertEqual(out, quiet_values(order))

    @unittest.skipIf(WINDOWS, NO_DEV_FULL + "; " + NO_SUCH_STDIN)
    def test_faults(self):
        with open("/dev/full", "wb") as full, tempfile.TemporaryFile() as stdin:
            stdin.write(numbers(*scattered(50000), 0))
            stdin.seek(0)
            done = subprocess.run([PROGRAM, "-q"], stdin=stdin, stdout=full, stderr=subprocess.PIPE,
                                  timeout=TIMEOUT)
        self.assertEqual((done.stderr, done.returncode),
                         (b"bst-postorder: write error: No space left on device\n", 1))
        fd = os.open(tempfile.gettempdir(), os.O_RDONLY)
        try:
            done = subprocess.run([PROGRAM, "-q"], stdin=fd, capture_output=True, timeout=TIMEOUT)
        finally:
            os.close(fd)
        self.assertEqual((done.stdout, done.stderr, done.returncode),
                         (b"", b"bst-postorder: read error: Is a directory\n", 1))

    @unittest.skipIf(SANITIZED, "an address-space limit leaves AddressSanitizer no room")
    @unittest.skipIf(WINDOWS, NO_ULIMIT)
    def test_out_of_memory(self):
        order = scattered(400000)
        limit = mapped_at_start(self) + (3 << 20)
        out, err, status = run(numbers(*order, 0), command=[PROGRAM, "--quiet"],
                               preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
        self.assertEqual((err, status), (b"bst-postorder: out of memory\n", 1))
        kept = sorted(int(v) for v in out.split())
        self.assertLess(len(kept), len(order))
        self.assertEqual(out, quiet_values(order[:len(kept)]))


def page_items(page):
    """The items of the data a page of --html holds."""
    match = re.search(rb'<script type="application/json" id="walk-data">(.*?)</script>', page, re.S)
    return json.loads(match.group(1))["items"] if match else None


class ShownText(unittest.TestCase):
    """Bytes from outside read the same wherever they are shown: a refused
    item in -q's message, a FILE's name in its message, a refused item on
    the page."""

    # (name, bytes, shown on their own, shown between quotes when not the same)
    ROWS = [
        ("ASCII", b"x1", b"x1", None),
        ("a 2-byte character", b"caf\xc3\xa9", b"caf\xc3\xa9", None),
        ("a 4-byte character", b"\xf0\x9f\x8c\xb3", b"\xf0\x9f\x8c\xb3", None),
        ("ESC", b"\x1b[2J", b"\\x1b[2J", None),
        ("DEL", b"a\x7f", b"a\\x7f", None),
        ("a C1 control", b"a\xc2\x9b2J", b"a\\xc2\\x9b2J", None),
        ("a bidirectional override", b"a\xe2\x80\xaeb", b"a\\xe2\\x80\\xaeb", None),
        ("a bidirectional isolate", b"a\xe2\x81\xa6b", b"a\\xe2\\x81\\xa6b", None),
        ("the quote and the backslash", b"it's\\", b"it's\\", b"it\\x27s\\x5c"),
        ("a byte that is not UTF-8", b"a\xff", b"a\\xff", None),
        ("a lone continuation byte", b"a\x80", b"a\\x80", None),
        ("an overlong form", b"a\xc0\xaf", b"a\\xc0\\xaf", None),
        ("a surrogate", b"a\xed\xa0\x80", b"a\\xed\\xa0\\x80", None),
        ("a character cut short", b"caf\xc3", b"caf\\xc3", None),
    ]

    def test_a_refused_item_a_file_name_and_a_page_item_alike(self):
        with tempfile.TemporaryDirectory() as scratch:
            missing = os.path.join(scratch, "missing").encode()
            for name, typed, plain, quoted in self.ROWS:
                with self.subTest(name):
                    page, err, _ = run(b"1 " + typed + b" 0", command=[PROGRAM, "--html"])
                    self.assertEqual(err, b"bst-postorder: item 2, line 1: not a number: '%s'\n"
                                     % (quoted or plain))
                    self.assertEqual(page_items(page)[1], [2, plain.decode(), "'%s'" % (quoted or plain).decode()])
                    if WINDOWS and typed != typed.decode(errors="replace").encode():
                        continue  # a Windows name is UTF-16, which holds no byte that is not UTF-8
                    _, err, status = run(b"", command=[PROGRAM, os.fsdecode(missing + b"-" + typed)])
                    # Windows refuses some of the names, and says why in its own words.
                    told, _, reason = err.rpartition(b": ")
                    self.assertEqual((told, status), (b"bst-postorder: " + missing + b"-" + plain, 2))
                    self.assertTrue(reason.endswith(b"\n") and b":" not in reason, err)

    def test_markup_and_quotes_in_a_refused_item_stay_text_in_the_page_s_data(self):
        """The data stands in a script element and is JSON: a refused item
        that would end the element, open a comment or a string, or end one,
        reads back as it was typed, and the data holds no markup at all."""
        for typed, quoted in [(b"</script><b>", None), (b"<!--x", None), (b"&amp;", None),
                              (b'say"so"', None), (b'\\"', b'\\x5c"'), (b"a>b", None)]:
            with self.subTest(typed=typed):
                page, _, status = run(b"1 " + typed + b" 0", command=[PROGRAM, "--html"])
                self.assertEqual(status, 0)
                self.assertEqual(page_items(page)[1], [2, typed.decode(), "'%s'" % (quoted or typed).decode()])
                data = re.search(rb'id="walk-data">(.*?)</script>', page, re.S).group(1)
                self.assertNotRegex(data, rb"[<>&]")

    def test_a_refused_item_cut_alike_in_its_message_and_on_the_page(self):
        # Its first 32 bytes, a character they cut short left out.
        for typed, shown in [(b"7" * 40, b"7" * 32), (b"a" * 31 + b"\xc3\xa9z", b"a" * 31),
                             (b"a" * 30 + b"\xf0\x9f\x8c\xb3", b"a" * 30),
                             (b"a" * 31 + b"\xff\xff", b"a" * 31 + b"\\xff")]:
            with self.subTest(typed=typed):
                page, err, _ = run(b"1 " + typed + b" 0", command=[PROGRAM, "--html"])
                kind = b"out of range" if typed.isdigit() else b"not a number"
                self.assertEqual(err, b"bst-postorder: item 2, line 1: %s: '%s'...\n" % (kind, shown))
                self.assertEqual(page_items(page)[1],
                                 [3 if typed.isdigit() else 2, shown.decode() + "...", "'%s'..." % shown.decode()])


def mapped_at_start(test):
    """The program's address space, in bytes, while it waits for its first number."""
    with dialogue() as proc:
        expect_output(test, proc.stdout, FIRST, b"")
        with open("/proc/%d/status" % proc.pid) as status:
            size = next(line for line in status if line.startswith("VmSize:"))
        return int(size.split()[1]) * 1024


class Failures(unittest.TestCase):
    @unittest.skipIf(WINDOWS, NO_SUCH_STDIN)
    def test_stdin_a_directory(self):
        fd = os.open(tempfile.gettempdir(), os.O_RDONLY)
        try:
            done = subprocess.run([PROGRAM], stdin=fd, capture_output=True, timeout=TIMEOUT)
        finally:
            os.close(fd)
        self.assertEqual(done.stdout, FIRST + CLOSING)
        self.assertEqual(done.stderr, b"bst-postorder: read error: Is a directory\n")
        self.assertEqual(done.returncode, 1)

    @unittest.skipIf(WINDOWS, NO_SUCH_STDIN)
    def test_stdin_closed(self):
        done = subprocess.run([PROGRAM], stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT,
                              preexec_fn=lambda: os.close(0))
        self.assertEqual(done.stdout, FIRST + CLOSING)
        self.assertEqual(done.stderr, b"bst-postorder: read error: Bad file descriptor\n")
        self.assertEqual(done.returncode, 1)

    @unittest.skipIf(WINDOWS, NO_DEV_FULL)
    def test_stdout_full(self):
        for name, data in [("small", numbers(5, 3, 0)), ("many buffers", numbers(*scattered(50000), 0))]:
            with self.subTest(name), open("/dev/full", "wb") as full, tempfile.TemporaryFile() as stdin:
                stdin.write(data)
                stdin.seek(0)
                done = subprocess.run([PROGRAM], stdin=stdin, stdout=full, stderr=subprocess.PIPE,
                                      timeout=TIMEOUT)
                self.assertEqual(done.stderr, b"bst-postorder: write error: No space left on device\n")
                self.assertEqual(done.returncode, 1)

    def closed_pipe(self, ignore_sigpipe):
        """Runs the program with its output into a pipe nobody reads and its
        input a pipe that never ends: it must stop at the first write."""
        out_read, out_write = os.pipe()
        in_read, in_write = os.pipe()
        os.close(out_read)
        try:
            disposition = signal.SIG_IGN if ignore_sigpipe else signal.SIG_DFL
            # Windows has no SIGPIPE: there a closed pipe is always a write error.
            proc = subprocess.Popen([PROGRAM], stdin=in_read, stdout=out_write, stderr=subprocess.PIPE,
                                    preexec_fn=None if WINDOWS else
                                    lambda: signal.signal(signal.SIGPIPE, disposition))
            os.close(out_write)
            os.close(in_read)
            _, err = proc.communicate(timeout=TIMEOUT)
            return err, proc.returncode
        finally:
            os.close(in_write)

    def test_closed_pipe_with_sigpipe_ignored(self):
        err, status = self.closed_pipe(ignore_sigpipe=True)
        self.assertEqual(err, b"bst-postorder: write error: Broken pipe\n")
        self.assertEqual(status, 1)

    @unittest.skipIf(WINDOWS, NO_SIGNALS)
    def test_closed_pipe_with_sigpipe_default(self):
        err, status = self.closed_pipe(ignore_sigpipe=False)
        self.assertEqual((err, status), (b"", -signal.SIGPIPE))

    @unittest.skipIf(SANITIZED, "an address-space limit leaves AddressSanitizer no room")
    @unittest.skipIf(WINDOWS, NO_ULIMIT)
    def test_memory_exhausted(self):
        # Room for a few tens of thousands of nodes beyond what the program
        # maps before it reads.
        limit = mapped_at_start(self) + (3 << 20)

        def limit_memory():
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        # Scattered numbers keep the tree bushy; ascending ones make a chain,
        # which brings in the index, whose entries need memory too. They are
        # all there at once, in a file, so the heap refuses amid a batch.
        for name, order in [("scattered", scattered(400000)), ("ascending", list(range(1, 400001)))]:
            with self.subTest(name):
                out, err, status = run(numbers(*order, 0), preexec_fn=limit_memory)
                self.assertEqual(status, 1)
                self.assertEqual(err, b"")
                read = ends_as_told_out_of_memory(self, order, out)
                self.assertLess(read, len(order), "the limit is too loose to run out")

    @unittest.skipIf(WINDOWS, NO_DEV_FULL)
    def test_stdout_full_stops_reading_at_once(self):
        """Into /dev/full the first block of output is lost, and with it all
        the rest: the program reads no further and walks no tree."""
        data = numbers(*scattered(200000), 0)
        with open("/dev/full", "wb") as full, tempfile.TemporaryFile() as stdin:
            stdin.write(data)
            stdin.seek(0)
            done = subprocess.run([PROGRAM], stdin=stdin, stdout=full, stderr=subprocess.PIPE,
                                  timeout=TIMEOUT)
            # The program shares the file's offset: it tells how far it read.
            read = stdin.tell()
        self.assertEqual(done.stderr, b"bst-postorder: write error: No space left on device\n")
        self.assertEqual(done.returncode, 1)
        self.assertLess(read, len(data) // 4)


def out_of_memory_told(order, out):
    """Whether out is the dialogue up to the number that found no memory,
    the message, then the tree of every number read before it, and of that
    one too unless its own node was refused. Returns (numbers read, what is
    wrong or None)."""
    dialogue, message, rest = out.partition(OUT_OF_MEMORY)
    read = dialogue.count(NEXT) + 1
    if not message:
        return read, "no out-of-memory message"
    if dialogue != FIRST + NEXT * (read - 1):
        return read, "the dialogue before the message is not its prompts"
    if not any(rest == post_order(order[:kept]) + CLOSING for kept in (read, read - 1)):
        return read, "what follows the message is not the tree read so far"
    return read, None


def ends_as_told_out_of_memory(test, order, out):
    read, wrong = out_of_memory_told(order, out)
    test.assertIsNone(wrong, out[-200:])
    return read


@unittest.skipIf(SANITIZED, "an address-space limit leaves AddressSanitizer no room")
@unittest.skipIf(WINDOWS, NO_ULIMIT)
class MemoryLimits(unittest.TestCase):
    """The program under every limit of memory, in small steps from below the
    least at which it can be started: it either cannot start (nothing
    printed), or ends well, or tells that memory ran out with the tree so
    far; never by a signal."""

    STEP = 20 << 10
    SPAN = 4 << 20
    # (name, numbers, whether a limit must fall on a laying out of the top):
    # sorted input brings in the index instead, and its nodes are refused.
    ORDERS = [("five numbers", [50, 30, 70, 20, 40], False),
              ("100000 random", scattered(100000), True),
              ("100000 zig-zag", [v for i in range(1, 50001) for v in (i, 100001 - i)], False)]
    # The counts of nodes at which the program lays out the top of the tree
    # anew, asking the heap for a block: running out there keeps the number
    # just read, whose node is in the tree already.
    TOP_LAID_OUT_AT = [4096 << k for k in range(5)]
    # The pictures, quiet, of the five numbers, with what each prints when the
    # heap refuses the picture its own memory: the values alone (the
    # top-down drawing's layout), nothing (the page's log, before any number
    # is read), or None for a picture that takes none.
    PICTURES = [(["-q", "-d"], "the values"), (["-q", "-t"], None), (["--dot"], None),
                (["--html"], "nothing")]

    def run_limited(self, limit_kind, limit, data, arguments=()):
        def limit_memory():
            resource.setrlimit(limit_kind, (limit, limit))
        return run(data, command=[PROGRAM, *arguments], preexec_fn=limit_memory)

    def starts(self, limit_kind, limit):
        """Whether the program runs at all under limit: with no input it
        needs no memory beyond what it is started with."""
        out, err, status = self.run_limited(limit_kind, limit, b"")
        if (out, err, status) == (FIRST + CLOSING, b"", 0):
            return True
        self.assertEqual(out, b"", "started, but went wrong with no input")
        self.assertTrue(status == 127 or status in (-signal.SIGSEGV, -signal.SIGKILL),
                        "status %d" % status)
        return False

    def least_start(self, limit_kind):
        low, high = 0, 64 << 20
        self.assertTrue(self.starts(limit_kind, high))
        while high - low > self.STEP // 4:
            middle = (low + high) // 2
            low, high = (low, middle) if self.starts(limit_kind, middle) else (middle, high)
        return high

    def sweep(self, limit_kind):
        least = self.least_start(limit_kind)
        limits = range(max(least - 10 * self.STEP, 0), least + self.SPAN, self.STEP)
        with concurrent.futures.ThreadPoolExecutor(max_workers=CORES) as pool:
            can_start = dict(zip(limits, pool.map(lambda limit: self.starts(limit_kind, limit), limits)))
        for name, order, lays_out_top in self.ORDERS:
            data = numbers(*order, 0)
            expected = model(data)
            with concurrent.futures.ThreadPoolExecutor(max_workers=CORES) as pool:
                outcomes = list(pool.map(
                    lambda limit: (limit, can_start[limit], self.run_limited(limit_kind, limit, data)),
                    limits))
            # The model's trees of each count read are the slow part: they
            # are worked out in processes of their own.
            with concurrent.futures.ProcessPoolExecutor(max_workers=CORES) as pool:
                told = pool.map(out_of_memory_told, (order for _ in outcomes),
                                (out if status == 1 else b"" for _, _, (out, _, status) in outcomes))
                told = list(told)
            ended = {"could not start": 0, "ran out": 0, "ended well": 0}
            top_refused = False
            for (limit, started, (out, err, status)), (read, wrong) in zip(outcomes, told):
                with self.subTest(name, limit_kib=limit >> 10):
                    if not started:
                        self.assertLess(limit, least)
                        self.assertEqual(out, b"")
                        ended["could not start"] += 1
                        continue
                    self.assertNotIn(b"terminate", err)
                    self.assertEqual(err, b"")
                    if status == 0:
                        self.assertEqual(out, expected)
                        ended["ended well"] += 1
                    else:
                        self.assertEqual(status, 1)
                        self.assertIsNone(wrong, out[-200:])
                        ended["ran out"] += 1
                        top_refused = top_refused or (
                            read in self.TOP_LAID_OUT_AT
                            and out.endswith(post_order(order[:read]) + CLOSING))
            with self.subTest(name, outcomes=ended):
                self.assertGreater(ended["ended well"], 0)
                if len(order) > 5:
                    self.assertGreater(ended["ran out"], 0)
                    if lays_out_top:
                        self.assertTrue(top_refused, "no limit fell on a laying out of the top")
        for arguments, refused_shows in self.PICTURES:
            self.sweep_picture(limit_kind, limits, can_start, least, arguments, refused_shows)

    def sweep_picture(self, limit_kind, limits, can_start, least, arguments, refused_shows):
        """A picture under each limit: it cannot start, or ends as with no
        limit, or tells that memory ran out and prints what it prints of the
        numbers read until then, the picture whole or, when its own memory
        was refused, as refused_shows says; never another picture."""
        order = self.ORDERS[0][1]
        # What the picture prints of the first k numbers with no limit, and
        # what it may print when its own memory is refused.
        whole = [run(numbers(*order[:k]) if k else b"", command=[PROGRAM, *arguments])[0]
                 for k in range(len(order) + 1)]
        shown_alone = set()
        if refused_shows == "the values":
            shown_alone = {quiet_values(order[:k]) for k in range(1, len(order) + 1)}
        elif refused_shows == "nothing":
            shown_alone = {b""}
        data = numbers(*order, 0)
        with concurrent.futures.ThreadPoolExecutor(max_workers=CORES) as pool:
            outcomes = list(pool.map(
                lambda limit: self.run_limited(limit_kind, limit, data, arguments), limits))
        picture_refused = False
        # Whether any limit let the tree have memory and then refused some:
        # where the C++ library's start-up takes the address space up to the
        # tree's first block (libc++'s here), every limit that lets the
        # program start either refuses that block or gives all it asks.
        ran_out_after_start = False
        for limit, (out, err, status) in zip(limits, outcomes):
            with self.subTest(" ".join(arguments), limit_kib=limit >> 10):
                if not can_start[limit]:
                    self.assertLess(limit, least)
                    self.assertEqual(out, b"")
                elif status == 0:
                    self.assertEqual((out, err), (whole[-1], b""))
                else:
                    self.assertEqual((err, status), (b"bst-postorder: out of memory\n", 1))
                    self.assertTrue(out in whole or out in shown_alone, out[-200:])
                    picture_refused = picture_refused or (out in shown_alone and out not in whole)
                    ran_out_after_start = ran_out_after_start or out != b""
        with self.subTest(" ".join(arguments)):
            if refused_shows is None:
                self.assertFalse(picture_refused, "a limit fell on the picture's own memory")
            elif ran_out_after_start:
                self.assertTrue(picture_refused, "no limit fell on the picture's own memory")

    def test_address_space(self):
        self.sweep(resource.RLIMIT_AS)

    def test_data_segment(self):
        self.sweep(resource.RLIMIT_DATA)


class Flushing(unittest.TestCase):
    def test_each_prompt_is_shown_before_the_program_waits(self):
        with dialogue() as proc:
            pending = expect_output(self, proc.stdout, FIRST, b"")
            for typed, answer in [(b"50", NEXT), (b"oops", NOT_A_NUMBER + NEXT), (b"30", NEXT),
                                  (b"30", DUPLICATE + NEXT), (b"70 20", NEXT * 2)]:
                self.assertEqual(pending, b"")
                proc.stdin.write(typed + b"\n")
                proc.stdin.flush()
                pending = expect_output(self, proc.stdout, answer, pending)
            proc.stdin.write(b"0\n")
            proc.stdin.close()
            pending = expect_output(self, proc.stdout, WALK + values(20, 30, 70, 50) + CLOSING, pending)
            self.assertEqual(proc.wait(timeout=TIMEOUT), 0)

    def test_a_number_cut_where_the_input_stops(self):
        """200 numbers and the first digit of the next arrive at once: all
        their prompts are out before the program waits for the rest of that
        number, which it then reads whole."""
        before = scattered(200)
        with dialogue() as proc:
            proc.stdin.write(b" ".join(b"%d" % n for n in before) + b" 3")
            proc.stdin.flush()
            pending = expect_output(self, proc.stdout, FIRST + NEXT * 200, b"")
            self.assertEqual(pending, b"")
            time.sleep(0.2)  # nothing more comes while the number is cut
            self.assertEqual(select.select([proc.stdout], [], [], 0)[0], [])
            proc.stdin.write(b"4 0\n")
            proc.stdin.close()
            expect_output(self, proc.stdout, NEXT + post_order(before + [34]) + CLOSING, pending)
            self.assertEqual(proc.wait(timeout=TIMEOUT), 0)

    def test_non_blocking_pipes_from_the_parent(self):
        """Pipes handed over in non-blocking mode, a slow writer on one and a
        slow reader on the other: the program waits for both, losing nothing."""
        data = numbers(*scattered(5000), 0)
        in_read, in_write = os.pipe()
        out_read, out_write = os.pipe()
        os.set_blocking(in_read, False)
        os.set_blocking(out_write, False)
        proc = subprocess.Popen([PROGRAM], stdin=in_read, stdout=out_write, stderr=subprocess.PIPE)
        os.close(in_read)
        os.close(out_write)

        def write_slowly():
            with os.fdopen(in_write, "wb") as stream:
                for start in range(0, len(data), 4096):
                    try:
                        stream.write(data[start:start + 4096])
                        stream.flush()
                    except BrokenPipeError:
                        return  # the program stopped early; the check below says how
                    time.sleep(0.005)

        writer = threading.Thread(target=write_slowly)
        writer.start()
        time.sleep(0.2)  # lets the output pipe fill up
        with os.fdopen(out_read, "rb") as stream:
            out = stream.read()
        writer.join()
        _, err = proc.communicate(timeout=TIMEOUT)
        self.assertEqual(out, model(data))
        self.assertEqual((err, proc.returncode), (b"", 0))

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    @unittest.skipIf(WINDOWS, "strace counts the writes of Linux programs, and under Wine those are Wine's")
    def test_batch_output_goes_out_in_blocks(self):
        data = numbers(*scattered(100000), 0)
        expected = model(data)
        with tempfile.TemporaryDirectory() as scratch:
            trace = os.path.join(scratch, "trace")
            command = ["strace", "-f", "-e", "trace=write", "-o", trace, PROGRAM]
            # From a file the input never runs dry, so the output goes out
            # only when the buffer is full; through a pipe it may run dry now
            # and then, each time costing one more write.
            for through_pipe, dry_spells in [(False, 1), (True, 200)]:
                with self.subTest(through_pipe=through_pipe):
                    # A leak check cannot run under a tracer.
                    out, _, status = run(data, command=command, through_pipe=through_pipe,
                                         env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
                    self.assertEqual((out, status), (expected, 0))
                    with open(trace) as lines:
                        writes = sum(1 for line in lines if re.search(r"\bwrite\(1,", line))
                    self.assertLessEqual(writes, len(expected) // (64 << 10) + dry_spells)

    @unittest.skipUnless(shutil.which("strace"), "strace is not installed")
    @unittest.skipIf(WINDOWS, "strace counts the writes of Linux programs, and under Wine those are Wine's")
    def test_refusals_go_out_in_blocks(self):
        """In quiet mode a refused item is a line on standard error, and the
        lines go out together, not one write each."""
        data = b"1\n" + b"x\n" * 100000 + b"0\n"
        with tempfile.TemporaryDirectory() as scratch:
            trace = os.path.join(scratch, "trace")
            command = ["strace", "-f", "-e", "trace=write", "-o", trace, PROGRAM, "-q"]
            out, err, status = run(data, command=command,
                                   env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"))
            self.assertEqual((out, err, status), quiet_model(data) + (0,))
            with open(trace) as lines:
                writes = sum(1 for line in lines if re.search(r"\bwrite\(2,", line))
            # Whole lines in blocks of 16 KiB, less at most a line's room each.
            self.assertLessEqual(writes, len(err) // (15 << 10) + 1)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    VERSION = sys.argv.pop(1)
    unittest.main(verbosity=2)
