#!/usr/bin/env python3
"""cpack builds a Debian package and a tarball from the install rules. The
Debian package is only unpacked, into a scratch root, never installed; where
lintian is installed, it finds nothing to complain of in it, pedantic tags
included.

Usage: package_test.py BUILD-DIR VERSION DEBIAN-VERSION HARDENED WEB-PAGE [unittest arguments]

HARDENED is ON when the build has the hardening flags; lintian judges only
such builds (the sanitizers' builds go without them). WEB-PAGE is the web
page that the packages carry when it has been built; the packages are held
to carry it exactly when it is there.
"""

import glob
import gzip
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest

BUILD = None
VERSION = None
DEBIAN_VERSION = None
HARDENED = None
WEB_PAGE = None

TRANSCRIPT = (b"50 30 70 20 40 0",
              b"\n enter info " + b"\n enter info 0 to stop " * 5 + b"\n  20 40 30 70 50\n ")


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


class Packages(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp()
        run("cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"),
            "-B", cls.scratch, "-G", "DEB;TGZ")
        cls.deb, = glob.glob(os.path.join(cls.scratch, "bst-postorder_%s_*.deb" % DEBIAN_VERSION))
        cls.tarball, = glob.glob(os.path.join(cls.scratch, "bst-postorder-%s-*.tar.gz" % VERSION))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)

    def unpacked(self, name):
        root = os.path.join(self.scratch, name)
        if not os.path.isdir(root):
            os.mkdir(root)
            if name == "deb":
                run("dpkg-deb", "-x", self.deb, root)
            else:
                run("tar", "-xzf", self.tarball, "-C", root)
        return root

    def web_page_files(self, prefix):
        """The web page's place under PREFIX when it has been built."""
        if not os.path.exists(WEB_PAGE):
            return []
        return [prefix + "share/doc/bst-postorder/bst-postorder.html"]

    def assert_web_page_as_built(self, prefix):
        if not os.path.exists(WEB_PAGE):
            return
        with open(os.path.join(prefix, "share/doc/bst-postorder/bst-postorder.html"), "rb") as f, \
                open(WEB_PAGE, "rb") as built:
            self.assertEqual(f.read(), built.read())

    def assert_runs_and_has_its_page(self, prefix):
        typed, expected = TRANSCRIPT
        done = subprocess.run([os.path.join(prefix, "bin", "bst-postorder")], input=typed,
                              capture_output=True)
        self.assertEqual((done.stdout, done.stderr, done.returncode), (expected, b"", 0))
        page = os.path.join(prefix, "share", "man", "man1", "bst-postorder.1.gz")
        with gzip.open(page, "rt") as f:
            title = f.readline()
        self.assertIn('"bst-postorder %s"' % VERSION, title)
        if not shutil.which("man"):
            return
        env = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
        rendered = subprocess.run(["man", "--warnings", "-l", page], capture_output=True, env=env)
        self.assertEqual((rendered.stderr, rendered.returncode), (b"", 0))
        self.assertIn(b"duplicate type another no.", rendered.stdout)

    def test_deb_control_fields(self):
        fields = {}
        for line in run("dpkg-deb", "-f", self.deb).splitlines():
            if not line.startswith(" "):
                name, _, value = line.partition(": ")
                fields[name] = value
        for name, value in [("Package", "bst-postorder"), ("Version", DEBIAN_VERSION),
                            ("Section", "utils"), ("Architecture", run("dpkg", "--print-architecture").strip())]:
            self.assertEqual(fields.get(name), value, name)
        self.assertIn("@", fields.get("Maintainer", ""))
        self.assertIn("libc6", fields.get("Depends", ""))
        description = run("dpkg-deb", "-f", self.deb, "Description").splitlines()
        self.assertIn("post-order", description[0])
        self.assertGreater(len(description), 1, "no longer description")
        self.assertIn("Description", run("dpkg-deb", "-I", self.deb))

    def test_deb_holds_the_program_and_the_compressed_page(self):
        files = [line.split()[-1] for line in run("dpkg-deb", "-c", self.deb).splitlines()
                 if not line.startswith("d")]
        web = self.web_page_files("./usr/")
        if web:
            # Registered with doc-base, as Debian's documents in HTML are.
            web.append("./usr/share/doc-base/bst-postorder")
        self.assertEqual(sorted(files),
                         sorted(["./usr/bin/bst-postorder", "./usr/share/doc/bst-postorder/changelog.Debian.gz",
                                 "./usr/share/doc/bst-postorder/copyright",
                                 "./usr/share/man/man1/bst-postorder.1.gz"] + web))

    def test_deb_changelog_names_this_version(self):
        path = os.path.join(self.unpacked("deb"), "usr/share/doc/bst-postorder/changelog.Debian.gz")
        with gzip.open(path, "rt") as f:
            self.assertEqual(f.readline(), "bst-postorder (%s) unstable; urgency=medium\n"
                             % DEBIAN_VERSION)

    @unittest.skipUnless(shutil.which("lintian"), "lintian is not installed")
    def test_lintian_finds_nothing(self):
        if not HARDENED:
            self.skipTest("a build without the hardening flags")
        done = subprocess.run(["lintian", "--pedantic", "--display-info", self.deb],
                              capture_output=True, text=True)
        # lintian's guess at unchecked calls comes and goes with the build
        # type: the calls it means have no size the compiler could check.
        tags = [line for line in done.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:")
                and not line.startswith("I: bst-postorder: hardening-no-fortify-functions")]
        self.assertEqual(tags, [])
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_deb_unpacked_runs_and_has_its_page(self):
        self.assert_runs_and_has_its_page(os.path.join(self.unpacked("deb"), "usr"))
        self.assert_web_page_as_built(os.path.join(self.unpacked("deb"), "usr"))

    def test_tarball_unpacks_under_a_prefix(self):
        with tarfile.open(self.tarball) as tar:
            files = sorted(m.name for m in tar.getmembers() if m.isfile())
        self.assertEqual(files, sorted(["bin/bst-postorder", "share/man/man1/bst-postorder.1.gz"]
                                       + self.web_page_files("")))
        self.assert_runs_and_has_its_page(self.unpacked("tgz"))
        self.assert_web_page_as_built(self.unpacked("tgz"))


if __name__ == "__main__":
    BUILD, VERSION, DEBIAN_VERSION = sys.argv.pop(1), sys.argv.pop(1), sys.argv.pop(1)
    HARDENED = sys.argv.pop(1) == "ON"
    WEB_PAGE = sys.argv.pop(1)
    unittest.main()
