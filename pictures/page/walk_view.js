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
/* global WalkState */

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

  // The marks a node can have, as bits; the classes they draw as.
  var ON_STACK = 1, IN_LINKS = 2, PRINTED = 4, DESCENT = 8, ABSENT = 16;
  var CLASSES = [];
  for (var bits = 0; bits < 32; bits++) {
    CLASSES[bits] = "node" + (bits & ON_STACK ? " on-stack" : "") + (bits & IN_LINKS ? " in-links" : "") +
      (bits & PRINTED ? " printed" : "") + (bits & DESCENT ? " descent" : "");
  }

  // The elements a view works with, by the class each has in the template.
  var PARTS = ["back", "code", "edges", "first", "forward", "hand", "hand-ring", "items", "items-room", "last",
               "legend", "lent-head", "nodes", "overview", "overview-box", "overview-edges", "overview-nodes",
               "overview-view", "play", "position", "root-marker", "scene", "slider", "speed", "speed-shown",
               "spilled", "stack", "stack-panel", "summary", "to-grow", "to-walk", "tree", "values", "words",
               "zoom-fit", "zoom-in", "zoom-out"];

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
    var el = {};
    PARTS.forEach(function (name) {
      var element = root.querySelector("." + name);
      if (!element) throw new Error("the view's template has no ." + name);
      el[name.replace(/-(\w)/g, function (all, letter) { return letter.toUpperCase(); })] = element;
    });
    el.stackSizes = root.querySelectorAll(".stack-size");
    return {
      root: root, el: el, address: options.address !== false, keys: options.keys || root,
      model: null, places: [], boxWidth: 0, rows: [], rowReach: [], marks: null, arrivals: [], bounds: null,
      cam: { x: 0, y: 0, s: 1 }, stage: { w: 0, h: 0 },
      drawn: { nodes: new Map(), edges: new Map() }, pool: { nodes: [], edges: [] }, drawPending: false,
      shown: null, timer: null, playedTo: 0,
      overviewHeight: 120,  // px, the overview's and its margin, measured once shown
      overviewMeasured: false,
      stackRow: 24, itemsScroll: 0, itemsHeight: 160,
      arrowHead: "", itemId: "",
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
    v.drawn = { nodes: new Map(), edges: new Map() };
    v.shown = { part: null, k: -1, path: [], printed: 0, node: -1, descent: [], line: -1,
                item: 0, placed: model.nodes.length, slots: [], top: -1, addressAt: 0 };
    fillPanels(v);
    overviewDraw(v);
  }

  // --- The view: which part of the scene is on the screen. -----------------

  // Moves the view; what comes into it is drawn with the next frame, or at
  // once, as a step's own move is, so that the step and its view come
  // together.
  function setCamera(v, x, y, s, now) {
    var cam = v.cam;
    cam.s = Math.min(Math.max(s, SCALE_LEAST), SCALE_MOST);
    cam.x = x;
    cam.y = y;
    v.el.scene.setAttribute("transform", "matrix(" + cam.s + ",0,0," + cam.s + "," +
                            (-cam.x * cam.s) + "," + (-cam.y * cam.s) + ")");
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
    var y0 = cam.y - MARGIN, y1 = cam.y + v.stage.h / cam.s + MARGIN;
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
    var drawn = v.drawn, pool = v.pool;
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
    v.drawn.nodes.set(node, element);
    return element;
  }

  function edgeElement(v, node) {
    var element = v.pool.edges.pop() || svg("line", {});
    element.setAttribute("data-value", v.model.nodes[node].value);
    edgeClass(v, element, node);
    v.drawn.edges.set(node, element);
    return element;
  }

  // The edge into a node, down from its parent; for a node past the stack,
  // whose parent's link holds the way back up, the link drawn as what it is
  // then: turned round, an arrow up to the parent. One into a node not yet
  // come is not drawn.
  function edgeClass(v, element, node) {
    var from = v.places[v.model.nodes[node].parent], to = v.places[node];
    var lent = (v.marks[node] & IN_LINKS) !== 0;
    var top = { x: from.x, y: from.y + BOX / 2 }, bottom = { x: to.x, y: to.y - BOX / 2 };
    var start = lent ? bottom : top, end = lent ? { x: top.x, y: top.y + 2 } : bottom;
    element.setAttribute("x1", start.x);
    element.setAttribute("y1", start.y);
    element.setAttribute("x2", end.x);
    element.setAttribute("y2", end.y);
    element.setAttribute("class", lent ? "lent" : "edge");
    if (lent) element.setAttribute("marker-end", v.arrowHead);
    else element.removeAttribute("marker-end");
    element.style.display = v.marks[node] & ABSENT ? "none" : "";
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
    if (bit & (IN_LINKS | ABSENT)) {
      var edge = v.drawn.edges.get(node);
      if (edge) edgeClass(v, edge, node);
    }
  }

  // Keeps the path from the root to node in view, the root included, moving
  // the view as little as it must; a path too long for the view keeps its
  // end in view, and a marker tells of the root and what lies between.
  function follow(v, path) {
    var marker = v.el.rootMarker, places = v.places, cam = v.cam;
    if (!path.length) { marker.hidden = true; return; }
    var x0 = Infinity, x1 = -Infinity;
    path.forEach(function (node) {
      x0 = Math.min(x0, places[node].x);
      x1 = Math.max(x1, places[node].x);
    });
    var end = places[path[path.length - 1]];
    var padX = v.boxWidth, padY = BOX;
    var w = v.stage.w / cam.s, h = v.stage.h / cam.s;
    // The overview, when there is one, stands over the view's lower corner:
    // the path's end is kept above it.
    var under = v.el.overviewBox.hidden ? padY : v.overviewHeight / cam.s + padY;
    var top = places[path[0]].y - padY, bottom = end.y + under;
    var whole = x1 - x0 + 2 * padX <= w && bottom - top <= h;
    var left = whole ? x0 - padX : end.x - padX, right = whole ? x1 + padX : end.x + padX;
    var high = whole ? top : end.y - padY;
    var x = Math.min(Math.max(cam.x, right - w), left);
    var y = Math.min(Math.max(cam.y, bottom - h), high);
    if (x !== cam.x || y !== cam.y) setCamera(v, x, y, cam.s, true);
    marker.hidden = whole;
    if (!whole) {
      marker.textContent = "\u25B2 the root, " + v.model.nodes[path[0]].value + ", is " + (path.length - 1) +
        " nodes up the path, out of view";
    }
  }

  // The whole tree in view, if its labels stay readable; otherwise the view
  // keeps them so and shows the path in hand, and the overview the rest.
  function fit(v) {
    var bounds = v.bounds, stage = v.stage;
    var w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    var s = Math.min(stage.w / w, stage.h / h, 1.5);
    if (s >= SCALE_LEAST) {
      setCamera(v, bounds.x0 - (stage.w / s - w) / 2, bounds.y0 - (stage.h / s - h) / 2, s, true);
    } else {
      setCamera(v, v.places.length ? v.places[0].x - stage.w / SCALE_LEAST / 2 : 0, bounds.y0, SCALE_LEAST, true);
      follow(v, currentPath(v));
    }
    overviewShow(v);
  }

  function zoom(v, factor, about) {
    var cam = v.cam;
    var s = Math.min(Math.max(cam.s * factor, SCALE_LEAST), SCALE_MOST);
    about = about || { x: cam.x + v.stage.w / cam.s / 2, y: cam.y + v.stage.h / cam.s / 2 };
    var f = cam.s / s;
    setCamera(v, about.x - (about.x - cam.x) * f, about.y - (about.y - cam.y) * f, s);
    overviewShow(v);
  }

  function pan(v, dx, dy) { setCamera(v, v.cam.x + dx / v.cam.s, v.cam.y + dy / v.cam.s, v.cam.s); }

  // --- The overview: the whole tree small, and where the view is. -----------

  function overviewDraw(v) {
    var edges = [], dots = [], places = v.places, bounds = v.bounds;
    v.model.nodes.forEach(function (node, i) {
      var at = places[i];
      dots.push("M" + (at.x - 3) + "," + (at.y - 3) + "h6v6h-6z");
      if (node.parent >= 0) {
        var from = places[node.parent];
        edges.push("M" + from.x + "," + from.y + "L" + at.x + "," + at.y);
      }
    });
    v.el.overviewEdges.setAttribute("d", edges.join(""));
    v.el.overviewNodes.setAttribute("d", dots.join(""));
    var w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    v.el.overview.setAttribute("viewBox", [bounds.x0, bounds.y0, Math.max(w, 1), Math.max(h, 1)].join(" "));
    v.el.overview.setAttribute("preserveAspectRatio", "xMidYMid meet");
    var scale = Math.max(w, h) / 110;
    v.el.overviewEdges.setAttribute("stroke-width", scale);
    v.el.overviewView.setAttribute("stroke-width", 2 * scale);
  }

  // Shown when the tree does not fit the view.
  function overviewShow(v) {
    var bounds = v.bounds, box = v.el.overviewBox;
    box.hidden = v.model.nodes.length === 0 ||
      (bounds.x1 - bounds.x0) * v.cam.s <= v.stage.w && (bounds.y1 - bounds.y0) * v.cam.s <= v.stage.h;
    overviewView(v);
    if (!box.hidden && !v.overviewMeasured) {
      v.overviewMeasured = true;
      v.overviewHeight = box.getBoundingClientRect().height + 12;
    }
  }

  function overviewView(v) {
    var view = v.el.overviewView;
    view.setAttribute("x", v.cam.x);
    view.setAttribute("y", v.cam.y);
    view.setAttribute("width", v.stage.w / v.cam.s);
    view.setAttribute("height", v.stage.h / v.cam.s);
  }

  // The scene point of a pointer on the overview.
  function overviewPoint(v, event) {
    var box = v.el.overview.getBoundingClientRect(), bounds = v.bounds;
    var w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    var scale = Math.max(w / box.width, h / box.height);
    return { x: bounds.x0 + w / 2 + (event.clientX - box.left - box.width / 2) * scale,
             y: bounds.y0 + h / 2 + (event.clientY - box.top - box.height / 2) * scale };
  }

  // --- The marks of a step. ---------------------------------------------------

  function currentPath(v) {
    var shown = v.shown;
    return shown && shown.part === "walk" ? shown.path : shown ? shown.descent : [];
  }

  // The length of the run two lists begin with.
  function common(a, b) {
    var n = 0;
    while (n < a.length && n < b.length && a[n] === b[n]) n++;
    return n;
  }

  // The walk's path: on the stack its first slots, past them in the tree's
  // links: each node past the stack hangs from its parent by an arrow up, the
  // way back, in place of the edge down.
  function showPath(v, path) {
    var shown = v.shown;
    var keep = common(shown.path, path);
    var stack = v.model.stack;
    for (var i = keep; i < shown.path.length; i++) mark(v, shown.path[i], ON_STACK | IN_LINKS, false);
    for (i = keep; i < path.length; i++) mark(v, path[i], i < stack ? ON_STACK : IN_LINKS, true);
    shown.path = path;
    showStack(v, path);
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
      // The top slot in view in a short panel, placed by its row, not read.
      var panel = v.el.stackPanel;
      panel.scrollTop = Math.max(0, (stack - 1 - Math.max(top, 0)) * v.stackRow - panel.clientHeight / 2);
      shown.top = top;
    }
    var spilled = Math.max(path.length - stack, 0);
    var count = v.el.spilled;
    if (count.getAttribute("data-count") !== String(spilled)) {
      count.setAttribute("data-count", spilled);
      count.textContent = spilled === 0 ? "Nothing past the stack." :
        spilled + (spilled === 1 ? " node" : " nodes") + " past the stack, each hanging from its " +
        "parent by the way back up kept in a link of the tree (the arrows up).";
    }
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
        var newest = document.createElement("mark");
        newest.textContent = (count > 1 ? " " : "") + model.nodes[model.printed[count - 1]].value;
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

  function showLine(v, line) {
    var lines = v.el.code.children, shown = v.shown;
    if (shown.line >= 0) {
      lines[shown.line].classList.remove("current");
      lines[shown.line].removeAttribute("aria-current");
    }
    if (line >= 0) {
      lines[line].classList.add("current");
      lines[line].setAttribute("aria-current", "step");
    }
    shown.line = line;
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
    var to = Math.min(model.items.length, from + Math.ceil(v.itemsHeight / ITEM_ROW) + 5);
    var keep = new Map();
    Array.prototype.slice.call(room.children).forEach(function (row) {
      var k = Number(row.getAttribute("data-item"));
      if (k < from + 1 || k > to) row.remove(); else keep.set(k, row);
    });
    for (var k = from + 1; k <= to; k++) {
      var row = keep.get(k);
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
    if (part !== shown.part) {
      v.root.setAttribute("data-part", part);
      el.toGrow.setAttribute("aria-current", part === "grow" ? "page" : "false");
      el.toWalk.setAttribute("aria-current", part === "walk" ? "page" : "false");
      el.slider.max = Math.max(count, 1);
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
        showPrinted(v, state.printed);
        showHand(v, state.node, false);
        showLine(v, state.line);
        words = state.words + (state.last ? "; " + model.done : "");
        // The node in hand is the path's end or a child of it, so the way
        // from the root to it is the path and the node.
        follow(v, WalkState.pathTo(model, state.node));
      }
    } else {
      showPath(v, []);
      showPrinted(v, 0);
      showLine(v, -1);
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
    if (el.words.textContent !== words) el.words.textContent = words;
    shown.part = part;
    shown.k = k;
    address(v, false);
  }

  // The step's address in the location bar, for a view that keeps it there:
  // at once when stepped by hand, and now and then while playing, which
  // would otherwise ask the browser to change it faster than it lets a page.
  function address(v, now) {
    if (!v.address) return;
    var at = WalkState.addressOf(v.shown.part, v.shown.k, location.hash);
    var time = performance.now();
    if (!now && v.timer !== null && time - v.shown.addressAt < ADDRESS_EVERY) return;
    v.shown.addressAt = time;
    if (location.hash !== at) history.replaceState(null, "", at);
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
  function go(v, k) { if (v.timer !== null) stop(v); render(v, v.shown.part, k); address(v, true); }

  // --- Panels, filled once for the data. ---------------------------------------

  function fillPanels(v) {
    var model = v.model, el = v.el;
    el.code.textContent = "";
    model.code.forEach(function (text) {
      var line = document.createElement("span");
      line.textContent = text;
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
    el.summary.textContent = model.summary || "No numbers: the tree is empty.";
    el.itemsRoom.style.height = model.items.length * ITEM_ROW + "px";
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
    ["past the stack, in the tree's links", "node in-links", "walk-only"],
    ["printed", "node printed", "walk-only"],
    ["printed, still on the stack", "node on-stack printed", "walk-only"],
    ["printed, still in the tree's links", "node in-links printed", "walk-only"],
    ["the way back up, kept in a link", "arrow", "walk-only"],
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
        picture.appendChild(svg("path", { class: "lent", d: "M0,9 L0,-7", "marker-end": v.arrowHead }));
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

  function stagePoint(v, event) {
    var box = v.el.tree.getBoundingClientRect();
    return { x: v.cam.x + (event.clientX - box.left) / v.cam.s, y: v.cam.y + (event.clientY - box.top) / v.cam.s };
  }

  function setUpView(v) {
    var el = v.el, tree = el.tree;
    new ResizeObserver(function (entries) {
      var box = entries[0].contentRect;
      v.stage.w = box.width;
      v.stage.h = box.height;
      if (!v.model) return;
      overviewShow(v);
      scheduleDraw(v);
    }).observe(tree);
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
        pan(v, before.clientX - event.clientX, before.clientY - event.clientY);
        return;
      }
      var both = Array.from(pointers.values()).slice(0, 2);
      var middle = { clientX: (both[0].clientX + both[1].clientX) / 2, clientY: (both[0].clientY + both[1].clientY) / 2 };
      var apart = Math.hypot(both[0].clientX - both[1].clientX, both[0].clientY - both[1].clientY);
      if (gesture) {
        pan(v, gesture.clientX - middle.clientX, gesture.clientY - middle.clientY);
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
    var overview = el.overview;
    var dragging = false;
    function centreOn(event) {
      var at = overviewPoint(v, event);
      setCamera(v, at.x - v.stage.w / v.cam.s / 2, at.y - v.stage.h / v.cam.s / 2, v.cam.s);
    }
    overview.addEventListener("pointerdown", function (event) {
      dragging = true;
      overview.setPointerCapture(event.pointerId);
      centreOn(event);
      event.stopPropagation();
    });
    overview.addEventListener("pointermove", function (event) { if (dragging) centreOn(event); });
    overview.addEventListener("pointerup", function () { dragging = false; });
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
      if (row) go(v, Number(row.getAttribute("data-item")));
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

  function setUpControls(v) {
    var el = v.el;
    // The parts' links go to their first step, keeping the address's other
    // fields; in a view that keeps no address, straight there.
    [[el.toGrow, "grow"], [el.toWalk, "walk"]].forEach(function (link) {
      link[0].addEventListener("click", function (event) {
        event.preventDefault();
        if (v.address) location.hash = WalkState.addressOf(link[1], 1, location.hash);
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
      if (!v.model || event.altKey || event.ctrlKey || event.metaKey) return;
      var target = event.target;
      // A control keeps its own keys: a slider its arrows, a button its
      // space, a field its letters.
      if (target.closest && target.closest("input, button, textarea, select, summary, [role=listbox]")) return;
      var step = 60;
      var keys = {
        " ": function () { toggle(v); }, ArrowRight: function () { go(v, v.shown.k + 1); },
        ArrowLeft: function () { go(v, v.shown.k - 1); }, Home: function () { go(v, 1); },
        End: function () { go(v, Infinity); },
        "+": function () { zoom(v, 1.25); }, "=": function () { zoom(v, 1.25); },
        "-": function () { zoom(v, 1 / 1.25); }, "0": function () { fit(v); },
      };
      if (event.shiftKey) {
        keys = { ArrowRight: function () { pan(v, step, 0); }, ArrowLeft: function () { pan(v, -step, 0); },
                 ArrowDown: function () { pan(v, 0, step); }, ArrowUp: function () { pan(v, 0, -step); },
                 "+": keys["+"] };
      }
      if (!keys[event.key]) return;
      event.preventDefault();
      keys[event.key]();
    });
    if (v.address) {
      window.addEventListener("hashchange", function () {
        if (!v.model) return;
        var at = WalkState.parseAddress(v.model, location.hash);
        if (v.timer !== null) stop(v);
        render(v, at.part, at.k);
      });
    }
  }

  // show(v, data) shows the data: at the step the address names, in a view
  // that keeps its address, otherwise at the growing's first step.
  function show(v, data) {
    if (v.timer !== null) stop(v);
    load(v, data);
    var box = v.el.tree.getBoundingClientRect();
    v.stage.w = box.width;
    v.stage.h = box.height;
    var at = v.address ? WalkState.parseAddress(v.model, location.hash) : { part: "grow", k: 1 };
    render(v, at.part, at.k);
    fit(v);
    render(v, at.part, at.k);
    // For the benchmark: when the page had drawn its tree and its first step.
    if (window.performance && performance.mark) performance.mark("bst-ready");
  }

  // What the tests and the benchmark read of a view beyond its elements:
  // where each node stands, and the view's scale.
  function inspect(v) {
    return { places: v.places.map(function (at, i) { return [v.model.nodes[i].value, at.x, at.y]; }),
             scale: v.cam.s, step: v.shown.k, part: v.shown.part };
  }

  // create(root, data, options) makes a view on root, an element that holds
  // the page's template, and shows data in it when given; options.address
  // (true unless false) whether the view keeps its step in the location's
  // address and follows it, options.keys the element (or document) whose
  // keys step it, root unless given. Returns the view: show(data) shows
  // other data in it, inspect() is for the tests, part() the part shown.
  function create(root, data, options) {
    var v = viewOn(root, options || {});
    // The arrow's head is the marker of this view's own SVG, and the list's
    // rows are told by ids: ids of its own, so that two views share none.
    var serial = views.length ? "-" + views.length : "";
    var head = v.el.lentHead;
    head.id = "lent-head" + serial;
    v.arrowHead = "url(#" + head.id + ")";
    v.itemId = "item" + serial + "-";
    fillLegend(v);
    setUpView(v);
    setUpControls(v);
    showSpeed(v);
    var view = {
      show: function (next) { show(v, next); },
      inspect: function () { return inspect(v); },
      part: function () { return v.shown ? v.shown.part : null; },
    };
    views.push(view);
    if (data) show(v, data);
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
    WalkView.create(document.body, JSON.parse(data.textContent), { keys: document });
})();
