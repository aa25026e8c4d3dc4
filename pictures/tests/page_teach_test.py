#!/usr/bin/env python3
"""The page --html writes, for teachers, in headless Chromium: the page at
an address with embed, framed by a course page of its own (from file://) at
480 by 320, 320 by 240 and a large frame, shows the tree with the node in
hand in view, the step's words, the marked code line and the controls, no
heading, introduction or list of numbers, and no sideways scrolling; Copy
embed code gives a line whose src is the page's address, to the clipboard or
selected in its field; every text and mark at WCAG AA contrast, computed
from the styles, in the light scheme and the dark one; large text gives
labels of 24 pixels and more that overlap nowhere, the node in hand in view,
and is kept in the address.

Usage: page_teach_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import html
import os
import random
import sys
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import page_test  # noqa: E402
from page_test import CHAIN, RANDOM_300, IN_PANEL, IN_VIEW, LABEL_SIZES, numbers, run, set_viewport  # noqa: E402

WORKED = b"50 30 x 70 30 20 40 0\n"
ZIG_ZAG = numbers([v for i in range(1, 16) for v in (i, 31 - i)])

# What an embedded page shows, read inside its frame: whether each part is
# seen, whether the node in hand, the stack's top and the marked line are in
# view of the frame (and of their panels), and how far it scrolls sideways.
EMBEDDED = """
const seen = (element) => !!element && element.getClientRects().length > 0 &&
    getComputedStyle(element).visibility !== 'hidden';
const inFrame = (element) => {
  const box = element.getBoundingClientRect();
  return box.width > 0 && box.left >= -1 && box.top >= -1 && box.right <= innerWidth + 1 && box.bottom <= innerHeight + 1;
};
const id = (name) => document.getElementById(name);
const hand = id('hand-ring');
const controls = ['back', 'play', 'forward', 'slider', 'position'].filter((name) => seen(id(name)) && inFrame(id(name)));
const top = document.querySelector('#stack li.top'), line = document.querySelector('#code span.current');
const inPanel = (inner, outer) => {
  const a = inner.getBoundingClientRect(), b = outer.getBoundingClientRect();
  return a.height > 0 && a.top >= b.top - 1 && a.bottom <= b.bottom + 1 && inFrame(outer);
};
return {
  heading: seen(document.querySelector('h1')), intro: seen(id('intro')), arrivals: seen(id('arrivals')),
  words: seen(id('words')) && inFrame(id('words')) ? id('words').textContent : null,
  controls: controls,
  hand: !hand.closest('[hidden]') && seen(hand) && inFrame(hand),
  top: top ? inPanel(top, id('stack-panel')) : null,
  line: line ? inPanel(line, id('code')) : null,
  sideways: document.documentElement.scrollWidth - document.documentElement.clientWidth,
  hash: location.hash,
};
"""

# Where the view's parts stand, in CSS pixels of the window (or frame):
# how far it scrolls sideways and down, the tree's top, bottom and height,
# the stack's and the code's widths, the marked line's height in lines of
# its own, and whether the root's marker (when shown) holds its words
# without clipping them.
LAID_OUT = """
const de = document.documentElement, box = (id) => document.getElementById(id).getBoundingClientRect();
const line = document.querySelector('#code span.current'), marker = document.getElementById('root-marker');
const tree = box('tree');
return {
  sideways: de.scrollWidth - de.clientWidth, down: de.scrollHeight - de.clientHeight,
  treeTop: tree.top, treeBottom: tree.bottom, treeHeight: tree.height,
  stack: box('stack-panel').width, code: box('code').width, stackTop: box('stack-panel').top,
  wordsBottom: box('words').bottom,
  lines: line ? line.getBoundingClientRect().height / parseFloat(getComputedStyle(line).lineHeight) : 0,
  marker: marker.hidden ? null : marker.textContent,
  clipped: !marker.hidden && (marker.scrollHeight > marker.clientHeight + 1 || marker.scrollWidth > marker.clientWidth + 1),
  large: document.body.hasAttribute('data-large'),
};
"""

# The contrast, as WCAG reckons it, of every text against what it stands
# on (4.5 to 1, 3 to 1 for large text), and of every mark against what it
# is drawn on (3 to 1): the strokes of the tree's and the legend's shapes,
# the fills of the printed nodes and the arrowheads, the labels against
# their boxes, outlines and borders of the page's boxes, the controls'
# text and edges. Returns what falls short.
CONTRAST = page_test.WCAG_RATIO + """
const rgba = (text) => (text.match(/[\\d.]+/g) || []).map(Number);
const opaque = (colour) => colour.length === 3 || (colour.length === 4 && colour[3] > 0);
const ground = (element) => {
  for (let at = element; at && at.nodeType === 1; at = at.parentElement) {
    if (at.tagName === 'svg' || !(at instanceof SVGElement)) {
      const colour = rgba(getComputedStyle(at).backgroundColor);
      if (opaque(colour)) return colour;
    }
  }
  return rgba(getComputedStyle(document.documentElement).backgroundColor || 'rgb(255,255,255)');
};
const seen = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden' &&
    getComputedStyle(element).display !== 'none';
