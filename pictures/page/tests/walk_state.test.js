// The page's logic, without a browser, over the data the program writes:
// BST_PROGRAM names the program (the tests' build gives it), whose --html
// page carries the data, and with it the kinds, the code and its lines.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WalkState = require("../walk_state.js");
const { skip, run, pageOf, dataOf } = require("./program.js");

const valuesOf = (model, nodes) => nodes.map((node) => model.nodes[node].value);

// The words of each step of --trace for input, in order.
function traceWords(input) {
  const lines = run(["-q", "-t"], input).split("\n");
  const [what, path] = ["what the walk did", "path, bottom to top"].map((heading) => lines[0].indexOf(heading));
  return lines.slice(1, -2).map((line) => line.slice(what, path).trimEnd());
}

// The worked example, with a refused item and a repeat.
const EXAMPLE_INPUT = "50 30 x 70 30 20 40 0\n";
const EXAMPLE = skip ? null : dataOf(EXAMPLE_INPUT);

test("the data is read into the tree the program built", { skip }, () => {
  const model = WalkState.readData(EXAMPLE);
  assert.deepEqual(model.nodes.map((n) => [n.value, n.depth]), [[50, 0], [30, 1], [20, 2], [40, 2], [70, 1]]);
  const root = model.nodes[0];
  assert.deepEqual(valuesOf(model, [root.left, root.right]), [30, 70]);
  assert.equal(model.nodes[model.byValue.get(40)].side, model.kinds.SIDE.RIGHT);
  assert.deepEqual(model.items.map((i) => i.node), [0, 1, -1, 4, 1, 2, 3]);
});

test("each walk step's state: the path, the node in hand, the values", { skip }, () => {
  const model = WalkState.readData(EXAMPLE);
  const rows = [
    // [step, node in hand, path bottom to top, values printed]
    [1, 50, [], []],
    [2, 50, [50], []],
    [6, 20, [50, 30], [20]],
    [9, 30, [50, 30], [20]],
    [10, 40, [50, 30], [20]],
    [14, 30, [50, 30], [20, 40, 30]],
    [22, 50, [], [20, 40, 30, 70, 50]],
  ];
  const words = traceWords(EXAMPLE_INPUT);
  for (const [k, node, path, printed] of rows) {
    const state = WalkState.walkState(model, k);
    assert.equal(state.words, words[k - 1], `step ${k}`);
    assert.equal(model.nodes[state.node].value, node, `step ${k}`);
    assert.deepEqual(valuesOf(model, state.path), path, `step ${k}`);
    assert.deepEqual(valuesOf(model, model.printed.slice(0, state.printed)), printed, `step ${k}`);
    assert.equal(state.last, k === 22, `step ${k}`);
  }
});

// Trees whose steps take every way of telling a step: past the stack and
// back down either side, values with a minus sign and at either end of
// their range, and a tree of one node.
const TOLD = [
  ["the worked example", EXAMPLE_INPUT],
  ["a chain of 25 right", Array.from({ length: 25 }, (_, i) => i + 1).join(" ")],
  ["a chain of 25 left", Array.from({ length: 25 }, (_, i) => 25 - i).join(" ")],
  ["a zig-zag of 30", Array.from({ length: 15 }, (_, i) => [i + 1, 30 - i]).flat().join(" ")],
  ["random, some hundreds", shuffled(400, 3).map((v) => (v * 7919) % 100003 - 50000).filter((v) => v).join(" ")],
  ["negatives and the ends of the range", "-5 -2147483648 2147483647 -7 -1 -3 -2147483647 1 0"],
  ["one node", "-42"],
];

