#!/usr/bin/env python3
"""The web page in headless Chromium, opened from file:// as a learner
would open it: it loads with no console error and no request; numbers typed
and Enter show the tree and the walk that --html shows for them, and -q's
line; each example; the address taken back, after a reload too; the
program's words on a refused item; 10^4 random numbers; the cap; a tree
too long for the address saved as the page --html writes; and a browser
that cannot run the program told so.

Usage: web_page_test.py PATH-TO-bst-postorder.html PATH-TO-BST-POSTORDER
       [unittest arguments]
"""

import json
import os
import re
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import page_test  # noqa: E402
from page_test import page_data  # noqa: E402

try:
    from selenium.webdriver.common.keys import Keys
except ImportError:
    Keys = None

PAGE = None
PROGRAM = None
TIMEOUT = 60

# What the page shows of a run, read off its elements and WebView.
SHOWN = """
const web = WebView.inspect();
return {
  shows: web.shows, numbers: web.numbers, data: web.data, hash: location.hash,
  quiet: document.getElementById('quiet-line').textContent,
  words: document.getElementById('program-words').textContent,
  address: document.getElementById('address-words').textContent,
  field: document.getElementById('numbers').value,
  walk: web.shows ? WalkView.inspect().step : null,
  part: document.body.getAttribute('data-part'),
  loadWords: document.getElementById('load-words').hidden ? null
      : document.getElementById('load-words').textContent,
};
"""


def run(arguments, data):
    done = subprocess.run([PROGRAM] + arguments, input=data, capture_output=True, timeout=TIMEOUT)
    return done