const low = [];
const need = (what, r, least) => { if (r < least) low.push([what, Math.round(r * 100) / 100]); };
const name = (element) => element.id || (element.getAttribute('class') || element.tagName).toString();
for (const element of document.querySelectorAll('body *')) {
  if (!seen(element)) continue;
  const style = getComputedStyle(element);
  if (!(element instanceof SVGElement)) {
    const text = Array.from(element.childNodes).some((node) => node.nodeType === 3 && node.textContent.trim()) ||
        (element.tagName === 'INPUT' && element.type !== 'range' && element.value);
    const size = parseFloat(style.fontSize), bold = Number(style.fontWeight) >= 700;
    if (text) need('text of ' + name(element) + ': ' + element.textContent.trim().slice(0, 24),
                   ratio(rgba(style.color), ground(element)), size >= 24 || (bold && size >= 18.66) ? 3 : 4.5);
    // The edges of boxes that mark something, and focus rings.
    for (const side of ['Top', 'Left']) {
      if (style['border' + side + 'Style'] !== 'none' && parseFloat(style['border' + side + 'Width']) >= 1 &&
          opaque(rgba(style['border' + side + 'Color'])))
        need('border of ' + name(element), ratio(rgba(style['border' + side + 'Color']),
                                                 ground(element.parentElement)), 3);
    }
    if (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0)
      need('outline of ' + name(element), ratio(rgba(style.outlineColor), ground(element.parentElement)), 3);
    // A control: its text against its face, and its face or its edge against the page.
    if (element.matches('button, input:not([type=range])')) {
      const face = ground(element), page = ground(element.parentElement);
      const edge = style.borderTopStyle !== 'none' ? rgba(style.borderTopColor) : face;
      need('edge of the control ' + name(element), Math.max(ratio(face, page), ratio(edge, page)), 3);
    }
    if (element.type === 'range')
      need('the slider ' + name(element), ratio(rgba(style.accentColor), ground(element.parentElement)), 3);
    continue;
  }
  if (!element.matches('rect, line, path, text') || element.closest('defs')) continue;
  const on = ground(element);
  if (element.tagName === 'text') {
    const box = element.previousElementSibling;
    const under = box && box.tagName === 'rect' && style.fill !== 'none' ? rgba(getComputedStyle(box).fill) : on;
    need('label ' + element.textContent, ratio(rgba(style.fill), opaque(under) ? under : on), 4.5);
    continue;
  }
  const stroke = style.stroke !== 'none' && parseFloat(style.strokeWidth) > 0 ? rgba(style.stroke) : null;
  const fill = style.fill !== 'none' ? rgba(style.fill) : null;
  // A mark shows by its outline or, where it has none, by its fill.
  const r = stroke && opaque(stroke) ? ratio(stroke, on) : fill && opaque(fill) ? ratio(fill, on) : 21;
  need('mark ' + name(element), r, 3);
  // What is told by its fill: a printed node, a lent link's head.
  if (fill && opaque(fill) && (element.closest('.printed') || element.closest('marker')))
    need('fill of ' + name(element), ratio(fill, on), 3);
}
for (const head of document.querySelectorAll('marker path'))
  need('arrowhead', ratio(rgba(getComputedStyle(head).fill), ground(document.getElementById('tree'))), 3);