test("each step's words, filled in from the data, are the trace's", { skip }, () => {
  const told = new Set();
  for (const [name, input] of TOLD) {
    const data = dataOf(input);
    const model = WalkState.readData(data);
    assert.deepEqual(model.steps.map((step) => step.words), traceWords(input), name);
    // The data tells each step by numbers alone, the way it is told or
    // [the way, values...]: its words are not in the page until the page
    // tells them.
    for (const entry of data.steps) {
      const numbers = [entry].flat();
      assert.ok(numbers.every(Number.isInteger), `${name}: ${JSON.stringify(entry)}`);
      told.add(numbers[0]);
    }
    // A push is at the node the walk has just arrived at, and told so
    // alone.
    model.steps.forEach((step, k) => {
      if (step.kind === model.kinds.STEP.PUSH) assert.equal(typeof data.steps[k], "number", `${name}, step ${k + 1}`);
    });
  }
  // Every way of telling a step but the two of the root taken back from
  // past the stack, which no walk takes, the root being on the stack.
  assert.equal(told.size, EXAMPLE.told.length - 2);
});

test("a path past the stack goes on in the tree's links, and comes back", { skip }, () => {
  // A chain 1, 2, ..., 23: the 21st push goes into the tree.
  const model = WalkState.readData(dataOf(Array.from({ length: 23 }, (_, i) => i + 1).join(" ")));
  const { STEP } = model.kinds;
  const lengths = model.steps.map((_, k) => WalkState.walkState(model, k + 1).path.length);
  assert.equal(Math.max(...lengths), 23);
  // The first node past the stack keeps its way back in the walk itself,
  // and takes it back from there; the two after it lend links.
  const count = (kind) => model.steps.filter((step) => step.kind === STEP[kind]).length;
  assert.deepEqual(["KEEP_ITSELF", "KEEP_IN_LINK", "TAKE_KEPT", "TAKE_FROM_LINK"].map(count), [1, 2, 1, 2]);
  assert.equal(lengths[lengths.length - 1], 0);
});

// The trace's words past the stack, each step's parenthesis after the path:
// "(22 deep: 2 past the stack, ...)", or none; with the options given.
function traceDepths(input, options = []) {
  const lines = run(["-q", "-t", ...options], input).split("\n").slice(1, -2);
  return lines.map((line) => (/ (\([^()]*\))$/.exec(line) || [null, null])[1]);
}

// The kinds of steps past the stack and back.
const PAST = ["KEEP_ITSELF", "KEEP_IN_LINK", "TAKE_KEPT", "TAKE_FROM_LINK"];

// A chain and a zig-zag, each past the stack, and a chain that bends there,
// each with the most nodes its path has past the stack.
const DEEP = [
  ["a chain of 25", Array.from({ length: 25 }, (_, i) => i + 1), 5],
  ["a zig-zag of 30", Array.from({ length: 15 }, (_, i) => [i + 1, 30 - i]).flat(), 10],
  ["a chain that bends past the stack", [...Array.from({ length: 22 }, (_, i) => 100 - i), 50, 60, 55, 70], 5],
];

test("past the stack: the links lent and the walk's two places, at any step", { skip }, () => {
  for (const [name, order, most] of DEEP) {
    const model = WalkState.readData(dataOf(order.join(" ")));
    const { STEP } = model.kinds;
    const depths = traceDepths(order.join(" "));
    // Stepped to in a jumbled order, as an address or the slider does.
    const jumbled = model.steps.map((_, i) => i + 1).sort((a, b) => ((a * 7919) % 101) - ((b * 7919) % 101));
    let deepest = 0;
    for (const k of jumbled) {
      const state = WalkState.walkState(model, k);
      const path = state.path;
      const past = path.slice(model.stack);
      const above = (i) => (i > 0 ? past[i - 1] : path[model.stack - 1]);
      // Of k nodes past the stack, the first k - 1 lend their links to the
      // node below, each holding the node above; the walk holds the deepest
      // and its parent.
      const lent = past.slice(0, -1).map((owner, i) => ({ owner, holds: above(i) }));
      const at = `${name}, step ${k}`;
      assert.deepEqual(state.lent, lent, at);
      assert.deepEqual(state.spill, past.length ? { deepest: past[past.length - 1], parent: above(past.length - 1) } : null, at);
      deepest = Math.max(deepest, past.length);
      const kind = model.steps[k - 1].kind;
      if (kind === STEP.KEEP_IN_LINK)
        assert.deepEqual(state.link, lent[lent.length - 1], at);
      else if (kind === STEP.TAKE_FROM_LINK)
        assert.deepEqual(state.link, WalkState.walkState(model, k - 1).lent.pop(), at);
      else
        assert.equal(state.link, null, at);
      // The first node past the stack, and its way back, lend nothing.
      if (kind === STEP.KEEP_ITSELF) assert.equal(past.length, 1, at);
      if (kind === STEP.TAKE_KEPT) assert.equal(past.length, 0, at);
      // The words of a step past the stack or back say what the trace says.
      if (PAST.some((each) => kind === STEP[each]))
        assert.equal(state.words, model.steps[k - 1].words + " " +
                     (past.length ? depths[k - 1] : `(${path.length} deep: nothing past the stack)`), at);
      else
        assert.equal(state.words, model.steps[k - 1].words, at);
    }
    assert.equal(deepest, most, name);
  }
});

