#!/usr/bin/env python3
"""The web page, with the program inside it, measured in headless Chromium
from file://: its bytes; the time from opening it to the worked example's
tree and first step drawn (the program compiled and run twice first); and
the time from Enter in the field of numbers to the tree and first step of
those numbers drawn, at 10^2, 10^3 and 10^4 random numbers.

Enter is pressed at the start of a frame, inside a requestAnimationFrame
callback, and the time is taken once the page has shown the new run, by a
task posted from the frame after it, which runs once that frame is painted:
so the time is the program's two runs, the data's parsing, the drawing and
the paint. Times are medians of --runs loads.

Needs Debian's chromium, chromium-driver and python3-selenium, for the
system's /usr/bin/python3, and the page that the web preset builds.

Usage: web_bench.py --page PATH [--runs N] [--check]
"""

import argparse
import os
import random
import statistics
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pictures", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "app", "tests"))

import page_test  # noqa: E402

SIZES = [100, 1000, 10000]
VIEWPORT = (1366, 768)

# Targets: the file within 400 KB; open to drawn within a second; Enter to
# drawn within 2 s at the page's most numbers, 10^4.
PAGE_BYTES_MAX = 400 * 1000
OPENED_MS_MAX = 1000
ENTERED_MS_MAX = 2000

# From opening the page to its first run drawn, and painted.
OPENED = """
const done = arguments[arguments.length - 1];
const wait = () => {
  if (typeof WebView !== 'object' || WebView.inspect().shows < 1) { setTimeout(wait, 5); return; }
  requestAnimationFrame(() => setTimeout(() => {
    const marks = performance.getEntriesByName('bst-ready');
    done(marks[marks.length - 1].startTime);
  }, 0));
};
wait();
"""

# From Enter in the field, at the start of a frame, to the run it starts
# shown and painted.
ENTERED = """
const [numbers, done] = [arguments[0], arguments[arguments.length - 1]];
const field = document.getElementById('numbers');
field.value = numbers;
const before = WebView.inspect().shows;
requestAnimationFrame(() => {
  const start = performance.now();
  field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
  const wait = () => {
    if (WebView.inspect().shows === before) { requestAnimationFrame(wait); return; }
    requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
  };
  wait();
});
"""


def numbers(n, run):
    return " ".join(map(str, random.Random(n * 1000 + run).sample(range(1, 10**9), n)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    args = parser.parse_args()
    missing = page_test.browser_missing()
    if missing:
        print("web_bench: " + missing, file=sys.stderr)
        return 77
    page = os.path.abspath(args.page)
    size = os.path.getsize(page)
    missed = [] if size <= PAGE_BYTES_MAX else ["the page is %d bytes" % size]
    with tempfile.TemporaryDirectory() as scratch:
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        page_test.set_viewport(driver, *VIEWPORT)
        try:
            opened, entered = [], {n: [] for n in SIZES}
            for run in range(args.runs):
                driver.get("about:blank")
                driver.get("file://" + page)
                opened.append(driver.execute_async_script(OPENED))
                for n in SIZES:
                    entered[n].append(driver.execute_async_script(ENTERED, numbers(n, run)))
        finally:
            driver.quit()
    opened = statistics.median(opened)
    print("| page KB | opened to drawn ms | " +
          " | ".join("Enter to drawn ms, %d numbers" % n for n in SIZES) + " |")
    print("|---:|---:|" + "---:|" * len(SIZES))
    print("| %.0f | %.0f | " % (size / 1000, opened) +
          " | ".join("%.0f" % statistics.median(entered[n]) for n in SIZES) + " |")
    if opened > OPENED_MS_MAX:
        missed.append("opened to drawn in %.0f ms" % opened)
    most = statistics.median(entered[SIZES[-1]])
    if most > ENTERED_MS_MAX:
        missed.append("Enter to drawn in %.0f ms at %d numbers" % (most, SIZES[-1]))
    for miss in missed:
        print("missed: " + miss)
    if not missed:
        print("All the targets held: at most %d KB, opened to drawn within %d ms, Enter to drawn "
              "within %d ms at %d numbers." % (PAGE_BYTES_MAX // 1000, OPENED_MS_MAX,
                                                ENTERED_MS_MAX, SIZES[-1]))
    return 1 if missed and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
