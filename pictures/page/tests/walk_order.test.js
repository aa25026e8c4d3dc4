// Click the post-order, without a browser, over the data the program writes:
// the order asked is what -q prints, every wrong click is told a reason
// that holds in the tree, two misses at a place show its node, and the
// count is of places: each asked once, right where its first click was.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WalkState = require("../walk_state.js");
const WalkOrder = require("../walk_order.js");

const program = require("./program.js");
const { skip, run } = program;

const modelOf = (values) => program.modelOf(values.join(" ") + "\n");

// What -q prints for values: the post-order, as the program's user sees it.
const quietOf = (values) => run(["-q"], values.join(" ") + "\n").trim().split(/\s+/).filter(Boolean).map(Number);

// Distinct numbers from a seeded generator, so that a failure repeats.
function randomValues(count, seed) {
  const seen = new Set();
  let state = seed;
  while (seen.size < count) {
    state = (state * 1103515245 + 12345) % 2147483648;
    seen.add((state % 2000) - 1000 || 1001);
  }
  return [...seen];
}

const TREES = [
  ["one node", [7]],
  ["the worked example", [50, 30, 70, 20, 40]],
  ["a chain of 25, past the stack", Array.from({ length: 25 }, (_, i) => i + 1)],
  ["a left chain of 8", Array.from({ length: 8 }, (_, i) => 8 - i)],
  ["a zig-zag of 24, past the stack", Array.from({ length: 12 }, (_, i) => [i + 1, 24 - i]).flat()],
  ["40 random", randomValues(40, 3)],
  ["120 random", randomValues(120, 11)],
];

test("clicked in the order -q prints, every answer is right, in place after place", { skip }, () => {
  for (const [name, values] of TREES) {
    const model = modelOf(values);
    const quiz = WalkOrder.start(model);
    const quiet = quietOf(values);
    assert.equal(quiet.length, values.length, name);
    quiet.forEach((value, i) => {
      assert.equal(model.nodes[WalkOrder.next(quiz)].value, value, `${name}, place ${i + 1}`);
      const outcome = WalkOrder.answer(quiz, model.byValue.get(value));
      assert.deepEqual([outcome.right, outcome.place, outcome.why, outcome.shown, outcome.done],
                       [true, i + 1, null, -1, i + 1 === quiet.length], `${name}, place ${i + 1}`);
    });
    assert.equal(WalkOrder.count(quiz), `${quiet.length} of ${quiet.length} right`, name);
    assert.equal(WalkOrder.next(quiz), -1, name);
    assert.equal(WalkOrder.answer(quiz, 0), null, `${name}: nothing is asked once all are numbered`);
    assert.match(WalkOrder.words(quiz, null), /whole post-order: \d+ of \d+ right/, name);
  }
});

// The nodes of the subtree under node, none for -1.
function subtree(model, node) {
  const found = [];
  for (const pending = node < 0 ? [] : [node]; pending.length;) {
    const at = pending.pop();
    found.push(at);
    for (const child of [model.nodes[at].left, model.nodes[at].right]) if (child >= 0) pending.push(child);
  }
  return found;
}

