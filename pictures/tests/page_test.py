#!/usr/bin/env python3
"""The page --html writes, in a real browser: headless Chromium driven by
WebDriver, opening the page from file:// as a user would.

For a table of trees: the page loads with no console error and no request
beyond its own file; the tree keeps the search tree's order; at every walk
step the page shows the trace's words, the node in hand, the stack's boxes,
the walk's memory past the stack (the links lent, as arrows in place of the
edges they held, and the walk's two pointers), and a line of the code that
does what the step did; the keys step and the
address follows; the last step shows what -q prints and that the walk is
done; every step of the growing shows its number where the tree has it.
For a table of trees and viewports: labels readable at first view, the
node in hand in view and clear wherever the page opens, every node after
Fit, a phone's first screen, no sideways scrolling. Then contrast, the
step keys wherever the focus is, the live regions, items as typed, and the
Content-Security-Policy.

Usage: page_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import ctypes
import ctypes.util
import json
import os
import random
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

from picture_model import STACK_SIZE, check, code_line_says, data_steps, trace_steps  # noqa: E402
from program_model import ITEM, NUMBER, quiet_items, search_tree  # noqa: E402

try:
    from selenium import webdriver
    from selenium.common.exceptions import NoAlertPresentException
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.common.action_chains import ActionChains
except ImportError:  # told below, where the tests are skipped or fail
    webdriver = None

PROGRAM = None
TIMEOUT = 60
# A script that goes to many addresses is given the time of one script and
# this much more for each address: the page takes milliseconds to show a
# step, so that only a page that has stopped answering runs out of it.
ADDRESS_MOST = 1
LABEL_LEAST = 12

# What the page shows now, read off its elements.
PAGE_STATE = """
const hand = document.getElementById('hand');
const slots = Array.from(document.querySelectorAll('#stack li')).reverse()
    .map((li) => li.querySelector('.value').textContent).filter((text) => text !== '');
const shown = (element) => getComputedStyle(element).display !== 'none';
const lines = Array.from(document.querySelectorAll('#code span'));
return {
  hash: location.hash,
  words: document.getElementById('words').textContent,
  current: hand.hasAttribute('hidden') ? null : Number(hand.dataset.value),
  stack: slots.map(Number),
  spilled: Number(document.getElementById('spilled').dataset.count),
  values: document.getElementById('values').textContent,
  newest: (document.querySelector('#values mark') || {textContent: ''}).textContent.trim(),
  visible: Array.from(document.querySelectorAll('#nodes .node')).filter(shown)
      .map((g) => Number(g.dataset.value)),
  descent: Array.from(document.querySelectorAll('#nodes .node.descent'))
      .map((g) => Number(g.dataset.value)),
  // The marks of the nodes drawn: on the stack, past it, printed.
  marked: Object.fromEntries(['on-stack', 'in-links', 'printed'].map((mark) =>
      [mark, Array.from(document.querySelectorAll('#nodes .node.' + mark)).filter(shown)
          .map((g) => Number(g.dataset.value)).sort((a, b) => a - b)])),
  lent: Array.from(document.querySelectorAll('#edges .lent')).filter(shown)
      .map((arrow) => [Number(arrow.dataset.owner), Number(arrow.dataset.holds)]),
  edges: Array.from(document.querySelectorAll('#edges .edge')).filter(shown)
      .map((line) => Number(line.dataset.child)),
  pointers: Object.fromEntries(Array.from(document.querySelectorAll('[data-pointer]'))
      .map((pointer) => [pointer.dataset.pointer, pointer.dataset.value])),
  line: lines.findIndex((line) => line.classList.contains('current')),
  lines: lines.flatMap((line, i) => (line.classList.contains('current') ? [i] : [])),
};
"""

# A script's start that defines goTo(address): goes to address as a link
# from outside would, and resolves once the page has answered it (see
# SETTLE), at once where the page is at that address already, which is no
# change.
GO_TO_FUNCTION = """
const goTo = (address) => new Promise((shown) => {
  const root = document.documentElement, count = () => Number(root.dataset.answered || 0);
  const before = count(), was = location.hash;
  location.hash = address;
  if (location.hash === was) { shown(); return; }
  const watch = new MutationObserver(() => {
    if (count() <= before || root.hasAttribute('data-busy')) return;
    watch.disconnect();
    shown();
  });
  watch.observe(root, { attributes: true, attributeFilter: ['data-answered', 'data-busy'] });
});
"""

# Goes to each address of arguments[0] in turn, and returns the page's
# state at each, read by the script arguments[1].
VISIT_ALL = GO_TO_FUNCTION + """
const [addresses, done] = [arguments[0], arguments[arguments.length - 1]];
const read = new Function(arguments[1]);
const states = [];
(async () => {
  for (const address of addresses) {
    await goTo(address);
    states.push(read());
  }
  done(states);
})();
"""

# Whether the rectangle of an element lies inside the tree's view.
IN_VIEW = """
const inner = arguments[0].getBoundingClientRect();
const outer = document.getElementById('tree').getBoundingClientRect();
return inner.width > 0 && inner.left >= outer.left - 1 && inner.right <= outer.right + 1 &&
  inner.top >= outer.top - 1 && inner.bottom <= outer.bottom + 1;
"""

# Whether the element of selector arguments[0] lies in view of its
# scrolling panel, the element of id arguments[1].
IN_PANEL = """
const inner = document.querySelector(arguments[0]).getBoundingClientRect();
const outer = document.getElementById(arguments[1]).getBoundingClientRect();
return inner.height > 0 && inner.top >= outer.top - 1 && inner.bottom <= outer.bottom + 1;
"""

# Whether the node of value arguments[0] is in the tree's view and clear of
# what stands over the view: the point at the middle of its label (or its
# mark) hits the node itself.
CLEAR = """
const node = document.querySelector(`#nodes .node[data-value="${arguments[0]}"]`);
if (!node || getComputedStyle(node).display === 'none') return 'not drawn';
const box = (getComputedStyle(node.lastChild).display === 'none' ? node.firstChild : node.lastChild)
    .getBoundingClientRect();
const tree = document.getElementById('tree').getBoundingClientRect();
const [x, y] = [(box.left + box.right) / 2, (box.top + box.bottom) / 2];
if (x < tree.left || x > tree.right || y < tree.top || y > tree.bottom || y > innerHeight) return 'out of view';
const hit = document.elementFromPoint(x, y);
return hit && hit.closest('.node') === node ? 'clear' : 'covered by ' + (hit && (hit.className.baseVal ?? hit.className));
"""

# The sizes of the labels drawn, in CSS pixels: the height of each text's box.
LABEL_SIZES = """
return Array.from(document.querySelectorAll('#nodes .node text'))
  .filter((text) => getComputedStyle(text.parentNode).display !== 'none')
  .map((text) => text.getBoundingClientRect().height);
