#!/usr/bin/env python3
"""Takes the screenshot of the web page that the README and the page's guide
show: numbers typed into it, a repeat and a word among them, Enter pressed,
and the walk at a step on, in headless Chromium at 1366 by 768.

Usage: /usr/bin/python3 web/screenshot.py PATH-TO-WEB-PAGE OUT.png
"""

import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pictures", "page"))

from screenshot import browser  # noqa: E402  (the page's screenshots', ahead of this file on the path)
from selenium.webdriver.common.keys import Keys  # noqa: E402

NUMBERS = "60 30 80 20 45 70 90 40 50 x 45 65 75 95"
STEP = "walk-12"


def shows(driver):
    return driver.execute_script("return WebView.inspect().shows")


def main(page, out):
    with tempfile.TemporaryDirectory() as scratch:
        with browser(scratch, 1366, 768) as driver:
            driver.get("file://" + page)
            while shows(driver) < 1:
                time.sleep(0.05)
            field = driver.find_element("id", "numbers")
            field.clear()
            field.send_keys(NUMBERS, Keys.ENTER)
            while shows(driver) < 2:
                time.sleep(0.05)
            driver.execute_script("location.hash = location.hash.replace(/grow-[0-9]+/, arguments[0])",
                                  STEP)
            time.sleep(0.5)
            driver.save_screenshot(out)


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]))
