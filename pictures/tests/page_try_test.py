#!/usr/bin/env python3
""""What does the walk do next?" on the page --html writes, in headless
Chromium: answered right at every step it reaches the walk's end with every
answer counted right; the next step's words are nowhere in the page before
the answer; a wrong answer stays at its step and is told its mistake, two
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
from page_test import InBrowser, numbers, page_data, run, set_viewport  # noqa: E402

try:
    from selenium.webdriver.common.keys import Keys
except ImportError:  # page_test says why the tests are skipped or fail
    Keys = None

# A tree whose walk has every kind of step and goes past a stack of 3
# slots: a root with both children, a node with a right child alone and one
# with a left child alone, and below them the path past the stack.
SLOTS = 3
TREE = [10, 5, 20, 40, 30, 35]
CHAIN = [1, 2, 3, 4, 5, 6]

# The answer that names what a step does, by the trace's words for it and
# how many nodes are past the stack once it is done: past a full stack the
# first node's way back is the walk's own to keep and take back, each
# deeper node's a lent link.
VERBS = [
    (r"^push .*: stack full", 1, "keep the way back itself"),
    (r"^push .*: stack full", None, "lend a link"),
    (r"^push ", None, "push"),
    (r"^step down left ", None, "step down left"),
    (r"^step down right ", None, "step down right"),
    (r"^print ", None, "print"),
    (r"^pop .* from the tree", 0, "take the kept way back"),
    (r"^pop .* from the tree", None, "take back the lent link"),
    (r"^pop ", None, "pop"),
    (r"^look at ", None, "look at the top's right child"),
]


class Said(str):
    """A step's words in the trace, knowing how many nodes are past the
    stack once the step is done."""

    def __new__(cls, words, past):
        said = str.__new__(cls, words)
        said.past = past
        return said


def trace_words(data, slots):
    """The words of each step of --trace on slots, in order, each with the
    nodes past the stack after it."""
    lines = run(["-q", "-t", "--slots", str(slots)], data).split("\n")
    what, path = (lines[0].index(heading) for heading in ("what the walk did", "path, bottom to top"))
    said = []
    for line in lines[1:-2]:
        past = re.search(r"(\d+) past the stack", line[path:])
        said.append(Said(line[what:path].rstrip(), int(past.group(1)) if past else 0))
    return said


def verb_of(words):
    return next(verb for pattern, past, verb in VERBS
                if re.search(pattern, words) and (past is None or words.past == past))


def told_right(words, how="Right"):
    """What a step shown is told: its answer before its words where these
    do not begin with it."""
    verb = verb_of(words)
    return "%s: %s%s" % (how, "" if words.startswith(verb) else verb + " \u2014 ", words)


# What the exercise shows now.
STATE = """
const told = document.querySelector('#words .try-told');
return {
  hash: location.hash,
  words: document.getElementById('words').textContent,
  told: told ? told.textContent : null,
  count: document.querySelector('.try-count').textContent,
  shown: !document.getElementById('try').hidden,
  disabled: Array.from(document.querySelectorAll('.try-answers button, .try-show'))
    .map((button) => button.getAttribute('aria-disabled') === 'true'),
  focus: document.activeElement === document.body ? null : document.activeElement.className,
};
"""


class Try(InBrowser):
    def setUp(self):
        set_viewport(self.driver, 1280, 900)

    def open(self, order, address, name="walk.html"):
        data = numbers(order)
        page = run(["--html", "--slots", str(SLOTS)], data)
        path = os.path.join(self.scratch.name, name)
        with open(path, "w") as f:
            f.write(page)
        page_test.forget_storage(self.driver, self.scratch.name)
        self.driver.get("file://" + path + address)
        page_test.settle(self.driver)
        return page_data(page), trace_words(data, SLOTS)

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
                    self.assertEqual(state["hash"], "#try&walk-%d" % (k + 1))
                    self.assertTrue(state["words"].startswith(told_right(words[k])), state["words"])
                    self.assertEqual(state["count"].split(": ")[-1], "%d of %d right" % (k, k))
                last = self.state()
                asked = len(words) - 1
                self.assertEqual(last["count"], "The walk is done: %d of %d right" % (asked, asked))
                self.assertTrue(all(last["disabled"]))
                # The last answer's button stays where the focus was; by a
                # click, the focus goes to the count.
                self.assertIsNotNone(last["focus"])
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

    def test_the_next_steps_words_are_not_in_the_page(self):
        _, words = self.open(TREE, "#walk-1&try")
        body = self.driver.find_element("tag name", "body")
        for k in range(1, len(words)):
            with self.subTest(step=k):
                text = self.driver.execute_script("return document.documentElement.textContent")
                later = [said for said in words[k:] if said not in words[:k]]
                self.assertFalse([said for said in later if said in text])
            body.send_keys(self.key_of(verb_of(words[k])))

    def test_a_wrong_answer_is_told_its_mistake_and_stays(self):
        """Each row of the mistakes' table, at a step of its own where it is
        the one told, shows its words under the step's and moves nothing;
        a step is counted once, at its first answer."""
        info, words = self.open(TREE, "#walk-1&try")
        k_of = {said: k for k, said in enumerate(words)}  # the step after which said is the next
        # For each row of the table but an answer's plain words, the first
        # step and wrong answer it is told at, and its words there.
        rows = self.driver.execute_script("""
            const model = WalkState.readData(JSON.parse(document.getElementById('walk-data').textContent));
            const first = new Map();
            for (let k = 1; k < model.steps.length; k++)
              for (let answer = 0; answer < model.answers.length; answer++) {
                const wrong = WalkTry.mistake(model, k, answer);
                if (wrong && !first.has(wrong.name)) first.set(wrong.name, [k, model.answers[answer], wrong.words]);
              }
            return WalkTry.MISTAKES.filter((row) => !/ where the walk does not /.test(row[0]))
              .map((row) => [row[0]].concat(first.get(row[0]) || []));
        """)
        self.assertEqual([row[0] for row in rows if len(row) < 4], [], "rows the tree never tells")
        # A step is asked once, counted at its first answer.
        asked = set()
        for name, k, verb, told in sorted(rows, key=lambda row: row[1]):
            with self.subTest(step=k, answer=verb, mistake=name):
                page_test.go_to(self.driver, "#try&walk-%d" % k)
                self.assertTrue(self.state()["words"].startswith(words[k - 1]))
                self.answer(verb)
                state = self.state()
                self.assertEqual(state["hash"], "#try&walk-%d" % k, "a wrong answer moved on")
                self.assertEqual(state["told"], "Not \u201c%s\u201d: %s. Try again, or ask for a hint." % (verb, told))
                self.assertTrue(state["words"].startswith(words[k - 1]))
                asked.add(k)
                self.assertEqual(state["count"], "0 of %d right" % len(asked))
        # Two wrong answers at one step, told apart, a struck-out one not
        # answered again; then Show me, the step counted once, not right.
        k = k_of["look at 10: right child 20"]
        page_test.go_to(self.driver, "#try&walk-%d" % k)
        told = set()
        for verb in ("print", "pop", "push", "step down right", "pop"):
            self.answer(verb)
            told.add(self.state()["told"].split(": ", 1)[1])
        self.assertEqual(len(told), 4)
        self.assertIn("step down right", self.state()["told"], "a struck-out answer answered again")
        # A hint asks, and counts nothing.
        self.driver.find_element("css selector", ".try-hint").click()
        hinted = self.driver.execute_script("return document.querySelector('#words .try-hinted').textContent")
        self.assertTrue(hinted.startswith("Hint: "), hinted)
        self.assertEqual(self.state()["count"], "0 of %d right" % len(asked))
        tried = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('.try-answer.tried')).map((button) => button.textContent)")
        self.assertEqual(sorted(text.split(" ", 1)[1] for text in tried), ["pop", "print", "push", "step down right"])
        self.driver.find_element("css selector", ".try-show").click()
        state = self.state()
        self.assertEqual(state["hash"], "#try&walk-%d" % (k + 1))
        self.assertEqual(state["words"], told_right(words[k], "Shown"))
        self.assertEqual(state["count"], "0 of %d right" % len(asked))
        # A step answered, gone back from and forward to again, is not asked
        # again: its answers are off, and nothing is counted.
        k = k_of["print 10, climbing"]
        page_test.go_to(self.driver, "#try&walk-%d" % k)
        body = self.driver.find_element("tag name", "body")
        body.send_keys(self.key_of("print"))
        self.assertEqual(self.state()["count"], "1 of %d right" % (len(asked) + 1))
        body.send_keys(Keys.ARROW_LEFT)
        body.send_keys(self.key_of("print"))
        state = self.state()
        self.assertEqual(state["hash"], "#try&walk-%d" % k)
        self.assertEqual(state["count"], "1 of %d right; step %d shown already: Forward goes to it"
                         % (len(asked) + 1, k + 1))
        self.assertTrue(all(state["disabled"]))
        body.send_keys(Keys.ARROW_RIGHT)
        # Show me at the last but one step ends the walk.
        body.send_keys("s")
        state = self.state()
        self.assertEqual(state["hash"], "#try&walk-%d" % len(words))
        self.assertEqual(state["count"], "The walk is done: 1 of %d right" % (len(asked) + 2))

    def test_every_wrong_answer_at_every_step(self):
        """Each wrong answer is told words of its own at its step, and moves
        nothing."""
        _, words = self.open(TREE, "#walk-1&try")
        told = self.driver.execute_async_script(page_test.GO_TO_FUNCTION + """
