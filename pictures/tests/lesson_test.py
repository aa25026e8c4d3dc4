#!/usr/bin/env python3
"""A lesson on the page --html writes, in headless Chromium: the address's
stops=K:note,... gone through by Next stop and Previous stop and by a
presenter's Page Down and Page Up, each stop's note beside the step's
words and in their live region, where the step stands among the stops;
Stop here, which puts the step and its note in the address, kept by a
reload; the stops an address gets wrong left out and told; the notes as
text, whatever they hold.

Usage: lesson_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import os
import sys
import unittest
from urllib.parse import unquote

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import page_test  # noqa: E402
from page_test import Keys  # noqa: E402

# The worked example: a walk of 22 steps, a growing of 6.
WORKED = b"50 30 x 70 20 40 0\n"

# The lesson as the page shows it: the step, its words with the note, the
# place among the stops, the buttons that can be pressed, and the element
# that reads the note aloud.
LESSON = """
const words = document.getElementById('words'), note = words.querySelector('.stop-words');
const live = note && note.closest('[aria-live]');
return {
  hash: location.hash, step: WalkView.inspect().step, words: words.textContent,
  note: note ? note.textContent : null, live: live ? live.id : null,
  place: document.getElementById('stop-place').textContent,
  shown: !document.getElementById('stops').hidden,
  previous: !document.getElementById('prev-stop').disabled, next: !document.getElementById('next-stop').disabled,
  dropped: document.getElementById('dropped-words').hidden ? null : document.getElementById('dropped-words').textContent,
};
"""


def stops_of(hash):
    """The lesson's field of an address, its notes decoded: [(k, note)]."""
    field = next((field for field in hash.lstrip("#").split("&") if field.startswith("stops=")), None)
    if field is None:
        return None
    entries = field[len("stops="):].split(",")
    return [(int(k), unquote(note)) for k, _, note in (entry.partition(":") for entry in entries)]


