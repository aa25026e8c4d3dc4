// The tree's focus and its labels beside marks. Where labels are too small
// to read, nodes are marks, and a few of them keep a label beside them: the
// node in hand, the root, the newest printed, the one the pointer is at and
// the one the keys are at. In the tree's view the keys move a focus among
// the nodes, in value order and up and down the tree: a ring over the node,
// its value the label of the element the view's aria-activedescendant
// names.
"use strict";
/* global WalkState */
/* exported WalkFocus */

var WalkFocus = (function () {
  var SVG = "http://www.w3.org/2000/svg";
  var CALLOUT_H = 20;       // px: the height of a label beside a mark

  function svg(name, attributes) {
    var element = document.createElementNS(SVG, name);
    for (var key in attributes) element.setAttribute(key, attributes[key]);
    return element;
  }

  // create(el, scene, hooks) makes the focus and labels of the view whose
  // elements are el (stage, tree, callouts, zoomIn, zoomOut, zoomFit) and
  // whose scene is scene, its ring's id ringId. hooks: newest(), the node
  // printed last in the walk shown, or -1; above(node, ring), how many
  // pixels more than ring the focus's ring reaches above node to go round
  // what an exercise draws over it. Returns the focus.
  function create(el, scene, ringId, hooks) {
    var f = {
      order: null,  // the nodes in value order, for the keys
      focus: -1,    // the node the keys are at while the view has the focus, or -1
      hover: -1,    // the node whose mark the pointer is at, or -1
      ring: null,
    };

    function load(model) {
      f.order = WalkState.valueOrder(model);
      f.focus = -1;
      f.hover = -1;
    }

    // --- Labels beside marks. -------------------------------------------------

    function showCallouts() {
      var group = el.callouts, model = scene.model();
      if (!scene.small() || !model || !model.nodes.length) {
        if (!group.hasAttribute("hidden")) group.setAttribute("hidden", "");
        return;
      }
      group.removeAttribute("hidden");
      var names = new Map();
      function add(node, name) {
        if (!scene.present(node)) return;
        names.set(node, (names.has(node) ? names.get(node) + " " : "") + name);
      }
      add(scene.hand(), "hand");
      add(0, "root");
      add(hooks.newest(), "newest");
      add(f.hover, "hover");
      add(f.focus, "focus");
      var boxes = group.children, i = 0, placed = [], char = scene.CHAR, h = scene.stage().h;
      names.forEach(function (name, node) {
        var box = boxes[i++] || group.appendChild(calloutElement());
        var at = scene.onStage(node), value = String(model.nodes[node].value);
        // Over a node's place in the order, where it has one.
        var lift = hooks.above(node, scene.MARK);
        var w = value.length * char * 0.95 + 10;
        var y = calloutPlace(placed, at.x, at.y - lift, w, h);
        box.setAttribute("transform", "translate(" + at.x + "," + y + ")");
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
      var mark = scene.MARK;
      var places = [y - mark, y + mark + CALLOUT_H + 2, y - mark - CALLOUT_H - 2, y + mark + 2 * CALLOUT_H + 4];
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

    // Moved by keys: where nodes are marks, the one nearest the view's
    // middle is labelled, as the pointer's is, for a reader without a
    // pointer.
    function panByKeys(dx, dy) {
      scene.pan(dx, dy);
      if (!scene.small()) return;
      var stage = scene.stage();
      f.hover = scene.nodeNear(scene.middle(), Math.min(stage.w, stage.h) / 4);
      showCallouts();
    }

    // --- The focus among the nodes. -------------------------------------------

    // Where the focus starts: at the node in hand, else the root, where
    // either stands in the tree; -1 in a tree with none yet.
    function focusStart() {
      var hand = scene.hand();
      if (scene.present(hand)) return hand;
      return scene.present(0) ? 0 : -1;
    }

    // Half the ring's width and height round a node, in the view's pixels.
    function focusHalf() {
      var cam = scene.camera(), mark = scene.MARK;
      return scene.small() ? { w: mark / 2 + 4, h: mark / 2 + 4 } :
        { w: scene.boxWidth() / 2 * cam.s + 4, h: scene.BOX / 2 * cam.sy + 4 };
    }

    function showFocus() {
      var ring = f.ring, stage = el.stage;
      if (!ring) return;
      if (f.focus < 0) {
        if (!ring.hidden) ring.hidden = true;
        if (stage.hasAttribute("aria-activedescendant")) stage.removeAttribute("aria-activedescendant");
        return;
      }
      var tree = el.tree, style = getComputedStyle(tree);
      var treeBox = tree.getBoundingClientRect(), stageBox = stage.getBoundingClientRect();
      var at = scene.onStage(f.focus), half = focusHalf(), px = scene.px();
      var x = treeBox.left - stageBox.left + (parseFloat(style.borderLeftWidth) || 0) + at.x * px;
      var y = treeBox.top - stageBox.top + (parseFloat(style.borderTopWidth) || 0) + at.y * px;
      var lift = hooks.above(f.focus, half.h);  // round the node's place too
      ring.style.left = x - half.w * px + "px";
      ring.style.top = y - (half.h + lift) * px + "px";
      ring.style.width = 2 * half.w * px + "px";
      ring.style.height = (2 * half.h + lift) * px + "px";
      var value = String(scene.model().nodes[f.focus].value);
      if (ring.getAttribute("aria-label") !== value) ring.setAttribute("aria-label", value);
      ring.setAttribute("data-value", value);
      ring.hidden = false;
      if (stage.getAttribute("aria-activedescendant") !== ring.id) stage.setAttribute("aria-activedescendant", ring.id);
    }

    // Puts the focus at node, the view moved as little as it must to keep
    // it (and its label beside a mark) clear of the view's edges and the
    // overview.
    function focusTo(node) {
      f.focus = node;
      if (node >= 0 && scene.stage().w) {
        var cam = scene.camera(), half = focusHalf(), place = scene.places()[node];
        var above = scene.small() ? CALLOUT_H + 4 : 0;
        var halfW = Math.max(half.w, scene.small() ? String(scene.model().nodes[node].value).length * scene.CHAR / 2 + 6
                                                  : 0) / cam.s;
        scene.bringIn({ x0: place.x - halfW, x1: place.x + halfW,
                        y0: place.y - (half.h + above) / cam.sy, y1: place.y + half.h / cam.sy });
      }
      showCallouts();
      showFocus();
    }

    function focusLeave() {
      if (f.focus < 0) return;
      f.focus = -1;
      showCallouts();
      showFocus();
    }

    // After a step: a focus on a node the step took out of the tree goes
    // back to where it starts.
    function stepped() {
      if (f.focus >= 0 && !scene.present(f.focus)) f.focus = focusStart();
      showCallouts();
      showFocus();
    }

    // The view's focus, its ring and its keys; where nodes are marks, the
    // one the pointer is at labelled. Returns what takes the listeners
    // away.
    function listen(keysOwned) {
      var stage = el.stage, tree = el.tree, off = [];
      function on(target, type, listener) {
        target.addEventListener(type, listener);
        off.push(function () { target.removeEventListener(type, listener); });
      }
      var ring = f.ring = document.createElement("div");
      ring.className = "focus-node";
      ring.id = ringId;
      ring.setAttribute("role", "img");
      ring.hidden = true;
      stage.appendChild(ring);
      off.push(function () { ring.remove(); });
      on(stage, "focus", function (event) {
        if (event.target === stage && scene.model()) focusTo(focusStart());
      });
      on(stage, "blur", function (event) { if (event.target === stage) focusLeave(); });
      on(stage, "keydown", function (event) {
        if (event.target !== stage || !scene.model() || event.altKey || event.ctrlKey || event.metaKey) return;
        if (f.focus < 0) return;
        var to = WalkState.focusNext(scene.model(), f.order, f.focus, event.key, scene.present);
        if (to < 0) return;
        event.preventDefault();
        event.stopPropagation();
        focusTo(to);
      });
      on(tree, "pointermove", function (event) {
        if (!scene.small() || event.buttons) return;
        var node = scene.nodeAt(event, scene.MARK + 4);
        if (node !== f.hover) { f.hover = node; showCallouts(); }
      });
      on(tree, "pointerleave", function () {
        if (f.hover >= 0) { f.hover = -1; showCallouts(); }
      });
      tabAfterZoom(on);
      return function () { off.forEach(function (undo) { undo(); }); };
    }

    // Tab reaches the zoom buttons over the tree before the tree, as they
    // stand on the screen, though the stage holds both: it is reached by
    // its drawing, after the buttons, whose focus it takes; while it has
    // the focus, the buttons are out of Tab's way and the drawing takes no
    // focus, not even a click's, so that Tab goes on past them, Shift+Tab
    // goes back to the buttons, and a click keeps the focus where it is.
    function tabAfterZoom(on) {
      var stage = el.stage, tree = el.tree, buttons = [el.zoomIn, el.zoomOut, el.zoomFit];
      // Heard on the stage: a focus listener on the drawing itself would make
      // it take a click's focus, as SVG's elements with one do.
      on(stage, "focusin", function (event) { if (event.target === tree) stage.focus(); });
      on(stage, "focus", function () {
        buttons.forEach(function (button) { button.tabIndex = -1; });
        tree.removeAttribute("tabindex");
      });
      on(stage, "blur", function () {
        buttons.forEach(function (button) { button.tabIndex = 0; });
        tree.setAttribute("tabindex", "0");
      });
      on(stage, "keydown", function (event) {
        if (event.key !== "Tab" || !event.shiftKey || event.target !== stage || !el.zoomFit.offsetParent) return;
        event.preventDefault();
        el.zoomFit.focus();
      });
    }

    return {
      load: load, listen: listen, showCallouts: showCallouts, showFocus: showFocus, focusTo: focusTo,
      stepped: stepped, panByKeys: panByKeys,
      focus: function () { return f.focus; },
    };
  }

  return { create: create };
})();
