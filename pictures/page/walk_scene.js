// The tree's view, the scene: the tree laid out, the camera that shows a
// part of it, the nodes and edges in that part drawn with their marks, the
// node in hand and the links lent to the walk's path; Fit, zoom and the
// drag that move the camera; and the camera kept on the way to the node in
// hand, clear of the overview and of the screen's edges.
//
// Only the nodes and edges in view, and a margin round it, stand in the SVG:
// a tree of ten thousand nodes costs a step what a small one does. What each
// node shows is kept in an array of marks, from which a node is drawn when it
// comes into view.
//
// Nothing here reads the page's layout at a step: the tree's place in the
// page is measured when the page's layout changes, the page's scroll heard
// as it scrolls, the root's marker measured only when its words may no
// longer fit.
"use strict";
/* global WalkState, WalkFit */
/* exported WalkScene */

var WalkScene = (function () {
  var SVG = "http://www.w3.org/2000/svg";
  var FONT = 14;            // a label's size, in the scene's units
  var CHAR = 8.43;          // the width of one of its characters
  var PAD = 12;             // what a node's box adds to its label
  var BOX = 24;             // a box's height
  var SIZES = { level: 48, step: 14, gap: 10 };  // the layout's rows and room
  var LABEL_LEAST = 12;     // the least size in CSS pixels a label is drawn at
  var SCALE_LEAST = LABEL_LEAST / FONT;
  var SCALE_MOST = 4;
  var MARGIN = 80;          // scene units drawn beyond the view
  var MARK = 7;             // px: a node's mark where labels would be too small to read
  var LENT_HEAD = 4.5;      // the lent link's arrowhead, in its line's widths
  var LENT_HEAD_SMALL = 2;  // and where nodes are marks, under a mark's size
  var CLEAR_PAD = 6;        // px kept between what the view follows and its edges or covers

  // The marks a node can have, as bits; the classes they draw as.
  var ON_STACK = 1, IN_LINKS = 2, PRINTED = 4, DESCENT = 8, ABSENT = 16;
  var CLASSES = [];
  for (var bits = 0; bits < 32; bits++) {
    CLASSES[bits] = "node" + (bits & ON_STACK ? " on-stack" : "") + (bits & IN_LINKS ? " in-links" : "") +
      (bits & PRINTED ? " printed" : "") + (bits & DESCENT ? " descent" : "");
  }

  // The overview's corners of the tree's view, in the order tried.
  var CORNERS = ["bottom-right", "bottom-left", "top-right", "top-left"];

  function svg(name, attributes) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    return element;
  }

  // create(el, hooks) makes the scene of a view whose elements are el
  // (tree, scene, nodes, edges, hand, handRing, lentHead, rootMarker,
  // zoomIn, zoomOut, zoomFit), its arrow's head the marker of id arrowHead.
  // hooks: overview, the view's overview (see WalkOverview); moved(), told
  // when the camera has moved; decorate(node, element), which draws what
  // an exercise adds to a node's box as it is drawn. Returns the scene.
  function create(el, arrowHead, hooks) {
    var s = {
      model: null, places: [], boxWidth: 0, rows: [], rowReach: [], marks: null, bounds: null,
      cam: { x: 0, y: 0, s: 1, sy: 1 }, stage: { w: 0, h: 0 },
      stretch: 0,  // the scale down that Fit chose where it is more than the scale across, or 0
      leastScale: SCALE_LEAST, small: false,
      px: 1,  // CSS pixels to a pixel of the tree's view: more at large text
      drawn: { nodes: new Map(), edges: new Map(), lent: new Map() }, pool: { nodes: [], edges: [], lent: [] },
      drawPending: false,
      // The links lent to the path: owner to the node its link holds, and
      // owner to the child on the path that the link held.
      lentHolds: new Map(), lentChild: new Map(),
      hand: -1,
      // The marks of the path, the printed, the placed and the descent
      // shown, to change at a step only what the step changed.
      path: [], printed: 0, placed: 0, descent: [],
      // The way the view follows, from the root to the node in hand, and
      // the band of the view on the screen it was followed in.
      way: null, band: null,
      // The tree's top in the page, in CSS pixels, measured when the page's
      // layout changes (null: not yet), and the page's scroll, as heard.
      treeTop: null, scrollY: window.scrollY,
      // The root marker's words: the room it had, the shortening that
      // held them and the longest words of that shortening seen to fit.
      marker: { text: "", room: -1, short: 0, fits: 0 },
    };
    var overview = hooks.overview;

    // Reads the model and lays the tree out; what was drawn before goes.
    function load(model) {
      s.model = model;
      var widest = model.nodes.reduce(function (most, node) {
        return Math.max(most, String(node.value).length);
      }, 1);
      s.boxWidth = widest * CHAR + PAD;
      s.places = WalkState.layout(model, function () { return s.boxWidth; }, SIZES);
      s.marks = new Uint8Array(model.nodes.length);
      // The nodes of each row by x, and how far an edge from a row reaches
      // sideways, to find what is in view without looking at every node.
      s.rows = [];
      s.rowReach = [];
      WalkState.inOrder(model).forEach(function (node) {
        var depth = model.nodes[node].depth;
        (s.rows[depth] = s.rows[depth] || []).push(node);
        var parent = model.nodes[node].parent;
        if (parent >= 0) {
          var pd = depth - 1;
          s.rowReach[pd] = Math.max(s.rowReach[pd] || 0, Math.abs(s.places[node].x - s.places[parent].x));
        }
      });
      var bounds = s.bounds = { x0: -s.boxWidth / 2, x1: 0, y0: -BOX, y1: BOX };
      s.places.forEach(function (at) {
        bounds.x1 = Math.max(bounds.x1, at.x + s.boxWidth / 2);
        bounds.y1 = Math.max(bounds.y1, at.y + BOX);
      });
      ["nodes", "edges", "lent"].forEach(function (kind) {
        s.drawn[kind].forEach(function (element) { element.remove(); });
        s.drawn[kind] = new Map();
      });
      s.lentHolds = new Map();
      s.lentChild = new Map();
      // The way followed was through the tree before: a resize must not
      // follow it into this one.
      s.way = null;
      s.band = null;
      s.stretch = 0;
      s.hand = -1;
      s.path = [];
      s.printed = 0;
      s.placed = model.nodes.length;
      s.descent = [];
      overview.forget();
    }

    // --- The camera: which part of the scene is on the screen. -------------

    // Moves the camera; what comes into view is drawn with the next frame,
    // or at once, as a step's own move is, so that the step and its view
    // come together. Its scale down, sy, is its scale across, or the
    // stretch Fit chose where that is more: never more than the least scale
    // of readable labels, so that labels are never stretched.
    function setCamera(x, y, scale, now) {
      var cam = s.cam;
      cam.s = Math.min(Math.max(scale, s.leastScale), SCALE_MOST);
      cam.sy = Math.max(cam.s, s.stretch);
      cam.x = x;
      cam.y = y;
      el.scene.setAttribute("transform", "matrix(" + cam.s + ",0,0," + cam.sy + "," +
                            (-cam.x * cam.s) + "," + (-cam.y * cam.sy) + ")");
      // Where labels would be too small to read, nodes are marks of a size
      // on the screen, and a few of them keep a label beside them.
      var small = !WalkFit.readable(cam.s, FONT, LABEL_LEAST);
      if (small !== s.small) {
        s.small = small;
        el.scene.classList.toggle("small", small);
        // An arrowhead no bigger than the marks it runs between.
        var head = small ? LENT_HEAD_SMALL : LENT_HEAD;
        el.lentHead.setAttribute("markerWidth", head);
        el.lentHead.setAttribute("markerHeight", head);
      }
      if (small) {
        el.scene.style.setProperty("--mark", MARK / cam.s + "px");
        el.scene.style.setProperty("--mark-y", MARK / cam.sy + "px");
        // A pixel, in the scene's units: what draws at a size on the screen.
        el.scene.style.setProperty("--unit", 1 / cam.s);
        el.scene.style.setProperty("--unit-y", 1 / cam.sy);
      }
      hooks.moved();
      if (now) drawInView(); else scheduleDraw();
    }

    function scheduleDraw() {
      if (s.drawPending) return;
      s.drawPending = true;
      requestAnimationFrame(function () { s.drawPending = false; drawInView(); });
    }

    function move(cam) {
      if (cam.x !== s.cam.x || cam.y !== s.cam.y || cam.s !== s.cam.s) setCamera(cam.x, cam.y, cam.s, true);
    }

    // The least scale: that of the whole tree in the view, or the least at
    // which labels are readable if that is less small.
    function leastScaleOf() {
      if (!s.stage.w || !s.model.nodes.length) return SCALE_LEAST;
      var clear = WalkFit.clearOf(s.stage.w, s.stage.h, [], CLEAR_PAD);
      return Math.min(SCALE_LEAST, WalkFit.whole(s.bounds, clear, 1.5).s * 0.8);
    }

    // Fit: the whole tree in the view, whatever its size; where its labels
    // would be too small, its nodes are marks.
    function fit() {
      overview.hide();
      el.rootMarker.hidden = true;
      var clear = clearFor(null);
      var cam = WalkFit.whole(s.bounds, clear, 1.5);
      s.leastScale = Math.min(s.leastScale, cam.s);
      // Where all are marks, the tree's rows spread down the view's height.
      var stretch = WalkFit.readable(cam.s, FONT, LABEL_LEAST) ? 0 : WalkFit.stretch(s.bounds, clear, SCALE_LEAST);
      s.stretch = stretch > cam.s ? stretch : 0;
      if (s.stretch) cam.y = (s.bounds.y0 + s.bounds.y1) / 2 - (clear.top + clear.bottom) / 2 / s.stretch;
      setCamera(cam.x, cam.y, cam.s, true);
      overviewShow();
    }

    // The view a page opens with: with whole, as in Click the post-order,
    // whose every node is an answer, the whole tree, as Fit shows it;
    // otherwise the whole tree if its labels are readable so, else readable
    // labels and the way to the node in hand, the overview showing the
    // rest: a learner reads the values, which marks would hide, and the
    // root's marker says where the root is.
    function openView(whole) {
      if (whole) { fit(); return; }
      overview.hide();
      s.stretch = 0;
      var cam = WalkFit.whole(s.bounds, clearFor(null), 1.5);
      if (WalkFit.readable(cam.s, FONT, LABEL_LEAST)) {
        setCamera(cam.x, cam.y, cam.s, true);
      } else {
        setCamera(s.places[0].x - s.stage.w / SCALE_LEAST / 2, s.bounds.y0, SCALE_LEAST, true);
      }
      overviewShow();
    }

    function zoom(factor, about) {
      var cam = s.cam;
      var scale = Math.min(Math.max(cam.s * factor, s.leastScale), SCALE_MOST);
      about = about || { x: cam.x + s.stage.w / cam.s / 2, y: cam.y + s.stage.h / cam.sy / 2 };
      var f = cam.s / scale, fy = cam.sy / Math.max(scale, s.stretch);
      setCamera(about.x - (about.x - cam.x) * f, about.y - (about.y - cam.y) * fy, scale);
      overviewShow();
    }

    // Moves the view by dx, dy pixels; the root's marker says again where
    // the root is, which the move may have brought into view or out of it.
    function pan(dx, dy) {
      setCamera(s.cam.x + dx / s.cam.s, s.cam.y + dy / s.cam.sy, s.cam.s);
      if (s.way) rootMarker(s.way);
    }

    // Centres the view on scene point at.
    function centreOn(at) {
      setCamera(at.x - s.stage.w / s.cam.s / 2, at.y - s.stage.h / s.cam.sy / 2, s.cam.s);
    }

    // The overview shown when the tree does not fit the view, its frame
    // where the view is.
    function overviewShow() {
      var bounds = s.bounds;
      overview.show(s.model.nodes.length > 0 &&
        ((bounds.x1 - bounds.x0) * s.cam.s > s.stage.w || (bounds.y1 - bounds.y0) * s.cam.sy > s.stage.h));
      overviewView();
    }

    function overviewView() {
      var cam = s.cam;
      overview.frame({ x0: cam.x, y0: cam.y, x1: cam.x + s.stage.w / cam.s, y1: cam.y + s.stage.h / cam.sy });
    }

    // --- Drawing what is in view. ---------------------------------------------

    // The nodes of row depth whose x lies in [x0, x1].
    function rowRange(depth, x0, x1, visit) {
      var row = s.rows[depth];
      if (!row) return;
      var low = 0, high = row.length;
      while (low < high) {
        var middle = (low + high) >> 1;
        if (s.places[row[middle]].x < x0) low = middle + 1; else high = middle;
      }
      for (var i = low; i < row.length && s.places[row[i]].x <= x1; i++) visit(row[i]);
    }

    // Puts in the SVG the nodes and edges in view, and takes out the rest.
    function drawInView() {
      var cam = s.cam, places = s.places, model = s.model;
      var x0 = cam.x - MARGIN, x1 = cam.x + s.stage.w / cam.s + MARGIN;
      var y0 = cam.y - MARGIN, y1 = cam.y + s.stage.h / cam.sy + MARGIN;
      var first = Math.max(0, Math.floor(y0 / SIZES.level) - 1);
      var last = Math.min(s.rows.length - 1, Math.ceil(y1 / SIZES.level));
      var nodes = new Set(), edges = new Set();
      for (var depth = first; depth <= last; depth++) {
        var reach = s.rowReach[depth] || 0;
        rowRange(depth, x0 - reach, x1 + reach, function (node) {
          var at = places[node];
          if (at.x >= x0 && at.x <= x1 && at.y >= y0 && at.y <= y1) nodes.add(node);
          var info = model.nodes[node];
          [info.left, info.right].forEach(function (child) {
            if (child < 0) return;
            var to = places[child];
            if (Math.max(at.x, to.x) >= x0 && Math.min(at.x, to.x) <= x1 && to.y >= y0 && at.y <= y1)
              edges.add(child);
          });
        });
      }
      // A lent link runs where the edge into its owner does.
      var lent = new Set();
      edges.forEach(function (node) { if (s.lentHolds.has(node)) lent.add(node); });
      var drawn = s.drawn, pool = s.pool;
      drawn.lent.forEach(function (element, owner) {
        if (!lent.has(owner)) { element.remove(); pool.lent.push(element); drawn.lent.delete(owner); }
      });
      drawn.nodes.forEach(function (element, node) {
        if (!nodes.has(node)) { element.remove(); pool.nodes.push(element); drawn.nodes.delete(node); }
      });
      drawn.edges.forEach(function (element, node) {
        if (!edges.has(node)) { element.remove(); pool.edges.push(element); drawn.edges.delete(node); }
      });
      var newNodes = document.createDocumentFragment(), newEdges = document.createDocumentFragment();
      nodes.forEach(function (node) {
        if (!drawn.nodes.has(node)) newNodes.appendChild(nodeElement(node));
      });
      edges.forEach(function (node) {
        if (!drawn.edges.has(node)) newEdges.appendChild(edgeElement(node));
      });
      lent.forEach(function (owner) {
        if (!drawn.lent.has(owner)) newEdges.appendChild(lentElement(owner));
      });
      el.nodes.appendChild(newNodes);
      el.edges.appendChild(newEdges);
      overviewView();
    }

    function nodeElement(node) {
      var element = s.pool.nodes.pop();
      if (!element) {
        element = svg("g", {});
        element.appendChild(svg("rect", { x: -s.boxWidth / 2, y: -BOX / 2, width: s.boxWidth, height: BOX, rx: 5 }));
        element.appendChild(svg("text", { y: 5 }));
      }
      var at = s.places[node];
      element.setAttribute("transform", "translate(" + at.x + "," + at.y + ")");
      element.firstChild.setAttribute("x", -s.boxWidth / 2);
      element.firstChild.setAttribute("width", s.boxWidth);
      element.lastChild.textContent = s.model.nodes[node].value;
      element.setAttribute("data-value", s.model.nodes[node].value);
      element.setAttribute("class", CLASSES[s.marks[node] & ~ABSENT]);
      element.style.display = s.marks[node] & ABSENT ? "none" : "";
      hooks.decorate(node, element);
      s.drawn.nodes.set(node, element);
      return element;
    }

    function edgeElement(node) {
      var element = s.pool.edges.pop() || svg("line", {});
      var from = s.places[s.model.nodes[node].parent], to = s.places[node];
      element.setAttribute("x1", from.x);
      element.setAttribute("y1", from.y + BOX / 2);
      element.setAttribute("x2", to.x);
      element.setAttribute("y2", to.y - BOX / 2);
      element.setAttribute("data-child", s.model.nodes[node].value);
      edgeClass(element, node);
      s.drawn.edges.set(node, element);
      return element;
    }

    // The edge into a node, down from its parent: drawn while the parent's
    // link holds the node, and so not while it is lent to the path, nor in
    // the growing before the node has come.
    function edgeClass(element, node) {
      var away = (s.marks[node] & ABSENT) !== 0 || s.lentChild.get(s.model.nodes[node].parent) === node;
      element.setAttribute("class", away ? "edge-away" : "edge");
      element.style.display = away ? "none" : "";
    }

    // A link lent to the path: owner's link to its child on it, holding the
    // node above owner instead, drawn as what it holds, an arrow from owner
    // up to that node, bowed to one side so that the edge down from there,
    // when it is drawn, stays seen beside it.
    function lentElement(owner) {
      var element = s.pool.lent.pop() || svg("path", { class: "lent" });
      var holds = s.lentHolds.get(owner);
      var from = s.places[owner], to = s.places[holds];
      // Both ends a little to the side the arrow bows to, the outer side of
      // the turn when the edge leans, so that the edge stays clear of it.
      var side = to.x > from.x ? -1 : 1, shift = Math.min(s.boxWidth / 3, 10) * side;
      var x1 = from.x + shift, y1 = from.y - BOX / 2, x2 = to.x + shift, y2 = to.y + BOX / 2 + 2;
      var bow = 7 * side;
      var cx = (x1 + x2) / 2 + bow, cy = (y1 + y2) / 2;
      element.setAttribute("d", "M" + x1 + "," + y1 + "Q" + cx + "," + cy + " " + x2 + "," + y2);
      element.setAttribute("marker-end", arrowHead);
      element.setAttribute("data-owner", s.model.nodes[owner].value);
      element.setAttribute("data-holds", s.model.nodes[holds].value);
      s.drawn.lent.set(owner, element);
      return element;
    }

    // --- The marks of a step. ---------------------------------------------------

    // Sets mark on node, or clears it, and redraws it if it is in view.
    function mark(node, bit, on) {
      var was = s.marks[node];
      s.marks[node] = on ? was | bit : was & ~bit;
      if (s.marks[node] === was) return;
      var element = s.drawn.nodes.get(node);
      if (element) {
        element.setAttribute("class", CLASSES[s.marks[node] & ~ABSENT]);
        element.style.display = s.marks[node] & ABSENT ? "none" : "";
      }
      if (bit & ABSENT) {
        var edge = s.drawn.edges.get(node);
        if (edge) edgeClass(edge, node);
      }
    }

    // The length of the run two lists begin with.
    function common(a, b) {
      var n = 0;
      while (n < a.length && n < b.length && a[n] === b[n]) n++;
      return n;
    }

    // The walk's path marked: on the stack its first slots, the rest past
    // it.
    function showPath(path) {
      var keep = common(s.path, path), stack = s.model.stack;
      for (var i = keep; i < s.path.length; i++) mark(s.path[i], ON_STACK | IN_LINKS, false);
      for (i = keep; i < path.length; i++) mark(path[i], i < stack ? ON_STACK : IN_LINKS, true);
      s.path = path;
    }

    // The first count of the values in the order printed marked printed.
    function showPrinted(count) {
      for (var i = Math.min(s.printed, count); i < Math.max(s.printed, count); i++)
        mark(s.model.printed[i], PRINTED, count > s.printed);
      s.printed = count;
    }

    // In the growing only the nodes that have come stand in the tree: the
    // first count of arrivals, the nodes in the order they came.
    function showPlaced(arrivals, count) {
      for (var i = Math.min(count, s.placed); i < Math.max(count, s.placed); i++)
        mark(arrivals[i], ABSENT, i >= count);
      s.placed = count;
    }

    function showDescent(descent) {
      var keep = common(s.descent, descent);
      for (var i = keep; i < s.descent.length; i++) mark(s.descent[i], DESCENT, false);
      for (i = keep; i < descent.length; i++) mark(descent[i], DESCENT, true);
      s.descent = descent;
    }

    // The links lent to the path, as walkState tells them, each {owner,
    // holds}: drawn as arrows in place of the edges they held, which path
    // tells, each the edge from owner to the node after it on the path.
    function showLent(lent, path) {
      var holds = new Map(), child = new Map();
      lent.forEach(function (link) { holds.set(link.owner, link.holds); });
      if (holds.size) {
        for (var i = 0; i + 1 < path.length; i++)
          if (holds.has(path[i])) child.set(path[i], path[i + 1]);
      }
      var changed = [];
      s.lentHolds.forEach(function (was, owner) { if (holds.get(owner) !== was) changed.push(owner); });
      holds.forEach(function (now, owner) { if (!s.lentHolds.has(owner)) changed.push(owner); });
      var before = s.lentChild;
      s.lentHolds = holds;
      s.lentChild = child;
      changed.forEach(function (owner) {
        [before.get(owner), child.get(owner)].forEach(function (node) {
          var edge = node !== undefined && s.drawn.edges.get(node);
          if (edge) edgeClass(edge, node);
        });
        var arrow = s.drawn.lent.get(owner);
        if (arrow) { arrow.remove(); s.pool.lent.push(arrow); s.drawn.lent.delete(owner); }
        if (holds.has(owner) && s.drawn.edges.has(owner)) el.edges.appendChild(lentElement(owner));
      });
    }

    // The node in hand ringed, a repeat's ring its own; -1 for none.
    function showHand(node, repeat) {
      var hand = el.hand;
      s.hand = node;
      if (node < 0) { hand.setAttribute("hidden", ""); return; }
      var at = s.places[node];
      var w = s.boxWidth + 10;
      var ring = el.handRing;
      ring.setAttribute("x", -w / 2);
      ring.setAttribute("y", -BOX / 2 - 5);
      ring.setAttribute("width", w);
      ring.setAttribute("height", BOX + 10);
      ring.setAttribute("rx", 9);
      hand.removeAttribute("hidden");
      hand.setAttribute("transform", "translate(" + at.x + "," + at.y + ")");
      hand.setAttribute("data-value", s.model.nodes[node].value);
      hand.setAttribute("class", repeat ? "hand repeat" : "hand");
    }

    // --- Following the way to the node in hand. ---------------------------------

    // The view's size in its pixels, and its CSS pixels to one of them.
    function viewSize() {
      return { w: s.stage.w, h: s.stage.h, px: s.px };
    }

    // The part of the view that the overview leaves clear, were it at corner
    // (null: not shown).
    function clearFor(corner) {
      return WalkFit.clearOf(s.stage.w, s.stage.h, corner ? [overview.at(corner, viewSize())] : [], CLEAR_PAD);
    }

    // The band of the view, in its pixels, that the screen shows, where the
    // page is taller than it: from the tree's place in the page, measured
    // when the page's layout changed, and the page's scroll as heard.
    function screenBand() {
      if (s.treeTop === null) placeTree();
      var top = -(s.treeTop - s.scrollY + 1) / s.px;  // inside the border
      return { top: top, bottom: top + window.innerHeight / s.px };
    }

    // Measures the tree's place in the page: its top, in CSS pixels from the
    // page's.
    function placeTree() {
      s.scrollY = window.scrollY;
      s.treeTop = el.tree.getBoundingClientRect().top + s.scrollY;
    }

    // Of clear, the part that the screen shows (band), where it holds the
    // hand's ring; else all of clear.
    function onScreenOf(clear, band) {
      var least = 2 * Math.max((BOX / 2 + 6) * s.cam.sy, MARK);
      return WalkFit.onScreen(clear, band.top, band.bottom, CLEAR_PAD, least);
    }

    // Whether a node of path, with the hand's ring round it, would show
    // under cover (a rectangle of the view's pixels) with the camera cam.
    function pathUnder(path, cam, cover) {
      var halfW = Math.max((s.boxWidth / 2 + 6) * cam.s, MARK), halfH = Math.max((BOX / 2 + 6) * cam.sy, MARK);
      var w = s.stage.w, h = s.stage.h;
      return path.some(function (node) {
        var at = s.places[node];
        var x = (at.x - cam.x) * cam.s, y = (at.y - cam.y) * cam.sy;
        var left = Math.max(x - halfW, 0), right = Math.min(x + halfW, w);
        var top = Math.max(y - halfH, 0), bottom = Math.min(y + halfH, h);
        return left < right && top < bottom && left < cover.right && right > cover.left &&
          top < cover.bottom && bottom > cover.top;
      });
    }

    // The camera that keeps in clear as much of the way to the node in hand,
    // path from the root down to it, as fits: the whole way if it does, else
    // the longest part of it that ends at the node in hand; moving the view
    // as little as it must.
    function cameraFor(path, clear) {
      var halfW = s.boxWidth / 2 + 6, halfH = BOX / 2 + 6;  // the hand's ring round a box
      var low = 0, high = path.length - 1;  // the first node kept: the least that fits
      while (low < high) {
        var middle = (low + high) >> 1;
        if (WalkFit.fits(WalkFit.boxOf(s.places, path.slice(middle), halfW, halfH), clear, s.cam.s, s.cam.sy))
          high = middle;
        else low = middle + 1;
      }
      return WalkFit.follow(s.cam, WalkFit.boxOf(s.places, path.slice(low), halfW, halfH), clear);
    }

    // Keeps the way to the node in hand in view, as much of it as fits, and
    // no node of it, nor of the node in hand's children, that shows under
    // the overview: the overview goes to the first corner, from the one it
    // is at, that leaves them clear, and out of sight where none does. All
    // of that in the part of the view on the screen, where the page is
    // taller than it. While the root is not wholly in view, a marker over
    // the tree tells of it.
    function follow(path) {
      s.way = path;
      var hand = path[path.length - 1], seen = path;
      if (hand !== undefined) {
        var info = s.model.nodes[hand];
        seen = path.concat([info.left, info.right].filter(function (child) {
          return child >= 0 && !(s.marks[child] & ABSENT);
        }));
      }
      if (!path.length || !s.stage.w) { rootMarker(path); return; }
      var band = s.band = screenBand();
      if (overview.hidden()) {
        move(cameraFor(path, onScreenOf(clearFor(null), band)));
      } else {
        var now = overview.corner(), corners = CORNERS.slice();
        if (now !== "none") corners.unshift(now);
        var chosen = "none", cam = null;
        for (var i = 0; i < corners.length && !cam; i++) {
          var tried = cameraFor(path, onScreenOf(clearFor(corners[i]), band));
          if (!pathUnder(seen, tried, overview.at(corners[i], viewSize()))) { cam = tried; chosen = corners[i]; }
        }
        if (!cam) cam = cameraFor(path, onScreenOf(clearFor(null), band));
        if (chosen !== now) overview.toCorner(chosen);
        move(cam);
      }
      rootMarker(path);
    }

    // The root's marker, over the tree: shown while the root, path's first
    // node, is not wholly in view, saying whether it is out of it or at its
    // edge. Its words as short as its box needs, in a narrow view or frame:
    // the whole of them in its title. They are measured only where they may
    // not fit: when the room is new, or they are longer than the longest
    // that fitted at the shortening that held them last.
    function rootMarker(path) {
      var marker = el.rootMarker;
      if (!path.length || !s.stage.w) { marker.hidden = true; return; }
      var cam = s.cam, at = s.places[path[0]];
      var halfW = s.small ? MARK / 2 : s.boxWidth / 2 * cam.s, halfH = s.small ? MARK / 2 : BOX / 2 * cam.sy;
      var x = (at.x - cam.x) * cam.s, y = (at.y - cam.y) * cam.sy;
      var outside = x + halfW <= 0 || x - halfW >= s.stage.w || y + halfH <= 0 || y - halfH >= s.stage.h;
      var inside = x - halfW >= 0 && x + halfW <= s.stage.w && y - halfH >= 0 && y + halfH <= s.stage.h;
      marker.hidden = inside;
      if (inside) return;
      var value = s.model.nodes[path[0]].value, up = path.length - 1, where = outside ? "out of view" : "at the edge";
      var text = "\u25B2 the root, " + value + ", " + up + (up === 1 ? " node" : " nodes") + " up: " + where;
      // The tree's width stands for the bar's, read with no layout of its own.
      var room = s.stage.w * s.px, known = s.marker;
      if (known.text === text && room === known.room) return;
      known.text = text;
      marker.title = text;
      var shorter = [text, "\u25B2 root " + value + ", " + up + " up: " + where, "\u25B2 root " + value + ", " + up + " up",
                     "\u25B2 root " + value, "\u25B2 " + value];
      var i = room === known.room ? known.short : 0;
      if (room === known.room && shorter[i].length <= known.fits) {
        marker.textContent = shorter[i];
        return;
      }
      if (room !== known.room) known.fits = 0;
      for (; i < shorter.length; i++) {
        marker.textContent = shorter[i];
        if (marker.scrollHeight <= marker.clientHeight + 1 && marker.scrollWidth <= marker.clientWidth + 1) break;
      }
      known.room = room;
      known.short = Math.min(i, shorter.length - 1);
      if (i < shorter.length) known.fits = Math.max(known.fits, shorter[known.short].length);
    }

    // Follows again what the step follows, when the view has changed size.
    function followAgain() {
      if (s.way) follow(s.way);
    }

    // Follows again where the view's part on the screen is not the one the
    // step followed in: the step's words, an answer's, grew or shrank the
    // rows above it after the step, or the screen changed height. Called
    // once the page is laid out, where its layout or its scroll changes.
    function followOnScreen() {
      placeTree();
      if (!s.band || !s.way || !s.stage.w) return;
      var band = screenBand();
      if (Math.abs(band.top - s.band.top) > 0.5 || Math.abs(band.bottom - s.band.bottom) > 0.5) followAgain();
    }

    // The page scrolled: heard, so that no step reads it.
    function scrolled() {
      s.scrollY = window.scrollY;
    }

    // --- Its size. -------------------------------------------------------------

    // The view's size from its CSS pixels w by h: at large text the SVG
    // draws its pixels px times larger, so that all of it, labels, marks
    // and callouts, grows alike and the view's fitting holds as it is.
    function stageSize(w, h) {
      s.stage.w = w / s.px;
      s.stage.h = h / s.px;
      if (s.px === 1) el.tree.removeAttribute("viewBox");
      else el.tree.setAttribute("viewBox", "0 0 " + s.stage.w + " " + s.stage.h);
    }

    // Reads the view's size, as the page is laid out now: the part's own
    // layout, or a new size of its pixels.
    function measure() {
      var box = el.tree.getBoundingClientRect();
      s.scrollY = window.scrollY;
      s.treeTop = box.top + s.scrollY;
      stageSize(Math.max(box.width - 2, 0), Math.max(box.height - 2, 0));  // inside its border
      overview.forget();
    }

    // Lays out for the view's size the least scale and the overview.
    function relayout() {
      s.leastScale = leastScaleOf();
      overview.draw(s.model, s.places, s.bounds, s.stage);
    }

    // The view's CSS pixels to a pixel of its own, px: 2 at large text.
    function setPx(px) {
      if (px === s.px) return false;
      s.px = px;
      return true;
    }

    // The tree's view has a new size, w by h CSS pixels, inside its
    // border: laid out for it and drawn in the frame of the resize, so that
    // the view is whole once the page says it has answered it.
    function resized(w, h) {
      if (w / s.px === s.stage.w && h / s.px === s.stage.h) return;
      stageSize(w, h);
      placeTree();
      if (!s.model) return;
      s.leastScale = Math.min(s.leastScale, leastScaleOf());
      overview.draw(s.model, s.places, s.bounds, s.stage);
      overviewShow();
      followAgain();
      drawInView();
    }

    // --- Where a pointer is. -----------------------------------------------------

    function stagePoint(event) {
      var box = el.tree.getBoundingClientRect();
      return { x: s.cam.x + (event.clientX - box.left) / s.px / s.cam.s,
               y: s.cam.y + (event.clientY - box.top) / s.px / s.cam.sy };
    }

    // The node whose mark is nearest a pointer, within reach pixels, or -1.
    function nodeAt(event, reach) {
      return nodeNear(stagePoint(event), reach);
    }

    // The node nearest scene point at, within reach pixels, or -1.
    function nodeNear(at, reach) {
      var cam = s.cam, best = -1, bestApart = reach;  // in pixels, as the view stretches the scene
      var first = Math.max(0, Math.floor((at.y - reach / cam.sy) / SIZES.level));
      var last = Math.min(s.rows.length - 1, Math.ceil((at.y + reach / cam.sy) / SIZES.level));
      for (var row = first; row <= last; row++) {
        rowRange(row, at.x - reach / cam.s, at.x + reach / cam.s, function (node) {
          var apart = Math.hypot((s.places[node].x - at.x) * cam.s, (s.places[node].y - at.y) * cam.sy);
          if (apart <= bestApart && !(s.marks[node] & ABSENT)) { best = node; bestApart = apart; }
        });
      }
      return best;
    }

    // The middle of the view, in the scene's units.
    function middle() {
      return { x: s.cam.x + s.stage.w / s.cam.s / 2, y: s.cam.y + s.stage.h / s.cam.sy / 2 };
    }

    // Where node stands in the view's pixels, with the camera now.
    function onStage(node) {
      var at = s.places[node];
      return { x: (at.x - s.cam.x) * s.cam.s, y: (at.y - s.cam.y) * s.cam.sy };
    }

    // Moves the camera as little as it must to bring box, of the scene's
    // units, inside the view's part clear of the overview.
    function bringIn(box) {
      var corner = overview.hidden() ? "none" : overview.corner();
      move(WalkFit.follow(s.cam, box, clearFor(corner === "none" ? null : corner)));
      if (s.way) rootMarker(s.way);
    }

    // --- Its pointer, wheel and buttons. ----------------------------------------

    // One pointer drags the view (a mouse, a pen; a finger scrolls the page);
    // two move and zoom it. Returns what takes the listeners away.
    function listen() {
      var tree = el.tree, pointers = new Map(), gesture = null, off = [];
      function on(target, type, listener, options) {
        target.addEventListener(type, listener, options);
        off.push(function () { target.removeEventListener(type, listener, options); });
      }
      on(tree, "wheel", function (event) {
        event.preventDefault();
        zoom(event.deltaY > 0 ? 1 / 1.2 : 1.2, stagePoint(event));
      }, { passive: false });
      on(tree, "pointerdown", function (event) {
        if (event.pointerType === "touch" && pointers.size === 0) {
          pointers.set(event.pointerId, event);
          return;
        }
        pointers.set(event.pointerId, event);
        tree.setPointerCapture(event.pointerId);
        gesture = null;
      });
      on(tree, "pointermove", function (event) {
        if (!pointers.has(event.pointerId)) return;
        var before = pointers.get(event.pointerId);
        pointers.set(event.pointerId, event);
        if (pointers.size === 1) {
          if (event.pointerType === "touch") return;
          pan((before.clientX - event.clientX) / s.px, (before.clientY - event.clientY) / s.px);
          return;
        }
        var both = Array.from(pointers.values()).slice(0, 2);
        var centre = { clientX: (both[0].clientX + both[1].clientX) / 2, clientY: (both[0].clientY + both[1].clientY) / 2 };
        var apart = Math.hypot(both[0].clientX - both[1].clientX, both[0].clientY - both[1].clientY);
        if (gesture) {
          pan((gesture.clientX - centre.clientX) / s.px, (gesture.clientY - centre.clientY) / s.px);
          if (gesture.apart > 0) zoom(apart / gesture.apart, stagePoint(centre));
        }
        gesture = { clientX: centre.clientX, clientY: centre.clientY, apart: apart };
      });
      function lift(event) { pointers.delete(event.pointerId); gesture = null; }
      on(tree, "pointerup", lift);
      on(tree, "pointercancel", lift);
      on(el.zoomIn, "click", function () { zoom(1.5); });
      on(el.zoomOut, "click", function () { zoom(1 / 1.5); });
      on(el.zoomFit, "click", fit);
      on(window, "scroll", scrolled, { passive: true });
      var watch = new ResizeObserver(function (entries) {
        var box = entries[0].contentRect;
        resized(box.width, box.height);
      });
      watch.observe(tree);
      off.push(function () { watch.disconnect(); });
      return function () { off.forEach(function (undo) { undo(); }); };
    }

    return {
      BOX: BOX, MARK: MARK, CHAR: CHAR, ABSENT: ABSENT,
      load: load, measure: measure, relayout: relayout, setPx: setPx, listen: listen,
      fit: fit, openView: openView, zoom: zoom, pan: pan, centreOn: centreOn, overviewShow: overviewShow,
      drawInView: drawInView, mark: mark, showPath: showPath, showPrinted: showPrinted, showPlaced: showPlaced,
      showDescent: showDescent, showLent: showLent, showHand: showHand,
      follow: follow, followAgain: followAgain, followOnScreen: followOnScreen, bringIn: bringIn,
      nodeAt: nodeAt, nodeNear: nodeNear, middle: middle, onStage: onStage,
      // What the rooms beside the scene read of it; none of them writes it.
      model: function () { return s.model; },
      camera: function () { return { x: s.cam.x, y: s.cam.y, s: s.cam.s, sy: s.cam.sy }; },
      stage: function () { return { w: s.stage.w, h: s.stage.h }; },
      px: function () { return s.px; },
      small: function () { return s.small; },
      hand: function () { return s.hand; },
      printed: function () { return s.printed; },
      boxWidth: function () { return s.boxWidth; },
      places: function () { return s.places; },
      bounds: function () { return s.bounds; },
      present: function (node) { return node >= 0 && node < s.marks.length && !(s.marks[node] & ABSENT); },
      drawnNode: function (node) { return s.drawn.nodes.get(node); },
      eachDrawn: function (visit) { s.drawn.nodes.forEach(function (element, node) { visit(node, element); }); },
      way: function () { return s.way; },
    };
  }

  return { create: create, BOX: BOX };
})();
