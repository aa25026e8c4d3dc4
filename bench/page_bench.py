#!/usr/bin/env python3
"""The page that --html writes, measured in headless Chromium: its bytes per
node, the time from opening it to its first step drawn, and the time a step
of the walk takes to show, for random numbers and for a chain, at 10^3
numbers and at the most a page takes (10^4).

Needs Debian's chromium, chromium-driver and python3-selenium, for the
system's /usr/bin/python3. Times are medians of --runs loads.

Usage: page_bench.py --program PATH [--runs N] [--check]
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pictures", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "app", "tests"))

import page_test  # noqa: E402

SIZES = [1000, 10000]

# Targets: a few hundred bytes a node, loaded within a few seconds, and a
# step shown well within a frame of play at the fastest speed (50 a second).
BYTES_PER_NODE_MAX = 300
LOAD_SECONDS_MAX = 3.0
STEP_MS_MAX = 20.0

# Steps forward, as the Forward button takes them, timed in the page.
TIME_STEPS = """
const forward = document.getElementById('forward');
const start = performance.now();
for (let i = 0; i < arguments[0]; i++) forward.click();
return (performance.now() - start) / arguments[0];
"""


def orders(n):
    return {"random": random.Random(n).sample(range(1, 10**9), n), "chain": list(range(1, n + 1))}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--check", action="store_true", help="exit 1 when a target is missed")
    args = parser.parse_args()
    missing = page_test.browser_missing()
    if missing:
        print("page_bench: " + missing, file=sys.stderr)
        return 77
    missed = []
    with tempfile.TemporaryDirectory() as scratch:
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        try:
            print("| order | numbers | page KiB | bytes/node | load s | ms/step |")
            print("|---|---:|---:|---:|---:|---:|")
            for n in SIZES:
                for name, order in orders(n).items():
                    page = subprocess.run([args.program, "--html"],
                                          input=" ".join(map(str, order)).encode(),
                                          capture_output=True, check=True).stdout
                    path = os.path.join(scratch, "%s-%d.html" % (name, n))
                    with open(path, "wb") as f:
                        f.write(page)
                    loads, steps = [], []
                    for _ in range(args.runs):
                        driver.get("about:blank")
                        driver.get("file://" + path + "#walk-1")
                        loads.append(driver.execute_script(
                            "return performance.getEntriesByName('bst-ready')[0].startTime") / 1000)
                        steps.append(driver.execute_script(TIME_STEPS, 200))
                    load, step = statistics.median(loads), statistics.median(steps)
                    per_node = len(page) / n
                    print("| %s | %d | %.0f | %.0f | %.2f | %.2f |"
                          % (name, n, len(page) / 1024, per_node, load, step))
                    if per_node > BYTES_PER_NODE_MAX:
                        missed.append("%s %d: %.0f bytes a node" % (name, n, per_node))
                    if load > LOAD_SECONDS_MAX:
                        missed.append("%s %d: loaded in %.2f s" % (name, n, load))
                    if step > STEP_MS_MAX:
                        missed.append("%s %d: %.2f ms a step" % (name, n, step))
        finally:
            driver.quit()
    for miss in missed:
        print("missed: " + miss)
    if not missed:
        print("All the targets held: at most %d bytes a node, loaded within %.1f s, a step "
              "within %.0f ms." % (BYTES_PER_NODE_MAX, LOAD_SECONDS_MAX, STEP_MS_MAX))
    return 1 if missed and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
