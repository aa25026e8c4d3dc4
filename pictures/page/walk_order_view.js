// Click the post-order, on the page: the view's part "order" (the address's
// field "order"), where the learner clicks the tree's nodes, or goes to one
// with the view's keys and presses Enter, in the order the walk prints them.
// WalkOrder decides; this draws. A view's exercise is its record's quiz,
// started whenever the part is gone to or the data is new; each node
// numbered so far has its place drawn over its box's corner, and is marked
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

  // decorate(v, kit, node, element) draws over element, node's box, its
  // place in the order where it is numbered, in brackets where it was
  // shown; the style shows it in the exercise alone.
  function decorate(v, kit, node, element) {
    var quiz = v.quiz, place = element.querySelector(".place");
    var rank = quiz && quiz.model === v.model ? quiz.rank[node] : -1;
    if (rank < 0 || rank >= quiz.at) {
      if (place) place.remove();
      return;
    }
    if (!place) {
      place = document.createElementNS(SVG, "text");
      place.setAttribute("class", "place");
      // Between the box and its label, which stay the first and the last.
      element.insertBefore(place, element.lastChild);
    }
    place.setAttribute("x", -kit.boxWidth(v) / 2 - 6);
    place.setAttribute("y", -kit.BOX / 2 - 3);
    var text = quiz.shown[rank] ? "(" + (rank + 1) + ")" : String(rank + 1);
    if (place.textContent !== text) place.textContent = text;
    place.classList.toggle("shown", quiz.shown[rank] === 1);
  }

  return { setUp: setUp, render: render, decorate: decorate };
})();