// A chain and a zig-zag past the stack, and a random tree within it, each
// on the stack of 20 slots and on one of 3, which each goes past: [name,
// order, the options that give the stack its slots, whether the path goes
// past the stack].
const SLOTS = [
  ["a chain of 25", Array.from({ length: 25 }, (_, i) => i + 1), true],
  ["a zig-zag of 30", Array.from({ length: 15 }, (_, i) => [i + 1, 30 - i]).flat(), true],
  ["random, 300", shuffled(300, 11), false],
].flatMap(([name, order, past]) => [[name, order, [], past], [`${name} at 3 slots`, order, ["--slots", "3"], true]]);

test("every step's words on the page are the trace's, with the depth past the stack the trace's", { skip }, () => {
  for (const [name, order, options, goesPast] of SLOTS) {
    const input = order.join(" ");
    const page = pageOf(input, options);
    const model = WalkState.readData(dataOf(input, options));
    const { STEP } = model.kinds;
    const words = run(["-q", "-t", ...options], input).split("\n");
    const what = words[0].indexOf("what the walk did"), path = words[0].indexOf("path, bottom to top");
    const depths = traceDepths(input, options);
    let past = 0;
    words.slice(1, -2).forEach((line, i) => {
      const state = WalkState.walkState(model, i + 1);
      const kind = model.steps[i].kind;
      let want = line.slice(what, path).trimEnd();
      // A step past the stack or back says how the path is kept then, as
      // the trace does after the path; one that brings the path back onto
      // the stack says that nothing is past it.
      if (PAST.some((each) => kind === STEP[each])) {
        const depth = depths[i] && depths[i].includes("past the stack") ? depths[i]
          : `(${state.path.length} deep: nothing past the stack)`;
        want += " " + depth;
        past += depth.includes("nothing") ? 0 : 1;
        // Its words are not in the page until the page tells them.
        assert.ok(!page.includes(depth.slice(1, -1)), `${name}, step ${i + 1}: ${depth} in the page`);
      }
      assert.equal(state.words, want, `${name}, step ${i + 1}`);
    });
    assert.equal(past > 0, goesPast, `${name}: steps past the stack`);
  }
});

