#!/usr/bin/env python3
"""Takes the README's screenshot of a storyboard: the worked example's walk
from step 9 to 14 at storyboard=9-14, as the browser prints it (print media,
the width of an A4 sheet less its margins), in headless Chromium.

Usage: /usr/bin/python3 pictures/page/screenshot_storyboard.py PATH-TO-BST-POSTORDER OUT.png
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
ADDRESS = "#walk-1&storyboard=9-14"
# A4's 210 mm less margins of 10 mm, at 96 pixels an inch.
WIDTH = round((210 - 2 * 10) / 25.4 * 96)


def main(program, out):
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "walk.html")
        with open(page, "wb") as f:
            f.write(subprocess.run([program, "--html"], input=NUMBERS, capture_output=True, check=True).stdout)
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        try:
            page_test.set_viewport(driver, WIDTH, 1000)
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
            driver.get("file://" + page + ADDRESS)
            time.sleep(0.3)
            height = driver.execute_script("return document.documentElement.scrollHeight")
            page_test.set_viewport(driver, WIDTH, height)
            time.sleep(0.3)
            driver.save_screenshot(out)
        finally:
            driver.quit()


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
