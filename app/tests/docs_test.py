#!/usr/bin/env python3
"""The documents held to the program: the README, the documents in docs/
and the manual page.

Every example they show runs: each command shown after "$ " (a line that
ends in a backslash going on in the next) runs in a shell with the built
program first on PATH, and what it prints (standard output and standard
error, as a terminal shows them together) must be the lines shown after it.
A block that shows output with no command, such as a picture, must stand in
what one of the commands printed, line for line. The same holds for the
example that --help shows: each run of its indented lines, between lines of
"...", stands in what a command printed.

A bare "bst-postorder" is a session at a terminal: what is typed stands
after each prompt, echoed with its line break, and the program, given those
lines on a pipe, must print the session less them. (The terminal test types
at the program itself, under a pseudo-terminal.)

Every relative link of the Markdown documents, and every file of the
sources that the manual page names, is there: a file or folder, and a
heading of a Markdown document for a link's #anchor, as GitHub names it.

The options come from one table (app/options.cmake): --help, the man page
and the README list the same ones in the same order, the README's rows are
the ones the build made from the table, and no line of --help is wider
than 80 columns. The synopsis comes from it too: the man page's is the one
the build made, and so is the README's, where it shows one. The README's
Quick start gives two commands, the second of them the one continuous
integration runs.

Usage: docs_test.py PATH-TO-BST-POSTORDER SOURCE-DIR BUILT-MAN-PAGE README-ROWS SYNOPSIS
                    [unittest arguments]
"""

import glob
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None
SOURCE = None
MAN_PAGE = None
README_ROWS = None
SYNOPSIS = None

TIMEOUT = 60

# Fenced blocks of these kinds show no example: commands alone (sh), text
# that is no output of the program (text), a page (html).
NOT_EXAMPLES = ("sh", "text", "html")

# The prompts of the dialogue, which what is typed at a terminal follows.
PROMPT = re.compile(r"^ (enter info 0 to stop|enter info) (\S.*)$")


def readme():
    return os.path.join(SOURCE, "README.md")


def documents():
    """The Markdown documents: the README and those in docs/."""
    return [readme()] + sorted(glob.glob(os.path.join(SOURCE, "docs", "*.md")))


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def where(path):
    return os.path.relpath(path, SOURCE)


class Block:
    """A block of example text: (command or None, the lines shown after it)
    pairs, where a None command stands for lines shown on their own."""

    def __init__(self, where):
        self.where = where
        self.steps = []


FENCE = re.compile(r"^```(\w*)\n(.*?)^```$", re.M | re.S)


def markdown_blocks(path):
    """A document's fenced blocks, but those that show no example."""
    text = read(path)
    blocks = []
    for match in FENCE.finditer(text):
        if match.group(1) in NOT_EXAMPLES:
            continue
        line = text.count("\n", 0, match.start()) + 1
        blocks.append(split_steps(Block("%s:%d" % (where(path), line)), match.group(2).splitlines()))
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
    going_on = False
    for line in lines:
        if going_on:
            command += "\n" + line
        elif line.startswith("$ "):
            if command or shown:
                block.steps.append((command, shown))
            command, shown = line[2:], []
        else:
            shown.append(line)
        going_on = command is not None and not shown and command.endswith("\\")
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


def run_shown(command, scratch, typed=None):
    # The program first on PATH by its own name, whatever the file is called
    # (bst-postorder.exe, run through Wine, has a script of its own).
    folder = os.path.join(scratch, ".bin")
    if not os.path.exists(folder):
        os.mkdir(folder)
        os.symlink(PROGRAM, os.path.join(folder, "bst-postorder"))
    env = dict(os.environ, PATH=folder + os.pathsep + os.environ["PATH"])
    done = subprocess.run(["bash", "-c", command], cwd=scratch, env=env,
                          input=None if typed is None else typed.encode(),
                          stdin=subprocess.DEVNULL if typed is None else None,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TIMEOUT)
    return done.stdout.decode(), done.returncode


