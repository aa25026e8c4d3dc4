#!/usr/bin/env python3
"""Takes the README's screenshot of a lesson: the worked example's walk at
its third stop of four, the stop's note after the step's words, in
headless Chromium at 1280 by 640.

Usage: /usr/bin/python3 pictures/page/lesson_screenshot.py PATH-TO-BST-POSTORDER OUT.png [WIDTH HEIGHT]
"""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import page_test  # noqa: E402

NUMBERS = b"50 30 70 20 40 0\n"
# The lesson of the README, at its third stop.
LESSON = ("#walk-14&stops=2:the%20root%20goes%20on%20the%20stack%20first,6:a%20leaf%20is%20printed%20at%20once,"
          "14:30%20is%20printed%20only%20once%20both%20its%20subtrees%20are,21:the%20root%20comes%20last")


def main(program, out, width=1280, height=640):
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "walk.html")
        with open(page, "wb") as f:
            f.write(subprocess.run([program, "--html"], input=NUMBERS, capture_output=True,
                                   check=True).stdout)
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        try:
            page_test.set_viewport(driver, width, height)
            page_test.reduce_motion(driver, True)
            driver.get("file://" + page + LESSON)
            time.sleep(0.5)
            driver.save_screenshot(out)
        finally:
            driver.quit()


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), *map(int, sys.argv[3:5]))
