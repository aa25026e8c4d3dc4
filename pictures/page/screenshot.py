#!/usr/bin/env python3
"""Takes the README's screenshot of the page: a chain of 25 numbers at step
48 of the walk, four nodes past the stack, the walk holding the deepest and
its parent and three links of the tree lent, in headless Chromium at 1366
by 768.

Usage: /usr/bin/python3 pictures/page/screenshot.py PATH-TO-BST-POSTORDER OUT.png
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

NUMBERS = " ".join(str(v) for v in range(1, 26)).encode()
STEP = "#walk-48"


def main(program, out):
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "walk.html")
        with open(page, "wb") as f:
            f.write(subprocess.run([program, "--html"], input=NUMBERS, capture_output=True,
                                   check=True).stdout)
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        try:
            page_test.set_viewport(driver, 1366, 768)
            page_test.reduce_motion(driver, True)
            driver.get("file://" + page + STEP)
            time.sleep(0.5)
            driver.save_screenshot(out)
        finally:
            driver.quit()


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
