// "What does the walk do next?": at a step of the walk, the next step's
// words and drawing stay hidden until the learner names what it does, by
// one of the answers the program's data gives (its own verbs, and for each
// kind of step the answer that names it). Each answer's meaning is there to
// read before it is graded, beside the answers and on each; a hint asks the
// question that decides the step, counting nothing. A right answer shows
// the step; a wrong one is told the mistake it most likely is, from one
// table, and the learner tries again, asks for a hint or asks to be shown.
// At the walk's end the page sums the exercise up: the count, and the steps
// missed by kind of mistake, each a link to its step; Try again starts the
// same tree again.
//
// The deciding functions take the model WalkState.readData makes and a
// step, and touch no page, so that node --test calls them; create() puts
// the exercise on a view's element.
"use strict";
/* global WalkScore */
/* exported WalkTry */

var WalkTry = (function () {
  // The mistakes a wrong answer is told, each [name, answer, when, words]:
  // the first row of the answer given whose when(s) holds at the step is
  // the one told, s being the situation (see situation), the last row of
  // each answer its plain words. In the words, {n} is the node the walk is
  // at (the node in hand on the way down, the stack's top on the way up),
  // {left} and {right} its children, {parent} and {grand} its parent and
  // that one's, {slots} the stack's slots and {depth} the path's nodes, in
  // words ("1 slot", "3 slots"), {room} the slots taken of them ("2 of its
  // 3 slots"), and {keeps} what the walk does to keep the node in hand on
  // the path ("pushes it", or past a full stack "keeps it past the stack").
  var MISTAKES = [
    ["a push at a full stack, the first node past it", "PUSH", function (s) { return s.right === "KEEP_ITSELF"; },
     "the stack is full, {slots} taken: {n} is the first node past it, and the walk keeps its way back itself: " +
     "{n}'s parent, {parent}, is the stack's top"],
    ["a push at a full stack", "PUSH", function (s) { return s.right === "KEEP_IN_LINK"; },
     "the stack is full, {slots} taken: {parent}'s link to {n} is lent to hold {grand}, the way back up, and " +
     "the walk holds {n}'s parent, {parent}, itself"],
    ["a push before a leaf's print", "PUSH", function (s) { return s.phase === "down" && s.right === "PRINT"; },
     "{n} is a leaf: the walk prints a leaf as soon as it arrives at it, and keeps it on the path after that"],
    ["a push of a node on the path", "PUSH", function (s) { return s.phase === "pushed"; },
     "{n} is on the path already: the walk keeps a node on the path once, just after it arrives at it"],
    ["a push on the way up", "PUSH", function (s) { return s.phase === "up"; },
     "on its way back up the walk pushes nothing: it pushes a node only when it has just arrived at it"],
    ["a push where the walk does not push", "PUSH", always,
     "the walk pushes a node just after it arrives at it, a leaf once printed, while the stack has a slot free"],
    ["a way back kept itself while the stack has room", "KEEP_ITSELF", function (s) { return s.right === "PUSH"; },
     "the stack has room, {room} taken: the walk pushes {n}; it keeps a way back itself only for the first node " +
     "past a full stack"],
    ["a way back kept itself with a node past the stack", "KEEP_ITSELF",
     function (s) { return s.right === "KEEP_IN_LINK"; },
     "{parent} is past the stack already, and its way back is the one the walk keeps itself: {n}'s is kept in " +
     "{parent}'s link to {n}, which is lent"],
    ["a way back kept itself on the way up", "KEEP_ITSELF", function (s) { return s.phase === "up"; },
     "on its way back up the walk keeps no way back: it keeps one only when it has just arrived at a node"],
    ["a way back kept itself before a leaf's print", "KEEP_ITSELF",
     function (s) { return s.phase === "down" && s.right === "PRINT"; },
     "{n} is a leaf: the walk prints it as soon as it arrives at it, and only then keeps its way back"],
    ["a way back kept itself for a node on the path", "KEEP_ITSELF", function (s) { return s.phase === "pushed"; },
     "{n} is on the path already: its way back is kept once, just after the walk arrives at it"],
    ["a way back kept itself where the walk does not push", "KEEP_ITSELF", always,
     "the walk keeps a way back itself only for the first node past the stack, where it would push it and finds " +
     "the stack full"],
    ["a link lent while the stack has room", "KEEP_IN_LINK", function (s) { return s.right === "PUSH"; },
     "the stack has room, {room} taken: the walk pushes {n}; it lends a link only past a full stack"],
    ["a link lent for the first node past the stack", "KEEP_IN_LINK",
     function (s) { return s.right === "KEEP_ITSELF"; },
     "nothing is past the stack yet: {n} is the first node past it, whose way back, {parent}, the walk keeps " +
     "itself; no link is lent"],
    ["a link lent on the way up", "KEEP_IN_LINK", function (s) { return s.phase === "up"; },
     "on its way back up the walk lends nothing: it lends a link only when it has just arrived at a node"],
    ["a link lent before a leaf's print", "KEEP_IN_LINK", function (s) { return s.phase === "down" && s.right === "PRINT"; },
     "{n} is a leaf: the walk prints it as soon as it arrives at it, and only then keeps it on the path"],
    ["a link lent for a node on the path", "KEEP_IN_LINK", function (s) { return s.phase === "pushed"; },
     "{n} is on the path already, its way back kept just after the walk arrived at it: the walk keeps a node's " +
     "way back once"],
    ["a link lent where the walk does not push", "KEEP_IN_LINK", always,
     "the walk lends a link only where it would push a node and finds the stack full, a node past it already"],
    ["a step down left from a node whose left is done", "DOWN_LEFT",
     function (s) { return s.phase === "up" && s.left !== null && s.leftDone; },
     "{n}'s left subtree is done, {left} printed already: the walk steps down left only from a node it has " +
     "just kept on the path"],
    ["a step down left where there is no left child", "DOWN_LEFT", function (s) { return s.left === null; },
     "{n} has no left child"],
    ["a step down left before the push", "DOWN_LEFT", function (s) { return s.phase === "down"; },
     "{n} is not on the path yet: the walk {keeps} before it steps down left, to come back to it"],
    ["a step down left where the walk does not go down", "DOWN_LEFT", always,
     "the walk steps down left from a node it has just kept on the path, when that node has a left child"],
    ["a step down right to a subtree done", "DOWN_RIGHT",
     function (s) { return s.phase === "up" && s.rightChild !== null && s.rightDone; },
     "{n}'s right subtree is done, {right} printed already"],
    ["a step down right where there is no right child", "DOWN_RIGHT", function (s) { return s.rightChild === null; },
     "{n} has no right child"],
    ["a step down right before the look", "DOWN_RIGHT", function (s) { return s.right === "LOOK"; },
     "back from {n}'s left, the walk looks at {n} first: its step down right comes after the look"],
    ["a step down right before the left", "DOWN_RIGHT", function (s) { return s.left !== null && !s.leftDone; },
     "{n} has a left child, {left}: post-order walks the left subtree first"],
    ["a step down right before the push", "DOWN_RIGHT", function (s) { return s.phase === "down"; },
     "{n} is not on the path yet: the walk {keeps} before it steps down right, to come back to it"],
    ["a step down right where the walk does not go down", "DOWN_RIGHT", always,
     "the walk steps down right from a node it has just kept on the path that has a right child and no left " +
     "one, or after a look at the top finds a right child"],
    ["a print of a node printed", "PRINT", function (s) { return s.printed; },
     "{n} is printed already, and post-order prints each node once"],
    ["a print before the right subtree (in-order)", "PRINT",
     function (s) { return s.phase === "up" && s.rightChild !== null && !s.rightDone; },
     "{n}'s right subtree is not printed yet: printing {n} between its subtrees is in-order; post-order " +
     "prints it after both"],
    ["a print on the way down (pre-order)", "PRINT", function (s) { return s.phase !== "up" && !s.leaf; },
     "{n} is not a leaf: printing it on the way down, before its subtrees, is pre-order; post-order prints " +
     "it after both"],
    ["a print before the look", "PRINT", function (s) { return s.right === "LOOK"; },
     "the walk does not know yet that {n} has no right child: back from the left, it looks first"],
    ["a print where the walk does not print", "PRINT", always,
     "the walk prints a leaf as it arrives at it, and any other node once both its subtrees are done"],
    ["a pop where the walk climbs from a link", "POP", function (s) { return s.right === "TAKE_FROM_LINK"; },
     "{n} is past the stack, not on it: the walk holds {n}'s parent, {parent}, itself, and {parent}'s link " +
     "to {n} is lent to hold {grand}, the way back up, which the walk takes from there"],
    ["a pop past the stack, the first node past it", "POP", function (s) { return s.right === "TAKE_KEPT"; },
     "{n} is past the stack, not on it, the one node there: its way back up is {parent}, the stack's top, " +
     "which the walk kept itself; no link is lent"],
    ["a pop before the push", "POP", function (s) { return s.phase === "down"; },
     "{n} is not on the path yet: the walk keeps every node it arrives at on the path, a leaf too, before it " +
     "climbs"],
    ["a pop from a node with a subtree to walk", "POP", function (s) { return s.phase === "pushed" && !s.leaf; },
     "{n} has a subtree still to walk: the walk climbs from a node only once its subtrees are done"],
    ["a pop before the print", "POP", function (s) { return s.right === "PRINT"; },
     "both of {n}'s subtrees are done: the walk prints {n} before it climbs past it"],
    ["a pop before the look", "POP", function (s) { return s.right === "LOOK"; },
     "{n}'s right side is not walked yet: back from the left, the walk looks at it first"],
    ["a pop before the right subtree", "POP", function (s) { return s.right === "DOWN_RIGHT"; },
     "{n}'s right child, {right}, is not walked yet"],
    ["a pop where the walk does not climb", "POP", always,
     "the walk pops to climb, from a leaf or a node it has printed, while the path's end is on the stack"],
    ["a way back it kept taken within the stack", "TAKE_KEPT", function (s) { return s.right === "POP"; },
     "nothing is past the stack, so the walk keeps no way back itself: the path's {depth} fit in its {slots}, " +
     "and the way back up is on the stack"],
    ["a way back it kept taken from deeper past the stack", "TAKE_KEPT",
     function (s) { return s.right === "TAKE_FROM_LINK"; },
     "{n} is not the one node past the stack: {parent} is past it too, and {parent}'s link to {n} is lent " +
     "to hold {grand}, the way back up"],
    ["a way back it kept taken before the push", "TAKE_KEPT", function (s) { return s.phase === "down"; },
     "{n} is not on the path yet: the walk keeps a node on the path before it climbs back from it"],
    ["a way back it kept taken from a node with a subtree to walk", "TAKE_KEPT",
     function (s) { return s.phase === "pushed" && !s.leaf; },
     "{n} has a subtree still to walk: the walk climbs from it only once its subtrees are done"],
    ["a way back it kept taken before the print", "TAKE_KEPT", function (s) { return s.right === "PRINT"; },
     "both of {n}'s subtrees are done: the walk prints {n} before it takes the kept way back"],
    ["a way back it kept taken before the look", "TAKE_KEPT", function (s) { return s.right === "LOOK"; },
     "{n}'s right side is not walked yet: back from the left, the walk looks at it, and climbs only later"],
    ["a way back it kept taken before the right subtree", "TAKE_KEPT", function (s) { return s.right === "DOWN_RIGHT"; },
     "{n}'s right child, {right}, is not walked yet: the walk climbs from {n} only after it"],
    ["a way back it kept taken where the walk does not climb", "TAKE_KEPT", always,
     "the walk takes the kept way back only from the one node past the stack, a leaf or a node it has " +
     "printed"],
    ["a way back taken from a link within the stack", "TAKE_FROM_LINK", function (s) { return s.right === "POP"; },
     "nothing is past the stack, so no link is lent: the path's {depth} fit in its {slots}, and the way back " +
     "up is on the stack"],
    ["a way back taken from a link at the first node past the stack", "TAKE_FROM_LINK",
     function (s) { return s.right === "TAKE_KEPT"; },
     "{n} is the one node past the stack: no link is lent, and its way back up, {parent}, is the one the walk " +
     "kept itself"],
    ["a way back taken before the push", "TAKE_FROM_LINK", function (s) { return s.phase === "down"; },
     "{n} is not on the path yet: the walk keeps a node on the path before it takes any way back from it"],
    ["a way back taken from a node with a subtree to walk", "TAKE_FROM_LINK",
     function (s) { return s.phase === "pushed" && !s.leaf; },
     "{n} has a subtree still to walk: the walk takes no way back up before its subtrees are done"],
    ["a way back taken before the print", "TAKE_FROM_LINK", function (s) { return s.right === "PRINT"; },
     "both of {n}'s subtrees are done: the walk prints {n} before it takes the way back past it"],
    ["a way back taken before the look", "TAKE_FROM_LINK", function (s) { return s.right === "LOOK"; },
     "{n}'s right side is not walked yet: the walk looks at it before it climbs on"],
    ["a way back taken before the right subtree", "TAKE_FROM_LINK", function (s) { return s.right === "DOWN_RIGHT"; },
     "{n}'s right child, {right}, is not walked yet: the walk climbs past {n} only after it"],
    ["a way back taken where the walk does not climb", "TAKE_FROM_LINK", always,
     "the walk takes back a lent link only from a node deeper past the stack than the first, a " +
     "leaf or a node it has printed"],
    ["a look on the way down", "LOOK", function (s) { return s.phase !== "up"; },
     "the walk looks at the top's right child only on its way back up, after it climbs from a left child; at " +
     "{n} it is on its way down"],
    ["a look again", "LOOK", function (s) { return s.looked; },
     "the walk has just looked at {n}"],
    ["a look at a node printed", "LOOK", function (s) { return s.printed; },
     "{n} is printed already: the walk climbs on past it, with nothing to look at"],
    ["a look after the right subtree", "LOOK", function (s) { return s.right === "PRINT" && !s.printed; },
     "the walk has come back from {n}'s right: both its subtrees are done, with nothing left to look at"],
    ["a look where the walk does not look", "LOOK", always,
     "the walk looks at the top's right child after it climbs from the top's left child"],
  ];

  function always() { return true; }

  var ARRIVED = "The walk has just arrived at {n} and keeps it on its path: is the stack full, and is a node " +
    "past it already?";
  var CLIMBS = "Is there anything left to do at {n}? Is {n} on the stack, or past it, and the one node there?";

  // The hints, each [answer, when, question]: the first row of the right
  // answer whose when(s) holds is the question asked, a question that the
  // step turns on and names no answer. The same values as the mistakes'.
  var HINTS = [
    // Where the walk keeps a node it has just arrived at, and where it
    // climbs from: the same question whichever way the step goes.
    ["PUSH", always, ARRIVED],
    ["KEEP_ITSELF", always, ARRIVED],
    ["KEEP_IN_LINK", always, ARRIVED],
    ["DOWN_LEFT", always, "{n} is on the path now. Has it a left child, and is that one walked yet?"],
    ["DOWN_RIGHT", function (s) { return s.looked; }, "What did the look at {n} find?"],
    ["DOWN_RIGHT", always, "{n} is on the path now. Has it a left child? Has it a right child?"],
    ["PRINT", function (s) { return s.phase === "down"; }, "The walk has just arrived at {n}. Has it any child?"],
    ["PRINT", always, "Are both of {n}'s subtrees printed? Is {n} itself?"],
    ["POP", always, CLIMBS],
    ["TAKE_KEPT", always, CLIMBS],
    ["TAKE_FROM_LINK", always, CLIMBS],
    ["LOOK", always, "The walk has come back to {n} from a child. From which side? Is {n}'s right side walked yet?"],
  ];

  // The names of a table of numbers by name, by number.
  function namesOf(table) {
    var names = [];
    Object.keys(table).forEach(function (name) { names[table[name]] = name; });
    return names;
  }

  // n things in words: "1 slot", "3 slots".
  function counted(n, one, many) {
    return n + " " + (n === 1 ? one : many);
  }

  // answerOf(model, k) returns the answer that names what walk step k
  // does, a number of model.kinds.ANSWER; -1 for the first step, which
  // every walk begins with, and for a step the walk does not have.
  function answerOf(model, k) {
    var step = model.steps[k - 1];
    return step ? model.stepAnswers[step.kind] : -1;
  }

  // situation(model, k) returns what a learner sees once walk step k is
  // done, for the step after it: {right, phase, n, left, rightChild,
  // leftDone, rightDone, leaf, printed, looked, values}, right the name of
  // that step's answer, phase "down" while the node in hand has just been
  // arrived at (and, a leaf, printed), "pushed" once it is on the path, and
  // "up" on the way back up; n the node the walk is at, the node in hand on
  // the way down, the path's end on the way up; left and rightChild its
  // children (null for none), leftDone and rightDone whether each is
  // printed, leaf whether it has neither, printed whether it is printed
  // itself, looked whether step k was a look; values what the mistakes'
  // words name, by name (see MISTAKES). In the time of the nodes printed
  // by then.
  function situation(model, k) {
    var ANSWER = model.kinds.ANSWER;
    var names = namesOf(ANSWER);
    var step = model.steps[k - 1];
    var done = answerOf(model, k);
    var end = model.pathEnd[k];
    var phase = done === ANSWER.PUSH || done === ANSWER.KEEP_ITSELF || done === ANSWER.KEEP_IN_LINK ? "pushed"
      : done < 0 || done === ANSWER.DOWN_LEFT || done === ANSWER.DOWN_RIGHT ||
        done === ANSWER.PRINT && end !== step.node ? "down" : "up";
    var n = phase === "up" ? end : step.node;
    var node = model.nodes[n];
    var printed = function (at) {
      var rank = model.printed.indexOf(at);
      return rank >= 0 && rank < model.printedCount[k];
    };
    var value = function (at) { return at < 0 ? null : model.nodes[at].value; };
    var depth = 0;
    for (var at = end; at >= 0; at = model.nodes[at].parent) depth++;
    // On the way down the node in hand is not on the path yet: it goes on
    // the stack while the path leaves a slot free.
    var taken = Math.min(depth, model.stack);
    return {
      right: names[answerOf(model, k + 1)], phase: phase, n: n,
      left: value(node.left), rightChild: value(node.right),
      leftDone: node.left >= 0 && printed(node.left), rightDone: node.right >= 0 && printed(node.right),
      leaf: node.left < 0 && node.right < 0, printed: printed(n), looked: done === ANSWER.LOOK,
      values: { n: node.value, left: value(node.left), right: value(node.right),
                slots: counted(model.stack, "slot", "slots"), depth: counted(depth, "node", "nodes"),
                room: taken + " of its " + counted(model.stack, "slot", "slots"),
                keeps: depth >= model.stack ? "keeps it past the stack" : "pushes it",
                parent: value(node.parent), grand: value(node.parent < 0 ? -1 : model.nodes[node.parent].parent) },
    };
  }

  // Words with each {name} of values filled in.
  function fill(words, values) {
    return words.replace(/\{(\w+)\}/g, function (all, key) { return values[key]; });
  }

  // mistake(model, k, answer) returns the mistake that answer, a number of
  // model.kinds.ANSWER, most likely is for the step after walk step k:
  // {name, words}, the row of MISTAKES and its words for this step; null
  // when answer is right, or there is no step after k.
  function mistake(model, k, answer) {
    var right = answerOf(model, k + 1);
    if (right < 0 || answer === right) return null;
    var s = situation(model, k);
    var name = namesOf(model.kinds.ANSWER)[answer];
    var row = MISTAKES.find(function (entry) { return entry[1] === name && entry[2](s); });
    return { name: row[0], words: fill(row[3], s.values) };
  }

  // hint(model, k) returns the question that the step after walk step k
  // turns on, naming no answer; null where there is no step after k.
  function hint(model, k) {
    if (answerOf(model, k + 1) < 0) return null;
    var s = situation(model, k);
    var row = HINTS.find(function (entry) { return entry[0] === s.right && entry[1](s); });
    return fill(row[2], s.values);
  }

  // verdict(model, k, how, words) returns what the learner is told once
  // walk step k, whose words are words, is shown by a right answer (how
  // "Right") or on request ("Shown"): the answer that names the step, in
  // the code's words, before the step's own where these do not begin with
  // it (a push past a full stack, a pop from the tree).
  function verdict(model, k, how, words) {
    var answer = model.answers[answerOf(model, k)];
    return how + ": " + (answer === undefined || words.indexOf(answer) === 0 ? "" : answer + " \u2014 ") + words;
  }

  // A fresh exercise's score: {right, asked, counted, misses}, counted the
  // steps asked, misses each step asked whose first answer was not right,
  // [step, what was missed]: the mistake's name, or "shown" for Show me.
  function fresh() {
    return { right: 0, asked: 0, counted: [], misses: [] };
  }

  // summary(misses) returns the steps missed by what was missed, in the
  // order first missed: [{missed, steps}], missed a mistake's name or
  // "shown", steps in their order.
  function summary(misses) {
    var groups = [], at = new Map();
    misses.slice().sort(function (a, b) { return a[0] - b[0]; }).forEach(function (miss) {
      if (!at.has(miss[1])) { at.set(miss[1], groups.length); groups.push({ missed: miss[1], steps: [] }); }
      groups[at.get(miss[1])].steps.push(miss[0]);
    });
    return groups;
  }

  // passed(score, steps, mark) whether the score reaches the pass mark,
  // a share of steps from 0 to 1.
  function passed(score, steps, mark) {
    return steps === 0 || score.right >= Math.ceil(mark * steps - 1e-9);
  }

  // The keys of the answers, in their order, of a hint and of Show me.
  var KEYS = "1234567890";
  var SHOW_KEY = "s";
  var HINT_KEY = "h";

  // create(panel, hooks) puts the exercise on panel, the element of a
  // view's template that holds it: hooks.go(k) shows walk step k,
  // hooks.link(k) the view's address of step k in the exercise, hooks.say
  // the view's live region, hooks.keys the element whose keys answer,
  // hooks.ownKey(event) whether a key is its target's own, hooks.root the
  // view's element, marked data-try while the exercise shows, whose link
  // .to-try, where it has one, starts it, whose .try-count holds the count
  // and whose step controls .forward, .last and .play are marked disabled
  // where they would show a step not reached; hooks.turn(on) turns it on
  // or off at the step shown, Just watch turning it off; hooks.again()
  // starts it again at the walk's first step; hooks.store, the tab's
  // storage ({get(key), set(key, text)}), which keeps the score through a
  // reload; hooks.tree(model), the tree's fingerprint for the score;
  // hooks.another() and hooks.next(), where given, which draw another tree
  // or the next level's; hooks.level(), where given, {n, of, mark}, the
  // level shown, of how many, its pass mark. Returns {load, set, shown,
  // limit}: load(model) starts on new data, set(on) turns the exercise on
  // or off (from the address: a start at the step shown next), shown(part,
  // k, words) returns the words the view is to say for step k of part, as
  // the exercise has it, and limit(part, k) the step the view may go to
  // for k, none past the one reached.
  //
  // A step is asked once: it counts as asked at its first answer (or Show
  // me) and as right when that first answer is; going back and forward
  // again asks nothing, the steps up to the one reached being known.
  function create(panel, hooks) {
    var t = { on: false, start: false, model: null, tree: "", k: 0, part: null, reached: 0,
              score: fresh(), shownAt: 0, verdict: "", said: "", buttons: [], ended: false };
    var find = function (name) { return panel.querySelector("." + name); };
    var answers = find("try-answers"), show = find("try-show"), hintButton = find("try-hint");
    var moves = find("try-moves"), end = find("try-end"), missed = find("try-missed"), ended = find("try-summary");
    var again = find("try-again"), another = find("try-another"), next = find("try-next");
    var levelWords = find("try-level");
    var countEl = hooks.root.querySelector(".try-count");
    var link = hooks.root.querySelector(".to-try");
    var ahead = [".forward", ".last", ".play"].map(function (name) { return hooks.root.querySelector(name); });
    another.hidden = !hooks.another;
    var steps = function () { return t.model.steps.length - 1; };
    var key = function () { return "bst-postorder try " + t.tree; };

    function load(model) {
      t.model = model;
      t.tree = hooks.tree(model);
      t.reached = 0;
      t.start = true;
      t.ended = false;
      t.score = fresh();
      answers.textContent = "";
      moves.textContent = "";
      t.buttons = model.answers.map(function (words, i) {
        var button = answers.appendChild(document.createElement("button"));
        button.type = "button";
        button.className = "try-answer";
        button.setAttribute("data-answer", i);
        button.setAttribute("aria-keyshortcuts", KEYS[i]);
        button.title = model.meanings[i];
        button.appendChild(document.createElement("kbd")).textContent = KEYS[i];
        button.appendChild(document.createTextNode(" " + words));
        button.addEventListener("click", function () { answer(i); });
        // Each move's meaning, readable before it is asked: beside the
        // answers, and named by the button as its description.
        var term = moves.appendChild(document.createElement("dt"));
        term.textContent = words;
        var meaning = moves.appendChild(document.createElement("dd"));
        meaning.id = panel.id ? panel.id + "-move-" + i : "";
        meaning.textContent = model.meanings[i];
        if (meaning.id) button.setAttribute("aria-describedby", meaning.id);
        return button;
      });
    }

    // The score kept for this tree in the tab, for a reload: taken back
    // when the exercise starts at the step it was kept at, past the first,
    // as a reload of it does; a link to another step starts anew.
    function restore(k) {
      var kept = null;
      try { kept = JSON.parse(hooks.store.get(key()) || "null"); } catch (unread) { kept = null; }
      if (!kept || !Array.isArray(kept.counted) || !Array.isArray(kept.misses) || k <= 1 || kept.at !== k) return;
      t.score = { right: kept.right | 0, asked: kept.asked | 0, counted: kept.counted, misses: kept.misses };
      t.reached = Math.max(kept.reached | 0, k);
    }

    // Keeps the score, the step reached and the step shown, k.
    function keep(k) {
      hooks.store.set(key(), JSON.stringify({ right: t.score.right, asked: t.score.asked, counted: t.score.counted,
                                              misses: t.score.misses, reached: t.reached, at: k }));
    }

    // Whether the step after the one shown is asked: the exercise on at the
    // walk, that step not reached yet and not past the end.
    function asking() {
      return t.on && t.part === "walk" && t.k >= t.reached && t.k < t.model.steps.length;
    }

    // The count, and the answers' and step controls' state. Buttons are
    // marked disabled, never made so, to keep the focus where it is.
    function tell() {
      var last = t.k >= t.model.steps.length;
      countEl.textContent = (last ? "The walk is done: " : "") + t.score.right + " of " + t.score.asked + " right" +
        (!last && !asking() ? "; step " + (t.k + 1) + " shown already: Forward goes to it" : "");
      var open = asking();
      t.buttons.forEach(function (button) {
        var off = !open || button.classList.contains("tried");
        button.setAttribute("aria-disabled", String(off));
      });
      show.setAttribute("aria-disabled", String(!open));
      hintButton.setAttribute("aria-disabled", String(!open));
      var level = hooks.level ? hooks.level() : null;
      levelWords.hidden = !level;
      if (level) levelWords.textContent = "Level " + level.n + " of " + level.of;
      showEnd(last);
    }

    // At the walk's end, the sum of the exercise: the count against the
    // pass mark where a level has one, the steps missed by what was missed,
    // each a link to its step, and what comes next.
    function showEnd(last) {
      end.hidden = !last || !t.on;
      if (end.hidden) return;
      var level = hooks.level ? hooks.level() : null;
      var pass = passed(t.score, steps(), level ? level.mark : 0);
      ended.textContent = "The walk is done: " + t.score.right + " of " + steps() + " steps right" +
        (level ? (pass ? ", the pass mark of " : ", short of the pass mark of ") + Math.round(level.mark * 100) +
         "%" : "") + "." + (t.score.misses.length ? " The steps missed:" : " Nothing missed.");
      missed.textContent = "";
      summary(t.score.misses).forEach(function (group) {
        var row = missed.appendChild(document.createElement("li"));
        row.appendChild(document.createTextNode((group.missed === "shown" ? "shown, not answered" : group.missed) +
                                                ": "));
        group.steps.forEach(function (step, i) {
          if (i) row.appendChild(document.createTextNode(", "));
          var to = row.appendChild(document.createElement("a"));
          to.href = hooks.link(step);
          to.setAttribute("data-step", step);
          to.textContent = "step " + step;
        });
      });
      next.hidden = !(level && hooks.next && pass && level.n < level.of);
    }

    // The score message, for a page that holds this one, and the score's
    // listeners in this one.
    function post(step, mistaken, answered, right) {
      WalkScore.post(window, { mode: "try", right: t.score.right, asked: t.score.asked, step: step,
                               done: t.score.asked >= steps(), steps: steps(), tree: t.tree,
                               mistake: mistaken || null },
                     { answer: answered, correct: right, latency: Math.max(0, performance.now() - t.shownAt) });
    }

    // Counts an answer (Show me is one) for the step asked, once a step: as
    // asked, and as right when this first answer is right, a miss told by
    // its mistake; and posts the score.
    function score(right, mistaken, answered) {
      var step = t.k + 1;
      if (t.score.counted.indexOf(step) < 0) {
        t.score.counted.push(step);
        t.score.asked++;
        if (right) t.score.right++;
        else t.score.misses.push([step, mistaken]);
      }
      keep(t.k);
      post(step, right ? null : mistaken, answered, right);
    }

    // Shows the step asked, as told, and, at the walk's end, keeps the
    // focus in view on the count where it was on an answer.
    function reveal(how) {
      var step = t.k + 1;
      var inPanel = panel.contains(document.activeElement);
      t.reached = step;
      keep(step);
      t.verdict = how;
      hooks.go(step);
      if (inPanel && step >= t.model.steps.length) countEl.focus();
    }

    // The step's words and, under them, what the learner is told of an
    // answer or asked by a hint: one live region, read out whole.
    function tellBelow(words, kind) {
      hooks.say.textContent = t.said + " ";
      hooks.say.appendChild(document.createElement("span")).className = kind;
      hooks.say.lastChild.textContent = words;
    }

    function answer(i) {
      if (!asking() || t.buttons[i].classList.contains("tried")) return;
      var wrong = mistake(t.model, t.k, i);
      var name = namesOf(t.model.kinds.ANSWER)[i];
      score(!wrong, wrong && wrong.name, name);
      if (!wrong) {
        reveal("Right");
        return;
      }
      t.buttons[i].classList.add("tried");
      tellBelow("Not \u201C" + t.model.answers[i] + "\u201D: " + wrong.words + ". Try again, or ask for a hint.",
                "try-told");
      tell();
    }

    function showMe() {
      if (!asking()) return;
      score(false, "shown", "SHOW");
      reveal("Shown");
    }

    // A hint: the question the step turns on, counting nothing.
    function giveHint() {
      if (!asking()) return;
      tellBelow("Hint: " + hint(t.model, t.k), "try-hinted");
    }

    function shown(part, k, words) {
      var moved = part !== t.part || k !== t.k;
      t.part = part;
      t.k = k;
      panel.hidden = !t.on || part !== "walk";
      hooks.root.toggleAttribute("data-try", !panel.hidden);
      if (link) link.setAttribute("aria-current", panel.hidden ? "false" : "page");
      ahead.forEach(function (button, i) {
        if (button) button.setAttribute("aria-disabled", String(!panel.hidden && (i === 2 || k >= t.reached)));
      });
      if (panel.hidden) return words;
      // The step reached: where the exercise starts, a reload's step, its
      // score kept; else the furthest shown, which only an answer, the
      // address or new data move past.
      if (t.start) {
        t.reached = k;
        if (!t.score.asked) restore(k);
      }
      t.reached = Math.max(t.reached, k);
      t.start = false;
      if (moved) keep(k);
      if (moved) {
        t.buttons.forEach(function (button) { button.classList.remove("tried"); });
        if (k >= t.reached) t.shownAt = performance.now();
      }
      t.said = t.verdict ? verdict(t.model, k, t.verdict, words) : words;
      t.verdict = "";
      tell();
      return t.said;
    }

    show.addEventListener("click", showMe);
    hintButton.addEventListener("click", giveHint);
    panel.querySelector(".try-stop").addEventListener("click", function () {
      // The panel goes: the focus to the step controls, which step freely now.
      hooks.turn(false);
      if (ahead[0]) ahead[0].focus();
    });
    again.addEventListener("click", function () {
      t.score = fresh();
      t.reached = 1;
      keep(1);
      hooks.again();
    });
    another.addEventListener("click", function () { if (hooks.another) hooks.another(); });
    next.addEventListener("click", function () { if (hooks.next) hooks.next(); });
    // A step missed, gone to from the sum: a link of the page's own.
    missed.addEventListener("click", function (event) {
      var to = event.target.closest && event.target.closest("a[data-step]");
      if (!to) return;
      event.preventDefault();
      hooks.go(Number(to.getAttribute("data-step")));
    });
    if (link) {
      link.addEventListener("click", function (event) {
        event.preventDefault();
        hooks.turn(true);
      });
    }
    // The exercise's keys come before the view's, which they stand in for
    // while it asks: 0 answers, where elsewhere it fits the tree.
    hooks.keys.addEventListener("keydown", function (event) {
      if (!t.on || t.part !== "walk" || event.altKey || event.ctrlKey || event.metaKey || hooks.ownKey(event))
        return;
      var i = event.key.length === 1 ? KEYS.indexOf(event.key) : -1;
      var letter = event.key.toLowerCase();
      if (i >= t.buttons.length || i < 0 && letter !== SHOW_KEY && letter !== HINT_KEY) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      if (i >= 0) answer(i);
      else if (letter === HINT_KEY) giveHint();
      else showMe();
    });
    return {
      load: load, shown: shown,
      set: function (on) { t.on = on; t.start = on; },
      limit: function (part, k) { return t.on && part === "walk" ? Math.min(k, Math.max(t.reached, 1)) : k; },
    };
  }

  return { MISTAKES: MISTAKES, HINTS: HINTS, KEYS: KEYS, SHOW_KEY: SHOW_KEY, HINT_KEY: HINT_KEY, answerOf: answerOf,
           situation: situation, mistake: mistake, hint: hint, verdict: verdict, summary: summary, passed: passed,
           fresh: fresh, create: create };
})();

if (typeof module !== "undefined") module.exports = WalkTry;
