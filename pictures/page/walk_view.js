// The page's drawing and controls: the tree in SVG, the path stack's boxes,
// the walk's code, the values printed so far, and the controls that step
// through the tree growing and the walk. What to show at each step comes
// from WalkState; this only puts it on the page, changing at each step no
// more of it than the step changed.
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

  // The marks a node can have, as bits; the classes they draw as.
  var ON_STACK = 1, IN_LINKS = 2, PRINTED = 4, DESCENT = 8, ABSENT = 16;
  var CLASSES = [];
  for (var bits = 0; bits < 32; bits++) {
    CLASSES[bits] = "node" + (bits & ON_STACK ? " on-stack" : "") + (bits & IN_LINKS ? " in-links" : "") +
      (bits & PRINTED ? " printed" : "") + (bits & DESCENT ? " descent" : "");
  }

  function $(id) { return document.getElementById(id); }
  function svg(name, attributes) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    return element;
  }

  var model, places, boxWidth, rows, rowReach, marks, arrivals, bounds;
  var cam = { x: 0, y: 0, s: 1 };
  var stage = { w: 0, h: 0 };
  var drawn = { nodes: new Map(), edges: new Map() };
  var pool = { nodes: [], edges: [] };
  var shown;
  var timer = null;

  // The widest label's box: every box is as wide, so that a column reads.
  function widthOf() { return boxWidth; }

  // Reads the data and lays the tree out; what was shown before goes.
  function load(data) {
    model = WalkState.readData(data);
    var widest = model.nodes.reduce(function (most, node) {
      return Math.max(most, String(node.value).length);
    }, 1);
    boxWidth = widest * CHAR + PAD;
    places = WalkState.layout(model, widthOf, SIZES);
    arrivals = WalkState.arrivalOrder(model);
    marks = new Uint8Array(model.nodes.length);
    // The nodes of each row by x, and how far an edge from a row reaches
    // sideways, to find what is in view without looking at every node.
    rows = [];
    rowReach = [];
    WalkState.inOrder(model).forEach(function (node) {
      var depth = model.nodes[node].depth;
      (rows[depth] = rows[depth] || []).push(node);
      var parent = model.nodes[node].parent;
      if (parent >= 0) {
        var pd = depth - 1;
        rowReach[pd] = Math.max(rowReach[pd] || 0, Math.abs(places[node].x - places[parent].x));
      }
    });
    bounds = { x0: 0, x1: 0, y0: -BOX, y1: BOX };
    places.forEach(function (at) {
      bounds.x1 = Math.max(bounds.x1, at.x + boxWidth / 2);
      bounds.y1 = Math.max(bounds.y1, at.y + BOX);
    });
    bounds.x0 = -boxWidth / 2;
    drawn.nodes.forEach(function (element) { element.remove(); });
    drawn.edges.forEach(function (element) { element.remove(); });
    drawn = { nodes: new Map(), edges: new Map() };
    shown = { part: null, k: -1, path: [], printed: 0, node: -1, descent: [], line: -1,
              item: 0, placed: model.nodes.length, slots: [], top: -1, addressAt: 0 };
    fillPanels();
    overviewDraw();
  }

  // --- The view: which part of the scene is on the screen. -----------------

  // Moves the view; what comes into it is drawn with the next frame, or at
  // once, as a step's own move is, so that the step and its view come
  // together.
  function setCamera(x, y, s, now) {
    cam.s = Math.min(Math.max(s, SCALE_LEAST), SCALE_MOST);
    cam.x = x;
    cam.y = y;
    $("scene").setAttribute("transform", "matrix(" + cam.s + ",0,0," + cam.s + "," +
                            (-cam.x * cam.s) + "," + (-cam.y * cam.s) + ")");
    if (now) drawInView(); else scheduleDraw();
  }

  var drawPending = false;
  function scheduleDraw() {
    if (drawPending) return;
    drawPending = true;
    requestAnimationFrame(function () { drawPending = false; drawInView(); });
  }

  // The nodes of row depth whose x lies in [x0, x1].
  function rowRange(depth, x0, x1, visit) {
    var row = rows[depth];
    if (!row) return;
    var low = 0, high = row.length;
    while (low < high) {
      var middle = (low + high) >> 1;
      if (places[row[middle]].x < x0) low = middle + 1; else high = middle;
    }
    for (var i = low; i < row.length && places[row[i]].x <= x1; i++) visit(row[i]);
  }

  // Puts in the SVG the nodes and edges in view, and takes out the rest.
  function drawInView() {
    var x0 = cam.x - MARGIN, x1 = cam.x + stage.w / cam.s + MARGIN;
    var y0 = cam.y - MARGIN, y1 = cam.y + stage.h / cam.s + MARGIN;
    var first = Math.max(0, Math.floor(y0 / SIZES.level) - 1);
    var last = Math.min(rows.length - 1, Math.ceil(y1 / SIZES.level));
    var nodes = new Set(), edges = new Set();
    for (var depth = first; depth <= last; depth++) {
      var reach = rowReach[depth] || 0;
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
    $("nodes").appendChild(newNodes);
    $("edges").appendChild(newEdges);
    overviewView();
  }

  function nodeElement(node) {
    var element = pool.nodes.pop();
    if (!element) {
      element = svg("g", {});
      element.appendChild(svg("rect", { x: -boxWidth / 2, y: -BOX / 2, width: boxWidth, height: BOX, rx: 5 }));
      element.appendChild(svg("text", { y: 5 }));
    }
    var at = places[node];
    element.setAttribute("transform", "translate(" + at.x + "," + at.y + ")");
    element.firstChild.setAttribute("x", -boxWidth / 2);
    element.firstChild.setAttribute("width", boxWidth);
    element.lastChild.textContent = model.nodes[node].value;
    element.setAttribute("data-value", model.nodes[node].value);
    element.setAttribute("class", CLASSES[marks[node] & ~ABSENT]);
    element.style.display = marks[node] & ABSENT ? "none" : "";
    drawn.nodes.set(node, element);
    return element;
  }

  function edgeElement(node) {
    var element = pool.edges.pop() || svg("line", {});
    element.setAttribute("data-value", model.nodes[node].value);
    edgeClass(element, node);
    drawn.edges.set(node, element);
    return element;
  }

  // The edge into a node, down from its parent; for a node past the stack,
  // whose parent's link holds the way back up, the link drawn as what it is
  // then: turned round, an arrow up to the parent. One into a node not yet
  // come is not drawn.
  function edgeClass(element, node) {
    var from = places[model.nodes[node].parent], to = places[node];
    var lent = (marks[node] & IN_LINKS) !== 0;
    var top = { x: from.x, y: from.y + BOX / 2 }, bottom = { x: to.x, y: to.y - BOX / 2 };
    var start = lent ? bottom : top, end = lent ? { x: top.x, y: top.y + 2 } : bottom;
    element.setAttribute("x1", start.x);
    element.setAttribute("y1", start.y);
    element.setAttribute("x2", end.x);
    element.setAttribute("y2", end.y);
    element.setAttribute("class", lent ? "lent" : "edge");
    if (lent) element.setAttribute("marker-end", "url(#lent-head)");
    else element.removeAttribute("marker-end");
    element.style.display = marks[node] & ABSENT ? "none" : "";
  }

  // Sets mark on node, or clears it, and redraws it if it is in view.
  function mark(node, bit, on) {
    var was = marks[node];
    marks[node] = on ? was | bit : was & ~bit;
    if (marks[node] === was) return;
    var element = drawn.nodes.get(node);
    if (element) {
      element.setAttribute("class", CLASSES[marks[node] & ~ABSENT]);
      element.style.display = marks[node] & ABSENT ? "none" : "";
    }
    if (bit & (IN_LINKS | ABSENT)) {
      var edge = drawn.edges.get(node);
      if (edge) edgeClass(edge, node);
    }
  }

  // Keeps the path from the root to node in view, the root included, moving
  // the view as little as it must; a path too long for the view keeps its
  // end in view, and a marker tells of the root and what lies between.
  function follow(path) {
    var marker = $("root-marker");
    if (!path.length) { marker.hidden = true; return; }
    var x0 = Infinity, x1 = -Infinity;
    path.forEach(function (node) {
      x0 = Math.min(x0, places[node].x);
      x1 = Math.max(x1, places[node].x);
    });
    var end = places[path[path.length - 1]];
    var padX = boxWidth, padY = BOX;
    var w = stage.w / cam.s, h = stage.h / cam.s;
    // The overview, when there is one, stands over the view's lower corner:
    // the path's end is kept above it.
    var under = $("overview-box").hidden ? padY : overviewHeight / cam.s + padY;
    var top = places[path[0]].y - padY, bottom = end.y + under;
    var whole = x1 - x0 + 2 * padX <= w && bottom - top <= h;
    var left = whole ? x0 - padX : end.x - padX, right = whole ? x1 + padX : end.x + padX;
    var high = whole ? top : end.y - padY;
    var x = Math.min(Math.max(cam.x, right - w), left);
    var y = Math.min(Math.max(cam.y, bottom - h), high);
    if (x !== cam.x || y !== cam.y) setCamera(x, y, cam.s, true);
    marker.hidden = whole;
    if (!whole) {
      marker.textContent = "\u25B2 the root, " + model.nodes[path[0]].value + ", is " + (path.length - 1) +
        " nodes up the path, out of view";
    }
  }

  // The whole tree in view, if its labels stay readable; otherwise the view
  // keeps them so and shows the path in hand, and the overview the rest.
  function fit() {
    var w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    var s = Math.min(stage.w / w, stage.h / h, 1.5);
    if (s >= SCALE_LEAST) {
      setCamera(bounds.x0 - (stage.w / s - w) / 2, bounds.y0 - (stage.h / s - h) / 2, s, true);
    } else {
      setCamera(places.length ? places[0].x - stage.w / SCALE_LEAST / 2 : 0, bounds.y0, SCALE_LEAST, true);
      follow(currentPath());
    }
    overviewShow();
  }

  function zoom(factor, about) {
    var s = Math.min(Math.max(cam.s * factor, SCALE_LEAST), SCALE_MOST);
    about = about || { x: cam.x + stage.w / cam.s / 2, y: cam.y + stage.h / cam.s / 2 };
    var f = cam.s / s;
    setCamera(about.x - (about.x - cam.x) * f, about.y - (about.y - cam.y) * f, s);
    overviewShow();
  }

  function pan(dx, dy) { setCamera(cam.x + dx / cam.s, cam.y + dy / cam.s, cam.s); }

  // --- The overview: the whole tree small, and where the view is. -----------

  function overviewDraw() {
    var edges = [], dots = [];
    model.nodes.forEach(function (node, i) {
      var at = places[i];
      dots.push("M" + (at.x - 3) + "," + (at.y - 3) + "h6v6h-6z");
      if (node.parent >= 0) {
        var from = places[node.parent];
        edges.push("M" + from.x + "," + from.y + "L" + at.x + "," + at.y);
      }
    });
    $("overview-edges").setAttribute("d", edges.join(""));
    $("overview-nodes").setAttribute("d", dots.join(""));
    var w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    $("overview").setAttribute("viewBox", [bounds.x0, bounds.y0, Math.max(w, 1), Math.max(h, 1)].join(" "));
    $("overview").setAttribute("preserveAspectRatio", "xMidYMid meet");
    var scale = Math.max(w, h) / 110;
    $("overview-edges").setAttribute("stroke-width", scale);
    $("overview-view").setAttribute("stroke-width", 2 * scale);
  }

  var overviewHeight = 120;  // px, the overview's and its margin, measured once shown
  var overviewMeasured = false;

  // Shown when the tree does not fit the view.
  function overviewShow() {
    $("overview-box").hidden = model.nodes.length === 0 ||
      (bounds.x1 - bounds.x0) * cam.s <= stage.w && (bounds.y1 - bounds.y0) * cam.s <= stage.h;
    overviewView();
    if (!$("overview-box").hidden && !overviewMeasured) {
      overviewMeasured = true;
      overviewHeight = $("overview-box").getBoundingClientRect().height + 12;
    }
  }

  function overviewView() {
    var view = $("overview-view");
    view.setAttribute("x", cam.x);
    view.setAttribute("y", cam.y);
    view.setAttribute("width", stage.w / cam.s);
    view.setAttribute("height", stage.h / cam.s);
  }

  // The scene point of a pointer on the overview.
  function overviewPoint(event) {
    var box = $("overview").getBoundingClientRect();
    var w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    var scale = Math.max(w / box.width, h / box.height);
    return { x: bounds.x0 + w / 2 + (event.clientX - box.left - box.width / 2) * scale,
             y: bounds.y0 + h / 2 + (event.clientY - box.top - box.height / 2) * scale };
  }

  // --- The marks of a step. ---------------------------------------------------

  function currentPath() { return shown && shown.part === "walk" ? shown.path : shown ? shown.descent : []; }

  // The length of the run two lists begin with.
  function common(a, b) {
    var n = 0;
    while (n < a.length && n < b.length && a[n] === b[n]) n++;
    return n;
  }

  // The walk's path: on the stack its first slots, past them in the tree's
  // links: each node past the stack hangs from its parent by an arrow up, the
  // way back, in place of the edge down.
  function showPath(path) {
    var keep = common(shown.path, path);
    var stack = model.stack;
    for (var i = keep; i < shown.path.length; i++) mark(shown.path[i], ON_STACK | IN_LINKS, false);
    for (i = keep; i < path.length; i++) mark(path[i], i < stack ? ON_STACK : IN_LINKS, true);
    shown.path = path;
    showStack(path);
  }

  function showStack(path) {
    var boxes = $("stack").children;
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
      var panel = $("stack-panel");
      panel.scrollTop = Math.max(0, (stack - 1 - Math.max(top, 0)) * stackRow - panel.clientHeight / 2);
      shown.top = top;
    }
    var spilled = Math.max(path.length - stack, 0);
    var count = $("spilled");
    if (count.getAttribute("data-count") !== String(spilled)) {
      count.setAttribute("data-count", spilled);
      count.textContent = spilled === 0 ? "Nothing past the stack." :
        spilled + (spilled === 1 ? " node" : " nodes") + " past the stack, each hanging from its " +
        "parent by the way back up kept in a link of the tree (the arrows up).";
    }
  }
  var stackRow = 24;

  // The values printed so far, in blocks of a hundred, so that a step
  // changes the last block only; the last value printed is marked.
  var CHUNK = 100;
  function printedText(from, to) {
    var values = [];
    for (var i = from; i < to; i++) values.push(model.nodes[model.printed[i]].value);
    return (from > 0 ? " " : "") + values.join(" ");
  }
  function showPrinted(count) {
    var was = shown.printed;
    for (var i = Math.min(was, count); i < Math.max(was, count); i++)
      mark(model.printed[i], PRINTED, count > was);
    if (count === was && $("values").childNodes.length) return;
    var values = $("values");
    var chunks = Math.ceil(count / CHUNK);
    var first = Math.abs(count - was) > 2 * CHUNK ? 0 : Math.floor(Math.max(Math.min(was, count) - 1, 0) / CHUNK);
    while (values.children.length > first) values.lastChild.remove();
    for (var c = first; c < chunks; c++) {
      var block = document.createElement("div");
      block.className = "chunk";
      var end = Math.min((c + 1) * CHUNK, count);
      var lastHere = end === count;
      block.appendChild(document.createTextNode(printedText(c * CHUNK, lastHere ? count - 1 : end)));
      if (lastHere) {
        var newest = document.createElement("mark");
        newest.textContent = (count > 1 ? " " : "") + model.nodes[model.printed[count - 1]].value;
        block.appendChild(newest);
      }
      values.appendChild(block);
    }
    shown.printed = count;
  }

  function showHand(node, repeat) {
    var hand = $("hand");
    if (node < 0) { hand.setAttribute("hidden", ""); shown.node = -1; return; }
    var at = places[node];
    var w = boxWidth + 10;
    var ring = $("hand-ring");
    ring.setAttribute("x", -w / 2);
    ring.setAttribute("y", -BOX / 2 - 5);
    ring.setAttribute("width", w);
    ring.setAttribute("height", BOX + 10);
    ring.setAttribute("rx", 9);
    hand.removeAttribute("hidden");
    hand.setAttribute("transform", "translate(" + at.x + "," + at.y + ")");
    hand.setAttribute("data-value", model.nodes[node].value);
    hand.setAttribute("class", repeat ? "repeat" : "");
    shown.node = node;
  }

  function showLine(line) {
    var lines = $("code").children;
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
  function showPlaced(count) {
    for (var i = Math.min(count, shown.placed); i < Math.max(count, shown.placed); i++)
      mark(arrivals[i], ABSENT, i >= count);
    shown.placed = count;
  }

  function showDescent(descent) {
    var keep = common(shown.descent, descent);
    for (var i = keep; i < shown.descent.length; i++) mark(shown.descent[i], DESCENT, false);
    for (i = keep; i < descent.length; i++) mark(descent[i], DESCENT, true);
    shown.descent = descent;
  }

  // --- The list of numbers: only the rows in view of it stand in it. ---------

  function itemsDraw() {
    var list = $("items");
    var room = $("items-room");
    var from = Math.max(0, Math.floor(itemsScroll / ITEM_ROW) - 2);
    var to = Math.min(model.items.length, from + Math.ceil(itemsHeight / ITEM_ROW) + 5);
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
        row.id = "item-" + k;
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
    list.setAttribute("aria-activedescendant", shown.item > 0 && shown.item >= from + 1 && shown.item <= to ?
                      "item-" + shown.item : "");
  }
  var itemsScroll = 0, itemsHeight = 160;

  function showItem(k) {
    shown.item = k;
    // The item in view of the list, placed by its row: nothing read.
    var top = (k - 1) * ITEM_ROW;
    if (k > 0 && (top < itemsScroll || top + ITEM_ROW > itemsScroll + itemsHeight)) {
      itemsScroll = Math.max(0, top - itemsHeight / 2);
      $("items").scrollTop = itemsScroll;
    }
    itemsDraw();
  }

  // --- A step of either part. -------------------------------------------------

  // Shows step k of part, and puts its address in the location bar.
  function render(part, k) {
    var count = WalkState.stepCount(model, part);
    k = Math.max(Math.min(k, count), count > 0 ? 1 : 0);
    if (part !== shown.part) {
      document.body.setAttribute("data-part", part);
      $("to-grow").setAttribute("aria-current", part === "grow" ? "page" : "false");
      $("to-walk").setAttribute("aria-current", part === "walk" ? "page" : "false");
      $("slider").max = Math.max(count, 1);
    }
    $("slider").value = k;
    var where = count === 0 ? "nothing to play" : "step " + k + " of " + count;
    $("position").textContent = where;
    $("slider").setAttribute("aria-valuetext", where);
    var words = model.nodes.length === 0 ? "No numbers: the tree is empty." : "";
    if (part === "walk") {
      showPlaced(model.nodes.length);
      showDescent([]);
      if (k > 0) {
        var state = WalkState.walkState(model, k);
        showPath(state.path);
        showPrinted(state.printed);
        showHand(state.node, false);
        showLine(state.line);
        words = state.words + (state.last ? "; " + model.done : "");
        // The node in hand is the path's end or a child of it, so the way
        // from the root to it is the path and the node.
        follow(WalkState.pathTo(model, state.node));
      }
    } else {
      showPath([]);
      showPrinted(0);
      showLine(-1);
      if (k > 0) {
        var grown = WalkState.growState(model, k);
        showPlaced(grown.placed);
        showDescent(grown.descent);
        showHand(grown.shown.node, grown.shown.kind === model.kinds.ITEM.REPEAT);
        words = grown.words;
        follow(grown.descent);
      } else {
        showPlaced(0);
        showHand(-1, false);
      }
      showItem(k);
    }
    if ($("words").textContent !== words) $("words").textContent = words;
    shown.part = part;
    shown.k = k;
    address(false);
  }

  // The step's address in the location bar: at once when stepped by hand,
  // and now and then while playing, which would otherwise ask the browser to
  // change it faster than it lets a page.
  function address(now) {
    var at = WalkState.addressOf(shown.part, shown.k, location.hash);
    var time = performance.now();
    if (!now && timer !== null && time - shown.addressAt < ADDRESS_EVERY) return;
    shown.addressAt = time;
    if (location.hash !== at) history.replaceState(null, "", at);
  }

  // --- Playing: at the chosen speed, by frames. --------------------------------

  function speed() { return SPEEDS[Number($("speed").value)] || 8; }
  function showSpeed() {
    var text = speed() + (speed() === 1 ? " step a second" : " steps a second");
    $("speed-shown").textContent = text;
    $("speed").setAttribute("aria-valuetext", text);
  }

  var playedTo = 0;
  function stop() {
    if (timer !== null) cancelAnimationFrame(timer);
    timer = null;
    $("play").textContent = "Play";
    $("play").setAttribute("aria-pressed", "false");
    address(true);
  }
  function play() {
    if (shown.k >= WalkState.stepCount(model, shown.part)) render(shown.part, 1);
    var start = performance.now();
    var from = shown.k;
    playedTo = from;
    function frame(time) {
      var due = from + Math.floor((time - start) * speed() / 1000);
      if (due > playedTo) {
        playedTo = due;
        render(shown.part, due);
        if (shown.k >= WalkState.stepCount(model, shown.part)) return stop();
      }
      timer = requestAnimationFrame(frame);
    }
    timer = requestAnimationFrame(frame);
    $("play").textContent = "Pause";
    $("play").setAttribute("aria-pressed", "true");
  }
  function toggle() { if (timer === null) play(); else stop(); }
  function go(k) { if (timer !== null) stop(); render(shown.part, k); address(true); }

  // --- Panels, filled once for the data. ---------------------------------------

  function fillPanels() {
    var code = $("code");
    code.textContent = "";
    model.code.forEach(function (text) {
      var line = document.createElement("span");
      line.textContent = text;
      code.appendChild(line);
    });
    var stack = $("stack");
    stack.textContent = "";
    for (var i = model.stack - 1; i >= 0; i--) {
      var slot = document.createElement("li");
      var number = document.createElement("span");
      number.className = "slot";
      number.textContent = i;
      slot.appendChild(number);
      slot.appendChild(document.createElement("span")).className = "value";
      stack.appendChild(slot);
    }
    $("summary").textContent = model.summary || "No numbers: the tree is empty.";
    $("items-room").style.height = model.items.length * ITEM_ROW + "px";
    $("items-room").textContent = "";
    $("values").textContent = "";
    $("spilled").setAttribute("data-count", "");
  }

  // The legend: each mark drawn as the tree draws it, and the marks that go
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
  function fillLegend() {
    var legend = $("legend");
    LEGEND.forEach(function (entry) {
      var item = document.createElement("li");
      item.className = entry[2];
      var picture = svg("svg", { width: 40, height: 22, viewBox: "-20 -11 40 22", "aria-hidden": "true" });
      if (entry[1] === "arrow") {
        picture.appendChild(svg("path", { class: "lent", d: "M0,9 L0,-7", "marker-end": "url(#lent-head)" }));
      } else if (entry[1] === "top") {
        picture.appendChild(svg("rect", { x: -18, y: -9, width: 36, height: 18, fill: "#e8f0fa",
                                          stroke: "#1f5fa8", "stroke-width": 3 }));
      } else if (entry[1].indexOf("hand") === 0) {
        var ring = svg("g", { id: "", class: entry[1] === "hand repeat" ? "legend-hand repeat" : "legend-hand" });
        ring.appendChild(svg("rect", { class: "node-box", x: -13, y: -6, width: 26, height: 12, rx: 3,
                                       fill: "#fff", stroke: "#6e6e6e", "stroke-width": 1.5 }));
        ring.appendChild(svg("rect", { x: -18, y: -10, width: 36, height: 20, rx: 6, fill: "none",
                                       stroke: "#b3261e", "stroke-width": 3,
                                       "stroke-dasharray": entry[1] === "hand repeat" ? "7 4" : "none" }));
        picture.appendChild(ring);
      } else {
        var node = svg("g", { class: entry[1] });
        node.appendChild(svg("rect", { x: -16, y: -8, width: 32, height: 16, rx: 4 }));
        picture.appendChild(node);
      }
      item.appendChild(picture);
      item.appendChild(document.createTextNode(entry[0]));
      legend.appendChild(item);
    });
  }

  // --- Events, set up once. -----------------------------------------------------

  function stagePoint(event) {
    var box = $("tree").getBoundingClientRect();
    return { x: cam.x + (event.clientX - box.left) / cam.s, y: cam.y + (event.clientY - box.top) / cam.s };
  }

  function setUpView() {
    var tree = $("tree");
    new ResizeObserver(function (entries) {
      var box = entries[0].contentRect;
      stage.w = box.width;
      stage.h = box.height;
      overviewShow();
      scheduleDraw();
    }).observe(tree);
    tree.addEventListener("wheel", function (event) {
      event.preventDefault();
      zoom(event.deltaY > 0 ? 1 / 1.2 : 1.2, stagePoint(event));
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
        pan(before.clientX - event.clientX, before.clientY - event.clientY);
        return;
      }
      var both = Array.from(pointers.values()).slice(0, 2);
      var middle = { clientX: (both[0].clientX + both[1].clientX) / 2, clientY: (both[0].clientY + both[1].clientY) / 2 };
      var apart = Math.hypot(both[0].clientX - both[1].clientX, both[0].clientY - both[1].clientY);
      if (gesture) {
        pan(gesture.clientX - middle.clientX, gesture.clientY - middle.clientY);
        if (gesture.apart > 0) zoom(apart / gesture.apart, stagePoint(middle));
      }
      gesture = { clientX: middle.clientX, clientY: middle.clientY, apart: apart };
    });
    function lift(event) { pointers.delete(event.pointerId); gesture = null; }
    tree.addEventListener("pointerup", lift);
    tree.addEventListener("pointercancel", lift);
    $("zoom-in").addEventListener("click", function () { zoom(1.5); });
    $("zoom-out").addEventListener("click", function () { zoom(1 / 1.5); });
    $("zoom-fit").addEventListener("click", fit);
    var overview = $("overview");
    var dragging = false;
    function centreOn(event) {
      var at = overviewPoint(event);
      setCamera(at.x - stage.w / cam.s / 2, at.y - stage.h / cam.s / 2, cam.s);
    }
    overview.addEventListener("pointerdown", function (event) {
      dragging = true;
      overview.setPointerCapture(event.pointerId);
      centreOn(event);
      event.stopPropagation();
    });
    overview.addEventListener("pointermove", function (event) { if (dragging) centreOn(event); });
    overview.addEventListener("pointerup", function () { dragging = false; });
    var items = $("items");
    items.addEventListener("scroll", function () {
      itemsScroll = items.scrollTop;
      requestAnimationFrame(itemsDraw);
    });
    new ResizeObserver(function (entries) { itemsHeight = entries[0].contentRect.height; itemsDraw(); }).observe(items);
    items.addEventListener("click", function (event) {
      var row = event.target.closest(".item");
      if (row) go(Number(row.getAttribute("data-item")));
    });
    items.addEventListener("keydown", function (event) {
      var k = shown.item || 1;
      var moves = { ArrowDown: k + 1, ArrowUp: k - 1, Home: 1, End: model.items.length,
                    PageDown: k + 5, PageUp: k - 5, Enter: k, " ": k };
      if (!(event.key in moves)) return;
      event.preventDefault();
      event.stopPropagation();
      go(Math.max(1, Math.min(moves[event.key], model.items.length)));
    });
    var measured = $("stack").firstChild;
    if (measured) stackRow = measured.getBoundingClientRect().height + 2;
  }

  function setUpControls() {
    // The parts' links go to their first step, keeping the address's other
    // fields.
    [["to-grow", "grow"], ["to-walk", "walk"]].forEach(function (link) {
      $(link[0]).addEventListener("click", function (event) {
        event.preventDefault();
        location.hash = WalkState.addressOf(link[1], 1, location.hash);
      });
    });
    $("first").addEventListener("click", function () { go(1); });
    $("back").addEventListener("click", function () { go(shown.k - 1); });
    $("play").addEventListener("click", toggle);
    $("forward").addEventListener("click", function () { go(shown.k + 1); });
    $("last").addEventListener("click", function () { go(Infinity); });
    $("slider").addEventListener("input", function () { go(parseInt($("slider").value, 10)); });
    $("speed").addEventListener("input", function () {
      showSpeed();
      if (timer !== null) { stop(); play(); }
    });
    document.addEventListener("keydown", function (event) {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      var target = event.target;
      // A control keeps its own keys: a slider its arrows, a button its
      // space, a field its letters.
      if (target.closest && target.closest("input, button, textarea, select, summary, [role=listbox]")) return;
      var step = 60;
      var keys = {
        " ": toggle, ArrowRight: function () { go(shown.k + 1); },
        ArrowLeft: function () { go(shown.k - 1); }, Home: function () { go(1); },
        End: function () { go(Infinity); },
        "+": function () { zoom(1.25); }, "=": function () { zoom(1.25); },
        "-": function () { zoom(1 / 1.25); }, "0": fit,
      };
      if (event.shiftKey) {
        keys = { ArrowRight: function () { pan(step, 0); }, ArrowLeft: function () { pan(-step, 0); },
                 ArrowDown: function () { pan(0, step); }, ArrowUp: function () { pan(0, -step); },
                 "+": keys["+"] };
      }
      if (!keys[event.key]) return;
      event.preventDefault();
      keys[event.key]();
    });
    window.addEventListener("hashchange", function () {
      var at = WalkState.parseAddress(model, location.hash);
      if (timer !== null) stop();
      render(at.part, at.k);
    });
  }

  // start(data) shows the data at the step the address names.
  function start(data) {
    if (timer !== null) stop();
    load(data);
    var box = $("tree").getBoundingClientRect();
    stage.w = box.width;
    stage.h = box.height;
    var at = WalkState.parseAddress(model, location.hash);
    render(at.part, at.k);
    fit();
    render(at.part, at.k);
  }

  var setUp = false;
  function begin(data) {
    if (!setUp) {
      setUp = true;
      fillLegend();
      setUpView();
      setUpControls();
      showSpeed();
    }
    start(data);
    // For the benchmark: when the page had drawn its tree and its first step.
    if (window.performance && performance.mark) performance.mark("bst-ready");
  }

  // What the tests and the benchmark read of the page beyond its elements:
  // where each node stands, and the view's scale.
  function inspect() {
    return { places: places.map(function (at, i) { return [model.nodes[i].value, at.x, at.y]; }),
             scale: cam.s, step: shown.k, part: shown.part };
  }

  return { begin: begin, inspect: inspect };
})();

(function () {
  var data = document.getElementById("walk-data");
  // The page of --html carries its data; the page that takes numbers makes
  // its own, and starts the view when it has.
  if (data && data.textContent.trim().charAt(0) === "{") WalkView.begin(JSON.parse(data.textContent));
})();
