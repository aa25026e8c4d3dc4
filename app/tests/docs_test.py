#!/usr/bin/env python3
"""The examples that the README and the manual page show, run: each command
shown after "$ " runs in a shell with the built program first on PATH, and
what it prints (standard output and standard error, as a terminal shows
them together) must be the lines shown after it. A block that shows output
with no command, such as a picture, must stand in what one of the commands
printed, line for line.

The same holds for the example that --help shows: each run of its
indented lines, between lines of "...", stands in what a command printed.

A bare "bst-postorder" reads the terminal and is typed at; the terminal
test does that, so such a command is passed over here.

Usage: docs_test.py PATH-TO-BST-POSTORDER README.md MAN-PAGE-SOURCE [unittest arguments]
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
README = None
MAN_PAGE = None

TIMEOUT = 60


class Block:
    """A block of example text: (command or None, the lines shown after it)
    pairs, where a None command stands for lines shown on their own."""

    def __init__(self, where):
        self.where = where
        self.steps = []


def readme_blocks(text):
    """The README's fenced blocks, but those of commands alone (sh) and of
    text that is no example (text)."""
    blocks = []
    for match in re.finditer(r"^```(\w*)\n(.*?)^```$", text, re.M | re.S):
        if match.group(1) in ("sh", "text"):
            continue
        line = text.count("\n", 0, match.start()) + 1
        blocks.append(split_steps(Block("README.md:%d" % line), match.group(2).splitlines()))
    return blocks


def man_text(line):
    """A line of the page's source as the page shows it."""
    line = re.sub(r"\\f[BIRP]", "", line)
    return line.replace("\\-", "-").replace("\\e", "\\").replace("\\ ", " ")


def man_blocks(text):
    """The page's no-fill blocks (.nf to .fi)."""
    blocks = []
    lines = text.splitlines()
    for i, line in enumerate(lines):
        if line != ".nf":
            continue
        end = lines.index(".fi", i)
        shown = [man_text(l) for l in lines[i + 1:end]]
        blocks.append(split_steps(Block("%s:%d" % (os.path.basename(MAN_PAGE), i + 1)), shown))
    return blocks


def split_steps(block, lines):
    command, shown = None, []
    for line in lines:
        if line.startswith("$ "):
            if command or shown:
                block.steps.append((command, shown))
            command, shown = line[2:], []
        else:
            shown.append(line)
    block.steps.append((command, shown))
    return block


def help_runs(text):
    """The runs of lines in the help's example: its lines indented by four,
    less the indent, cut at blank lines and at "...", which leaves steps
    out."""
    example = text[text.index("\nExample:"):]
    runs, run = [], []
    for line in example.splitlines()[1:]:
        if line.startswith("    ") and line.strip() != "...":
            run.append(line[4:])
            continue
        if run:
            runs.append(run)
        run = []
    return runs + ([run] if run else [])


def run_shown(command, scratch):
    # The program first on PATH by its own name, whatever the file is called
    # (bst-postorder.exe, run through Wine, has a script of its own).
    folder = os.path.join(scratch, ".bin")
    if not os.path.exists(folder):
        os.mkdir(folder)
        os.symlink(PROGRAM, os.path.join(folder, "bst-postorder"))
    env = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])
    done = subprocess.run(["bash", "-c", command], cwd=scratch, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TIMEOUT)
    return done.stdout.decode(), done.returncode


def contains_run(printed, lines):
    """Whether lines stand one after another among the printed lines."""
    printed = printed.splitlines()
    return any(printed[i:i + len(lines)] == lines for i in range(len(printed) - len(lines) + 1))


class Examples(unittest.TestCase):
    def test_every_example_prints_what_it_shows(self):
        with open(README) as f:
            blocks = readme_blocks(f.read())
        with open(MAN_PAGE) as f:
            blocks += man_blocks(f.read())
        printed = []
        pictures = []
        commands = 0
        with tempfile.TemporaryDirectory() as scratch:
            for block in blocks:
                for command, shown in block.steps:
                    if command is None:
                        pictures.append((block.where, shown))
                        continue
                    if command.strip() == "bst-postorder":
                        continue  # typed at: the terminal test's
                    with self.subTest(block.where, command=command):
                        out, status = run_shown(command, scratch)
                        self.assertEqual(status, 0, out)
                        commands += 1
                        printed.append(out)
                        # A command shown with nothing after it is shown for
                        # what it does, not for what it prints.
                        if shown:
                            self.assertEqual(out, "\n".join(shown) + "\n")
        self.assertGreater(commands, 5, "the examples were not found")
        help_text, status = run_shown("bst-postorder --help", os.getcwd())
        self.assertEqual(status, 0)
        runs = help_runs(help_text)
        self.assertGreaterEqual(len(runs), 3, "the help's example was not found")
        pictures += [("--help", run) for run in runs]
        for where, shown in pictures:
            with self.subTest(where, shown=shown[:2]):
                self.assertTrue(any(contains_run(out, shown) for out in printed),
                                "no example prints these lines")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    README = os.path.abspath(sys.argv.pop(1))
    MAN_PAGE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
