// The view's geometry, apart from the page so that node --test can call it:
// the part of the tree's view that the view's own controls leave clear, and
// of that the part on the screen, the
// least move that brings a box of the scene into it, the scale that shows
// the whole tree, whether labels are readable at a scale, and the overview's
// size and frame. Rectangles are {left, top, right, bottom}; the scene's
// boxes {x0, y0, x1, y1}; a camera {x, y, s} puts scene point (x, y) at the
// view's top left corner, s pixels to a scene unit.
"use strict";
/* exported WalkFit */

var WalkFit = (function () {
  // clearOf(w, h, covers, pad) returns the largest part of a view w by h
  // pixels that none of covers (rectangles in the view's pixels: the root's
  // marker, the zoom buttons, the overview) overlaps, pad inside its edges:
  // each cover, in turn, cuts off the band of the view, from the side it is
  // nearest of those it touches, that loses the least room.
  function clearOf(w, h, covers, pad) {
    var clear = { left: pad, top: pad, right: w - pad, bottom: h - pad };
    covers.forEach(function (cover) {
      if (cover.right <= clear.left || cover.left >= clear.right ||
          cover.bottom <= clear.top || cover.top >= clear.bottom) return;
      var width = clear.right - clear.left, height = clear.bottom - clear.top;
      var cuts = [
        { side: "top", at: cover.bottom + pad, keeps: (clear.bottom - cover.bottom - pad) * width },
        { side: "bottom", at: cover.top - pad, keeps: (cover.top - pad - clear.top) * width },
        { side: "left", at: cover.right + pad, keeps: (clear.right - cover.right - pad) * height },
        { side: "right", at: cover.left - pad, keeps: (cover.left - pad - clear.left) * height },
      ];
      var best = cuts.reduce(function (most, cut) { return cut.keeps > most.keeps ? cut : most; });
      if (best.keeps > 0) clear[best.side] = best.at;
    });
    return clear;
  }

  // onScreen(clear, top, bottom, pad, least) returns clear cut to the band
  // of the view from top to bottom (its pixels: the part of it that is on
  // the screen), pad inside the band's edges, where that leaves least of
  // height or more; else clear as it is, for a view all but off the screen
  // is brought to it whole.
  function onScreen(clear, top, bottom, pad, least) {
    var cut = { left: clear.left, right: clear.right,
                top: Math.max(clear.top, top + pad), bottom: Math.min(clear.bottom, bottom - pad) };
    return cut.bottom - cut.top >= least - 1e-9 ? cut : clear;
  }

  // boxOf(places, nodes, halfWidth, halfHeight) returns the scene's box
  // round the boxes of nodes, each halfWidth and halfHeight about its place.
  function boxOf(places, nodes, halfWidth, halfHeight) {
    var box = { x0: Infinity, y0: Infinity, x1: -Infinity, y1: -Infinity };
    nodes.forEach(function (node) {
      var at = places[node];
      box.x0 = Math.min(box.x0, at.x - halfWidth);
      box.x1 = Math.max(box.x1, at.x + halfWidth);
      box.y0 = Math.min(box.y0, at.y - halfHeight);
      box.y1 = Math.max(box.y1, at.y + halfHeight);
    });
    return box;
  }

  // fits(box, clear, s, sy): whether box, at scale s across and sy down
  // (s unless given), fits inside clear.
  function fits(box, clear, s, sy) {
    return (box.x1 - box.x0) * s <= clear.right - clear.left + 1e-9 &&
      (box.y1 - box.y0) * (sy || s) <= clear.bottom - clear.top + 1e-9;
  }

  // follow(cam, box, clear) returns the camera at cam's scale nearest cam
  // that puts box inside clear; a box too wide or too tall for it is
  // centred on that axis. The scale down is cam.sy where cam has one.
  function follow(cam, box, clear) {
    function axis(at, low, high, from, to, s) {
      var least = high - to / s, most = low - from / s;  // the camera's range on the axis
      if (least > most) return (low + high) / 2 - (from + to) / 2 / s;
      return Math.min(Math.max(at, least), most);
    }
    return { x: axis(cam.x, box.x0, box.x1, clear.left, clear.right, cam.s),
             y: axis(cam.y, box.y0, box.y1, clear.top, clear.bottom, cam.sy || cam.s), s: cam.s, sy: cam.sy || cam.s };
  }

  // stretch(box, clear, most) returns the scale down that puts all of box's
  // height in clear's, up to most.
  function stretch(box, clear, most) {
    return Math.min((clear.bottom - clear.top) / Math.max(box.y1 - box.y0, 1e-9), most);
  }

  // whole(box, clear, most) returns the camera that shows all of box in
  // clear, centred, at the largest scale up to most.
  function whole(box, clear, most) {
    var w = Math.max(box.x1 - box.x0, 1e-9), h = Math.max(box.y1 - box.y0, 1e-9);
    var s = Math.min((clear.right - clear.left) / w, (clear.bottom - clear.top) / h, most);
    return { x: (box.x0 + box.x1) / 2 - (clear.left + clear.right) / 2 / s,
             y: (box.y0 + box.y1) / 2 - (clear.top + clear.bottom) / 2 / s, s: s };
  }

  // readable(s, font, least): whether a label font scene units high is at
  // least least pixels high at scale s.
  function readable(s, font, least) {
    return s * font >= least - 1e-9;
  }

  // overviewSize(box, most, least) returns the overview's size in whole
  // pixels, {w, h}, for the scene's box: its shape kept as far as most.w by
  // most.h (whole pixels) lets it, but never less than least on either
  // side, so that a chain of thousands still has an overview one can aim
  // at. Whole, so that the page draws it at its size to the pixel, and a
  // frame of the least pixels is no less on the screen.
  function overviewSize(box, most, least) {
    var ratio = Math.max(box.x1 - box.x0, 1) / Math.max(box.y1 - box.y0, 1);
    var w = Math.min(most.w, most.h * ratio), h = w / ratio;
    return { w: Math.round(Math.max(w, least)), h: Math.round(Math.max(Math.min(h, most.h), least)) };
  }

  // frameOf(view, box, size, least) returns the overview's frame of the
  // view (a scene box) in scene units, when the overview of size pixels
  // shows box whole, stretched to fill it: at least least pixels on each
  // side, about the view's centre.
  function frameOf(view, box, size, least) {
    var perX = (box.x1 - box.x0) / size.w, perY = (box.y1 - box.y0) / size.h;  // scene units a pixel
    var w = Math.max(view.x1 - view.x0, least * perX), h = Math.max(view.y1 - view.y0, least * perY);
    var x = (view.x0 + view.x1) / 2, y = (view.y0 + view.y1) / 2;
    return { x0: x - w / 2, y0: y - h / 2, x1: x + w / 2, y1: y + h / 2 };
  }

  return { clearOf: clearOf, onScreen: onScreen, boxOf: boxOf, fits: fits, follow: follow, whole: whole, stretch: stretch,
           readable: readable,
           overviewSize: overviewSize, frameOf: frameOf };
})();

if (typeof module !== "undefined") module.exports = WalkFit;
