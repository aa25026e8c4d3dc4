#!/usr/bin/env python3
"""Takes the screenshots that the page's guide (docs/page.md) shows of the
page that --html writes, in headless Chromium, each shot a row of SHOTS: the
numbers typed, the program's options, the page's address, the viewport, the
picture written, and what is done on the page before the shot. With no SHOT
named, takes every shot of the guide; the phone shots (to look at, not for
the guide) only when named.

Usage: /usr/bin/python3 pictures/page/screenshot.py PATH-TO-BST-POSTORDER [--out DIR] [SHOT ...]
"""

import argparse
import collections
import contextlib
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

WORKED = b"50 30 70 20 40 0\n"
CHAIN = " ".join(str(v) for v in range(1, 26)).encode()
# A4's 210 mm less margins of 10 mm, at 96 pixels an inch.
A4_WIDTH = round((210 - 2 * 10) / 25.4 * 96)
# The lesson of the guide, at its third stop.
LESSON = ("#walk-14&stops=2:the%20root%20goes%20on%20the%20stack%20first,6:a%20leaf%20is%20printed%20at%20once,"
          "14:30%20is%20printed%20only%20once%20both%20its%20subtrees%20are,21:the%20root%20comes%20last")
# A course page holding the page in a frame of 480 by 320; {address} is the frame's.
COURSE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>A course</title></head>
<body style="margin: 0; padding: 12px 16px; font: 15px/1.4 Georgia, serif; background: #f4f1ea; color: #222">
<h2 style="margin: 0 0 4px">Week 5: post-order</h2>
<p style="margin: 0 0 8px">Step through the walk: which node is printed after 20?</p>
<iframe src="walk.html{address}" width="480" height="320" title="bst-postorder"
        style="border: 1px solid #999"></iframe>
</body></html>"""


@contextlib.contextmanager
def browser(scratch, width, height, features=(("prefers-reduced-motion", "reduce"),), media=""):
    """A headless Chromium with a profile in scratch, its viewport width by
    height, told the media features and the media type given; quit on leaving."""
    driver = page_test.start_browser(os.path.join(scratch, "profile"))
    try:
        page_test.set_viewport(driver, width, height)
        driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "media": media, "features": [{"name": name, "value": value} for name, value in features]})
        yield driver
    finally:
        driver.quit()


def answer(key):
    """An action: the key pressed on the page, as a reader answers."""
    return lambda driver: driver.find_element("tag name", "body").send_keys(key)


def click_in_order(values):
    """An action: the nodes of values clicked as a pointer does, then the
    keyboard's ring taken off the tree, as a pointer leaves it."""
    def act(driver):
        time.sleep(0.3)
        clicker = page_order_test.OrderPage()
        clicker.driver = driver
        for value in values:
            clicker.click(value)
        driver.execute_script("document.activeElement.blur()")
    return act


def whole_height(driver):
    """An action: the viewport as tall as the page, as the printer takes it."""
    time.sleep(0.3)
    page_test.set_viewport(driver, A4_WIDTH, driver.execute_script("return document.documentElement.scrollHeight"))


Shot = collections.namedtuple("Shot", "name numbers options address viewport out action features media host readme",
                              defaults=(None, (("prefers-reduced-motion", "reduce"),), "", None, True))
DARK = (("prefers-color-scheme", "dark"), ("prefers-reduced-motion", "reduce"))
# The post-order's first six, and 50 clicked after them, too soon.
ORDER_CLICKS = [10, 25, 20, 35, 45, 40, 50]
ORDER_NUMBERS = b"50 30 70 20 40 60 80 10 25 35 45 65\n"
TRY_NUMBERS = b"50 30 70 20 40 60\n"

SHOTS = [
    # A chain of 25 at step 48: four nodes past the stack, the walk holding the
    # deepest and its parent, three links of the tree lent.
    Shot("page", CHAIN, [], "#walk-48", (1366, 768), "screenshot.png"),
    # What does the walk do next? after step 8, 20 popped from 30's left,
    # "print" answered and told that 30 before its right subtree is in-order.
    Shot("try", TRY_NUMBERS, [], "#walk-8&try", (1366, 768), "screenshot_try.png", answer("5")),
    Shot("try-phone", TRY_NUMBERS, [], "#walk-8&try", (390, 844), "screenshot_try-phone.png", answer("5"),
         readme=False),
    # Click the post-order: the first six clicked, one miss on the way told why.
    Shot("order", ORDER_NUMBERS, [], "#order", (1366, 768), "screenshot-order.png", click_in_order(ORDER_CLICKS)),
    Shot("order-phone", ORDER_NUMBERS, [], "#order", (390, 844), "screenshot-order-phone.png",
         click_in_order(ORDER_CLICKS), readme=False),
    # The worked example embedded at step 10 in a frame of a course page.
    Shot("embed", WORKED, [], "#embed&walk-10", (516, 406), "screenshot-embed.png", host=COURSE),
    # The worked example's walk at its third stop of four, the stop's note after the step's words.
    Shot("lesson", WORKED, [], LESSON, (1280, 640), "lesson.png"),
    # The worked example's walk from step 9 to 14 as the browser prints it on A4.
    Shot("storyboard", WORKED, [], "#walk-1&storyboard=9-14", (A4_WIDTH, 1000), "screenshot-storyboard.png",
         whole_height, features=(), media="print"),
    # The chain of 25 at step 48 in the dark scheme.
    Shot("dark", CHAIN, [], "#walk-48", (1366, 768), "screenshot-dark.png", features=DARK),
]


def take(program, shot, out_dir):
    """Writes the page of shot's numbers and options, opens it (in its host
    page if it has one) at shot's address, does shot's action and saves the
    picture as out_dir/shot.out."""
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "walk.html")
        with open(page, "wb") as f:
            f.write(subprocess.run([program, "--html", *shot.options], input=shot.numbers, capture_output=True,
                                   check=True).stdout)
        address = "file://" + page + shot.address
        if shot.host:
            address = "file://" + os.path.join(scratch, "host.html")
            with open(os.path.join(scratch, "host.html"), "w") as f:
                f.write(shot.host.format(address=shot.address.replace("&", "&amp;")))
        with browser(scratch, *shot.viewport, features=shot.features, media=shot.media) as driver:
            driver.get(address)
            if shot.action:
                shot.action(driver)
            time.sleep(0.5)
            driver.save_screenshot(os.path.join(out_dir, shot.out))


def main():
    names = [shot.name for shot in SHOTS]
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program", help="the bst-postorder to write the pages")
    parser.add_argument("shots", nargs="*", metavar="SHOT",
                        help="of " + ", ".join(names) + "; every shot of the guide if none")
    parser.add_argument("--out", default=HERE, help="where the pictures go (this folder, the guide's, if not said)")
    args = parser.parse_intermixed_args()
    unknown = [name for name in args.shots if name not in names]
    if unknown:
        parser.error("no shot named '%s' (the shots: %s)" % (unknown[0], ", ".join(names)))
    chosen = [shot for shot in SHOTS if shot.name in args.shots or not args.shots and shot.readme]
    for shot in chosen:
        take(os.path.abspath(args.program), shot, os.path.abspath(args.out))
        print(os.path.join(args.out, shot.out))


if __name__ == "__main__":
    main()
