// The view's geometry without a browser: what the view's controls leave
// clear and the part of it on the screen, the least move that brings a box
// into it, the whole tree's scale, and the overview's size and frame.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WalkFit = require("../walk_fit.js");

const inside = (inner, outer) => inner.left >= outer.left - 1e-6 && inner.right <= outer.right + 1e-6 &&
  inner.top >= outer.top - 1e-6 && inner.bottom <= outer.bottom + 1e-6;
const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
const onScreen = (box, cam) => ({ left: (box.x0 - cam.x) * cam.s, right: (box.x1 - cam.x) * cam.s,
                                  top: (box.y0 - cam.y) * cam.s, bottom: (box.y1 - cam.y) * cam.s });

// A desktop's view and a phone's, with the root's marker and the zoom
// buttons along the top and the overview in the lower right corner.
const VIEWS = [
  ["1366 wide", 1000, 700, [{ left: 6, top: 6, right: 500, bottom: 30 }, { left: 880, top: 6, right: 994, bottom: 36 },
                            { left: 830, top: 580, right: 994, bottom: 694 }]],
  ["a phone", 355, 260, [{ left: 6, top: 6, right: 250, bottom: 60 }, { left: 250, top: 6, right: 349, bottom: 36 },
                         { left: 230, top: 170, right: 349, bottom: 254 }]],
  ["nothing over it", 300, 200, []],
];

test("the clear part of the view overlaps no cover and keeps most of the view", () => {
  for (const [name, w, h, covers] of VIEWS) {
    const clear = WalkFit.clearOf(w, h, covers, 8);
    assert.ok(inside(clear, { left: 0, top: 0, right: w, bottom: h }), name);
    for (const cover of covers) assert.ok(!overlaps(clear, cover), `${name}: ${JSON.stringify(cover)}`);
    assert.ok((clear.right - clear.left) * (clear.bottom - clear.top) >= 0.4 * w * h, name);
  }
});

test("following moves the camera least and brings the box into the clear part", () => {
  const clear = { left: 10, top: 40, right: 310, bottom: 200 };
  const rows = [
    // [camera, box, expected camera]
    [{ x: 0, y: 0, s: 1 }, { x0: 50, y0: 60, x1: 100, y1: 100 }, { x: 0, y: 0, s: 1 }],  // in already
    [{ x: 0, y: 0, s: 1 }, { x0: 400, y0: 60, x1: 450, y1: 100 }, { x: 140, y: 0, s: 1 }],  // right of it
    [{ x: 0, y: 0, s: 2 }, { x0: -50, y0: -30, x1: -10, y1: 0 }, { x: -55, y: -50, s: 2 }],  // up and left
    [{ x: 0, y: 0, s: 1 }, { x0: 0, y0: 0, x1: 1000, y1: 50 }, { x: 340, y: -40, s: 1 }],  // too wide: centred
  ];
  for (const [cam, box, expected] of rows) {
    const moved = WalkFit.follow(cam, box, clear);
    assert.deepEqual(moved, { ...expected, sy: expected.s }, JSON.stringify(box));
    if (WalkFit.fits(box, clear, cam.s)) assert.ok(inside(onScreen(box, moved), clear), JSON.stringify(box));
  }
});

test("the part on the screen cuts the clear part where it holds the least asked, else leaves it whole", () => {
  const clear = { left: 6, top: 40, right: 300, bottom: 250 };
  const rows = [
    // [the band on the screen, least, expected]
    [[-1000, 1000], 30, clear],  // all of the view on the screen
    [[-100, 120], 30, { left: 6, top: 40, right: 300, bottom: 114 }],  // its foot below the screen's
    [[150, 900], 30, { left: 6, top: 156, right: 300, bottom: 250 }],  // its head scrolled above it
    [[-100, 60], 30, clear],  // too little on the screen for the ring: all of it, to be scrolled to
    [[400, 900], 30, clear],  // none of it on the screen
  ];
  for (const [[top, bottom], least, expected] of rows) {
    const cut = WalkFit.onScreen(clear, top, bottom, 6, least);
    assert.deepEqual(cut, expected, `${top}..${bottom}`);
    assert.ok(inside(cut, clear));
  }
});

