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

The options come from one table (app/options.cmake): --help, the man page
and the README list the same ones in the same order, the README's rows are
the ones the build made from the table, and no line of --help is wider
than 80 columns. The synopsis comes from it too: the man page's is the one
the build made, and so is the README's, where it shows one.

Usage: docs_test.py PATH-TO-BST-POSTORDER README.md BUILT-MAN-PAGE README-ROWS SYNOPSIS
                    [unittest arguments]
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
README = None
MAN_PAGE = None
README_ROWS = None
SYNOPSIS = None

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
        runs = help_runs(help_text())
        self.assertGreaterEqual(len(runs), 3, "the help's example was not found")
        pictures += [("--help", run) for run in runs]
        for where, shown in pictures:
            with self.subTest(where, shown=shown[:2]):
                self.assertTrue(any(contains_run(out, shown) for out in printed),
                                "no example prints these lines")


def run_aside(command):
    """What command prints, run as the examples are, in a scratch folder."""
    with tempfile.TemporaryDirectory() as scratch:
        return run_shown(command, scratch)


def help_text():
    text, status = run_aside("bst-postorder --help")
    assert status == 0, text
    return text


def help_options(text):
    """The names of each option --help lists, as ["-w", "--width"]: its lines
    that start with two blanks and a dash, up to the two blanks before the
    words."""
    options = []
    for line in text.splitlines():
        if re.match(r"  -", line) and not line.startswith("   "):
            names = line.strip().split("  ")[0]
        elif re.match(r"      --", line):
            names = line.strip().split("  ")[0]
        else:
            continue
        options.append([name.split("=")[0] for name in names.split(", ")])
    return options


def man_options(text):
    """The names of each option of the man page's OPTIONS, from the line
    after each .TP, but "--", which ends the options."""
    section = text[text.index("\n.SH OPTIONS\n"):]
    section = section[:section.index("\n.SS ")]
    options = []
    lines = section.splitlines()
    for i, line in enumerate(lines[:-1]):
        if line != ".TP":
            continue
        names = re.sub(r"^\.BR? ", "", lines[i + 1])
        names = re.sub(r" =\\fI\w+\\fP$", "", names)
        names = [name.replace("\\-", "-") for name in names.split(' ", " ')]
        if names != ["--"]:
            options.append(names)
    return options


def readme_rows(text):
    """The rows of the README's table of options, but FILE's and "--"'s."""
    start = text.index("| option | what |\n")
    table = text[start:text.index("\n\n", start)].splitlines()[2:]
    return [row for row in table if not row.startswith(("| `FILE` |", "| `--` |"))]


def readme_options(rows):
    options = []
    for row in rows:
        names = row.split(" | ")[0].lstrip("| ")
        options.append([re.sub(r"[ =]\w+$", "", name.strip("`")) for name in names.split(", ")])
    return options


def readme_synopses(text):
    """Each synopsis the README shows: a fenced block whose every line is a
    command line of the program with a part in brackets or a choice, as its
    lines."""
    synopses = []
    for match in re.finditer(r"^```\w*\n(.*?)^```$", text, re.M | re.S):
        lines = match.group(1).splitlines()
        if lines and all(line.startswith("bst-postorder") for line in lines) \
                and any("[" in line or " | " in line for line in lines):
            synopses.append(lines)
    return synopses


def man_synopsis(text):
    """The man page's SYNOPSIS as the page shows it, a line at each .br: the
    arguments of a macro that alternates fonts (.BR, .RI, ...) run together,
    those of .B and .I stand apart, and the macros' lines are joined by a
    blank, as filled text is."""
    section = text[text.index("\n.SH SYNOPSIS\n") + len("\n.SH SYNOPSIS\n"):]
    section = section[:section.index("\n.SH ")]
    lines, words = [], []
    for line in section.splitlines():
        if line == ".br":
            lines.append(" ".join(words))
            words = []
            continue
        macro, _, rest = line.partition(" ")
        parts = [man_text(part) for part in shlex.split(rest.replace("\\", "\\\\"))]
        words.append(" ".join(parts) if macro in (".B", ".I") else "".join(parts))
    return lines + [" ".join(words)]


class Options(unittest.TestCase):
    """The options, each once in a table, as --help, the man page and the
    README show them."""

    def test_help_the_man_page_and_the_readme_list_the_same_options(self):
        shown = help_options(help_text())
        with open(MAN_PAGE) as f:
            in_man = man_options(f.read())
        with open(README) as f:
            in_readme = readme_options(readme_rows(f.read()))
        self.assertGreaterEqual(len(shown), 8, "the help's options were not found")
        self.assertIn(["-w", "--width"], shown)
        self.assertIn(["-q", "--quiet", "--silent"], shown)
        self.assertIn(["--dot"], shown)
        self.assertEqual(in_man, shown)
        self.assertEqual(in_readme, shown)

    def test_the_readme_has_the_rows_the_table_makes(self):
        with open(README) as f:
            rows = readme_rows(f.read())
        with open(README_ROWS) as f:
            made = f.read().splitlines()
        self.assertEqual(rows, made, "the README's table of options is not the table's: its rows "
                         "are in " + README_ROWS)

    def test_the_man_page_shows_the_synopsis_the_table_makes(self):
        with open(SYNOPSIS) as f:
            made = f.read().splitlines()
        with open(MAN_PAGE) as f:
            shown = man_synopsis(f.read())
        self.assertGreaterEqual(len(made), 2, "the synopsis was not made")
        self.assertEqual(shown, made)

    def test_a_synopsis_the_readme_shows_is_the_one_the_table_makes(self):
        """The README may show the synopsis, or not: where it does, it is the
        one the build made, which it can be given whole."""
        with open(SYNOPSIS) as f:
            made = f.read().splitlines()
        with open(README) as f:
            for shown in readme_synopses(f.read()):
                self.assertEqual(shown, made, "the README's synopsis is not the table's: it is in "
                                 + SYNOPSIS)

    def test_no_line_of_the_help_is_wider_than_80_columns(self):
        for line in help_text().splitlines():
            with self.subTest(line=line):
                self.assertLessEqual(len(line), 80)

    def test_the_limits_the_words_show_are_the_program_s(self):
        """The man page's numbers are read off the constants' definitions, the
        help's are the constants: the refusal of a width, told with the
        constants, names the same range as both."""
        refused, status = run_aside("bst-postorder -w 0")
        self.assertEqual(status, 2)
        least, most = re.search(r"from (\d+) to (\d+)", refused).groups()
        help_words = " ".join(help_text().split())
        self.assertIn("draw within N columns, %s to %s (" % (least, most), help_words)
        self.assertIn("narrower than %s columns." % least, help_words)
        with open(MAN_PAGE) as f:
            man = " ".join(f.read().split())
        self.assertIn("columns, %s to %s." % (least, most), man)
        self.assertIn("narrower than %s columns" % least, man)
        self.assertNotRegex(man, r"@\w+@")


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    README = os.path.abspath(sys.argv.pop(1))
    MAN_PAGE = os.path.abspath(sys.argv.pop(1))
    README_ROWS = os.path.abspath(sys.argv.pop(1))
    SYNOPSIS = os.path.abspath(sys.argv.pop(1))
    unittest.main()