test("every wrong click, at every place, is told a reason that holds in the tree", { skip }, () => {
  for (const [name, values] of TREES.filter(([, values]) => values.length <= 40)) {
    const model = modelOf(values);
    const quiet = quietOf(values).map((value) => model.byValue.get(value));
    for (let at = 0; at < quiet.length; at++) {
      const quiz = WalkOrder.start(model);
      quiet.slice(0, at).forEach((node) => WalkOrder.answer(quiz, node));
      const done = new Set(quiet.slice(0, at));
      const printedPart = (nodes) => nodes.filter((node) => done.has(node)).length;
      model.nodes.forEach((info, node) => {
        const where = `${name}, place ${at + 1}, ${info.value}`;
        const reason = WalkOrder.why(quiz, node);
        if (node === quiet[at]) return assert.equal(reason, null, where);
        assert.notEqual(reason.reason, "later", where);
        assert.equal(reason.node, node, where);
        if (reason.reason === "printed") return assert.ok(done.has(node), where);
        assert.ok(!done.has(node), where);
        // The subtree named is not all printed, and the part said is so.
        const owner = model.nodes[reason.of];
        const named = subtree(model, reason.reason === "right" ? info.right : reason.reason === "left" ? info.left
          : owner.left);
        assert.ok(named.length > 0 && printedPart(named) < named.length, where);
        assert.equal(reason.part, printedPart(named) ? "some" : "none", where);
        if (reason.reason === "before") {
          // node is below of's right child, and its own subtrees are done.
          assert.ok(subtree(model, owner.right).includes(node), where);
          for (const child of [info.left, info.right])
            assert.equal(printedPart(subtree(model, child)), subtree(model, child).length, where);
        }
        if (reason.reason === "right")
          assert.equal(printedPart(subtree(model, info.left)), subtree(model, info.left).length, where);
      });
    }
  }
});

test("each reason in words, on the worked example", { skip }, () => {
  const model = modelOf([50, 30, 70, 20, 40]);
  const node = (value) => model.byValue.get(value);
  const rows = [
    // [values answered right before, value clicked, words]
    [[], 50, "50's left subtree is not printed yet"],
    [[], 30, "30's left subtree is not printed yet"],
    [[], 40, "40 is in 30's right subtree, and 30's left subtree is not printed yet"],
    [[], 70, "70 is in 50's right subtree, and 50's left subtree is not printed yet"],
    [[20], 30, "30's right subtree is not printed yet"],
    [[20], 20, "20 is printed already"],
    [[20], 50, "50's left subtree is not all printed yet"],
    [[20, 40, 30], 50, "50's right subtree is not printed yet"],
    [[20, 40, 30, 70], 40, "40 is printed already"],
  ];
  for (const [before, clicked, words] of rows) {
    const quiz = WalkOrder.start(model);
    before.forEach((value) => assert.ok(WalkOrder.answer(quiz, node(value)).right));
    const outcome = WalkOrder.answer(quiz, node(clicked));
    assert.equal(outcome.right, false);
    assert.equal(WalkOrder.whyWords(model, outcome.why), words, `${before} then ${clicked}`);
    assert.equal(WalkOrder.words(quiz, outcome),
                 `Not ${clicked}: ${words}. Try again. Which is printed ${WalkOrder.ordinal(before.length + 1)}?`);
  }
});

test("a place counts once, at its first click, right only where that click is; a second miss shows its node",
     { skip }, () => {
  const model = modelOf([50, 30, 70, 20, 40]);
  const node = (value) => model.byValue.get(value);
  const quiz = WalkOrder.start(model);
  const steps = [
    // [value clicked, right, place, shown value, count after]
    [30, false, 1, null, "0 of 1 right"],
    // Right after a miss: the place stays asked, not right.
    [20, true, 1, null, "0 of 1 right"],
    [50, false, 2, null, "0 of 2 right"],
    // The second miss shows 40: asked already, and not right.
    [70, false, 2, 40, "0 of 2 right"],
    // One miss at the next place is a first one again.
    [50, false, 3, null, "0 of 3 right"],
    [30, true, 3, null, "0 of 3 right"],
    [70, true, 4, null, "1 of 4 right"],
    [50, true, 5, null, "2 of 5 right"],
  ];
  for (const [value, right, place, shown, count] of steps) {
    const outcome = WalkOrder.answer(quiz, node(value));
    assert.deepEqual([outcome.right, outcome.place, outcome.shown, WalkOrder.count(quiz)],
                     [right, place, shown === null ? -1 : node(shown), count], `${value} at ${place}`);
    if (shown !== null) {
      assert.equal(WalkOrder.words(quiz, outcome), "Not 70: 70 is in 50's right subtree, and 50's left subtree " +
                   "is not all printed yet. The 2nd is 40, shown: its number in brackets. Which is printed 3rd?");
    }
  }
  assert.deepEqual(Array.from(quiz.shown), [0, 1, 0, 0, 0]);
  assert.equal(quiz.at, 5);
  assert.match(WalkOrder.words(quiz, null), /whole post-order: 2 of 5 right\.$/);
});

