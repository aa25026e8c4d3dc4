// The page's drawing and controls: the tree in SVG, the path stack's boxes,
// the walk's code, the values printed so far, and the controls that step
// through the tree growing and the walk. What to show at each step comes
// from WalkState; this only puts it on the page, changing at each step no
// more of it than the step changed.
//
// A view is an instance on a root element that holds the page's template:
// WalkView.create(root, data, options). Everything it keeps is in one record,
// which the functions here take as their first argument, and it finds its
// elements by their classes within its root, so that a document may hold
// more than one.
//
// Only the nodes and edges in view, and a margin round it, stand in the SVG:
// a tree of ten thousand nodes costs a step what a small one does. What each
// node shows is kept in an array of marks, from which a node is drawn when it
// comes into view.
"use strict";
/* global WalkState, WalkFit, WalkOrderView, WalkExport, WalkTry, WalkLesson, WalkLessonView, WalkEmbed, WalkAddress,
   WalkSettle, WalkText, WalkParts */

var WalkView = (function () {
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
  var SPEEDS = [1, 2, 3, 5, 8, 12, 20, 30, 60];  // steps a second, by the speed control
  var ADDRESS_EVERY = 1000;  // ms between addresses while playing
  var ITEM_ROW = 22;        // px: a row of the list of numbers
  var CHUNK = 100;          // values printed in one block of the list
  var MARK = 7;             // px: a node's mark where labels would be too small to read
  var CALLOUT_H = 20;       // px: the height of a label beside a mark
  var LENT_HEAD = 4.5;      // the lent link's arrowhead, in its line's widths
  var LENT_HEAD_SMALL = 2;  // and where nodes are marks, under a mark's size
  var CLEAR_PAD = 6;        // px kept between what the view follows and its edges or covers
  var OVERVIEW_MOST = 0.3;  // of the view's width and height, the most the overview takes
  var OVERVIEW_SIDES = { most: { w: 200, h: 140 }, least: 48 };  // px
  var FRAME_LEAST = 8;      // px: the overview's frame of the view at its smallest
  var OVERVIEW_BORDER = 1;  // px: the overview's border, as the style draws it
  var FRAME_SLACK = 0.05;   // px added to the frame's least, which SVG's single floats round below

  // The marks a node can have, as bits; the classes they draw as.
  var MARKS = WalkState.MARKS, CLASSES = WalkState.MARK_CLASSES;
  var ON_STACK = MARKS.ON_STACK, IN_LINKS = MARKS.IN_LINKS, PRINTED = MARKS.PRINTED, DESCENT = MARKS.DESCENT,
      ABSENT = MARKS.ABSENT;

  // The elements a view works with, by the class each has in the template.
  var PARTS = ["back", "code", "edges", "first", "forward", "hand", "hand-ring", "items", "items-room", "last",
               "legend", "lent-head", "nodes", "overview", "overview-box", "overview-edges", "overview-nodes",
               "overview-view", "play", "position", "root-marker", "scene", "slider", "speed", "speed-shown",
               "spilled", "stack", "stack-panel", "summary", "to-grow", "to-order", "to-walk", "tree", "values", "words",
               "zoom-fit", "zoom-in", "zoom-out", "zoom", "callouts", "controls", "dropped-words", "stage"];

  // The views made, for inspect().
  var views = [];

  function svg(name, attributes) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    return element;
  }

  // The record of a view on root: its elements, by their names in PARTS
  // with the dashes taken out ("hand-ring" is el.handRing), and its state.
  function viewOn(root, options) {
    var el = WalkParts.partsOf(root, PARTS);
    el.stackSizes = root.querySelectorAll(".stack-size");
    el.deepest = root.querySelector("[data-pointer='deepest']");
    el.parent = root.querySelector("[data-pointer='parent']");
    return {
      root: root, el: el, keys: options.keys || root,
      // The location's address, where the view keeps its step there (see
      // WalkAddress), and what a page that holds the view is told when a
      // link of the view's has changed it.
      where: null, addressed: options.addressed || null,
      reveal: options.reveal === true, shows: 0, addressAlone: options.addressAlone === true,
      model: null, places: [], boxWidth: 0, rows: [], rowReach: [], marks: null, arrivals: [], bounds: null,
      after: [],  // rows that follow the list of numbers, none of them a step: {text, note, mark}
      cam: { x: 0, y: 0, s: 1, sy: 1 }, stage: { w: 0, h: 0 },
      stretch: 0,  // the scale down that Fit chose where it is more than the scale across, or 0
      treeTop: null,  // the tree's top in the page, CSS pixels, or null till measured
      band: null,  // the band of the view on the screen that the way was last followed in
      drawn: { nodes: new Map(), edges: new Map(), lent: new Map() }, pool: { nodes: [], edges: [], lent: [] },
      drawPending: false, resizeAnswer: false,
      // The links lent to the path: owner to the node its link holds, and
      // owner to the child on the path that the link held.
      lentHolds: new Map(), lentChild: new Map(),
      px: 1,  // CSS pixels to a pixel of the tree's view: more at large text (see setLarge)
      small: false, leastScale: SCALE_LEAST, covers: null, hover: -1,
      // The node the keyboard's focus is at inside the tree's view, while
      // the view has the focus, or -1; the element that rings it and names
      // it to assistive technology; the nodes in value order, for its keys.
      focus: -1, focusMark: null, order: null,
      codeRows: null,  // {middles, height, scrolls}: the code's lines' middles, its panel's height, whether it scrolls
      shown: null, timer: null, playedTo: 0,
      overviewSize: null, way: null,
      stackRow: 24, itemsScroll: 0, itemsHeight: 160,
      arrowHead: "", legendHead: "", itemId: "",
      trying: null,  // "What does the walk do next?", where the template has it
    };
  }

  // Reads the data and lays the tree out; what was shown before goes.
  function load(v, data) {
    var model = v.model = WalkState.readData(data);
    var widest = model.nodes.reduce(function (most, node) {
      return Math.max(most, String(node.value).length);
    }, 1);
    v.boxWidth = widest * CHAR + PAD;
    v.places = WalkState.layout(model, function () { return v.boxWidth; }, SIZES);
    v.arrivals = WalkState.arrivalOrder(model);
    v.marks = new Uint8Array(model.nodes.length);
    // The nodes of each row by x, and how far an edge from a row reaches
    // sideways, to find what is in view without looking at every node.
    v.rows = [];
    v.rowReach = [];
    WalkState.inOrder(model).forEach(function (node) {
      var depth = model.nodes[node].depth;
      (v.rows[depth] = v.rows[depth] || []).push(node);
      var parent = model.nodes[node].parent;
      if (parent >= 0) {
        var pd = depth - 1;
        v.rowReach[pd] = Math.max(v.rowReach[pd] || 0, Math.abs(v.places[node].x - v.places[parent].x));
      }
    });
    var bounds = v.bounds = { x0: -v.boxWidth / 2, x1: 0, y0: -BOX, y1: BOX };
    v.places.forEach(function (at) {
      bounds.x1 = Math.max(bounds.x1, at.x + v.boxWidth / 2);
      bounds.y1 = Math.max(bounds.y1, at.y + BOX);
    });
    v.drawn.nodes.forEach(function (element) { element.remove(); });
    v.drawn.edges.forEach(function (element) { element.remove(); });
    v.drawn.lent.forEach(function (element) { element.remove(); });
    v.drawn = { nodes: new Map(), edges: new Map(), lent: new Map() };
    v.lentHolds = new Map();
    v.lentChild = new Map();
    v.hover = -1;
    v.focus = -1;
    // The way followed was through the tree before: a resize must not
    // follow it into this one.
    v.way = null;
    v.band = null;
    v.order = WalkState.valueOrder(model);
    v.stretch = 0;
    v.covers = null;
    v.codeRows = null;
    v.shown = { part: null, k: -1, path: [], printed: 0, node: -1, descent: [], line: -1, end: -1,
                item: 0, placed: model.nodes.length, slots: [], top: -2, addressAt: 0 };
    fillPanels(v);
    if (v.trying) v.trying.load(model);
  }

  // --- The view: which part of the scene is on the screen. -----------------

  // Moves the view; what comes into it is drawn with the next frame, or at
  // once, as a step's own move is, so that the step and its view come
  // together.
  // Its scale down, sy, is its scale across, s, or the stretch Fit chose
  // where that is more: never more than the least scale of readable
  // labels, so that labels are never stretched.
  function setCamera(v, x, y, s, now) {
    var cam = v.cam;
    cam.s = Math.min(Math.max(s, v.leastScale), SCALE_MOST);
    cam.sy = Math.max(cam.s, v.stretch);
    cam.x = x;
    cam.y = y;
    v.el.scene.setAttribute("transform", "matrix(" + cam.s + ",0,0," + cam.sy + "," +
                            (-cam.x * cam.s) + "," + (-cam.y * cam.sy) + ")");
    // Where labels would be too small to read, nodes are marks of a size
    // on the screen, and a few of them keep a label beside them.
    var small = !WalkFit.readable(cam.s, FONT, LABEL_LEAST);
    if (small !== v.small) {
      v.small = small;
      v.el.scene.classList.toggle("small", small);
      // An arrowhead no bigger than the marks it runs between.
      var head = small ? LENT_HEAD_SMALL : LENT_HEAD;
      v.el.lentHead.setAttribute("markerWidth", head);
      v.el.lentHead.setAttribute("markerHeight", head);
    }
    if (small) {
      v.el.scene.style.setProperty("--mark", MARK / cam.s + "px");
      v.el.scene.style.setProperty("--mark-y", MARK / cam.sy + "px");
      // A pixel, in the scene's units: what draws at a size on the screen.
      v.el.scene.style.setProperty("--unit", 1 / cam.s);
      v.el.scene.style.setProperty("--unit-y", 1 / cam.sy);
    }
    showCallouts(v);
    showFocus(v);
    if (now) drawInView(v); else scheduleDraw(v);
  }

  function scheduleDraw(v) {
    if (v.drawPending) return;
    v.drawPending = true;
    requestAnimationFrame(function () { v.drawPending = false; drawInView(v); });
  }

  // The nodes of row depth whose x lies in [x0, x1].
  function rowRange(v, depth, x0, x1, visit) {
    var row = v.rows[depth];
    if (!row) return;
    var low = 0, high = row.length;
    while (low < high) {
      var middle = (low + high) >> 1;
      if (v.places[row[middle]].x < x0) low = middle + 1; else high = middle;
    }
    for (var i = low; i < row.length && v.places[row[i]].x <= x1; i++) visit(row[i]);
  }

  // Puts in the SVG the nodes and edges in view, and takes out the rest.
  function drawInView(v) {
    var cam = v.cam, places = v.places, model = v.model;
    var x0 = cam.x - MARGIN, x1 = cam.x + v.stage.w / cam.s + MARGIN;
    var y0 = cam.y - MARGIN, y1 = cam.y + v.stage.h / cam.sy + MARGIN;
    var first = Math.max(0, Math.floor(y0 / SIZES.level) - 1);
    var last = Math.min(v.rows.length - 1, Math.ceil(y1 / SIZES.level));
    var nodes = new Set(), edges = new Set();
    for (var depth = first; depth <= last; depth++) {
      var reach = v.rowReach[depth] || 0;
      rowRange(v, depth, x0 - reach, x1 + reach, function (node) {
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
    edges.forEach(function (node) { if (v.lentHolds.has(node)) lent.add(node); });
    var drawn = v.drawn, pool = v.pool;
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
      if (!drawn.nodes.has(node)) newNodes.appendChild(nodeElement(v, node));
    });
    edges.forEach(function (node) {
      if (!drawn.edges.has(node)) newEdges.appendChild(edgeElement(v, node));
    });
    lent.forEach(function (owner) {
      if (!drawn.lent.has(owner)) newEdges.appendChild(lentElement(v, owner));
    });
    v.el.nodes.appendChild(newNodes);
    v.el.edges.appendChild(newEdges);
    overviewView(v);
  }

  function nodeElement(v, node) {
    var element = v.pool.nodes.pop();
    if (!element) {
      element = svg("g", {});
      element.appendChild(svg("rect", { x: -v.boxWidth / 2, y: -BOX / 2, width: v.boxWidth, height: BOX, rx: 5 }));
      element.appendChild(svg("text", { y: 5 }));
    }
    var at = v.places[node];
    element.setAttribute("transform", "translate(" + at.x + "," + at.y + ")");
    element.firstChild.setAttribute("x", -v.boxWidth / 2);
    element.firstChild.setAttribute("width", v.boxWidth);
    element.lastChild.textContent = v.model.nodes[node].value;
    element.setAttribute("data-value", v.model.nodes[node].value);
    element.setAttribute("class", CLASSES[v.marks[node] & ~ABSENT]);
    element.style.display = v.marks[node] & ABSENT ? "none" : "";
    WalkOrderView.decorate(v, KIT, node, element);
    v.drawn.nodes.set(node, element);
    return element;
  }

  function edgeElement(v, node) {
    var element = v.pool.edges.pop() || svg("line", {});
    var from = v.places[v.model.nodes[node].parent], to = v.places[node];
    element.setAttribute("x1", from.x);
    element.setAttribute("y1", from.y + BOX / 2);
    element.setAttribute("x2", to.x);
    element.setAttribute("y2", to.y - BOX / 2);
    element.setAttribute("data-child", v.model.nodes[node].value);
    edgeClass(v, element, node);
    v.drawn.edges.set(node, element);
    return element;
  }

  // The edge into a node, down from its parent: drawn while the parent's
  // link holds the node, and so not while it is lent to the path, nor in
  // the growing before the node has come.
  function edgeClass(v, element, node) {
    var away = (v.marks[node] & ABSENT) !== 0 || v.lentChild.get(v.model.nodes[node].parent) === node;
    element.setAttribute("class", away ? "edge-away" : "edge");
    element.style.display = away ? "none" : "";
  }

  // A link lent to the path: owner's link to its child on it, holding the
  // node above owner instead, drawn as what it holds, an arrow from owner up
  // to that node, bowed to one side so that the edge down from there, when
  // it is drawn, stays seen beside it.
  function lentElement(v, owner) {
    var element = v.pool.lent.pop() || svg("path", { class: "lent" });
    var holds = v.lentHolds.get(owner);
    var from = v.places[owner], to = v.places[holds];
    // Both ends a little to the side the arrow bows to, the outer side of
    // the turn when the edge leans, so that the edge stays clear of it.
    var side = to.x > from.x ? -1 : 1, shift = Math.min(v.boxWidth / 3, 10) * side;
    var x1 = from.x + shift, y1 = from.y - BOX / 2, x2 = to.x + shift, y2 = to.y + BOX / 2 + 2;
    var bow = 7 * side;
    var cx = (x1 + x2) / 2 + bow, cy = (y1 + y2) / 2;
    element.setAttribute("d", "M" + x1 + "," + y1 + "Q" + cx + "," + cy + " " + x2 + "," + y2);
    element.setAttribute("marker-end", v.arrowHead);
    element.setAttribute("data-owner", v.model.nodes[owner].value);
    element.setAttribute("data-holds", v.model.nodes[holds].value);
    v.drawn.lent.set(owner, element);
    return element;
  }

  // Sets mark on node, or clears it, and redraws it if it is in view.
  function mark(v, node, bit, on) {
    var was = v.marks[node];
    v.marks[node] = on ? was | bit : was & ~bit;
    if (v.marks[node] === was) return;
    var element = v.drawn.nodes.get(node);
    if (element) {
      element.setAttribute("class", CLASSES[v.marks[node] & ~ABSENT]);
      element.style.display = v.marks[node] & ABSENT ? "none" : "";
    }
    if (bit & ABSENT) {
      var edge = v.drawn.edges.get(node);
      if (edge) edgeClass(v, edge, node);
    }
  }

  // The overview's corners of the tree's view, in the order tried.
  var CORNERS = ["bottom-right", "bottom-left", "top-right", "top-left"];

  // Where the overview stands in the tree's view, in its pixels, were it
  // at corner: measured once where it stands, until the view or the
  // overview changes size, and the other corners that mirrored, so that a
  // step reads no layout back.
  function overviewAt(v, corner) {
    var known = v.covers || (v.covers = { at: null, corner: null });
    if (!known.at) {
      known.at = coverOf(v, v.el.overviewBox);
      // Out of sight, it stands where the style puts it at none.
      known.corner = v.el.overviewBox.getAttribute("data-corner").replace("none", "bottom-right");
    }
    var box = known.at, w = v.stage.w + 2, h = v.stage.h + 2;  // the tree's view with its border
    var from = known.corner.split("-"), to = corner.split("-");
    var across = from[1] !== to[1], down = from[0] !== to[0];
    // Its top corners keep below the tree's top what its bottom ones keep
    // above the bottom.
    return { left: across ? w - box.right : box.left, right: across ? w - box.left : box.right,
             top: down ? h - box.bottom : box.top, bottom: down ? h - box.top : box.bottom };
  }

  // The part of the view that the overview leaves clear, were it at corner
  // (null: not shown).
  function clearFor(v, corner) {
    return WalkFit.clearOf(v.stage.w, v.stage.h, corner ? [overviewAt(v, corner)] : [], CLEAR_PAD);
  }

  // The band of the view, in its pixels, that the screen shows, where the
  // page is taller than it: from the tree's place in the page, measured
  // where the page has been laid out already (so that a step reads no
  // layout back), and the page's scroll now.
  function screenBand(v) {
    if (v.treeTop === null) placeTree(v);
    var top = -(v.treeTop - window.scrollY + 1) / v.px;  // inside the border
    return { top: top, bottom: top + window.innerHeight / v.px };
  }

  // Measures the tree's place in the page: its top, in CSS pixels from the
  // page's.
  function placeTree(v) {
    v.treeTop = v.el.tree.getBoundingClientRect().top + window.scrollY;
  }

  // Of clear, the part that the screen shows (band), where it holds the
  // hand's ring; else all of clear.
  function onScreenOf(v, clear, band) {
    var least = 2 * Math.max((BOX / 2 + 6) * v.cam.sy, MARK);
    return WalkFit.onScreen(clear, band.top, band.bottom, CLEAR_PAD, least);
  }

  // Where element stands in the tree's view, in its pixels.
  function coverOf(v, element) {
    var tree = v.el.tree.getBoundingClientRect(), box = element.getBoundingClientRect(), px = v.px;
    return { left: (box.left - tree.left) / px, top: (box.top - tree.top) / px, right: (box.right - tree.left) / px,
             bottom: (box.bottom - tree.top) / px };
  }

  function move(v, cam) {
    if (cam.x !== v.cam.x || cam.y !== v.cam.y || cam.s !== v.cam.s) setCamera(v, cam.x, cam.y, cam.s, true);
  }

  // Whether a node of path, with the hand's ring round it, would show
  // under cover (a rectangle of the view's pixels) with the camera cam.
  function pathUnder(v, path, cam, cover) {
    var halfW = Math.max((v.boxWidth / 2 + 6) * cam.s, MARK), halfH = Math.max((BOX / 2 + 6) * cam.sy, MARK);
    var w = v.stage.w, h = v.stage.h;
    return path.some(function (node) {
      var at = v.places[node];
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
  function cameraFor(v, path, clear) {
    var halfW = v.boxWidth / 2 + 6, halfH = BOX / 2 + 6;  // the hand's ring round a box
    var low = 0, high = path.length - 1;  // the first node kept: the least that fits
    while (low < high) {
      var middle = (low + high) >> 1;
      if (WalkFit.fits(WalkFit.boxOf(v.places, path.slice(middle), halfW, halfH), clear, v.cam.s, v.cam.sy))
        high = middle;
      else low = middle + 1;
    }
    return WalkFit.follow(v.cam, WalkFit.boxOf(v.places, path.slice(low), halfW, halfH), clear);
  }

  // Keeps the way to the node in hand in view, as much of it as fits, and
  // no node of it, nor of the node in hand's children, that shows under
  // the overview: the overview goes to the first corner, from the one it
  // is at, that leaves them clear, and out of sight where none does. All
  // of that in the part of the view on the screen, where the page is
  // taller than it. While the root is not wholly in view, a marker over
  // the tree tells of it.
  function follow(v, path) {
    v.way = path;
    var hand = path[path.length - 1], seen = path;
    if (hand !== undefined) {
      var info = v.model.nodes[hand];
      seen = path.concat([info.left, info.right].filter(function (child) {
        return child >= 0 && !(v.marks[child] & ABSENT);
      }));
    }
    if (!path.length || !v.stage.w) { rootMarker(v, path); return; }
    var box = v.el.overviewBox, band = v.band = screenBand(v);
    if (box.hidden) {
      move(v, cameraFor(v, path, onScreenOf(v, clearFor(v, null), band)));
    } else {
      var now = box.getAttribute("data-corner"), corners = CORNERS.slice();
      if (now !== "none") corners.unshift(now);
      var chosen = "none", cam = null;
      for (var i = 0; i < corners.length && !cam; i++) {
        var tried = cameraFor(v, path, onScreenOf(v, clearFor(v, corners[i]), band));
        if (!pathUnder(v, seen, tried, overviewAt(v, corners[i]))) { cam = tried; chosen = corners[i]; }
      }
      if (!cam) cam = cameraFor(v, path, onScreenOf(v, clearFor(v, null), band));
      if (chosen !== now) box.setAttribute("data-corner", chosen);
      move(v, cam);
    }
    rootMarker(v, path);
  }

  // The root's marker, over the tree: shown while the root, path's first
  // node, is not wholly in view, saying whether it is out of it or at its
  // edge.
  function rootMarker(v, path) {
    var marker = v.el.rootMarker;
    if (!path.length || !v.stage.w) { marker.hidden = true; return; }
    var cam = v.cam, at = v.places[path[0]];
    var halfW = v.small ? MARK / 2 : v.boxWidth / 2 * cam.s, halfH = v.small ? MARK / 2 : BOX / 2 * cam.sy;
    var x = (at.x - cam.x) * cam.s, y = (at.y - cam.y) * cam.sy;
    var outside = x + halfW <= 0 || x - halfW >= v.stage.w || y + halfH <= 0 || y - halfH >= v.stage.h;
    var inside = x - halfW >= 0 && x + halfW <= v.stage.w && y - halfH >= 0 && y + halfH <= v.stage.h;
    marker.hidden = inside;
    if (inside) return;
    var value = v.model.nodes[path[0]].value, up = path.length - 1, where = outside ? "out of view" : "at the edge";
    var text = "\u25B2 the root, " + value + ", " + up + (up === 1 ? " node" : " nodes") + " up: " + where;
    // The tree's width stands for the bar's, read with no layout of its own.
    var room = v.stage.w * v.px;
    if (marker.title === text && room === v.markerRoom) return;
    marker.title = text;
    // Its words as short as its box needs, in a narrow view or frame: the
    // whole of them in its title. Measured from the shortening that last
    // held its words while the room is the same, from the whole when not.
    var shorter = [text, "\u25B2 root " + value + ", " + up + " up: " + where, "\u25B2 root " + value + ", " + up + " up",
                   "\u25B2 root " + value, "\u25B2 " + value];
    var i = room === v.markerRoom ? v.markerShort : 0;
    for (; i < shorter.length; i++) {
      marker.textContent = shorter[i];
      if (marker.scrollHeight <= marker.clientHeight + 1 && marker.scrollWidth <= marker.clientWidth + 1) break;
    }
    v.markerRoom = room;
    v.markerShort = Math.min(i, shorter.length - 1);
  }

  // Follows again what the step follows, when the view has changed size.
  function followAgain(v) {
    if (v.way) follow(v, v.way);
  }

  // Follows again where the view's part on the screen is not the one the
  // step followed in: the step's words, an answer's, grew or shrank the
  // rows above it after the step, or the screen changed height. Called
  // once the page is laid out.
  function followOnScreen(v) {
    placeTree(v);
    if (!v.band || !v.way || !v.stage.w) return;
    var band = screenBand(v);
    if (Math.abs(band.top - v.band.top) > 0.5 || Math.abs(band.bottom - v.band.bottom) > 0.5) followAgain(v);
  }

  // The least scale: that of the whole tree in the view, or the least at
  // which labels are readable if that is less small.
  function leastScaleOf(v) {
    if (!v.stage.w || !v.model.nodes.length) return SCALE_LEAST;
    var clear = WalkFit.clearOf(v.stage.w, v.stage.h, [], CLEAR_PAD);
    return Math.min(SCALE_LEAST, WalkFit.whole(v.bounds, clear, 1.5).s * 0.8);
  }

  // Fit: the whole tree in the view, whatever its size; where its labels
  // would be too small, its nodes are marks.
  function fit(v) {
    v.el.overviewBox.hidden = true;
    v.el.rootMarker.hidden = true;
    var clear = clearFor(v, null);
    var cam = WalkFit.whole(v.bounds, clear, 1.5);
    v.leastScale = Math.min(v.leastScale, cam.s);
    // Where all are marks, the tree's rows spread down the view's height.
    var stretch = WalkFit.readable(cam.s, FONT, LABEL_LEAST) ? 0 : WalkFit.stretch(v.bounds, clear, SCALE_LEAST);
    v.stretch = stretch > cam.s ? stretch : 0;
    if (v.stretch) cam.y = (v.bounds.y0 + v.bounds.y1) / 2 - (clear.top + clear.bottom) / 2 / v.stretch;
    setCamera(v, cam.x, cam.y, cam.s, true);
    overviewShow(v);
  }

  // The view a page opens with: in Click the post-order, whose every node
  // is an answer, the whole tree, as Fit shows it; elsewhere the whole tree
  // if its labels are readable so, otherwise readable labels and the way
  // to the node in hand, the overview showing the rest: a learner reads
  // the values, which marks would hide, and the root's marker says where
  // the root is.
  function openView(v) {
    if (v.root.getAttribute("data-part") === "order") { fit(v); return; }
    v.el.overviewBox.hidden = true;
    v.stretch = 0;
    var cam = WalkFit.whole(v.bounds, clearFor(v, null), 1.5);
    if (WalkFit.readable(cam.s, FONT, LABEL_LEAST)) {
      setCamera(v, cam.x, cam.y, cam.s, true);
    } else {
      setCamera(v, v.places[0].x - v.stage.w / SCALE_LEAST / 2, v.bounds.y0, SCALE_LEAST, true);
    }
    overviewShow(v);
  }

  function zoom(v, factor, about) {
    var cam = v.cam;
    var s = Math.min(Math.max(cam.s * factor, v.leastScale), SCALE_MOST);
    about = about || { x: cam.x + v.stage.w / cam.s / 2, y: cam.y + v.stage.h / cam.sy / 2 };
    var f = cam.s / s, fy = cam.sy / Math.max(s, v.stretch);
    setCamera(v, about.x - (about.x - cam.x) * f, about.y - (about.y - cam.y) * fy, s);
    overviewShow(v);
  }

  // Moves the view by dx, dy pixels; the root's marker says again where the
  // root is, which the move may have brought into view or out of it.
  function pan(v, dx, dy) {
    setCamera(v, v.cam.x + dx / v.cam.s, v.cam.y + dy / v.cam.sy, v.cam.s);
    if (v.way) rootMarker(v, v.way);
  }

  // Moved by keys: where nodes are marks, the one nearest the view's middle
  // is labelled, as the pointer's is, for a reader without a pointer.
  function panByKeys(v, dx, dy) {
    pan(v, dx, dy);
    if (!v.small) return;
    var middle = { x: v.cam.x + v.stage.w / v.cam.s / 2, y: v.cam.y + v.stage.h / v.cam.sy / 2 };
    v.hover = nodeNear(v, middle, Math.min(v.stage.w, v.stage.h) / 4);
    showCallouts(v);
  }

  // --- Labels beside marks: the node in hand, the root, the newest printed
  // and the one the pointer is at, where the nodes are too small for theirs.

  function showCallouts(v) {
    var group = v.el.callouts;
    var shown = v.shown;
    if (!v.small || !shown || !v.model.nodes.length) {
      if (!group.hasAttribute("hidden")) group.setAttribute("hidden", "");
      return;
    }
    group.removeAttribute("hidden");
    var names = new Map();
    function add(node, name) {
      if (node < 0 || v.marks[node] & ABSENT) return;
      names.set(node, (names.has(node) ? names.get(node) + " " : "") + name);
    }
    add(shown.node, "hand");
    add(0, "root");
    if (shown.part === "walk" && shown.printed > 0) add(v.model.printed[shown.printed - 1], "newest");
    add(v.hover, "hover");
    add(v.focus, "focus");
    var boxes = group.children, i = 0, placed = [];
    names.forEach(function (name, node) {
      var box = boxes[i++] || group.appendChild(calloutElement());
      var at = v.places[node], value = String(v.model.nodes[node].value);
      // Over a node's place in the order, where it has one.
      var lift = WalkOrderView.above(v, KIT, node, MARK);
      var x = (at.x - v.cam.x) * v.cam.s, y = calloutPlace(placed, x, (at.y - v.cam.y) * v.cam.sy - lift,
                                                           value.length * CHAR * 0.95 + 10, v.stage.h);
      var w = value.length * CHAR * 0.95 + 10;
      box.setAttribute("transform", "translate(" + x + "," + y + ")");
      box.setAttribute("data-callout", name);
      box.setAttribute("data-value", value);
      box.firstChild.setAttribute("x", -w / 2);
      box.firstChild.setAttribute("width", w);
      box.lastChild.textContent = value;
      box.removeAttribute("hidden");
    });
    for (; i < boxes.length; i++) {
      boxes[i].setAttribute("hidden", "");
      boxes[i].removeAttribute("data-callout");
    }
  }

  // Where a label of width w beside the mark at (x, y) goes, in the view's
  // pixels (the y its box ends above), in a view h high: over the mark,
  // else under it, else further over or under, the first place inside the
  // view that overlaps no label placed before it, which placed then holds.
  function calloutPlace(placed, x, y, w, h) {
    var places = [y - MARK, y + MARK + CALLOUT_H + 2, y - MARK - CALLOUT_H - 2, y + MARK + 2 * CALLOUT_H + 4];
    var free = function (at) {
      return at - CALLOUT_H - 2 >= 0 && at <= h && placed.every(function (other) {
        return x + w / 2 <= other.x0 || x - w / 2 >= other.x1 || at <= other.y0 || at - CALLOUT_H >= other.y1;
      });
    };
    var at = places.find(free);
    if (at === undefined) at = places[0];
    placed.push({ x0: x - w / 2, x1: x + w / 2, y0: at - CALLOUT_H - 2, y1: at - 2 });
    return at;
  }

  function calloutElement() {
    var box = svg("g", { class: "callout" });
    box.appendChild(svg("rect", { y: -CALLOUT_H - 2, height: CALLOUT_H, rx: 4 }));
    box.appendChild(svg("text", { y: -7 }));
    return box;
  }

  // The node whose mark is nearest a pointer, within reach pixels, or -1.
  function nodeAt(v, event, reach) {
    return nodeNear(v, stagePoint(v, event), reach);
  }

  // The node nearest scene point at, within reach pixels, or -1.
  function nodeNear(v, at, reach) {
    var cam = v.cam, best = -1, bestApart = reach;  // in pixels, as the view stretches the scene
    var first = Math.max(0, Math.floor((at.y - reach / cam.sy) / SIZES.level));
    var last = Math.min(v.rows.length - 1, Math.ceil((at.y + reach / cam.sy) / SIZES.level));
    for (var row = first; row <= last; row++) {
      rowRange(v, row, at.x - reach / cam.s, at.x + reach / cam.s, function (node) {
        var apart = Math.hypot((v.places[node].x - at.x) * cam.s, (v.places[node].y - at.y) * cam.sy);
        if (apart <= bestApart && !(v.marks[node] & ABSENT)) { best = node; bestApart = apart; }
      });
    }
    return best;
  }


  // --- The focus among the nodes: a ring in the view, over the node the
  // keys have gone to, and the node's value as the label of the element the
  // view's aria-activedescendant names; where nodes are marks, its label
  // beside it too. Only while the view has the focus.

  function present(v) {
    return function (node) { return !(v.marks[node] & ABSENT); };
  }

  // Where the focus starts: at the node in hand, else the root, where
  // either stands in the tree; -1 in a tree with none yet.
  function focusStart(v) {
    var hand = v.shown ? v.shown.node : -1;
    if (hand >= 0 && !(v.marks[hand] & ABSENT)) return hand;
    return v.model.nodes.length && !(v.marks[0] & ABSENT) ? 0 : -1;
  }

  // Half the ring's width and height round a node, in the view's pixels.
  function focusHalf(v) {
    return v.small ? { w: MARK / 2 + 4, h: MARK / 2 + 4 } :
      { w: v.boxWidth / 2 * v.cam.s + 4, h: BOX / 2 * v.cam.sy + 4 };
  }

  function showFocus(v) {
    var ring = v.focusMark, stage = v.el.stage;
    if (!ring) return;
    if (v.focus < 0) {
      ring.hidden = true;
      stage.removeAttribute("aria-activedescendant");
      return;
    }
    var tree = v.el.tree, style = getComputedStyle(tree);
    var treeBox = tree.getBoundingClientRect(), stageBox = stage.getBoundingClientRect();
    var at = v.places[v.focus], half = focusHalf(v), px = v.px;
    var x = treeBox.left - stageBox.left + (parseFloat(style.borderLeftWidth) || 0) + (at.x - v.cam.x) * v.cam.s * px;
    var y = treeBox.top - stageBox.top + (parseFloat(style.borderTopWidth) || 0) + (at.y - v.cam.y) * v.cam.sy * px;
    var lift = WalkOrderView.above(v, KIT, v.focus, half.h);  // round the node's place too
    ring.style.left = x - half.w * px + "px";
    ring.style.top = y - (half.h + lift) * px + "px";
    ring.style.width = 2 * half.w * px + "px";
    ring.style.height = (2 * half.h + lift) * px + "px";
    var value = String(v.model.nodes[v.focus].value);
    if (ring.getAttribute("aria-label") !== value) ring.setAttribute("aria-label", value);
    ring.setAttribute("data-value", value);
    ring.hidden = false;
    if (stage.getAttribute("aria-activedescendant") !== ring.id) stage.setAttribute("aria-activedescendant", ring.id);
  }

  // Puts the focus at node, the view moved as little as it must to keep it
  // (and its label beside a mark) clear of the view's edges and the
  // overview.
  function focusTo(v, node) {
    v.focus = node;
    if (node >= 0 && v.stage.w) {
      var box = v.el.overviewBox, corner = box.hidden ? null : box.getAttribute("data-corner");
      var clear = clearFor(v, corner === "none" ? null : corner);
      var half = focusHalf(v);
      var above = v.small ? CALLOUT_H + 4 : 0;
      var halfW = Math.max(half.w, v.small ? String(v.model.nodes[node].value).length * CHAR / 2 + 6 : 0) / v.cam.s;
      var place = v.places[node], scene = { x0: place.x - halfW, x1: place.x + halfW,
                                            y0: place.y - (half.h + above) / v.cam.sy, y1: place.y + half.h / v.cam.sy };
      move(v, WalkFit.follow(v.cam, scene, clear));
      if (v.way) rootMarker(v, v.way);
    }
    showCallouts(v);
    showFocus(v);
  }

  function focusLeave(v) {
    if (v.focus < 0) return;
    v.focus = -1;
    showCallouts(v);
    showFocus(v);
  }

  // The view's focus, its ring and its keys.
  function setUpFocus(v) {
    var stage = v.el.stage, ring = document.createElement("div");
    ring.className = "focus-node";
    ring.id = v.itemId.replace(/^item/, "focus-node").replace(/-$/, "");
    ring.setAttribute("role", "img");
    ring.hidden = true;
    stage.appendChild(ring);
    v.focusMark = ring;
    stage.addEventListener("focus", function (event) {
      if (event.target === stage && v.model) focusTo(v, focusStart(v));
    });
    stage.addEventListener("blur", function (event) { if (event.target === stage) focusLeave(v); });
    tabAfterZoom(v);
    stage.addEventListener("keydown", function (event) {
      if (event.target !== stage || !v.model || event.altKey || event.ctrlKey || event.metaKey) return;
      if (v.focus < 0) return;
      var to = WalkState.focusNext(v.model, v.order, v.focus, event.key, present(v));
      if (to < 0) return;
      event.preventDefault();
      event.stopPropagation();
      focusTo(v, to);
    });
  }

  // Tab reaches the zoom buttons over the tree before the tree, as they
  // stand on the screen, though the stage holds both: it is reached by
  // its drawing, after the buttons, whose focus it takes; while it has
  // the focus, the buttons are out of Tab's way and the drawing takes no
  // focus, not even a click's, so that Tab goes on past them, Shift+Tab
  // goes back to the buttons, and a click keeps the focus where it is.
  function tabAfterZoom(v) {
    var stage = v.el.stage, tree = v.el.tree, buttons = [v.el.zoomIn, v.el.zoomOut, v.el.zoomFit];
    // Heard on the stage: a focus listener on the drawing itself would make
    // it take a click's focus, as SVG's elements with one do.
    stage.addEventListener("focusin", function (event) { if (event.target === tree) stage.focus(); });
    stage.addEventListener("focus", function () {
      buttons.forEach(function (el) { el.tabIndex = -1; });
      tree.removeAttribute("tabindex");
    });
    stage.addEventListener("blur", function () {
      buttons.forEach(function (el) { el.tabIndex = 0; });
      tree.setAttribute("tabindex", "0");
    });
    stage.addEventListener("keydown", function (event) {
      if (event.key !== "Tab" || !event.shiftKey || event.target !== stage || !v.el.zoomFit.offsetParent) return;
      event.preventDefault();
      v.el.zoomFit.focus();
    });
  }

  // --- The overview: the whole tree small, and where the view is. -----------

  // The overview's size follows the tree's shape, as far as the view
  // leaves it room, and it is drawn stretched to fill that size, so that a
  // chain of thousands is as easy to aim at as a bush.
  function overviewDraw(v) {
    var bounds = v.bounds;
    var most = { w: Math.floor(Math.min(OVERVIEW_SIDES.most.w, (v.stage.w || 1000) * OVERVIEW_MOST)),
                 h: Math.floor(Math.min(OVERVIEW_SIDES.most.h, (v.stage.h || 700) * OVERVIEW_MOST)) };
    var size = v.overviewSize = WalkFit.overviewSize(bounds, most, OVERVIEW_SIDES.least);
    var w = Math.max(bounds.x1 - bounds.x0, 1), h = Math.max(bounds.y1 - bounds.y0, 1);
    var dotW = 3 * w / size.w, dotH = 3 * h / size.h;  // 3 px
    var edges = [], dots = [], places = v.places;
    v.model.nodes.forEach(function (node, i) {
      var at = places[i];
      dots.push("M" + (at.x - dotW / 2) + "," + (at.y - dotH / 2) + "h" + dotW + "v" + dotH + "h" + -dotW + "z");
      if (node.parent >= 0) {
        var from = places[node.parent];
        edges.push("M" + from.x + "," + from.y + "L" + at.x + "," + at.y);
      }
    });
    // The size is of the drawing, inside the overview's border.
    var overview = v.el.overview;
    overview.style.width = size.w + 2 * OVERVIEW_BORDER + "px";
    overview.style.height = size.h + 2 * OVERVIEW_BORDER + "px";
    v.el.overviewEdges.setAttribute("d", edges.join(""));
    v.el.overviewNodes.setAttribute("d", dots.join(""));
    overview.setAttribute("viewBox", [bounds.x0, bounds.y0, w, h].join(" "));
    overview.setAttribute("preserveAspectRatio", "none");
    v.covers = null;
  }

  // Shown when the tree does not fit the view.
  function overviewShow(v) {
    var bounds = v.bounds, box = v.el.overviewBox;
    box.hidden = v.model.nodes.length === 0 ||
      (bounds.x1 - bounds.x0) * v.cam.s <= v.stage.w && (bounds.y1 - bounds.y0) * v.cam.sy <= v.stage.h;
    overviewView(v);
  }

  // The frame of the view, never smaller than FRAME_LEAST pixels a side.
  function overviewView(v) {
    if (!v.overviewSize) return;
    var cam = v.cam;
    var frame = WalkFit.frameOf({ x0: cam.x, y0: cam.y, x1: cam.x + v.stage.w / cam.s, y1: cam.y + v.stage.h / cam.sy },
                                v.bounds, v.overviewSize, FRAME_LEAST + FRAME_SLACK);
    var view = v.el.overviewView;
    view.setAttribute("x", frame.x0);
    view.setAttribute("y", frame.y0);
    view.setAttribute("width", frame.x1 - frame.x0);
    view.setAttribute("height", frame.y1 - frame.y0);
  }

  // The scene point of a pointer on the overview.
  function overviewPoint(v, event) {
    var box = v.el.overview.getBoundingClientRect(), bounds = v.bounds, edge = OVERVIEW_BORDER;
    return { x: bounds.x0 + (event.clientX - box.left - edge) / (box.width - 2 * edge) * (bounds.x1 - bounds.x0),
             y: bounds.y0 + (event.clientY - box.top - edge) / (box.height - 2 * edge) * (bounds.y1 - bounds.y0) };
  }

  // Centres the view on scene point at.
  function centreOn(v, at) {
    setCamera(v, at.x - v.stage.w / v.cam.s / 2, at.y - v.stage.h / v.cam.sy / 2, v.cam.s);
  }

  // --- The marks of a step. ---------------------------------------------------

  // The length of the run two lists begin with.
  function common(a, b) {
    var n = 0;
    while (n < a.length && n < b.length && a[n] === b[n]) n++;
    return n;
  }

  // The walk's path: on the stack its first slots, the rest past it.
  function showPath(v, path) {
    var shown = v.shown;
    var keep = common(shown.path, path);
    var stack = v.model.stack;
    for (var i = keep; i < shown.path.length; i++) mark(v, shown.path[i], ON_STACK | IN_LINKS, false);
    for (i = keep; i < path.length; i++) mark(v, path[i], i < stack ? ON_STACK : IN_LINKS, true);
    shown.path = path;
    showStack(v, path);
  }

  // The links lent to the path, as walkState tells them, each {owner,
  // holds}: drawn as arrows in place of the edges they held, which path
  // tells, each the edge from owner to the node after it on the path.
  function showLent(v, lent, path) {
    var holds = new Map(), child = new Map();
    lent.forEach(function (link) { holds.set(link.owner, link.holds); });
    if (holds.size) {
      for (var i = 0; i + 1 < path.length; i++)
        if (holds.has(path[i])) child.set(path[i], path[i + 1]);
    }
    var changed = [];
    v.lentHolds.forEach(function (was, owner) { if (holds.get(owner) !== was) changed.push(owner); });
    holds.forEach(function (now, owner) { if (!v.lentHolds.has(owner)) changed.push(owner); });
    var before = v.lentChild;
    v.lentHolds = holds;
    v.lentChild = child;
    changed.forEach(function (owner) {
      [before.get(owner), child.get(owner)].forEach(function (node) {
        var edge = node !== undefined && v.drawn.edges.get(node);
        if (edge) edgeClass(v, edge, node);
      });
      var arrow = v.drawn.lent.get(owner);
      if (arrow) { arrow.remove(); v.pool.lent.push(arrow); v.drawn.lent.delete(owner); }
      if (holds.has(owner) && v.drawn.edges.has(owner)) v.el.edges.appendChild(lentElement(v, owner));
    });
  }

  // The walk's own two places for the path past the stack, the deepest
  // node and its parent, beside the stack; and what is past it, in words.
  function showSpill(v, path, lent, spill) {
    [[v.el.deepest, spill ? spill.deepest : -1], [v.el.parent, spill ? spill.parent : -1]].forEach(function (pointer) {
      var value = pointer[1] >= 0 ? String(v.model.nodes[pointer[1]].value) : "";
      if (pointer[0].getAttribute("data-value") === value) return;
      pointer[0].setAttribute("data-value", value);
      pointer[0].querySelector(".pointer-value").textContent = value;
      pointer[0].hidden = value === "";
    });
    var past = Math.max(path.length - v.model.stack, 0);
    var words = "Nothing past the stack.";
    if (spill) {
      var value = function (node) { return v.model.nodes[node].value; };
      words = past + (past === 1 ? " node" : " nodes") + " past the stack. The walk holds the deepest, " +
        value(spill.deepest) + ", and its parent, " + value(spill.parent) + "; " +
        (lent.length === 0 ? "no link is lent: the link into " + value(spill.deepest) + " is the tree's own." :
         lent.length + (lent.length === 1 ? " link is" : " links are") + " lent, each holding the way back up " +
         "in place of its child (the arrows up); the link into " + value(path[v.model.stack]) +
         ", the first past the stack, is the tree's own.");
    }
    var count = v.el.spilled;
    if (count.getAttribute("data-count") !== String(past) || count.textContent !== words) {
      count.setAttribute("data-count", past);
      count.textContent = words;
    }
  }

  function showStack(v, path) {
    var shown = v.shown, model = v.model;
    var boxes = v.el.stack.children;
    var stack = model.stack;
    var top = Math.min(path.length, stack) - 1;
    for (var i = 0; i < stack; i++) {
      var value = i < path.length ? String(model.nodes[path[i]].value) : "";
      if (shown.slots[i] === value) continue;
      var slot = boxes[stack - 1 - i];  // the bottom slot is drawn last
      slot.lastChild.textContent = value;
      slot.classList.toggle("filled", value !== "");
      shown.slots[i] = value;
    }
    if (top !== shown.top) {
      if (shown.top >= 0) boxes[stack - 1 - shown.top].classList.remove("top");
      if (top >= 0) boxes[stack - 1 - top].classList.add("top");
      shown.top = top;
      stackScroll(v);
    }
  }

  // The stack's top slot, or its bottom one while it is empty, near the
  // top of a short panel, one free slot above it, the slots under it, the
  // path's way up, below: placed by its row, not read.
  function stackScroll(v) {
    var slot = v.model.stack - 1 - Math.max(v.shown.top, 0);
    v.el.stackPanel.scrollTop = Math.max(0, (slot - 1) * v.stackRow);
  }

  // The panels' rows measured again, when a panel has changed size, and
  // the stack's top and the code's marked line brought back into view.
  function panelsResized(v) {
    if (!v.model || !v.shown) return;
    var slots = v.el.stack.children;
    if (slots.length > 1) v.stackRow = slots[1].offsetTop - slots[0].offsetTop || v.stackRow;
    v.codeRows = null;
    if (v.shown.top > -2) stackScroll(v);
    codeScroll(v);
  }

  // The values printed so far, in blocks of a hundred, so that a step
  // changes the last block only; the last value printed is marked.
  function printedText(v, from, to) {
    var values = [];
    for (var i = from; i < to; i++) values.push(v.model.nodes[v.model.printed[i]].value);
    return (from > 0 ? " " : "") + values.join(" ");
  }
  function showPrinted(v, count) {
    var shown = v.shown, model = v.model;
    var was = shown.printed;
    for (var i = Math.min(was, count); i < Math.max(was, count); i++)
      mark(v, model.printed[i], PRINTED, count > was);
    var values = v.el.values;
    if (count === was && values.childNodes.length) return;
    var chunks = Math.ceil(count / CHUNK);
    var first = Math.abs(count - was) > 2 * CHUNK ? 0 : Math.floor(Math.max(Math.min(was, count) - 1, 0) / CHUNK);
    while (values.children.length > first) values.lastChild.remove();
    for (var c = first; c < chunks; c++) {
      var block = document.createElement("div");
      block.className = "chunk";
      var end = Math.min((c + 1) * CHUNK, count);
      var lastHere = end === count;
      block.appendChild(document.createTextNode(printedText(v, c * CHUNK, lastHere ? count - 1 : end)));
      if (lastHere) {
        // The blank before the newest outside its mark, so that the mark
        // stands apart from the value before it.
        if (count > 1) block.appendChild(document.createTextNode(" "));
        var newest = document.createElement("mark");
        newest.textContent = model.nodes[model.printed[count - 1]].value;
        block.appendChild(newest);
      }
      values.appendChild(block);
    }
    shown.printed = count;
  }

  function showHand(v, node, repeat) {
    var hand = v.el.hand;
    if (node < 0) { hand.setAttribute("hidden", ""); v.shown.node = -1; return; }
    var at = v.places[node];
    var w = v.boxWidth + 10;
    var ring = v.el.handRing;
    ring.setAttribute("x", -w / 2);
    ring.setAttribute("y", -BOX / 2 - 5);
    ring.setAttribute("width", w);
    ring.setAttribute("height", BOX + 10);
    ring.setAttribute("rx", 9);
    hand.removeAttribute("hidden");
    hand.setAttribute("transform", "translate(" + at.x + "," + at.y + ")");
    hand.setAttribute("data-value", v.model.nodes[node].value);
    hand.setAttribute("class", repeat ? "hand repeat" : "hand");
    v.shown.node = node;
  }

  // Marks the code's line of the step, and at the walk's last step the
  // line that ends it too; the marked line in view of a short panel.
  function showLine(v, line, end) {
    var lines = v.el.code.children, shown = v.shown;
    [shown.line, shown.end].forEach(function (was) {
      if (was < 0) return;
      lines[was].classList.remove("current");
      lines[was].removeAttribute("aria-current");
    });
    [line, end].forEach(function (now) {
      if (now < 0) return;
      lines[now].classList.add("current");
      lines[now].setAttribute("aria-current", "step");
    });
    shown.line = line;
    shown.end = end;
    codeScroll(v);
  }

  // The code's marked line (the end line, at the last step) in view of a
  // short panel; its lines' places, which wrap on a narrow one, read when
  // the panel has changed size, not at every step.
  function codeScroll(v) {
    var panel = v.el.code, lines = panel.children, shown = v.shown;
    var at = shown.end >= 0 ? shown.end : shown.line;
    if (at < 0 || !lines.length) return;
    var rows = v.codeRows;
    if (!rows) {
      rows = v.codeRows = { middles: [], height: panel.clientHeight,
                            scrolls: panel.scrollHeight > panel.clientHeight + 1 };
      for (var i = 0; i < lines.length; i++)
        rows.middles.push(lines[i].offsetTop - lines[0].offsetTop + lines[i].offsetHeight / 2);
    }
    if (rows.scrolls) panel.scrollTop = Math.max(0, rows.middles[at] - rows.height / 2);
  }

  // In the growing only the nodes that have come stand in the tree.
  function showPlaced(v, count) {
    var shown = v.shown;
    for (var i = Math.min(count, shown.placed); i < Math.max(count, shown.placed); i++)
      mark(v, v.arrivals[i], ABSENT, i >= count);
    shown.placed = count;
  }

  function showDescent(v, descent) {
    var shown = v.shown;
    var keep = common(shown.descent, descent);
    for (var i = keep; i < shown.descent.length; i++) mark(v, shown.descent[i], DESCENT, false);
    for (i = keep; i < descent.length; i++) mark(v, descent[i], DESCENT, true);
    shown.descent = descent;
  }

  // --- The list of numbers: only the rows in view of it stand in it. ---------

  function itemsDraw(v) {
    var model = v.model, shown = v.shown;
    var room = v.el.itemsRoom;
    var from = Math.max(0, Math.floor(v.itemsScroll / ITEM_ROW) - 2);
    var to = Math.min(model.items.length + v.after.length, from + Math.ceil(v.itemsHeight / ITEM_ROW) + 5);
    var keep = new Map();
    Array.prototype.slice.call(room.children).forEach(function (row) {
      var k = Number(row.getAttribute("data-item"));
      if (k < from + 1 || k > to) row.remove(); else keep.set(k, row);
    });
    for (var k = from + 1; k <= to; k++) {
      var row = keep.get(k);
      if (!row && k > model.items.length) room.appendChild(row = afterRow(v, k));
      if (!row) {
        row = document.createElement("div");
        var item = model.items[k - 1];
        row.className = "item" + (item.kind !== model.kinds.ITEM.PLACED ? " refused" : "");
        row.id = v.itemId + k;
        row.setAttribute("role", "option");
        row.setAttribute("data-item", k);
        row.style.top = (k - 1) * ITEM_ROW + "px";
        var ordinal = document.createElement("span");
        ordinal.className = "ordinal";
        ordinal.textContent = k + ".";
        var text = document.createElement("span");
        text.className = "text";
        text.textContent = item.value !== null ? item.value : item.shown;
        row.appendChild(ordinal);
        row.appendChild(text);
        room.appendChild(row);
      }
      var current = k === shown.item;
      row.classList.toggle("current", current);
      row.setAttribute("aria-selected", current ? "true" : "false");
    }
    v.el.items.setAttribute("aria-activedescendant", shown.item > 0 && shown.item >= from + 1 && shown.item <= to ?
                            v.itemId + shown.item : "");
  }

  // Row k of the list, past the numbers read: one of the rows given to
  // follow them, no step, with a note of what it is.
  function afterRow(v, k) {
    var after = v.after[k - v.model.items.length - 1];
    var row = document.createElement("div");
    row.className = "item after " + after.mark;
    row.setAttribute("role", "option");
    row.setAttribute("aria-disabled", "true");
    row.setAttribute("data-item", k);
    row.style.top = (k - 1) * ITEM_ROW + "px";
    ["ordinal", "text", "note"].forEach(function (name) {
      var part = row.appendChild(document.createElement("span"));
      part.className = name;
      part.textContent = name === "ordinal" ? "" : after[name];
    });
    return row;
  }

  function showItem(v, k) {
    v.shown.item = k;
    // The item in view of the list, placed by its row: nothing read.
    var top = (k - 1) * ITEM_ROW;
    if (k > 0 && (top < v.itemsScroll || top + ITEM_ROW > v.itemsScroll + v.itemsHeight)) {
      v.itemsScroll = Math.max(0, top - v.itemsHeight / 2);
      v.el.items.scrollTop = v.itemsScroll;
    }
    itemsDraw(v);
  }

  // --- A step of either part. -------------------------------------------------

  // Shows step k of part, and puts its address in the location bar.
  function render(v, part, k) {
    var model = v.model, shown = v.shown, el = v.el;
    var count = WalkState.stepCount(model, part);
    k = Math.max(Math.min(k, count), count > 0 ? 1 : 0);
    var changed = part !== shown.part && shown.part !== null;
    if (part !== shown.part) {
      v.root.setAttribute("data-part", part);
      el.toGrow.setAttribute("aria-current", part === "grow" ? "page" : "false");
      el.toWalk.setAttribute("aria-current", part === "walk" ? "page" : "false");
      el.toOrder.setAttribute("aria-current", part === "order" ? "page" : "false");
      el.slider.max = Math.max(count, 1);
      // The parts lay the page out differently: the view's size is the new
      // part's before anything follows in it.
      measure(v);
      v.covers = null;
      v.codeRows = null;
      // The summary is the whole tree's, which the growing comes to.
      el.summary.textContent = !model.summary ? "No numbers: the tree is empty." :
        (part === "grow" ? "When all the numbers are in: " : "") + model.summary;
    }
    el.slider.value = k;
    var where = count === 0 ? "nothing to play" : "step " + k + " of " + count;
    el.position.textContent = where;
    el.slider.setAttribute("aria-valuetext", where);
    var words = model.nodes.length === 0 ? "No numbers: the tree is empty." : "";
    if (part === "walk") {
      showPlaced(v, model.nodes.length);
      showDescent(v, []);
      if (k > 0) {
        var state = WalkState.walkState(model, k);
        showPath(v, state.path);
        showLent(v, state.lent, state.path);
        showSpill(v, state.path, state.lent, state.spill);
        showPrinted(v, state.printed);
        showHand(v, state.node, false);
        showLine(v, state.line, state.last ? model.endLine : -1);
        words = state.words + (state.last ? "; " + model.done : "");
        // The node in hand is the path's end or a child of it, so the way
        // from the root to it is the path and the node.
        follow(v, WalkState.pathTo(model, state.node));
      }
    } else if (part === "order") {
      // The tree whole, the nodes numbered so far as printed, no step.
      showPlaced(v, model.nodes.length);
      showDescent(v, []);
      showPath(v, []);
      showLent(v, [], []);
      showSpill(v, [], [], null);
      showLine(v, -1, -1);
      words = WalkOrderView.render(v, KIT);
    } else {
      showPath(v, []);
      showLent(v, [], []);
      showSpill(v, [], [], null);
      showPrinted(v, 0);
      showLine(v, -1, -1);
      if (k > 0) {
        var grown = WalkState.growState(model, k);
        showPlaced(v, grown.placed);
        showDescent(v, grown.descent);
        showHand(v, grown.shown.node, grown.shown.kind === model.kinds.ITEM.REPEAT);
        words = grown.words;
        follow(v, grown.descent);
      } else {
        showPlaced(v, 0);
        showHand(v, -1, false);
      }
      showItem(v, k);
    }
    if (v.trying) words = v.trying.shown(part, k, words);
    if (el.words.textContent !== words) el.words.textContent = words;
    v.lesson.show(part, k, count);
    shown.part = part;
    shown.k = k;
    if (v.focus >= 0 && v.marks[v.focus] & ABSENT) v.focus = focusStart(v);
    showCallouts(v);
    showFocus(v);
    address(v, false);
    if (v.teach) v.teach();
    // The part's link was far up a page taller than the screen: the step
    // back into it.
    if (changed) revealStep(v);
  }

  // Whether element's box lies within the screen's height, or it has none.
  function onScreen(element) {
    if (!element) return true;
    var box = element.getBoundingClientRect();
    return box.height === 0 || box.top >= 0 && box.bottom <= window.innerHeight;
  }

  // Brings the step into the screen on a page taller than it: the view's
  // controls to the screen's top, when the node in hand, the step's words,
  // the code's marked line or the stack's top is out of it. The hand is
  // placed by the camera, not read, as it may be moving.
  function revealStep(v) {
    var el = v.el, shown = v.shown;
    var seen = onScreen(el.words);
    if (seen && shown.part === "walk")
      seen = onScreen(el.code.querySelector(".current")) && onScreen(el.stack.querySelector(".top"));
    if (seen && shown.node >= 0) {
      var y = el.tree.getBoundingClientRect().top + (v.places[shown.node].y - v.cam.y) * v.cam.sy * v.px;
      seen = y - BOX * v.cam.sy * v.px >= 0 && y + BOX * v.cam.sy * v.px <= window.innerHeight;
    }
    if (!seen) el.controls.scrollIntoView({ block: "start" });
  }

  // The step's address in the location bar, for a view that keeps it there:
  // at once when stepped by hand, and now and then while playing, which
  // would otherwise ask the browser to change it faster than it lets a page.
  function address(v, now) {
    if (!v.where) return;
    var at = WalkState.addressOf(v.shown.part, v.shown.k, v.lesson.hash(keptFields(v, v.where.now())));
    var time = performance.now();
    if (!now && v.timer !== null && time - v.shown.addressAt < ADDRESS_EVERY) return;
    v.shown.addressAt = time;
    v.where.put(at);
  }

  // --- Playing: at the chosen speed, by frames. --------------------------------

  function speed(v) { return SPEEDS[Number(v.el.speed.value)] || 8; }
  function showSpeed(v) {
    var text = speed(v) + (speed(v) === 1 ? " step a second" : " steps a second");
    v.el.speedShown.textContent = text;
    v.el.speed.setAttribute("aria-valuetext", text);
  }

  function stop(v) {
    if (v.timer !== null) cancelAnimationFrame(v.timer);
    v.timer = null;
    v.el.play.textContent = "Play";
    v.el.play.setAttribute("aria-pressed", "false");
    address(v, true);
  }
  function play(v) {
    var shown = v.shown;
    // What does the walk do next? shows its steps by answers alone.
    if (shown.part === "order" || v.trying && v.trying.limit(shown.part, Infinity) < Infinity) return;
    if (shown.k >= WalkState.stepCount(v.model, shown.part)) render(v, shown.part, 1);
    var start = performance.now();
    var from = shown.k;
    v.playedTo = from;
    function frame(time) {
      var due = from + Math.floor((time - start) * speed(v) / 1000);
      if (due > v.playedTo) {
        v.playedTo = due;
        render(v, shown.part, due);
        if (shown.k >= WalkState.stepCount(v.model, shown.part)) return stop(v);
      }
      v.timer = requestAnimationFrame(frame);
    }
    v.timer = requestAnimationFrame(frame);
    v.el.play.textContent = "Pause";
    v.el.play.setAttribute("aria-pressed", "true");
  }
  function toggle(v) { if (v.timer === null) play(v); else stop(v); }
  function go(v, k) {
    if (v.timer !== null) stop(v);
    render(v, v.shown.part, v.trying ? v.trying.limit(v.shown.part, k) : k);
    address(v, true);
  }

  // --- Panels, filled once for the data. ---------------------------------------

  function fillPanels(v) {
    var model = v.model, el = v.el;
    el.code.textContent = "";
    // A line too long for a narrow panel wraps, the rest of it indented
    // past the line's own indent.
    model.code.forEach(function (text) {
      var line = document.createElement("span");
      line.textContent = text;
      var hang = text.length - text.replace(/^ +/, "").length + 2;
      line.style.paddingLeft = hang + "ch";
      line.style.textIndent = -hang + "ch";
      el.code.appendChild(line);
    });
    el.stack.textContent = "";
    for (var i = model.stack - 1; i >= 0; i--) {
      var slot = document.createElement("li");
      var number = document.createElement("span");
      number.className = "slot";
      number.textContent = i;
      slot.appendChild(number);
      slot.appendChild(document.createElement("span")).className = "value";
      el.stack.appendChild(slot);
    }
    el.stackSizes.forEach(function (size) { size.textContent = model.stack; });
    el.itemsRoom.style.height = (model.items.length + v.after.length) * ITEM_ROW + "px";
    el.itemsRoom.textContent = "";
    el.values.textContent = "";
    el.spilled.setAttribute("data-count", "");
  }

  // The legend: each mark drawn as the tree draws it, by the same classes,
  // so that its colours are the style's alone; and the marks that go
  // together, as they are seen together.
  var LEGEND = [
    ["in hand: the node the step is at", "hand", ""],
    ["on the stack", "node on-stack", "walk-only"],
    ["past the stack", "node in-links", "walk-only"],
    ["printed", "node printed", "walk-only"],
    ["printed, still on the stack", "node on-stack printed", "walk-only"],
    ["printed, past the stack", "node in-links printed", "walk-only"],
    ["a link lent: it holds the way back up", "arrow", "walk-only"],
    ["on the way down", "node descent", "grow-only"],
    ["a repeat, refused", "hand repeat", "grow-only"],
    ["the stack's top, in the stack", "top", "walk-only"],
  ];
  function fillLegend(v) {
    LEGEND.forEach(function (entry) {
      var item = document.createElement("li");
      item.className = entry[2];
      var picture = svg("svg", { width: 40, height: 22, viewBox: "-20 -11 40 22", "aria-hidden": "true" });
      if (entry[1] === "arrow") {
        picture.appendChild(svg("path", { class: "legend-lent", d: "M0,9 Q-6,1 0,-7", "marker-end": v.legendHead }));
      } else if (entry[1] === "top") {
        picture.appendChild(svg("rect", { class: "legend-top", x: -18, y: -9, width: 36, height: 18 }));
      } else if (entry[1].indexOf("hand") === 0) {
        var ring = svg("g", { class: entry[1] === "hand repeat" ? "legend-hand repeat" : "legend-hand" });
        var node = svg("g", { class: "node" });
        node.appendChild(svg("rect", { x: -13, y: -6, width: 26, height: 12, rx: 3 }));
        ring.appendChild(node);
        ring.appendChild(svg("rect", { class: "hand-ring", x: -18, y: -10, width: 36, height: 20, rx: 6 }));
        picture.appendChild(ring);
      } else {
        var marked = svg("g", { class: entry[1] });
        marked.appendChild(svg("rect", { x: -16, y: -8, width: 32, height: 16, rx: 4 }));
        picture.appendChild(marked);
      }
      item.appendChild(picture);
      item.appendChild(document.createTextNode(entry[0]));
      v.el.legend.appendChild(item);
    });
  }

  // --- Events, set up once for a view. -----------------------------------------

  // The window resized is answered once the resize observers of its frame
  // have done their work: one answer for the resizes of a frame.
  function answerResize(v) {
    if (v.resizeAnswer) return;
    v.resizeAnswer = true;
    WalkSettle.afterFrames(function () {
      v.resizeAnswer = false;
      WalkSettle.answered();
    });
  }

  function stagePoint(v, event) {
    var box = v.el.tree.getBoundingClientRect();
    return { x: v.cam.x + (event.clientX - box.left) / v.px / v.cam.s,
             y: v.cam.y + (event.clientY - box.top) / v.px / v.cam.sy };
  }

  function setUpView(v) {
    var el = v.el, tree = el.tree;
    new ResizeObserver(function (entries) {
      var box = entries[0].contentRect;
      if (box.width / v.px === v.stage.w && box.height / v.px === v.stage.h) return;
      stageSize(v, box.width, box.height);
      placeTree(v);
      if (!v.model) return;
      v.leastScale = Math.min(v.leastScale, leastScaleOf(v));
      v.covers = null;
      v.codeRows = null;
      overviewDraw(v);
      overviewShow(v);
      followAgain(v);
      // Drawn in the frame of the resize, so that the view is whole once
      // the page says it has answered it.
      drawInView(v);
    }).observe(tree);
    // The rows above the tree, and the view's root, which grows with them.
    var above = new ResizeObserver(function () { followOnScreen(v); });
    [v.root, el.controls, el.words.parentNode].forEach(function (element) { above.observe(element); });
    window.addEventListener("resize", function () {
      followOnScreen(v);
      answerResize(v);
    });
    // Where nodes are marks, the one the pointer is at is labelled.
    tree.addEventListener("pointermove", function (event) {
      if (!v.small || event.buttons) return;
      var node = nodeAt(v, event, MARK + 4);
      if (node !== v.hover) { v.hover = node; showCallouts(v); }
    });
    tree.addEventListener("pointerleave", function () {
      if (v.hover >= 0) { v.hover = -1; showCallouts(v); }
    });
    tree.addEventListener("wheel", function (event) {
      event.preventDefault();
      zoom(v, event.deltaY > 0 ? 1 / 1.2 : 1.2, stagePoint(v, event));
    }, { passive: false });
    // One pointer drags the view (a mouse, a pen; a finger scrolls the page);
    // two move and zoom it.
    var pointers = new Map();
    var gesture = null;
    tree.addEventListener("pointerdown", function (event) {
      if (event.pointerType === "touch" && pointers.size === 0) {
        pointers.set(event.pointerId, event);
        return;
      }
      pointers.set(event.pointerId, event);
      tree.setPointerCapture(event.pointerId);
      gesture = null;
    });
    tree.addEventListener("pointermove", function (event) {
      if (!pointers.has(event.pointerId)) return;
      var before = pointers.get(event.pointerId);
      pointers.set(event.pointerId, event);
      if (pointers.size === 1) {
        if (event.pointerType === "touch") return;
        pan(v, (before.clientX - event.clientX) / v.px, (before.clientY - event.clientY) / v.px);
        return;
      }
      var both = Array.from(pointers.values()).slice(0, 2);
      var middle = { clientX: (both[0].clientX + both[1].clientX) / 2, clientY: (both[0].clientY + both[1].clientY) / 2 };
      var apart = Math.hypot(both[0].clientX - both[1].clientX, both[0].clientY - both[1].clientY);
      if (gesture) {
        pan(v, (gesture.clientX - middle.clientX) / v.px, (gesture.clientY - middle.clientY) / v.px);
        if (gesture.apart > 0) zoom(v, apart / gesture.apart, stagePoint(v, middle));
      }
      gesture = { clientX: middle.clientX, clientY: middle.clientY, apart: apart };
    });
    function lift(event) { pointers.delete(event.pointerId); gesture = null; }
    tree.addEventListener("pointerup", lift);
    tree.addEventListener("pointercancel", lift);
    el.zoomIn.addEventListener("click", function () { zoom(v, 1.5); });
    el.zoomOut.addEventListener("click", function () { zoom(v, 1 / 1.5); });
    el.zoomFit.addEventListener("click", function () { fit(v); });
    // The overview: a click or a drag centres the view where it points;
    // the arrows move the view by half its size, Home back to the node in
    // hand.
    var overview = el.overview;
    var dragging = false;
    overview.addEventListener("pointerdown", function (event) {
      dragging = true;
      overview.setPointerCapture(event.pointerId);
      centreOn(v, overviewPoint(v, event));
      event.stopPropagation();
    });
    overview.addEventListener("pointermove", function (event) { if (dragging) centreOn(v, overviewPoint(v, event)); });
    overview.addEventListener("pointerup", function () { dragging = false; });
    overview.addEventListener("keydown", function (event) {
      var half = { x: v.stage.w / 2, y: v.stage.h / 2 };
      var moves = { ArrowLeft: [-half.x, 0], ArrowRight: [half.x, 0], ArrowUp: [0, -half.y], ArrowDown: [0, half.y] };
      if (event.key === "Home") {
        followAgain(v);
      } else if (moves[event.key]) {
        panByKeys(v, moves[event.key][0], moves[event.key][1]);
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    });
    var panels = new ResizeObserver(function () { panelsResized(v); });
    panels.observe(el.stackPanel);
    panels.observe(el.code);
    var items = el.items;
    items.addEventListener("scroll", function () {
      v.itemsScroll = items.scrollTop;
      requestAnimationFrame(function () { itemsDraw(v); });
    });
    new ResizeObserver(function (entries) {
      v.itemsHeight = entries[0].contentRect.height;
      if (v.model) itemsDraw(v);
    }).observe(items);
    items.addEventListener("click", function (event) {
      var row = event.target.closest(".item");
      if (row && !row.classList.contains("after")) go(v, Number(row.getAttribute("data-item")));
    });
    items.addEventListener("keydown", function (event) {
      var k = v.shown.item || 1, count = v.model.items.length;
      var moves = { ArrowDown: k + 1, ArrowUp: k - 1, Home: 1, End: count,
                    PageDown: k + 5, PageUp: k - 5, Enter: k, " ": k };
      if (!(event.key in moves)) return;
      event.preventDefault();
      event.stopPropagation();
      go(v, Math.max(1, Math.min(moves[event.key], count)));
    });
  }

  // Whether the element a key goes to needs that key itself: a field
  // every key, a slider its arrows and the keys that move it, a button, a
  // link or a summary Space and Enter. The list of numbers takes its own
  // keys before they come here.
  var SLIDER_KEYS = { ArrowLeft: 1, ArrowRight: 1, ArrowUp: 1, ArrowDown: 1, Home: 1, End: 1, PageUp: 1, PageDown: 1 };
  function ownKey(event) {
    var target = event.target;
    if (!target || !target.closest) return false;
    if (target.closest("textarea, select, [contenteditable=''], [contenteditable=true]")) return true;
    var input = target.closest("input");
    if (input) return input.type !== "range" || event.key in SLIDER_KEYS;
    if (target.closest("button, a[href], summary")) return event.key === " " || event.key === "Enter";
    return false;
  }

  function setUpControls(v) {
    var el = v.el;
    // The parts' links go to the other part's first step, keeping the
    // address's other fields; in a view that keeps no address, straight
    // there.
    [[el.toGrow, "grow"], [el.toWalk, "walk"], [el.toOrder, "order"]].forEach(function (link) {
      link[0].addEventListener("click", function (event) {
        event.preventDefault();
        // The part shown already keeps its step; the step into the screen.
        // A lesson's stops are steps of the part it was of: left behind,
        // and back with the location's Back.
        if (v.shown && v.shown.part === link[1]) revealStep(v);
        else if (v.where)
          navigate(v, WalkState.addressOf(link[1], 1, WalkLesson.withStops(keptFields(v, v.where.now()), [])));
        else render(v, link[1], 1);
      });
    });
    el.first.addEventListener("click", function () { go(v, 1); });
    el.back.addEventListener("click", function () { go(v, v.shown.k - 1); });
    el.play.addEventListener("click", function () { toggle(v); });
    el.forward.addEventListener("click", function () { go(v, v.shown.k + 1); });
    el.last.addEventListener("click", function () { go(v, Infinity); });
    el.slider.addEventListener("input", function () { go(v, parseInt(el.slider.value, 10)); });
    el.speed.addEventListener("input", function () {
      showSpeed(v);
      if (v.timer !== null) { stop(v); play(v); }
    });
    v.keys.addEventListener("keydown", function (event) {
      if (!v.model || event.altKey || event.ctrlKey || event.metaKey || ownKey(event)) return;
      var step = 60;
      var forward = function () { go(v, v.shown.k + 1); }, back = function () { go(v, v.shown.k - 1); };
      var keys = {
        " ": function () { toggle(v); }, ArrowRight: forward, ArrowLeft: back, PageDown: forward, PageUp: back,
        Home: function () { go(v, 1); }, End: function () { go(v, Infinity); },
        "+": function () { zoom(v, 1.25); }, "=": function () { zoom(v, 1.25); },
        "-": function () { zoom(v, 1 / 1.25); }, "0": function () { fit(v); },
      };
      if (event.shiftKey) {
        keys = { ArrowRight: function () { panByKeys(v, step, 0); }, ArrowLeft: function () { panByKeys(v, -step, 0); },
                 ArrowDown: function () { panByKeys(v, 0, step); }, ArrowUp: function () { panByKeys(v, 0, -step); },
                 "+": keys["+"] };
      }
      if (!keys[event.key]) return;
      event.preventDefault();
      keys[event.key]();
    });
  }

  // Shows the step and the settings the address hash names, in a view that
  // keeps its address: at a change from outside the page, and at one of
  // its own links (see WalkAddress).
  function showAddress(v, hash) {
    if (!v.model) return;
    var at = readStep(v, hash);
    if (v.timer !== null) stop(v);
    render(v, at.part, at.k);
    v.exports.shown();
  }

  // A link of the page's own, to the address hash: shown at once, then
  // kept in the history; a page that holds the view is told.
  function navigate(v, hash) {
    v.where.go(hash);
    if (v.addressed) v.addressed();
  }

  // show(v, data) shows the data: at the step the address names, in a view
  // that keeps its address, otherwise at the growing's first step.
  function show(v, data, after) {
    if (v.timer !== null) stop(v);
    v.after = after || [];
    load(v, data);
    var at = v.where ? readStep(v, v.where.now()) : { part: "grow", k: 1 };
    // The part's own layout first, then the view's size in it.
    v.root.setAttribute("data-part", at.part);
    measure(v);
    v.leastScale = leastScaleOf(v);
    overviewDraw(v);
    render(v, at.part, at.k);
    if (v.model.nodes.length) openView(v);
    render(v, at.part, at.k);
    // Data shown after the first, in a view that is to reveal it, brings
    // the step into the screen when it is not: on a phone, where the page
    // that takes numbers has them above.
    if (v.reveal && v.shows++ > 0) revealStep(v);
    v.exports.shown();
    // For the benchmark: when the page had drawn its tree and its first step.
    if (window.performance && performance.mark) performance.mark("bst-ready");
  }

  // The step the address hash names, and the lesson it holds. In a view
  // whose address is its own alone, its fields left out are told beside
  // the step's words, once for the address: one that names no step, a
  // step after the first, and any field of no kind this view knows, as no
  // page holds it; in any view, the lesson's stops left out. The exercise
  // of "What does the walk do next?" is on while the address has its field.
  function readStep(v, hash) {
    var at = WalkState.parseAddress(v.model, hash);
    var kinds = WalkState.FIELDS.concat([WalkLesson.FIELD]);
    var reading = WalkState.readAddress(hash, kinds);
    settings(v, reading.taken);
    if (v.trying) v.trying.set(reading.taken.try === true);
    var left = v.lesson.read(hash, at.part, WalkState.stepCount(v.model, at.part));
    if (v.addressAlone) {
      var why = { unread: "it names no step of this page", again: "the address names a step before it",
                  unknown: "this page reads only a step, " + WalkState.FIELDS.map(function (kind) { return kind.shape; })
                    .join(", ") + " and stops=K:note" };
      left = reading.dropped.map(function (dropped) {
        return [dropped.field, dropped.kind === "step" ? why[dropped.why] : dropped.why === "again" ?
          "the address gives one before it" : "this page cannot read it"];
      })
        .concat(reading.kept.filter(function (field) { return field !== ""; })
                  .map(function (field) { return [field, why.unknown]; }), left);
    }
    var words = left.map(function (each) { return WalkText.quoted(each[0]) + ", as " + each[1]; });
    var note = v.el.droppedWords;
    note.hidden = words.length === 0;
    note.textContent = words.length ? "Left out of the address: " + words.join("; ") + ". Shown: " +
      (at.part === "order" ? "click the post-order." :
       (at.part === "walk" ? "the walk" : "the tree growing") + ", step " + at.k + ".") : "";
    return at;
  }

  // The fields of hash a view keeps in its address: in a view whose
  // address is its own alone, the first that reads of each of its kinds.
  function keptFields(v, hash) {
    if (!v.addressAlone) return hash;
    var kinds = WalkState.FIELDS, seen = {};
    return "#" + WalkState.fieldsOf(hash).filter(function (field) {
      var kind = kinds.find(function (known) { return known.claims(field); });
      if (!kind || seen[kind.name] || kind.read(field) === null) return false;
      return (seen[kind.name] = true);
    }).join("&");
  }

  // --- For teachers: the page in a frame, large text (see WalkEmbed). ---------

  var LARGE = 2;  // CSS pixels to a pixel of the tree's view at large text: labels of 24 px and more

  // The view follows the settings the address's fields say, taken as
  // readAddress reads them: their style, and at large text, where it fits
  // the window, a tree's view drawn larger, laid out again for it.
  function settings(v, taken) {
    v.taken = taken;
    var px = WalkEmbed.show(v.root, taken) ? LARGE : 1;
    if (px === v.px) return;
    v.px = px;
    if (!v.shown || v.shown.part === null) return;  // laid out when first shown
    measure(v);
    v.leastScale = leastScaleOf(v);
    v.covers = null;
    v.codeRows = null;
    overviewDraw(v);
    openView(v);
  }

  // The embed code shown follows the view's steps (v.teach, called at
  // each render); a frame resized may take large text, or no longer.
  function setUpTeach(v) {
    window.addEventListener("resize", function () {
      if (v.taken && v.taken.large && v.taken.embed) settings(v, v.taken);
    });
    v.teach = WalkEmbed.setUp(v.root, {
      address: function () {
        return WalkState.addressOf(v.shown.part, v.shown.k, v.lesson.hash(keptFields(v, v.where ? v.where.now() : "")));
      },
      large: function (on) {
        if (v.where) {
          navigate(v, WalkState.withField(v.where.now(), WalkEmbed.kind("large"), on ? "large" : null));
          return;
        }
        settings(v, { large: on, embed: (v.taken || {}).embed });
        render(v, v.shown.part, v.shown.k);
      },
    });
  }

  // Reads the view's size, as the page is laid out now.
  function measure(v) {
    var box = v.el.tree.getBoundingClientRect();
    v.treeTop = box.top + window.scrollY;
    stageSize(v, Math.max(box.width - 2, 0), Math.max(box.height - 2, 0));  // inside its border
  }

  // The view's size from its CSS pixels w by h: at large text the SVG
  // draws its pixels v.px times larger, so that all of it, labels, marks
  // and callouts, grows alike and the view's fitting holds as it is.
  function stageSize(v, w, h) {
    v.stage.w = w / v.px;
    v.stage.h = h / v.px;
    if (v.px === 1) v.el.tree.removeAttribute("viewBox");
    else v.el.tree.setAttribute("viewBox", "0 0 " + v.stage.w + " " + v.stage.h);
  }

  // What the tests and the benchmark read of a view beyond its elements:
  // where each node stands, and the view's scale.
  function inspect(v) {
    return { places: v.places.map(function (at, i) { return [v.model.nodes[i].value, at.x, at.y]; }),
             scale: v.cam.s, camera: { x: v.cam.x, y: v.cam.y, s: v.cam.s, sy: v.cam.sy }, step: v.shown.k,
             part: v.shown.part };
  }

  // What the exercise of clicking the post-order draws with.
  var KIT = { render: render, nodeAt: nodeAt, follow: follow, focusTo: focusTo, openView: openView,
              showPrinted: showPrinted, BOX: BOX,
              showHand: function (v, node) { showHand(v, node, false); },
              boxWidth: function (v) { return v.boxWidth; } };

  // "What does the walk do next?" turned on or off at the walk's step shown
  // (its first from another part), by the address where the view keeps one.
  function tryAt(v, on) {
    var k = v.shown.part === "walk" ? v.shown.k : 1;
    if (!v.where) { v.trying.set(on); render(v, "walk", k); return; }
    var fields = WalkState.fieldsOf(keptFields(v, v.where.now()))
      .filter(function (field) { return !WalkState.TRY_FIELD.claims(field); });
    navigate(v, WalkState.addressOf("walk", k, "#" + fields.concat(on ? ["try"] : []).join("&")));
  }

  // create(root, data, options) makes a view on root, an element that holds
  // the page's template, and shows data in it when given; options.address
  // (true unless false) whether the view keeps its step in the location's
  // address and follows it, options.keys the element (or document) whose
  // keys step it, root unless given, options.addressAlone whether the
  // address is the view's alone, no page holding it, options.reveal
  // whether data shown after the first brings the step into a screen too
  // short for the tree under what stands above it, as a change of part
  // does in any view, options.after rows that follow the list of numbers
  // as no step of it ({text, note, mark}: the row's text, a note of what it
  // is, a class that marks it), options.anotherTree a function that the
  // button "Another tree" of the exercise of clicking the post-order calls,
  // none there without it. Returns the view: show(data, after) shows
  // other data in it, with rows of its own after its numbers, inspect() is
  // for the tests, part() the part shown, exercise() the exercise on and
  // not yet answered through.
  function create(root, data, options) {
    var v = viewOn(root, options || {});
    // The arrow's head is the marker of this view's own SVG, and the list's
    // rows are told by ids: ids of its own, so that two views share none.
    var serial = views.length ? "-" + views.length : "";
    var head = v.el.lentHead;
    head.id = "lent-head" + serial;
    v.arrowHead = "url(#" + head.id + ")";
    // The legend's arrow keeps its head's size where the tree's shrinks.
    var legendHead = head.parentNode.appendChild(head.cloneNode(true));
    legendHead.id = "lent-head-legend" + serial;
    v.legendHead = "url(#" + legendHead.id + ")";
    v.itemId = "item" + serial + "-";
    fillLegend(v);
    var trying = root.querySelector(".try");
    if (trying)
      v.trying = WalkTry.create(trying, { go: function (k) { go(v, k); }, say: v.el.words, keys: v.keys,
                                          ownKey: ownKey, root: root, turn: function (on) { tryAt(v, on); } });
    setUpView(v);
    setUpFocus(v);
    setUpControls(v);
    WalkOrderView.setUp(v, KIT, (options || {}).anotherTree);
    v.exports = WalkExport.attach(v, { box: BOX, legend: LEGEND, go: function (hash) { navigate(v, hash); } });
    // The lesson's stops; options.addressed, when given, is told when the
    // lesson has changed the address.
    v.lesson = WalkLessonView.create(root, { words: v.el.words, keys: v.keys, go: function (k) { go(v, k); },
      changed: function () { address(v, true); if (v.addressed) v.addressed(); } });
    setUpTeach(v);
    showSpeed(v);
    if ((options || {}).address !== false) v.where = WalkAddress.create(function (hash) { showAddress(v, hash); });
    var view = {
      show: function (next, after) { show(v, next, after); },
      inspect: function () { return inspect(v); },
      part: function () { return v.shown ? v.shown.part : null; },
      // The exercise on and not yet answered through, "try" or "order", or
      // null: while it is, a page around the view keeps the values printed
      // to itself, which would answer it.
      exercise: function () {
        var part = v.shown ? v.shown.part : null;
        var on = part === "order" || part === "walk" && v.root.hasAttribute("data-try");
        return on && v.model && v.shown.printed < v.model.printed.length ? (part === "order" ? "order" : "try") : null;
      },
    };
    views.push(view);
    if (data) show(v, data, (options || {}).after);
    return view;
  }

  return {
    create: create,
    // The first view's inspect(), for the tests and the benchmark.
    inspect: function () { return views[0].inspect(); },
  };
})();

(function () {
  var data = document.getElementById("walk-data");
  // The page of --html carries its data and is one view, its body, whose
  // keys are the document's; the page that takes numbers makes its own,
  // and starts the view when it has.
  if (data && data.textContent.trim().charAt(0) === "{")
    WalkView.create(document.body, JSON.parse(data.textContent), { keys: document, addressAlone: true });
})();