const done = arguments[arguments.length - 1];
const buttons = Array.from(document.querySelectorAll('.try-answers button'));
const said = [];
(async () => {
  for (let k = 1; k < arguments[0]; k++) {
    await goTo('#try&walk-' + k);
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
                self.assertEqual(len(wrong), 9)
                self.assertTrue(all(hash == "#try&walk-%d" % k for _, hash, _ in wrong))
                self.assertEqual(len({words_told for _, _, words_told in wrong}), 9)

    def test_a_page_that_holds_it_hears_the_score(self):
        self.open(TREE, "")
        host = os.path.join(self.scratch.name, "host.html")
        with open(host, "w") as f:
            f.write("<!DOCTYPE html><title>host</title><script>window.received = [];"
                    "addEventListener('message', (event) => received.push(event.data));</script>"
                    "<iframe src='walk.html#walk-1&try' width=1200 height=800></iframe>")
        self.driver.get("file://" + host)
        self.driver.switch_to.frame(self.driver.find_element("tag name", "iframe"))
        self.answer("pop")
        self.answer("push")
        self.driver.find_element("css selector", ".try-show").click()
        page_test.post_mark(self.driver, True)
        tree = self.driver.execute_script(
            "return WalkScore.treeOf(WalkState.readData(JSON.parse(document.getElementById('walk-data').textContent)))")
        self.driver.switch_to.default_content()
        heard = page_test.received_to_mark(self.driver)
        steps = len(trace_words(numbers(TREE), SLOTS)) - 1
        message = {"type": "bst-postorder:score", "mode": "try", "done": False, "steps": steps, "tree": tree}
        # A wrong answer names its mistake; Show me is a miss of its own.
        self.assertEqual(heard, [dict(message, right=0, asked=1, step=2, mistake="a pop before the push"),
                                 dict(message, right=0, asked=1, step=2, mistake=None),
                                 dict(message, right=0, asked=2, step=3, mistake="shown")])
        self.assertRegex(tree, r"^[0-9a-f]{8}/%d$" % SLOTS)
        # Outside a frame nothing is posted: the page is its own parent.
        self.driver.get("file://" + os.path.join(self.scratch.name, "walk.html") + "#walk-1&try")
        self.driver.execute_script("window.received = []; addEventListener('message', (e) => received.push(e.data))")
        self.answer("push")
        page_test.post_mark(self.driver, False)
        self.assertEqual(page_test.received_to_mark(self.driver), [])

    def test_only_with_its_field(self):
        """The exercise shows at the walk's steps of an address with try, and
        the address keeps the field, the step's after it, as after any field
        the page keeps; without it, or in the growing, none."""
        self.open(TREE, "#walk-3")
        self.assertFalse(self.state()["shown"])
        body = self.driver.find_element("tag name", "body")
        body.send_keys("1")
        self.assertEqual(self.state()["hash"], "#walk-3", "a key answered with no exercise")
        for address, shown in (("#grow-2&try", "#try&grow-2"), ("#walk-4&try", "#try&walk-4"),
                               ("#walk-4&try&try=2", "#try&walk-4")):
            with self.subTest(address):
                page_test.go_to(self.driver, address)
                state = self.state()
                self.assertEqual(state["hash"], shown)
                self.assertEqual(state["shown"], "walk" in address)
        note = self.driver.find_element("id", "dropped-words").text
        self.assertIn("\u201ctry=2\u201d", note)
        body.send_keys(Keys.ARROW_LEFT)
        self.assertEqual(self.state()["hash"], "#try&walk-3")

    def test_its_link_and_just_watch(self):
        """The link beside the code's heading, Try it, starts the exercise at
        the walk's step shown, Just watch ends it at the step it is at."""
        self.open(TREE, "#walk-5")
        self.driver.find_element("id", "to-try").click()
        state = self.state()
        self.assertEqual(state["hash"], "#try&walk-5")
        self.assertTrue(state["shown"])
        self.assertEqual(self.driver.find_element("id", "to-try").get_attribute("aria-current"), "page")
        self.driver.find_element("css selector", ".try-stop").click()
        state = self.state()
        self.assertEqual(state["hash"], "#walk-5")
        self.assertFalse(state["shown"])
        # The focus to the step controls, which step freely again.
        self.assertEqual(self.state()["focus"], "forward")
        self.driver.find_element("tag name", "body").send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.state()["hash"], "#walk-6")
        self.assertEqual(self.driver.find_element("id", "to-try").get_attribute("aria-current"), "false")
        self.driver.find_element("id", "to-try").click()
        self.assertEqual(self.state()["hash"], "#try&walk-6")

    def test_the_step_controls_do_not_answer(self):
        """Forward, the right arrow, End, the slider and Play show no step
        not reached; Back does, and Forward then goes as far as the step
        reached."""
        self.open(TREE, "#walk-6&try")
        body = self.driver.find_element("tag name", "body")
        slide = ("const s = document.getElementById('slider'); s.value = arguments[0];"
                 "s.dispatchEvent(new Event('input'));")
        moves = [("Forward", lambda: self.driver.find_element("id", "forward").click()),
                 ("Last", lambda: self.driver.find_element("id", "last").click()),
                 ("Play", lambda: self.driver.find_element("id", "play").click()),
                 ("right arrow", lambda: body.send_keys(Keys.ARROW_RIGHT)),
                 ("End", lambda: body.send_keys(Keys.END)),
                 ("space", lambda: body.send_keys(" ")),
                 ("slider", lambda: self.driver.execute_script(slide, 20))]
        for name, move in moves:
            with self.subTest(name):
                move()
                state = self.state()
                self.assertEqual(state["hash"], "#try&walk-6")
                self.assertEqual(state["count"], "0 of 0 right")
        self.driver.find_element("id", "back").click()
        self.assertEqual(self.state()["hash"], "#try&walk-5")
        for _ in range(2):
            self.driver.find_element("id", "forward").click()
        self.assertEqual(self.state()["hash"], "#try&walk-6")
        self.assertEqual(self.driver.find_element("id", "forward").get_attribute("aria-disabled"), "true")

    def test_the_count_and_words_stay_in_view(self):
        """Scrolled, the count and the mistake told stay at the screen's top;
        on a phone of 320 by 568 the answers leave the tree and the words in
        the first screen."""
        in_view = """
const box = (selector) => document.querySelector(selector).getBoundingClientRect();
const shown = (b) => b.height > 0 && b.top >= 0 && b.top < innerHeight;
return [shown(box('.try-count')), shown(box('#words .try-told')), shown(box('#tree'))];
"""
        for width, height, scroll, seen in ((1366, 768, 500, [True, True, False]), (320, 568, 0, [True, True, True])):
            with self.subTest(width=width):
                set_viewport(self.driver, width, height)
                self.open(TREE, "#walk-12&try")
                self.answer("push")
                self.driver.execute_script("scrollTo(0, arguments[0])", scroll)
                got = self.driver.execute_script(in_view)
                self.assertEqual(got[:2], seen[:2])
                if seen[2]:
                    self.assertTrue(got[2], "the tree is below the first screen")

    def test_contrast_and_reflow(self):
        """Told a mistake, the page keeps WCAG's contrast, and at 320 pixels
        wide it does not scroll sideways."""
        for width in (1280, 320):
            with self.subTest(width=width):
                set_viewport(self.driver, width, 640)
                self.open(TREE, "#walk-6&try")
                self.answer("print")
                self.assertEqual(self.driver.execute_script(page_test.CONTRAST), [])
                self.assertLessEqual(self.driver.execute_script(
                    "return document.documentElement.scrollWidth - document.documentElement.clientWidth"), 0)


if __name__ == "__main__":
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
