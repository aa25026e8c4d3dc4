// The score's message, without a browser: a window in a frame posts it to
// its parent, once an answer, to any origin; one that is its own parent
// posts nothing.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WalkScore = require("../walk_score.js");

// A window whose parent records what is posted to it.
function framed() {
  const posted = [];
  const parent = { postMessage: (message, origin) => posted.push([message, origin]) };
  return { win: { parent }, posted };
}

test("a page in a frame posts each answer's score to its parent, to any origin", () => {
  const { win, posted } = framed();
  WalkScore.post(win, "order", 1, 1, 1);
  WalkScore.post(win, "order", 1, 2, 2);
  WalkScore.post(win, "try", 0, 1, 7);
  assert.deepEqual(posted, [
    [{ type: "bst-postorder:score", mode: "order", right: 1, asked: 1, step: 1 }, "*"],
    [{ type: "bst-postorder:score", mode: "order", right: 1, asked: 2, step: 2 }, "*"],
    [{ type: "bst-postorder:score", mode: "try", right: 0, asked: 1, step: 7 }, "*"],
  ]);
});

test("a page that is not in a frame posts nothing", () => {
  const posted = [];
  const win = { postMessage: (message) => posted.push(message) };
  win.parent = win;
  WalkScore.post(win, "order", 1, 1, 1);
  assert.deepEqual(posted, []);
  assert.doesNotThrow(() => WalkScore.post({}, "try", 0, 1, 1));
});