// What the line of the code a step marks must say, by what the step did in
// the program's own words and what the step before did: [words, the words
// before (any when null), what the line says, what it must not].
const ACTIONS = [
  [/^arrive at .*, the root$/, null, ["arrive(root)"], []],
  [/^step down left to /, null, ["arrive(node.left)"], []],
  [/^step down right to /, /^look at .*: right child /, ["arrive(top.right)"], []],
  [/^step down right to /, null, ["arrive(node.right)"], ["top"]],
  [/^print .*, a leaf$/, null, ["leaf", "print(n)"], []],
  [/^print .*, climbing$/, /^pop .*, side right$/, ["RIGHT", "print(top)"], []],
  [/^print .*, climbing$/, /^look at .*: no right child$/, ["print(top)"], ["RIGHT", "LEFT"]],
  // Past a full stack the first node's way back is the walk's own, and
  // taken back from there ("first"); each node's after it is a lent link.
  [/^push .*: stack full/, "first", ["keep the way back itself"], ["push(", "link"]],
  [/^push .*: stack full/, null, ["lend", "link"], ["push("]],
  [/^push /, null, ["push("], ["link"]],
  [/^pop .* from the tree, side /, "first", ["take the kept way back"], ["pop(", "link"]],
  [/^pop .* from the tree, side /, null, ["the lent link"], ["pop("]],
  [/^pop .*, side /, null, ["pop()"], ["link"]],
  [/^look at /, null, ["look at top"], []],
];

// Checks that every step of model marks a line that says what the step did.
function checkLines(model, name) {
  for (let k = 1; k <= model.steps.length; k++) {
    const words = model.steps[k - 1].words;
    const before = k > 1 ? model.steps[k - 2].words : "";
    // The step of the first node past the stack: one past it after a push,
    // none after a pop.
    const past = Math.max(WalkState.walkState(model, k).path.length - model.stack, 0);
    const first = past === (words.startsWith("push") ? 1 : 0);
    const action = ACTIONS.find(([does, after]) => does.test(words) &&
                                (after === "first" ? first : !after || after.test(before)));
    assert.ok(action, `${name}, step ${k}: no action for "${words}" after "${before}"`);
    const text = model.code[WalkState.walkState(model, k).line];
    for (const says of action[2]) assert.ok(text.includes(says), `${name}, step ${k} "${words}" marks "${text}"`);
    for (const not of action[3]) assert.ok(!text.includes(not), `${name}, step ${k} "${words}" marks "${text}"`);
  }
}

test("each step marks the line of the code that does what the step did", { skip }, () => {
  checkLines(WalkState.readData(EXAMPLE), "the worked example");
  for (const [name, order] of DEEP) checkLines(WalkState.readData(dataOf(order.join(" "))), name);
  // A node with a right child alone, whose step down is not after a look.
  checkLines(WalkState.readData(dataOf("5 8 7 9 6")), "a right child alone");
});

test("the growing, item by item", { skip }, () => {
  const model = WalkState.readData(EXAMPLE);
  const rows = [
    // [item, nodes placed, descent, words]
    [1, 1, [50], "50 becomes the root"],
    [3, 2, [], "'x' is not a number: refused"],
    [4, 3, [50, 70], "70 goes right of 50, as its right child"],
    [5, 3, [50, 30], "30 is in the tree already: refused"],
    [7, 5, [50, 30, 40], "40 goes right of 30, as its right child"],
  ];
  for (const [k, placed, descent, words] of rows) {
    const state = WalkState.growState(model, k);
    assert.equal(state.placed, placed, `item ${k}`);
    assert.deepEqual(valuesOf(model, state.descent), descent, `item ${k}`);
    assert.equal(state.words, words, `item ${k}`);
  }
  assert.deepEqual(valuesOf(model, WalkState.arrivalOrder(model)), [50, 30, 70, 20, 40]);
});

