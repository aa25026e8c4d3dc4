#!/usr/bin/env python3
"""Takes the README's screenshot of "What does the walk do next?": the
worked example 50 30 70 20 40 60 after step 8, 20 popped from 30's left,
where "print" has been answered and told that printing 30 before its right
subtree is in-order, in headless Chromium at 1366 by 768 (and with --phone
at 390 by 844, to look at, not for the README).

Usage: /usr/bin/python3 pictures/page/screenshot_try.py PATH-TO-BST-POSTORDER OUT.png [--phone]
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

NUMBERS = b"50 30 70 20 40 60\n"
STEP = "#walk-8&try"
ANSWER = "5"  # print


def main(program, out, phone):
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "walk.html")
        with open(page, "wb") as f:
            f.write(subprocess.run([program, "--html"], input=NUMBERS, capture_output=True,
                                   check=True).stdout)
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        try:
            page_test.set_viewport(driver, *((390, 844) if phone else (1366, 768)))
            page_test.reduce_motion(driver, True)
            driver.get("file://" + page + STEP)
            driver.find_element("tag name", "body").send_keys(ANSWER)
            time.sleep(0.5)
            driver.save_screenshot(out)
        finally:
            driver.quit()


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), "--phone" in sys.argv[3:])
