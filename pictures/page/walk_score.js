// The score of the page's exercises, told to a page that holds this one in
// a frame (a course's page, a learning system's wrapper), so that it can
// record it: one message for each answer, whatever the exercise; and told,
// with what the answer was, to whatever in this page listens for it.
"use strict";
/* exported WalkScore */

var WalkScore = (function () {
  var listeners = [];

  // post(win, score, answer) posts to win's parent, when win is in a frame,
  // {type: "bst-postorder:score", mode, right, asked, step, done, steps,
  // tree, mistake}, score's fields: mode the exercise ("try" or "order"),
  // asked the questions asked so far (a walk's step or a place in the
  // post-order, each counted once, at its first answer or when it is
  // shown), right those whose first answer was right, step what the answer
  // was to (for "try" the walk's step, for "order" the place in the
  // post-order), done whether this answer ends the exercise, steps the
  // questions of the whole exercise, tree the fingerprint of its numbers
  // and slots (see treeOf), mistake the name of the mistake a wrong answer
  // is told, or null. Any origin may hold the page, and the score is no
  // secret, so the message goes to any ("*"). A page not in a frame is its
  // own parent: nothing is posted. Then each listener in this page is told
  // the score and answer, {answer, correct, latency}: the answer's name,
  // whether it was right, and the milliseconds since the question.
  function post(win, score, answer) {
    var message = { type: "bst-postorder:score", mode: score.mode, right: score.right, asked: score.asked,
                    step: score.step, done: score.done, steps: score.steps, tree: score.tree,
                    mistake: score.mistake === undefined ? null : score.mistake };
    if (win && win.parent && win.parent !== win) win.parent.postMessage(message, "*");
    listeners.forEach(function (listener) { listener(message, answer); });
  }

  // listen(listener) has listener(score, answer) told each score posted;
  // returns what stops it.
  function listen(listener) {
    listeners.push(listener);
    return function () {
      var at = listeners.indexOf(listener);
      if (at >= 0) listeners.splice(at, 1);
    };
  }

  // treeOf(model) returns the fingerprint of the numbers the tree was grown
  // from and the walk's slots, as a score names its tree: the FNV-1a hash,
  // 32 bits in hex, of the items as the program read them, and the slots,
  // "9b1a33d0/3".
  function treeOf(model) {
    var hash = 0x811c9dc5;
    var text = model.items.map(function (item) { return item.value !== null ? item.value : item.shown; }).join(" ");
    for (var i = 0; i < text.length; i++) {
      hash ^= text.charCodeAt(i);
      hash = Math.imul(hash, 0x01000193) >>> 0;
    }
    return ("0000000" + hash.toString(16)).slice(-8) + "/" + model.stack;
  }

  return { post: post, listen: listen, treeOf: treeOf };
})();

if (typeof module !== "undefined") module.exports = WalkScore;
