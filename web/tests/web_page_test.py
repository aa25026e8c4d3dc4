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
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "pictures", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import page_test  # noqa: E402
from page_test import page_data  # noqa: E402
from picture_model import data_steps  # noqa: E402

try:
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
except ImportError:
    ActionChains = Keys = None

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
  // As the program reads it: WebDriver carries no lone surrogate.
  field: WebProgram.wellFormed(document.getElementById('numbers').value),
  walk: web.shows ? WalkView.inspect().step : null,
  part: document.body.getAttribute('data-part'),
  loadWords: document.getElementById('load-words').hidden ? null
      : document.getElementById('load-words').textContent,
  linkWords: document.getElementById('link-words').hidden ? null
      : document.getElementById('link-words').textContent,
  unread: document.getElementById('unread-words').hidden ? null
      : document.getElementById('unread-words').textContent,
  marked: Array.from(document.querySelectorAll('#unread-words .unread'), (e) => e.textContent),
  // The rows the view's list of numbers has after those read.
  after: Array.from(document.querySelectorAll('#items .item.after'),
                    (e) => [e.classList.contains('end') ? 'end' : 'unread', e.querySelector('.text').textContent]),
  cap: document.getElementById('cap-words').hidden ? null
      : document.getElementById('cap-words').innerText,
  countWords: document.getElementById('count-words').textContent,
  tree: document.body.getAttribute('data-tree'),
  seen: document.body.innerText,
  nodes: document.querySelectorAll('#nodes .node').length,
  saveDisabled: document.getElementById('save').disabled,
  slots: web.shows ? web.slots : null,
  slotsBox: document.getElementById('slots').value,
  slotsWords: document.getElementById('slots-words').textContent,
  boxes: document.querySelectorAll('#stack li').length,
  onStack: Array.from(document.querySelectorAll('#stack li .value'), (e) => e.textContent).filter((t) => t !== '')
      .reverse().map(Number),
  lent: Array.from(document.querySelectorAll('#edges .lent')).filter((e) => getComputedStyle(e).display !== 'none')
      .map((arrow) => [Number(arrow.dataset.owner), Number(arrow.dataset.holds)]),
};
"""


class WalkStep:
    @staticmethod
    def at(address, step):
        """address with its step's field made step."""
        return "#" + "&".join([f for f in address[1:].split("&") if not re.match(r"(grow|walk)-", f)] + [step])


def run(arguments, data):
    done = subprocess.run([PROGRAM] + arguments, input=data, capture_output=True, timeout=TIMEOUT)
    return done


