// Click the post-order, on the page: the view's part "order" (the address's
// field "order"), where the learner clicks the tree's nodes, or goes to one
// with the view's keys and presses Enter, in the order the walk prints them.
// WalkOrder decides; this draws. A view's exercise is its record's quiz,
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

  // setUp(v, kit, anotherTree) sets the exercise up on view v once: its
  // clicks and Enter, and its button "Another tree", which is there only
  // where anotherTree, a function, is given, and calls it. kit is what the
  // view lends it: render(v, part, k), nodeAt(v, event, reach), follow(v,
  // path), focusTo(v, node), openView(v), showPrinted(v, count),
  // showHand(v, node), boxWidth(v) and BOX.
  function setUp(v, kit, anotherTree) {
    var tree = v.el.tree, stage = v.el.stage, button = v.root.querySelector(".another-tree");
    button.hidden = typeof anotherTree !== "function";
    if (!button.hidden) button.addEventListener("click", function () { anotherTree(); });
    // The node is the one pressed on, found before the press gives the
    // view the focus, which may move it.
    var down = null;
    tree.addEventListener("pointerdown", function (event) {
      var reach = Math.hypot(kit.boxWidth(v) / 2 * v.cam.s, kit.BOX / 2 * v.cam.sy);
      down = on(v) ? { x: event.clientX, y: event.clientY, node: kit.nodeAt(v, event, Math.max(reach, 11)) } : null;
    });
    tree.addEventListener("click", function (event) {
      var node = down && Math.hypot(event.clientX - down.x, event.clientY - down.y) < DRAG_LEAST ? down.node : -1;
      down = null;
      if (!on(v) || node < 0) return;
      // The keys go on from the node clicked, when the view has them.
      if (v.focus >= 0) kit.focusTo(v, node);
      answer(v, kit, node);
    });
    stage.addEventListener("keydown", function (event) {
      if (!on(v) || event.key !== "Enter" || event.target !== stage || v.focus < 0) return;
      event.preventDefault();
      answer(v, kit, v.focus);
    });
  }

  function on(v) {
    return v.model && v.shown && v.shown.part === "order";
  }

  // Counts node as the answer, posts the score and shows what it made.
  function answer(v, kit, node) {
    var quiz = v.quiz, outcome = WalkOrder.answer(quiz, node);
    if (!outcome) return;
    quiz.words = WalkOrder.words(quiz, outcome);
    if (outcome.right || outcome.shown >= 0) quiz.hand = outcome.right ? node : outcome.shown;
    WalkScore.post(window, "order", quiz.right, quiz.asked, outcome.place);
    kit.render(v, "order", 0);
    if (outcome.shown >= 0) kit.follow(v, WalkState.pathTo(v.model, outcome.shown));
  }

  // render(v, kit) shows the exercise of view v, a new one where the part
  // is gone to now or the data is new, and returns its words: the nodes
  // numbered so far, the last numbered in hand, the count.
  function render(v, kit) {
    var quiz = v.quiz;
    if (!quiz || quiz.model !== v.model || v.shown.part !== "order") {
      quiz = v.quiz = WalkOrder.start(v.model);
      quiz.words = WalkOrder.words(quiz, null);
      quiz.hand = -1;
      // From another part, the view the page opens with, not the step's.
      if (v.shown.part !== null && v.model.nodes.length) kit.openView(v);
    }
    kit.showPrinted(v, quiz.at);
    kit.showHand(v, quiz.hand);
    v.drawn.nodes.forEach(function (element, node) { decorate(v, kit, node, element); });
    var count = v.root.querySelector(".order-count");
    count.textContent = v.model.nodes.length ? WalkOrder.count(quiz) : "";
    return quiz.words;
  }

  // A node's place in the order is a badge on it: a filled tag with the
  // number, its own units the scene's where labels show, CSS pixels where
  // nodes are marks (walk.css scales it so and puts it on the mark), its
  // end on the side it is on at (0, 0).
  var BADGE_H = 14, BADGE_FONT = 10, BADGE_CHAR = 6.1, BADGE_PAD = 4;
  var BADGE_OUT = 3;   // how far it reaches past its box's side, less than half the gap between boxes
  var BADGE_DIP = 4;   // how far it comes down over its box's top, above the label
  var SMALL_LIFT = 7.5, SMALL_SCALE = 0.8;  // px: its centre above a mark's, and its size there, as walk.css has them
  var RING_CLEAR = 2;  // px the focus's ring keeps above a badge

  // decorate(v, kit, node, element) draws on element, node's box, its place
  // in the order where it is numbered, in brackets where it was shown: a
  // badge over the box's top corner on the side away from its parent, so
  // that the edge up to the parent stays clear of it, and no more past the
  // box's side than boxes in a row leave free. The style shows it in the
  // exercise alone.
  function decorate(v, kit, node, element) {
    var quiz = v.quiz, place = element.querySelector(".place");
    var rank = quiz && quiz.model === v.model ? quiz.rank[node] : -1;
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
    var parent = v.model.nodes[node].parent;
    var side = parent >= 0 && v.model.nodes[parent].left === node ? -1 : 1;
    place.setAttribute("class", "place " + (side < 0 ? "left" : "right") + (quiz.shown[rank] ? " shown" : ""));
    place.setAttribute("transform", "translate(" + side * (kit.boxWidth(v) / 2 + BADGE_OUT) + "," +
                       (BADGE_DIP - kit.BOX / 2 - r) + ")");
    // A pill of ends half its height round, from its end at x = 0 inward.
    var inner = -side * w;
    place.firstChild.setAttribute("d", "M" + Math.min(inner, 0) + "," + -r + "m" + r + ",0h" + (w - 2 * r) +
                                  "a" + r + "," + r + " 0 0 1 0," + 2 * r + "h" + (2 * r - w) +
                                  "a" + r + "," + r + " 0 0 1 0," + -2 * r + "z");
    place.lastChild.setAttribute("x", inner / 2);
    if (place.lastChild.textContent !== text) place.lastChild.textContent = text;
  }

  // above(v, kit, node, ring) returns how many more pixels of view v than
  // ring, the pixels the focus's ring reaches above node's centre, the
  // ring must reach up to go round node's badge, where it has one (0
  // where not), so that the ring crosses no number.
  function above(v, kit, node, ring) {
    var drawn = v.drawn.nodes.get(node);
    if (!drawn || !drawn.querySelector(".place") || !v.shown || v.shown.part !== "order") return 0;
    var top = v.small ? SMALL_LIFT + SMALL_SCALE * BADGE_H / 2 : (BADGE_H - BADGE_DIP + kit.BOX / 2) * v.cam.sy;
    return Math.max(top + RING_CLEAR - ring, 0);
  }

  return { setUp: setUp, render: render, decorate: decorate, above: above };
})();
