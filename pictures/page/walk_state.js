// The page's logic: the program's data read into a tree and its steps, the
// state at any step of either part, the layout, and the address of a step.
// Nothing here touches the page, so that node --test can call all of it.
// The page takes what the program wrote as it stands: it recomputes no walk
// and no tree, and only replays the steps it is given. The kinds of steps,
// items and sides, the words of each way a step is told and of a path's
// depth, the walk's code and the line each kind of step is made by come in
// the data too.
"use strict";
/* exported WalkState */

var WalkState = (function () {
  // The most passes the layout takes to bring parents over their children:
  // each lets a change come down one more level.
  var LAYOUT_PASSES_MOST = 24;

  // readData(data) returns the model of the program's data: the tree's
  // nodes in pre-order, each {value, parent, side, left, right, depth} with
  // parent, left and right as indices (-1 for none); byValue, a node's index
  // by its value; the items in arrival order, each {kind, value, shown,
  // node}, node the index of the node a number reached (-1 for a refused
  // item); the steps, each {kind, node, words}, words the program's for the
  // step, filled in from the way the data tells it; the kinds (STEP, ITEM,
  // SIDE, ANSWER, VALUE: numbers by name), the code and the line of each
  // kind, the answers' words and the answer of each kind (-1 for none), the
  // stack's slots, the words of a path's depth (see stepWords), the summary
  // and the words of the walk's end. Worked out once,
  // for any step at once after: the end of the path after each step, the
  // values printed by then, the links lent and the walk's places past the
  // stack, and the nodes placed after each item.
  function readData(data) {
    var kinds = { STEP: data.kinds.steps, ITEM: data.kinds.items, SIDE: data.kinds.sides,
                  ANSWER: data.kinds.answers, VALUE: data.kinds.values };
    var nodes = [];
    var byValue = new Map();
    data.nodes.forEach(function (entry) {
      var parent = entry[1] === null ? -1 : byValue.get(entry[1]);
      var node = { value: entry[0], parent: parent, side: entry[2], left: -1, right: -1,
                   depth: parent < 0 ? 0 : nodes[parent].depth + 1 };
      byValue.set(node.value, nodes.length);
      if (parent >= 0) {
        if (node.side === kinds.SIDE.LEFT) nodes[parent].left = nodes.length;
        else nodes[parent].right = nodes.length;
      }
      nodes.push(node);
    });
    var items = data.items.map(function (entry) {
      var number = entry[0] === kinds.ITEM.PLACED || entry[0] === kinds.ITEM.REPEAT;
      return { kind: entry[0], value: number ? entry[1] : null, shown: number ? null : entry[1],
               node: number ? byValue.get(entry[1]) : -1 };
    });
    // Each step says how it is told, as one of data.told, and the value of
    // its node; one past the stack or back then carries how the walk keeps
    // that part of the path (see spillOf). A step at the node of the step
    // before, with nothing more, is the number of how it is told alone.
    var NODE = kinds.VALUE.NODE;
    var node = -1;
    var steps = data.steps.map(function (entry) {
      var told = data.told[typeof entry === "number" ? entry : entry[0]];
      if (typeof entry !== "number") node = byValue.get(entry[1]);
      var words = filled(told[1], function (value) {
        return nodes[value === NODE ? node : nodes[node].right].value;
      });
      return { kind: told[0], node: node, words: words,
               more: typeof entry === "number" ? []
                 : entry.slice(2).map(function (value) { return byValue.get(value); }) };
    });
    var model = { nodes: nodes, byValue: byValue, items: items, steps: steps, kinds: kinds,
                  code: data.code, stepLines: data.stepLines, endLine: data.endLine,
                  answers: data.answers, meanings: data.meanings, stepAnswers: data.stepAnswers,
                  stack: data.stack, depth: data.depth, summary: data.summary, done: data.done };
    replay(model);
    return model;
  }

  // The words of parts as the data writes them: each text as it stands,
  // each value, by its number in kinds.VALUE, as valueOf(number) gives it.
  function filled(parts, valueOf) {
    return parts.map(function (part) {
      return typeof part === "string" ? part : String(valueOf(part));
    }).join("");
  }

  // What a step past the stack or back tells, as the program writes it:
  // for a node v taken past the stack, [p] or [p, h], the walk then holding
  // v and its parent p, and p's link to v holding h, the node above p, in
  // place of v (none for the first node past the stack, whose link in is the
  // tree's own); for v taken back, [p, h], p the deepest now and h its
  // parent, which p's link to v held until the step gave it back, or []
  // when nothing is past the stack after it. Returns {spill, link}: the
  // walk's places after the step, {deepest, parent} or null, and the link
  // the step lent or gave back, {owner, holds} or null.
  function spillOf(model, step) {
    var more = step.more;
    if (spilling(model, step.kind) === "keep")
      return { spill: { deepest: step.node, parent: more[0] },
               link: more.length > 1 ? { owner: more[0], holds: more[1] } : null };
    if (more.length === 0) return { spill: null, link: null };
    return { spill: { deepest: more[0], parent: more[1] }, link: { owner: more[0], holds: more[1] } };
  }

  // spilling(model, kind) tells what a step of kind does past the stack:
  // "keep", a node kept past it, by the walk itself or in a lent link;
  // "take", one taken back; null for a step that does neither.
  function spilling(model, kind) {
    var STEP = model.kinds.STEP;
    return kind === STEP.KEEP_ITSELF || kind === STEP.KEEP_IN_LINK ? "keep"
      : kind === STEP.TAKE_KEPT || kind === STEP.TAKE_FROM_LINK ? "take" : null;
  }

  // Replays the steps once: after step k (1 to the count), pathEnd[k] is the
  // node at the end of the path (-1 when it is empty) and printedCount[k] how
  // many values are printed, printed the nodes in the order they were; the
  // links lent to the path, a stack whose entries stay once made, lentTop[k]
  // the last lent (-1 for none), each entry's owner, holds and below, and
  // the walk's places for the path past the stack, spillDeepest[k] and
  // spillParent[k] (-1 when nothing is past it); after item k, placedCount[k]
  // how many nodes stand in the tree.
  function replay(model) {
    var STEP = model.kinds.STEP;
    var count = model.steps.length;
    var pathEnd = new Int32Array(count + 1).fill(-1);
    var printedCount = new Int32Array(count + 1);
    var lentTop = new Int32Array(count + 1).fill(-1);
    var spillDeepest = new Int32Array(count + 1).fill(-1);
    var spillParent = new Int32Array(count + 1).fill(-1);
    var lent = { owner: [], holds: [], below: [] };
    var printed = [];
    var path = [];
    var top = -1, deepest = -1, parent = -1;
    model.steps.forEach(function (step, i) {
      var past = spilling(model, step.kind);
      switch (step.kind) {
        case STEP.PUSH: path.push(step.node); break;
        case STEP.POP: path.pop(); break;
        case STEP.PRINT_LEAF: case STEP.PRINT_AFTER_RIGHT: case STEP.PRINT_NO_RIGHT:
          printed.push(step.node); break;
      }
      if (past === "keep") path.push(step.node);
      else if (past === "take") path.pop();
      if (past) {
        var told = spillOf(model, step);
        deepest = told.spill ? told.spill.deepest : -1;
        parent = told.spill ? told.spill.parent : -1;
        if (told.link && past === "keep") {
          lent.owner.push(told.link.owner);
          lent.holds.push(told.link.holds);
          lent.below.push(top);
          top = lent.owner.length - 1;
        } else if (told.link) {
          // Links are given back in the reverse order they were lent in.
          top = lent.below[top];
        }
      }
      pathEnd[i + 1] = path.length ? path[path.length - 1] : -1;
      printedCount[i + 1] = printed.length;
      lentTop[i + 1] = top;
      spillDeepest[i + 1] = deepest;
      spillParent[i + 1] = parent;
    });
    var placedCount = new Int32Array(model.items.length + 1);
    model.items.forEach(function (item, i) {
      placedCount[i + 1] = placedCount[i] + (item.kind === model.kinds.ITEM.PLACED ? 1 : 0);
    });
    model.pathEnd = pathEnd;
    model.printedCount = printedCount;
    model.printed = printed;
    model.lent = lent;
    model.lentTop = lentTop;
    model.spillDeepest = spillDeepest;
    model.spillParent = spillParent;
    model.placedCount = placedCount;
  }

  // lentAt(model, k) returns the links lent to the path once step k is
  // done, nearest the stack first, each {owner, holds}: owner's link to its
  // child on the path holds owner's parent holds instead. In the time of
  // their count.
  function lentAt(model, k) {
    var links = [];
    for (var at = model.lentTop[k]; at >= 0; at = model.lent.below[at])
      links.push({ owner: model.lent.owner[at], holds: model.lent.holds[at] });
    return links.reverse();
  }

  // spillAt(model, k) returns the walk's own places for the path past the
  // stack once step k is done, {deepest, parent}, or null when nothing is
  // past it.
  function spillAt(model, k) {
    return model.spillDeepest[k] < 0 ? null
      : { deepest: model.spillDeepest[k], parent: model.spillParent[k] };
  }

  // pathTo(model, node) returns the nodes from the root down to node; none
  // for -1.
  function pathTo(model, node) {
    var path = [];
    for (var at = node; at >= 0; at = model.nodes[at].parent) path.push(at);
    return path.reverse();
  }

  // codeLine(model, k) returns the line of the code that made walk step k.
  function codeLine(model, k) {
    return model.stepLines[model.steps[k - 1].kind];
  }

  // The words of walk step k: the program's, and for a step past the
  // stack or back, how the path is kept then, as the trace tells it, in the
  // data's words of a depth: model.depth.past with nodes past the stack,
  // the links lent told by the form of their count in model.depth.links
  // (the last for any count from there on), or model.depth.none.
  function stepWords(model, k, path, lent, spill) {
    var words = model.steps[k - 1].words;
    if (!spilling(model, model.steps[k - 1].kind)) return words;
    var VALUE = model.kinds.VALUE;
    var depth = model.depth;
    var values = {};
    values[VALUE.DEPTH] = path.length;
    if (spill) {
      values[VALUE.PAST] = path.length - model.stack;
      values[VALUE.LENT] = lent.length;
      values[VALUE.DEEPEST] = model.nodes[spill.deepest].value;
      values[VALUE.PARENT] = model.nodes[spill.parent].value;
      var links = depth.links[Math.min(lent.length, depth.links.length - 1)];
      values[VALUE.LINKS] = filled(links, function (value) { return values[value]; });
    }
    return words + filled(spill ? depth.past : depth.none, function (value) { return values[value]; });
  }

  // walkState(model, k) returns the walk's state once step k (1 to the
  // number of steps) is done: {step, words, node, path, lent, spill, link,
  // printed, line, last}, node the node the step concerns, path the nodes
  // from the root, bottom first (the first model.stack on the stack, the
  // rest past it), lent the links of the tree lent to the path, nearest the
  // stack first, each {owner, holds}: owner's link to its child on the path
  // holds owner's parent holds in its place; spill the walk's own two
  // places for the path past the stack, {deepest, parent}, or null when
  // nothing is past it; link the link this step lent or gave back, {owner,
  // holds}, or null; printed how many values are printed (model.printed
  // holds them in order) and last whether the walk is done with this step.
  // In the time of the path's length, at any step.
  function walkState(model, k) {
    var step = model.steps[k - 1];
    var path = pathTo(model, model.pathEnd[k]);
    var lent = lentAt(model, k);
    var spill = spillAt(model, k);
    return { step: k, words: stepWords(model, k, path, lent, spill), node: step.node,
             path: path, lent: lent, spill: spill,
             link: spilling(model, step.kind) ? spillOf(model, step).link : null, printed: model.printedCount[k],
             line: codeLine(model, k), last: k === model.steps.length };
  }

  // growState(model, k) returns the tree once item k (1 to the number of
  // items) has come: {item, shown, placed, descent, words}, placed the count
  // of nodes in the tree (nodes arrive in the order of the placed items),
  // descent the nodes the item's descent passed, from the root down to
  // where it was hung or found as a repeat, and words what became of it.
  function growState(model, k) {
    var item = model.items[k - 1];
    return { item: k, shown: item, placed: model.placedCount[k],
             descent: item.node >= 0 ? pathTo(model, item.node) : [],
             words: itemWords(model, item) };
  }

  // The words for what became of an item.
  function itemWords(model, item) {
    var ITEM = model.kinds.ITEM;
    switch (item.kind) {
      case ITEM.PLACED:
        var node = model.nodes[item.node];
        if (node.parent < 0) return item.value + " becomes the root";
        var side = node.side === model.kinds.SIDE.LEFT ? "left" : "right";
        return item.value + " goes " + side + " of " + model.nodes[node.parent].value +
          ", as its " + side + " child";
      case ITEM.REPEAT: return item.value + " is in the tree already: refused";
      case ITEM.NOT_A_NUMBER: return "'" + item.shown + "' is not a number: refused";
      default: return "'" + item.shown + "' is out of range: refused";
    }
  }

  // arrivalOrder(model) returns the placed items' nodes in the order they
  // arrived: the k-th node to arrive is the tree's k-th.
  function arrivalOrder(model) {
    return model.items.filter(function (item) { return item.kind === model.kinds.ITEM.PLACED; })
      .map(function (item) { return item.node; });
  }

  // stepCount(model, part) returns how many steps the part has.
  function stepCount(model, part) {
    return part === "grow" ? model.items.length : model.steps.length;
  }

  // inOrder(model) returns the nodes in order of their values, by a walk
  // that keeps its own stack: a chain of thousands must not recurse.
  function inOrder(model) {
    var order = [];
    var pending = [];
    for (var at = model.nodes.length ? 0 : -1; at >= 0 || pending.length;) {
      if (at >= 0) {
        pending.push(at);
        at = model.nodes[at].left;
        continue;
      }
      at = pending.pop();
      order.push(at);
      at = model.nodes[at].right;
    }
    return order;
  }

  // layout(model, width, sizes) returns each node's place, {x, y}, the
  // centre of its box: y its depth times sizes.level; x strictly increasing
  // with the value, so that everything down and left of a node stands left
  // of it and everything down and right right of it. Nodes of different
  // rows share the horizontal room: a node stands only sizes.step past the
  // one before it in value, unless a box on its own row is closer, which it
  // keeps sizes.gap from, so that the width follows the widest row, not the
  // count of nodes. Then, from the right, a parent moves as far towards the
  // middle of its children as that leaves it room, pass after pass until
  // none moves, or LAYOUT_PASSES_MOST passes. width(node) is the width of a
  // node's box. Linear in the nodes, times the passes.
  function layout(model, width, sizes) {
    var order = inOrder(model);
    var nodes = model.nodes;
    var x = new Float64Array(nodes.length);
    var rowRight = [];  // by depth: the right edge of the box placed last on the row
    var rowBefore = new Int32Array(nodes.length).fill(-1);  // the node before on its row
    var rowAfter = new Int32Array(nodes.length).fill(-1);
    var rowLast = [];
    order.forEach(function (node, rank) {
      var depth = nodes[node].depth;
      var half = width(node) / 2;
      var at = rank ? x[order[rank - 1]] + sizes.step : half;
      if (rowRight[depth] !== undefined) at = Math.max(at, rowRight[depth] + sizes.gap + half);
      x[node] = at;
      rowRight[depth] = at + half;
      if (rowLast[depth] !== undefined) {
        rowBefore[node] = rowLast[depth];
        rowAfter[rowLast[depth]] = node;
      }
      rowLast[depth] = node;
    });
    for (var pass = 0, moved = true; moved && pass < LAYOUT_PASSES_MOST; pass++) {
      moved = false;
      for (var rank = order.length - 1; rank >= 0; rank--) {
        var node = order[rank];
        var left = nodes[node].left;
        var right = nodes[node].right;
        if (left < 0 || right < 0) continue;
        var most = rank + 1 < order.length ? x[order[rank + 1]] - sizes.step : Infinity;
        if (rowAfter[node] >= 0)
          most = Math.min(most, x[rowAfter[node]] - width(rowAfter[node]) / 2 - sizes.gap -
                          width(node) / 2);
        var middle = Math.min((x[left] + x[right]) / 2, most);
        if (middle > x[node] + 1e-9) {
          x[node] = middle;
          moved = true;
        }
      }
    }
    return nodes.map(function (node, i) { return { x: x[i], y: node.depth * sizes.level }; });
  }

  // An address is fields joined by "&" after the "#", read by one rule. A
  // kind of field the page knows is {name, claims(field), read(field)}:
  // claims tells whether a field is of the kind, read returns what it says,
  // or null when it says nothing the page can use. Of the fields a kind
  // claims, the first that reads is taken; any other is dropped, the page
  // saying why: it does not read, or the kind has been given already. A
  // field no kind claims belongs to a page that holds this one, and stays
  // as it is, where it is.
  // fieldsOf(hash) returns the fields of the address hash, none for none.
  function fieldsOf(hash) {
    var text = (hash || "").replace(/^#/, "");
    return text ? text.split("&") : [];
  }

  // readAddress(hash, kinds) returns the reading of hash by the kinds of
  // field given: {taken, dropped, kept}, taken what each kind's field
  // says, by the kind's name (absent when none was taken), dropped the
  // fields left out, each {field, at, kind, why}, at its place among the
  // fields and why "unread" or "again", and kept the fields no kind
  // claims, in their order.
  function readAddress(hash, kinds) {
    var reading = { taken: {}, dropped: [], kept: [] };
    fieldsOf(hash).forEach(function (field, at) {
      var kind = kinds.find(function (known) { return known.claims(field); });
      if (!kind) {
        reading.kept.push(field);
        return;
      }
      var value = kind.read(field);
      if (value === null) reading.dropped.push({ field: field, at: at, kind: kind.name, why: "unread" });
      else if (kind.name in reading.taken) reading.dropped.push({ field: field, at: at, kind: kind.name, why: "again" });
      else reading.taken[kind.name] = value;
    });
    return reading;
  }

  // The step's field: "grow-K" or "walk-K", K a count of steps. Any field
  // named grow or walk is a step's, so that "walk--3" is dropped, not kept.
  var STEP_FIELD = {
    name: "step", shape: "grow-K or walk-K",
    claims: function (field) { return /^(grow|walk)(-|$)/.test(field); },
    read: function (field) {
      var match = /^(grow|walk)-(\d+)$/.exec(field);
      return match ? { part: match[1], k: parseInt(match[2], 10) } : null;
    },
  };

  // The exercise of clicking the post-order: "order", alone. Any field
  // named order is its, so that "order=2" is dropped, not kept.
  var ORDER_FIELD = {
    name: "order", shape: "order",
    claims: function (field) { return /^order(=|-|$)/.test(field); },
    read: function (field) { return field === "order" ? true : null; },
  };

  // The storyboard's field: "storyboard=K1-K2", steps K1 to K2 (K1 at least
  // 1, K2 at least K1), "storyboard=K", step K alone, or "storyboard", every
  // step, or a lesson's every stop.
  var STORYBOARD_FIELD = {
    name: "storyboard", shape: "storyboard=K1-K2",
    claims: function (field) { return /^storyboard(=|$)/.test(field); },
    read: function (field) {
      if (field === "storyboard") return { from: 1, to: Infinity };
      var match = /^storyboard=(\d+)(?:-(\d+))?$/.exec(field);
      if (!match) return null;
      var from = Number(match[1]), to = match[2] === undefined ? from : Number(match[2]);
      return from >= 1 && to >= from ? { from: from, to: to } : null;
    },
  };

  // The field of "What does the walk do next?": "try", alone.
  var TRY_FIELD = {
    name: "try", shape: "try",
    claims: function (field) { return /^try(=|$)/.test(field); },
    read: function (field) { return field === "try" ? true : null; },
  };

  // A field that is its name alone, a setting on or off: any field of the
  // name claimed, so that "large=2" is dropped, not kept.
  function flagField(name) {
    return {
      name: name, shape: name,
      claims: function (field) { return field === name || field.indexOf(name + "=") === 0; },
      read: function (field) { return field === name ? true : null; },
    };
  }

  // The kinds of field the page itself reads, one row each; shape is the
  // field's form, as the page tells it. embed: the step's own parts alone,
  // for a frame in a course page; large: text large enough for a projector.
  var FIELDS = [STEP_FIELD, ORDER_FIELD, STORYBOARD_FIELD, TRY_FIELD, flagField("embed"), flagField("large")];

  // withField(hash, kind, field) returns hash with the fields kind claims
  // taken out and field, when given, put where the first of them was, or
  // else before a step's field, or at the end.
  function withField(hash, kind, field) {
    var fields = fieldsOf(hash), at = fields.findIndex(function (f) { return kind.claims(f); });
    if (at < 0) at = fields.findIndex(function (f) { return STEP_FIELD.claims(f); });
    if (at < 0) at = fields.length;
    var kept = fields.filter(function (f, i) { return i < at && !kind.claims(f); });
    var after = fields.filter(function (f, i) { return i >= at && !kind.claims(f); });
    return "#" + kept.concat(field ? [field] : [], after).join("&");
  }

  // The keys that move the focus among the tree's nodes, and where each
  // goes: the node before or after in value order, the parent, a child.
  // None of them is a key of the page's steps, pan or zoom.
  var FOCUS_KEYS = { "[": "before", "]": "after", u: "parent", "^": "parent", l: "left", r: "right" };

  // valueOrder(model) returns the nodes in value order and each node's
  // rank in it, for focusNext.
  function valueOrder(model) {
    var nodes = inOrder(model), rank = new Int32Array(model.nodes.length);
    nodes.forEach(function (node, i) { rank[node] = i; });
    return { nodes: nodes, rank: rank };
  }

  // focusNext(model, order, node, key, present) returns the node the key
  // moves the focus to from node, order being valueOrder(model): node itself
  // where there is none that way, and -1 where key is no focus key. Only
  // nodes for which present(node) holds are gone to (in the growing, the
  // nodes placed so far); node's parent is one whenever node is.
  function focusNext(model, order, node, key, present) {
    var move = FOCUS_KEYS[key.length === 1 ? key.toLowerCase() : ""];
    if (!move) return -1;
    if (node < 0 || node >= model.nodes.length) return node;
    var info = model.nodes[node], to = -1;
    if (move === "parent") to = info.parent;
    else if (move === "left" || move === "right") to = info[move];
    else {
      var by = move === "after" ? 1 : -1;
      for (var i = order.rank[node] + by; i >= 0 && i < order.nodes.length && to < 0; i += by)
        if (present(order.nodes[i])) to = order.nodes[i];
    }
    return to >= 0 && present(to) ? to : node;
  }

  // parseAddress(model, hash) returns {part, k} for the step the address
  // hash names, k held to the part's steps; the growing's first step when
  // it names none. A part with no steps has k 0. The exercise of clicking
  // the post-order is the part "order", whatever step is named with it,
  // its k 0.
  function parseAddress(model, hash) {
    var taken = readAddress(hash, FIELDS).taken;
    if (taken.order) return { part: "order", k: 0 };
    var step = taken.step || { part: "grow", k: 1 };
    var count = stepCount(model, step.part);
    return { part: step.part, k: Math.max(Math.min(step.k, count), count > 0 ? 1 : 0) };
  }

  // addressOf(part, k, hash) returns the address of step k of part: hash's
  // other fields first, as they were, then the step's; any step's field of
  // hash, and the exercise's, left out. Step 0, of a part with no steps, is
  // no step: no step's field at all. The part "order" is the field "order".
  function addressOf(part, k, hash) {
    var fields = fieldsOf(hash).filter(function (field) {
      return !STEP_FIELD.claims(field) && !ORDER_FIELD.claims(field);
    });
    if (part === "order") fields.push("order");
    else if (k > 0) fields.push(part + "-" + k);
    return "#" + fields.join("&");
  }

  return {
    STORYBOARD_FIELD: STORYBOARD_FIELD,
    readData: readData, layout: layout, inOrder: inOrder, pathTo: pathTo, codeLine: codeLine,
    walkState: walkState, growState: growState, arrivalOrder: arrivalOrder, stepCount: stepCount,
    parseAddress: parseAddress, addressOf: addressOf, fieldsOf: fieldsOf, readAddress: readAddress,
    STEP_FIELD: STEP_FIELD, ORDER_FIELD: ORDER_FIELD, TRY_FIELD: TRY_FIELD, FIELDS: FIELDS, flagField: flagField,
    withField: withField,
    FOCUS_KEYS: FOCUS_KEYS, valueOrder: valueOrder, focusNext: focusNext,
  };
})();

if (typeof module !== "undefined") module.exports = WalkState;