return low;
"""


def scheme(driver, dark):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
        {"name": "prefers-color-scheme", "value": "dark" if dark else "light"},
        {"name": "prefers-reduced-motion", "value": "reduce"}]})


class Teach(page_test.InBrowser):
    open = page_test.Page.open
    state = page_test.Page.state

    def setUp(self):
        set_viewport(self.driver, 1280, 900)
        scheme(self.driver, False)

    def framed(self, data, address, width, height):
        """The page of data at address in a frame width by height of a
        course page of its own, from file://; the driver inside the frame."""
        page = os.path.join(self.scratch.name, "walk.html")
        with open(page, "w") as f:
            f.write(run(["--html"], data))
        course = os.path.join(self.scratch.name, "course.html")
        with open(course, "w") as f:
            f.write('<!DOCTYPE html><html><body><h1>A course</h1><iframe id="frame" src="walk.html%s" width="%d" '
                    'height="%d"></iframe></body></html>' % (html.escape(address), width, height))
        self.driver.switch_to.default_content()
        set_viewport(self.driver, max(width + 100, 800), height + 200)
        page_test.forget_storage(self.driver, self.scratch.name)
        self.driver.get("file://" + course)
        self.driver.switch_to.frame(self.driver.find_element("id", "frame"))
        self.addCleanup(self.driver.switch_to.default_content)
        page_test.settle(self.driver)

    def embedded(self):
        page_test.settle(self.driver)
        shown = self.driver.execute_script(EMBEDDED)
        shown["hand"] = shown["hand"] and self.driver.execute_script(
            IN_VIEW, self.driver.find_element("id", "hand-ring"))
        return shown

    def test_embedded_in_a_frame(self):
        """In a frame of each size, at steps of the walk and of the growing:
        the tree with the node in hand in view, the step's words, the
        controls and, in the walk, the stack's top and the marked line in
        view; no heading, introduction or list of numbers; nothing wider
        than the frame. The controls step it and the address follows."""
        trees = [("the worked example", WORKED), ("a chain of 25", numbers(CHAIN)), ("a zig-zag", ZIG_ZAG),
                 ("300 random", numbers(RANDOM_300))]
        for width, height in ((480, 320), (320, 240), (1000, 700)):
            for name, data in trees:
                steps = len(page_test.trace_words(data))
                for address in ["#walk-%d&embed" % k for k in sorted({2, steps // 3, steps // 2, steps - 1})] + \
                        ["#grow-4&embed"]:
                    with self.subTest(name, frame=(width, height), address=address):
                        self.framed(data, address, width, height)
                        shown = self.embedded()
                        self.assertEqual((shown["heading"], shown["intro"], shown["arrivals"]), (False, False, False))
                        self.assertTrue(shown["words"], "the step's words")
                        self.assertIn("back", shown["controls"])
                        self.assertIn("forward", shown["controls"])
                        self.assertIn("position", shown["controls"])
                        self.assertTrue(shown["hand"], "the node in hand in view")
                        self.assertLessEqual(shown["sideways"], 0)
                        if address.startswith("#walk"):
                            self.assertTrue(shown["top"], "the stack's top in view")
                            self.assertTrue(shown["line"], "the marked line in view")
            with self.subTest("stepped", frame=(width, height)):
                self.framed(WORKED, "#walk-5&embed", width, height)
                self.driver.find_element("id", "forward").click()
                shown = self.embedded()
                self.assertEqual(shown["hash"], "#embed&walk-6")
                self.assertTrue(shown["hand"])

    def test_small_frames_fit(self):
        """In the smallest frames: nothing wider or taller than the frame (no
        scrollbar of its own), the tree of a useful height, the root's
        marker in words that its box holds; large text asked for in a frame
        too small for it drawn at the page's own size, its button still
        pressed, and drawn once the frame grows."""
        chain = numbers(CHAIN)
        rows = [
            # [data, address, frame, the tree's least height, large text drawn]
            (WORKED, "#walk-12&try&embed", (480, 320), 120, False),
            (WORKED, "#walk-13&embed", (320, 240), 90, False),
            (chain, "#walk-46&embed", (320, 240), 90, False),
            (WORKED, "#walk-12&try&embed&large", (480, 320), 120, False),
            (WORKED, "#walk-12&embed&large", (1000, 700), 300, True),
        ]
        markers = []
        for data, address, (width, height), least, large in rows:
            with self.subTest(address=address, frame=(width, height)):
                self.framed(data, address, width, height)
                laid = self.driver.execute_script(LAID_OUT)
                markers.append(laid["marker"])
                self.assertEqual((laid["sideways"], laid["down"]), (0, 0))
                self.assertGreaterEqual(laid["treeHeight"], least)
                self.assertLessEqual(laid["treeBottom"], height)
                self.assertFalse(laid["clipped"], laid["marker"])
                self.assertEqual(laid["large"], large)
                self.assertEqual(self.driver.find_element("id", "large-text").get_attribute("aria-pressed"),
                                 "true" if "large" in address else "false")
                self.assertTrue(self.embedded()["hand"], "the node in hand in view")
        self.assertTrue(any(markers), "the root's marker shown in some frame")

    def test_the_exercise_embedded_posts_its_score(self):
        """Click the post-order, embedded in a frame of 480 by 320: the tree
        and the question shown, nothing wider than the frame; an answer by
        the keys is posted to the course page as its score."""
        self.framed(WORKED, "#order&embed", 480, 320)
        self.driver.switch_to.default_content()
        self.driver.execute_script("""window.received = [];
            window.addEventListener('message', (event) => window.received.push(event.data));""")
        self.driver.switch_to.frame(self.driver.find_element("id", "frame"))
        shown = self.embedded()
        self.assertEqual((shown["heading"], shown["intro"], shown["sideways"]), (False, False, 0))
        self.assertIn("printed 1st", shown["words"])
        stage = self.driver.find_element("id", "stage")
        stage.send_keys("l", "l", page_test.Keys.ENTER)  # from the root, 50, to 20, printed first
        page_test.post_mark(self.driver, True)
        self.driver.switch_to.default_content()
        received = page_test.received_to_mark(self.driver)
        self.assertEqual(received, [{"type": "bst-postorder:score", "mode": "order", "right": 1, "asked": 1, "step": 1,
                                     "done": False, "steps": 5, "tree": received[0]["tree"], "mistake": None}])

    def test_what_the_walk_does_next_embedded_posts_its_score(self):
        """What does the walk do next?, embedded in a frame of 480 by 320: its
        answers and the node in hand in view, nothing wider
        than the frame; Show me is posted to the course page as an answer."""
        self.framed(WORKED, "#walk-1&try&embed", 480, 320)
        self.driver.switch_to.default_content()
        self.driver.execute_script("""window.received = [];
            window.addEventListener('message', (event) => window.received.push(event.data));""")
        self.driver.switch_to.frame(self.driver.find_element("id", "frame"))
        shown = self.embedded()
        self.assertEqual((shown["heading"], shown["sideways"], shown["hand"]), (False, 0, True))
        show = self.driver.find_element("css selector", ".try-show")
        self.assertTrue(show.is_displayed())
        self.assertTrue(self.driver.find_elements("css selector", ".try-answer"))
        show.click()
        page_test.post_mark(self.driver, True)
        self.driver.switch_to.default_content()
        received = page_test.received_to_mark(self.driver)
        self.assertEqual(received, [{"type": "bst-postorder:score", "mode": "try", "right": 0, "asked": 1, "step": 2,
                                     "done": False, "steps": 21, "tree": received[0]["tree"], "mistake": "shown"}])

    def copied(self, clipboard):
        """Clicks Copy embed code, with the clipboard stubbed to take what is
        written when clipboard is true, or with none; returns (the line
        copied or None, the line in the field, whether the field is
        selected, the words)."""
        self.driver.execute_script("""
            const take = arguments[0];
            window.copiedLine = null;
            Object.defineProperty(navigator, 'clipboard', { configurable: true, value: take ?
              { writeText: (text) => { window.copiedLine = text; return Promise.resolve(); } } : undefined });
        """, clipboard)
        page_test.settle(self.driver, self.driver.find_element("id", "copy-embed").click)
        return self.driver.execute_script("""
            const field = document.getElementById('embed-line');
            return [window.copiedLine, field.value,
                    document.activeElement === field && field.selectionStart === 0 &&
                      field.selectionEnd === field.value.length,
                    document.getElementById('embed-words').textContent];
        """)

    def test_copy_embed_code(self):
        """The line's src, taken as the course page beside the file would
        take it, is the page's address now with embed, at the step shown and
        with the large text kept; to the clipboard, or selected in its field
        where there is none; the words say the file must be served with the
        course page."""
        self.open(WORKED, "#walk-7")
        self.driver.find_element("id", "forward").click()
        self.driver.find_element("id", "large-text").click()
        for clipboard in (True, False):
            with self.subTest(clipboard=clipboard):
                line, field, selected, words = self.copied(clipboard)
                self.assertEqual(field.count("\n"), 0)
                self.assertRegex(field, r'^<iframe src="[^"]+" width="\d+" height="\d+" title="[^"]+"[^<>]*></iframe>$')
                src = html.unescape(field.split('"')[1])
                here = self.driver.execute_script("return location.href")
                self.assertEqual(urllib.parse.urljoin(here, src), here.split("#")[0] + "#large&embed&walk-8")
                self.assertEqual(line, field if clipboard else None)
                self.assertEqual(selected, not clipboard)
                self.assertIn("cannot frame a file", words)
        # The line shown follows the steps, forward and back,
        # and no longer says it was copied.
        for how, step in (("forward", 9), ("back", 8)):
            with self.subTest(stepped=how):
                self.driver.find_element("id", how).click()
                shown = self.driver.find_element("id", "embed-line").get_attribute("value")
                self.assertEqual(urllib.parse.urljoin(here, html.unescape(shown.split('"')[1])),
                                 here.split("#")[0] + "#large&embed&walk-%d" % step)
                self.assertNotIn("Copied", self.driver.find_element("id", "embed-words").text)
        # The line's own address opens the embedded page at that step.
        framed = urllib.parse.urljoin(self.driver.current_url, html.unescape(field.split('"')[1]))
        page_test.settle(self.driver, lambda: self.driver.get(framed))
        self.assertEqual(self.driver.execute_script("return [location.hash, document.body.hasAttribute('data-embed')]"),
                         ["#large&embed&walk-8", True])

    def test_contrast_in_both_schemes(self):
        """Every text and mark at AA, light and dark: at steps on the stack,
        past it (lent links), printed, in the growing (a descent and a
        repeat), with the focus ringed on the tree, embedded and at large
        text; with the field of the embed code shown."""
        cases = [(WORKED, "#walk-9"), (numbers(CHAIN), "#walk-44"), (WORKED, "#walk-22"), (WORKED, "#grow-5"),
                 (numbers(CHAIN), "#walk-40&large"), (WORKED, "#walk-12&embed"), (numbers(RANDOM_300), "#walk-300")]
        for dark in (False, True):
            scheme(self.driver, dark)
            for data, address in cases:
                with self.subTest(dark=dark, address=address):
                    self.open(data, address)
                    if "embed" not in address:
                        self.copied(True)
                    self.assertEqual(self.driver.execute_script(CONTRAST), [])
                    self.driver.find_element("id", "stage").click()
                    self.driver.execute_script("document.getElementById('stage').focus()")
                    self.assertEqual(self.driver.execute_script(CONTRAST), [], "with the focus on the tree")
            with self.subTest(dark=dark, what="the scheme is the one asked for"):
                self.assertEqual(self.driver.execute_script(
                    "return getComputedStyle(document.documentElement).colorScheme"), "dark" if dark else "light")

    def test_large_text(self):
        """Large text: labels of 24 px and more at first view, after a step
        and after Fit where they are labels, none overlapping another, the
        node in hand in the tree's view; the button keeps it in the address
        and takes it out again, and a link with it opens with it."""
        overlaps = """
            const boxes = Array.from(document.querySelectorAll('#nodes .node text'))
              .filter((t) => getComputedStyle(t.parentNode).display !== 'none' && getComputedStyle(t).display !== 'none')
              .map((t) => [t.textContent, t.getBoundingClientRect()]);
            const met = [];
            for (let i = 0; i < boxes.length; i++)
              for (let j = i + 1; j < boxes.length; j++) {
                const [a, b] = [boxes[i][1], boxes[j][1]];
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                  met.push([boxes[i][0], boxes[j][0]]);
              }
            return met;
        """
        trees = [("the worked example", WORKED), ("a chain of 25", numbers(CHAIN)), ("a zig-zag", ZIG_ZAG),
                 ("300 random", numbers(RANDOM_300))]
        for width, height in ((1366, 768), (1920, 1080), (1024, 768)):
            for name, data in trees:
                steps = len(page_test.trace_words(data))
                with self.subTest(name, viewport=(width, height)):
                    set_viewport(self.driver, width, height)
                    self.open(data, "#large&walk-%d" % (steps // 2))
                    self.assertEqual(self.driver.find_element("id", "large-text").get_attribute("aria-pressed"), "true")
                    for when in ("opened", "stepped", "fit"):
                        if when == "stepped":
                            self.driver.find_element("id", "forward").click()
                        if when == "fit":
                            self.driver.find_element("id", "zoom-fit").click()
                        sizes = [size for size in self.driver.execute_script(LABEL_SIZES) if size > 0]
                        if when != "fit":
                            self.assertTrue(sizes, when)
                        self.assertGreaterEqual(min(sizes, default=24), 24, when)
                        self.assertEqual(self.driver.execute_script(overlaps), [], when)
                        if when != "fit":
                            page_test.settle(self.driver)
                            hand = self.driver.find_element("id", "hand-ring")
                            self.assertTrue(self.driver.execute_script(IN_VIEW, hand), when)
                    self.assertLessEqual(self.driver.execute_script(
                        "return document.documentElement.scrollWidth - document.documentElement.clientWidth"), 0)
        set_viewport(self.driver, 1366, 900)
        self.open(WORKED, "#walk-3")
        button = self.driver.find_element("id", "large-text")
        before = self.driver.execute_script(LABEL_SIZES)
        button.click()
        self.assertEqual(self.state()["hash"], "#large&walk-3")
        self.assertEqual(button.get_attribute("aria-pressed"), "true")
        self.assertGreaterEqual(min(self.driver.execute_script(LABEL_SIZES)), 24)
        self.assertGreater(min(self.driver.execute_script(LABEL_SIZES)), min(before))
        self.assertTrue(self.driver.execute_script(IN_PANEL, "#code span.current", "code"))
        button.click()
        self.assertEqual(self.state()["hash"], "#walk-3")
        self.assertEqual(button.get_attribute("aria-pressed"), "false")
        self.assertEqual(self.driver.execute_script(LABEL_SIZES), before)

    def test_large_text_laid_out(self):
        """Large text on a phone and on a projector's screen: nothing wider
        than the window; the stack and the code of usable widths, the marked
        line in a few lines, not a letter a line; the root's marker in words
        its box holds. On a projector's screen the tree starts in the
        screen's upper half and ends within it, the stack's top beside it."""
        chain = numbers(CHAIN)
        rows = [
            # [viewport, data, address]
            ((390, 844), WORKED, "#walk-16&large"),
            ((320, 568), WORKED, "#walk-16&large"),
            ((320, 568), chain, "#walk-46&large"),
            ((1366, 768), WORKED, "#walk-16&large"),
            ((1366, 768), chain, "#walk-46&large"),
            ((1920, 1080), WORKED, "#walk-16&large"),
        ]
        for (width, height), data, address in rows:
            with self.subTest(address=address, viewport=(width, height)):
                set_viewport(self.driver, width, height)
                self.open(data, address)
                laid = self.driver.execute_script(LAID_OUT)
                self.assertTrue(laid["large"])
                self.assertEqual(laid["sideways"], 0)
                self.assertGreaterEqual(laid["stack"], 150)
                self.assertGreaterEqual(laid["code"], 250)
                self.assertLessEqual(laid["lines"], 4)
                self.assertFalse(laid["clipped"], laid["marker"])
                if width > 1000:
                    self.assertLess(laid["treeTop"], height * 0.4)
                    self.assertLessEqual(laid["treeBottom"], height)
                    self.assertGreaterEqual(laid["treeHeight"], height * 0.5)
                    self.assertLess(laid["stackTop"], height / 2)
                    self.assertLess(laid["wordsBottom"], laid["treeTop"])

    def test_the_fields_kept_and_told(self):
        """The page keeps its own fields in its address as it steps, drops
        one that does not read and says so."""
        self.open(WORKED, "#embed=yes&large&bogus&walk-4")
        self.assertEqual(self.state()["hash"], "#large&walk-4")
        note = self.driver.find_element("id", "dropped-words").text
        self.assertIn("\u201cembed=yes\u201d", note)
        self.assertIn("\u201cbogus\u201d", note)
        self.driver.find_element("tag name", "body").send_keys(page_test.Keys.ARROW_RIGHT)
        self.assertEqual(self.state()["hash"], "#large&walk-5")


if __name__ == "__main__":
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    random.seed(0)
    unittest.main(verbosity=2)
