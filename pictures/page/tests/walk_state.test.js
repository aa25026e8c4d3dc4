// The page's logic, without a browser: the data of the worked example and
// of a chain deeper than the stack, as the program writes them.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WalkState = require("../walk_state.js");

const { STEP } = WalkState;

// 50 30 x 70 30 20 40: the worked example, with a refused item and a repeat.
const EXAMPLE = {
  stack: 20,
  summary: "5 nodes, height 3, 3 leaves; the walk's path needs 3 of the stack's 20 slots",
  items: [[0, 50], [0, 30], [2, "'x'"], [0, 70], [1, 30], [0, 20], [0, 40]],
  nodes: [[50, null, -1], [30, 50, 0], [20, 30, 0], [40, 30, 1], [70, 50, 1]],
  steps: [
    [0, 50, "arrive at 50, the root"], [5, 50, "push 50"], [1, 30, "step down left to 30"],
    [5, 30, "push 30"], [1, 20, "step down left to 20"], [3, 20, "print 20, a leaf"],
    [5, 20, "push 20"], [7, 20, "pop 20, side left"], [9, 30, "look at 30: right child 40"],
    [2, 40, "step down right to 40"], [3, 40, "print 40, a leaf"], [5, 40, "push 40"],
    [7, 40, "pop 40, side right"], [4, 30, "print 30, climbing"], [7, 30, "pop 30, side left"],
    [9, 50, "look at 50: right child 70"], [2, 70, "step down right to 70"],
    [3, 70, "print 70, a leaf"], [5, 70, "push 70"], [7, 70, "pop 70, side right"],
    [4, 50, "print 50, climbing"], [7, 50, "pop 50, side root"],
  ],
};

const valuesOf = (model, nodes) => nodes.map((node) => model.nodes[node].value);

test("the data is read into the tree the program built", () => {
  const model = WalkState.readData(EXAMPLE);
  assert.deepEqual(model.nodes.map((n) => [n.value, n.depth]), [[50, 0], [30, 1], [20, 2], [40, 2], [70, 1]]);
  const root = model.nodes[0];
  assert.deepEqual(valuesOf(model, [root.left, root.right]), [30, 70]);
  assert.equal(model.nodes[model.byValue.get(40)].side, WalkState.SIDE.RIGHT);
  assert.deepEqual(model.items.map((i) => i.node), [0, 1, -1, 4, 1, 2, 3]);
});

test("the layout keeps the search tree's geometry", () => {
  const model = WalkState.readData(EXAMPLE);
  const places = WalkState.layout(model);
  model.nodes.forEach((node, i) => {
    for (let up = node.parent, child = i; up >= 0; child = up, up = model.nodes[up].parent) {
      // everything down and left of a node stands left of it, and right right
      const below = model.nodes[child].value < model.nodes[up].value;
      assert.equal(places[i].x < places[up].x, below, `${node.value} beside ${model.nodes[up].value}`);
    }
    if (node.parent >= 0) assert.equal(places[i].y, places[node.parent].y + 1);
  });
  assert.equal(new Set(places.map((p) => p.x)).size, model.nodes.length, "a column each");
});

test("each walk step's state: the path, the node in hand, the values, the line", () => {
  const model = WalkState.readData(EXAMPLE);
  const rows = [
    // [step, node in hand, path bottom to top, printed, code line]
    [1, 50, [], [], WalkState.LINE.ARRIVE_ROOT],
    [2, 50, [50], [], WalkState.LINE.PUSH],
    [6, 20, [50, 30], [20], WalkState.LINE.PRINT_LEAF],
    [9, 30, [50, 30], [20], WalkState.LINE.LOOK],
    [10, 40, [50, 30], [20], WalkState.LINE.DOWN_RIGHT_FROM_LOOK],
    [14, 30, [50, 30], [20, 40, 30], WalkState.LINE.PRINT_FROM_RIGHT],
    [22, 50, [], [20, 40, 30, 70, 50], WalkState.LINE.POP],
  ];
  for (const [k, node, path, printed, line] of rows) {
    const state = WalkState.walkState(model, k);
    assert.equal(state.words, EXAMPLE.steps[k - 1][2], `step ${k}`);
    assert.equal(model.nodes[state.node].value, node, `step ${k}`);
    assert.deepEqual(valuesOf(model, state.path), path, `step ${k}`);
    assert.deepEqual(state.printed, printed, `step ${k}`);
    assert.equal(state.line, line, `step ${k}`);
  }
});

test("every kind of step has a line of the code", () => {
  const model = WalkState.readData(EXAMPLE);
  for (let k = 1; k <= model.steps.length; k++) {
    const line = WalkState.codeLine(model, k);
    assert.ok(line >= 0 && line < WalkState.CODE.length, `step ${k}`);
  }
  const noRight = { ...EXAMPLE, steps: [[9, 5, "look at 5: no right child"], [4, 5, "print 5, climbing"]],
                    nodes: [[5, null, -1]] };
  assert.equal(WalkState.codeLine(WalkState.readData(noRight), 2), WalkState.LINE.PRINT_FROM_LEFT);
});

test("a path past the stack goes on in the tree's links", () => {
  // A chain 1, 2, ..., 23: the 21st push goes into the tree.
  const n = 23;
  const nodes = [[1, null, -1]];
  for (let v = 2; v <= n; v++) nodes.push([v, v - 1, 1]);
  const steps = [[STEP.ARRIVE_ROOT, 1, ""]];
  for (let v = 1; v <= n; v++) {
    steps.push([v > 20 ? STEP.PUSH_INTO_TREE : STEP.PUSH, v, ""]);
    if (v < n) steps.push([STEP.DOWN_RIGHT, v + 1, ""]);
  }
  const model = WalkState.readData({ stack: 20, summary: "", items: [], nodes, steps });
  const state = WalkState.walkState(model, steps.length);
  assert.equal(state.path.length, n);
  assert.equal(state.path.length - model.stack, 3);
});

test("the growing, item by item", () => {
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

test("addresses", () => {
  const model = WalkState.readData(EXAMPLE);
  const rows = [
    ["#walk-5", { part: "walk", k: 5 }], ["#walk-99", { part: "walk", k: 22 }],
    ["#walk-0", { part: "walk", k: 1 }], ["#grow-7", { part: "grow", k: 7 }],
    ["", { part: "grow", k: 1 }], ["#nonsense", { part: "grow", k: 1 }],
  ];
  for (const [hash, want] of rows) assert.deepEqual(WalkState.parseAddress(model, hash), want, hash);
  assert.equal(WalkState.addressOf("walk", 12), "#walk-12");
  const empty = WalkState.readData({ stack: 20, summary: "", items: [], nodes: [], steps: [] });
  assert.deepEqual(WalkState.parseAddress(empty, "#walk-3"), { part: "walk", k: 0 });
});
