// The score's message, without a browser: a window in a frame posts it to
// its parent, once an answer, to any origin; one that is its own parent
// posts nothing; the page's own listeners hear each with the answer; a
// tree's fingerprint names its numbers and slots.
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

const score = (mode, right, asked, step, more) =>
  Object.assign({ mode, right, asked, step, done: false, steps: 9, tree: "0badcafe/20", mistake: null }, more);

test("a page in a frame posts each answer's score to its parent, to any origin", () => {
  const { win, posted } = framed();
  WalkScore.post(win, score("order", 1, 1, 1));
  WalkScore.post(win, score("order", 1, 2, 2, { mistake: "a node printed already" }));
  WalkScore.post(win, score("try", 9, 9, 10, { done: true }));
  const message = (fields) => [Object.assign({ type: "bst-postorder:score" }, fields), "*"];
  assert.deepEqual(posted, [
    message(score("order", 1, 1, 1)),
    message(score("order", 1, 2, 2, { mistake: "a node printed already" })),
    message(score("try", 9, 9, 10, { done: true })),
  ]);
  // The message's fields, in its order, and no more.
  assert.deepEqual(Object.keys(posted[0][0]),
                   ["type", "mode", "right", "asked", "step", "done", "steps", "tree", "mistake"]);
});

test("a page that is not in a frame posts nothing, and its listeners hear each score", () => {
  const posted = [], heard = [];
  const win = { postMessage: (message) => posted.push(message) };
  win.parent = win;
  const stop = WalkScore.listen((message, answer) => heard.push([message.step, answer.answer]));
  WalkScore.post(win, score("order", 1, 1, 1), { answer: "30", correct: true, latency: 5 });
  stop();
  WalkScore.post(win, score("order", 1, 2, 2), { answer: "40", correct: false, latency: 5 });
  assert.deepEqual(posted, []);
  assert.deepEqual(heard, [[1, "30"]]);
  assert.doesNotThrow(() => WalkScore.post({}, score("try", 0, 1, 1)));
});

test("a tree's fingerprint is its numbers' and its slots'", () => {
  const model = (values, stack) => ({ items: values.map((value) => ({ value, shown: null })), stack });
  const one = WalkScore.treeOf(model([50, 30, 70], 20));
  assert.match(one, /^[0-9a-f]{8}\/20$/);
  assert.equal(WalkScore.treeOf(model([50, 30, 70], 20)), one);
  assert.notEqual(WalkScore.treeOf(model([50, 70, 30], 20)), one);
  assert.equal(WalkScore.treeOf(model([50, 30, 70], 3)).slice(0, 8), one.slice(0, 8));
});
