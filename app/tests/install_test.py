#!/usr/bin/env python3
"""cmake --install puts bst-postorder in bin and its man page, with the
project's version in its title line, in share/man/man1, and man renders the
page without a warning; the web page, when it has been built (WEB-PAGE), goes
into share/doc/bst-postorder.

Usage: install_test.py BUILD-DIR BUILT-MAN-PAGE VERSION WEB-PAGE [unittest arguments]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = None
PAGE = None
VERSION = None
WEB_PAGE = None


class Install(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp()
        subprocess.run(["cmake", "--install", BUILD, "--prefix", cls.prefix],
                       check=True, capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix)

    def test_the_program_is_in_bin_and_runs(self):
        program = os.path.join(self.prefix, "bin", "bst-postorder")
        self.assertTrue(os.access(program, os.X_OK))
        done = subprocess.run([program], input=b"2 1 0", capture_output=True)
        self.assertEqual((done.stdout[-8:], done.returncode), (b"\n  1 2\n ", 0))

    def test_the_web_page_is_with_the_documents_when_it_has_been_built(self):
        installed = os.path.join(self.prefix, "share", "doc", "bst-postorder", "bst-postorder.html")
        if not os.path.exists(WEB_PAGE):
            self.assertFalse(os.path.exists(installed))
            self.skipTest("the web page has not been built")
        with open(installed, "rb") as f, open(WEB_PAGE, "rb") as built:
            self.assertEqual(f.read(), built.read())

    def test_the_man_page_is_in_man1_and_renders_without_warnings(self):
        page = os.path.join(self.prefix, "share", "man", "man1", "bst-postorder.1")
        with open(page, "rb") as installed, open(PAGE, "rb") as built:
            self.assertEqual(installed.read(), built.read())
        with open(page) as installed:
            self.assertIn('"bst-postorder %s"' % VERSION, installed.readline())
        if not shutil.which("man"):
            self.skipTest("no man here")
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
        done = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, env=env)
        self.assertEqual((done.stderr, done.returncode), (b"", 0))
        text = done.stdout.decode()
        for heading in ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "MESSAGES", "EXIT STATUS",
                        "EXAMPLES", "SEE ALSO"]:
            self.assertIn("\n" + heading + "\n", "\n" + text)
        for message in ["enter info 0 to stop", "duplicate type another no.",
                        "not a number, type another no.", "out of range, type another no.",
                        "stack is full", "out of memory", "read error", "write error",
                        "-q, --quiet", "-d, --draw", "-w, --width=N", "-t, --trace", "--dot",
                        "-h, --help", "-V, --version", "bst-postorder -q", "dot -Tsvg"]:
            self.assertIn(message, " ".join(text.split()))


if __name__ == "__main__":
    BUILD, PAGE, VERSION = sys.argv.pop(1), sys.argv.pop(1), sys.argv.pop(1)
    WEB_PAGE = sys.argv.pop(1)
    unittest.main()
