#!/usr/bin/env python3
"""The page that --html writes, measured in headless Chromium, for random
numbers and for a chain, at 10^3 numbers and at the most a page takes
(10^4): its bytes per node; the time from opening it to its tree and first
step drawn; a step of either part from key press to the next paint, and
the script's own part of a walk step (what its keydown's listeners take,
forced layout and all: the median, as a step that draws what comes into
view takes more, and the 95th percentile of the whole step bounds that); a jump
by address from the first step to one far on, to the next paint; and how
many steps a second play makes at its highest speed.

A key is pressed, and an address set, at the start of a frame, inside a
requestAnimationFrame callback, and the time is taken again by a task that
callback posts, which runs once that frame is painted: so the time is the
script's, the style's, the layout's and the paint's, not the wait for the
frame. Times are medians of --runs loads; a step's is the 95th percentile
of some hundreds of steps in each load.

Needs Debian's chromium, chromium-driver and python3-selenium, for the
system's /usr/bin/python3.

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
VIEWPORT = (1366, 768)

# Targets: a few hundred bytes a node; the tree drawn within a second of
# opening; a step within a frame at 60 Hz; a jump within a tenth of a second;
# play as fast as it says, give or take a tenth.
BYTES_PER_NODE_MAX = 300
DRAWN_MS_MAX = 1000
STEP_MS_MAX = 16
STEP_SCRIPT_MS_MAX = 2  # an eighth of the frame: the rest is the browser's style, layout and paint
JUMP_MS_MAX = 100
PLAY_SHARE_LEAST = 0.9

# From the start of a frame to the end of the next paint, of what arguments
# do: each is pressing a key on the page, or going to an address.
TIMED = """
const [actions, done] = [arguments[0], arguments[arguments.length - 1]];
const times = [], scripts = [];
const painted = () => new Promise((resolve) => requestAnimationFrame(() => {
  const start = performance.now();
  const action = actions[times.length];
  if (action.startsWith('#')) location.hash = action;
  else document.dispatchEvent(new KeyboardEvent('keydown', { key: action, bubbles: true }));
  scripts.push(performance.now() - start);
  setTimeout(() => { times.push(performance.now() - start); resolve(); }, 0);
}));
(async () => {
  while (times.length < actions.length) await painted();
  done([times, scripts]);
})();
"""

# Steps a second that play makes at its highest speed, over two seconds.
PLAYED = """
const done = arguments[arguments.length - 1];
const speed = document.getElementById('speed');
speed.value = speed.max;
speed.dispatchEvent(new Event('input'));
const from = WalkView.inspect().step;
document.getElementById('play').click();
setTimeout(() => {
  const to = WalkView.inspect().step;
  document.getElementById('play').click();
  done([to - from, Number(document.getElementById('speed-shown').textContent.split(' ')[0])]);
}, 2000);
"""

# From opening the page to its tree and first step drawn, and painted.
DRAWN = """
const done = arguments[arguments.length - 1];
requestAnimationFrame(() => setTimeout(() => {
  done(performance.getEntriesByName('bst-ready')[0].startTime);
}, 0));
"""


def orders(n):
    return {"random": random.Random(n).sample(range(1, 10**9), n), "chain": list(range(1, n + 1))}


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def measure(driver, path, steps):
    """(drawn ms, walk step ms, walk step script ms, growing step ms, jump ms,
    steps played, speed) for one load of the page at path."""
    driver.get("about:blank")
    driver.get("file://" + path + "#walk-1")
    drawn = driver.execute_async_script(DRAWN)
    times, scripts = driver.execute_async_script(TIMED, ["ArrowRight"] * 300)
    walk, script = percentile(times, 0.95), percentile(scripts, 0.5)
    driver.get("file://" + path + "#walk-1")
    jump = statistics.median(driver.execute_async_script(
        TIMED, ["#walk-%d" % (steps * k // 4) for k in (3, 1, 4, 2)])[0])
    driver.get("file://" + path + "#grow-1")
    grow = percentile(driver.execute_async_script(TIMED, ["ArrowRight"] * 300)[0], 0.95)
    played, speed = driver.execute_async_script(PLAYED)
    return drawn, walk, script, grow, jump, played, speed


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
        page_test.set_viewport(driver, *VIEWPORT)
        try:
            print("| order | numbers | page KiB | bytes/node | drawn ms | walk step ms | "
                  "walk step script ms (median) | growing step ms | jump ms | played a second |")
            print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
            for n in SIZES:
                for name, order in orders(n).items():
                    page = subprocess.run([args.program, "--html"],
                                          input=" ".join(map(str, order)).encode(),
                                          capture_output=True, check=True).stdout
                    steps = int(subprocess.run([args.program, "-q", "-t"],
                                               input=" ".join(map(str, order)).encode(),
                                               capture_output=True, check=True)
                                .stdout.split(b"\n")[-3].split()[0])
                    path = os.path.join(scratch, "%s-%d.html" % (name, n))
                    with open(path, "wb") as f:
                        f.write(page)
                    runs = [measure(driver, path, steps) for _ in range(args.runs)]
                    drawn, walk, script, grow, jump, played = (statistics.median(run[i] for run in runs)
                                                               for i in range(6))
                    speed = runs[0][6]
                    per_node = len(page) / n
                    print("| %s | %d | %.0f | %.0f | %.0f | %.1f | %.2f | %.1f | %.1f | %.0f of %d |"
                          % (name, n, len(page) / 1024, per_node, drawn, walk, script, grow, jump,
                             played / 2, speed))
                    checks = [(per_node <= BYTES_PER_NODE_MAX, "%.0f bytes a node" % per_node),
                              (drawn <= DRAWN_MS_MAX, "drawn in %.0f ms" % drawn),
                              (walk <= STEP_MS_MAX, "a walk step in %.1f ms" % walk),
                              (script <= STEP_SCRIPT_MS_MAX, "a walk step's script in %.2f ms" % script),
                              (grow <= STEP_MS_MAX, "a growing step in %.1f ms" % grow),
                              (jump <= JUMP_MS_MAX, "a jump in %.1f ms" % jump),
                              (played / 2 >= PLAY_SHARE_LEAST * speed,
                               "played %.0f steps a second of %d" % (played / 2, speed))]
                    missed += ["%s %d: %s" % (name, n, what) for held, what in checks if not held]
        finally:
            driver.quit()
    for miss in missed:
        print("missed: " + miss)
    if not missed:
        print("All the targets held: at most %d bytes a node, drawn within %d ms, a step within "
              "%d ms, its script within %d ms, a jump within %d ms, play at its speed." % (
                  BYTES_PER_NODE_MAX, DRAWN_MS_MAX, STEP_MS_MAX, STEP_SCRIPT_MS_MAX, JUMP_MS_MAX))
    return 1 if missed and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
