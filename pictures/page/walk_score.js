// The score of the page's exercises, told to a page that holds this one in
// a frame (a course's page, a learning system's wrapper), so that it can
// record it: one message for each answer, whatever the exercise.
"use strict";
/* exported WalkScore */

var WalkScore = (function () {
  // post(win, mode, right, asked, step) posts to win's parent, when win is
  // in a frame, {type: "bst-postorder:score", mode, right, asked, step}:
  // mode the exercise ("try" or "order"), asked the questions asked so far
  // (a walk's step or a place in the post-order, each counted once, at its
  // first answer or when it is shown), right those whose first answer was
  // right, step what the answer was to (for "try" the walk's step, for
  // "order" the place in the post-order). Any origin may hold the page,
  // and the score is no secret, so the message goes to any ("*"). A page
  // not in a frame is its own parent: nothing is posted.
  function post(win, mode, right, asked, step) {
    if (!win || !win.parent || win.parent === win) return;
    win.parent.postMessage({ type: "bst-postorder:score", mode: mode, right: right, asked: asked, step: step }, "*");
  }

  return { post: post };
})();

if (typeof module !== "undefined") module.exports = WalkScore;