class WebPage(page_test.InBrowser):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.downloads = os.path.join(cls.scratch.name, "downloads")
        os.mkdir(cls.downloads)
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})

    def setUp(self):
        # A tab of its own for each test, and so a storage of its own.
        self.first_tab = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        page_test.set_viewport(self.driver, 1366, 768)

    def tearDown(self):
        self.driver.close()
        self.driver.switch_to.window(self.first_tab)

    def open(self, address="", page=None, shows=1):
        self.driver.get("about:blank")
        self.driver.get("file://" + (page or PAGE) + address)
        return self.wait_for(shows)

    def shown(self):
        return self.driver.execute_script(SHOWN)

    def wait_for(self, shows):
        """The page's state once it has shown shows runs."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            state = self.shown()
            if state["shows"] >= shows or state["loadWords"]:
                return state
            time.sleep(0.05)
        self.fail("the page showed no run within %d s" % TIMEOUT)

    def severe(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def type_and_enter(self, text):
        before = self.shown()["shows"]
        field = self.driver.find_element("id", "numbers")
        field.clear()
        # Line breaks typed as shift and Enter; Enter alone runs.
        lines = text.split("\n")
        for i, line in enumerate(lines):
            field.send_keys(line)
            if i < len(lines) - 1:
                field.send_keys(Keys.SHIFT, Keys.ENTER)
        field.send_keys(Keys.ENTER)
        return self.wait_for(before + 1)

    def assert_as_native(self, state, data):
        """The page drew the data --html writes for data, and shows -q's line
        and the program's words."""
        page = run(["--html"], data)
        quiet = run(["-q"], data)
        if page.returncode == 0:
            self.assertEqual(json.loads(state["data"]), page_data(page.stdout.decode()))
        else:
            self.assertIsNone(state["data"])
        self.assertEqual(state["quiet"], quiet.stdout.decode())
        self.assertEqual(state["words"], page.stderr.decode())

    def test_opens_with_the_worked_example_and_nothing_else(self):
        state = self.open()
        self.assertEqual(self.severe(), [])
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0, "a request went out")
        self.assertEqual(state["field"], "50 30 70 20 40")
        self.assertEqual(state["hash"], "#n=50,30,70,20,40&grow-1")
        self.assert_as_native(state, b"50 30 70 20 40")

    def test_numbers_typed_and_enter(self):
        self.open()
        self.driver.find_element("id", "to-walk").click()
        text = "8 3 x 10\n1 6 14 3\n4 7 13 99999999999"
        state = self.type_and_enter(text)
        self.assertEqual(state["numbers"], text)
        self.assert_as_native(state, text.encode())
        self.assertIn("not a number: 'x'", state["words"])
        # At the walk's first step, as the part shown; its last step prints
        # what -q does.
        self.assertEqual((state["part"], state["walk"]), ("walk", 1))
        self.driver.find_element("id", "last").click()
        self.assertEqual(self.driver.find_element("id", "values").text + "\n", state["quiet"])
        self.assertEqual(self.severe(), [])

    def test_a_pause_in_typing_runs_too(self):
        self.open()
        field = self.driver.find_element("id", "numbers")
        field.clear()
        field.send_keys("5 3 8")
        state = self.wait_for(2)
        self.assertEqual(state["numbers"], "5 3 8")
        self.assertEqual(state["quiet"], "3 8 5\n")

    def test_each_example(self):
        self.open()
        count = self.driver.find_element("id", "count")
        for name in ("worked", "up", "down", "zigzag", "random", "ascending"):
            with self.subTest(name):
                count.clear()
                count.send_keys("40")
                before = self.shown()["shows"]
                self.driver.find_element("css selector", "[data-example='%s']" % name).click()
                state = self.wait_for(before + 1)
                self.assertEqual(state["numbers"], state["field"])
                self.assert_as_native(state, state["field"].encode())
                values = state["field"].split()
                self.assertEqual(len(values), {"worked": 5, "random": 40, "ascending": 40}.get(name, 25))

    def test_the_address_is_a_link_and_survives_a_reload(self):
        state = self.open("#n=50,30,70,20,40&walk-9")
        self.assertEqual((state["field"], state["part"], state["walk"]), ("50 30 70 20 40", "walk", 9))
        self.assertIn("step 9 of 22", self.driver.find_element("id", "position").text)
        # Lines and items as typed come back as they were.
        state = self.type_and_enter("7 caf\u00e9\n5")
        self.driver.refresh()
        state = self.wait_for(1)
        self.assertEqual(state["field"], "7 caf\u00e9\n5")
        self.assertEqual(state["hash"], "#n=7,caf%C3%A9;5&walk-1")
        self.assert_as_native(state, "7 caf\u00e9\n5".encode())
        # A link to other numbers, followed in the same tab.
        self.driver.execute_script("location.hash = '#n=2,1,3&walk-4'")
        state = self.wait_for(state["shows"] + 1)
        self.assertEqual((state["field"], state["walk"]), ("2 1 3", 4))

    def test_ten_thousand_random_numbers_and_the_cap(self):
        self.open()
        count = self.driver.find_element("id", "count")
        self.assertEqual(count.get_attribute("max"), "10000")
        for n in (10000, 10001):
            with self.subTest(n):
                count.clear()
                count.send_keys(str(n))
                before = self.shown()["shows"]
                self.driver.find_element("css selector", "[data-example='random']").click()
                state = self.wait_for(before + 1)
                self.assert_as_native(state, state["field"].encode())
                if n == 10000:
                    self.assertGreater(len(self.driver.find_elements("css selector", "#nodes .node")), 0)
                else:
                    self.assertIn("--html takes at most 10000 numbers", state["words"])
                    self.assertIn("empty", self.driver.find_element("id", "words").text)

    def test_too_long_for_the_address_kept_and_saved(self):
        self.open()
        count = self.driver.find_element("id", "count")
        count.clear()
        count.send_keys("700")
        self.driver.find_element("css selector", "[data-example='ascending']").click()
        state = self.wait_for(2)
        self.assertIn("Too many numbers for an address", state["address"])
        self.assertEqual(state["hash"], "#grow-1")
        self.driver.refresh()
        state = self.wait_for(1)
        self.assertEqual(state["field"].split(), [str(v) for v in range(1, 701)])
        self.driver.find_element("id", "save").click()
        saved = os.path.join(self.downloads, "bst-postorder-walk.html")
        deadline = time.monotonic() + TIMEOUT
        while not os.path.exists(saved) and time.monotonic() < deadline:
            time.sleep(0.1)
        with open(saved, "rb") as f:
            self.assertEqual(f.read(), run(["--html"], state["field"].encode()).stdout)

    def test_readable_on_a_phone_and_in_contrast(self):
        page_test.set_viewport(self.driver, 320, 640)
        self.open("#n=1,x,2,3&walk-2")
        self.assertLessEqual(self.driver.execute_script(
            "return document.documentElement.scrollWidth - document.documentElement.clientWidth"), 0)
        self.assertEqual(self.driver.execute_script(page_test.CONTRAST), [])

    def test_a_browser_that_cannot_run_it_says_so(self):
        # No WebAssembly at all, as in a browser from before 2017.
        script = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                             {"source": "delete window.WebAssembly;"})
        try:
            state = self.open()
        finally:
            self.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": script["identifier"]})
        self.assertIn("it has no WebAssembly", state["loadWords"])
        self.assertFalse(self.driver.find_element("id", "numbers").is_enabled())
        # A module it cannot compile.
        with open(PAGE, encoding="utf-8") as f:
            page = f.read()
        broken = re.sub(r'(id="program">)AGFzbQ', r"\1AAAAAA", page)
        self.assertNotEqual(broken, page)
        path = os.path.join(self.scratch.name, "broken.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(broken)
        state = self.open(page=path)
        self.assertIn("cannot run the program", state["loadWords"])


if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv.pop(1))
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