def session(shown):
    """What a session shown at a terminal was typed, and what the program
    printed in it: the shown lines less each line typed after a prompt. A
    last line that ends in "$" holds the shell's next prompt after what the
    program printed."""
    typed, printed = [], ""
    for i, line in enumerate(shown):
        prompt = PROMPT.match(line)
        if prompt:
            typed.append(prompt.group(2) + "\n")
            printed += " %s " % prompt.group(1)
        elif i == len(shown) - 1 and line.endswith("$"):
            printed += line[:-1]
        else:
            printed += line + "\n"
    return "".join(typed), printed


def without_trailing_blanks(text):
    """Text less the blanks that end its lines, which a document cannot
    show: the blank after each message and the program's last."""
    return re.sub(r" +(?=\n|$)", "", text)


def contains_run(printed, lines):
    """Whether lines stand one after another among the printed lines."""
    printed = printed.splitlines()
    return any(printed[i:i + len(lines)] == lines for i in range(len(printed) - len(lines) + 1))


class Examples(unittest.TestCase):
    def test_every_example_prints_what_it_shows(self):
        blocks = []
        for path in documents():
            blocks += markdown_blocks(path)
        blocks += man_blocks(read(MAN_PAGE))
        printed = []
        pictures = []
        commands = sessions = 0
        with tempfile.TemporaryDirectory() as scratch:
            for block in blocks:
                for command, shown in block.steps:
                    if command is None:
                        pictures.append((block.where, shown))
                        continue
                    with self.subTest(block.where, command=command):
                        if command.strip() == "bst-postorder":
                            typed, expected = session(shown)
                            self.assertTrue(typed, "a session with nothing typed")
                            out, status = run_shown(command, scratch, typed)
                            self.assertEqual(status, 0, out)
                            self.assertEqual(without_trailing_blanks(out),
                                             without_trailing_blanks(expected))
                            sessions += 1
                            continue
                        out, status = run_shown(command, scratch)
                        self.assertEqual(status, 0, out)
                        commands += 1
                        printed.append(out)
                        # A command shown with nothing after it is shown for
                        # what it does, not for what it prints.
                        if shown:
                            self.assertEqual(out, "\n".join(shown) + "\n")
        self.assertGreater(commands, 5, "the examples were not found")
        self.assertGreaterEqual(sessions, 2, "the README's and the man page's sessions were not found")
        runs = help_runs(help_text())
        self.assertGreaterEqual(len(runs), 3, "the help's example was not found")
        pictures += [("--help", run) for run in runs]
        for shown_where, shown in pictures:
            with self.subTest(shown_where, shown=shown[:2]):
                self.assertTrue(any(contains_run(out, shown) for out in printed),
                                "no example prints these lines")

    def test_a_session_is_read_off_its_prompts(self):
        typed, printed = session(["", " enter info 5", "", " enter info 0 to stop x", "",
                                  " not a number, type another no.", " enter info 0 to stop 0",
                                  "", "  5", " $"])
        self.assertEqual(typed, "5\nx\n0\n")
        self.assertEqual(printed, "\n enter info \n enter info 0 to stop \n"
                         " not a number, type another no.\n enter info 0 to stop \n  5\n ")

    def test_a_command_goes_on_past_a_backslash(self):
        block = split_steps(Block("here"), ["$ echo 1 \\", "    2 | cat", "1 2", "$ true"])
        self.assertEqual(block.steps, [("echo 1 \\\n    2 | cat", ["1 2"]), ("true", [])])


def run_aside(command):
    """What command prints, run as the examples are, in a scratch folder."""
    with tempfile.TemporaryDirectory() as scratch:
        return run_shown(command, scratch)


def help_text():
    text, status = run_aside("bst-postorder --help")
    assert status == 0, text
    return text


