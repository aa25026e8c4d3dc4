#!/usr/bin/env python3
"""Takes the README's screenshot of the page: the worked example at step 16
of the walk, in headless Chromium at 1280 by 800.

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

WORKED_EXAMPLE = b"50 30 70 20 40 0\n"
STEP = "#walk-16"


def main(program, out):
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "walk.html")
        with open(page, "wb") as f:
            f.write(subprocess.run([program, "--html"], input=WORKED_EXAMPLE, capture_output=True,
                                   check=True).stdout)
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        try:
            driver.set_window_size(1280, 800)
            driver.get("file://" + page + STEP)
            time.sleep(0.5)
            driver.save_screenshot(out)
        finally:
            driver.quit()


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
