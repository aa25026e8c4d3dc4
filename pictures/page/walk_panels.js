// The panels beside the tree, painted for a step: the path stack's slots
// and the walk's own two places past it, the values printed so far, the
// walk's code with the line of the step marked, the list of the numbers in
// the order they came, the tree's summary and the legend of the marks.
// Each is filled once for the data; a step changes in it only what the
// step changed, and scrolls a panel by the rows it has measured, not by
// reading the page at the step.
"use strict";
/* exported WalkPanels */

var WalkPanels = (function () {
  var SVG = "http://www.w3.org/2000/svg";
  var ITEM_ROW = 22;        // px: a row of the list of numbers
  var CHUNK = 100;          // values printed in one block of the list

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

  function svg(name, attributes) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    return element;
  }

  // create(el, itemId, hooks) makes the panels of a view whose elements are
  // el (stack, stackPanel, stackSizes, spilled, deepest, parent, values,
  // code, items, itemsRoom, summary, legend), the list's rows told by ids
  // that start with itemId. hooks: go(k), which shows step k of the
  // growing, as a row of the list is gone to. Returns the panels.
  function create(el, itemId, hooks) {
    var p = {
      model: null, after: [],  // the data, and the rows that follow its numbers, none a step
      slots: [], top: -2,      // each slot's value shown, and the top's slot (-2: none shown yet)
      printed: 0, line: -1, end: -1, item: 0,
      stackRow: 24,            // px: a slot's row, as measured
      stackScroll: -1,         // px: the stack panel's scroll, as set or heard
      codeRows: null,          // {middles, height, scrolls}: the code's lines' middles, its panel's height, whether it scrolls
      codeScroll: -1,          // px: the code's scroll, as set or heard
      itemsScroll: 0, itemsHeight: 160,
      itemsScrolling: false,   // whether the list's scroll is to be set with the next frame
    };

    // Fills the panels for the data's model, after the rows that follow
    // its numbers ({text, note, mark}).
    function fill(model, after) {
      p.model = model;
      p.after = after;
      p.slots = [];
      p.top = -2;
      p.printed = 0;
      p.line = p.end = -1;
      p.item = 0;
      p.codeRows = null;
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
      el.itemsRoom.style.height = (model.items.length + after.length) * ITEM_ROW + "px";
      el.itemsRoom.textContent = "";
      el.values.textContent = "";
      el.spilled.setAttribute("data-count", "");
    }

    // The summary, the whole tree's, which the growing comes to.
    function summary(part) {
      var model = p.model;
      el.summary.textContent = !model.summary ? "No numbers: the tree is empty." :
        (part === "grow" ? "When all the numbers are in: " : "") + model.summary;
    }

    // --- The stack. -------------------------------------------------------------

    // The walk's path on the stack: its first slots, the top marked.
    function stack(path) {
      var model = p.model, boxes = el.stack.children, size = model.stack;
      var top = Math.min(path.length, size) - 1;
      for (var i = 0; i < size; i++) {
        var value = i < path.length ? String(model.nodes[path[i]].value) : "";
        if (p.slots[i] === value) continue;
        var slot = boxes[size - 1 - i];  // the bottom slot is drawn last
        slot.lastChild.textContent = value;
        slot.classList.toggle("filled", value !== "");
        p.slots[i] = value;
      }
      if (top !== p.top) {
        if (p.top >= 0) boxes[size - 1 - p.top].classList.remove("top");
        if (top >= 0) boxes[size - 1 - top].classList.add("top");
        p.top = top;
        stackScroll();
      }
    }

    // The stack's top slot, or its bottom one while it is empty, near the
    // top of a short panel, one free slot above it, the slots under it, the
    // path's way up, below: placed by its row, not read, and set only when
    // it is not where it is already.
    function stackScroll() {
      var slot = p.model.stack - 1 - Math.max(p.top, 0);
      var at = Math.max(0, (slot - 1) * p.stackRow);
      if (at === p.stackScroll) return;
      p.stackScroll = at;
      el.stackPanel.scrollTop = at;
    }

    // The walk's own two places for the path past the stack, the deepest
    // node and its parent, beside the stack; and what is past it, in words.
    function spill(path, lent, spilled) {
      var model = p.model;
      [[el.deepest, spilled ? spilled.deepest : -1], [el.parent, spilled ? spilled.parent : -1]].forEach(function (pointer) {
        var value = pointer[1] >= 0 ? String(model.nodes[pointer[1]].value) : "";
        if (pointer[0].getAttribute("data-value") === value) return;
        pointer[0].setAttribute("data-value", value);
        pointer[0].querySelector(".pointer-value").textContent = value;
        pointer[0].hidden = value === "";
      });
      var past = Math.max(path.length - model.stack, 0);
      var words = "Nothing past the stack.";
      if (spilled) {
        var value = function (node) { return model.nodes[node].value; };
        words = past + (past === 1 ? " node" : " nodes") + " past the stack. The walk holds the deepest, " +
          value(spilled.deepest) + ", and its parent, " + value(spilled.parent) + "; " +
          (lent.length === 0 ? "no link is lent: the link into " + value(spilled.deepest) + " is the tree's own." :
           lent.length + (lent.length === 1 ? " link is" : " links are") + " lent, each holding the way back up " +
           "in place of its child (the arrows up); the link into " + value(path[model.stack]) +
           ", the first past the stack, is the tree's own.");
      }
      var count = el.spilled;
      if (count.getAttribute("data-count") !== String(past) || count.textContent !== words) {
        count.setAttribute("data-count", past);
        count.textContent = words;
      }
    }

    // --- The values printed. ------------------------------------------------------

    // The values printed so far, in blocks of a hundred, so that a step
    // changes the last block only; the last value printed is marked.
    function printedText(from, to) {
      var values = [];
      for (var i = from; i < to; i++) values.push(p.model.nodes[p.model.printed[i]].value);
      return (from > 0 ? " " : "") + values.join(" ");
    }
    function printed(count) {
      var model = p.model, was = p.printed, values = el.values;
      if (count === was && values.childNodes.length) return;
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
          // The blank before the newest outside its mark, so that the mark
          // stands apart from the value before it.
          if (count > 1) block.appendChild(document.createTextNode(" "));
          var newest = document.createElement("mark");
          newest.textContent = model.nodes[model.printed[count - 1]].value;
          block.appendChild(newest);
        }
        values.appendChild(block);
      }
      p.printed = count;
    }

    // --- The walk's code. -----------------------------------------------------------

    // Marks the code's line of the step, and at the walk's last step the
    // line that ends it too; the marked line in view of a short panel.
    function line(at, end) {
      var lines = el.code.children;
      [p.line, p.end].forEach(function (was) {
        if (was < 0) return;
        lines[was].classList.remove("current");
        lines[was].removeAttribute("aria-current");
      });
      [at, end].forEach(function (now) {
        if (now < 0) return;
        lines[now].classList.add("current");
        lines[now].setAttribute("aria-current", "step");
      });
      p.line = at;
      p.end = end;
      codeScroll();
    }

    // The code's marked line (the end line, at the last step) in view of a
    // short panel; its lines' places, which wrap on a narrow one, read when
    // the panel has changed size, not at every step.
    function codeScroll() {
      var panel = el.code, lines = panel.children;
      var at = p.end >= 0 ? p.end : p.line;
      if (at < 0 || !lines.length) return;
      var rows = p.codeRows;
      if (!rows) {
        rows = p.codeRows = { middles: [], height: panel.clientHeight,
                              scrolls: panel.scrollHeight > panel.clientHeight + 1 };
        for (var i = 0; i < lines.length; i++)
          rows.middles.push(lines[i].offsetTop - lines[0].offsetTop + lines[i].offsetHeight / 2);
      }
      if (!rows.scrolls) return;
      var scroll = Math.max(0, rows.middles[at] - rows.height / 2);
      if (scroll === p.codeScroll) return;
      p.codeScroll = scroll;
      panel.scrollTop = scroll;
    }

    // The panels' rows measured again, when a panel has changed size (or
    // the page's layout, as a part's does), and the stack's top and the
    // code's marked line brought back into view.
    function resized() {
      if (!p.model) return;
      var slots = el.stack.children;
      if (slots.length > 1) p.stackRow = slots[1].offsetTop - slots[0].offsetTop || p.stackRow;
      p.codeRows = null;
      p.stackScroll = p.codeScroll = -1;
      if (p.top > -2) stackScroll();
      codeScroll();
    }

    // --- The list of numbers: only the rows in view of it stand in it. ----------

    function itemsDraw() {
      var model = p.model;
      var room = el.itemsRoom;
      var from = Math.max(0, Math.floor(p.itemsScroll / ITEM_ROW) - 2);
      var to = Math.min(model.items.length + p.after.length, from + Math.ceil(p.itemsHeight / ITEM_ROW) + 5);
      var keep = new Map();
      Array.prototype.slice.call(room.children).forEach(function (row) {
        var k = Number(row.getAttribute("data-item"));
        if (k < from + 1 || k > to) row.remove(); else keep.set(k, row);
      });
      for (var k = from + 1; k <= to; k++) {
        var row = keep.get(k);
        if (!row && k > model.items.length) room.appendChild(row = afterRow(k));
        if (!row) {
          row = document.createElement("div");
          var item = model.items[k - 1];
          row.className = "item" + (item.kind !== model.kinds.ITEM.PLACED ? " refused" : "");
          row.id = itemId + k;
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
        var current = k === p.item;
        row.classList.toggle("current", current);
        row.setAttribute("aria-selected", current ? "true" : "false");
      }
      el.items.setAttribute("aria-activedescendant", p.item > 0 && p.item >= from + 1 && p.item <= to ?
                            itemId + p.item : "");
    }

    // Row k of the list, past the numbers read: one of the rows given to
    // follow them, no step, with a note of what it is.
    function afterRow(k) {
      var after = p.after[k - p.model.items.length - 1];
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

    // Item k of the growing current, in view of the list, placed by its
    // row: nothing read. The list's rows are drawn for its scroll at once;
    // the scroll itself is set with the next frame, whose layout it joins,
    // as a step's own changes would make it lay the page out twice.
    function item(k) {
      p.item = k;
      var top = (k - 1) * ITEM_ROW;
      if (k > 0 && (top < p.itemsScroll || top + ITEM_ROW > p.itemsScroll + p.itemsHeight)) {
        p.itemsScroll = Math.max(0, top - p.itemsHeight / 2);
        if (!p.itemsScrolling) {
          p.itemsScrolling = true;
          requestAnimationFrame(function () {
            p.itemsScrolling = false;
            el.items.scrollTop = p.itemsScroll;
          });
        }
      }
      itemsDraw();
    }

    // --- The legend. ------------------------------------------------------------------

    // Draws the legend's rows, the lent link's arrow with its head the
    // marker of id head, which keeps its size where the tree's shrinks.
    function legend(head) {
      LEGEND.forEach(function (entry) {
        var row = document.createElement("li");
        row.className = entry[2];
        var picture = svg("svg", { width: 40, height: 22, viewBox: "-20 -11 40 22", "aria-hidden": "true" });
        if (entry[1] === "arrow") {
          picture.appendChild(svg("path", { class: "legend-lent", d: "M0,9 Q-6,1 0,-7", "marker-end": head }));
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
        row.appendChild(picture);
        row.appendChild(document.createTextNode(entry[0]));
        el.legend.appendChild(row);
      });
    }

    // --- Their events. ----------------------------------------------------------------

    // The list's scroll, size, clicks and keys; the panels' sizes. Returns
    // what takes the listeners away.
    function listen() {
      var items = el.items, off = [];
      function on(target, type, listener) {
        target.addEventListener(type, listener);
        off.push(function () { target.removeEventListener(type, listener); });
      }
      var panels = new ResizeObserver(resized);
      panels.observe(el.stackPanel);
      panels.observe(el.code);
      on(el.stackPanel, "scroll", function () { p.stackScroll = el.stackPanel.scrollTop; });
      on(el.code, "scroll", function () { p.codeScroll = el.code.scrollTop; });
      on(items, "scroll", function () {
        p.itemsScroll = items.scrollTop;
        requestAnimationFrame(function () { if (p.model) itemsDraw(); });
      });
      var sized = new ResizeObserver(function (entries) {
        p.itemsHeight = entries[0].contentRect.height;
        if (p.model) itemsDraw();
      });
      sized.observe(items);
      off.push(function () { panels.disconnect(); sized.disconnect(); });
      on(items, "click", function (event) {
        var row = event.target.closest(".item");
        if (row && !row.classList.contains("after")) hooks.go(Number(row.getAttribute("data-item")));
      });
      on(items, "keydown", function (event) {
        var k = p.item || 1, count = p.model.items.length;
        var moves = { ArrowDown: k + 1, ArrowUp: k - 1, Home: 1, End: count,
                      PageDown: k + 5, PageUp: k - 5, Enter: k, " ": k };
        if (!(event.key in moves)) return;
        event.preventDefault();
        event.stopPropagation();
        hooks.go(Math.max(1, Math.min(moves[event.key], count)));
      });
      return function () { off.forEach(function (undo) { undo(); }); };
    }

    return {
      fill: fill, summary: summary, stack: stack, spill: spill, printed: printed, line: line, item: item,
      legend: legend, listen: listen, resized: resized,
      // The onscreen state of the stack's top and the code's marked line, to
      // bring into the screen: the elements, or null.
      top: function () { return el.stack.querySelector(".top"); },
      current: function () { return el.code.querySelector(".current"); },
      // The page laid out anew, as for another part: the code's rows to be
      // measured again, and the panels' scrolls set again.
      relaid: function () { p.codeRows = null; p.stackScroll = p.codeScroll = -1; },
    };
  }

  return { create: create, LEGEND: LEGEND };
})();