test("the whole tree fits the clear part at any shape, labels readable or not", () => {
  const clear = { left: 8, top: 44, right: 347, bottom: 252 };
  for (const box of [{ x0: -20, y0: -24, x1: 140000, y1: 480000 },  // a chain of ten thousand
                     { x0: -20, y0: -24, x1: 4000, y1: 600 }, { x0: 0, y0: 0, x1: 30, y1: 30 }]) {
    const cam = WalkFit.whole(box, clear, 1.5);
    assert.ok(cam.s <= 1.5);
    const shown = onScreen(box, cam);
    assert.ok(inside(shown, clear), JSON.stringify(box));
    // It fills the clear part along one axis, or is at the largest scale.
    const fill = Math.max((shown.right - shown.left) / (clear.right - clear.left),
                          (shown.bottom - shown.top) / (clear.bottom - clear.top));
    assert.ok(cam.s === 1.5 || Math.abs(fill - 1) < 1e-9, JSON.stringify(box));
  }
  assert.ok(WalkFit.readable(12 / 14, 14, 12));
  assert.ok(!WalkFit.readable(11.9 / 14, 14, 12));
});

test("the overview keeps the tree's shape within its limits, and its frame is never smaller than the least", () => {
  const most = { w: 200, h: 140 }, least = 48;
  for (const box of [{ x0: 0, y0: 0, x1: 140000, y1: 480000 }, { x0: 0, y0: 0, x1: 480000, y1: 300 },
                     { x0: 0, y0: 0, x1: 600, y1: 400 }, { x0: -7.3, y0: -24, x1: 1003.1, y1: 313.7 }]) {
    const size = WalkFit.overviewSize(box, most, least);
    assert.ok(size.w >= least && size.h >= least && size.w <= most.w && size.h <= most.h, JSON.stringify(size));
    assert.ok(Number.isInteger(size.w) && Number.isInteger(size.h), JSON.stringify(size));
    const view = { x0: 100, y0: 100, x1: 110, y1: 104 };
    const frame = WalkFit.frameOf(view, box, size, 8);
    const px = (frame.x1 - frame.x0) * size.w / (box.x1 - box.x0), py = (frame.y1 - frame.y0) * size.h / (box.y1 - box.y0);
    assert.ok(px >= 8 - 1e-9 && py >= 8 - 1e-9, JSON.stringify([px, py]));
    assert.ok(frame.x0 <= view.x0 && frame.x1 >= view.x1 && frame.y0 <= view.y0 && frame.y1 >= view.y1);
  }
  // A tree of the overview's own shape keeps it.
  assert.deepEqual(WalkFit.overviewSize({ x0: 0, y0: 0, x1: 1000, y1: 700 }, most, least), { w: 200, h: 140 });
});

test("where all are marks, the rows may spread down the view's height, never past readable labels", () => {
  const clear = { left: 0, top: 0, right: 1000, bottom: 800 };
  for (const [box, most, expected] of [
    [{ x0: 0, y0: 0, x1: 100000, y1: 1440 }, 12 / 14, 800 / 1440],  // a bush: its height filled
    [{ x0: 0, y0: 0, x1: 100000, y1: 400 }, 12 / 14, 12 / 14],      // a short one: no more than readable
  ]) {
    assert.equal(WalkFit.stretch(box, clear, most), expected);
  }
  // Followed at a scale down of its own, a box tall at it is kept in clear.
  const cam = WalkFit.follow({ x: 0, y: 0, s: 0.01, sy: 0.5 }, { x0: 0, y0: 1000, x1: 10, y1: 1200 }, clear);
  assert.ok((1200 - cam.y) * 0.5 <= 800 + 1e-9 && (1000 - cam.y) * 0.5 >= 0, JSON.stringify(cam));
  assert.ok(WalkFit.fits({ x0: 0, y0: 0, x1: 10, y1: 1500 }, clear, 0.01, 0.5));
  assert.ok(!WalkFit.fits({ x0: 0, y0: 0, x1: 10, y1: 1700 }, clear, 0.01, 0.5));
});
