// "What does the walk do next?", decided without a browser, over the data
// the program writes: which answer is right at each step, and which mistake
// a wrong one is told.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const WalkState = require("../walk_state.js");
const WalkTry = require("../walk_try.js");
const { skip, modelOf, range } = require("./program.js");

// Trees whose walks go past the stack, so that pushes find it full and
// links are lent and taken back, and a tree that has every kind of step: a
// root with both children, a node with a right child alone and one with a
// left child alone, and under them a path deeper than 3 slots.
const TREES = [
  ["a chain past the 20 slots", range(1, 23), 20],
  ["a tree of every kind of step on 3 slots", [10, 5, 20, 40, 30, 35], 3],
  ["the worked example", [50, 30, 70, 20, 40, 60], 20],
  ["a chain of 6 on 3 slots", range(1, 6), 3],
  ["a zig-zag of 6 on 2 slots", [1, 6, 2, 5, 3, 4], 2],
];

const MODELS = skip ? [] : TREES.map(([name, order, slots]) => [name, modelOf(order.join(" "), ["--slots", slots])]);
// A chain of three on one slot; and a leaf arrived at on a full stack of
// two, printed and then kept past it.
const ONE_SLOT = skip ? null : modelOf("1 2 3", ["--slots", 1]);
const LEAF_ON_A_FULL_STACK = skip ? null : modelOf("10 20 30 25 40 35", ["--slots", 2]);

// The step after which the walk's next step is of the kind named, at the
// node of value: the k whose step k + 1 it is.
function before(model, kind, value) {
  const at = model.steps.findIndex((step) => step.kind === model.kinds.STEP[kind] &&
                                   model.nodes[step.node].value === value);
  assert.ok(at > 0, `no ${kind} at ${value}`);
  return at;
}

test("the answers are the walk's verbs, one for each kind of step but the first", { skip }, () => {
  const [, model] = MODELS[0];
  assert.deepEqual(model.answers, ["push", "keep the way back itself", "lend a link",
                                   "step down left", "step down right", "print", "pop", "take the kept way back",
                                   "take back the lent link", "look at the top's right child"]);
  // Each with what it means, to read before it is asked.
  assert.equal(model.meanings.length, model.answers.length);
  assert.ok(model.meanings.every((meaning) => meaning.length > 20));
  const { STEP, ANSWER } = model.kinds;
  const rows = [["ARRIVE_ROOT", -1], ["PUSH", "PUSH"], ["KEEP_ITSELF", "KEEP_ITSELF"], ["KEEP_IN_LINK", "KEEP_IN_LINK"],
                ["DOWN_LEFT", "DOWN_LEFT"], ["DOWN_RIGHT", "DOWN_RIGHT"], ["DOWN_RIGHT_AFTER_LOOK", "DOWN_RIGHT"],
                ["PRINT_LEAF", "PRINT"], ["PRINT_AFTER_RIGHT", "PRINT"], ["PRINT_NO_RIGHT", "PRINT"], ["POP", "POP"],
                ["TAKE_KEPT", "TAKE_KEPT"], ["TAKE_FROM_LINK", "TAKE_FROM_LINK"], ["LOOK", "LOOK"]];
  for (const [kind, answer] of rows)
    assert.equal(model.stepAnswers[STEP[kind]], answer === -1 ? -1 : ANSWER[answer], kind);
  // A key for each answer, a hint's and Show me's; none of them the tree's
  // keys, and but 0, which the exercise takes while it asks, none of the
  // view's.
  assert.equal(WalkTry.KEYS.length, model.answers.length);
  for (const key of [...WalkTry.KEYS, WalkTry.SHOW_KEY, WalkTry.HINT_KEY])
    assert.ok(!"[]u^lr+-=".includes(key) && !(key in WalkState.FOCUS_KEYS), key);
  assert.equal(new Set([...WalkTry.KEYS, WalkTry.SHOW_KEY, WalkTry.HINT_KEY]).size, WalkTry.KEYS.length + 2);
});

