#!/usr/bin/env python3
"""A step of the page --html writes saved as a picture, and its storyboard
to print, in headless Chromium: Save as SVG downloads a file that parses as
XML, refers to nothing outside it, holds every value of the tree and, opened
in the browser, puts each node where the page does, up to a scale and an
offset; the tree in view holds what the view shows; Save as PNG downloads a
PNG of twice the picture's pixels; storyboard=K1-K2 under print media shows
a picture of each step with its words and no control, at most 60 and says
so past them, of a lesson's stops too, and prints on A4 and on Letter.
Save as SVG and as PNG in each of Chromium, WebKit and Firefox, which draw
an SVG on a canvas each by rules of its own.

Usage: page_export_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import base64
import os
import re
import struct
import sys
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))
sys.path.insert(0, HERE)

import engines  # noqa: E402
import page_test  # noqa: E402
from page_test import CHAIN, RANDOM_300, numbers, run, trace_words  # noqa: E402

SVG = "{http://www.w3.org/2000/svg}"
EXAMPLE = numbers([50, 30, 70, 20, 40])
STORYBOARD_MOST = 60
PAPERS = (("A4", (8.27, 11.69)), ("Letter", (8.5, 11)))  # inches
MARGIN = 10 / 25.4  # the sheet's margin, in inches, as the page's style sets it
# The review's tree, 10 5 20 40 30 35: a chain of four under the root's right.
REVIEWED = numbers([10, 5, 20, 40, 30, 35])

# What a reader of a storyboard printed sees in its colours: each text of
# the page (its heading) against the sheet, white, and against what the
# style puts under it; each picture's paper against the sheet; each text
# of a picture against its paper, or a printed node's label against its
# fill; all as WCAG reckons contrast.
PRINTED_CONTRAST = page_test.WCAG_RATIO + """
// A colour as the canvas reads it: #rrggbb where it is opaque.
const rgba = (text) => {
  const c = document.createElement('canvas').getContext('2d');
  c.fillStyle = text;
  const hex = c.fillStyle;
  return hex[0] === '#' ? [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16)) : (hex.match(/[\\d.]+/g) || []).map(Number);
};
const white = [255, 255, 255], low = [];
const need = (what, r, least) => { if (r < least) low.push([what, Math.round(r * 100) / 100]); };
const seen = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
for (const element of document.querySelectorAll('body *')) {
  if (element.closest('svg') || !seen(element)) continue;
  if (!Array.from(element.childNodes).some((node) => node.nodeType === 3 && node.textContent.trim())) continue;
  const colour = rgba(getComputedStyle(element).color);
  need('text ' + element.textContent.slice(0, 20) + ' on the sheet', ratio(colour, white), 4.5);
  for (let at = element; at; at = at.parentElement) {
    const under = getComputedStyle(at).backgroundColor;
    if (under !== 'rgba(0, 0, 0, 0)' && under !== 'transparent') {
      need('text ' + element.textContent.slice(0, 20) + ' on its ground', ratio(colour, rgba(under)), 4.5); break; }
  }
}
for (const svg of document.querySelectorAll('.storyboard svg')) {
  const paper = rgba(svg.querySelector('rect').getAttribute('fill'));
  if (ratio(paper, white) > 1.1) low.push(['paper of a picture, not light', ratio(paper, white)]);
  for (const text of svg.querySelectorAll('text')) {
    const box = text.closest('g[data-value]') && text.previousElementSibling;
    const under = box && box.getAttribute('fill') !== paper ? rgba(box.getAttribute('fill')) : paper;
    need('text in a picture: ' + text.textContent.slice(0, 20), ratio(rgba(text.getAttribute('fill')), under), 4.5);
  }
}
return low;
"""

# The least size of a text of the storyboard's pictures as drawn, in CSS
# pixels, the tree's labels at its scale, and the pictures' bottoms.
PRINTED_SIZES = """
const sizes = Array.from(document.querySelectorAll('.storyboard-grid svg text, .storyboard-legend text'),
                         (text) => parseFloat(text.getAttribute('font-size')) * text.getScreenCTM().a);
return { least: Math.min(...sizes),
         bottoms: Array.from(document.querySelectorAll('.storyboard-grid li'), (li) => li.getBoundingClientRect().bottom) };
