#!/usr/bin/env python3
"""Takes the README's screenshot of Click the post-order: twelve numbers at
#order, the first six of the post-order clicked, one miss on the way told
why, in headless Chromium at 1366 by 768; with --phone, at 390 by 844.

Usage: /usr/bin/python3 pictures/page/screenshot_order.py PATH-TO-BST-POSTORDER OUT.png [--phone]
"""

import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "tests"))

import page_order_test  # noqa: E402
import page_test  # noqa: E402

NUMBERS = b"50 30 70 20 40 60 80 10 25 35 45 65\n"
# The first six of the post-order, and 50 clicked after them, too soon.
CLICKS = [10, 25, 20, 35, 45, 40, 50]


def main(program, out, phone):
    page_test.PROGRAM = program
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "walk.html")
        with open(page, "wb") as f:
            f.write(subprocess.run([program, "--html"], input=NUMBERS, capture_output=True, check=True).stdout)
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        try:
            page_test.set_viewport(driver, *((390, 844) if phone else (1366, 768)))
            page_test.reduce_motion(driver, True)
            driver.get("file://" + page + "#order")
            time.sleep(0.3)
            clicker = page_order_test.OrderPage()
            clicker.driver = driver
            for value in CLICKS:
                clicker.click(value)
            # The keyboard's ring off the tree, as a pointer leaves it.
            driver.execute_script("document.activeElement.blur()")
            time.sleep(0.5)
            driver.save_screenshot(out)
        finally:
            driver.quit()


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), "--phone" in sys.argv[3:])