class WebPage(page_test.InBrowser):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.downloads = page_test.allow_downloads(cls.driver, cls.scratch.name)

    def setUp(self):
        # A tab of its own for each test, and so a storage of its own.
        self.first_tab = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        page_test.set_viewport(self.driver, 1366, 768)

    def tearDown(self):
        self.driver.close()
        self.driver.switch_to.window(self.first_tab)

    def open(self, address="", page=None):
        """The page's state once it has shown its first run at address, or
        said it cannot run the program."""
        self.driver.get("about:blank")
        return self.settled(lambda: self.driver.get("file://" + (page or PAGE) + address))

    def shown(self):
        return self.driver.execute_script(SHOWN)

    def settled(self, act):
        """The page's state once it has answered act(): a run shown, a
        reload's first run, an address followed (page_test.settle)."""
        page_test.settle(self.driver, act)
        return self.shown()

    def go_to(self, address):
        """The page's state once it has followed address, set as a link
        followed in this tab sets it."""
        page_test.go_to(self.driver, address)
        return self.shown()

    def severe(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def type_and_enter(self, text):
        field = self.driver.find_element("id", "numbers")

        def typed():
            field.clear()
            # Line breaks typed as shift and Enter; Enter alone runs.
            lines = text.split("\n")
            for i, line in enumerate(lines):
                field.send_keys(line)
                if i < len(lines) - 1:
                    field.send_keys(Keys.SHIFT, Keys.ENTER)
            field.send_keys(Keys.ENTER)
        return self.settled(typed)

    def assert_as_native(self, state, data, slots=None):
        """The page drew the data --html writes for data, at slots when
        given, and shows -q's line and the program's words."""
        asked = ["--slots", str(slots)] if slots else []
        page = run(["--html"] + asked, data)
        quiet = run(["-q"] + asked, data)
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
        state = self.settled(lambda: field.send_keys("5 3 8"))
        self.assertEqual(state["numbers"], "5 3 8")
        self.assertEqual(state["quiet"], "3 8 5\n")

    def test_each_example(self):
        self.open()
        count = self.driver.find_element("id", "count")
        for name in ("worked", "up", "down", "zigzag", "random", "ascending"):
            with self.subTest(name):
                count.clear()
                count.send_keys("40")
                state = self.settled(self.driver.find_element("css selector", "[data-example='%s']" % name).click)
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
        state = self.settled(self.driver.refresh)
        self.assertEqual(state["field"], "7 caf\u00e9\n5")
        self.assertEqual(state["hash"], "#n=7,caf%C3%A9;5&walk-1")
        self.assert_as_native(state, "7 caf\u00e9\n5".encode())
        # A change of part keeps the numbers as typed, and runs nothing.
        state = self.type_and_enter("7  8\n\n5")
        self.driver.find_element("id", "to-grow").click()
        after = self.shown()
        self.assertEqual((after["part"], after["field"]), ("grow", "7  8\n\n5"))
        # A link to other numbers, followed in the same tab.
        state = self.go_to("#n=2,1,3&walk-4")
        self.assertEqual((state["field"], state["walk"]), ("2 1 3", 4))
        # A step alone is one of the tree shown, and the address gets its
        # numbers back.
        state = self.go_to("#walk-2")
        self.assertEqual((state["field"], state["walk"], state["hash"]), ("2 1 3", 2, "#n=2,1,3&walk-2"))

    def view_part(self):
        """The part the page's view shows."""
        return self.driver.execute_script("return WalkView.inspect().part")

    def set_slots(self, text, runs=True):
        """The page's state once text typed into the stack slots control and
        Enter have run the program, or when runs is false, at once: Enter
        ends the pause in typing, and no run is under way."""
        box = self.driver.find_element("id", "slots")
        def typed():
            box.send_keys(Keys.CONTROL, "a")
            box.send_keys(text, Keys.ENTER)
        if runs:
            return self.settled(typed)
        typed()
        self.assertFalse(self.driver.execute_script("return document.documentElement.hasAttribute('data-busy')"),
                         "a run or a pause under way")
        return self.shown()

    def test_the_stack_slots(self):
        """The control runs the program with --slots N, the address keeps N
        (only when not the program's own 20), a reload and a link take it
        back, and a count the program does not keep is refused."""
        chain = "1 2 3 4 5 6"
        state = self.open("#n=1,2,3,4,5,6&walk-1")
        self.assertEqual((state["slots"], state["slotsBox"], state["boxes"]), (20, "20", 20))
        state = self.set_slots("3")
        self.assertEqual((state["slots"], state["boxes"], state["hash"]), (3, 3, "#n=1,2,3,4,5,6&slots=3&walk-1"))
        self.assertEqual(state["part"], "walk")
        self.assert_as_native(state, chain.encode(), slots=3)
        self.assertIn("the stack's 3 slots", state["address"])
        # At the deepest step the path fills the 3 boxes and goes on past
        # them, 6 deep: 3 past the stack, 2 links lent.
        data = json.loads(state["data"])
        keep = data["kinds"]["steps"]["KEEP_IN_LINK"]
        deepest = max(k for k, (kind, *_) in enumerate(data_steps(data), 1) if kind == keep)
        state = self.go_to(re.sub(r"walk-[0-9]+", "walk-%d" % deepest, state["hash"]))
        self.assertEqual(state["onStack"], [1, 2, 3])
        self.assertEqual(len(state["lent"]), 2, state["lent"])
        self.assertIn("3 past the stack", self.driver.find_element("id", "words").text)
        # Over a reload, and in another tab from the link alone.
        state = self.settled(self.driver.refresh)
        self.assertEqual((state["slots"], state["slotsBox"], state["boxes"], state["walk"]), (3, "3", 3, deepest))
        self.assertEqual(state["hash"], "#n=1,2,3,4,5,6&slots=3&walk-%d" % deepest)
        opened = self.in_a_fresh_tab("#n=5,3,8&slots=2&walk-4")
        self.assertEqual((opened["slots"], opened["boxes"], opened["walk"]), (2, 2, 4))
        self.assert_as_native(opened, b"5 3 8", slots=2)
        # The examples' chains go past the slots they are run at.
        state = self.example("up", 0)
        self.assertEqual((state["field"], state["slots"]), ("1 2 3 4 5 6 7 8", 3))
        # Numbers typed keep the slots.
        state = self.type_and_enter("4 2 6")
        self.assertEqual((state["slots"], state["hash"]), (3, "#n=4,2,6&slots=3&walk-1"))
        # A count the program does not keep is said beside the control, and
        # runs nothing; the next run is at the slots shown.
        for text in ("0", "21", "-2", "2.5"):
            with self.subTest(text):
                refused = self.set_slots(text, runs=False)
                self.assertEqual((refused["shows"], refused["hash"]), (state["shows"], state["hash"]))
                self.assertIn("from 1 to 20", refused["slotsWords"])
        state = self.type_and_enter("4 2 6 1")
        self.assertEqual((state["slots"], state["slotsBox"], state["slotsWords"]), (3, "3", ""))
        # Back to the program's own: no field for it.
        state = self.set_slots("20")
        self.assertEqual((state["slots"], state["boxes"], state["hash"]), (20, 20, "#n=4,2,6,1&walk-1"))
        self.assert_as_native(state, b"4 2 6 1")
        # A link followed in this tab: slots alone are the tree shown at
        # them, numbers alone are at the program's own.
        state = self.go_to("#slots=1&walk-2")
        self.assertEqual((state["field"], state["slots"], state["walk"], state["hash"]),
                         ("4 2 6 1", 1, 2, "#n=4,2,6,1&slots=1&walk-2"))
        state = self.go_to("#walk-3")
        self.assertEqual((state["slots"], state["hash"]), (1, "#n=4,2,6,1&slots=1&walk-3"))
        state = self.go_to("#n=4,2,6,1&walk-3")
        self.assertEqual((state["slots"], state["hash"]), (20, "#n=4,2,6,1&walk-3"))
        self.assertEqual(self.severe(), [])

    def test_a_count_of_slots_that_does_not_read(self):
        for field in ("slots=0", "slots=21", "slots=03", "slots=x", "slots"):
            with self.subTest(field):
                state = self.open("#n=5,3,8&%s&walk-2" % field)
                self.assertEqual((state["slots"], state["slotsBox"], state["walk"]), (20, "20", 2))
                self.assertIn("'%s' names no count of the stack's slots from 1 to 20" % field, state["linkWords"])
                self.assertEqual(state["hash"], "#n=5,3,8&walk-2")
        state = self.open("#n=5,3,8&slots=2&slots=4&walk-2")
        self.assertEqual((state["slots"], state["hash"]), (2, "#n=5,3,8&slots=2&walk-2"))
        self.assertIn("second count of the stack's slots in 'slots=4'", state["linkWords"])
        # A link whose numbers are not in it keeps its slots for them.
        state = self.open("#numbers-left-out=0123abcd&slots=4&walk-9")
        self.assertEqual((state["tree"], state["slotsBox"], state["hash"]),
                         ("none", "4", "#numbers-left-out=0123abcd&slots=4&walk-9"))

    def test_a_link_that_sets_a_task(self):
        """A teacher's link opens the same exercise on the same tree at the
        same slots, the view's own fields as they were; new numbers or
        slots keep the exercise."""
        mode = "return {try: document.body.hasAttribute('data-try'), part: WalkView.inspect().part}"
        link = "#n=4,2,6,1,3,5,7&slots=2&try&walk-5"
        opened = self.in_a_fresh_tab(link)
        self.assertEqual((opened["hash"], opened["slots"], opened["walk"]), (link, 2, 5))
        self.assert_as_native(opened, b"4 2 6 1 3 5 7", slots=2)
        self.open(link)
        self.assertEqual(self.driver.execute_script(mode), {"try": True, "part": "walk"})
        state = self.type_and_enter("8 4 12")
        self.assertEqual(state["hash"], "#n=8,4,12&slots=2&try&walk-1")
        state = self.set_slots("5")
        self.assertEqual(state["hash"], "#n=8,4,12&slots=5&try&walk-1")
        self.assertEqual(self.driver.execute_script(mode), {"try": True, "part": "walk"})
        self.assertEqual(state["address"], "The address holds the numbers, the stack's 5 slots, the step and the "
                         "exercise: a link to it opens the same exercise at the same step.")
        # Click the post-order, a part of its own.
        self.open("#n=4,2,6&slots=3&order")
        self.assertEqual(self.driver.execute_script(mode), {"try": False, "part": "order"})
        state = self.type_and_enter("8 4 12 2")
        self.assertEqual((state["hash"], self.driver.execute_script(mode)["part"]), ("#n=8,4,12,2&slots=3&order", "order"))
        state = self.set_slots("20")
        self.assertEqual((state["hash"], self.driver.execute_script(mode)["part"]), ("#n=8,4,12,2&order", "order"))
        self.assertEqual(state["address"], "The address holds the numbers and the exercise: "
                         "a link to it opens the same exercise on the same tree.")
        # Out of the exercise by the page's own link, told as the step.
        self.driver.find_element("id", "to-walk").click()
        state = self.shown()
        self.assertEqual((state["hash"], state["address"]), (
            "#n=8,4,12,2&walk-1",
            "The address holds the numbers and the step: a link to it opens the same tree at the same step."))
        # The fields of the view's other uses stay as they were, where
        # they were.
        link = "#n=4,2,6,1,3,5,7&slots=2&embed&stops=5:a%20push,9:b&storyboard=2-7&walk-5"
        self.assertEqual(self.in_a_fresh_tab(link)["hash"], link)
        # A lesson at slots of its own goes from stop to stop at them.
        state = self.open("#n=1,2,3,4,5,6&slots=3&stops=5:a%20push,9:past%20the%20stack&walk-5")
        self.driver.find_element("id", "next-stop").click()
        state = self.shown()
        self.assertEqual((state["hash"], state["slots"], state["boxes"]),
                         ("#n=1,2,3,4,5,6&slots=3&stops=5:a%20push,9:past%20the%20stack&walk-9", 3, 3))

    def test_embedded(self):
        """At embed, in a frame of 480 by 320: the view of the numbers the
        address holds, at its slots, without the panel that takes numbers,
        and no sideways scroll."""
        host = os.path.join(self.scratch.name, "host.html")
        with open(host, "w", encoding="utf-8") as f:
            f.write('<!DOCTYPE html><iframe id="frame" src="file://%s#n=1,2,3,4,5,6&slots=3&embed&walk-9" '
                    'width="480" height="320"></iframe>' % PAGE)
        self.driver.get("file://" + host)
        self.driver.switch_to.frame("frame")
        try:
            page_test.answered_once(self.driver)
            state = self.shown()
            self.assertEqual((state["slots"], state["boxes"], state["walk"]), (3, 3, 9))
            seen = self.driver.execute_script("""
                const box = (id) => document.getElementById(id).getBoundingClientRect();
                return {panel: getComputedStyle(document.getElementById('numbers-panel')).display,
                        wide: document.documentElement.scrollWidth - document.documentElement.clientWidth,
                        hand: box('hand-ring').bottom <= innerHeight && box('hand-ring').height > 0,
                        words: box('words').bottom <= innerHeight};""")
            self.assertEqual(seen, {"panel": "none", "wide": 0, "hand": True, "words": True})
        finally:
            self.driver.switch_to.default_content()
        self.assertEqual(self.severe(), [])

    def test_another_tree(self):
        """Click the post-order's Another tree: a new tree at random of as
        many nodes, at the same slots, in the same exercise, in the address
        and in the field, as the program draws it."""
        state = self.open("#n=50,30,70,20,40,x,30&slots=4&order")
        button = self.driver.find_element("id", "another-tree")
        self.assertTrue(button.is_displayed())
        seen = {state["field"]}
        for _ in range(3):
            state = self.settled(button.click)
            values = state["field"].split()
            self.assertEqual(len(values), 5)
            self.assertEqual(len(set(values)), 5)
            self.assertTrue(all(v.isdigit() and 1 <= int(v) <= 99 for v in values), values)
            self.assertNotIn(state["field"], seen)
            seen.add(state["field"])
            self.assertEqual(state["hash"], "#n=%s&slots=4&order" % ",".join(values))
            self.assertEqual((state["slots"], self.view_part()), (4, "order"))
            self.assert_as_native(state, state["field"].encode(), slots=4)
            self.assertEqual(state["nodes"], 5)
        self.assertEqual(self.severe(), [])
        # The page of --html, which has no numbers to make another of,
        # shows no such button.
        page = os.path.join(self.scratch.name, "order.html")
        with open(page, "wb") as f:
            f.write(run(["--html"], b"5 3 8").stdout)
        self.driver.get("file://" + page + "#order")
        self.assertFalse(self.driver.find_element("id", "another-tree").is_displayed())

    def visible_answer(self, data):
        """Whether the page's visible text holds the post-order of data,
        the values -q prints, in a row."""
        order = run(["-q"], data).stdout.decode().split()
        seen = self.driver.execute_script("return document.body.innerText")
        return re.search(r"(?<![0-9-])" + r"[\s,]+".join(order) + r"(?![0-9])", seen) is not None

    def click_node(self, value):
        """Clicks the node of value where the view places it, as a pointer
        does."""
        point = self.driver.execute_script("""
            const view = WalkView.inspect(), cam = view.camera;
            const at = view.places.find((place) => place[0] === arguments[0]);
            const tree = document.getElementById('tree').getBoundingClientRect();
            return [tree.left + (at[1] - cam.x) * cam.s, tree.top + (at[2] - cam.y) * cam.sy];""", value)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": point[0], "y": point[1], "button": "left",
                "clickCount": 0 if kind == "mouseMoved" else 1})

    def test_an_exercise_keeps_the_printed_values_back(self):
        """While Click the post-order or What does the walk do next? is on
        and not answered through, the page's visible text holds no
        post-order: not the line of -q, which comes back once the exercise
        is done or left."""
        held = lambda: self.driver.find_element("id", "printed-held").is_displayed()
        line = lambda: self.driver.find_element("id", "printed-line").is_displayed()
        worked = b"50 30 70 20 40"
        self.open("#n=50,30,70,20,40&walk-1")
        self.assertTrue(self.visible_answer(worked), "the line of -q is in sight out of an exercise")
        self.assertFalse(held())
        # Started by the page's own link, Try it.
        self.driver.find_element("id", "to-try").click()
        self.assertTrue(held())
        self.assertFalse(self.visible_answer(worked))
        # Click the post-order, answered through.
        state = self.open("#n=50,30,70,20,40&order")
        self.assert_as_native(state, worked)
        self.assertFalse(self.visible_answer(worked))
        self.assertTrue(held())
        order = [int(v) for v in run(["-q"], worked).stdout.split()]
        for value in order[:-1]:
            self.click_node(value)
            self.assertFalse(self.visible_answer(worked), "after %d" % value)
        self.click_node(order[-1])
        self.assertTrue(line())
        self.assertTrue(self.visible_answer(worked))
        self.assertFalse(held())
        # Another tree is a new exercise, and one left is over.
        state = self.settled(self.driver.find_element("id", "another-tree").click)
        self.assertFalse(self.visible_answer(state["field"].encode()))
        self.assertTrue(held())
        self.driver.find_element("id", "to-walk").click()
        self.assertEqual(self.shown()["part"], "walk")
        self.assertTrue(self.visible_answer(state["field"].encode()))
        self.assertEqual((line(), held()), (True, False))
        # What does the walk do next?, shown step by step to its end, and
        # left by Just watch; at any slots.
        for address in ("#n=50,30,70,20,40&try&walk-1", "#n=1,2,3,4,5,6&slots=3&try&walk-4"):
            with self.subTest(address):
                state = self.open(address)
                data = state["field"].encode()
                values = lambda: self.driver.find_element("id", "values").text.split()
                while len(values()) < len(state["quiet"].split()):
                    self.assertFalse(self.visible_answer(data), "at %s" % self.shown()["walk"])
                    self.assertTrue(held())
                    self.driver.find_element("css selector", "#try .try-show").click()
                self.assertTrue(line())
                self.assertTrue(self.visible_answer(data))
                self.open(address)
                self.assertFalse(self.visible_answer(data))
                self.driver.find_element("css selector", "#try .try-stop").click()
                self.assertEqual((line(), held()), (True, False))
                self.assertTrue(self.visible_answer(data))
        self.assertEqual(self.severe(), [])

    def run_field(self, text):
        """The page's state once Run has shown text put in the field as a
        script would, any string a field can hold: {D800} stands for the
        UTF-16 unit D800, which WebDriver carries no lone half of a pair of."""
        self.driver.execute_script(
            "document.getElementById('numbers').value = arguments[0].replace(/\\{([0-9A-F]{4})\\}/g,"
            " (_, unit) => String.fromCharCode(parseInt(unit, 16)))", text)
        return self.settled(self.driver.find_element("id", "run").click)

    def example(self, name, count):
        count_box = self.driver.find_element("id", "count")
        count_box.clear()
        count_box.send_keys(str(count))
        return self.settled(self.driver.find_element("css selector", "[data-example='%s']" % name).click)

    def in_a_fresh_tab(self, address):
        """The page's state opened at address in a tab of its own, with
        nothing in its storage (a new tab's is its own), as a link opens in
        another browser."""
        tab = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        try:
            return self.settled(lambda: self.driver.get("file://" + PAGE + address))
        finally:
            self.assertEqual(self.severe(), [])
            self.driver.close()
            self.driver.switch_to.window(tab)

    def test_ten_thousand_random_numbers_and_the_cap(self):
        self.open()
        count = self.driver.find_element("id", "count")
        self.assertEqual(count.get_attribute("max"), "10000")
        state = self.example("random", 10000)
        self.assert_as_native(state, state["field"].encode())
        self.assertGreater(state["nodes"], 0)
        self.assertIsNone(state["tree"])
        # Past the cap: the values printed, the tree not drawn, said so, and
        # nothing that says otherwise; no step to link to or go to; and the
        # same after a reload.
        for what, text in [("20000 descending", " ".join(str(v) for v in range(1, 40001, 2)[::-1])),
                           ("20000 at random", " ".join(str((v * 7919) % 1000003) for v in range(1, 20001))),
                           ("10001 with a 0 after", " ".join(str(v) for v in range(1, 10002)) + " 0 5")]:
            with self.subTest(what):
                state = self.run_field(text)
                self.assertRegex(state["hash"], r"^#(p|numbers-left-out)=[^&]*$")
                self.assertNotIn("step", state["address"])
                # The parts' links go nowhere, and say why.
                self.driver.find_element("id", "to-walk").click()
                self.assertEqual((self.shown()["hash"], self.shown()["part"]), (state["hash"], state["part"]))
                self.assertIn("no growing or walk", self.driver.find_element("id", "to-walk").get_attribute("title"))
                # The values wrapped, in a box that scrolls down; the
                # program's own words told as its standard error.
                box = self.driver.execute_script("""
                    const box = document.getElementById('quiet-line'), said = document.getElementById('program-said');
                    return {wide: box.scrollWidth - box.clientWidth, down: box.scrollHeight - box.clientHeight,
                            tall: box.clientHeight, said: said.hidden ? null : said.innerText,
                            colour: getComputedStyle(document.getElementById('program-words')).color ===
                                    getComputedStyle(document.body).color};""")
                self.assertEqual(box["wide"], 0)
                self.assertGreater(box["down"], 0)
                self.assertLess(box["tall"], 200)
                self.assertTrue(box["said"].startswith("The program's standard error:"), box["said"])
                self.assertTrue(box["colour"], "the program's words are drawn as an alarm")
                reloaded = self.settled(self.driver.refresh)
                self.assertEqual((reloaded["hash"], reloaded["tree"], reloaded["address"], reloaded["numbers"]),
                                 (state["hash"], "too-big", state["address"], text))
                self.assert_as_native(state, text.encode())
                self.assertIn("--html takes at most 10000 numbers", state["words"])
                self.assertEqual(state["tree"], "too-big")
                self.assertNotIn("empty", state["seen"])
                values = len(state["quiet"].split())
                self.assertIn("printed the %d values" % values, state["cap"])
                self.assertIn("too big to draw here", state["cap"])
                self.assertIn("In a terminal", state["cap"])
                self.assertTrue(state["saveDisabled"])
                self.assertNotIn("Save this page", state["address"])
                self.assertTrue(self.driver.find_element("id", "save-numbers").is_displayed())
                self.assertTrue(self.driver.find_element("id", "copy-values").is_displayed())
        # Back under the cap, the tree is drawn again, and its parts go.
        state = self.run_field("5 3 8")
        self.assertEqual((state["tree"], state["cap"], state["nodes"]), (None, None, 3))
        self.driver.find_element("id", "to-walk").click()
        self.assertEqual(self.shown()["hash"], "#n=5,3,8&walk-1")

    def test_no_step_to_link_to(self):
        """A part with no step has none in the address, nor in its words:
        no numbers at all, or a walk of no tree; a reload of it opens the
        growing's first step, if there is one."""
        self.open()
        for text, grow, walk in [("", "#n=", "#n="), ("x", "#n=x&grow-1", "#n=x")]:
            with self.subTest(text):
                state = self.run_field(text)
                self.assertEqual(state["hash"], grow)
                self.assertEqual("step" in state["address"], text != "")
                ActionChains(self.driver).send_keys(Keys.ARROW_RIGHT).perform()
                self.driver.find_element("id", "to-walk").click()
                self.assertEqual(self.shown()["hash"], walk)
                self.assertEqual(self.settled(self.driver.refresh)["hash"], grow)

    def test_the_count_is_held_to_the_cap(self):
        state = self.open()
        for count in ("20000", "100000000", "1000000000", "0", "-5", "2.5"):
            for name in ("random", "ascending"):
                with self.subTest(count=count, example=name):
                    box = self.driver.find_element("id", "count")
                    box.clear()
                    box.send_keys(count)
                    self.driver.find_element("css selector", "[data-example='%s']" % name).click()
                    # Refused by the click itself: no run started.
                    after = self.shown()
                    self.assertIn("from 1 to 10000", after["countWords"])
                    self.assertEqual((after["shows"], after["field"]), (state["shows"], state["field"]))
        self.assertEqual(self.example("ascending", 7)["field"], "1 2 3 4 5 6 7")
        self.assertEqual(self.shown()["countWords"], "")

    def test_links_that_hold(self):
        self.open()
        for count in (40, 1000, 3000):
            with self.subTest(count):
                state = self.example("random", count)
                self.assertTrue(state["hash"].startswith("#n=" if count == 40 else "#p="), state["hash"][:20])
                self.assertIn("The address holds the numbers", state["address"])
                link = WalkStep.at(state["hash"], "walk-9")
                opened = self.in_a_fresh_tab(link)
                self.assertEqual((opened["part"], opened["walk"], opened["field"]), ("walk", 9, state["field"]))
                self.assert_as_native(opened, state["field"].encode())
                self.assertIsNone(opened["linkWords"])

    def test_a_link_that_cannot_hold_its_numbers_says_so(self):
        self.open()
        state = self.example("random", 10000)
        self.assertRegex(state["hash"], r"^#numbers-left-out=[0-9a-f]{8}&grow-1$")
        self.assertIn("Too many numbers for a link", state["address"])
        self.assertIn("Save this page", state["address"])
        link = WalkStep.at(state["hash"], "walk-9")
        # Elsewhere: said, and no tree at all, not another one.
        for address in (link, "#walk-9", "#numbers-left-out=0123abcd&walk-9"):
            with self.subTest(address):
                opened = self.in_a_fresh_tab(address)
                self.assertIn("no tree is shown", opened["linkWords"])
                self.assertEqual((opened["tree"], opened["field"], opened["data"]), ("none", "", None))
                self.assertEqual(opened["hash"], address)
        # Followed in this tab, a link to other numbers left out is told
        # as well, and the address stays the link's.
        other = "#numbers-left-out=0123abcd&walk-9"
        opened = self.go_to(other)
        self.assertIn("no tree is shown", opened["linkWords"])
        self.assertEqual((opened["tree"], opened["data"], opened["hash"]), ("none", None, other))
        self.assertNotIn("The program prints", opened["seen"])
        # In this tab, which keeps them, a reload opens them at the step.
        self.settled(lambda: self.driver.get("file://" + PAGE + link))
        opened = self.settled(self.driver.refresh)
        self.assertEqual((opened["field"], opened["part"], opened["walk"]), (state["field"], "walk", 9))
        self.assertIsNone(opened["linkWords"])

    def test_the_address_by_one_rule(self):
        rows = [
            # address, what it opens, the words, the address it becomes
            ("#n=5,3,8&walk--3&embed&walk-4&try", ("5 3 8", "walk", 4), ["'walk--3' names no step"],
             "#n=5,3,8&embed&try&walk-4"),
            ("#n=5,3&n=7&walk-2&grow-3", ("5 3", "walk", 2),
             ["second numbers in 'n=7'", "second step in 'grow-3'"], "#n=5,3&walk-2"),
            ("#n=%E0%A4%A&walk-2&embed", ("", None, None), ["do not read", "no tree is shown"],
             "#walk-2&embed"),
            ("#p=BhqA7CbqG&walk-2&walk--1", ("", None, None), ["do not read", "no tree is shown"],
             "#walk-2"),
            ("#p=BhqA7CbqGu&walk-2", ("50 30 70 20 40", "walk", 2), None, "#n=50,30,70,20,40&walk-2"),
        ]
        for address, (field, part, step), words, becomes in rows:
            with self.subTest(address):
                state = self.open(address)
                self.assertEqual(state["field"], field)
                if part:
                    self.assertEqual((state["part"], state["walk"]), (part, step))
                    self.assert_as_native(state, field.encode())
                else:
                    self.assertEqual((state["tree"], state["data"]), ("none", None))
                for said in words or []:
                    self.assertIn(said, state["linkWords"])
                if not words:
                    self.assertIsNone(state["linkWords"])
                self.assertEqual(state["hash"], becomes)
        # The words go with the next run.
        self.assertIsNone(self.type_and_enter("5 3")["linkWords"])

    def test_what_a_zero_left_unread(self):
        self.open()
        for text, unread, words in [("10 5 0 3 8", ["3", "8"], "item 3 of line 1 ends the numbers: the 2 items"),
                                    ("10 5\n+0 x", ["x"], "item 1 of line 2 ends the numbers: the item"),
                                    ("0 5 0", [], None), ("5 3 8", [], None)]:
            with self.subTest(text):
                state = self.run_field(text)
                self.assert_as_native(state, text.encode())
                self.assertEqual(state["marked"], unread)
                # The list of numbers ends with the 0 and what it left
                # unread, none of them a step: a click on one goes nowhere.
                zero = [["end", text.split()[len(text.split()) - len(unread) - 1]]] if unread else []
                self.assertEqual(state["after"], zero + [["unread", item] for item in unread])
                if unread:
                    self.driver.find_element("css selector", "#items .item.after.unread").click()
                    self.assertEqual(self.shown()["hash"], state["hash"])
                if words:
                    self.assertIn(words, state["unread"])
                    self.assertIn("not read", state["unread"])
                else:
                    self.assertIsNone(state["unread"])

    def test_any_text_the_field_holds_runs_or_is_refused_whole(self):
        self.open()
        cases = [
            ("a lone surrogate", "5 {D800} 3", "5 \ufffd 3"),
            ("a lone low surrogate and a pair", "{DC00} 8 {D83C}{DF33} 4", "\ufffd 8 \U0001f333 4"),
            ("NULs", "5\u0000 \u0000 3 7\u00008", None),
            ("a huge item", "5 " + "9" * 200000 + " 3", None),
            ("a paste of 300000 numbers", " ".join(str((v * 7919) % 1000003) for v in range(300000)), None),
            # More than a tab's storage holds.
            ("a paste of 10^6 numbers", " ".join(str((v * 7919) % 1000003) for v in range(10 ** 6)), None),
        ]
        for what, text, read in cases:
            with self.subTest(what):
                state = self.run_field(text)
                read = read if read is not None else text
                self.assertEqual(state["numbers"], read)
                # The tree, its steps and the printed line are all of it.
                self.assert_as_native(state, read.encode("utf-8"))
                self.assertEqual(self.severe(), [])
                if state["data"]:
                    steps = len(json.loads(state["data"])["steps"])
                    self.driver.find_element("id", "to-walk").click()
                    self.driver.find_element("id", "last").click()
                    self.assertIn("of %d" % steps, self.driver.find_element("id", "position").text)
                    self.assertEqual(self.driver.find_element("id", "values").text + "\n", state["quiet"])
                self.assertEqual(WebPage.numbers_of(self, self.shown()["hash"]), read)
                # What the address words say of a reload is so.
                kept = self.driver.execute_script(
                    "return sessionStorage.getItem('bst-postorder numbers') === WebView.inspect().numbers")
                if "left out" in state["address"]:
                    self.assertIn("this tab keeps them" if kept else "too many for this tab", state["address"])
                else:
                    self.assertTrue(kept)

    def numbers_of(self, address):
        return self.driver.execute_script("return WebProgram.numbersOfAddress(arguments[0])", address) \
            if not address.startswith("#numbers-left-out=") else \
            self.driver.execute_script("return WebView.inspect().numbers")

    def test_too_long_for_the_address_kept_and_saved(self):
        self.open()
        state = self.example("random", 10000)
        self.assertIn("Too many numbers for a link", state["address"])
        # At slots of its own, which the address holds still.
        state = self.set_slots("4")
        self.assertRegex(state["hash"], r"^#numbers-left-out=[0-9a-f]{8}&slots=4&grow-1$")
        self.assertIn("holds the stack's 4 slots and the step and says the numbers are left out", state["address"])
        state = self.settled(self.driver.refresh)
        self.assertEqual(len(state["field"].split()), 10000)
        self.assertEqual((state["slots"], state["boxes"]), (4, 4))
        page_test.settle(self.driver, self.driver.find_element("id", "save").click)
        saved = os.path.join(self.downloads, "bst-postorder-walk.html")
        page_test.wait_for_download(saved)
        with open(saved, "rb") as f:
            self.assertEqual(f.read(), run(["--html", "--slots", "4"], state["field"].encode()).stdout)

    def test_readable_on_a_phone_and_in_contrast(self):
        page_test.set_viewport(self.driver, 320, 640)
        self.open("#n=1,x,2,3&walk-2")
        self.assertLessEqual(self.driver.execute_script(
            "return document.documentElement.scrollWidth - document.documentElement.clientWidth"), 0)
        self.assertEqual(self.driver.execute_script(page_test.CONTRAST), [])

    def test_a_phone_shows_the_step_after_run(self):
        """On a phone, after Run, after a change of part by its link (up at
        the page's top, where a finger scrolls to it) and a step gone to
        then, the first screen holds the node in hand, the step's words,
        the code's marked line and the stack's top."""
        page_test.reduce_motion(self.driver, True)
        self.addCleanup(page_test.reduce_motion, self.driver, False)
        chain = " ".join(str(v) for v in range(1, 26))
        cases = [
            # (width, height, numbers, the part's link clicked, the step gone to then)
            (375, 667, chain, None, "walk-48"),
            (375, 667, "50 30 70 20 40", "to-walk", None),
            (320, 568, "50 30 70 20 40", "to-walk", None),
            (375, 667, chain, "to-walk", "walk-46"),
            (320, 568, chain, "to-walk", "walk-46"),
        ]
        for width, height, numbers, link, step in cases:
            page_test.set_viewport(self.driver, width, height)
            self.open("#walk-1")
            self.type_and_enter(numbers)
            if link:
                self.driver.find_element("id", link).click()
            if step:
                self.go_to(re.sub(r"(grow|walk)-[0-9]+", step, self.shown()["hash"]))
            # The stack's top, or its bottom slot while it is empty.
            top = "#stack li.top" if self.driver.find_elements("css selector", "#stack li.top") else "#stack li:last-child"
            for selector in ("#hand-ring", "#words", "#code span.current", top):
                with self.subTest(viewport=(width, height), numbers=numbers[:8], link=link, step=step,
                                  element=selector):
                    box = self.driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()",
                                                     self.driver.find_element("css selector", selector))
                    self.assertTrue(box["height"] > 0 and box["top"] >= 0 and box["bottom"] <= height, box)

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

    def test_a_step_saved_as_a_picture_and_a_storyboard(self):
        """The view's Save as SVG and as PNG, and its storyboard, as in the
        page of --html, the numbers kept in the address."""
        self.open("#n=50,30,70,20,40&walk-9")
        for button, name in (("save-svg", "walk-9.svg"), ("save-png", "walk-9.png")):
            path = os.path.join(self.downloads, name)
            page_test.settle(self.driver, self.driver.find_element("id", button).click)
            page_test.wait_for_download(path)
        root = ElementTree.parse(os.path.join(self.downloads, "walk-9.svg")).getroot()
        self.assertEqual(sorted(int(g.get("data-value")) for g in root.iter("{http://www.w3.org/2000/svg}g")
                                if g.get("data-value")), [20, 30, 40, 50, 70])
        state = self.open("#n=50,30,70,20,40&walk-1&storyboard=2-7")
        steps = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.storyboard-grid li'), (li) => Number(li.dataset.step))")
        self.assertEqual(steps, [2, 3, 4, 5, 6, 7])
        self.assertIn("storyboard=2-7", state["hash"].split("&"))
        self.assertEqual(self.severe(), [])


if __name__ == "__main__":
    PAGE = os.path.abspath(sys.argv.pop(1))
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
