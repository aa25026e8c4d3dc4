// A step of either part drawn as a picture that stands alone: one SVG with
// its colours in its elements' attributes, and no style sheet, script or
// reference outside it, so that a browser, Inkscape or a slide tool shows
// it as the page does; the same drawing, small, for each step of a
// storyboard to print. A picture is made from the model and the step's
// state as a tree of plain records, {name, attrs, kids}, which xml() writes
// out, so that node --test reads it without a browser; attach() puts the
// Save buttons and the storyboard on a view.
"use strict";
/* global WalkState, WalkLesson, WalkSettle */
/* exported WalkExport */

var WalkExport = (function () {
  var STORYBOARD_MOST = 60;       // the most steps a storyboard shows at once
  var PNG_SCALE = 2;              // a PNG's pixels to the picture's
  var PNG_SIDE_MOST = 16384;      // px: the longest side of a canvas browsers draw
  var PNG_PIXELS_MOST = 1 << 24;  // and the most pixels of the smallest (Safari's)
  var EDGE = 16;                  // the picture's margin, and the room between its parts
  var SIZE = 14, SMALL = 12;      // the words' size, and the code's and the legend's
  var EM = 0.6;                   // a monospace character's width, in its size
  var LEAD = 1.4;                 // a line's height, in its size
  var SLOT = { w: 120, h: 22 };   // a slot of the stack
  var SLOTS_MOST = 40;            // the most slots drawn, from one over the top down
  var WIDE_LEAST = 600;           // a picture's least width inside its margins
  // A storyboard's picture, made to print two across A4 or Letter, each
  // 92 mm wide or more: a unit of it 0.25 mm or more, so that its words of
  // size text, and a node's label (14 of the scene's units) at the least
  // scale, print at 9 pt or more. w and h: its tree's window at most, inside
  // margins of edge; the tree at a scale from least to most, the whole
  // tree where it fits, else the root's way down to the node in hand, else
  // the part round the node in hand, the root's cut told over it.
  var BOARD = { w: 340, h: 160, least: 0.9, most: 1.25, edge: 10, text: 12.5, lead: 1.25 };
  var BOARD_LEGEND_COLUMNS = 4;   // the legend over a storyboard, as wide as two pictures
  var FONT = "ui-monospace, Menlo, Consolas, 'DejaVu Sans Mono', monospace";
  var COLOURS = ["ink", "paper", "line", "hand", "stack", "links", "done", "on-done", "way", "panel", "mark", "top",
                 "muted", "ground"];
  var PARTS = { grow: "the tree growing", walk: "the walk" };
  var ON_STACK = 1, IN_LINKS = 2, PRINTED = 4, DESCENT = 8;
  var MARKS = { "on-stack": ON_STACK, "in-links": IN_LINKS, printed: PRINTED, descent: DESCENT };

  function E(name, attrs, kids) { return { name: name, attrs: attrs || {}, kids: kids || [] }; }
  function r(value) { return Math.round(value * 100) / 100; }

  // xml(node) returns the record node as XML text: the characters XML
  // has no place for, controls, as U+FFFD.
  var ESCAPES = { "&": "&amp;", "<": "&lt;", ">": "&gt;", "\"": "&quot;" };
  function escape(text) {
    return String(text).replace(/[&<>"]/g, function (c) { return ESCAPES[c]; })
      .replace(/[^ -\ufffd]/g, function (c) { return "\t\n\r".indexOf(c) < 0 ? "\ufffd" : c; });
  }
  function xml(node) {
    if (typeof node !== "object") return escape(node);
    var open = "<" + node.name + Object.keys(node.attrs).map(function (key) {
      return " " + key + "=\"" + escape(node.attrs[key]) + "\"";
    }).join("");
    return node.kids.length ? open + ">" + node.kids.map(xml).join("") + "</" + node.name + ">" : open + "/>";
  }

  // wrap(text, chars) returns text in lines of at most chars characters,
  // broken at blanks where it can be.
  function wrap(text, chars) {
    var lines = [], line = "";
    String(text).split(" ").forEach(function (word) {
      for (; word.length > chars; word = word.slice(chars)) {
        if (line) lines.push(line);
        line = "";
        lines.push(word.slice(0, chars));
      }
      if (line && line.length + 1 + word.length > chars) { lines.push(line); line = word; }
      else line = line ? line + " " + word : word;
    });
    return lines.concat(line || !lines.length ? [line] : []);
  }

  // stepOf(model, part, k) returns what step k of part (0: none) shows:
  // {part, k, count, words, node, repeat, present, marks, lent, away, path,
  // spill, printed, line, end}: present[i] whether node i stands in the
  // tree, marks[i] its marks as bits, away the nodes whose edge in is lent
  // to the path, line and end the code's marked lines (-1 for none); the
  // rest as WalkState's walkState tells it.
  function stepOf(model, part, k) {
    var n = model.nodes.length, marks = new Uint8Array(n), present = new Uint8Array(n).fill(1);
    var step = { part: part, k: k, count: WalkState.stepCount(model, part), words: "No numbers: the tree is empty.",
                 node: -1, repeat: false, present: present, marks: marks, lent: [], away: new Set(), path: [],
                 spill: null, printed: 0, line: -1, end: -1 };
    if (k < 1) return step;
    if (part === "walk") {
      var state = WalkState.walkState(model, k);
      var owners = new Set(state.lent.map(function (link) { return link.owner; }));
      state.path.forEach(function (node, i) {
        marks[node] |= i < model.stack ? ON_STACK : IN_LINKS;
        if (owners.has(node) && i + 1 < state.path.length) step.away.add(state.path[i + 1]);
      });
      model.printed.slice(0, state.printed).forEach(function (node) { marks[node] |= PRINTED; });
      Object.assign(step, { words: state.words + (state.last ? "; " + model.done : ""), node: state.node,
                            lent: state.lent, path: state.path, spill: state.spill, printed: state.printed,
                            line: state.line, end: state.last ? model.endLine : -1 });
    } else {
      var grown = WalkState.growState(model, k);
      present.fill(0);
      WalkState.arrivalOrder(model).slice(0, grown.placed).forEach(function (node) { present[node] = 1; });
      grown.descent.forEach(function (node) { marks[node] |= DESCENT; });
      Object.assign(step, { words: grown.words, node: grown.shown.node,
                            repeat: grown.shown.kind === model.kinds.ITEM.REPEAT });
    }
    return step;
  }

  function label(x, y, text, size, fill, more) {
    return E("text", Object.assign({ x: r(x), y: r(y), "font-size": size, fill: fill }, more), [text]);
  }

  // How a node with marks bits looks, as the page's style draws it: its
  // box's attributes and its label's.
  function nodeLook(bits, c) {
    var box = { fill: c.ground, stroke: c.line, "stroke-width": 1.5 }, text = { fill: c.ink };
    if (bits & PRINTED) { box.fill = c.done; text = { fill: c["on-done"], "font-weight": "bold" }; }
    var ring = bits & ON_STACK ? [c.stack] : bits & IN_LINKS ? [c.links, "6 3"] : bits & DESCENT ? [c.way, "2 3"] : null;
    if (ring) {
      box.stroke = ring[0];
      box["stroke-width"] = 4;
      if (ring[1]) box["stroke-dasharray"] = ring[1];
    }
    return { box: box, text: text };
  }

  function box(x, y, w, h, rx, attrs) {
    return E("rect", Object.assign({ x: r(x), y: r(y), width: r(w), height: r(h) }, rx ? { rx: rx } : {}, attrs));
  }

  // An SVG document w by h of kids on paper of colour paper, titled title.
  function sheet(w, h, paper, title, kids) {
    return E("svg", { xmlns: "http://www.w3.org/2000/svg", width: w, height: h, viewBox: "0 0 " + w + " " + h,
                      "font-family": FONT, role: "img" },
             [E("title", {}, [title]), box(0, 0, w, h, 0, { fill: paper })].concat(kids));
  }

  // A lent link, as the view draws it: an arrow bowed to the outer side of
  // the edge's turn, from the owner up to the node its link holds, its
  // head a triangle of its own, which any program that reads SVG draws.
  function arrow(from, to, half, c, width) {
    var side = to.x > from.x ? -1 : 1, shift = Math.min(half.w * 2 / 3, 10) * side;
    var x1 = from.x + shift, y1 = from.y - half.h, x2 = to.x + shift, y2 = to.y + half.h + 2;
    var cx = (x1 + x2) / 2 + 7 * side, cy = (y1 + y2) / 2;
    return [E("path", { d: "M" + r(x1) + "," + r(y1) + "Q" + r(cx) + "," + r(cy) + " " + r(x2) + "," + r(y2),
                        fill: "none", stroke: c.links, "stroke-width": width })].concat(head(cx, cy, x2, y2, c));
  }
  function head(cx, cy, x, y, c) {
    var dx = x - cx, dy = y - cy, length = Math.hypot(dx, dy) || 1, ux = dx / length, uy = dy / length;
    var bx = x - ux * 10, by = y - uy * 10;
    return E("path", { d: "M" + r(x + ux) + "," + r(y + uy) + "L" + r(bx - uy * 5) + "," + r(by + ux * 5) + "L" +
                          r(bx + uy * 5) + "," + r(by - ux * 5) + "z", fill: c.links });
  }

  // The tree of step in the scene's window {x0, y0, x1, y1} at scale, as
  // the view lays it out (layout: {places, boxWidth, box}): {kids, w, h}.
  // Only what meets the window is drawn, clipped to it when clip names the
  // clip's id.
  function treeOf(model, step, layout, win, scale, c, clip) {
    var places = layout.places, half = { w: layout.boxWidth / 2, h: layout.box / 2 };
    var meets = function (x0, y0, x1, y1) { return x1 >= win.x0 && x0 <= win.x1 && y1 >= win.y0 && y0 <= win.y1; };
    var edges = [], nodes = [], top = [];
    model.nodes.forEach(function (node, i) {
      if (!step.present[i]) return;
      var at = places[i], from = places[node.parent];
      if (node.parent >= 0 && !step.away.has(i) && meets(Math.min(at.x, from.x), from.y, Math.max(at.x, from.x), at.y))
        edges.push(E("line", { x1: r(from.x), y1: r(from.y + half.h), x2: r(at.x), y2: r(at.y - half.h),
                               stroke: c.line, "stroke-width": 1.5 }));
      if (!meets(at.x - half.w, at.y - half.h, at.x + half.w, at.y + half.h)) return;
      var look = nodeLook(step.marks[i], c), look2 = look.text;
      look2["text-anchor"] = "middle";
      nodes.push(E("g", { transform: "translate(" + r(at.x) + "," + r(at.y) + ")", "data-value": node.value }, [
        box(-half.w, -half.h, 2 * half.w, 2 * half.h, 5, look.box), label(0, 5, node.value, 14, look2.fill, look2)]));
    });
    step.lent.forEach(function (link) {
      var from = places[link.owner], to = places[link.holds];
      if (meets(Math.min(from.x, to.x) - 20, to.y, Math.max(from.x, to.x) + 20, from.y))
        edges = edges.concat(arrow(from, to, half, c, 2.5));
    });
    if (step.node >= 0 && step.present[step.node]) {
      var at = places[step.node], ring = { fill: "none", stroke: c.hand, "stroke-width": 3.5 };
      if (step.repeat) ring["stroke-dasharray"] = "7 4";
      top.push(box(at.x - half.w - 5, at.y - half.h - 5, 2 * half.w + 10, 2 * half.h + 10, 9, ring));
    }
    var w = (win.x1 - win.x0) * scale, h = (win.y1 - win.y0) * scale;
    var drawn = E("g", { transform: "scale(" + r(scale) + ") translate(" + r(-win.x0) + "," + r(-win.y0) + ")" },
                  edges.concat(nodes, top));
    var kids = [box(0, 0, w, h, 0, { fill: c.ground, stroke: c.line })];
    if (clip) {
      kids.push(E("clipPath", { id: clip }, [box(0, 0, w, h)]));
      drawn = E("g", { "clip-path": "url(#" + clip + ")" }, [drawn]);
    }
    return { kids: kids.concat([drawn]), w: w, h: h };
  }

  // The window of a storyboard's picture, {win, scale, way, cut}: the
  // whole tree when it fits the picture at BOARD.least or more; otherwise,
  // at that scale, the root's way down to the node in hand (way, the root
  // first; the root alone at a step of none) where it fits, or else the
  // part round the node in hand, with cut true when the root is not
  // wholly in the window.
  function boardWindow(model, step, layout) {
    var b = layout.bounds, bw = b.x1 - b.x0, bh = b.y1 - b.y0, places = layout.places;
    var whole = Math.min(BOARD.w / bw, BOARD.h / bh, BOARD.most), scale = Math.max(whole, BOARD.least);
    var w = BOARD.w / scale, h = Math.min(bh, BOARD.h / scale);
    var halfW = layout.boxWidth / 2 + 2, halfH = layout.box / 2 + 2;  // a node's box and its outline
    var way = [];
    for (var node = step.node >= 0 ? step.node : places.length ? 0 : -1; node >= 0; node = model.nodes[node].parent)
      way.unshift(node);
    var x0 = (b.x0 + b.x1 - w) / 2, y0 = b.y0, root = way.length ? places[way[0]] : null;
    if (whole < BOARD.least && root) {
      // What the picture is to hold: the way's boxes, the ring round the
      // node in hand and its children shown.
      var hand = places[way[way.length - 1]], info = model.nodes[way[way.length - 1]];
      var want = { x0: hand.x - halfW - 4, x1: hand.x + halfW + 4, y0: hand.y - halfH - 4, y1: hand.y + halfH + 4 };
      way.concat([info.left, info.right].filter(function (child) { return child >= 0 && step.present[child]; }))
        .forEach(function (at) {
          var place = places[at];
          want = { x0: Math.min(want.x0, place.x - halfW), x1: Math.max(want.x1, place.x + halfW),
                   y0: Math.min(want.y0, place.y - halfH), y1: Math.max(want.y1, place.y + halfH) };
        });
      // The tree's middle where it is narrow enough, else what it is to
      // hold, else the node in hand's; the top of what it is to hold where
      // it fits, else its bottom, the most of the way over the node in hand.
      if (bw > w) x0 = Math.max(b.x0, Math.min(want.x1 - want.x0 <= w ? (want.x0 + want.x1 - w) / 2 : hand.x - w / 2,
                                               b.x1 - w));
      if (bh > h) y0 = Math.max(b.y0, Math.min(want.y1 - want.y0 <= h ? want.y0 : want.y1 - h, b.y1 - h));
    }
    var win = { x0: x0, y0: y0, x1: x0 + w, y1: y0 + h };
    var cut = !!root && (root.x - halfW < win.x0 - 0.01 || root.x + halfW > win.x1 + 0.01 ||
                         root.y - halfH < win.y0 - 0.01 || root.y + halfH > win.y1 + 0.01);
    return { win: win, scale: scale, way: way, cut: cut };
  }

  // A legend row's mark, as the page's legend draws it, centred on (x, y).
  function legendMark(kind, x, y, c) {
    var at = function (kids) { return E("g", { transform: "translate(" + r(x) + "," + r(y) + ")" }, kids); };
    if (kind === "arrow") return at(arrow({ x: 0, y: 9 }, { x: 0, y: -9 }, { w: 0, h: 0 }, c, 2.5));
    if (kind === "top") return at([box(-18, -9, 36, 18, 0, { fill: c.top, stroke: c.stack, "stroke-width": 3 })]);
    if (kind.indexOf("hand") === 0) {
      var ring = { fill: "none", stroke: c.hand, "stroke-width": 3.5 };
      if (kind === "hand repeat") ring["stroke-dasharray"] = "7 4";
      return at([box(-13, -6, 26, 12, 3, nodeLook(0, c).box), box(-18, -10, 36, 20, 6, ring)]);
    }
    var bits = kind.split(" ").reduce(function (all, name) { return all | (MARKS[name] || 0); }, 0);
    return at([box(-16, -8, 32, 16, 4, nodeLook(bits, c).box)]);
  }

  // The legend's rows of part, [words, kind, "walk-only" or "grow-only" or
  // ""], width wide from (x, y) in look's columns, its words of look's size
  // and lead: {kids, h}.
  function legendOf(rows, part, width, x, y, c, look) {
    var columns = look.columns, size = look.size, lead = size * look.lead;
    var kids = [], column = width / columns, chars = Math.floor((column - 50) / (size * EM)), top = y, rowH = 0;
    rows.filter(function (row) { return !row[2] || row[2] === part + "-only"; }).forEach(function (row, i) {
      var lines = wrap(row[0], chars), h = Math.max(24, lines.length * lead + 6), left = x + i % columns * column;
      if (i % columns === 0) { top += rowH; rowH = 0; }
      rowH = Math.max(rowH, h);
      kids.push(legendMark(row[1], left + 20, top + h / 2, c));
      lines.forEach(function (line, n) {
        var at = top + h / 2 + (n - (lines.length - 1) / 2) * lead + size * 0.35;
        kids.push(label(left + 46, at, line, size, c.ink));
      });
    });
    return { kids: kids, h: top + rowH - y };
  }

  // The stack's slots from one over the top down, SLOTS_MOST at most, and
  // the walk's two places past it, at x from y: {kids, h}.
  function stackOf(model, step, x, y, c) {
    var kids = [label(x, y + SIZE, "The stack", SIZE, c.ink, { "font-weight": "bold" })];
    var used = Math.min(step.path.length, model.stack), at = y + SIZE * LEAD + 4;
    var high = Math.min(model.stack - 1, Math.max(used, SLOTS_MOST - 1)), low = Math.max(0, high - SLOTS_MOST + 1);
    for (var i = high; i >= low; i--) {
      var filled = i < used, top = i === used - 1;
      kids.push(box(x, at, SLOT.w, SLOT.h, 0, { fill: top ? c.top : c.ground, stroke: filled ? c.stack : c.line,
                                               "stroke-width": top ? 3 : filled ? 2 : 1 }));
      kids.push(label(x + 32, at + 15, (top ? "\u25B6 " : "") + i, SMALL, c.muted, { "text-anchor": "end" }));
      if (filled) kids.push(label(x + 75, at + 15, model.nodes[step.path[i]].value, SMALL, c.ink,
                                  { "text-anchor": "middle", "font-weight": top ? "bold" : "normal" }));
      at += SLOT.h + 2;
    }
    if (low > 0) { kids.push(label(x, at + SMALL, "\u2026 slots 0 to " + (low - 1), SMALL, c.muted)); at += SMALL * LEAD; }
    if (step.spill) {
      [["deepest ", step.spill.deepest], ["its parent ", step.spill.parent]].forEach(function (pointer) {
        kids.push(box(x, at + 4, SLOT.w, SLOT.h, 0, { fill: c.ground, stroke: c.links, "stroke-width": 2,
                                                      "stroke-dasharray": "4 3" }));
        kids.push(label(x + 6, at + 19, "\u25C6 " + pointer[0] + model.nodes[pointer[1]].value, SMALL, c.ink));
        at += SLOT.h + 4;
      });
    }
    return { kids: kids, h: at - y };
  }

  // The values printed by step, on one line of chars at most: the newest
  // kept where they are too many.
  function printedLine(model, step, chars) {
    var text = model.printed.slice(Math.max(0, step.printed - chars), step.printed)
      .map(function (node) { return model.nodes[node].value; }).join(" ");
    var head = "Printed so far: ";
    if (!text) return head + "nothing yet";
    return head + (text.length > chars - head.length ? "\u2026" + text.slice(text.length - chars + head.length + 1) : text);
  }

  // picture(model, step, layout, options) returns the picture of step
  // (stepOf's) as a record of an SVG document: layout is the view's,
  // {places, boxWidth, box, bounds}; options.colours the page's colours
  // by name (COLOURS), options.window the part of
  // the scene to draw, {x0, y0, x1, y1}, the whole tree when none;
  // options.legend the page's legend rows; options.small for a
  // storyboard: the tree in a picture of its own width (boardWindow), the
  // root's cut told over it, the code's marked line alone, the stack as a
  // line of words, no legend, its words of BOARD.text; options.note a note
  // beside the title; options.id what makes the picture's ids its own in a
  // page of many.
  function picture(model, step, layout, options) {
    var c = options.colours, small = options.small, id = "tree-" + (options.id || "") + step.part + "-" + step.k;
    var walk = step.part === "walk" && step.k > 0;
    var tree, board = null;
    if (small) {
      board = boardWindow(model, step, layout);
      tree = treeOf(model, step, layout, board.win, board.scale, c, id);
    } else {
      tree = treeOf(model, step, layout, options.window || layout.bounds, 1, c, options.window ? id : null);
    }
    var side = walk && !small ? SLOT.w + EDGE : 0, edge = small ? BOARD.edge : EDGE;
    var size = small ? BOARD.text : SIZE, smaller = small ? BOARD.text : SMALL, lead = small ? BOARD.lead : LEAD;
    var inner = small ? BOARD.w : Math.max(tree.w + side, WIDE_LEAST), kids = [], y = edge;
    var text = function (words, size, attrs, x) {
      wrap(words, Math.floor((inner - (x || 0)) / (size * EM))).forEach(function (line) {
        kids.push(label(edge + (x || 0), y + size * 1.05, line, size, c.ink, attrs));
        y += size * lead;
      });
    };
    var title = (small ? "" : "bst-postorder: " + PARTS[step.part] + ", ") +
      (step.k > 0 ? "step " + step.k + " of " + step.count : "no step");
    if (options.note) title += " \u2014 " + options.note;
    text(title, small ? smaller : 16, { "font-weight": "bold" });
    y += small ? 2 : 4;
    var wordsAt = kids.length, top = y;
    y += 4;
    text(step.words, size, { "font-weight": 600 }, 10);
    y += 4;
    kids.splice(wordsAt, 0, box(edge, top, inner, y - top, 0, { fill: c.panel }),
                box(edge, top, 4, y - top, 0, { fill: c.hand }));
    y += small ? 4 : 6;
    var code = function (at, marked) {
      var line = model.code[at], indent = line.length - line.replace(/^ +/, "").length;
      var lines = wrap(line.slice(indent), Math.floor(inner / (smaller * EM)) - indent - 2);
      if (marked) {
        kids.push(box(edge, y, inner, lines.length * smaller * lead + 2, 0,
                      { fill: c.mark, stroke: c.hand, "stroke-width": 2 }));
      }
      lines.forEach(function (part, n) {
        kids.push(label(edge + 3 + (indent + (n ? 2 : 0)) * smaller * EM, y + smaller * 1.1, part, smaller, c.ink,
                        marked ? { "font-weight": "bold", "data-line": at } : { "data-line": at }));
        y += smaller * lead;
      });
      y += marked ? 2 : 0;
    };
    if (walk && small) {
      [step.line, step.end].forEach(function (at) { if (at >= 0) code(at, true); });
      y += 4;
    }
    if (board && board.cut) {
      var up = board.way.length - 1;
      text("\u25B2 the root, " + model.nodes[board.way[0]].value + ", " + up + (up === 1 ? " node" : " nodes") +
           " up: cut off", smaller, { "font-weight": "bold", "data-cut": "root" });
    }
    var treeAt = y;
    kids.push(E("g", { transform: "translate(" + edge + "," + r(y) + ")" }, tree.kids));
    y += tree.h;
    if (walk && !small) {
      var stack = stackOf(model, step, EDGE + tree.w + EDGE, treeAt, c);
      kids = kids.concat(stack.kids);
      y = Math.max(y, treeAt + stack.h);
    }
    y += small ? 4 : EDGE / 2;
    if (walk) {
      var chars = Math.floor(inner / (smaller * EM));
      if (small) {
        var values = function (path) { return path.map(function (node) { return model.nodes[node].value; }).join(" "); };
        text("Stack, bottom first: " + (values(step.path.slice(0, model.stack)) || "empty") +
             (step.path.length > model.stack ? "; past it: " + values(step.path.slice(model.stack)) : ""), smaller);
      }
      kids.push(label(edge, y + smaller * 1.05, printedLine(model, step, chars), smaller, c.ink));
      y += smaller * lead + (small ? 0 : EDGE / 2);
      if (!small) {
        text("The walk", SIZE, { "font-weight": "bold" });
        model.code.forEach(function (line, at) { code(at, at === step.line || at === step.end); });
        y += EDGE / 2;
      }
    }
    if (!small && options.legend) {
      text("What the marks mean", SIZE, { "font-weight": "bold" });
      var legend = legendOf(options.legend, step.part, inner, EDGE, y, c, { columns: 2, size: SMALL, lead: LEAD });
      kids = kids.concat(legend.kids);
      y += legend.h;
    }
    var h = Math.ceil(y + edge);
    return sheet(Math.ceil(inner + 2 * edge), h, c.paper, title + ": " + step.words, kids);
  }

  // legendPicture(rows, part, colours) returns the legend of part alone,
  // as a record of an SVG document, for a storyboard's head: as wide as two
  // of its pictures, in BOARD_LEGEND_COLUMNS columns, its words as large
  // as theirs.
  function legendPicture(rows, part, colours) {
    var width = 2 * (BOARD.w + 2 * BOARD.edge), edge = BOARD.edge;
    var legend = legendOf(rows, part, width - 2 * edge, edge, edge / 2, colours,
                          { columns: BOARD_LEGEND_COLUMNS, size: BOARD.text, lead: BOARD.lead });
    return sheet(width, Math.ceil(legend.h + edge), colours.paper, "What the marks mean", legend.kids);
  }

  // fileName(part, k, type) returns the name of the file of step k of part:
  // walk-42.svg, grow-7.png; a part with no step, walk.svg.
  function fileName(part, k, type) {
    return part + (k > 0 ? "-" + k : "") + "." + type;
  }

  // boardSteps(range, count, stops) returns the steps a storyboard of
  // range ({from, to}) shows of a part of count steps: {steps, asked,
  // to}, steps the first STORYBOARD_MOST of them, each {k, note}, asked how
  // many the range holds, to the range's end held to the count. With a
  // lesson's stops ([{k, note}], or null), only its stops in the range.
  function boardSteps(range, count, stops) {
    var to = Math.min(range.to, count), steps = [], asked;
    if (stops) {
      var inRange = stops.filter(function (stop) { return stop.k >= range.from && stop.k <= to; });
      asked = inRange.length;
      steps = inRange.slice(0, STORYBOARD_MOST);
    } else {
      asked = Math.max(0, to - range.from + 1);
      for (var k = range.from; k <= to && steps.length < STORYBOARD_MOST; k++) steps.push({ k: k, note: "" });
    }
    return { steps: steps, asked: asked, to: to };
  }

  // What a storyboard says of itself: what it shows and, past
  // STORYBOARD_MOST, past the part's last step or where it shows none, why.
  function boardWords(part, range, count, shown, stops) {
    var what = stops ? "stops" : "steps", name = PARTS[part];
    var has = name.charAt(0).toUpperCase() + name.slice(1) + " has " + count + (count === 1 ? " step" : " steps");
    if (!shown.steps.length) {
      return range.from > count ? has + ": the storyboard from step " + range.from + " shows none." :
        "The lesson has no stop in the steps asked: the storyboard shows none.";
    }
    var first = shown.steps[0].k, last = shown.steps[shown.steps.length - 1].k;
    var words = "Storyboard of " + name + ": " + (stops ? "the lesson's stops at steps " +
      shown.steps.map(function (stop) { return stop.k; }).join(", ") : first === last ? "step " + first :
      "steps " + first + " to " + last) + ".";
    if (!stops && range.to > count && range.to !== Infinity) {
      words += " " + has + ": the storyboard ends at its last, not at " + range.to + ".";
    }
    if (shown.asked > STORYBOARD_MOST) {
      words += " The storyboard shows at most " + STORYBOARD_MOST + " " + what + " at once, of the " + shown.asked +
        " asked" + (stops ? "" : "; storyboard=" + (last + 1) + "-" + shown.to + " shows the rest") + ".";
    }
    return words;
  }

  // --- On the page. -------------------------------------------------------------

  // The page's colours, as its style resolves them now; with light, as its
  // light scheme has them whatever the reader's, for paper and slides: the
  // style's rules for :root outside any @media.
  function colours(root, light) {
    var style = getComputedStyle(root), found = {}, each = Array.prototype.forEach;
    var read = function (from) {
      COLOURS.forEach(function (name) {
        found[name] = from.getPropertyValue("--" + name).trim() || found[name] || "#000";
      });
    };
    read(style);
    if (light) {
      each.call(document.styleSheets, function (sheet) {
        each.call(sheet.cssRules, function (rule) { if (rule.selectorText === ":root") read(rule.style); });
      });
    }
    return found;
  }

  // Offers blob as a file named name.
  function download(blob, name) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }

  // What the page says of a picture it has offered, or could not: told once
  // the picture is made, which for a PNG is later than the click.
  function saidOnce(said, words) {
    said.textContent = words;
    WalkSettle.answered();
  }

  // The picture's text drawn on a canvas at PNG_SCALE times its size, or
  // less where the canvas would pass what browsers draw, and offered as a
  // PNG; told(words) is told what became of it.
  function savePng(text, w, h, name, told) {
    var scale = Math.min(PNG_SCALE, PNG_SIDE_MOST / Math.max(w, h), Math.sqrt(PNG_PIXELS_MOST / (w * h)));
    var url = URL.createObjectURL(new Blob([text], { type: "image/svg+xml" }));
    var image = new Image();
    image.onload = function () {
      var canvas = document.createElement("canvas");
      canvas.width = Math.max(1, Math.floor(w * scale));
      canvas.height = Math.max(1, Math.floor(h * scale));
      canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
      URL.revokeObjectURL(url);
      canvas.toBlob(function (blob) {
        if (!blob) return told("The browser could not make the PNG.");
        download(blob, name);
        told("Saved " + name + ", " + canvas.width + " by " + canvas.height + " pixels.");
      }, "image/png");
    };
    image.onerror = function () { URL.revokeObjectURL(url); told("The browser could not draw the picture."); };
    image.src = url;
  }

  // The lesson's stops the address hash gives, in a part of count steps,
  // or null.
  function stopsOf(hash, count) {
    if (typeof WalkLesson === "undefined" || !WalkLesson.readStops) return null;
    var field = WalkState.fieldsOf(hash).find(function (one) { return /^stops=/.test(one); });
    var stops = field ? WalkLesson.readStops(field, count) : null;
    return stops && stops.length ? stops : null;
  }

  // attach(root, hooks) puts the Save buttons and the storyboard on the
  // view on root. hooks: model(), the data's model, or null; step(), the
  // part and step shown, {part, k}; layout(), where the view places the
  // nodes, {places, boxWidth, box, bounds}; seen(), the rectangle of the
  // scene in view, or null where the view has no size; legend, the
  // legend's rows; address(), the address the view keeps, or "" where it
  // keeps none; go(hash), which follows a link of the page's own to the
  // address hash. Returns {shown()}, to call when the view shows data or
  // an address, and close(), which takes its listeners away.
  function attach(root, hooks) {
    var find = function (name) { return root.querySelector("." + name); };
    var choice = find("save-tree"), said = find("save-said");
    var board = root.appendChild(document.createElement("section"));
    board.className = "storyboard";
    board.hidden = true;
    var built = "", boardModel = null;
    var told = function (words) { saidOnce(said, words); };
    function save(type) {
      var model = hooks.model();
      if (!model) return;
      var at = hooks.step(), step = stepOf(model, at.part, at.k);
      var options = { colours: colours(root, true), legend: hooks.legend };
      var seen = hooks.seen();
      if (choice.value === "view" && seen) options.window = seen;
      var drawn = picture(model, step, hooks.layout(), options);
      var name = fileName(step.part, step.k, type);
      var text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + xml(drawn) + "\n";
      if (type === "png") return savePng(text, drawn.attrs.width, drawn.attrs.height, name, told);
      download(new Blob([text], { type: "image/svg+xml" }), name);
      told("Saved " + name + ".");
    }
    // The storyboard, made again when its field, the lesson's, the part or
    // the data changes: shown in place of the view while the address has it.
    function update() {
      var model = hooks.model(), hash = hooks.address();
      var part = model ? WalkState.parseAddress(model, hash).part : "";
      var range = PARTS[part] && WalkState.readAddress(hash, [WalkState.STORYBOARD_FIELD]).taken.storyboard;
      var stops = range ? stopsOf(hash, WalkState.stepCount(model, part)) : null;
      var key = range ? [range.from, range.to, part, JSON.stringify(stops)].join(" ") : "";
      if (key === built && (!range || boardModel === model)) return;
      built = key;
      boardModel = model;
      board.hidden = !range;
      if (!range) { root.removeAttribute("data-storyboard"); board.textContent = ""; return; }
      root.setAttribute("data-storyboard", part);
      var count = WalkState.stepCount(model, part), shown = boardSteps(range, count, stops), c = colours(root, true);
      var back = WalkState.fieldsOf(hash).filter(function (field) { return !WalkState.STORYBOARD_FIELD.claims(field); });
      var layout = hooks.layout();
      board.innerHTML = [
        E("p", { class: "storyboard-bar" }, ["The browser's Print prints this storyboard, on A4 or Letter. ",
                                              E("a", { href: "#" + back.join("&") }, ["Back to the step"])]),
        E("h1", { class: "storyboard-words" }, [boardWords(part, range, count, shown, stops)]),
        E("div", { class: "storyboard-legend" }, [legendPicture(hooks.legend, part, c)]),
        E("ol", { class: "storyboard-grid" }, shown.steps.map(function (stop) {
          return E("li", { "data-step": stop.k }, [picture(model, stepOf(model, part, stop.k), layout,
                                                           { colours: c, small: true, note: stop.note, id: "board-" })]);
        })),
      ].map(xml).join("");
    }
    var saveSvg = function () { save("svg"); }, savePngClicked = function () { save("png"); };
    // Back to the step is a link of the page's own: shown as it is clicked.
    var back = function (event) {
      var link = event.target.closest && event.target.closest(".storyboard-bar a");
      if (!link || !hooks.address()) return;
      event.preventDefault();
      hooks.go(link.getAttribute("href"));
    };
    find("save-svg").addEventListener("click", saveSvg);
    find("save-png").addEventListener("click", savePngClicked);
    board.addEventListener("click", back);
    return {
      shown: update,
      close: function () {
        find("save-svg").removeEventListener("click", saveSvg);
        find("save-png").removeEventListener("click", savePngClicked);
        board.removeEventListener("click", back);
        board.remove();
      },
    };
  }

  return {
    STORYBOARD_MOST: STORYBOARD_MOST, stepOf: stepOf, picture: picture,
    legendPicture: legendPicture, xml: xml, wrap: wrap, fileName: fileName, boardSteps: boardSteps,
    boardWords: boardWords, attach: attach,
  };
})();

if (typeof module !== "undefined") module.exports = WalkExport;