def slug(heading):
    """The anchor GitHub gives a heading: its text as shown, in small
    letters, less what is neither a letter, a digit, "_", "-" nor a blank,
    its blanks as "-"."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    text = re.sub(r"[`*]", "", text).strip().lower()
    return re.sub(r"[^\w\- ]", "", text).replace(" ", "-")


def anchors(text):
    """The anchors of a Markdown document's headings, a repeated one with
    -1, -2 after it as GitHub numbers them."""
    seen = {}
    found = set()
    for match in re.finditer(r"^#{1,6} +(.+?) *#*$", FENCE.sub("", text), re.M):
        name = slug(match.group(1))
        if name in seen:
            seen[name] += 1
            name = "%s-%d" % (name, seen[name])
        else:
            seen[name] = 0
        found.add(name)
    return found


def links(text):
    """The targets of a Markdown document's links and pictures, in Markdown
    or in HTML, but those in code."""
    text = FENCE.sub("", text)
    text = re.sub(r"`[^`\n]*`", "", text)
    found = re.findall(r"\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)", text)
    found += re.findall(r"<(?:a|img)\s[^>]*?(?:href|src)=\"([^\"]+)\"", text)
    return found


def broken(document, target):
    """What is wrong with a relative link of document, or None."""
    path, _, anchor = target.partition("#")
    whole = os.path.normpath(os.path.join(os.path.dirname(document), path)) if path else document
    if os.path.relpath(whole, SOURCE).startswith(".."):
        return "outside the sources"
    if not os.path.exists(whole):
        return "no such file"
    if anchor:
        if not whole.endswith(".md"):
            return "an anchor in what has no headings"
        if anchor not in anchors(read(whole)):
            return "no such heading"
    return None


class Links(unittest.TestCase):
    def test_every_relative_link_of_the_documents_is_there(self):
        count = 0
        for document in documents():
            for target in links(read(document)):
                if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                    continue  # an address elsewhere: not the sources'
                count += 1
                with self.subTest(where(document), link=target):
                    self.assertIsNone(broken(document, target))
        self.assertGreater(count, 20, "the links were not found")

    def test_the_files_the_man_page_names_are_there(self):
        named = re.findall(r"^\.I ([\w/.-]+\.md)$", read(MAN_PAGE), re.M)
        self.assertIn("docs/page.md", named)
        for name in named:
            with self.subTest(name):
                self.assertTrue(os.path.exists(os.path.join(SOURCE, name)))

    def test_anchors_are_github_s(self):
        text = ("# The page: a guide\n## The page of `--html`\n```\n# no heading\n```\n"
                "## What does the walk do next?\n## Notes\n## Notes\n")
        self.assertEqual(anchors(text), {"the-page-a-guide", "the-page-of---html",
                                         "what-does-the-walk-do-next", "notes", "notes-1"})

    def test_links_in_code_are_no_links(self):
        text = "[a](a.md) `[b](b.md)` <img src=\"c.png\" width=\"1\">\n```\n[d](d.md)\n```\n"
        self.assertEqual(sorted(links(text)), ["a.md", "c.png"])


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
    section = text[text.index("\n.SH OPTIONS\n") + 1:]
    section = section[:section.index("\n.SH ")]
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
        in_man = man_options(read(MAN_PAGE))
        in_readme = readme_options(readme_rows(read(readme())))
        self.assertGreaterEqual(len(shown), 8, "the help's options were not found")
        self.assertIn(["-w", "--width"], shown)
        self.assertIn(["-q", "--quiet", "--silent"], shown)
        self.assertIn(["--dot"], shown)
        self.assertEqual(in_man, shown)
        self.assertEqual(in_readme, shown)

    def test_the_readme_has_the_rows_the_table_makes(self):
        rows = readme_rows(read(readme()))
        made = read(README_ROWS).splitlines()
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
        with open(readme()) as f:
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
        man = " ".join(read(MAN_PAGE).split())
        self.assertIn("columns, %s to %s." % (least, most), man)
        self.assertIn("narrower than %s columns" % least, man)
        self.assertNotRegex(man, r"@\w+@")


class QuickStart(unittest.TestCase):
    def test_the_readme_s_test_command_is_the_one_ci_runs(self):
        text = read(readme())
        section = text[text.index("\n## Quick start\n"):]
        commands = FENCE.search(section).group(2).splitlines()
        self.assertEqual(len(commands), 2, "the Quick start is two commands: " + repr(commands))
        ci = read(os.path.join(SOURCE, ".ci", "run"))
        self.assertRegex(ci, r"(?m)^exec %s$" % re.escape(commands[1]))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    SOURCE = os.path.abspath(sys.argv.pop(1))
    MAN_PAGE = os.path.abspath(sys.argv.pop(1))
    README_ROWS = os.path.abspath(sys.argv.pop(1))
    SYNOPSIS = os.path.abspath(sys.argv.pop(1))
    unittest.main()
