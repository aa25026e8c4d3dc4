#!/usr/bin/env python3
"""The program's own build needs nothing but the compiler, CMake and Ninja:
its presets configure with GoogleTest, Google Benchmark and Python hidden
from find_package, and the program built so runs.

Usage: program_build_test.py SOURCE-DIR [unittest arguments]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = None
HIDDEN = ["-DCMAKE_DISABLE_FIND_PACKAGE_%s=ON" % name for name in ("GTest", "benchmark", "Python3")]


class ProgramBuild(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def cmake(self, *arguments):
        done = subprocess.run(["cmake", *arguments], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout[-2000:] + done.stderr[-2000:])

    def test_the_default_preset_builds_and_runs_the_program(self):
        build = os.path.join(self.scratch, "build")
        self.cmake("-S", SOURCE, "--preset", "default", "-B", build, *HIDDEN)
        self.cmake("--build", build, "--target", "bst-postorder")
        done = subprocess.run([os.path.join(build, "bst-postorder")], input=b"2 1 0",
                              capture_output=True)
        self.assertEqual((done.stdout[-8:], done.returncode), (b"\n  1 2\n ", 0))

    def test_the_package_preset_configures(self):
        self.cmake("-S", SOURCE, "--preset", "package", "-B", os.path.join(self.scratch, "pkg"),
                   *HIDDEN)


if __name__ == "__main__":
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main()