test("addresses", { skip }, () => {
  const model = WalkState.readData(EXAMPLE);
  const rows = [
    ["#walk-5", { part: "walk", k: 5 }], ["#walk-99", { part: "walk", k: 22 }],
    ["#walk-0", { part: "walk", k: 1 }], ["#grow-7", { part: "grow", k: 7 }],
    ["", { part: "grow", k: 1 }], ["#nonsense", { part: "grow", k: 1 }],
    ["#n=5,3&walk-4", { part: "walk", k: 4 }], ["#walk-4&n=5", { part: "walk", k: 4 }],
    ["#n=walk-4", { part: "grow", k: 1 }],
    // One step's field: the first that reads; any other, or one that does
    // not read, left out.
    ["#walk-4&walk-9", { part: "walk", k: 4 }], ["#walk--3&grow-2", { part: "grow", k: 2 }],
    ["#walk--3", { part: "grow", k: 1 }], ["#walking-3&walk-x&walk", { part: "grow", k: 1 }],
  ];
  for (const [hash, want] of rows) assert.deepEqual(WalkState.parseAddress(model, hash), want, hash);
  assert.equal(WalkState.addressOf("walk", 12), "#walk-12");
  // The fields of a page around this one stay, in their order.
  assert.equal(WalkState.addressOf("grow", 2, "#n=5,3&walk-4"), "#n=5,3&grow-2");
  assert.equal(WalkState.addressOf("walk", 1, "#a=1&b=2"), "#a=1&b=2&walk-1");
  assert.equal(WalkState.addressOf("walk", 3, "#walk--3&embed&walk-4&grow-2&try"), "#embed&try&walk-3");
  assert.equal(WalkState.addressOf("grow", 0, "#n=&grow-1"), "#n=");
  assert.equal(WalkState.addressOf("walk", 0, "#walk-3"), "#");
  const empty = WalkState.readData(dataOf(""));
  assert.deepEqual(WalkState.parseAddress(empty, "#walk-3"), { part: "walk", k: 0 });
});

// --- The layout, over trees made here: it reads nodes and their sides. ------

const SIZES = { level: 48, step: 14, gap: 10 };
const BOX = 50;

// The model of the search tree of order, as readData makes one from the
// program's nodes: pre-order, each with its parent and side.
function treeOf(order) {
  const SIDE = EXAMPLE.kinds.sides;
  const left = new Map(), right = new Map();
  for (const v of order.slice(1)) {
    let at = order[0];
    for (;;) {
      const side = v < at ? left : right;
      if (!side.has(at)) { side.set(at, v); break; }
      at = side.get(at);
    }
  }
  const nodes = [];
  const pending = [[order[0], null, SIDE.ROOT]];
  while (pending.length) {
    const [v, parent, side] = pending.pop();
    nodes.push([v, parent, side]);
    if (right.has(v)) pending.push([right.get(v), v, SIDE.RIGHT]);
    if (left.has(v)) pending.push([left.get(v), v, SIDE.LEFT]);
  }
  return WalkState.readData({ ...EXAMPLE, items: [], steps: [], nodes });
}

function shuffled(n, seed) {
  const values = Array.from({ length: n }, (_, i) => i + 1);
  let state = seed;
  for (let i = n - 1; i > 0; i--) {
    state = (state * 1103515245 + 12345) % 2147483648;
    const j = state % (i + 1);
    [values[i], values[j]] = [values[j], values[i]];
  }
  return values;
}

function widthOf(places, model) {
  return Math.max(...places.map((at) => at.x)) - Math.min(...places.map((at) => at.x)) + BOX;
}

test("the layout keeps the search tree's order and no label on a row meets another", { skip }, () => {
  for (let seed = 1; seed <= 20; seed++) {
    const model = treeOf(shuffled(300, seed));
    const places = WalkState.layout(model, () => BOX, SIZES);
    const byValue = model.nodes.map((node, i) => [node.value, places[i]]).sort((a, b) => a[0] - b[0]);
    for (let i = 1; i < byValue.length; i++)
      assert.ok(byValue[i][1].x > byValue[i - 1][1].x, `seed ${seed}: ${byValue[i][0]} not right of ${byValue[i - 1][0]}`);
    const rows = new Map();
    model.nodes.forEach((node, i) => {
      assert.equal(places[i].y, node.depth * SIZES.level);
      rows.set(node.depth, (rows.get(node.depth) || []).concat([places[i].x]));
    });
    for (const [depth, xs] of rows) {
      xs.sort((a, b) => a - b);
      for (let i = 1; i < xs.length; i++)
        assert.ok(xs[i] - xs[i - 1] >= BOX + SIZES.gap - 1e-9, `seed ${seed}, row ${depth}: labels meet`);
    }
  }
});

