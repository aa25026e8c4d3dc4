#!/usr/bin/env python3
""""What does the walk do next?" on the page --html writes, in headless
Chromium: answered right at every step it reaches the walk's end with every
answer counted right; a wrong answer stays at its step and is told its mistake, two
wrong answers told apart; Show me; the keys; and a page that holds it in a
frame hears each answer's score.

Usage: page_try_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import os
import re
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import page_test  # noqa: E402
from page_test import InBrowser, numbers, page_data, run, set_viewport, trace_words  # noqa: E402

try:
    from selenium.webdriver.common.keys import Keys
except ImportError:  # page_test says why the tests are skipped or fail
    Keys = None

# A tree whose walk has every kind of step and goes past the stack: a root
# with both children, a node with a right child alone and one with a left
# child alone, and below them the path past the stack's slots.
SLOTS = 20
TREE = list(range(1, 19)) + [100, 50, 200, 400, 300, 350]
# A chain of 6 on the same stack goes past it too.
CHAIN = list(range(1, 23))

# The answer that names what a step does, by the trace's words for it.
VERBS = [
    (r"^push .*: stack full", "keep the way back in a link"),
    (r"^push ", "push"),
    (r"^step down left ", "step down left"),
    (r"^step down right ", "step down right"),
    (r"^print ", "print"),
    (r"^pop .* from the tree", "take the way back from its link"),
    (r"^pop ", "pop"),
    (r"^look at ", "look at"),
]


def verb_of(words):
    return next(verb for pattern, verb in VERBS if re.search(pattern, words))


# What the exercise shows now.
STATE = """
const told = document.querySelector('#words .try-told');
return {
  hash: location.hash,
  words: document.getElementById('words').textContent,
  told: told ? told.textContent : null,
  count: document.querySelector('.try-count').textContent,
  shown: !document.getElementById('try').hidden,
  disabled: Array.from(document.querySelectorAll('.try button')).map((button) => button.disabled),
};
"""


class Try(InBrowser):
    def setUp(self):
        set_viewport(self.driver, 1280, 900)

    def open(self, order, address, name="walk.html"):
        data = numbers(order)
        page = run(["--html"], data)
        path = os.path.join(self.scratch.name, name)
        with open(path, "w") as f:
            f.write(page)
        self.driver.get("about:blank")
        self.driver.get("file://" + path + address)
        return page_data(page), trace_words(data)

    def state(self):
        return self.driver.execute_script(STATE)

    def answer(self, verb):
        """Clicks the answer verb's button; returns its key as shown."""
        for button in self.driver.find_elements("css selector", ".try-answers button"):
            key, _, words = button.text.partition(" ")
            if words == verb:
                button.click()
                return key
        self.fail("no answer " + verb)

    def test_every_step_answered_right_reaches_the_end(self):
        for order in (TREE, CHAIN):
            with self.subTest(nodes=len(order)):
                _, words = self.open(order, "#walk-1&try")
                self.assertTrue(self.state()["shown"])
                for k in range(1, len(words)):
                    # By a click at odd steps, by the key on the button at even.
                    if k % 2:
                        self.answer(verb_of(words[k]))
                    else:
                        key = self.key_of(verb_of(words[k]))
                        self.driver.find_element("tag name", "body").send_keys(key)
                    state = self.state()
                    self.assertEqual(state["hash"], "#walk-%d&try" % (k + 1))
                    self.assertTrue(state["words"].startswith("Right: " + words[k]), state["words"])
                    self.assertEqual(state["count"].split(": ")[-1], "%d of %d right" % (k, k))
                last = self.state()
                asked = len(words) - 1
                self.assertEqual(last["count"], "The walk is done: %d of %d right" % (asked, asked))
                self.assertTrue(all(last["disabled"]))
                self.assertEqual(self.severe(), [])

    def key_of(self, verb):
        for button in self.driver.find_elements("css selector", ".try-answers button"):
            key, _, words = button.text.partition(" ")
            if words == verb:
                self.assertEqual(button.get_attribute("aria-keyshortcuts"), key)
                return key
        self.fail("no answer " + verb)

    def severe(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def test_a_wrong_answer_is_told_its_mistake_and_stays(self):
        info, words = self.open(TREE, "#walk-1&try")
        full = "the stack's %d slots are full: the way back goes into a link of the tree" % SLOTS
        # [the step after which, answer given, what it is told]
        k_of = {said: k for k, said in enumerate(words)}  # the step after which said is the next
        rows = [
            (k_of["push 350: stack full, into the tree"], "push", full),
            (k_of["pop 300 from the tree, side left"], "pop",
             "300 is past the stack's 20 slots: its way back up is kept in a link of the tree, and the walk takes "
             "it back from there"),
            (k_of["look at 100: right child 200"], "print",
             "100's right subtree is not printed yet: printing 100 between its subtrees is in-order; post-order "
             "prints it after both"),
            (k_of["look at 100: right child 200"], "step down left",
             "100's left subtree is done, 50 printed already: the walk steps down left only from a node it has "
             "just pushed"),
            (k_of["push 100"], "print",
             "100 is not a leaf: printing it on the way down, before its subtrees, is pre-order; post-order prints "
             "it after both"),
            (k_of["push 100"], "look at",
             "the walk looks at the top's right child only on its way back up, after it climbs from a left child; "
             "at 100 it is on its way down"),
            (k_of["print 50, a leaf"], "step down left", "50 has no left child"),
            (k_of["pop 2, side right"], "take the way back from its link",
             "nothing is past the stack: the path's 2 nodes fit in its 20 slots, so the way back up is on the "
             "stack"),
            (k_of["push 18"], "keep the way back in a link",
             "the stack has room, 17 of its 20 slots taken: only a node that finds it full has its way back kept "
             "in a link"),
        ]
        asked = set()
        for k, verb, told in rows:
            with self.subTest(step=k, answer=verb):
                self.driver.execute_script("location.hash = arguments[0]", "#walk-%d&try" % k)
                self.assertTrue(self.state()["words"].startswith(words[k - 1]))
                self.answer(verb)
                state = self.state()
                self.assertEqual(state["hash"], "#walk-%d&try" % k, "a wrong answer moved on")
                self.assertEqual(state["told"], "Not \u201c%s\u201d: %s. Try again, or Show me." % (verb, told))
                self.assertTrue(state["words"].startswith(words[k - 1]))
                asked.add(k)
                self.assertEqual(state["count"], "0 of %d right" % len(asked))
        # Two wrong answers at one step, told apart; then Show me, counted
        # asked and not right.
        k = k_of["look at 100: right child 200"]
        self.driver.execute_script("location.hash = arguments[0]", "#walk-%d&try" % k)
        told = set()
        for verb in ("print", "pop", "push", "step down right"):
            self.answer(verb)
            told.add(self.state()["told"].split(": ", 1)[1])
        self.assertEqual(len(told), 4)
        self.driver.find_element("css selector", ".try-show").click()
        state = self.state()
        self.assertEqual(state["hash"], "#walk-%d&try" % (k + 1))
        self.assertEqual(state["words"], "Shown: " + words[k])
        self.assertEqual(state["count"], "0 of %d right" % len(asked))
        # A step already asked is counted once; one shown by the controls
        # and answered after is asked, not right.
        body = self.driver.find_element("tag name", "body")
        body.send_keys(Keys.ARROW_RIGHT)
        body.send_keys(Keys.ARROW_LEFT)
        body.send_keys(self.key_of(verb_of(words[k + 1])))
        state = self.state()
        self.assertTrue(state["words"].startswith("Right, though it was shown before: " + words[k + 1]))
        self.assertEqual(state["count"], "0 of %d right" % (len(asked) + 1))
        body.send_keys("s")
        self.assertEqual(self.state()["hash"], "#walk-%d&try" % (k + 3))
        self.assertEqual(self.state()["count"], "0 of %d right" % (len(asked) + 2))

    def test_every_wrong_answer_at_every_step(self):
        """Each wrong answer is told words of its own at its step, and moves
        nothing."""
        _, words = self.open(TREE, "#walk-1&try")
        told = self.driver.execute_async_script("""
const done = arguments[arguments.length - 1];
const buttons = Array.from(document.querySelectorAll('.try-answers button'));
const said = [];
(async () => {
  for (let k = 1; k < arguments[0]; k++) {
    if (location.hash !== '#walk-' + k + '&try') {
      await new Promise((shown) => {
        window.addEventListener('hashchange', () => setTimeout(shown, 0), { once: true });
        location.hash = '#walk-' + k + '&try';
      });
    }
    const here = [];
    for (const button of buttons) {
      if (button.textContent.split(' ').slice(1).join(' ') === arguments[1][k]) continue;
      button.click();
      const told = document.querySelector('#words .try-told');
      here.push([button.textContent, location.hash, told ? told.textContent : null]);
    }
    said.push(here);
  }
  done(said);
})();
""", len(words), [None] + [verb_of(said) for said in words[1:]])
        for k, here in enumerate(told, 1):
            with self.subTest(step=k):
                wrong = here
                self.assertEqual(len(wrong), 7)
                self.assertTrue(all(hash == "#walk-%d&try" % k for _, hash, _ in wrong))
                self.assertEqual(len({words_told for _, _, words_told in wrong}), 7)

    def test_a_page_that_holds_it_hears_the_score(self):
        self.open(TREE, "")
        host = os.path.join(self.scratch.name, "host.html")
        with open(host, "w") as f:
            f.write("<!DOCTYPE html><title>host</title><script>window.heard = [];"
                    "addEventListener('message', (event) => heard.push(event.data));</script>"
                    "<iframe src='walk.html#walk-1&try' width=1200 height=800></iframe>")
        self.driver.get("file://" + host)
        self.driver.switch_to.frame(self.driver.find_element("tag name", "iframe"))
        self.answer("pop")
        self.answer("push")
        self.driver.find_element("css selector", ".try-show").click()
        self.driver.switch_to.default_content()
        heard = self.driver.execute_script("return heard")
        message = {"type": "bst-postorder:score", "mode": "try"}
        self.assertEqual(heard, [dict(message, right=0, asked=1, step=2), dict(message, right=0, asked=1, step=2),
                                 dict(message, right=0, asked=2, step=3)])
        # Outside a frame nothing is posted: the page is its own parent.
        self.driver.get("file://" + os.path.join(self.scratch.name, "walk.html") + "#walk-1&try")
        self.driver.execute_script("window.heard = []; addEventListener('message', (e) => heard.push(e.data))")
        self.answer("push")
        self.assertEqual(self.driver.execute_script("return heard"), [])

    def test_only_with_its_field(self):
        """The exercise shows at the walk's steps of an address with try, and
        the address keeps the field; without it, or in the growing, none."""
        self.open(TREE, "#walk-3")
        self.assertFalse(self.state()["shown"])
        body = self.driver.find_element("tag name", "body")
        body.send_keys("1")
        self.assertEqual(self.state()["hash"], "#walk-3", "a key answered with no exercise")
        for address, shown in (("#grow-2&try", "#grow-2&try"), ("#try&walk-4", "#walk-4&try"),
                               ("#walk-4&try&try=2", "#walk-4&try")):
            with self.subTest(address):
                self.driver.execute_script("location.hash = arguments[0]", address)
                self.assertEqual(self.state()["hash"], shown)
                self.assertEqual(self.state()["shown"], "walk" in address)
        note = self.driver.find_element("id", "dropped-words").text
        self.assertIn("\u201ctry=2\u201d", note)
        body.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.state()["hash"], "#walk-5&try")


if __name__ == "__main__":
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
