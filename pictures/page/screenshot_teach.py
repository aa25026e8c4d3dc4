#!/usr/bin/env python3
"""Takes the README's screenshots for teachers, in headless Chromium: the
page of the worked example embedded at step 10 of the walk in a frame of 480
by 320 of a course page, and the page of a chain of 25 at step 48 in the dark
scheme at 1366 by 768.

Usage: /usr/bin/python3 pictures/page/screenshot_teach.py PATH-TO-BST-POSTORDER EMBED.png DARK.png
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

WORKED = b"50 30 70 20 40 0\n"
CHAIN = " ".join(str(v) for v in range(1, 26)).encode()
COURSE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>A course</title></head>
<body style="margin: 0; padding: 12px 16px; font: 15px/1.4 Georgia, serif; background: #f4f1ea; color: #222">
<h2 style="margin: 0 0 4px">Week 5: post-order</h2>
<p style="margin: 0 0 8px">Step through the walk: which node is printed after 20?</p>
<iframe src="walk.html#embed&amp;walk-10" width="480" height="320" title="bst-postorder"
        style="border: 1px solid #999"></iframe>
</body></html>"""


def write(path, program, numbers):
    with open(path, "wb") as f:
        f.write(subprocess.run([program, "--html"], input=numbers, capture_output=True, check=True).stdout)


def main(program, embed_out, dark_out):
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "walk.html")
        driver = page_test.start_browser(os.path.join(scratch, "profile"))
        try:
            page_test.reduce_motion(driver, True)
            write(page, program, WORKED)
            with open(os.path.join(scratch, "course.html"), "w") as f:
                f.write(COURSE)
            page_test.set_viewport(driver, 516, 406)
            driver.get("file://" + os.path.join(scratch, "course.html"))
            time.sleep(0.5)
            driver.save_screenshot(embed_out)
            write(page, program, CHAIN)
            driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": [
                {"name": "prefers-color-scheme", "value": "dark"}, {"name": "prefers-reduced-motion", "value": "reduce"}]})
            page_test.set_viewport(driver, 1366, 768)
            driver.get("about:blank")
            driver.get("file://" + page + "#walk-48")
            time.sleep(0.5)
            driver.save_screenshot(dark_out)
        finally:
            driver.quit()


if __name__ == "__main__":
    main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]))