class Lesson(page_test.InBrowser):
    def setUp(self):
        page_test.set_viewport(self.driver, 1280, 900)

    def open(self, data, address):
        path = os.path.join(self.scratch.name, "walk.html")
        with open(path, "w") as f:
            f.write(page_test.run(["--html"], data))
        page_test.forget_storage(self.driver, self.scratch.name)
        self.driver.get("file://" + path + address)
        page_test.settle(self.driver)
        return self.lesson()

    def lesson(self):
        return self.driver.execute_script(LESSON)

    def click(self, id):
        self.driver.find_element("id", id).click()
        return self.lesson()

    def severe(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def key(self, key):
        self.driver.switch_to.active_element.send_keys(key)
        return self.lesson()

    def test_from_stop_to_stop(self):
        """By the buttons and by Page Down and Page Up, with the focus on a
        button, on the page and on the list of numbers: 5, then 12, and
        back, each stop's note after the step's words, in the live region
        they are in; nothing past the last stop or before the first."""
        words = page_test.trace_words(WORKED)
        start = self.open(WORKED, "#walk-1&stops=5:first push,12:a leaf")
        self.assertEqual((start["step"], start["place"], start["note"], start["previous"], start["next"]),
                         (1, "before stop 1", None, False, True))
        self.assertEqual(stops_of(start["hash"]), [(5, "first push"), (12, "a leaf")])
        at = {5: ("stop 1 of 2", "Stop 1 of 2: first push"), 12: ("stop 2 of 2", "Stop 2 of 2: a leaf")}
        for how, forward, back in (("buttons", lambda: self.click("next-stop"), lambda: self.click("prev-stop")),
                                   ("keys", lambda: self.key(Keys.PAGE_DOWN), lambda: self.key(Keys.PAGE_UP))):
            page_test.go_to(self.driver, "#walk-1&stops=5:first%20push,12:a%20leaf")
            if how == "keys":
                self.driver.execute_script("document.activeElement.blur()")
            for move, k in ((forward, 5), (forward, 12), (forward, 12), (back, 5), (back, 5)):
                shown = move()
                with self.subTest(how, step=k):
                    self.assertEqual(shown["step"], k)
                    self.assertTrue(shown["hash"].endswith("&walk-%d" % k), shown["hash"])
                    self.assertEqual((shown["place"], shown["note"]), at[k])
                    self.assertEqual(shown["words"], words[k - 1] + " \u2014 " + at[k][1])
                    self.assertEqual(shown["live"], "words")
                    self.assertEqual((shown["previous"], shown["next"]), (k == 12, k == 5))
        # Between stops the place is told and no note; the arrows still step.
        self.driver.find_element("id", "forward").click()
        between = self.key(Keys.ARROW_RIGHT)
        self.assertEqual((between["step"], between["place"], between["note"]), (7, "between stops 1 and 2", None))
        # The growing: its items are the stops, and its list's own Page Down gives way.
        page_test.go_to(self.driver, "#grow-1&stops=3:x%20is%20refused,5")
        self.driver.execute_script("document.getElementById('items').focus()")
        self.assertEqual(self.key(Keys.PAGE_DOWN)["step"], 3)
        last = self.key(Keys.PAGE_DOWN)
        self.assertEqual((last["step"], last["note"], last["place"]), (5, "Stop 2 of 2", "stop 2 of 2"))
        self.assertEqual(self.severe(), [])

    def test_a_stop_button_disabled_by_its_stop_hands_the_focus_on(self):
        """The stop button pressed from the keyboard that the stop it goes
        to disables gives the focus to the other, or with one stop to their
        group, never to the page; one that stays enabled keeps it."""
        rows = [
            # [address, the button pressed, the step it goes to, the focus after]
            ("#walk-1&stops=5:first%20push,12:a%20leaf", "next-stop", 5, "next-stop"),
            ("#walk-5&stops=5:first%20push,12:a%20leaf", "next-stop", 12, "prev-stop"),
            ("#walk-12&stops=5:first%20push,12:a%20leaf", "prev-stop", 5, "next-stop"),
            ("#walk-1&stops=5", "next-stop", 5, "stops"),
            ("#grow-6&stops=3", "prev-stop", 3, "stops"),
        ]
        for address, pressed, step, focused in rows:
            with self.subTest(address, pressed=pressed):
                self.open(WORKED, address)
                self.driver.find_element("id", pressed).send_keys(Keys.ENTER)
                self.assertEqual(self.lesson()["step"], step)
                self.assertEqual(self.driver.execute_script("return document.activeElement.id"), focused)

    def test_a_change_of_part_leaves_the_lesson_behind_and_back_returns_to_it(self):
        self.open(WORKED, "#walk-5&stops=5:first%20push")
        self.driver.find_element("id", "to-grow").click()
        away = self.lesson()
        self.assertEqual((away["hash"], away["shown"], away["note"]), ("#grow-1", False, None))
        page_test.settle(self.driver, self.driver.back)
        back = self.lesson()
        self.assertEqual((back["step"], back["note"]), (5, "Stop 1 of 1: first push"))

    def test_stop_2_of_5(self):
        shown = self.open(WORKED, "#walk-9&stops=2:a,9:b,14:c,3:d,22:e")
        self.assertEqual((shown["place"], shown["note"]), ("stop 3 of 5", "Stop 3 of 5: b"))
        self.assertEqual(stops_of(shown["hash"]), [(2, "a"), (3, "d"), (9, "b"), (14, "c"), (22, "e")])
        self.assertEqual(self.click("prev-stop")["place"], "stop 2 of 5")
        self.assertEqual(self.click("last")["place"], "stop 5 of 5")
        self.assertFalse(self.lesson()["next"])

    def test_stop_here_builds_the_lesson_in_the_address(self):
        """Walking once: Stop here at 9, then at 3, in step order in the
        address; a note changed, a stop removed; a reload keeps the
        lesson; the notes shown as text, commas and colons and any
        Unicode whole."""
        note = "a note, with: colons & <b>no bold</b> \u6839 \u0645\u0631\u062d\u0628\u0627 \U0001f333 100%"
        self.open(WORKED, "#walk-9")
        self.driver.find_element("css selector", "#lesson-make summary").click()
        field = self.driver.find_element("id", "stop-note")
        field.send_keys(note)
        self.assertEqual(stops_of(self.click("stop-here")["hash"]), [(9, note)])
        self.assertIn("Stop 1 of 1 added", self.driver.find_element("id", "lesson-said").text)
        page_test.go_to(self.driver, "#walk-3")
        self.assertEqual(self.lesson()["note"], None, "the lesson left when the address named none")
        page_test.settle(self.driver, self.driver.back)
        self.assertEqual(self.lesson()["place"], "stop 1 of 1")
        self.assertEqual(field.get_attribute("value"), note, "the stop's note in the field, to change")
        for _ in range(6):
            self.key(Keys.ARROW_LEFT)
        self.assertEqual(field.get_attribute("value"), "", "a step of no stop leaves the field empty")
        field.send_keys("the first push\n")
        shown = self.lesson()
        self.assertEqual(stops_of(shown["hash"]), [(3, "the first push"), (9, note)])
        self.assertEqual(shown["note"], "Stop 1 of 2: the first push")
        # A note changed in place, and a stop taken out.
        field.clear()
        field.send_keys("changed\n")
        self.assertEqual(stops_of(self.lesson()["hash"]), [(3, "changed"), (9, note)])
        self.click("stop-remove")
        self.assertEqual(stops_of(self.lesson()["hash"]), [(9, note)])
        # A reload keeps it, the note text alone.
        page_test.go_to(self.driver, "#walk-9&" + self.lesson()["hash"][1:].split("&")[0])
        self.driver.refresh()
        page_test.settle(self.driver)
        shown = self.lesson()
        self.assertEqual((shown["step"], shown["note"]), (9, "Stop 1 of 1: " + note))
        self.assertEqual(self.driver.execute_script(
            "return document.querySelectorAll('#words b, #words script').length"), 0)
        self.assertEqual(self.severe(), [])

    def test_contrast(self):
        """The lesson's controls, its place and a stop's note as readable as
        the rest of the page, at a stop and between stops; a button that
        cannot be pressed, as the first stop's Previous, is exempt."""
        for address in ("#walk-5&stops=5:first%20push,12:a%20leaf", "#grow-2&stops=1:a,3:b"):
            with self.subTest(address):
                self.open(WORKED, address)
                self.driver.find_element("css selector", "#lesson-make summary").click()
                low = self.driver.execute_script(page_test.CONTRAST)
                self.assertEqual([entry for entry in low if entry[0] != "prev-stop"], [])

    def test_stops_that_name_no_step_are_left_out_and_told(self):
        shown = self.open(WORKED, "#walk-1&stops=0:a,5:ok,99:far,x,5:again,6:%zz&stops=7")
        self.assertEqual(stops_of(shown["hash"]), [(5, "ok")])
        for entry, why in (("0:a", "there is no step 0"), ("99:far", "the walk has 22 steps"),
                           ("x", "a stop is K or K:note"), ("5:again", "a stop at that step comes before it"),
                           ("6:%zz", "a stop is K or K:note"), ("stops=7", "the address gives one before it")):
            with self.subTest(entry):
                self.assertIn("\u201c%s\u201d, as %s" % (entry, why), shown["dropped"])
        # The growing's count of steps is its own.
        self.assertIn("\u201c7:b\u201d, as the tree growing has 6 steps",
                      self.open(WORKED, "#grow-1&stops=7:b")["dropped"])
        self.assertIsNone(self.open(WORKED, "#walk-1&stops=5:ok")["dropped"])
        # Click the post-order has no steps to stop at.
        shown = self.open(WORKED, "#order&stops=3:a")
        self.assertIn("\u201cstops=3:a\u201d, as a lesson's stops are steps of the walk or the growing", shown["dropped"])
        self.assertEqual((shown["hash"], shown["shown"]), ("#order", False))
        self.assertFalse(self.driver.find_element("id", "stop-here").is_enabled())

    def test_the_caps_are_told(self):
        """The most stops: one more left out and told, Stop here refused and
        told; a note's field takes at most its characters, and says so."""
        most = 40
        shown = self.open(page_test.numbers(page_test.CHAIN),
                          "#walk-%d&stops=%s" % (most + 1, ",".join(str(k) for k in range(1, most + 3) if k != most + 1)))
        self.assertEqual(len(stops_of(shown["hash"])), most)
        self.assertIn("\u201c%d\u201d, as a lesson holds at most %d stops" % (most + 2, most), shown["dropped"])
        self.driver.find_element("css selector", "#lesson-make summary").click()
        self.assertEqual(self.click("stop-here")["hash"], shown["hash"])
        said = self.driver.find_element("id", "lesson-said")
        self.assertIn("at most %d stops" % most, said.text)
        field = self.driver.find_element("id", "stop-note")
        field.send_keys("x" * 250)
        self.assertEqual(len(field.get_attribute("value")), 200)
        self.assertIn("at most 200 characters", said.text)

if __name__ == "__main__":
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