"""

# The contrast of two colours, each [r, g, b], as WCAG reckons it, for the
# scripts that check the page's contrast: ratio(a, b), 1 to 21.
WCAG_RATIO = """
const luminance = ([r, g, b]) => {
  const [R, G, B] = [r, g, b].map((c) => { c /= 255; return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; });
  return 0.2126 * R + 0.7152 * G + 0.0722 * B;
};
const ratio = (a, b) => { const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
"""

# The contrast of every text against what it stands on, and of every edge,
# border and mark of the tree against the tree's ground, as WCAG reckons it.
CONTRAST = WCAG_RATIO + """
const rgba = (text) => (text.match(/[\\d.]+/g) || []).map(Number);
const ground = (element) => {
  for (let at = element; at && at.nodeType === 1; at = at.parentElement) {
    const colour = rgba(getComputedStyle(at).backgroundColor);
    if (colour.length === 4 ? colour[3] > 0 : colour.length === 3) return colour;
  }
  return [255, 255, 255];
};
const seen = (element) => element.getClientRects().length > 0 && getComputedStyle(element).visibility !== 'hidden';
const low = [];
for (const element of document.querySelectorAll('body *')) {
  if (element.closest('svg') || !seen(element)) continue;
  const text = Array.from(element.childNodes).some((node) => node.nodeType === 3 && node.textContent.trim());
  if (!text) continue;
  const r = ratio(rgba(getComputedStyle(element).color), ground(element));
  if (r < 4.5) low.push([element.id || element.tagName, element.textContent.slice(0, 30), r]);
}
const tree = ground(document.getElementById('tree'));
for (const text of document.querySelectorAll('#nodes .node text')) {
  const r = ratio(rgba(getComputedStyle(text).fill), rgba(getComputedStyle(text.previousSibling).fill));
  if (r < 4.5) low.push(['label', text.textContent, r]);
}
const marks = document.querySelectorAll('#nodes .node rect, #edges line, #hand-ring');
for (const element of marks) {
  if (!seen(element)) continue;
  const r = ratio(rgba(getComputedStyle(element).stroke), tree);
  if (r < 3) low.push([element.getAttribute('class') || element.id || element.tagName, '', r]);
}
for (const rect of document.querySelectorAll('#nodes .node.printed rect')) {
  const r = ratio(rgba(getComputedStyle(rect).fill), tree);
  if (r < 3) low.push(['printed fill', '', r]);
}
return low;
"""


# The start of a script that makes a second view in the page's document: a
# copy of the view's template, copy, its ids taken off and what is drawn
# in it emptied, put in the document; and data, the page's data.
SECOND_VIEW = """
const copy = document.createElement('div');
copy.className = 'walk-view';
for (const child of document.body.children)
  if (child.tagName !== 'SCRIPT') copy.appendChild(child.cloneNode(true));
for (const element of copy.querySelectorAll('[id]')) element.removeAttribute('id');
for (const filled of copy.querySelectorAll('.legend, .edges, .nodes')) filled.textContent = '';
document.body.appendChild(copy);
const data = JSON.parse(document.getElementById('walk-data').textContent);
"""


# A page's messages, posted from one window to another, arrive in the order
# they were posted: a mark posted after them has come once they all have.
MARK = "bst-postorder-test:mark"


def post_mark(driver, to_parent):
    """Posts MARK from the window the driver is in to its parent, or to
    itself, after all it has posted so far."""
    driver.execute_script("(arguments[0] ? parent : window).postMessage(arguments[1], '*')", to_parent, MARK)


# Waits in the window that records window.received (each message's data, or
# a record with the data as its field data) for MARK, and returns what came
# before it.
RECEIVED_TO_MARK = """
const [mark, done] = [arguments[0], arguments[arguments.length - 1]];
const at = () => window.received.findIndex((got) => got === mark || (got && got.data === mark));
const check = () => {
  if (at() < 0) return false;
  done(window.received.slice(0, at()));
  return true;
};
// The page's own listener, added before this one, has recorded the message.
if (!check()) window.addEventListener('message', function seen() {
  if (check()) window.removeEventListener('message', seen);
});
"""


def received_to_mark(driver):
    return driver.execute_async_script(RECEIVED_TO_MARK, MARK)


# The one way to wait for the page. What it answers later than the task
# that asked it (an address from outside it, Back and Forward, a window
# resized, a run of the program, a file offered, the clipboard) it counts,
# once answered, in the document element's data-answered, and marks that
# element data-busy while a run is under way (walk_settle.js). A test reads
# once the count has passed its count before the act and nothing is under
# way, and then once the page's transitions and animations running (the
# node in hand's move among them) have finished and a frame has followed,
# so that what it reads is where the page comes to rest. A new document
# counts from 0. Never a time: a page that stops answering runs into the
# script's timeout.
ANSWERED = "return [Number(document.documentElement.dataset.answered || 0), performance.timeOrigin]"

SETTLE = """
const [before, origin, done] = [arguments[0], arguments[1], arguments[arguments.length - 1]];
const root = document.documentElement;
const from = before === null ? null : performance.timeOrigin === origin ? before : 0;
const answered = () => from === null ||
  Number(root.dataset.answered || 0) > from && !root.hasAttribute('data-busy');
const rest = () => Promise.all(document.getAnimations().map((animation) => animation.finished.catch(() => null)))
  .then(() => requestAnimationFrame(() => done(null)));
if (answered()) rest();
else {
  const watch = new MutationObserver(() => {
    if (!answered()) return;
    watch.disconnect();
    rest();
  });
  watch.observe(root, { attributes: true, attributeFilter: ['data-answered', 'data-busy'] });
}
"""

GO_TO = GO_TO_FUNCTION + "goTo(arguments[0]).then(() => arguments[arguments.length - 1](null));"


def settle(driver, act=None):
    """Does act(), a call that the page answers later (driver.back, a
    resize, a click that downloads or runs the program), and returns once
    the page has answered it and come to rest; with no act, once the page
    has come to rest."""
    before = [None, None]
    if act is not None:
        before = driver.execute_script(ANSWERED)
        act()
    driver.execute_async_script(SETTLE, *before)


def answered_once(driver):
    """Returns once the document the driver is in has answered something,
    as the web page answers its first run, and come to rest: for a page
    opened in a frame, which the driver goes into once it has loaded."""
    driver.execute_async_script(SETTLE, 0, None)


def forget_storage(driver, folder):
    """Empties the tab's storage for pages opened from folder, where the
    exercises keep their scores through a reload, so that a test opens its
    page as a first visit: from a page of the folder's own, which shares
    the storage."""
    blank = os.path.join(folder, "blank.html")
    if not os.path.exists(blank):
        with open(blank, "w") as f:
            f.write("<!DOCTYPE html><title>blank</title>")
    driver.get("file://" + blank)
    driver.execute_script("sessionStorage.clear(); localStorage.clear();")


def go_to(driver, address):
    """Goes to address as a link from outside or a script would, and returns
    once the page has shown it and come to rest."""
    driver.execute_async_script(GO_TO, address)
    settle(driver)


def allow_downloads(driver, scratch):
    """Has the browser save what a page downloads, without asking, in a
    folder downloads made in scratch; returns the folder."""
    downloads = os.path.join(scratch, "downloads")
    os.mkdir(downloads)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    return downloads


def downloaded(path):
    """Whether the download to path has ended: the file there, and no part of
    it still being written beside it."""
    return os.path.exists(path) and not os.path.exists(path + ".crdownload")


# inotify's events that a download's end makes in its folder: the file
# written and closed, or moved there from the part being written.
IN_CLOSE_WRITE, IN_MOVED_TO, IN_CREATE, IN_DELETE = 0x8, 0x80, 0x100, 0x200


def wait_for_download(path):
    """Waits, up to TIMEOUT, for the download to path to end, once the page
    has said it offered it: woken by the folder's changes (inotify), never
    at a time."""
    libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
    watch = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
    if watch < 0:
        raise OSError(ctypes.get_errno(), "inotify_init1")
    try:
        events = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE
        if libc.inotify_add_watch(watch, os.path.dirname(path).encode(), events) < 0:
            raise OSError(ctypes.get_errno(), "inotify_add_watch")
        deadline = time.monotonic() + TIMEOUT
        # Looked at once the watch is on, so that no change is missed.
        while not downloaded(path):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([watch], [], [], left)[0]:
                raise AssertionError("no %s downloaded" % os.path.basename(path))
            os.read(watch, 65536)
    finally:
        os.close(watch)


def browser_missing():
    if webdriver is None:
        return "python3-selenium is not installed"
    if not (shutil.which("chromium") and shutil.which("chromedriver")):
        return "chromium and chromium-driver are not installed"
    return None


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium")
    for flag in ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--window-size=1280,900", "--user-data-dir=" + profile,
                 # The test goes to every step by its address, more than the 200
                 # navigations in 10 s past which Chromium holds them back.
                 "--disable-ipc-flooding-protection"]:
        options.add_argument(flag)
    # Chromium will not start as root with its sandbox; users are not root.
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    driver.set_script_timeout(TIMEOUT)
    return driver


# Whether the window is of the size arguments[0] by arguments[1], in CSS
# pixels, or holds no page of the program's to answer a resize: none, or
# one in a frame, which keeps the frame's size.
SIZED = """
return typeof WalkSettle === 'undefined' || window !== top ||
  innerWidth === arguments[0] && innerHeight === arguments[1];
"""


def set_viewport(driver, width, height, zoom=1):
    """The page's viewport, in CSS pixels, at a zoom: 2 for 200%; a page
    open in it that is resized waited for till it has answered."""
    size = {"width": int(width / zoom), "height": int(height / zoom)}
    resize = lambda: driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", dict(
        size, deviceScaleFactor=zoom, mobile=width < 500))
    if driver.execute_script(SIZED, size["width"], size["height"]):
        resize()
    else:
        settle(driver, resize)


def reduce_motion(driver, reduce):
    """Whether the page is to be told its reader wants no motion."""
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
        {"name": "prefers-reduced-motion", "value": "reduce" if reduce else "no-preference"}]})


# What a state holds that depends on where the view is, not on the step.
VIEW_DEPENDENT = ("visible", "edges")


def step_state(state):
    return {key: value for key, value in state.items() if key not in VIEW_DEPENDENT}


def run(arguments, data):
    done = subprocess.run([PROGRAM] + arguments, input=data, capture_output=True, timeout=TIMEOUT)
    check(done.returncode == 0, (arguments, done.returncode, done.stderr))
    return done.stdout.decode()


def page_data(page):
    return json.loads(re.search(r'<script type="application/json" id="walk-data">(.*?)</script>',
                                page, re.S).group(1))


def trace_words(data):
    """The words of each step of --trace, in order."""
    lines = run(["-q", "-t"], data).split("\n")
    what, path = (lines[0].index(heading) for heading in ("what the walk did", "path, bottom to top"))
    return [line[what:path].rstrip() for line in lines[1:-2]]


def arrivals(data):
    """Each item in the order it came, up to the 0 that ends them: the
    number, or None for an item refused as no number or out of range."""
    found = []
    for match in ITEM.finditer(data):
        item = match.group()
        value = int(item) if NUMBER.fullmatch(item) else None
        if value is not None and not -2**31 <= value < 2**31:
            value = None
        if found and value == 0:
            break
        found.append(value)
    return found


def numbers(values):
    return b" ".join(b"%d" % v for v in values) + b"\n"


CHAIN = list(range(1, 26))
ZIG_ZAG = [v for i in range(1, 16) for v in (i, 31 - i)]
RANDOM_300 = [v for v in random.Random(7).sample(range(-5000, 5000), 300) if v != 0]

CASES = [
    # (name, input)
    ("no number", b""),
    ("only a refused item", b"x\n"),
    ("one number", b"5\n"),
    ("the worked example, with a refusal and a repeat", b"50 30 x 70 30 20 99999999999 40 0\n"),
    ("a chain past the stack, right", numbers(CHAIN)),
    ("a chain past the stack, left", numbers(CHAIN[::-1])),
    ("a zig-zag past the stack", numbers(ZIG_ZAG)),
    ("random, some hundreds", numbers(RANDOM_300)),
]

# The trees and screens a learner reads on.
VIEWPORTS = [(1366, 768), (1920, 1080), (800, 600), (390, 844)]
READABLE = [("the worked example", numbers([50, 30, 70, 20, 40])), ("a chain of 25", numbers(CHAIN)),
            ("a left chain of 25", numbers(CHAIN[::-1])), ("a zig-zag", numbers(ZIG_ZAG)),
            ("300 random", numbers(RANDOM_300))]


@unittest.skipIf(browser_missing() and not os.environ.get("CI"), browser_missing() or "")
class InBrowser(unittest.TestCase):
    """Tests in one headless Chromium for the class, with its profile and
    whatever else they keep in cls.scratch. Skipped on a machine without
    it, but under CI, where they fail: test-all installs it."""

    @classmethod
    def setUpClass(cls):
        missing = browser_missing()
        if missing:
            raise AssertionError(missing + ": test-all installs them")
        cls.scratch = tempfile.TemporaryDirectory()
        cls.driver = start_browser(os.path.join(cls.scratch.name, "profile"))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.scratch.cleanup()


class Page(InBrowser):
    def setUp(self):
        set_viewport(self.driver, 1280, 900)

    def open(self, data, address, page=None):
        path = os.path.join(self.scratch.name, "walk.html")
        page = page if page is not None else run(["--html"], data)
        with open(path, "w") as f:
            f.write(page)
        forget_storage(self.driver, self.scratch.name)
        self.driver.get("file://" + path + address)
        settle(self.driver)
        return page

    def state(self):
        return self.driver.execute_script(PAGE_STATE)

    def visit_all(self, addresses):
        """The page's state at each of addresses, gone to in turn."""
        self.driver.set_script_timeout(TIMEOUT + ADDRESS_MOST * len(addresses))
        try:
            return self.driver.execute_async_script(VISIT_ALL, addresses, PAGE_STATE)
        finally:
            self.driver.set_script_timeout(TIMEOUT)

    def severe(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def test_each_tree(self):
        for name, data in CASES:
            with self.subTest(name):
                self.check_tree(data)

    def check_tree(self, data):
        order, _ = quiet_items(data)
        page = self.open(data, "#walk-1")
        self.assertEqual(self.severe(), [])
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0, "a request went out")
        if not order:
            self.assertIn("empty", self.state()["words"])
            return
        info = page_data(page)
        root, left, right = order[0], *search_tree(order)
        self.check_order(order)
        self.check_walk(data, info, root, left, right)
        self.check_growing(data, order, left, right)

    def check_order(self, order):
        """x strictly increasing with the value, each child a row below."""
        places = self.driver.execute_script("return WalkView.inspect().places")
        xs = [x for _, x, _ in sorted(places)]
        self.assertEqual(xs, sorted(xs))
        self.assertEqual(len(set(xs)), len(xs), "two nodes in a column")
        depth = {value: y for value, _, y in places}
        left, right = search_tree(order)
        for side in (left, right):
            for parent, child in side.items():
                self.assertGreater(depth[child], depth[parent], "a child not below its parent")

    def check_walk(self, data, info, root, left, right):
        steps = trace_steps(root, left, right)
        words = trace_words(data)
        self.assertEqual([what for what, _ in steps], words)  # keeps the model honest
        states = self.visit_all(["#walk-%d" % k for k in range(1, len(steps) + 1)])
        for k, (state, (what, path)) in enumerate(zip(states, steps), 1):
            with self.subTest(step=k):
                self.assertEqual(state["hash"], "#walk-%d" % k)
                self.assertTrue(state["words"].startswith(words[k - 1]))
                self.assertEqual(state["current"], int(re.search(r"-?\d+", what).group()))
                self.assertEqual(state["stack"], path[:STACK_SIZE])
                self.assertEqual(state["spilled"], max(len(path) - STACK_SIZE, 0))
                self.assert_memory(state, path)
                self.assert_marks(state, path)
                # The line marked does what the step did.
                says, says_not = code_line_says(what, steps[k - 2][0] if k > 1 else "",
                                                max(len(path) - STACK_SIZE, 0))
                text = info["code"][state["line"]]
                for part in says:
                    self.assertIn(part, text)
                for part in says_not:
                    self.assertNotIn(part, text)
        last = states[-1]
        self.assertEqual(last["lines"], [info["stepLines"][data_steps(info)[-1][0]], info["endLine"]])
        quiet = run(["-q"], data)
        self.assertEqual(last["values"] + "\n", quiet)
        self.assertEqual(last["newest"], str(root))
        self.assertTrue(last["words"].endswith(info["done"]))
        self.assertIn("printed %d value" % len(quiet.split()), info["done"])
        # The keys step, the address follows, and back then forward is where it was.
        go_to(self.driver, "#walk-1")
        body = self.driver.find_element("tag name", "body")
        for k in range(1, min(len(steps), 6)):
            before = step_state(self.state())
            body.send_keys(Keys.ARROW_RIGHT)
            after = step_state(self.state())
            self.assertEqual(after["hash"], "#walk-%d" % (k + 1))
            self.assertTrue(after["words"].startswith(words[k]))
            body.send_keys(Keys.ARROW_LEFT)
            self.assertEqual(step_state(self.state()), before)
            body.send_keys(Keys.ARROW_RIGHT)
            self.assertEqual(step_state(self.state()), after)
        body.send_keys(Keys.END)
        self.assertEqual(self.state()["hash"], "#walk-%d" % len(steps))
        body.send_keys(Keys.HOME)
        self.assertEqual(self.state()["hash"], "#walk-1")

    def assert_memory(self, state, path):
        """The picture is the walk's memory at a step whose path, from the
        root, is path: of the k nodes past the stack, the first k - 1 lend
        their links to the child on the path, each drawn as an arrow to the
        node above it; the edge into the first is drawn, those the lent
        links held are not; the walk holds the deepest and its parent."""
        past = path[STACK_SIZE:]
        above = ([path[STACK_SIZE - 1]] if past else []) + past[:-1]
        self.assertEqual(sorted(map(tuple, state["lent"])), sorted(zip(past[:-1], above[:-1])))
        if past:
            self.assertIn(past[0], state["edges"], "the edge into the first past the stack")
        self.assertFalse(set(past[1:]) & set(state["edges"]), "an edge a lent link no longer holds")
        self.assertEqual(state["pointers"], {"deepest": str(past[-1]) if past else "",
                                             "parent": str(above[-1]) if past else ""})

    def assert_marks(self, state, path):
        """The nodes drawn are marked as the walk has them at a step whose
        path, from the root, is path, and whose values printed so far the
        page lists: on the stack, past it, printed."""
        drawn = set(state["visible"])
        printed = {int(value) for value in state["values"].split()}
        self.assertEqual(state["marked"], {
            "on-stack": sorted(drawn & set(path[:STACK_SIZE])), "in-links": sorted(drawn & set(path[STACK_SIZE:])),
            "printed": sorted(drawn & printed)})

    def test_a_lent_link_changed_in_the_data_is_seen(self):
        """The check above fails on a page whose data lends one link other
        than the walk did."""
        data = numbers(CHAIN)
        page = run(["--html"], data)
        info = page_data(page)
        k = max(i for i, step in enumerate(data_steps(info), 1) if len(step) > 3)  # lends a link
        mutated = json.loads(json.dumps(info))
        mutated["steps"][k - 1][3] = mutated["steps"][k - 1][2]  # holds its own owner
        self.assertNotEqual(mutated, info)
        text = json.dumps(mutated, separators=(",", ":")).replace("<", "\\u003c")
        broken = re.sub(r'(id="walk-data">).*?(</script>)', lambda m: m.group(1) + text + m.group(2), page,
                        flags=re.S)
        self.open(None, "#walk-%d" % k, page=broken)
        steps = trace_steps(*[CHAIN[0], *search_tree(CHAIN)])
        with self.assertRaises(AssertionError):
            self.assert_memory(self.state(), steps[k - 1][1])

    def check_growing(self, data, order, left, right):
        items = arrivals(data)
        states = self.visit_all(["#grow-%d" % k for k in range(1, len(items) + 1)])
        placed = []
        parent_of = {child: parent for side in (left, right) for parent, child in side.items()}
        for k, (state, item) in enumerate(zip(states, items), 1):
            with self.subTest(item=k):
                self.assertEqual(state["hash"], "#grow-%d" % k)
                if item is not None and item not in placed:
                    placed.append(item)
                # Only what is in view is drawn: never a node not yet come.
                self.assertLessEqual(set(state["visible"]), set(placed))
                if len(order) <= 7:  # a tree that is in view whole
                    self.assertEqual(sorted(state["visible"]), sorted(placed))
                if item is not None:
                    self.assertEqual(state["current"], item)
                    way = [item]
                    while way[-1] in parent_of:
                        way.append(parent_of[way[-1]])
                    self.assertLessEqual(set(state["descent"]), set(way))
                    self.assertIn(item, state["descent"])
                else:
                    self.assertIsNone(state["current"])
                    self.assertIn("refused", state["words"])

    def test_readable_at_every_size(self):
        """Labels of 12 CSS pixels or more at first view, and after Fit where they are labels; the
        node in hand in view at every step sampled, and the root too or its
        marker; no sideways scrolling. Without motion, so that the hand is
        where the step puts it when it is looked at."""
        reduce_motion(self.driver, True)
        self.addCleanup(reduce_motion, self.driver, False)
        for name, data in READABLE:
            steps = len(trace_words(data))
            for width, height in VIEWPORTS:
                with self.subTest(name, viewport=(width, height)):
                    set_viewport(self.driver, width, height)
                    self.open(data, "#walk-1")
                    self.assertGreaterEqual(min(self.driver.execute_script(LABEL_SIZES)), LABEL_LEAST)
                    # After Fit, labels too small give way to marks (see test_fit_shows_every_node).
                    self.driver.find_element("id", "zoom-fit").click()
                    self.assertTrue(all(size >= LABEL_LEAST for size in self.driver.execute_script(LABEL_SIZES)
                                        if size > 0))
                    self.assertLessEqual(
                        self.driver.execute_script("return document.documentElement.scrollWidth"), width)
                    for k in sorted({1, steps // 3, steps // 2, steps - 1, steps} - {0}):
                        go_to(self.driver, "#walk-%d" % k)
                        if width > 1000:  # the tree whole in the window, whatever is printed above it
                            self.assertLessEqual(self.driver.execute_script(
                                "return document.getElementById('tree').getBoundingClientRect().bottom"), height)
                        hand = self.driver.find_element("id", "hand-ring")
                        self.assertTrue(self.driver.execute_script(IN_VIEW, hand), "step %d" % k)
                        roots = self.driver.find_elements("css selector", "#nodes .node[data-value='%d']"
                                                          % quiet_items(data)[0][0])
                        marker = self.driver.find_element("id", "root-marker")
                        root_seen = bool(roots) and self.driver.execute_script(IN_VIEW, roots[0])
                        self.assertTrue(root_seen or marker.is_displayed(), "step %d" % k)

    def test_the_root_marker_follows_the_view_moved(self):
        """The root's marker shows while the root is out of view, and goes
        once the view is moved by keys to show the root."""
        reduce_motion(self.driver, True)
        self.addCleanup(reduce_motion, self.driver, False)
        set_viewport(self.driver, 1366, 900)
        # A chain too long to open with its way whole.
        chain = list(range(1, 61))
        self.open(numbers(chain), "#walk-46")
        marker = self.driver.find_element("id", "root-marker")
        self.assertTrue(marker.is_displayed())
        stage = self.driver.find_element("id", "stage")

        def root_seen():
            roots = self.driver.find_elements("css selector", "#nodes .node[data-value='%d']" % chain[0])
            return bool(roots) and self.driver.execute_script(IN_VIEW, roots[0])
        for _ in range(len(chain)):
            if root_seen():
                break
            stage.send_keys(Keys.SHIFT, Keys.ARROW_UP)
        self.assertTrue(root_seen())
        self.assertFalse(marker.is_displayed())

    def test_a_view_is_an_instance_on_its_element(self):
        """A second view on a copy of the template in the same document
        steps alone; the legend takes its colours from the style; the
        stack's size is the data's."""
        page = self.open(b"50 30 70 20 40 0\n", "#walk-3")
        second = self.driver.execute_script(SECOND_VIEW + """
            data.stack = 7;
            const view = WalkView.create(copy, data, { address: false });
            copy.querySelector('.to-walk').click();
            copy.querySelector('.forward').click();
            return { step: view.inspect().step, part: view.inspect().part, hash: location.hash,
                     slots: copy.querySelectorAll('.stack li').length,
                     sizes: Array.from(copy.querySelectorAll('.stack-size'), (size) => size.textContent),
                     first: WalkView.inspect().step, words: document.getElementById('words').textContent };
        """)
        self.assertEqual((second["part"], second["step"]), ("walk", 2))
        self.assertEqual((second["hash"], second["first"]), ("#walk-3", 3), "the first view moved")
        self.assertEqual((second["slots"], second["sizes"]), (7, ["7", "7"]))
        self.assertEqual(page_data(page)["stack"], STACK_SIZE)
        colours = self.driver.execute_script("""
            document.body.style.setProperty('--hand', 'rgb(1, 2, 3)');
            document.body.style.setProperty('--stack', 'rgb(4, 5, 6)');
            const stroke = (selector) => getComputedStyle(document.querySelector(selector)).stroke;
            return [stroke('#legend .legend-hand .hand-ring'), stroke('#legend .legend-top'),
                    document.querySelector('#intro .stack-size').textContent];
        """)
        self.assertEqual(colours, ["rgb(1, 2, 3)", "rgb(4, 5, 6)", str(STACK_SIZE)])

    def hand(self):
        return self.driver.execute_script(
            "return Number(document.getElementById('hand').dataset.value)")

    def test_opens_with_the_node_in_hand_in_view(self):
        """Opened at an address, at every size, the node in hand and the
        stack's top are in view and clear of the marker, the zoom buttons
        and the overview; and after the part changes on 10^4 nodes."""
        reduce_motion(self.driver, True)
        self.addCleanup(reduce_motion, self.driver, False)
        rng = random.Random(11)
        trees = [("a zig-zag of 40", [v for i in range(1, 21) for v in (i, 41 - i)]),
                 ("random 60", rng.sample(range(1, 1000), 60)), ("random 300", rng.sample(range(1, 10000), 300))]
        for name, values in trees:
            data = numbers(values)
            steps = len(trace_words(data))
            page = run(["--html"], data)
            for width, height in [(1366, 900), (375, 667)]:
                set_viewport(self.driver, width, height)
                for k in sorted({2, steps // 5, steps // 3, steps // 2, 3 * steps // 4, steps - 1}):
                    with self.subTest(name, viewport=width, step=k):
                        self.open(None, "#walk-%d" % k, page=page)
                        self.assertEqual(self.driver.execute_script(CLEAR, self.hand()), "clear")
                        # A path on the stack whole: its top is the hand's parent
                        # or the hand, and in view with it where the view is wide
                        # enough for both at readable labels.
                        top = self.driver.find_element("css selector", "#stack li.top .value").text
                        if top and self.state()["spilled"] == 0 and width > 1000:
                            self.assertEqual(self.driver.execute_script(CLEAR, top), "clear", "the stack's top")
        # A window made narrow keeps the node in hand in view, and the
        # stack's top and the code's marked line in view of their panels.
        for values, address, before, after in ((CHAIN, "#walk-48", (1366, 900), (375, 667)),
                                               (RANDOM_300, "#walk-700", (1920, 1080), (320, 568))):
            set_viewport(self.driver, *before)
            self.open(numbers(values), address)
            set_viewport(self.driver, *after)
            with self.subTest("resized", to=after, element="the node in hand"):
                self.assertEqual(self.driver.execute_script(CLEAR, self.hand()), "clear")
            for selector, panel in (("#stack li.top", "stack-panel"), ("#code span.current", "code")):
                with self.subTest("resized", to=after, element=selector):
                    self.assertTrue(self.driver.execute_script(IN_PANEL, selector, panel))
        set_viewport(self.driver, 1366, 900)
        self.open(numbers(random.Random(5).sample(range(1, 10**6), 10**4)), "#grow-1")
        for part, step in (("to-walk", "#walk-1"), ("to-grow", "#grow-1")):
            with self.subTest(part):
                self.driver.find_element("id", part).click()
                self.assertEqual(self.state()["hash"], step)
                self.assertEqual(self.driver.execute_script(CLEAR, self.hand()), "clear")

    def test_the_path_clear_at_every_step(self):
        """At every step of a chain, a zig-zag and a random tree, wide and
        on a phone, no part of a node of the path that shows, nor of the
        hand's ring, lies under the root's marker, the zoom buttons or the
        overview."""
        reduce_motion(self.driver, True)
        self.addCleanup(reduce_motion, self.driver, False)
        covered = """
            const tree = document.getElementById('tree').getBoundingClientRect();
            const covers = ['root-marker', 'zoom', 'overview-box'].map((id) => document.getElementById(id))
                .filter((cover) => cover.getClientRects().length && getComputedStyle(cover).visibility !== 'hidden')
                .map((cover) => [cover.id, cover.getBoundingClientRect()]);
            const path = Array.from(document.querySelectorAll('#nodes .node.on-stack, #nodes .node.in-links'))
                .map((node) => [node.dataset.value, node.getBoundingClientRect()]);
            path.push(['the hand', document.getElementById('hand-ring').getBoundingClientRect()]);
            const under = [];
            for (const [name, box] of path) {
              const [left, right] = [Math.max(box.left, tree.left), Math.min(box.right, tree.right)];
              const [top, bottom] = [Math.max(box.top, tree.top), Math.min(box.bottom, tree.bottom)];
              if (left >= right || top >= bottom) continue;
              for (const [id, cover] of covers) {
                if (left < cover.right && right > cover.left && top < cover.bottom && bottom > cover.top)
                  under.push(name + ' under ' + id);
              }
            }
            return under;
        """
        rng = random.Random(3)
        trees = [("a chain of 25", CHAIN), ("random 30", rng.sample(range(1, 1000), 30)),
                 ("a zig-zag of 40", [v for i in range(1, 21) for v in (i, 1001 - i)])]
        for name, values in trees:
            data = numbers(values)
            steps = len(trace_words(data))
            page = run(["--html"], data)
            for width, height in [(1366, 900), (375, 667)]:
                set_viewport(self.driver, width, height)
                self.open(None, "#walk-1", page=page)
                self.driver.set_script_timeout(TIMEOUT + ADDRESS_MOST * steps)
                try:
                    states = self.driver.execute_async_script(VISIT_ALL, ["#walk-%d" % k for k in range(1, steps + 1)],
                                                              covered)
                finally:
                    self.driver.set_script_timeout(TIMEOUT)
                with self.subTest(name, viewport=width):
                    self.assertEqual([(k, under) for k, under in enumerate(states, 1) if under], [])

    def test_a_phone_opens_with_what_the_part_asks_in_view(self):
        """Opened on a phone, Click the post-order shows every node, and a
        step of the walk the node in hand and as much of the way to it as
        fits at readable labels: each node asked inside the part of the tree's view on the screen and
        under none of the overview."""
        in_view = """
            const tree = document.getElementById('tree').getBoundingClientRect();
            const seen = { left: Math.max(tree.left, 0), top: Math.max(tree.top, 0),
                           right: Math.min(tree.right, innerWidth), bottom: Math.min(tree.bottom, innerHeight) };
            const overview = document.getElementById('overview-box');
            const cover = overview.hidden || getComputedStyle(overview).visibility === 'hidden' ? null :
                overview.getBoundingClientRect();
            return Array.from(document.querySelectorAll('#nodes .node')).filter((node) => {
              if (!arguments[0].includes(Number(node.dataset.value))) return false;
              const box = node.firstChild.getBoundingClientRect();
              const inside = box.left >= seen.left && box.right <= seen.right && box.top >= seen.top &&
                box.bottom <= seen.bottom;
              const under = cover && box.left < cover.right && box.right > cover.left && box.top < cover.bottom &&
                box.bottom > cover.top;
              return !inside || under;
            }).map((node) => Number(node.dataset.value)).concat(arguments[0].filter((value) =>
              !document.querySelector('#nodes .node[data-value="' + value + '"]')));
        """
        # 30 numbers whose tree opened cut off on both phones, and under
        # the overview on the narrower.
        thirty = [42, 20, 51, 84, 7, 10, 69, 13, 47, 75, 8, 65, 28, 5, 12, 56, 54, 9, 31, 85, 71, 55, 89, 73, 16,
                  29, 77, 97, 95, 74]
        chain = numbers(range(1, 7))
        rows = [
            # [tree, options, address, viewport, the values asked in view]
            (numbers(thirty), [], "#order", (390, 844), thirty),
            (numbers(thirty), [], "#order", (320, 568), thirty),
            # On the narrower the way up from the hand that fits at readable
            # labels; the root's marker tells where the rest goes.
            (chain, ["--slots", "3"], "#walk-13", (320, 568), list(range(3, 7))),
            (chain, ["--slots", "3"], "#walk-13", (390, 844), list(range(1, 7))),
        ]
        for data, options, address, viewport, asked in rows:
            with self.subTest(address, options=options, viewport=viewport, nodes=len(asked)):
                set_viewport(self.driver, *viewport)
                self.open(None, address, page=run(["--html"] + options, data))
                self.assertEqual(self.driver.execute_script(in_view, asked), [])

    def test_tab_reaches_the_zoom_buttons_before_the_tree(self):
        """Tab goes from the page's start to the zoom buttons, then the
        tree, then on past both, as they stand on the screen, and
        Shift+Tab back the same way, in each part; a click on the tree
        keeps the focus."""
        for address in ("#order", "#walk-3", "#grow-2"):
            with self.subTest(address):
                self.open(numbers([50, 30, 70]), address)
                active = lambda: self.driver.execute_script(
                    "return document.activeElement.id || document.activeElement.tagName")
                tab = lambda back=False: (ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB)
                                          .key_up(Keys.SHIFT) if back else
                                          ActionChains(self.driver).send_keys(Keys.TAB)).perform()
                for _ in range(40):
                    tab()
                    if active() in ("zoom-in", "zoom-out", "zoom-fit", "stage", "tree"):
                        break
                order = [active()]
                for _ in range(3):
                    tab()
                    order.append(active())
                self.assertEqual(order, ["zoom-in", "zoom-out", "zoom-fit", "stage"])
                # A click on the tree keeps the focus where the keys put it.
                ActionChains(self.driver).send_keys("]").perform()
                focused = self.driver.execute_script("return document.querySelector('.focus-node').dataset.value")
                tree = self.driver.find_element("id", "tree")
                ActionChains(self.driver).move_to_element_with_offset(  # from its centre to a corner clear of nodes
                    tree, 12 - tree.size["width"] // 2, tree.size["height"] // 2 - 12).click().perform()
                self.assertEqual((active(), self.driver.execute_script(
                    "return document.querySelector('.focus-node').dataset.value")), ("stage", focused))
                tab()
                past = active()
                self.assertNotIn(past, ("zoom-in", "zoom-out", "zoom-fit", "stage", "tree", "BODY"))
                back = []
                for _ in range(3):
                    tab(back=True)
                    back.append(active())
                self.assertEqual(back, ["stage", "zoom-fit", "zoom-out"])

    def test_fit_shows_every_node(self):
        """After Fit every node of 300 has its mark inside the view, and the
        node in hand a readable label; the overview shown before it moves
        the view by keyboard, and its frame is 8 px at least."""
        many = numbers(random.Random(5).sample(range(1, 10**6), 10**4))
        for name, values, viewport in (("300", numbers(RANDOM_300), (1366, 900)), ("10^4", many, (1366, 900)),
                                       ("10^4", many, (375, 667)), ("300", numbers(RANDOM_300), (320, 568))):
            with self.subTest("the overview's frame", tree=name, viewport=viewport):
                set_viewport(self.driver, *viewport)
                self.open(values, "#walk-40")
                self.assertTrue(self.driver.find_element("id", "overview").is_displayed())
                frame = self.driver.execute_script(
                    "return document.getElementById('overview-view').getBoundingClientRect().toJSON()")
                self.assertGreaterEqual(min(frame["width"], frame["height"]), 8)
            if name == "10^4" and viewport[0] > 1000:
                with self.subTest("Fit spreads the rows down the view", tree=name, viewport=viewport):
                    self.driver.find_element("id", "zoom-fit").click()
                    self.assertGreater(self.driver.execute_script("""
                        const tree = document.getElementById('tree').getBoundingClientRect();
                        const marks = Array.from(document.querySelectorAll('#nodes .node rect'),
                                                 (rect) => rect.getBoundingClientRect());
                        return (Math.max(...marks.map((m) => m.bottom)) - Math.min(...marks.map((m) => m.top))) /
                          tree.height;
                    """), 0.5)
        set_viewport(self.driver, 1366, 900)
        data = numbers(RANDOM_300)
        self.open(data, "#walk-40")
        overview = self.driver.find_element("id", "overview")
        before = self.driver.execute_script("return WalkView.inspect().camera")
        overview.send_keys(Keys.ARROW_RIGHT)
        after = self.driver.execute_script("return WalkView.inspect().camera")
        self.assertGreater(after["x"], before["x"])
        self.assertEqual(self.state()["hash"], "#walk-40", "the overview's arrow stepped the walk")
        self.driver.find_element("id", "zoom-fit").click()
        outside = self.driver.execute_script("""
            const tree = document.getElementById('tree').getBoundingClientRect();
            const marks = Array.from(document.querySelectorAll('#nodes .node rect'), (rect) => rect.getBoundingClientRect());
            return [marks.length, marks.filter((m) => m.width < 2 || m.left < tree.left || m.right > tree.right ||
                                                       m.top < tree.top || m.bottom > tree.bottom).length];
        """)
        self.assertEqual(outside, [len(RANDOM_300), 0])
        callout = self.driver.find_element("css selector", ".callout[data-callout~='hand'] text")
        self.assertEqual(int(callout.text), self.hand())
        self.assertGreaterEqual(callout.rect["height"], LABEL_LEAST)
        # A mark under the pointer, or at the view's middle once moved by keys, is labelled.
        stage = self.driver.find_element("id", "stage")
        stage.send_keys(Keys.SHIFT + Keys.ARROW_LEFT)
        self.assertTrue(self.driver.find_elements("css selector", ".callout[data-callout~='hover']"))
        # The labels beside marks keep clear of each other.
        for width, height in ((1366, 900), (375, 667)):
            for k in (300, 600, 900):
                set_viewport(self.driver, width, height)
                self.open(data, "#walk-%d" % k)
                self.driver.find_element("id", "zoom-fit").click()
                with self.subTest("labels apart", viewport=width, step=k):
                    self.assertEqual(self.driver.execute_script("""
                        const boxes = Array.from(document.querySelectorAll('.callout:not([hidden]) rect'),
                                                 (rect) => rect.getBoundingClientRect());
                        return boxes.flatMap((a, i) => boxes.slice(i + 1).filter((b) =>
                            a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)).length;
                    """), 0)

    def focused(self):
        """The node the tree's view names as its active descendant: its
        label, its ring's box inside the tree's view, its label beside a
        mark where nodes are marks, and whether the view has the focus."""
        return self.driver.execute_script("""
            const stage = document.getElementById('stage');
            const ring = document.getElementById(stage.getAttribute('aria-activedescendant') || '');
            if (!ring || ring.hidden) return null;
            const tree = document.getElementById('tree').getBoundingClientRect(), box = ring.getBoundingClientRect();
            const callout = document.querySelector(".callout[data-callout~='focus']:not([hidden]) text");
            return { label: ring.getAttribute('aria-label'), active: document.activeElement === stage,
                     inside: box.left >= tree.left && box.right <= tree.right && box.top >= tree.top &&
                       box.bottom <= tree.bottom && box.width > 0,
                     callout: callout ? callout.textContent : null };
        """)

    def test_the_focus_among_the_nodes(self):
        """In the tree's view the focus starts at the node in hand and the
        keys move it in value order and up and down the tree: its label the
        node's value, in view, beside its mark where nodes are marks; the
        arrow still steps the walk."""
        set_viewport(self.driver, 1366, 900)
        left, right = search_tree(RANDOM_300)
        parent = {child: up for side in (left, right) for up, child in side.items()}
        ordered = sorted(RANDOM_300)
        moves = {"]": lambda v: ordered[min(ordered.index(v) + 1, len(ordered) - 1)],
                 "[": lambda v: ordered[max(ordered.index(v) - 1, 0)],
                 "u": lambda v: parent.get(v, v), "l": lambda v: left.get(v, v), "r": lambda v: right.get(v, v)}
        keys = "]]][ulrluu" + "]" * 12 + "lll" + "[" * 12 + "r"
        data = numbers(RANDOM_300)
        # After Fit, nodes marks; and at the view it opens with, labels and
        # only part of the tree, which the focus brings into view.
        for name, fitted in (("marks", True), ("labels", False)):
            with self.subTest(name):
                self.open(data, "#walk-40")
                if fitted:
                    self.driver.find_element("id", "zoom-fit").click()
                stage = self.driver.find_element("id", "stage")
                self.driver.execute_script("arguments[0].focus()", stage)
                at = self.hand()
                self.assertEqual(self.focused()["label"], str(at), "the focus starts at the node in hand")
                for i, key in enumerate(keys):
                    stage.send_keys(key)
                    at = moves[key](at)
                    focused = self.focused()
                    self.assertEqual(focused["label"], str(at), (i, key))
                    self.assertTrue(focused["inside"], (i, key))
                    self.assertEqual(focused["callout"], str(at) if fitted else None, (i, key))
                stage.send_keys(Keys.ARROW_RIGHT)
                self.assertEqual(self.state()["hash"], "#walk-41")
                self.assertEqual(self.focused()["label"], str(at), "a step moved the focus")
                self.assertTrue(self.focused()["active"])
                self.assertEqual(self.driver.execute_script(
                    "return WalkView.inspect().scale < 12 / 14"), fitted)
        # Away from the tree's view, the focus among its nodes is gone.
        self.driver.find_element("id", "forward").click()
        self.assertIsNone(self.focused())
        self.assertEqual(self.severe(), [])

    def test_step_keys_wherever_the_focus_is(self):
        self.open(b"50 30 x 70 20 40 0\n", "#walk-5")
        self.driver.find_element("id", "to-walk").click()
        self.assertEqual(self.state()["hash"], "#walk-5", "the link to the part shown went to its first step")
        self.driver.find_element("id", "forward").click()
        self.assertEqual(self.state()["hash"], "#walk-6")
        active = self.driver.switch_to.active_element
        for key, step in ((Keys.ARROW_RIGHT, 7), (Keys.PAGE_DOWN, 8), (Keys.PAGE_UP, 7), (Keys.END, 22),
                          (Keys.HOME, 1)):
            active.send_keys(key)
            self.assertEqual(self.state()["hash"], "#walk-%d" % step, key)

    def test_a_phone_shows_the_step(self):
        """At 375 by 667 the first screen holds the node in hand, the step's
        words, the code's marked line and the stack's top; at 768 by 1024
        the tree, the stack and the code are all in view."""
        reduce_motion(self.driver, True)
        self.addCleanup(reduce_motion, self.driver, False)
        seen = """
            const box = arguments[0].getBoundingClientRect();
            return box.height > 0 && box.top >= 0 && box.bottom <= innerHeight + 0.5 && box.left >= 0 &&
              box.right <= innerWidth + 0.5;
        """
        for width, height, address in ((375, 667, "#walk-48"), (375, 667, "#walk-12"), (320, 568, "#walk-12"),
                                       (768, 1024, "#walk-48")):
            set_viewport(self.driver, width, height)
            self.open(numbers(CHAIN), address)
            for selector in ("#hand-ring", "#words", "#code span.current", "#stack li.top", "#tree"):
                with self.subTest(viewport=(width, height), step=address, element=selector):
                    element = self.driver.find_element("css selector", selector)
                    self.assertTrue(self.driver.execute_script(seen, element))
            with self.subTest("the code's lines whole, in readable letters", viewport=(width, height)):
                self.assertEqual(self.driver.execute_script("""
                    const code = document.getElementById('code');
                    return [code.scrollWidth <= code.clientWidth, parseFloat(getComputedStyle(code).fontSize) >= 12];
                """), [True, True])
            if width == 768:
                with self.subTest("the whole code at 768"):
                    self.assertTrue(self.driver.execute_script(seen, self.driver.find_element("id", "code")))

    def test_the_printed_list_is_not_an_atomic_live_region(self):
        """Each print is told by the step's words; no live region that is
        read whole holds the list of values printed."""
        data = b"50 30 70 20 40 0\n"
        self.open(data, "#walk-21")
        printed = run(["-q"], data).strip()
        self.assertIn(printed, self.state()["values"])
        self.driver.execute_cdp_cmd("Accessibility.enable", {})
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        texts = []
        for node in nodes:
            props = {prop["name"]: prop["value"].get("value") for prop in node.get("properties", [])}
            if props.get("live") in ("polite", "assertive") and props.get("atomic") and "backendDOMNodeId" in node:
                remote = self.driver.execute_cdp_cmd("DOM.resolveNode", {"backendNodeId": node["backendDOMNodeId"]})
                text = self.driver.execute_cdp_cmd("Runtime.callFunctionOn", {
                    "objectId": remote["object"]["objectId"], "returnByValue": True,
                    "functionDeclaration": "function () { return this.textContent; }"})
                texts.append(text["result"]["value"])
        self.assertTrue(texts, "the step's words are a live region")
        self.assertFalse([text for text in texts if printed in text])
        self.assertIn("print 50", self.state()["words"])

    def test_a_field_left_out_of_the_address_is_told(self):
        """An address's field that names no step, a second step and a field
        of no kind this page reads are left out of the address, and the
        words beside the step's say so; an address with none says nothing."""
        page = run(["--html"], b"50 30 70 20 40 0\n")
        for address, shown, told in (("#bogus", "#grow-1", "bogus"), ("#walk-abc", "#grow-1", "walk-abc"),
                                     ("#grow-3&walk-5", "#grow-3", "walk-5"), ("#walk-5", "#walk-5", None)):
            self.open(None, address, page=page)
            note = self.driver.find_element("id", "dropped-words")
            with self.subTest(address, what="the step"):
                self.assertEqual(self.state()["hash"], shown)
            with self.subTest(address, what="the words"):
                self.assertEqual(note.text if note.is_displayed() else None,
                                 told and note.text)
                if told:
                    self.assertIn("\u201c%s\u201d" % told, note.text)

    def test_the_printed_list_reads_evenly(self):
        """The values printed fill each line of their box but the last, as
        far as the next value leaves room; the newest one's mark stands
        apart from the value before it."""
        for width, height in ((1366, 900), (375, 667)):
            set_viewport(self.driver, width, height)
            self.open(numbers(RANDOM_300), "#walk-900")
            lines, room, newest = self.driver.execute_script("""
                const values = document.getElementById('values');
                const range = document.createRange();
                range.selectNodeContents(values);
                const ends = new Map();
                for (const box of range.getClientRects()) {
                  if (box.width > 0) ends.set(Math.round(box.bottom), Math.max(ends.get(Math.round(box.bottom)) || 0, box.right));
                }
                const probe = values.appendChild(document.createElement('span'));
                probe.textContent = ' -0000';
                const widest = probe.getBoundingClientRect().width;
                probe.remove();
                const mark = values.querySelector('mark');
                const before = mark.previousSibling.previousSibling || mark.previousSibling;
                range.selectNodeContents(before);
                const end = Array.from(range.getClientRects()).pop();
                const at = mark.getBoundingClientRect();
                return [Array.from(ends.values()).slice(0, -1), values.getBoundingClientRect().right - widest,
                        at.top > end.bottom - 1 || at.left - 2 - end.right];
            """)
            with self.subTest("lines full", viewport=width):
                self.assertTrue(lines)
                self.assertEqual([end for end in lines if end < room], [])
            with self.subTest("the newest apart", viewport=width):
                self.assertTrue(newest is True or newest >= 2, newest)
            with self.subTest("the newest in view of its box", viewport=width):
                self.assertTrue(self.driver.execute_script(IN_PANEL, "#values mark", "values-scroller"))

    def test_the_hand_moves_briefly_and_not_at_all_without_motion(self):
        self.open(b"50 30 70 0\n", "#walk-3")
        duration = "return parseFloat(getComputedStyle(document.getElementById('hand')).transitionDuration)"
        self.assertTrue(0 < self.driver.execute_script(duration) <= 0.2)
        reduce_motion(self.driver, True)
        self.addCleanup(reduce_motion, self.driver, False)
        self.assertEqual(self.driver.execute_script(duration), 0)

    def test_reflow_at_320_and_at_200_percent(self):
        data = numbers(RANDOM_300)
        set_viewport(self.driver, 320, 640)
        self.open(data, "#walk-40")
        self.assertLessEqual(self.driver.execute_script(
            "return document.documentElement.scrollWidth - document.documentElement.clientWidth"), 0)
        # At 200% on 1366 by 768: the words, the node in hand, the stack's top.
        set_viewport(self.driver, 1366, 768, zoom=2)
        self.open(data, "#walk-40")
        settle(self.driver)
        for element in ("words", "hand-ring"):
            box = self.driver.execute_script(
                "return arguments[0].getBoundingClientRect().toJSON()", self.driver.find_element("id", element))
            self.assertLessEqual(box["bottom"], 768 / 2, element)
        top = self.driver.find_element("css selector", "#stack li.top")
        box = self.driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()", top)
        self.assertLessEqual(box["bottom"], 768 / 2)
        self.assertGreaterEqual(box["top"], 0)

    def test_an_answer_that_pushes_the_tree_down_keeps_the_hand_on_the_screen(self):
        """A wrong answer's words push the tree down, most of it off a
        phone's first screen: the node in hand comes to rest in the part of
        the tree's view still on it."""
        page = run(["--html", "--slots", "3"], b"10 5 20 40 30 35 0\n")
        for viewport in ((320, 568), (390, 844)):
            with self.subTest(viewport=viewport):
                set_viewport(self.driver, *viewport)
                self.open(None, "#walk-13&try", page=page)
                settle(self.driver)
                wrong = self.driver.find_element("css selector", "#try .try-answers button")
                self.assertIn("push", wrong.text)
                self.driver.execute_script("arguments[0].click()", wrong)
                settle(self.driver)
                ring, tree, height = self.driver.execute_script(
                    "return [document.getElementById('hand-ring').getBoundingClientRect().toJSON(),"
                    " document.getElementById('tree').getBoundingClientRect().toJSON(), innerHeight]")
                self.assertEqual(self.state()["current"], 30)
                self.assertLessEqual(ring["bottom"], height)
                self.assertGreaterEqual(ring["top"], tree["top"])

    def test_contrast(self):
        for address in ("#walk-9", "#walk-40", "#grow-3"):
            with self.subTest(address):
                self.open(numbers(CHAIN + [0]) if address == "#walk-40" else b"50 30 x 70 20 40 0\n", address)
                self.assertEqual(self.driver.execute_script(CONTRAST), [])

    def test_keys_of_the_controls(self):
        self.open(b"50 30 x 70 20 40 0\n", "#walk-5")
        speed = self.driver.find_element("id", "speed")
        before = int(speed.get_attribute("value"))
        speed.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(int(speed.get_attribute("value")), before + 1)
        self.assertEqual(self.state()["hash"], "#walk-5", "the speed's arrows stepped the walk")
        self.assertRegex(speed.get_attribute("aria-valuetext"), r"^\d+ steps? a second$")
        self.assertEqual(self.driver.find_element("id", "slider").get_attribute("aria-valuetext"),
                         "step 5 of 22")
        # The numbers, by keyboard.
        go_to(self.driver, "#grow-1")
        self.assertTrue(self.driver.find_element("id", "summary").text.startswith("When all the numbers are in: "),
                        "the growing's summary, the whole tree's")
        items = self.driver.find_element("id", "items")
        items.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.state()["hash"], "#grow-2")
        items.send_keys(Keys.END)
        self.assertEqual(self.state()["hash"], "#grow-6")
        self.assertEqual(items.get_attribute("aria-activedescendant"), "item-6")
        # Keys zoom the tree.
        stage = self.driver.find_element("id", "stage")
        scale = self.driver.execute_script("return WalkView.inspect().scale")
        stage.send_keys("+")
        self.assertGreater(self.driver.execute_script("return WalkView.inspect().scale"), scale)

    def test_items_as_they_were_typed(self):
        self.open(b"-2147483648 5 caf\xc3\xa9 it's \xff\x01 0\n", "#walk-2")
        slot = self.driver.find_element("css selector", "#stack li.top .value")
        self.assertEqual(slot.text, "-2147483648")
        self.assertLessEqual(self.driver.execute_script(
            "return arguments[0].scrollWidth - arguments[0].clientWidth", slot), 0)
        go_to(self.driver, "#grow-3")
        texts = [element.text for element in self.driver.find_elements("css selector", "#items .item .text")]
        self.assertEqual(texts[2:5], ["caf\u00e9", "it's", "\\xff\\x01"])

    def test_an_injected_script_stays_text_or_is_refused(self):
        # The dialogue keeps an item's first 32 bytes, and the page shows them.
        item = b"</script><script>alert(1)</script>"
        page = self.open(b"1 " + item + b" 0\n", "#grow-2")
        self.assertEqual(self.severe(), [])
        shown = self.driver.find_elements("css selector", "#items .item .text")[1].text
        self.assertEqual(shown, item[:32].decode() + "...")
        # With the escaping undone, the script the item holds would run but
        # for the page's Content-Security-Policy.
        escaped = item[:32].decode().replace("<", "\\u003c").replace(">", "\\u003e")
        unescaped = page.replace(escaped, item[:32].decode())
        self.assertNotEqual(unescaped, page)
        self.open(None, "#grow-2", page=unescaped)
        with self.assertRaises(NoAlertPresentException):
            self.driver.switch_to.alert.text
        self.assertTrue(any("Content Security Policy" in entry["message"] for entry in self.severe()))

if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