test("at every step the right answer is told no mistake, and each wrong one words of its own", { skip }, () => {
  for (const [name, model] of MODELS) {
    const count = model.answers.length;
    for (let k = 1; k < model.steps.length; k++) {
      const right = WalkTry.answerOf(model, k + 1);
      assert.ok(right >= 0, `${name}, step ${k + 1}`);
      assert.equal(WalkTry.mistake(model, k, right), null, `${name}, step ${k}`);
      const told = new Map();
      for (let answer = 0; answer < count; answer++) {
        if (answer === right) continue;
        const wrong = WalkTry.mistake(model, k, answer);
        assert.ok(wrong && wrong.words && !/[{}]|undefined|null/.test(wrong.words), `${name}, step ${k}: ${wrong && wrong.words}`);
        assert.ok(!told.has(wrong.words), `${name}, step ${k}: "${wrong.words}" told twice`);
        told.set(wrong.words, answer);
      }
    }
    // Past the last step nothing is asked.
    assert.equal(WalkTry.answerOf(model, model.steps.length + 1), -1);
    assert.equal(WalkTry.mistake(model, model.steps.length, 0), null);
  }
});

test("a wrong answer is told the mistake it most likely is", { skip }, () => {
  const [[, chain], [, branched], [, example], , [, zigzag]] = MODELS;
  const leafFull = LEAF_ON_A_FULL_STACK;
  const rows = [
    // [model, the step after which, answer given, mistake, words]
    [chain, before(chain, "KEEP_ITSELF", 21), "PUSH", "a push at a full stack, the first node past it",
     "the stack is full, 20 slots taken: 21 is the first node past it, and the walk keeps its way back itself: " +
     "21's parent, 20, is the stack's top"],
    [chain, before(chain, "KEEP_ITSELF", 21), "KEEP_IN_LINK", "a link lent for the first node past the stack",
     "nothing is past the stack yet: 21 is the first node past it, whose way back, 20, the walk keeps itself; " +
     "no link is lent"],
    [chain, before(chain, "KEEP_IN_LINK", 22), "PUSH", "a push at a full stack",
     "the stack is full, 20 slots taken: 21's link to 22 is lent to hold 20, the way back up, and the walk " +
     "holds 22's parent, 21, itself"],
    [chain, before(chain, "KEEP_IN_LINK", 22), "KEEP_ITSELF", "a way back kept itself with a node past the stack",
     "21 is past the stack already, and its way back is the one the walk keeps itself: 22's is kept in 21's " +
     "link to 22, which is lent"],
    [chain, before(chain, "PUSH", 20), "KEEP_IN_LINK", "a link lent while the stack has room",
     "the stack has room, 19 of its 20 slots taken: the walk pushes 20; it lends a link only past a full stack"],
    [chain, before(chain, "PUSH", 20), "KEEP_ITSELF", "a way back kept itself while the stack has room",
     "the stack has room, 19 of its 20 slots taken: the walk pushes 20; it keeps a way back itself only for " +
     "the first node past a full stack"],
    [chain, before(chain, "TAKE_KEPT", 21), "POP", "a pop past the stack, the first node past it",
     "21 is past the stack, not on it, the one node there: its way back up is 20, the stack's top, which the " +
     "walk kept itself; no link is lent"],
    [chain, before(chain, "TAKE_KEPT", 21), "TAKE_FROM_LINK",
     "a way back taken from a link at the first node past the stack",
     "21 is the one node past the stack: no link is lent, and its way back up, 20, is the one the walk kept itself"],
    [chain, before(chain, "TAKE_FROM_LINK", 23), "POP", "a pop where the walk climbs from a link",
     "23 is past the stack, not on it: the walk holds 23's parent, 22, itself, and 22's link to 23 is lent to " +
     "hold 21, the way back up, which the walk takes from there"],
    [chain, before(chain, "TAKE_FROM_LINK", 22), "TAKE_KEPT", "a way back it kept taken from deeper past the stack",
     "22 is not the one node past the stack: 21 is past it too, and 21's link to 22 is lent to hold 20, the way " +
     "back up"],
    [chain, before(chain, "POP", 20), "TAKE_FROM_LINK", "a way back taken from a link within the stack",
     "nothing is past the stack, so no link is lent: the path's 20 nodes fit in its 20 slots, and the way back " +
     "up is on the stack"],
    [chain, before(chain, "POP", 20), "TAKE_KEPT", "a way back it kept taken within the stack",
     "nothing is past the stack, so the walk keeps no way back itself: the path's 20 nodes fit in its 20 " +
     "slots, and the way back up is on the stack"],
    // One slot, one node on it: the counts in the singular.
    [ONE_SLOT, before(ONE_SLOT, "POP", 1), "TAKE_KEPT", "a way back it kept taken within the stack",
     "nothing is past the stack, so the walk keeps no way back itself: the path's 1 node fit in its 1 slot, " +
     "and the way back up is on the stack"],
    [ONE_SLOT, before(ONE_SLOT, "KEEP_ITSELF", 2), "PUSH", "a push at a full stack, the first node past it",
     "the stack is full, 1 slot taken: 2 is the first node past it, and the walk keeps its way back itself: 2's " +
     "parent, 1, is the stack's top"],
    [ONE_SLOT, before(ONE_SLOT, "PUSH", 1), "KEEP_ITSELF", "a way back kept itself while the stack has room",
     "the stack has room, 0 of its 1 slot taken: the walk pushes 1; it keeps a way back itself only for the " +
     "first node past a full stack"],
    // A leaf on a full stack is printed, then kept past it; nothing says
    // it is pushed.
    [leafFull, before(leafFull, "PRINT_LEAF", 25), "PUSH", "a push before a leaf's print",
     "25 is a leaf: the walk prints a leaf as soon as it arrives at it, and keeps it on the path after that"],
    [leafFull, before(leafFull, "KEEP_IN_LINK", 25), "POP", "a pop before the push",
     "25 is not on the path yet: the walk keeps every node it arrives at on the path, a leaf too, before it " +
     "climbs"],
    [zigzag, before(zigzag, "DOWN_LEFT", 2), "DOWN_RIGHT", "a step down right where there is no right child",
     "6 has no right child"],
    // Back from 30's left, 20 printed: 30's right, 40, is still to walk.
    [example, before(example, "LOOK", 30), "PRINT", "a print before the right subtree (in-order)",
     "30's right subtree is not printed yet: printing 30 between its subtrees is in-order; post-order prints it after both"],
    [example, before(example, "DOWN_RIGHT_AFTER_LOOK", 40), "PRINT", "a print before the right subtree (in-order)",
     "30's right subtree is not printed yet: printing 30 between its subtrees is in-order; post-order prints it after both"],
    [example, before(example, "LOOK", 30), "DOWN_LEFT", "a step down left from a node whose left is done",
     "30's left subtree is done, 20 printed already: the walk steps down left only from a node it has just kept " +
     "on the path"],
    [example, before(example, "PUSH", 30), "PRINT", "a print on the way down (pre-order)",
     "30 is not a leaf: printing it on the way down, before its subtrees, is pre-order; post-order prints it after both"],
    [example, before(example, "DOWN_LEFT", 20), "PRINT", "a print on the way down (pre-order)",
     "30 is not a leaf: printing it on the way down, before its subtrees, is pre-order; post-order prints it after both"],
    [example, before(example, "PUSH", 30), "LOOK", "a look on the way down",
     "the walk looks at the top's right child only on its way back up, after it climbs from a left child; at 30 it is on its way down"],
    [example, before(example, "PRINT_LEAF", 20), "DOWN_LEFT", "a step down left where there is no left child",
     "20 has no left child"],
    [example, before(example, "PRINT_LEAF", 20), "DOWN_RIGHT", "a step down right where there is no right child",
     "20 has no right child"],
    [example, before(example, "PRINT_LEAF", 20), "PUSH", "a push before a leaf's print",
     "20 is a leaf: the walk prints a leaf as soon as it arrives at it, and keeps it on the path after that"],
    [example, before(example, "PUSH", 20), "POP", "a pop before the push",
     "20 is not on the path yet: the walk keeps every node it arrives at on the path, a leaf too, before it climbs"],
    [example, before(example, "PUSH", 20), "PRINT", "a print of a node printed",
     "20 is printed already, and post-order prints each node once"],
    [example, before(example, "DOWN_LEFT", 20), "DOWN_RIGHT", "a step down right before the left",
     "30 has a left child, 20: post-order walks the left subtree first"],
    [leafFull, before(leafFull, "PUSH", 20), "DOWN_RIGHT", "a step down right before the push",
     "20 is not on the path yet: the walk pushes it before it steps down right, to come back to it"],
    [leafFull, before(leafFull, "KEEP_ITSELF", 30), "DOWN_LEFT", "a step down left before the push",
     "30 is not on the path yet: the walk keeps it past the stack before it steps down left, to come back to it"],
    // 70 has a left child alone: after the look, 70 is printed.
    [example, before(example, "PRINT_NO_RIGHT", 70), "DOWN_RIGHT", "a step down right where there is no right child",
     "70 has no right child"],
    [example, before(example, "PRINT_NO_RIGHT", 70), "LOOK", "a look again", "the walk has just looked at 70"],
    [example, before(example, "LOOK", 70), "PRINT", "a print before the look",
     "the walk does not know yet that 70 has no right child: back from the left, it looks first"],
    [example, before(example, "PRINT_AFTER_RIGHT", 30), "LOOK", "a look after the right subtree",
     "the walk has come back from 30's right: both its subtrees are done, with nothing left to look at"],
    [example, before(example, "PRINT_AFTER_RIGHT", 30), "DOWN_RIGHT", "a step down right to a subtree done",
     "30's right subtree is done, 40 printed already"],
    [example, before(example, "PRINT_AFTER_RIGHT", 30), "POP", "a pop before the print",
     "both of 30's subtrees are done: the walk prints 30 before it climbs past it"],
    [example, before(example, "DOWN_LEFT", 30), "DOWN_RIGHT", "a step down right before the left",
     "50 has a left child, 30: post-order walks the left subtree first"],
    [example, before(example, "DOWN_LEFT", 60), "DOWN_RIGHT", "a step down right where there is no right child",
     "70 has no right child"],
    [example, before(example, "DOWN_LEFT", 60), "POP", "a pop from a node with a subtree to walk",
     "70 has a subtree still to walk: the walk climbs from a node only once its subtrees are done"],
    [branched, before(branched, "KEEP_IN_LINK", 35), "PUSH", "a push at a full stack",
     "the stack is full, 3 slots taken: 30's link to 35 is lent to hold 40, the way back up, and the walk holds " +
     "35's parent, 30, itself"],
    [branched, before(branched, "KEEP_ITSELF", 30), "PUSH", "a push at a full stack, the first node past it",
     "the stack is full, 3 slots taken: 30 is the first node past it, and the walk keeps its way back itself: " +
     "30's parent, 40, is the stack's top"],
    [branched, before(branched, "TAKE_FROM_LINK", 35), "POP", "a pop where the walk climbs from a link",
     "35 is past the stack, not on it: the walk holds 35's parent, 30, itself, and 30's link to 35 is lent to " +
     "hold 40, the way back up, which the walk takes from there"],
    [branched, before(branched, "TAKE_KEPT", 30), "POP", "a pop past the stack, the first node past it",
     "30 is past the stack, not on it, the one node there: its way back up is 40, the stack's top, which the " +
     "walk kept itself; no link is lent"],
    [branched, before(branched, "PRINT_NO_RIGHT", 40), "DOWN_RIGHT", "a step down right where there is no right child",
     "40 has no right child"],
  ];
  for (const [model, k, answer, name, words] of rows) {
    const told = WalkTry.mistake(model, k, model.kinds.ANSWER[answer]);
    assert.deepEqual(told, { name, words }, `after step ${k}, ${answer}`);
  }
});

