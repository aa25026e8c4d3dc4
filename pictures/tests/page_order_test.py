#!/usr/bin/env python3
"""Click the post-order, the page's exercise at the address #order, in
headless Chromium: clicked in the order -q prints, on trees of one node to
hundreds (their nodes marks), every place counts right; a wrong click is
told why, and a second miss at a place shows its node; each place counts
once, asked at its first click, right only where that click was; the keys
answer as the pointer does; a page holding the page in a frame is posted
each answer's score, and a page in no frame posts nothing; "Another tree"
is there where the view is given one, and not on the page of --html.

Usage: page_order_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import os
import random
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))
sys.path.insert(0, HERE)

import page_test  # noqa: E402
from page_test import InBrowser, numbers, run, set_viewport  # noqa: E402

# Where the node of value arguments[0] is on the screen, in the frame's
# pixels, as the view places it; null where it is out of the tree's view.
NODE_POINT = """
const view = WalkView.inspect(), cam = view.camera;
const at = view.places.find((place) => place[0] === arguments[0]);
const tree = document.getElementById('tree').getBoundingClientRect();
const x = tree.left + (at[1] - cam.x) * cam.s, y = tree.top + (at[2] - cam.y) * cam.sy;
return x > tree.left && x < tree.right && y > tree.top && y < tree.bottom ? [x, y] : null;
"""

# What the exercise shows: the count, the words, the values numbered so far
# in order, the node in hand and the places drawn over the nodes in view.
ORDER_STATE = """
const hand = document.getElementById('hand');
return {
  count: document.getElementById('order-count').textContent,
  words: document.getElementById('words').textContent,
  values: document.getElementById('values').textContent.split(/\\s+/).filter(Boolean).map(Number),
  hand: hand.hasAttribute('hidden') ? null : Number(hand.dataset.value),
  places: Object.fromEntries(Array.from(document.querySelectorAll('#nodes .node'))
      .filter((node) => node.querySelector('.place'))
      .map((node) => [node.dataset.value, node.querySelector('.place').textContent])),
  part: document.body.dataset.part, hash: location.hash,
  another: !document.getElementById('another-tree').hidden,
};
"""

# The places drawn, each a badge: the nodes whose badge misses their own
# box, or meets another node's, with its text and the nodes it meets.
BADGES = """
const boxes = Array.from(document.querySelectorAll('#nodes .node'))
  .map((node) => [node.dataset.value, node.firstChild.getBoundingClientRect(), node.querySelector('.place')]);
const meets = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const wrong = [];
let badges = 0;
for (const [value, box, place] of boxes) {
  if (!place) continue;
  badges++;
  const badge = place.getBoundingClientRect();
  const others = boxes.filter(([other, at]) => other !== value && meets(badge, at)).map(([other]) => other);
  if (!meets(badge, box) || others.length) wrong.push([value, place.textContent, others]);
}
return { badges: badges, wrong: wrong, small: WalkView.inspect().scale < 12 / 14 };
"""

# The host of a page in a frame: it records every message the frame posts.
HOST = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>host</title></head><body>
<iframe id="frame" src="walk.html#order" width="1200" height="800"></iframe>
<script>
window.received = [];
window.addEventListener("message", (event) => {
  window.received.push({ data: event.data, fromFrame: event.source === document.getElementById("frame").contentWindow });
});
</script></body></html>
"""

RANDOM_20 = [v for v in random.Random(5).sample(range(-99, 100), 20) if v != 0]
RANDOM_30 = random.Random(30).sample(range(1, 100), 30)
RANDOM_100 = [v for v in random.Random(100).sample(range(-999, 1000), 101) if v != 0][:100]
RANDOM_300 = page_test.RANDOM_300
WORKED = b"50 30 70 20 40 0\n"


