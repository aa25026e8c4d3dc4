// The overview: the whole tree small, in a corner of the tree's view, and a
// frame where the view is; a click or a drag on it centres the view there,
// its arrows move the view by half its size and Home goes back to the node
// in hand. Its size follows the tree's shape, as far as the view leaves it
// room, and it is drawn stretched to fill that size, so that a chain of
// thousands is as easy to aim at as a bush.
"use strict";
/* global WalkFit */
/* exported WalkOverview */

var WalkOverview = (function () {
  var MOST = 0.3;  // of the view's width and height, the most the overview takes
  var SIDES = { most: { w: 200, h: 140 }, least: 48 };  // px
  var FRAME_LEAST = 8;      // px: the overview's frame of the view at its smallest
  var BORDER = 1;           // px: the overview's border, as the style draws it
  var FRAME_SLACK = 0.05;   // px added to the frame's least, which SVG's single floats round below

  // create(el, hooks) makes the overview of a view whose elements are el
  // (overview, overviewBox, overviewEdges, overviewNodes, overviewView,
  // tree). hooks: centreOn(point), which centres the view on a point of
  // the scene; pan(dx, dy), which moves it by pixels, as keys do; home(),
  // which brings the node in hand back into it. Returns the overview.
  function create(el, hooks) {
    var o = {
      bounds: null, size: null,
      // Where the overview stands in the tree's view, measured once where
      // it stands until the view or the overview changes size, and the
      // corner it stood at then, so that a step reads no layout back.
      covers: null,
    };
    var box = el.overviewBox;

    // Draws the tree small, for a view of stage's size: each node a dot,
    // each edge a line.
    function draw(model, places, bounds, stage) {
      o.bounds = bounds;
      var most = { w: Math.floor(Math.min(SIDES.most.w, (stage.w || 1000) * MOST)),
                   h: Math.floor(Math.min(SIDES.most.h, (stage.h || 700) * MOST)) };
      var size = o.size = WalkFit.overviewSize(bounds, most, SIDES.least);
      var w = Math.max(bounds.x1 - bounds.x0, 1), h = Math.max(bounds.y1 - bounds.y0, 1);
      var dotW = 3 * w / size.w, dotH = 3 * h / size.h;  // 3 px
      var edges = [], dots = [];
      model.nodes.forEach(function (node, i) {
        var at = places[i];
        dots.push("M" + (at.x - dotW / 2) + "," + (at.y - dotH / 2) + "h" + dotW + "v" + dotH + "h" + -dotW + "z");
        if (node.parent >= 0) {
          var from = places[node.parent];
          edges.push("M" + from.x + "," + from.y + "L" + at.x + "," + at.y);
        }
      });
      // The size is of the drawing, inside the overview's border.
      var overview = el.overview;
      overview.style.width = size.w + 2 * BORDER + "px";
      overview.style.height = size.h + 2 * BORDER + "px";
      el.overviewEdges.setAttribute("d", edges.join(""));
      el.overviewNodes.setAttribute("d", dots.join(""));
      overview.setAttribute("viewBox", [bounds.x0, bounds.y0, w, h].join(" "));
      overview.setAttribute("preserveAspectRatio", "none");
      o.covers = null;
    }

    // The frame of the view, whose scene rectangle is seen, never smaller
    // than FRAME_LEAST pixels a side.
    function frame(seen) {
      if (!o.size) return;
      var at = WalkFit.frameOf(seen, o.bounds, o.size, FRAME_LEAST + FRAME_SLACK);
      var view = el.overviewView;
      view.setAttribute("x", at.x0);
      view.setAttribute("y", at.y0);
      view.setAttribute("width", at.x1 - at.x0);
      view.setAttribute("height", at.y1 - at.y0);
    }

    // Where the overview stands in the tree's view, in its pixels, were it
    // at corner, for a view of stage's size, {w, h, px}, px its CSS pixels
    // to one of its own.
    function at(corner, stage) {
      var known = o.covers || (o.covers = { at: null, corner: null });
      if (!known.at) {
        var tree = el.tree.getBoundingClientRect(), cover = box.getBoundingClientRect(), px = stage.px;
        known.at = { left: (cover.left - tree.left) / px, top: (cover.top - tree.top) / px,
                     right: (cover.right - tree.left) / px, bottom: (cover.bottom - tree.top) / px };
        // Out of sight, it stands where the style puts it at none.
        known.corner = box.getAttribute("data-corner").replace("none", "bottom-right");
      }
      var place = known.at, w = stage.w + 2, h = stage.h + 2;  // the tree's view with its border
      var from = known.corner.split("-"), to = corner.split("-");
      var across = from[1] !== to[1], down = from[0] !== to[0];
      // Its top corners keep below the tree's top what its bottom ones keep
      // above the bottom.
      return { left: across ? w - place.right : place.left, right: across ? w - place.left : place.right,
               top: down ? h - place.bottom : place.top, bottom: down ? h - place.top : place.bottom };
    }

    // The scene point of a pointer on the overview.
    function point(event) {
      var rect = el.overview.getBoundingClientRect(), bounds = o.bounds;
      return { x: bounds.x0 + (event.clientX - rect.left - BORDER) / (rect.width - 2 * BORDER) * (bounds.x1 - bounds.x0),
               y: bounds.y0 + (event.clientY - rect.top - BORDER) / (rect.height - 2 * BORDER) * (bounds.y1 - bounds.y0) };
    }

    // A click or a drag centres the view where it points; the arrows move
    // the view by half its size, Home back to the node in hand. Returns
    // what takes the listeners away.
    function listen(stage) {
      var overview = el.overview, dragging = false, off = [];
      function on(type, listener) {
        overview.addEventListener(type, listener);
        off.push(function () { overview.removeEventListener(type, listener); });
      }
      on("pointerdown", function (event) {
        dragging = true;
        overview.setPointerCapture(event.pointerId);
        hooks.centreOn(point(event));
        event.stopPropagation();
      });
      on("pointermove", function (event) { if (dragging) hooks.centreOn(point(event)); });
      on("pointerup", function () { dragging = false; });
      on("keydown", function (event) {
        var half = { x: stage().w / 2, y: stage().h / 2 };
        var moves = { ArrowLeft: [-half.x, 0], ArrowRight: [half.x, 0], ArrowUp: [0, -half.y], ArrowDown: [0, half.y] };
        if (event.key === "Home") {
          hooks.home();
        } else if (moves[event.key]) {
          hooks.pan(moves[event.key][0], moves[event.key][1]);
        } else {
          return;
        }
        event.preventDefault();
        event.stopPropagation();
      });
      return function () { off.forEach(function (undo) { undo(); }); };
    }

    return {
      draw: draw, frame: frame, at: at, listen: listen,
      forget: function () { o.covers = null; },
      show: function (on) { box.hidden = !on; },
      hide: function () { box.hidden = true; },
      hidden: function () { return box.hidden; },
      corner: function () { return box.getAttribute("data-corner"); },
      toCorner: function (corner) { box.setAttribute("data-corner", corner); },
    };
  }

  return { create: create };
})();
