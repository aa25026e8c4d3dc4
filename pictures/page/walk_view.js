// The page's drawing and controls: the tree in SVG, the path stack's boxes,
// the walk's code, the values printed so far, and the controls that step
// through the tree growing and the walk. What to show at each step comes
// from WalkState; this only puts it on the page, changing at each step no
// more of it than the step changed.
"use strict";
/* global WalkState */

(function () {
  var SVG = "http://www.w3.org/2000/svg";
  var LEVEL = 56;    // the height of a level of the tree, in the SVG's units
  var CHAR = 8.5;    // the width of a character of a label
  var PAD = 14;      // what a node's box adds to its label
  var SPEEDS = [1, 2, 3, 5, 8, 12, 20, 30, 50];  // steps a second, by the speed control

  var data = JSON.parse(document.getElementById("walk-data").textContent);
  var model = WalkState.readData(data);
  var places = WalkState.layout(model);
  var arrivals = WalkState.arrivalOrder(model);  // the nodes in the order they came

  var widest = model.nodes.reduce(function (most, node) {
    return Math.max(most, String(node.value).length);
  }, 1);
  var boxWidth = widest * CHAR + PAD;
  var column = boxWidth + 10;

  function $(id) { return document.getElementById(id); }
  function svg(name, attributes) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    return element;
  }
  function centre(node) {
    return { x: places[node].x * column + column / 2, y: places[node].y * LEVEL + LEVEL / 2 };
  }

  // The tree, drawn once: an edge up from each node but the root, and a
  // box with its value for each node. Steps only change their classes.
  var nodeShapes = [];
  var edgeShapes = [];
  function drawTree() {
    var edges = document.createDocumentFragment();
    var nodes = document.createDocumentFragment();
    model.nodes.forEach(function (node, i) {
      var at = centre(i);
      if (node.parent >= 0) {
        var from = centre(node.parent);
        var edge = svg("line", { x1: from.x, y1: from.y, x2: at.x, y2: at.y,
                                 class: "edge " + (node.side === WalkState.SIDE.LEFT ? "left" : "right") });
        edgeShapes[i] = edge;
        edges.appendChild(edge);
      }
      var group = svg("g", { class: "node", transform: "translate(" + at.x + "," + at.y + ")",
                             "data-value": node.value });
      group.appendChild(svg("rect", { x: -boxWidth / 2, y: -13, width: boxWidth, height: 26,
                                      rx: 13 }));
      var label = svg("text", { y: 5 });
      label.textContent = node.value;
      group.appendChild(label);
      nodeShapes[i] = group;
      nodes.appendChild(group);
    });
    $("edges").appendChild(edges);
    $("nodes").appendChild(nodes);
  }

  // Zoom and pan: the part of the tree in view, as the SVG's viewBox.
  var view = { x: 0, y: 0, w: 1, h: 1 };
  function showView() {
    $("tree").setAttribute("viewBox", [view.x, view.y, view.w, view.h].join(" "));
  }
  // The whole tree in view; fit(true) holds back from making its labels
  // too small to read, and shows the part around the root instead.
  function fit(readable) {
    var width = Math.max(model.nodes.length, 1) * column;
    var depth = model.nodes.reduce(function (most, node) { return Math.max(most, node.depth); }, 0);
    var height = (depth + 1) * LEVEL;
    var box = $("tree").getBoundingClientRect();
    var aspect = box.width > 0 && box.height > 0 ? box.width / box.height : 2;
    view.w = Math.max(width, height * aspect, column * 4);
    var most = box.width > 0 ? box.width * 1.6 : Infinity;
    if (readable === true && view.w > most) view.w = most;
    view.h = view.w / aspect;
    view.x = view.w >= width ? (width - view.w) / 2 : centre(0).x - view.w / 2;
    view.y = Math.min(0, (height - view.h) / 2);
    showView();
  }
  function zoom(factor, about) {
    about = about || { x: view.x + view.w / 2, y: view.y + view.h / 2 };
    view.x = about.x - (about.x - view.x) * factor;
    view.y = about.y - (about.y - view.y) * factor;
    view.w *= factor;
    view.h *= factor;
    showView();
  }
  function toView(event) {
    var box = $("tree").getBoundingClientRect();
    return { x: view.x + (event.clientX - box.left) / box.width * view.w,
             y: view.y + (event.clientY - box.top) / box.height * view.h };
  }
  // Brings node into view when a step has moved it out.
  function follow(node) {
    if (node === undefined || node < 0) return;
    var at = centre(node);
    if (at.x < view.x || at.x > view.x + view.w || at.y < view.y || at.y > view.y + view.h) {
      view.x = at.x - view.w / 2;
      view.y = at.y - view.h / 2;
      showView();
    }
  }
  function setUpZoom() {
    var tree = $("tree");
    tree.addEventListener("wheel", function (event) {
      event.preventDefault();
      zoom(event.deltaY > 0 ? 1.2 : 1 / 1.2, toView(event));
    }, { passive: false });
    var dragging = null;
    tree.addEventListener("pointerdown", function (event) {
      dragging = toView(event);
      tree.setPointerCapture(event.pointerId);
    });
    tree.addEventListener("pointermove", function (event) {
      if (!dragging) return;
      var at = toView(event);
      view.x -= at.x - dragging.x;
      view.y -= at.y - dragging.y;
      showView();
    });
    tree.addEventListener("pointerup", function () { dragging = null; });
    $("zoom-in").addEventListener("click", function () { zoom(1 / 1.5); });
    $("zoom-out").addEventListener("click", function () { zoom(1.5); });
    $("zoom-fit").addEventListener("click", function () { fit(false); });
  }

  // Sets or clears a class on the shapes of the nodes in list, from index
  // from on.
  function mark(list, from, name, on) {
    for (var i = from; i < list.length; i++) nodeShapes[list[i]].classList.toggle(name, on);
  }
  // The length of the run two lists begin with.
  function common(a, b) {
    var n = 0;
    while (n < a.length && n < b.length && a[n] === b[n]) n++;
    return n;
  }

  // What is shown now, so that the next step changes only what differs.
  var shown = { part: null, k: -1, path: [], printed: 0, node: -1, visible: model.nodes.length,
                descent: [], line: -1, item: -1, lent: [] };

  // The walk's path: on the stack its first slots, past them in the tree's
  // links, where each node beyond the stack lends the link to its child on
  // the path as the way back to its own parent: drawn as an arrow back up.
  function showPath(path) {
    var keep = common(shown.path, path);
    var stack = model.stack;
    for (var i = keep; i < shown.path.length; i++)
      nodeShapes[shown.path[i]].classList.remove("on-stack", "in-links");
    for (i = keep; i < path.length; i++)
      nodeShapes[path[i]].classList.add(i < stack ? "on-stack" : "in-links");
    var lent = [];
    for (i = stack; i + 1 < path.length; i++) lent.push(path[i + 1]);
    var same = common(shown.lent, lent);
    var arrows = $("lent");
    while (arrows.childNodes.length > same) arrows.removeChild(arrows.lastChild);
    for (i = same; i < lent.length; i++) {
      var child = lent[i];
      var node = model.nodes[child].parent;
      var from = centre(node);
      var to = centre(model.nodes[node].parent);
      arrows.appendChild(svg("path", {
        class: "lent", "data-value": model.nodes[node].value,
        d: "M" + (from.x + 8) + "," + (from.y - 13) + " Q" + (from.x + 30) + "," +
           ((from.y + to.y) / 2) + " " + (to.x + 8) + "," + (to.y + 13) }));
    }
    shown.lent = lent;
    var boxes = $("stack").children;
    for (i = 0; i < boxes.length; i++) {
      var slot = boxes[boxes.length - 1 - i];  // the bottom slot is drawn last
      var value = i < path.length ? String(model.nodes[path[i]].value) : "";
      if (slot.firstChild.textContent !== value) slot.firstChild.textContent = value;
      slot.classList.toggle("filled", value !== "");
      slot.classList.toggle("top", i === Math.min(path.length, stack) - 1);
    }
    var spilled = Math.max(path.length - stack, 0);
    $("spilled").setAttribute("data-count", spilled);
    $("spilled").textContent = spilled === 0 ? "Nothing kept in the tree's links." :
      spilled + (spilled === 1 ? " more node, past the stack, kept" : " more nodes, past the stack, kept") +
      " in the tree's links (arrows back up).";
    shown.path = path;
  }

  function showPrinted(printed) {
    var was = shown.printed;
    var order = [];
    for (var i = Math.min(was, printed.length); i < Math.max(was, printed.length); i++)
      order.push(model.byValue.get(i < printed.length ? printed[i] : shown.printedValues[i]));
    mark(order, 0, "printed", printed.length > was);
    $("values").textContent = printed.join(" ");
    shown.printed = printed.length;
    shown.printedValues = printed;
  }

  function showNode(node, name) {
    if (shown.node >= 0) nodeShapes[shown.node].classList.remove("current", "repeat");
    if (node >= 0) nodeShapes[node].classList.add(name);
    shown.node = node;
    follow(node);
  }

  function showLine(line) {
    var lines = $("code").children;
    if (shown.line >= 0) lines[shown.line].classList.remove("current");
    if (line >= 0) lines[line].classList.add("current");
    shown.line = line;
  }

  // In the growing only the nodes that have arrived stand in the tree.
  function showVisible(count) {
    var low = Math.min(count, shown.visible);
    var high = Math.max(count, shown.visible);
    for (var i = low; i < high; i++) {
      var node = arrivals[i];
      nodeShapes[node].classList.toggle("absent", i >= count);
      if (edgeShapes[node]) edgeShapes[node].classList.toggle("absent", i >= count);
    }
    shown.visible = count;
  }

  function showDescent(descent) {
    var keep = common(shown.descent, descent);
    mark(shown.descent, keep, "descent", false);
    mark(descent, keep, "descent", true);
    shown.descent = descent;
  }

  function showItem(k) {
    var list = $("items").children;
    if (shown.item > 0 && list[shown.item - 1]) list[shown.item - 1].classList.remove("current");
    if (k > 0 && list[k - 1]) {
      var entry = list[k - 1];
      entry.classList.add("current");
      // Into view within the list, not by scrolling the page.
      var box = $("items");
      if (entry.offsetTop < box.scrollTop || entry.offsetTop >= box.scrollTop + box.clientHeight)
        box.scrollTop = entry.offsetTop - box.offsetTop;
    }
    shown.item = k;
  }

  // Shows step k of part, and puts its address in the location bar.
  function render(part, k) {
    var count = WalkState.stepCount(model, part);
    k = Math.max(Math.min(k, count), count > 0 ? 1 : 0);
    document.body.setAttribute("data-part", part);
    $("to-grow").setAttribute("aria-current", part === "grow" ? "page" : "false");
    $("to-walk").setAttribute("aria-current", part === "walk" ? "page" : "false");
    $("slider").max = Math.max(count, 1);
    $("slider").value = k;
    $("position").textContent = count === 0 ? "nothing to play" : "step " + k + " of " + count;
    if (part === "walk") {
      showVisible(model.nodes.length);
      showDescent([]);
      showItem(0);
      if (k > 0) {
        var state = WalkState.walkState(model, k);
        showPath(state.path);
        showPrinted(state.printed);
        showNode(state.node, "current");
        showLine(state.line);
        $("words").textContent = state.words;
      }
    } else {
      showPath([]);
      showPrinted([]);
      showLine(-1);
      if (k > 0) {
        var grown = WalkState.growState(model, k);
        showVisible(grown.placed);
        showDescent(grown.descent);
        showNode(grown.shown.node, grown.shown.kind === WalkState.ITEM.REPEAT ? "repeat" : "current");
        showItem(k);
        $("words").textContent = grown.words;
      }
    }
    if (count === 0) {
      showVisible(part === "walk" ? model.nodes.length : 0);
      $("words").textContent = model.nodes.length === 0 ? "No numbers: the tree is empty." : "";
    }
    shown.part = part;
    shown.k = k;
    var address = WalkState.addressOf(part, k);
    if (location.hash !== address) history.replaceState(null, "", address);
  }

  // Playing: a step at a time at the chosen speed, until the last.
  var timer = null;
  function stop() {
    if (timer !== null) clearInterval(timer);
    timer = null;
    $("play").textContent = "Play";
    $("play").setAttribute("aria-pressed", "false");
  }
  function play() {
    if (shown.k >= WalkState.stepCount(model, shown.part)) render(shown.part, 1);
    var speed = SPEEDS[$("speed").value] || 5;
    timer = setInterval(function () {
      if (shown.k >= WalkState.stepCount(model, shown.part)) return stop();
      render(shown.part, shown.k + 1);
    }, 1000 / speed);
    $("play").textContent = "Pause";
    $("play").setAttribute("aria-pressed", "true");
  }
  function toggle() { if (timer === null) play(); else stop(); }
  function go(k) { stop(); render(shown.part, k); }

  function setUpControls() {
    $("first").addEventListener("click", function () { go(1); });
    $("back").addEventListener("click", function () { go(shown.k - 1); });
    $("play").addEventListener("click", toggle);
    $("forward").addEventListener("click", function () { go(shown.k + 1); });
    $("last").addEventListener("click", function () { go(Infinity); });
    $("slider").addEventListener("input", function () { go(parseInt($("slider").value, 10)); });
    $("speed").addEventListener("input", function () { if (timer !== null) { stop(); play(); } });
    document.addEventListener("keydown", function (event) {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      var keys = {
        " ": toggle, ArrowRight: function () { go(shown.k + 1); },
        ArrowLeft: function () { go(shown.k - 1); }, Home: function () { go(1); },
        End: function () { go(Infinity); },
      };
      if (!keys[event.key]) return;
      event.preventDefault();
      keys[event.key]();
    });
    window.addEventListener("hashchange", function () {
      var address = WalkState.parseAddress(model, location.hash);
      stop();
      render(address.part, address.k);
    });
  }

  function fillPanels() {
    var code = $("code");
    WalkState.CODE.forEach(function (text) {
      var line = document.createElement("span");
      line.textContent = text + "\n";
      code.appendChild(line);
    });
    var stack = $("stack");
    for (var i = model.stack - 1; i >= 0; i--) {
      var slot = document.createElement("li");
      slot.setAttribute("data-slot", i);
      slot.appendChild(document.createElement("span"));
      stack.appendChild(slot);
    }
    $("summary").textContent = data.summary || "No numbers: the tree is empty.";
    var items = $("items");
    model.items.forEach(function (item, i) {
      var entry = document.createElement("li");
      entry.textContent = item.value !== null ? item.value : item.shown;
      if (item.kind !== WalkState.ITEM.PLACED) entry.classList.add("refused");
      entry.addEventListener("click", function () { stop(); render("grow", i + 1); });
      items.appendChild(entry);
    });
  }

  fillPanels();
  drawTree();
  setUpZoom();
  setUpControls();
  fit(true);
  var address = WalkState.parseAddress(model, location.hash);
  render(address.part, address.k);
  // For the benchmark: when the page had drawn its tree and its first step.
  if (window.performance && performance.mark) performance.mark("bst-ready");
})();