class OrderPage(InBrowser):
    def setUp(self):
        set_viewport(self.driver, 1280, 900)
        self.driver.switch_to.default_content()

    def open(self, data, address):
        path = os.path.join(self.scratch.name, "walk.html")
        with open(path, "w") as f:
            f.write(run(["--html"], data))
        page_test.forget_storage(self.driver, self.scratch.name)
        self.driver.get("file://" + path + address)
        page_test.settle(self.driver)
        return path

    def state(self):
        return self.driver.execute_script(ORDER_STATE)

    def click(self, value):
        """Clicks the node of value as a pointer does, where the view
        places it."""
        point = self.driver.execute_script(NODE_POINT, value)
        self.assertIsNotNone(point, "%d is out of view" % value)
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": point[0], "y": point[1], "button": "left",
                "clickCount": 0 if kind == "mouseMoved" else 1})

    def severe(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def test_clicked_in_the_order_of_q_every_answer_is_right(self):
        cases = [("one node", b"7\n"), ("the worked example", WORKED), ("20 random", numbers(RANDOM_20)),
                 ("a chain of 25, past the stack", numbers(range(1, 26))),
                 ("300 random, their nodes marks", numbers(RANDOM_300))]
        for name, data in cases:
            with self.subTest(name):
                self.open(data, "#order")
                # The whole tree in view, where it is larger than the view.
                self.driver.find_element("id", "zoom-fit").click()
                order = [int(v) for v in run(["-q"], data).split()]
                first = self.state()
                self.assertEqual((first["part"], first["hash"], first["count"]), ("order", "#order", "0 of 0 right"))
                self.assertTrue(first["words"].endswith("Which is printed 1st?"), first["words"])
                for i, value in enumerate(order):
                    self.click(value)
                    if len(order) <= 25:
                        self.assertEqual(self.state()["count"], "%d of %d right" % (i + 1, i + 1), (name, value))
                done = self.state()
                n = len(order)
                self.assertEqual(done["count"], "%d of %d right" % (n, n))
                self.assertTrue(done["words"].endswith("That is the whole post-order: %d of %d right." % (n, n)),
                                done["words"])
                self.assertEqual(done["values"], order)
                self.assertEqual(done["hand"], order[-1])
                # Each node in view numbered by its place, where labels show.
                small = self.driver.execute_script("return WalkView.inspect().scale < 12 / 14")
                if not small:
                    self.assertEqual(done["places"], {str(v): str(i + 1) for i, v in enumerate(order)})
                # A click once all are numbered is no answer.
                self.click(order[0])
                self.assertEqual(self.state()["count"], "%d of %d right" % (n, n))
        self.assertEqual(self.severe(), [])

    def test_each_place_is_a_badge_on_its_own_node_alone(self):
        """Each node's place reads as that node's: its badge meets its own
        box and no other node's, where labels show and where nodes are
        marks, on a desktop and on phones (where a tree's marks themselves
        are no farther apart than a badge is wide, as 100 nodes are across
        a phone, they cannot be); one place shown after two misses
        among them, its badge the wider for its brackets."""
        cases = [("30 random", numbers(RANDOM_30), 1280, 900), ("30 random", numbers(RANDOM_30), 390, 844),
                 ("30 random", numbers(RANDOM_30), 320, 568), ("100 random", numbers(RANDOM_100), 1280, 900),
                 ("a chain of 25", numbers(range(1, 26)), 1280, 900),
                 ("a chain of 25", numbers(range(25, 0, -1)), 390, 844)]
        seen = set()
        for name, data, width, height in cases:
            with self.subTest(name, width=width):
                set_viewport(self.driver, width, height)
                self.open(data, "#order")
                order = [int(v) for v in run(["-q"], data).split()]
                # The last two misses on the first, which shows it.
                self.click(order[-1])
                self.click(order[-1])
                for value in order[1:]:
                    self.click(value)
                done = self.driver.execute_script(BADGES)
                seen.add(done["small"])
                self.assertEqual((done["badges"], done["wrong"]), (len(order), []))
        self.assertEqual(seen, {True, False}, "labels and marks both")

    def test_a_wrong_click_is_told_why_and_a_second_miss_shows_the_node(self):
        self.open(WORKED, "#order")
        rows = [
            # [value clicked, words, count, node in hand, places drawn]: a
            # place counts once, at its first click, right where that was.
            (50, "Not 50: 50's left subtree is not printed yet. Try again. Which is printed 1st?",
             "0 of 1 right", None, {}),
            (70, "Not 70: 70 is in 50's right subtree, and 50's left subtree is not printed yet. "
             "The 1st is 20, shown: its number in brackets. Which is printed 2nd?", "0 of 1 right", 20, {"20": "(1)"}),
            (30, "Not 30: 30's right subtree is not printed yet. Try again. Which is printed 2nd?",
             "0 of 2 right", 20, {"20": "(1)"}),
            (40, "Right: 40 is printed 2nd. Which is printed 3rd?", "0 of 2 right", 40, {"20": "(1)", "40": "2"}),
            (20, "Not 20: 20 is printed already. Try again. Which is printed 3rd?", "0 of 3 right", 40,
             {"20": "(1)", "40": "2"}),
            (30, "Right: 30 is printed 3rd. Which is printed 4th?", "0 of 3 right", 30,
             {"20": "(1)", "40": "2", "30": "3"}),
            (70, "Right: 70 is printed 4th. Which is printed 5th?", "1 of 4 right", 70,
             {"20": "(1)", "40": "2", "30": "3", "70": "4"}),
        ]
        for value, words, count, hand, places in rows:
            self.click(value)
            state = self.state()
            self.assertEqual((state["words"], state["count"], state["hand"], state["places"]),
                             (words, count, hand, places), value)
        # The words are the live region's.
        live = self.driver.execute_script("return document.getElementById('words').getAttribute('aria-live')")
        self.assertEqual(live, "polite")

    def test_a_node_shown_after_two_misses_is_brought_into_view(self):
        """On a tree larger than the view, its labels readable, the node
        shown is in view, where the misses were far from it."""
        data = numbers(RANDOM_300)
        self.open(data, "#order")
        order = [int(v) for v in run(["-q"], data).split()]
        self.driver.find_element("id", "zoom-in").click()
        # Misses on a node in view, which is none of the first.
        point = None
        for value in order[::-1]:
            point = self.driver.execute_script(NODE_POINT, value)
            if point:
                break
        self.click(value)
        self.click(value)
        self.assertEqual(self.state()["hand"], order[0])
        self.assertIsNotNone(self.driver.execute_script(NODE_POINT, order[0]), "the node shown is out of view")

    def focus_keys(self, keys):
        stage = self.driver.find_element("id", "stage")
        for key in keys:
            stage.send_keys(key)

    def test_the_keys_answer(self):
        """The focus goes to a node by the view's keys and Enter answers:
        the worked example in post-order, one miss on the way."""
        self.open(WORKED, "#order")
        stage = self.driver.find_element("id", "stage")
        self.driver.execute_script("arguments[0].focus()", stage)
        # From the root: 30, a miss; 20; 40; 30; 70; 50.
        for keys, count in (("l\n", "0 of 1 right"), ("l\n", "0 of 1 right"), ("ur\n", "1 of 2 right"),
                            ("u\n", "2 of 3 right"), ("ur\n", "3 of 4 right"), ("u\n", "4 of 5 right")):
            self.focus_keys(keys)
            self.assertEqual(self.state()["count"], count, keys)
        self.assertEqual(self.state()["values"], [20, 40, 30, 70, 50])
        # The step keys step nothing here, and Space plays nothing.
        self.focus_keys([page_test.Keys.ARROW_RIGHT, " "])
        self.assertEqual((self.state()["hash"], self.state()["part"]), ("#order", "order"))

    def test_the_score_is_posted_to_the_frames_host_and_not_outside_a_frame(self):
        page = self.open(WORKED, "#order")
        host = os.path.join(os.path.dirname(page), "host.html")
        with open(host, "w") as f:
            f.write(HOST)
        self.driver.get("file://" + host)
        self.driver.switch_to.frame(self.driver.find_element("id", "frame"))
        self.driver.execute_script("return document.readyState")
        stage = self.driver.find_element("id", "stage")
        self.driver.execute_script("arguments[0].focus()", stage)
        # 30 and 50 wrong (20 shown), 40 right, 70 wrong, 30 right: one
        # message a click, the places asked and right so far.
        for keys in ("l\n", "u\n", "lr\n", "uur\n", "ul\n"):
            self.focus_keys(keys)
        page_test.post_mark(self.driver, True)
        self.driver.switch_to.default_content()
        received = page_test.received_to_mark(self.driver)
        self.assertEqual([message["fromFrame"] for message in received], [True] * 5)
        tree = received[0]["data"]["tree"]
        self.assertRegex(tree, r"^[0-9a-f]{8}/20$")
        score = lambda right, asked, step, mistake=None: {
            "type": "bst-postorder:score", "mode": "order", "right": right, "asked": asked, "step": step,
            "done": False, "steps": 5, "tree": tree, "mistake": mistake}
        # Each wrong click names its mistake.
        self.assertEqual([message["data"] for message in received],
                         [score(0, 1, 1, "a node before its left subtree"),
                          score(0, 1, 1, "a node before its left subtree"), score(1, 2, 2),
                          score(1, 3, 3, "a right subtree before the left"), score(1, 3, 3)])
        # Outside a frame, the page is its own parent: nothing is posted.
        self.open(WORKED, "#order")
        self.driver.execute_script("""
            window.received = [];
            window.addEventListener('message', (event) => window.received.push(event.data));
        """)
        for value in (50, 20, 40):
            self.click(value)
        page_test.post_mark(self.driver, False)
        self.assertEqual(page_test.received_to_mark(self.driver), [])
        self.assertEqual(self.state()["count"], "1 of 2 right")

    def test_another_tree_where_the_view_is_given_one(self):
        self.open(WORKED, "#order")
        self.assertFalse(self.state()["another"], "the page of --html asks on its own tree")
        # A second view, given anotherTree, on a copy of the template, the
        # first at the walk.
        self.open(WORKED, "#walk-1")
        asked = self.driver.execute_script(page_test.SECOND_VIEW + """
            window.another = 0;
            const view = WalkView.create(copy, data, { address: false, anotherTree: () => window.another++ });
            const button = copy.querySelector('.another-tree');
            const seen = () => button.getClientRects().length > 0;
            const before = seen();
            copy.querySelector('.to-order').click();
            const during = seen();
            button.click();
            copy.querySelector('.to-walk').click();
            return { before: before, during: during, after: seen(), calls: window.another, part: view.part(),
                     hash: location.hash };
        """)
        self.assertEqual(asked, {"before": False, "during": True, "after": False, "calls": 1, "part": "walk",
                                 "hash": "#walk-1"})

    def test_no_number_no_question(self):
        for data in (b"", b"x 99999999999\n"):
            self.open(data, "#order")
            state = self.state()
            self.assertEqual((state["words"], state["count"], state["part"]),
                             ("No numbers: the tree is empty.", "", "order"), data)
            self.driver.find_element("id", "stage").send_keys("\n")
            self.assertEqual(self.state()["count"], "", data)
        self.assertEqual(self.severe(), [])

    def test_the_parts_links_leave_the_exercise_and_come_back_to_a_new_one(self):
        self.open(WORKED, "#walk-5")
        self.driver.find_element("id", "to-order").click()
        self.assertEqual(self.state()["hash"], "#order")
        self.click(20)
        self.assertEqual(self.state()["count"], "1 of 1 right")
        self.driver.find_element("id", "to-walk").click()
        state = self.state()
        self.assertEqual((state["hash"], state["part"]), ("#walk-1", "walk"))
        self.assertEqual(state["values"], [], "the walk's first step has printed nothing")
        self.driver.find_element("id", "to-order").click()
        state = self.state()
        self.assertEqual((state["count"], state["values"]), ("0 of 0 right", []))
        # It opens on the view the page opens with, not the step's: on a
        # chain of 60 the root, where the walk had the view at 24.
        self.open(numbers(range(1, 61)), "#walk-48")
        self.assertIsNone(self.driver.execute_script(NODE_POINT, 1))
        self.driver.find_element("id", "to-order").click()
        self.assertIsNotNone(self.driver.execute_script(NODE_POINT, 1))
        # A field for the exercise that does not read is told, the step shown.
        self.open(WORKED, "#order=2&walk-3")
        note = self.driver.find_element("id", "dropped-words").text
        self.assertIn("\u201Corder=2\u201D", note)
        self.assertEqual(self.state()["part"], "walk")
        self.assertEqual(self.severe(), [])


if __name__ == "__main__":
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