// What the words told after walk step k say about where the walk keeps its
// path, each claim [pattern, check(model, state now, state after the next
// step, ...the pattern's values)], checked against the walk's state as the
// view draws it: a claim that holds neither now nor after the next step is
// false. Any other mention of a link is a claim no row checks.
const value = (model, node) => String(model.nodes[node].value);
const past = (model, state) => state.path.slice(model.stack).map((node) => value(model, node));
const CLAIMS = [
  [/the stack is full, (\d+) slots? taken/g, (model, now, next, slots) =>
    Number(slots) === model.stack && now.path.length >= model.stack],
  [/the stack has room, (\d+) of its (\d+) slots? taken/g, (model, now, next, depth, slots) =>
    Number(slots) === model.stack && now.path.length === Number(depth) && Number(depth) < model.stack],
  [/(-?\d+) is the first node past it/g, (model, now, next, n) =>
    now.spill === null && past(model, next).join() === n],
  [/(-?\d+) is the one node past the stack|(-?\d+) is past the stack, not on it, the one node there/g,
   (model, now, next, n, m) => past(model, now).join() === (n || m)],
  [/(-?\d+) is past (?:the stack|it) (?:already|too)/g, (model, now, next, n) => past(model, now).includes(n)],
  [/(-?\d+) is past the stack(?:, not on it)?/g, (model, now, next, n) => past(model, now).includes(n)],
  [/nothing is past the stack/g, (model, now) => now.spill === null],
  [/the walk keeps its way back itself: (-?\d+)'s parent, (-?\d+), is the stack's top/g, (model, now, next, n, p) =>
    next.spill && value(model, next.spill.deepest) === n && value(model, next.spill.parent) === p &&
    next.lent.length === 0],
  [/whose way back, (-?\d+), the walk keeps itself/g, (model, now, next, p) =>
    next.spill && value(model, next.spill.parent) === p && next.lent.length === 0],
  [/its way back up is (-?\d+), the stack's top, which the walk kept itself|its way back up, (-?\d+), is the one the walk kept itself/g,
   (model, now, next, p, q) => now.spill && value(model, now.spill.parent) === (p || q) && now.lent.length === 0 &&
     now.path.length === model.stack + 1],
  [/(-?\d+) is past the stack already, and its way back is the one the walk keeps itself/g, (model, now, next, p) =>
    now.spill && value(model, now.spill.deepest) === p && now.lent.length === 0],
  [/the walk holds (-?\d+)'s parent, (-?\d+), itself/g, (model, now, next, n, parent) =>
    [now, next].some((state) => state.spill && value(model, state.spill.deepest) === n &&
                     value(model, state.spill.parent) === parent)],
  [/(-?\d+)'s is kept in (-?\d+)'s link to (?:-?\d+), which is lent/g, (model, now, next, n, owner) =>
    next.lent.some((link) => value(model, link.owner) === owner) && value(model, next.spill.deepest) === n],
  [/(-?\d+)'s link to (-?\d+) is lent to hold (-?\d+)/g, (model, now, next, owner, child, holds) =>
    [now, next].some((state) => state.lent.some((link) => value(model, link.owner) === owner &&
      value(model, link.holds) === holds && state.path.some((node) => value(model, node) === child &&
        model.nodes[node].parent === link.owner)))],
  // The trace's own account of the path past the stack, in a step's words.
  [/\((\d+) deep: (\d+) past the stack, (no|\d+) links? lent, (-?\d+)'s parent (-?\d+) held by the walk\)/g,
   (model, now, next, deep, many, lent, n, parent) => [now, next].some((state) =>
     state.path.length === Number(deep) && state.path.length - model.stack === Number(many) &&
     state.lent.length === (lent === "no" ? 0 : Number(lent)) && value(model, state.spill.deepest) === n &&
     value(model, state.spill.parent) === parent)],
  [/no link is lent|no link lent/g, (model, now, next) => now.lent.length === 0 && next.lent.length === 0],
  // The walk's rules, told as why an answer is wrong: true at every step.
  [/it lends a link only past a full stack|it lends a link only when it has just arrived at a node|the walk lends a link only where it would push a node and finds the stack full, a node past it already|the walk takes back a lent link only from a node deeper past the stack than the first/g,
   () => true],
];

// The claims of words false at walk step k, and the mentions of a link no
// claim checks.
function falseClaims(model, k, words) {
  const now = WalkState.walkState(model, k);
  const next = k < model.steps.length ? WalkState.walkState(model, k + 1) : now;
  const wrong = [];
  // The answers' words, which a verdict begins with, are held to the step
  // they name by falseStepClaims.
  let rest = model.answers.reduce((text, answer) => text.split(answer).join(""), words);
  for (const [pattern, check] of CLAIMS)
    rest = rest.replace(pattern, (whole, ...values) => {
      if (!check(model, now, next, ...values.slice(0, check.length - 3))) wrong.push(whole);
      return "";
    });
  if (/link/.test(rest.replace(/\u201C[^\u201D]*\u201D/g, ""))) wrong.push("unchecked: " + rest);
  return wrong;
}

// What the answer that names walk step k and the line of the code it marks
// claim of the step: that it lends a link or gives one back, or that it
// keeps the way back in the walk itself or takes it back from there; each
// held to the link the step changed in the walk's state. The answers'
// words are then the step's own verbs, no other claim.
const STEP_CLAIMS = [
  [/lend a link|lend the deepest's link|deepest\.link|the lent link|give the link back/g, (state) => state.link !== null],
  [/keep the way back itself|take the kept way back/g, (state) => state.link === null],
];
function falseStepClaims(model, k) {
  const state = WalkState.walkState(model, k);
  const answer = model.answers[WalkTry.answerOf(model, k)] || "";
  const line = model.code[state.line];
  const wrong = [];
  for (const words of [answer, line]) {
    let rest = words;
    for (const [pattern, check] of STEP_CLAIMS) {
      if (rest.search(pattern) >= 0 && !check(state)) wrong.push(words);
      rest = rest.replace(pattern, "");
    }
    if (/link/.test(rest)) wrong.push("unchecked: " + words);
  }
  return wrong;
}

// A random tree of count distinct values, from a seeded generator.
function randomOrder(count, seed) {
  const values = range(1, count * 4);
  for (let i = values.length - 1; i > 0; i--) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const j = seed % (i + 1);
    [values[i], values[j]] = [values[j], values[i]];
  }
  return values.slice(0, count);
}

test("every word told about where the walk keeps its path is true at its step", { skip }, () => {
  const trees = [...MODELS.map(([name, model]) => [name, model])];
  for (const slots of [1, 2, 3])
    for (const seed of [1, 2])
      trees.push([`random tree ${seed} at ${slots}`, modelOf(randomOrder(40, seed).join(" "), ["--slots", slots])]);
  trees.push(["random tree at 20", modelOf(randomOrder(400, 7).join(" "))]);
  let lending = 0;
  for (const [name, model] of trees) {
    for (let k = 1; k < model.steps.length; k++) {
      const right = WalkTry.answerOf(model, k + 1);
      const words = WalkState.walkState(model, k + 1).words;
      // The step shown, by its answer or on request.
      for (const how of ["Right", "Shown"]) {
        const told = WalkTry.verdict(model, k + 1, how, words);
        assert.ok(told.startsWith(how + ": " + model.answers[right]) || told === how + ": " + words, told);
        assert.deepEqual(falseClaims(model, k + 1, told), [], `${name}, step ${k + 1}: ${told}`);
      }
      for (let answer = 0; answer < model.answers.length; answer++) {
        const wrong = WalkTry.mistake(model, k, answer);
        if (!wrong) continue;
        if (/link to/.test(wrong.words)) lending++;
        assert.deepEqual(falseClaims(model, k, wrong.words), [], `${name}, after step ${k}: ${wrong.words}`);
      }
      // The right answer's words and the code's line it marks.
      assert.deepEqual(falseStepClaims(model, k + 1), [], `${name}, step ${k + 1}`);
      // A hint asks; it names no answer.
      const hint = WalkTry.hint(model, k);
      assert.ok(!/[{}]|undefined|null/.test(hint), hint);
      const names = (words) => new RegExp("\\b" + words.replace(/[.*+?^${}()|[\]\\]/g, "\\$&") + "\\b").test(hint);
      assert.ok(!model.answers.some(names), `${name}, after step ${k}: ${hint}`);
    }
  }
  assert.ok(lending > 0, "no tree lent a link");
  // The claims are checked: the words of before, at a step past the stack
  // where no link is lent, are found false.
  const [, branched] = MODELS[1];
  const k = before(branched, "TAKE_KEPT", 30);
  assert.notDeepEqual(falseClaims(branched, k, "30 is past the stack: its way back up is kept in a " +
                                   "link of the tree"), []);
  assert.notDeepEqual(falseClaims(branched, k, "the walk holds 30's parent, 20, itself"), []);
  assert.notDeepEqual(falseClaims(branched, k, "40's link to 30 is lent to hold 20"), []);
  // And so are the step's: the first node past the stack, and its way
  // back, told as a link lent or taken back, as they were before.
  for (const [kind, value] of [["KEEP_ITSELF", 30], ["TAKE_KEPT", 30]]) {
    const at = before(branched, kind, value) + 1;
    const lying = Object.assign({}, branched, { answers: branched.answers.map((words, i) =>
      i === WalkTry.answerOf(branched, at) ? (kind === "KEEP_ITSELF" ? "keep the way back in a link" :
                                               "take the way back from its link") : words) });
    assert.notDeepEqual(falseStepClaims(lying, at), [], kind);
  }
});

test("a step shown is told by the answer that names it, where its words do not begin with it", { skip }, () => {
  const [, branched] = MODELS[1];
  const rows = [
    ["KEEP_ITSELF", 30, "Right: keep the way back itself \u2014 push 30: stack full, into the tree (4 deep: 1 " +
     "past the stack, no link lent, 30's parent 40 held by the walk)"],
    ["KEEP_IN_LINK", 35, "Right: lend a link \u2014 push 35: stack full, into the tree (5 deep: 2 " +
     "past the stack, 1 link lent, 35's parent 30 held by the walk)"],
    ["TAKE_FROM_LINK", 35, "Right: take back the lent link \u2014 pop 35 from the tree, side right " +
     "(4 deep: 1 past the stack, no link lent, 30's parent 40 held by the walk)"],
    ["TAKE_KEPT", 30, "Right: take the kept way back \u2014 pop 30 from the tree, side left (3 deep: nothing " +
     "past the stack)"],
    ["PUSH", 40, null],
    ["LOOK", 40, "Right: look at the top's right child \u2014 look at 40: no right child"],
  ];
  for (const [kind, at, told] of rows) {
    const k = before(branched, kind, at) + 1;
    const words = WalkState.walkState(branched, k).words;
    assert.equal(WalkTry.verdict(branched, k, "Right", words), told || "Right: " + words, kind);
  }
});

// The rows of the table that are an answer's plain words, told where no
// other row of the answer holds.
const plain = (row) => / where the walk does not /.test(row[0]);

test("every row of the mistakes' table is told at some step, and an answer's plain words last", { skip }, () => {
  const told = new Set();
  const more = [[5, 8, 7, 9, 6], range(1, 25).reverse(), range(1, 15).flatMap((i) => [i, 31 - i])]
    .map((order) => modelOf(order.join(" ")));
  for (const model of [...MODELS.map(([, m]) => m), ...more]) {
    for (let k = 1; k < model.steps.length; k++)
      for (let answer = 0; answer < model.answers.length; answer++) {
        const wrong = WalkTry.mistake(model, k, answer);
        if (wrong) told.add(wrong.name);
      }
  }
  const names = WalkTry.MISTAKES.map((row) => row[0]);
  assert.equal(new Set(names).size, names.length, "two rows of one name");
  const never = WalkTry.MISTAKES.filter((row) => !plain(row) && !told.has(row[0])).map((row) => row[0]);
  assert.deepEqual(never, []);
  const answers = MODELS[0][1].kinds.ANSWER;
  for (const name of Object.keys(answers)) {
    const rows = WalkTry.MISTAKES.filter((row) => row[1] === name);
    assert.ok(rows.length > 1 && plain(rows[rows.length - 1]) && rows.slice(0, -1).every((row) => !plain(row)), name);
  }
});

test("docs/design.md lists the mistakes' table as the page has it", () => {
  const design = fs.readFileSync(path.join(__dirname, "..", "..", "..", "docs", "design.md"), "utf8");
  const start = design.indexOf("| mistake | answer | words |");
  assert.ok(start >= 0, "design.md has no table of the mistakes");
  const lines = design.slice(start).split("\n").slice(2);
  const rows = lines.slice(0, lines.findIndex((line) => !line.startsWith("|")))
    .map((line) => line.slice(1, -1).split(" | ").map((cell) => cell.trim().replace(/^`|`$/g, "")));
  assert.deepEqual(rows, WalkTry.MISTAKES.map((row) => [row[0], row[1], row[3]]));
});
