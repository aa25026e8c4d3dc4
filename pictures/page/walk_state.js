// The page's logic: the program's data read into a tree and its steps, the
// state at any step of either part, the layout, and the address of a step.
// Nothing here touches the page, so that node --test can call all of it.
// The page takes what the program wrote as it stands: it recomputes no walk
// and no tree, and only replays the steps it is given.
"use strict";
/* exported WalkState */

var WalkState = (function () {
  // The kinds of steps and items, numbered as the program numbers them.
  var STEP = {
    ARRIVE_ROOT: 0, DOWN_LEFT: 1, DOWN_RIGHT: 2, PRINT_LEAF: 3, PRINT_CLIMB: 4,
    PUSH: 5, PUSH_INTO_TREE: 6, POP: 7, POP_FROM_TREE: 8, LOOK: 9,
  };
  var ITEM = { PLACED: 0, REPEAT: 1, NOT_A_NUMBER: 2, OUT_OF_RANGE: 3 };
  var SIDE = { ROOT: -1, LEFT: 0, RIGHT: 1 };

  // The walk as the program runs it, one line a step kind; CODE_LINE says
  // which line made each kind of step.
  var CODE = [
    "node = arrive(root);",
    "while (node) {",
    "    push(node);",
    "    if (node->left)",
    "        node = arrive(node->left);",
    "    else if (node->right)",
    "        node = arrive(node->right);",
    "    else climb: while (path not empty) {",
    "        n = pop();",
    "        if (n->side == SIDE_RIGHT)",
    "            print(top);",
    "        else if (n->side == SIDE_LEFT) {",
    "            look at top;",
    "            if (top->right) {",
    "                node = arrive(top->right); break; }",
    "            print(top);",
    "        }",
    "    }",
    "}",
    "arrive(n): if (n is a leaf) print(n); return n;",
  ];
  var LINE = {
    ARRIVE_ROOT: 0, PUSH: 2, DOWN_LEFT: 4, DOWN_RIGHT: 6, POP: 8, PRINT_FROM_RIGHT: 10,
    LOOK: 12, DOWN_RIGHT_FROM_LOOK: 14, PRINT_FROM_LEFT: 15, PRINT_LEAF: 19,
  };

  // readData(data) returns the model of the program's data: the tree's
  // nodes in pre-order, each {value, parent, side, left, right, depth} with
  // parent, left and right as indices (-1 for none); byValue, a node's index
  // by its value; the items in arrival order, each {kind, value, shown,
  // node}, node the index of the node a number reached (-1 for a refused
  // item); the steps, each {kind, node, words}; the stack's slots and the
  // summary line.
  function readData(data) {
    var nodes = [];
    var byValue = new Map();
    data.nodes.forEach(function (entry) {
      var parent = entry[1] === null ? -1 : byValue.get(entry[1]);
      var node = { value: entry[0], parent: parent, side: entry[2], left: -1, right: -1,
                   depth: parent < 0 ? 0 : nodes[parent].depth + 1 };
      byValue.set(node.value, nodes.length);
      if (parent >= 0) {
        if (node.side === SIDE.LEFT) nodes[parent].left = nodes.length;
        else nodes[parent].right = nodes.length;
      }
      nodes.push(node);
    });
    var items = data.items.map(function (entry) {
      var number = entry[0] === ITEM.PLACED || entry[0] === ITEM.REPEAT;
      return { kind: entry[0], value: number ? entry[1] : null, shown: number ? null : entry[1],
               node: number ? byValue.get(entry[1]) : -1 };
    });
    var steps = data.steps.map(function (entry) {
      return { kind: entry[0], node: byValue.get(entry[1]), words: entry[2] };
    });
    return { nodes: nodes, byValue: byValue, items: items, steps: steps, stack: data.stack,
             summary: data.summary };
  }

  // layout(model) returns each node's place, {x, y} in columns and levels:
  // x its rank by value, so that everything down and left of a node stands
  // left of it and everything down and right right of it, each node in a
  // column of its own; y its depth, children a level below their parent.
  function layout(model) {
    var order = model.nodes.map(function (_, i) { return i; });
    order.sort(function (a, b) { return model.nodes[a].value - model.nodes[b].value; });
    var places = new Array(model.nodes.length);
    order.forEach(function (node, rank) {
      places[node] = { x: rank, y: model.nodes[node].depth };
    });
    return places;
  }

  // pathTo(model, node) returns the nodes from the root down to node.
  function pathTo(model, node) {
    var path = [];
    for (var at = node; at >= 0; at = model.nodes[at].parent) path.push(at);
    return path.reverse();
  }

  // codeLine(model, k) returns the line of CODE that made walk step k (1 is
  // the first): a step down right comes from the climb's look when it
  // follows one, and a print on the climb from the side its pop read.
  function codeLine(model, k) {
    var step = model.steps[k - 1];
    var before = k > 1 ? model.steps[k - 2] : null;
    switch (step.kind) {
      case STEP.ARRIVE_ROOT: return LINE.ARRIVE_ROOT;
      case STEP.DOWN_LEFT: return LINE.DOWN_LEFT;
      case STEP.DOWN_RIGHT:
        return before && before.kind === STEP.LOOK ? LINE.DOWN_RIGHT_FROM_LOOK : LINE.DOWN_RIGHT;
      case STEP.PRINT_LEAF: return LINE.PRINT_LEAF;
      case STEP.PRINT_CLIMB:
        return before && before.kind === STEP.LOOK ? LINE.PRINT_FROM_LEFT : LINE.PRINT_FROM_RIGHT;
      case STEP.PUSH: case STEP.PUSH_INTO_TREE: return LINE.PUSH;
      case STEP.POP: case STEP.POP_FROM_TREE: return LINE.POP;
      default: return LINE.LOOK;
    }
  }

  // walkState(model, k) returns the walk's state once step k (1 to the
  // number of steps) is done: {step, words, node, path, printed, line}, with
  // node the node the step concerns, path the nodes from the root, bottom
  // first (the first model.stack on the stack, the rest in the tree's
  // links), and printed the values printed so far. It replays the steps the
  // program recorded, in time linear in k.
  function walkState(model, k) {
    var path = [];
    var printed = [];
    for (var i = 0; i < k; i++) {
      var step = model.steps[i];
      if (step.kind === STEP.PUSH || step.kind === STEP.PUSH_INTO_TREE) path.push(step.node);
      else if (step.kind === STEP.POP || step.kind === STEP.POP_FROM_TREE) path.pop();
      else if (step.kind === STEP.PRINT_LEAF || step.kind === STEP.PRINT_CLIMB)
        printed.push(model.nodes[step.node].value);
    }
    var last = model.steps[k - 1];
    return { step: k, words: last.words, node: last.node, path: path, printed: printed,
             line: codeLine(model, k) };
  }

  // growState(model, k) returns the tree once item k (1 to the number of
  // items) has come: {item, shown, placed, descent, words}, placed the count
  // of nodes in the tree (nodes arrive in the order of the placed items),
  // descent the nodes the item's descent passed, from the root down to
  // where it was hung or found as a repeat, and words what became of it.
  function growState(model, k) {
    var placed = 0;
    for (var i = 0; i < k; i++) if (model.items[i].kind === ITEM.PLACED) placed++;
    var item = model.items[k - 1];
    var descent = item.node >= 0 ? pathTo(model, item.node) : [];
    return { item: k, shown: item, placed: placed, descent: descent, words: itemWords(model, item) };
  }

  // The words for what became of an item.
  function itemWords(model, item) {
    switch (item.kind) {
      case ITEM.PLACED:
        var node = model.nodes[item.node];
        if (node.parent < 0) return item.value + " becomes the root";
        return item.value + " goes " + (node.side === SIDE.LEFT ? "left" : "right") + " of " +
          model.nodes[node.parent].value + ", as its " +
          (node.side === SIDE.LEFT ? "left" : "right") + " child";
      case ITEM.REPEAT: return item.value + " is in the tree already: refused";
      case ITEM.NOT_A_NUMBER: return item.shown + " is not a number: refused";
      default: return item.shown + " is out of range: refused";
    }
  }

  // arrivalOrder(model) returns the placed items' nodes in the order they
  // arrived: the k-th node to arrive is the tree's k-th.
  function arrivalOrder(model) {
    return model.items.filter(function (item) { return item.kind === ITEM.PLACED; })
      .map(function (item) { return item.node; });
  }

  // stepCount(model, part) returns how many steps the part has.
  function stepCount(model, part) {
    return part === "grow" ? model.items.length : model.steps.length;
  }

  // parseAddress(model, hash) returns {part, k} for an address "#grow-K" or
  // "#walk-K", K held to the part's steps; the growing's first step for
  // anything else. A part with no steps has k 0.
  function parseAddress(model, hash) {
    var match = /^#(grow|walk)-(\d+)$/.exec(hash || "");
    var part = match ? match[1] : "grow";
    var k = match ? parseInt(match[2], 10) : 1;
    var count = stepCount(model, part);
    return { part: part, k: Math.max(Math.min(k, count), count > 0 ? 1 : 0) };
  }

  // addressOf(part, k) returns the address of step k of part.
  function addressOf(part, k) {
    return "#" + part + "-" + k;
  }

  return {
    STEP: STEP, ITEM: ITEM, SIDE: SIDE, CODE: CODE, LINE: LINE, readData: readData, layout: layout,
    pathTo: pathTo, codeLine: codeLine, walkState: walkState, growState: growState,
    arrivalOrder: arrivalOrder, stepCount: stepCount, parseAddress: parseAddress,
    addressOf: addressOf,
  };
})();

if (typeof module !== "undefined") module.exports = WalkState;