test("the layout's width follows the widest row, not the count of nodes", { skip }, () => {
  // A chain of 200 takes a step of room a node, not a box's width.
  for (const order of [Array.from({ length: 200 }, (_, i) => i + 1), Array.from({ length: 200 }, (_, i) => 200 - i)]) {
    const model = treeOf(order);
    assert.ok(widthOf(WalkState.layout(model, () => BOX, SIZES), model) <= 200 * SIZES.step + BOX);
  }
  // A complete tree of 127: its row of 64 leaves, side by side.
  const complete = [];
  for (let step = 64; step >= 1; step /= 2)
    for (let v = step; v < 128; v += 2 * step) complete.push(v);
  const model = treeOf(complete);
  const places = WalkState.layout(model, () => BOX, SIZES);
  assert.ok(widthOf(places, model) <= 64 * (BOX + SIZES.gap) + BOX);
  // Each parent of the complete tree stands midway over its children.
  model.nodes.forEach((node, i) => {
    if (node.left >= 0 && node.right >= 0)
      assert.ok(Math.abs(places[i].x - (places[node.left].x + places[node.right].x) / 2) < 1e-9);
  });
});

// --- The focus among the nodes, moved by keys. ------------------------------

test("the focus keys go to the node before and after in value order, the parent and the children", { skip }, () => {
  const model = treeOf([50, 30, 70, 20, 40, 60, 80, 35]);
  const order = WalkState.valueOrder(model);
  const node = new Map(model.nodes.map((n, i) => [n.value, i]));
  const all = () => true;
  // [from, key, to]; a key with nowhere to go keeps the focus where it is.
  const rows = [
    [50, "[", 40], [50, "]", 60], [35, "[", 30], [40, "[", 35], [20, "[", 20], [80, "]", 80],
    [35, "u", 40], [35, "^", 40], [50, "u", 50], [30, "l", 20], [30, "r", 40], [40, "r", 40], [20, "l", 20],
    [50, "L", 30], [50, "R", 70],
  ];
  for (const [from, key, to] of rows)
    assert.equal(model.nodes[WalkState.focusNext(model, order, node.get(from), key, all)].value, to, `${from} ${key}`);
  // The page's own keys, and keys with modifiers' names, are no focus keys.
  for (const key of ["ArrowRight", "ArrowUp", " ", "+", "-", "0", "Home", "PageDown", "x", "Unidentified"])
    assert.equal(WalkState.focusNext(model, order, node.get(50), key, all), -1, key);
  // Only the nodes present are gone to: in the growing, those placed so far.
  const placed = new Set([50, 30, 70, 40].map((v) => node.get(v)));
  const present = (n) => placed.has(n);
  for (const [from, key, to] of [[40, "]", 50], [30, "[", 30], [30, "l", 30], [70, "]", 70], [70, "l", 70], [40, "u", 30]])
    assert.equal(model.nodes[WalkState.focusNext(model, order, node.get(from), key, present)].value, to, `${from} ${key}`);
});

test("] from the least value visits every node in order, [ back, u reaches the root", { skip }, () => {
  const values = shuffled(300, 7);
  const model = treeOf(values);
  const order = WalkState.valueOrder(model);
  const all = () => true;
  let at = order.nodes[0];
  const seen = [model.nodes[at].value];
  for (let next; (next = WalkState.focusNext(model, order, at, "]", all)) !== at; at = next) seen.push(model.nodes[next].value);
  assert.deepEqual(seen, [...values].sort((a, b) => a - b));
  for (let next; (next = WalkState.focusNext(model, order, at, "[", all)) !== at; at = next) seen.pop();
  assert.deepEqual(seen, [1]);
  for (let node = 0; node < model.nodes.length; node++) {
    let up = node, hops = 0;
    for (let next; (next = WalkState.focusNext(model, order, up, "u", all)) !== up; up = next) hops++;
    assert.equal(up, 0);
    assert.equal(hops, model.nodes[node].depth);
  }
});
