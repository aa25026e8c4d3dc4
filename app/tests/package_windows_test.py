#!/usr/bin/env python3
"""cpack of the Windows build into a scratch folder: one zip,
bst-postorder-VERSION-win64.zip, holding the program, statically linked and
stripped, the README and the licence, and the web page when it has been
built (WEB-PAGE), and nothing else.

Usage: package_windows_test.py BUILD-DIR VERSION WEB-PAGE [unittest arguments]
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile

BUILD = None
VERSION = None
WEB_PAGE = None

# What a program for Windows may import: the system's own libraries, none
# that would have to stand beside it.
SYSTEM_LIBRARIES = {"KERNEL32.dll", "msvcrt.dll", "ADVAPI32.dll", "SHELL32.dll"}


class WindowsPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp()
        subprocess.run(["cpack", "-G", "ZIP", "-B", cls.scratch], cwd=BUILD, check=True,
                       capture_output=True)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def test_one_zip_with_the_program_the_readme_the_licence_and_the_web_page(self):
        zips = glob.glob(os.path.join(self.scratch, "*.zip"))
        self.assertEqual([os.path.basename(z) for z in zips], ["bst-postorder-%s-win64.zip" % VERSION])
        with zipfile.ZipFile(zips[0]) as archive:
            web = ["bst-postorder.html"] if os.path.exists(WEB_PAGE) else []
            self.assertEqual(sorted(archive.namelist()),
                             sorted(["LICENSE", "README.md", "bst-postorder.exe"] + web))
            program = os.path.join(self.scratch, "bst-postorder.exe")
            with open(program, "wb") as f:
                f.write(archive.read("bst-postorder.exe"))
        headers = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", program], check=True,
                                 capture_output=True, text=True).stdout
        imported = {line.split()[-1] for line in headers.splitlines() if "DLL Name:" in line}
        self.assertLessEqual(imported, SYSTEM_LIBRARIES)
        for flag in ("DYNAMIC_BASE", "NX_COMPAT", "HIGH_ENTROPY_VA"):
            self.assertIn(flag, headers)
        sections = subprocess.run(["x86_64-w64-mingw32-objdump", "-h", program], check=True,
                                  capture_output=True, text=True).stdout
        self.assertNotIn(".debug_info", sections, "the program is not stripped")


if __name__ == "__main__":
    BUILD = os.path.abspath(sys.argv.pop(1))
    VERSION = sys.argv.pop(1)
    WEB_PAGE = sys.argv.pop(1)
    unittest.main()