"""

# Where the page draws each node's label: value to the middle of its box.
PAGE_LABELS = """
return Array.from(document.querySelectorAll('#nodes .node'))
  .filter((g) => getComputedStyle(g).display !== 'none')
  .map((g) => { const box = g.lastChild.getBoundingClientRect();
                return [Number(g.dataset.value), (box.left + box.right) / 2, (box.top + box.bottom) / 2]; });
"""

# The same of a picture opened on its own.
PICTURE_LABELS = """
return Array.from(document.querySelectorAll('g[data-value] text'))
  .map((text) => { const box = text.getBoundingClientRect();
                   return [Number(text.parentNode.getAttribute('data-value')), (box.left + box.right) / 2,
                           (box.top + box.bottom) / 2]; });
"""

# What of the page a reader of its print sees: each picture's step and
# words, and every control still shown.
STORYBOARD = """
const seen = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
return {
  steps: Array.from(document.querySelectorAll('.storyboard-grid li')).filter(seen)
      .map((li) => [Number(li.dataset.step), li.querySelector('title').textContent]),
  words: (document.querySelector('.storyboard-words') || {textContent: ''}).textContent,
  controls: Array.from(document.querySelectorAll('button, input, select, a[href], summary')).filter(seen)
      .map((element) => element.id || element.textContent),
  wide: document.documentElement.scrollWidth - document.documentElement.clientWidth,
  hash: location.hash,
};
"""


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError("%s is no PNG" % path)
    return struct.unpack(">II", head[16:24])


class Export(page_test.InBrowser):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.downloads = page_test.allow_downloads(cls.driver, cls.scratch.name)

    def setUp(self):
        page_test.set_viewport(self.driver, 1280, 900)
        self.emulate()

    def emulate(self, media="", scheme="light"):
        """The page's media, "print" or the screen's, its reader's colour
        scheme, and no motion."""
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": media, "features": [
            {"name": "prefers-reduced-motion", "value": "reduce"},
            {"name": "prefers-color-scheme", "value": scheme}]})

    # The page's own tests' ways of opening it and reading it.
    open = page_test.Page.open
    state = page_test.Page.state
    severe = page_test.Page.severe

    def save(self, button, tree):
        """Clicks Save as SVG or PNG with the tree chosen, and returns the
        path of the file it downloads, named as the page says it saved."""
        self.driver.execute_script("document.getElementById('save-tree').value = arguments[0];"
                                   "document.getElementById('save-said').textContent = '';", tree)
        page_test.settle(self.driver, self.driver.find_element("id", button).click)
        said = self.driver.find_element("id", "save-said").text
        match = re.match(r"Saved (\S+\.(?:svg|png))", said)
        self.assertTrue(match, "no file offered: %r" % said)
        path = os.path.join(self.downloads, match.group(1))
        page_test.wait_for_download(path)
        return path

    def picture_labels(self, path):
        self.driver.get("file://" + path)
        return self.driver.execute_script(PICTURE_LABELS)

    def assert_same_places(self, page, picture, where):
        """Each node the page and the picture both draw stands where the
        page has it, up to one scale and one offset for each axis."""
        page = {value: (x, y) for value, x, y in page}
        picture = {value: (x, y) for value, x, y in picture}
        common = sorted(set(page) & set(picture))
        self.assertGreaterEqual(len(common), 2, where)
        for axis in (0, 1):
            low = min(common, key=lambda v: page[v][axis])
            high = max(common, key=lambda v: page[v][axis])
            if page[high][axis] - page[low][axis] < 1:
                continue
            scale = (picture[high][axis] - picture[low][axis]) / (page[high][axis] - page[low][axis])
            self.assertGreater(scale, 0, where)
            for value in common:
                expected = picture[low][axis] + (page[value][axis] - page[low][axis]) * scale
                self.assertAlmostEqual(picture[value][axis], expected, delta=1, msg=(where, value, axis))

    def test_save_as_svg(self):
        """The whole tree, at a step of the growing, of the walk, and of
        the walk with links lent past the stack."""
        for data, address, name in ((EXAMPLE, "#walk-9", "walk-9.svg"), (EXAMPLE, "#grow-3", "grow-3.svg"),
                                    (numbers(CHAIN), "#walk-48", "walk-48.svg")):
            with self.subTest(address):
                self.open(data, address)
                page = self.driver.execute_script(PAGE_LABELS)
                path = self.save("save-svg", "whole")
                self.assertEqual(os.path.basename(path), name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                root = ElementTree.fromstring(text.encode())
                self.assertEqual(root.tag, SVG + "svg")
                # It stands alone: no script, no style sheet, nothing it
                # refers to outside itself.
                self.assertFalse(re.search(r"<script|<style|href|url\((?!#)|@import", text))
                values = [int(g.get("data-value")) for g in root.iter(SVG + "g") if g.get("data-value")]
                texts = [t.text for g in root.iter(SVG + "g") if g.get("data-value") for t in g.iter(SVG + "text")]
                self.assertEqual(texts, [str(v) for v in values])
                if address.startswith("#walk"):
                    self.assertEqual(sorted(values), sorted(set(page_test.arrivals(data))))
                self.assert_same_places(page, self.picture_labels(path), address)

    def test_the_tree_in_view(self):
        """Of a tree wider than the view, the tree in view holds the node
        in hand and the nodes the view shows, and not the whole tree; at
        large text too, where the view draws its pixels larger."""
        data = numbers(RANDOM_300)
        page = run(["--html"], data)
        for address in ("#walk-200", "#walk-200&large"):
            with self.subTest(address):
                self.open(None, address, page=page)
                labels = self.driver.execute_script(PAGE_LABELS)
                tree = self.driver.find_element("id", "tree").rect
                shown = [value for value, x, y in labels if tree["x"] + 20 < x < tree["x"] + tree["width"] - 20 and
                         tree["y"] + 20 < y < tree["y"] + tree["height"] - 20]
                hand = int(self.driver.find_element("id", "hand").get_attribute("data-value"))
                picture = self.picture_labels(self.save("save-svg", "view"))
                values = {value for value, x, y in picture}
                self.assertIn(hand, values)
                self.assertLessEqual(set(shown), values)
                self.assertLess(len(values), len(RANDOM_300))
                self.assert_same_places(labels, picture, address)

    def test_save_as_png(self):
        """Twice the picture's pixels, the tree in view and the whole."""
        self.open(EXAMPLE, "#walk-9")
        for tree in ("view", "whole"):
            with self.subTest(tree):
                svg = ElementTree.parse(self.save("save-svg", tree)).getroot()
                path = self.save("save-png", tree)
                self.assertEqual(os.path.basename(path), "walk-9.png")
                self.assertEqual(png_size(path), (2 * int(svg.get("width")), 2 * int(svg.get("height"))))
                os.remove(path)

    def storyboard(self, data, address, print_media=True):
        self.emulate("print" if print_media else "")
        self.open(data, address)
        self.assertEqual(self.severe(), [])
        return self.driver.execute_script(STORYBOARD)

    def test_a_storyboard_to_print(self):
        words = trace_words(EXAMPLE)
        shown = self.storyboard(EXAMPLE, "#walk-1&storyboard=2-7")
        self.assertEqual([k for k, title in shown["steps"]], [2, 3, 4, 5, 6, 7])
        for k, title in shown["steps"]:
            self.assertIn(words[k - 1], title)
        self.assertEqual(shown["controls"], [])
        self.assertEqual(shown["wide"], 0)
        # The page of --html keeps the field in its address.
        self.assertEqual(sorted(shown["hash"][1:].split("&")), ["storyboard=2-7", "walk-1"])
        # On the screen, a link back to the step, which puts the view back.
        shown = self.storyboard(EXAMPLE, "#walk-1&storyboard=2-7", print_media=False)
        self.assertEqual(len(shown["steps"]), 6)
        self.driver.find_element("link text", "Back to the step").click()
        self.assertEqual(self.state()["hash"], "#walk-1")
        self.assertTrue(self.driver.find_element("id", "stage").is_displayed())
        self.assertEqual(self.driver.execute_script(STORYBOARD)["steps"], [])

    def test_a_storyboard_of_the_growing_and_past_its_most(self):
        shown = self.storyboard(EXAMPLE, "#grow-1&storyboard=2-3")
        self.assertEqual([k for k, title in shown["steps"]], [2, 3])
        self.assertIn("30 goes left of 50", shown["steps"][0][1])
        # With no part in the address, the growing, named; past its last
        # step, cut there and said.
        shown = self.storyboard(REVIEWED, "#storyboard=2-9")
        self.assertEqual([k for k, title in shown["steps"]], [2, 3, 4, 5, 6])
        self.assertEqual(shown["words"], "Storyboard of the tree growing: steps 2 to 6. The tree growing has 6 steps: "
                                         "the storyboard ends at its last, not at 9.")
        steps = len(trace_words(numbers(CHAIN)))
        self.assertGreater(steps, STORYBOARD_MOST + 1)
        shown = self.storyboard(numbers(CHAIN), "#walk-1&storyboard=2-%d" % (steps + 50))
        self.assertEqual([k for k, title in shown["steps"]], list(range(2, STORYBOARD_MOST + 2)))
        self.assertIn("at most %d steps at once, of the %d asked; storyboard=%d-%d shows the rest" %
                      (STORYBOARD_MOST, steps - 1, STORYBOARD_MOST + 2, steps), shown["words"])

    def test_a_storyboard_of_a_lessons_stops(self):
        """The stops in the range, each picture with its note."""
        for field, steps in (("storyboard", [5, 12]), ("storyboard=6-22", [12])):
            shown = self.storyboard(EXAMPLE, "#walk-1&stops=5:first%20push,12:a%20leaf&" + field)
            with self.subTest(field):
                self.assertEqual([k for k, title in shown["steps"]], steps)
                notes = {5: "first push", 12: "a leaf"}
                for k, title in shown["steps"]:
                    self.assertTrue(title.startswith("step %d of 22 \u2014 %s: " % (k, notes[k])), title)
                self.assertIn("the lesson's stops at steps " + ", ".join(map(str, steps)), shown["words"])

    def test_in_the_dark_scheme(self):
        """A step saved, which is for slides and paper, and a storyboard are
        drawn in the light scheme's colours whatever the reader's."""
        papers = {}
        for scheme in ("light", "dark"):
            self.emulate(scheme=scheme)
            self.open(EXAMPLE, "#walk-9")
            papers[scheme] = self.driver.execute_script(
                "return getComputedStyle(document.body).getPropertyValue('--paper').trim()")
            svg = ElementTree.parse(self.save("save-svg", "whole")).getroot()
            self.assertEqual(next(svg.iter(SVG + "rect")).get("fill"), papers["light"], scheme)
            self.open(EXAMPLE, "#walk-1&storyboard=2-3")
            fills = self.driver.execute_script("return Array.from(document.querySelectorAll('.storyboard svg'),"
                                               " (svg) => svg.querySelector('rect').getAttribute('fill'))")
            self.assertEqual(fills, [papers["light"]] * 3, scheme)
        self.assertNotEqual(papers["light"], papers["dark"])

    def test_printed_in_the_dark_scheme(self):
        """Printed with the reader's scheme dark, the page takes the light
        one's colours: dark text on light paper, the storyboard's heading
        and legend and each picture, and the view's page too."""
        paper = "return getComputedStyle(document.body).getPropertyValue('--paper').trim()"
        self.open(REVIEWED, "#walk-4")
        light = self.driver.execute_script(paper)
        for address in ("#walk-4&storyboard=2-7", "#grow-3&storyboard=1-6", "#walk-4"):
            with self.subTest(address):
                self.emulate("print", "dark")
                self.open(REVIEWED, address)
                self.assertEqual(self.driver.execute_script(paper), light)
                self.assertEqual(self.driver.execute_script(PRINTED_CONTRAST), [])

    def test_a_storyboard_that_does_not_read_is_told(self):
        self.open(EXAMPLE, "#walk-3&storyboard=7-2")
        self.assertEqual(self.state()["hash"], "#walk-3")
        self.assertIn("\u201cstoryboard=7-2\u201d", self.driver.find_element("id", "dropped-words").text)
        self.assertTrue(self.driver.find_element("id", "stage").is_displayed())

    def test_a_storyboard_prints_on_a4_and_letter(self):
        """Page.printToPDF at each paper's width: a sane count of sheets,
        nothing wider than the paper, every word and label at 9 pt or more,
        and the first sheet two thirds full or more: six steps of a small
        tree on one A4 sheet."""
        # [numbers, steps, A4 sheets at most]
        rows = [(REVIEWED, 6, 1), (EXAMPLE, 6, 1), (numbers(CHAIN), 6, 3), (numbers(CHAIN), STORYBOARD_MOST, 30)]
        self.driver.execute_cdp_cmd("Emulation.setScrollbarsHidden", {"hidden": True})
        self.addCleanup(self.driver.execute_cdp_cmd, "Emulation.setScrollbarsHidden", {"hidden": False})
        for data, count, most in rows:
            page = run(["--html"], data)
            for paper, (width, height) in PAPERS:
                with self.subTest(data=data[:20], count=count, paper=paper):
                    # The sheet less its margins, in CSS pixels.
                    inner = ((width - 2 * MARGIN) * 96, (height - 2 * MARGIN) * 96)
                    page_test.set_viewport(self.driver, int(inner[0]), 1000)
                    self.emulate("print")
                    self.open(None, "#walk-1&storyboard=1-%d" % count, page=page)
                    shown = self.driver.execute_script(STORYBOARD)
                    self.assertEqual(len(shown["steps"]), count)
                    self.assertEqual(shown["wide"], 0)
                    sizes = self.driver.execute_script(PRINTED_SIZES)
                    self.assertGreaterEqual(sizes["least"] * 0.75, 9, "pt")
                    on_first = [bottom for bottom in sizes["bottoms"] if bottom <= inner[1]]
                    self.assertGreaterEqual(max(on_first), inner[1] * 2 / 3)
                    pdf = base64.b64decode(self.driver.execute_cdp_cmd("Page.printToPDF", {
                        "paperWidth": width, "paperHeight": height, "printBackground": False})["data"])
                    sheets = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
                    self.assertGreaterEqual(sheets, max(1, count // 12))
                    self.assertLessEqual(sheets, most + (paper == "Letter"))
                    if len(on_first) == count:
                        self.assertEqual(sheets, 1)


# Keeps what the page offers to save, in place of the download: each file's
# name, and each blob it makes, its type, size and, for a picture, its text.
CATCH_SAVES = """
const saved = window.bstSaved = { files: [], blobs: [] };
const make = URL.createObjectURL;
URL.createObjectURL = function (blob) {
  saved.blobs.push(blob);
  return make.call(URL, blob);
};
HTMLAnchorElement.prototype.click = function () { saved.files.push(this.download); };
"""

# What CATCH_SAVES kept: the files' names, and each blob's type, size and,
# for a picture, its text, read once it is read.
SAVES = """
const [saved, done] = [window.bstSaved, arguments[arguments.length - 1]];
Promise.all(saved.blobs.map((blob) => blob.type === 'image/svg+xml' ? blob.text() : null)).then((texts) => {
  done({ files: saved.files,
         blobs: saved.blobs.map((blob, i) => ({ type: blob.type, size: blob.size, text: texts[i] })) });
});
"""


class SavedInEachEngine:
    """Save as SVG and as PNG in the class's engine, which may draw an SVG
    on a canvas by rules of its own: both files offered, the PNG at twice
    the picture's pixels, and nothing refused by the page's policy."""

    def test_save_as_svg_and_png(self):
        path = os.path.join(self.scratch.name, "walk.html")
        with open(path, "w", encoding="utf-8") as f:
            f.write(run(["--html"], EXAMPLE))
        self.engine.open("file://" + path + "#walk-9")
        self.engine.run(CATCH_SAVES)
        for button in ("save-svg", "save-png"):
            self.engine.settle(lambda: self.engine.run("document.getElementById(arguments[0]).click()", button))
            said = self.engine.run("return document.getElementById('save-said').textContent")
            self.assertTrue(said.startswith("Saved walk-9." + button[5:]), said)
        saved = self.engine.run_async(SAVES)
        self.assertEqual(saved["files"], ["walk-9.svg", "walk-9.png"])
        svg = ElementTree.fromstring(saved["blobs"][0]["text"].encode())
        self.assertEqual(sorted(int(g.get("data-value")) for g in svg.iter(SVG + "g") if g.get("data-value")),
                         [20, 30, 40, 50, 70])
        said = self.engine.run("return document.getElementById('save-said').textContent")
        self.assertEqual(said, "Saved walk-9.png, %d by %d pixels." % (2 * int(svg.get("width")),
                                                                        2 * int(svg.get("height"))))
        self.assertEqual(saved["blobs"][-1]["type"], "image/png")
        self.assertGreater(saved["blobs"][-1]["size"], 1000)
        self.assertEqual(self.engine.errors(), [], "seen: " + self.engine.errors_seen())


engines.engine_tests(SavedInEachEngine, globals())

if __name__ == "__main__":
    page_test.PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