test("the words before any answer, on one node and on none", { skip }, () => {
  const one = WalkOrder.start(modelOf([7]));
  assert.match(WalkOrder.words(one, null), /Which is printed 1st\?$/);
  const outcome = WalkOrder.answer(one, 0);
  assert.equal(WalkOrder.words(one, outcome), "Right: 7 is printed 1st. That is the whole post-order: 1 of 1 right.");
  assert.equal(WalkOrder.words(WalkOrder.start(modelOf([])), null), "No numbers: the tree is empty.");
});

test("ordinals", () => {
  const rows = [[1, "1st"], [2, "2nd"], [3, "3rd"], [4, "4th"], [11, "11th"], [12, "12th"], [13, "13th"],
                [21, "21st"], [22, "22nd"], [101, "101st"], [111, "111th"], [112, "112th"], [1000, "1000th"]];
  for (const [n, words] of rows) assert.equal(WalkOrder.ordinal(n), words);
});

test("the exercise's address: the field order, which a part's step leaves", { skip }, () => {
  const model = modelOf([50, 30, 70, 20, 40]);
  const rows = [
    ["#order", { part: "order", k: 0 }], ["#walk-3&order", { part: "order", k: 0 }],
    ["#n=5,3&order&grow-2", { part: "order", k: 0 }],
    // A field named order that does not read is left out, the step shown.
    ["#order=2&walk-3", { part: "walk", k: 3 }], ["#order-1", { part: "grow", k: 1 }],
    ["#orders", { part: "grow", k: 1 }],
  ];
  for (const [hash, want] of rows) assert.deepEqual(WalkState.parseAddress(model, hash), want, hash);
  assert.deepEqual(WalkState.readAddress("#order=2&order&orders", WalkState.FIELDS),
                   { taken: { order: true }, dropped: [{ field: "order=2", at: 0, kind: "order", why: "unread" }],
                     kept: ["orders"] });
  assert.equal(WalkState.addressOf("order", 0, "#n=5,3&walk-4"), "#n=5,3&order");
  assert.equal(WalkState.addressOf("order", 1, "#order&embed"), "#embed&order");
  assert.equal(WalkState.addressOf("walk", 1, "#n=5,3&order"), "#n=5,3&walk-1");
});

test("each place missed is kept with its mistake's name, and what a reload keeps puts the exercise back", { skip }, () => {
  const model = modelOf([50, 30, 70, 20, 40]);
  const quiz = WalkOrder.start(model);
  const node = (value) => model.byValue.get(value);
  WalkOrder.answer(quiz, node(30));  // the 1st asked: 20
  WalkOrder.answer(quiz, node(20));
  WalkOrder.answer(quiz, node(70));  // the 2nd asked: 40
  WalkOrder.answer(quiz, node(40));
  assert.deepEqual(quiz.missed, [[1, "a node before its left subtree"], [2, "a right subtree before the left"]]);
  const again = WalkOrder.start(model);
  assert.equal(WalkOrder.resume(again, JSON.parse(JSON.stringify(WalkOrder.kept(quiz)))), true);
  assert.deepEqual([again.at, again.right, again.asked, again.missed], [quiz.at, quiz.right, quiz.asked, quiz.missed]);
  // A record of another tree, or none, puts nothing back.
  const other = WalkOrder.start(modelOf([5, 3, 8]));
  assert.equal(WalkOrder.resume(other, WalkOrder.kept(quiz)), false);
  assert.equal(WalkOrder.resume(other, null), false);
  assert.equal(other.at, 0);
});
