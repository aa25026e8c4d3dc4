// Click the post-order, on the page: the view's part "order" (the address's
// field "order"), where the learner clicks the tree's nodes, or goes to one
// with the view's keys and presses Enter, in the order the walk prints them.
// WalkOrder decides; this draws. The exercise is a quiz of its own,
// started whenever the part is gone to or the data is new; each node
// numbered so far has its place drawn in a badge on its box, and is marked
// as printed, as the walk marks it, so that the values in order are the
// view's list of values printed. Each answer posts the score (WalkScore).
"use strict";
/* global WalkState, WalkOrder, WalkScore */
/* exported WalkOrderView */

var WalkOrderView = (function () {
  var SVG = "http://www.w3.org/2000/svg";
  var DRAG_LEAST = 5;  // px a pointer moves between its press and its click for a drag, no answer

  // A node's place in the order is a badge on it: a filled tag with the
  // number, its own units the scene's where labels show, CSS pixels where
  // nodes are marks (walk.css scales it so and puts it on the mark), its
  // end on the side it is on at (0, 0).
  var BADGE_H = 14, BADGE_FONT = 10, BADGE_CHAR = 6.1, BADGE_PAD = 4;
  var BADGE_OUT = 3;   // how far it reaches past its box's side, less than half the gap between boxes
  var BADGE_DIP = 4;   // how far it comes down over its box's top, above the label
  var SMALL_LIFT = 7.5, SMALL_SCALE = 0.8;  // px: its centre above a mark's, and its size there, as walk.css has them
  var RING_CLEAR = 2;  // px the focus's ring keeps above a badge

  // create(root, el, hooks, anotherTree) sets the exercise up on the view
  // on root, whose elements are el (tree, stage): its clicks and Enter, and
  // its button "Another tree", which is there only where anotherTree, a
  // function, is given, and calls it. hooks are what the view lends it:
  // model(); part(), the part shown before the step now being shown;
  // render(), which shows the part "order" again; nodeAt(event, reach);
  // follow(path); focus(), the node the keys are at, or -1; focusTo(node);
  // openView(), the view the part opens with; showPrinted(count), the
  // first count values of the post-order printed; showHand(node);
  // eachDrawn(visit), each node drawn and its element; drawnNode(node);
  // camera(); small(); boxWidth() and BOX; store, the tab's storage
  // ({get(key), set(key, text)}), which keeps the exercise through a
  // reload; tree(model), the tree's fingerprint for the score. Returns
  // {render, decorate, above, close}.
  function create(root, el, hooks, anotherTree) {
    var quiz = null;
    var tree = el.tree, stage = el.stage, button = root.querySelector(".another-tree");
    var count = root.querySelector(".order-count"), end = root.querySelector(".order-end");
    var missed = root.querySelector(".order-missed"), again = root.querySelector(".order-again");
    button.hidden = typeof anotherTree !== "function";
    var another = function () { anotherTree(); };
    // The tab keeps an exercise of a tree by its fingerprint.
    var key = function (model) { return "bst-postorder order " + hooks.tree(model); };
    // Try again: the same tree, a new exercise, nothing kept of the last.
    var restart = function () {
      hooks.store.set(key(hooks.model()), "");
      quiz = null;
      hooks.render();
    };
    // The node is the one pressed on, found before the press gives the
    // view the focus, which may move it.
    var down = null;
    var pressed = function (event) {
      var cam = hooks.camera(), reach = Math.hypot(hooks.boxWidth() / 2 * cam.s, hooks.BOX / 2 * cam.sy);
      down = on() ? { x: event.clientX, y: event.clientY, node: hooks.nodeAt(event, Math.max(reach, 11)) } : null;
    };
    var clicked = function (event) {
      var node = down && Math.hypot(event.clientX - down.x, event.clientY - down.y) < DRAG_LEAST ? down.node : -1;
      down = null;
      if (!on() || node < 0) return;
      // The keys go on from the node clicked, when the view has them.
      if (hooks.focus() >= 0) hooks.focusTo(node);
      answer(node);
    };
    var entered = function (event) {
      if (!on() || event.key !== "Enter" || event.target !== stage || hooks.focus() < 0) return;
      event.preventDefault();
      answer(hooks.focus());
    };
    if (!button.hidden) button.addEventListener("click", another);
    again.addEventListener("click", restart);
    tree.addEventListener("pointerdown", pressed);
    tree.addEventListener("click", clicked);
    stage.addEventListener("keydown", entered);

    function on() {
      return quiz !== null && hooks.model() === quiz.model && root.getAttribute("data-part") === "order";
    }

    // Counts node as the answer, posts the score and shows what it made.
    function answer(node) {
      var outcome = WalkOrder.answer(quiz, node);
      if (!outcome) return;
      quiz.words = WalkOrder.words(quiz, outcome);
      if (outcome.right || outcome.shown >= 0) quiz.hand = outcome.right ? node : outcome.shown;
      hooks.store.set(key(quiz.model), JSON.stringify(WalkOrder.kept(quiz)));
      WalkScore.post(window, { mode: "order", right: quiz.right, asked: quiz.asked, step: outcome.place,
                               done: outcome.done, steps: quiz.model.nodes.length, tree: hooks.tree(quiz.model),
                               mistake: outcome.why ? WalkOrder.mistakeName(outcome.why) : null },
                     { answer: String(quiz.model.nodes[node].value), correct: outcome.right,
                       latency: Math.max(0, performance.now() - (quiz.askedAt || 0)) });
      if (outcome.right || outcome.shown >= 0) quiz.askedAt = performance.now();
      hooks.render();
      if (outcome.shown >= 0) hooks.follow(WalkState.pathTo(quiz.model, outcome.shown));
    }

    // render() shows the exercise, a new one where the part is gone to
    // now or the data is new, and returns its words: the nodes numbered so
    // far, the last numbered in hand, the count.
    function render() {
      var model = hooks.model(), before = hooks.part();
      if (!quiz || quiz.model !== model || before !== "order") {
        quiz = WalkOrder.start(model);
        quiz.hand = -1;
        quiz.askedAt = performance.now();
        // A reload of the exercise, the first step shown, takes back what
        // the tab kept of it; a part gone to from another starts anew.
        var record = null;
        if (before === null) {
          try { record = JSON.parse(hooks.store.get(key(model)) || "null"); } catch (unread) { record = null; }
        }
        if (!WalkOrder.resume(quiz, record)) hooks.store.set(key(model), "");
        quiz.words = WalkOrder.words(quiz, null);
        // From another part, the view the page opens with, not the step's.
        if (before !== null && model.nodes.length) hooks.openView();
      }
      hooks.showPrinted(quiz.at);
      hooks.showHand(quiz.hand);
      hooks.eachDrawn(decorate);
      count.textContent = model.nodes.length ? WalkOrder.count(quiz) : "";
      showEnd();
      return quiz.words;
    }

    // At the exercise's end, the places missed by their mistake, and Try
    // again.
    function showEnd() {
      var over = quiz.model.nodes.length > 0 && WalkOrder.next(quiz) < 0;
      end.hidden = !over;
      if (!over) return;
      missed.textContent = "";
      var groups = [], at = new Map();
      quiz.missed.forEach(function (miss) {
        if (!at.has(miss[1])) { at.set(miss[1], groups.length); groups.push({ missed: miss[1], places: [] }); }
        groups[at.get(miss[1])].places.push(miss[0]);
      });
      var value = function (place) { return quiz.model.nodes[quiz.model.printed[place - 1]].value; };
      groups.forEach(function (group) {
        missed.appendChild(document.createElement("li")).textContent = group.missed + ": " +
          group.places.map(function (place) { return WalkOrder.ordinal(place) + ", " + value(place); }).join("; ");
      });
      end.querySelector(".order-summary").textContent = quiz.missed.length ? "The places missed:" :
        "Nothing missed.";
    }

    // decorate(node, element) draws on element, node's box, its place
    // in the order where it is numbered, in brackets where it was shown: a
    // badge over the box's top corner on the side away from its parent, so
    // that the edge up to the parent stays clear of it, and no more past the
    // box's side than boxes in a row leave free. The style shows it in the
    // exercise alone.
    function decorate(node, element) {
      var place = element.querySelector(".place"), model = hooks.model();
      var rank = quiz && quiz.model === model ? quiz.rank[node] : -1;
      if (rank < 0 || rank >= quiz.at) {
        if (place) place.remove();
        return;
      }
      if (!place) {
        place = document.createElementNS(SVG, "g");
        place.appendChild(document.createElementNS(SVG, "path"));
        place.appendChild(document.createElementNS(SVG, "text")).setAttribute("y", BADGE_FONT * 0.36);
        // Between the box and its label, which stay the first and the last.
        element.insertBefore(place, element.lastChild);
      }
      var text = quiz.shown[rank] ? "(" + (rank + 1) + ")" : String(rank + 1);
      var w = Math.max(BADGE_H, text.length * BADGE_CHAR + BADGE_PAD), r = BADGE_H / 2;
      var parent = model.nodes[node].parent;
      var side = parent >= 0 && model.nodes[parent].left === node ? -1 : 1;
      place.setAttribute("class", "place " + (side < 0 ? "left" : "right") + (quiz.shown[rank] ? " shown" : ""));
      place.setAttribute("transform", "translate(" + side * (hooks.boxWidth() / 2 + BADGE_OUT) + "," +
                         (BADGE_DIP - hooks.BOX / 2 - r) + ")");
      // A pill of ends half its height round, from its end at x = 0 inward.
      var inner = -side * w;
      place.firstChild.setAttribute("d", "M" + Math.min(inner, 0) + "," + -r + "m" + r + ",0h" + (w - 2 * r) +
                                    "a" + r + "," + r + " 0 0 1 0," + 2 * r + "h" + (2 * r - w) +
                                    "a" + r + "," + r + " 0 0 1 0," + -2 * r + "z");
      place.lastChild.setAttribute("x", inner / 2);
      if (place.lastChild.textContent !== text) place.lastChild.textContent = text;
    }

    // above(node, ring) returns how many more pixels of the view than
    // ring, the pixels the focus's ring reaches above node's centre, the
    // ring must reach up to go round node's badge, where it has one (0
    // where not), so that the ring crosses no number.
    function above(node, ring) {
      var drawn = hooks.drawnNode(node);
      if (!drawn || !drawn.querySelector(".place") || root.getAttribute("data-part") !== "order") return 0;
      var top = hooks.small() ? SMALL_LIFT + SMALL_SCALE * BADGE_H / 2 :
        (BADGE_H - BADGE_DIP + hooks.BOX / 2) * hooks.camera().sy;
      return Math.max(top + RING_CLEAR - ring, 0);
    }

    return {
      render: render, decorate: decorate, above: above,
      close: function () {
        button.removeEventListener("click", another);
        again.removeEventListener("click", restart);
        tree.removeEventListener("pointerdown", pressed);
        tree.removeEventListener("click", clicked);
        stage.removeEventListener("keydown", entered);
      },
    };
  }

  return { create: create };
})();
