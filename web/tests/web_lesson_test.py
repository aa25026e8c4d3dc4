#!/usr/bin/env python3
"""A lesson on the web page, in headless Chromium: its stops kept in the
address beside the numbers, within the page's limit on an address, and
through a reload; a stop added by Stop here to a link of 1000 numbers and
a long lesson still a link that holds both.

Usage: web_lesson_test.py PATH-TO-bst-postorder.html PATH-TO-BST-POSTORDER
       [unittest arguments]
"""

import os
import sys
import unittest
from urllib.parse import quote

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import page_test  # noqa: E402
import web_page_test  # noqa: E402
from lesson_test import LESSON, stops_of  # noqa: E402


class WebLesson(page_test.InBrowser):
    # The web page's own tests' ways with it, not their tests.
    setUp, tearDown = web_page_test.WebPage.setUp, web_page_test.WebPage.tearDown
    open, shown, settled = web_page_test.WebPage.open, web_page_test.WebPage.shown, web_page_test.WebPage.settled

    def lesson(self):
        return self.driver.execute_script(LESSON)

    def go(self, address):
        page_test.go_to(self.driver, address)
        return self.lesson()

    def stop_here(self, note):
        field = self.driver.find_element("id", "stop-note")
        field.clear()
        field.send_keys(note + "\n")
        return self.lesson()

    def test_a_lesson_beside_the_numbers_and_through_a_reload(self):
        shown = self.open()
        self.assertTrue(shown["numbers"])
        self.go(web_page_test.WalkStep.at(shown["hash"], "walk-3") + "&stops=3:" + quote("first, with: \u6839"))
        self.assertEqual(self.lesson()["note"], "Stop 1 of 1: first, with: \u6839")
        self.driver.find_element("css selector", "#lesson-make summary").click()
        self.driver.find_element("id", "forward").click()
        self.driver.find_element("id", "forward").click()
        after = self.stop_here("then 5")
        self.assertEqual(stops_of(after["hash"]), [(3, "first, with: \u6839"), (5, "then 5")])
        self.assertEqual(after["hash"].split("&")[0], shown["hash"].split("&")[0], "the numbers' field kept")
        self.settled(self.driver.refresh)
        again = self.lesson()
        self.assertEqual((again["step"], again["note"], again["place"]), (5, "Stop 2 of 2: then 5", "stop 2 of 2"))
        self.driver.find_element("id", "prev-stop").click()
        self.assertEqual(self.lesson()["step"], 3)

    def test_the_address_within_its_limit(self):
        """2500 numbers at random fit a link alone; with a long lesson they
        no longer do: a stop added leaves them out of the address, kept by
        the tab, and a reload shows the same tree and lesson."""
        self.open()
        most = self.driver.execute_script("return WebProgram.ADDRESS_MOST")
        count = self.driver.find_element("id", "count")
        count.clear()
        count.send_keys("2500")
        shown = self.settled(self.driver.find_element("css selector", "[data-example='random']").click)
        self.assertTrue(shown["address"].startswith("The address holds the numbers"), shown["address"])
        # Notes that percent-encoding makes nine times as long.
        note = quote("\u6839" * 100)
        stops = ",".join("%d:%s" % (k, note) for k in range(1, 4))
        self.go(web_page_test.WalkStep.at(shown["hash"], "walk-9") + "&stops=" + stops)
        self.driver.find_element("css selector", "#lesson-make summary").click()
        after = self.stop_here("one more")
        self.assertEqual([k for k, _ in stops_of(after["hash"])], [1, 2, 3, 9])
        self.assertLessEqual(len(after["hash"]), most)
        self.assertTrue(self.shown()["address"].startswith("Too many numbers for a link"), self.shown()["address"])
        again = self.settled(self.driver.refresh)
        self.assertEqual(again["numbers"], shown["numbers"])
        self.assertEqual(self.lesson()["note"], "Stop 4 of 4: one more")

if __name__ == "__main__":
    web_page_test.PAGE = os.path.abspath(sys.argv.pop(1))
    web_page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
