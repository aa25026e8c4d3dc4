// "What does the walk do next?": at a step of the walk, the next step's
// words and drawing stay hidden until the learner names what it does, by
// one of the answers the program's data gives (its own verbs, and for each
// kind of step the answer that names it). A right answer shows the step; a
// wrong one is told the mistake it most likely is, from one table, and the
// learner tries again or asks to be shown.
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
  // each answer its plain words. {n} in the words is the node the walk is
  // at (the node in hand on the way down, the stack's top on the way up),
  // {left} and {right} its children, {slots} the stack's slots and {depth}
  // the path's length.
  var MISTAKES = [
    ["a push at a full stack, the first node past it", "PUSH",
     function (s) { return s.right === "KEEP_IN_LINK" && !s.past; },
     "the stack's {slots} slots are full: {n} is the first node past them, and the walk holds {n}'s parent, " +
     "{parent}, itself"],
    ["a push at a full stack", "PUSH", function (s) { return s.right === "KEEP_IN_LINK"; },
     "the stack's {slots} slots are full: {parent}'s link to {n} is lent to hold {grand}, the way back up, and " +
     "the walk holds {n}'s parent, {parent}, itself"],
    ["a push before a leaf's print", "PUSH", function (s) { return s.phase === "down" && s.right === "PRINT"; },
     "{n} is a leaf: the walk prints a leaf as soon as it arrives at it, and then pushes it"],
    ["a push of a node on the path", "PUSH", function (s) { return s.phase === "pushed"; },
     "{n} is on the path already: the walk pushes a node once, just after it arrives at it"],
    ["a push on the way up", "PUSH", function (s) { return s.phase === "up"; },
     "on its way back up the walk pushes nothing: it pushes a node only when it has just arrived at it"],
    ["a push where the walk does not push", "PUSH", always,
     "the walk pushes a node just after it arrives at it, a leaf once printed"],
    ["a link kept while the stack has room", "KEEP_IN_LINK", function (s) { return s.right === "PUSH"; },
     "the stack has room, {depth} of its {slots} slots taken: the walk pushes {n}; only a node that finds " +
     "the stack full is kept past it"],
    ["a link kept on the way up", "KEEP_IN_LINK", function (s) { return s.phase === "up"; },
     "on its way back up the walk keeps no node past the stack: it keeps a node only when it has just " +
     "arrived at it"],
    ["a link kept before a leaf's print", "KEEP_IN_LINK", function (s) { return s.phase === "down" && s.right === "PRINT"; },
     "{n} is a leaf: the walk prints it as soon as it arrives at it, and only then keeps its way back"],
    ["a link kept for a node on the path", "KEEP_IN_LINK", function (s) { return s.phase === "pushed"; },
     "{n} is on the path already: its way back is kept once, just after the walk arrives at it"],
    ["a link kept where the walk does not push", "KEEP_IN_LINK", always,
     "the walk keeps a node past the stack only where it would push it and finds the stack's {slots} slots " +
     "full"],
    ["a step down left from a node whose left is done", "DOWN_LEFT",
     function (s) { return s.phase === "up" && s.left !== null && s.leftDone; },
     "{n}'s left subtree is done, {left} printed already: the walk steps down left only from a node it has " +
     "just pushed"],
    ["a step down left where there is no left child", "DOWN_LEFT", function (s) { return s.left === null; },
     "{n} has no left child"],
    ["a step down left before the push", "DOWN_LEFT", function (s) { return s.phase === "down"; },
     "{n} is not on the path yet: the walk pushes it before it steps down left, to come back to it"],
    ["a step down left where the walk does not go down", "DOWN_LEFT", always,
     "the walk steps down left from a node it has just pushed, when that node has a left child"],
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
     "{n} is not on the path yet: the walk pushes it before it steps down right, to come back to it"],
    ["a step down right where the walk does not go down", "DOWN_RIGHT", always,
     "the walk steps down right from a node it has just pushed that has a right child and no left one, or " +
     "after a look at the top finds a right child"],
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
    ["a pop where the walk climbs from a link", "POP", function (s) { return s.right === "TAKE_FROM_LINK" && s.lent; },
     "{n} is past the stack's {slots} slots, not on it: the walk holds {n}'s parent, {parent}, itself, and " +
     "{parent}'s link to {n} is lent to hold {grand}, the way back up, which the walk takes from there"],
    ["a pop past the stack, the first node past it", "POP", function (s) { return s.right === "TAKE_FROM_LINK"; },
     "{n} is past the stack's {slots} slots, not on it: the walk holds {n}'s parent, {parent}, itself, and " +
     "climbs to it; no link is lent"],
    ["a pop before the push", "POP", function (s) { return s.phase === "down"; },
     "{n} is not on the path yet: the walk pushes every node it arrives at, a leaf too, before it climbs"],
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
    ["a way back taken from a link within the stack", "TAKE_FROM_LINK", function (s) { return s.right === "POP"; },
     "nothing is past the stack: the path's {depth} nodes fit in its {slots} slots, so the way back up is on " +
     "the stack"],
    ["a way back taken before the push", "TAKE_FROM_LINK", function (s) { return s.phase === "down"; },
     "{n} is not on the path yet: the walk keeps a node on the path before it climbs back from it"],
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
     "the walk climbs that way only from a node past the stack's {slots} slots, a leaf or a node it has " +
     "printed"],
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

  // The names of a table of numbers by name, by number.
  function namesOf(table) {
    var names = [];
    Object.keys(table).forEach(function (name) { names[table[name]] = name; });
    return names;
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
  // leftDone, rightDone, leaf, printed, looked, past, lent, values}, right the name of
  // that step's answer, phase "down" while the node in hand has just been
  // arrived at (and, a leaf, printed), "pushed" once it is on the path, and
  // "up" on the way back up; n the node the walk is at, the node in hand on
  // the way down, the path's end on the way up; left and rightChild its
  // children (null for none), leftDone and rightDone whether each is
  // printed, leaf whether it has neither, printed whether it is printed
  // itself, looked whether step k was a look, past whether any of the
  // path is past the stack and lent whether a link of the tree is lent to
  // it; values what the mistakes' words name, by name, parent and grand n's
  // parent and its parent. In the time of the nodes printed by then.
  function situation(model, k) {
    var ANSWER = model.kinds.ANSWER;
    var names = namesOf(ANSWER);
    var step = model.steps[k - 1];
    var done = answerOf(model, k);
    var end = model.pathEnd[k];
    var phase = done === ANSWER.PUSH || done === ANSWER.KEEP_IN_LINK ? "pushed"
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
    return {
      right: names[answerOf(model, k + 1)], phase: phase, n: n,
      left: value(node.left), rightChild: value(node.right),
      leftDone: node.left >= 0 && printed(node.left), rightDone: node.right >= 0 && printed(node.right),
      leaf: node.left < 0 && node.right < 0, printed: printed(n), looked: done === ANSWER.LOOK,
      past: model.spillDeepest[k] >= 0, lent: model.lentTop[k] >= 0,
      values: { n: node.value, left: value(node.left), right: value(node.right), slots: model.stack, depth: depth,
                parent: value(node.parent), grand: value(node.parent < 0 ? -1 : model.nodes[node.parent].parent) },
    };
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
    return { name: row[0], words: row[3].replace(/\{(\w+)\}/g, function (all, key) { return s.values[key]; }) };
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

  // The keys of the answers, in their order, and of Show me.
  var KEYS = "12345678";
  var SHOW_KEY = "s";

  // create(panel, hooks) puts the exercise on panel, the element of a
  // view's template that holds it: hooks.go(k) shows walk step k, hooks.say
  // the view's live region, hooks.keys the element whose keys answer,
  // hooks.ownKey(event) whether a key is its target's own, hooks.root the
  // view's element, marked data-try while the exercise shows, whose link
  // .to-try, where it has one, starts it, whose .try-count holds the count
  // and whose step controls .forward, .last and .play are marked disabled
  // where they would show a step not reached, and hooks.turn(on) turns it
  // on or off at the step shown, Just watch turning it off. Returns {load,
  // set, shown, limit}: load(model) starts on new data, set(on) turns the
  // exercise on or off (from the address: a start at the step shown next),
  // shown(part, k, words) returns the words the view is to say for step k
  // of part, as the exercise has it, and limit(part, k) the step the view
  // may go to for k, none past the one reached.
  //
  // A step is asked once: it counts as asked at its first answer (or Show
  // me) and as right when that first answer is; going back and forward
  // again asks nothing, the steps up to the one reached being known.
  function create(panel, hooks) {
    var t = { on: false, start: false, model: null, k: 0, part: null, reached: 0, right: 0, asked: 0,
              counted: new Set(), verdict: "", said: "", buttons: [] };
    var answers = panel.querySelector(".try-answers");
    var show = panel.querySelector(".try-show");
    var count = hooks.root.querySelector(".try-count");
    var link = hooks.root.querySelector(".to-try");
    var ahead = [".forward", ".last", ".play"].map(function (name) { return hooks.root.querySelector(name); });

    function load(model) {
      t.model = model;
      t.right = t.asked = t.reached = 0;
      t.start = true;
      t.counted = new Set();
      answers.textContent = "";
      t.buttons = model.answers.map(function (words, i) {
        var button = answers.appendChild(document.createElement("button"));
        button.type = "button";
        button.className = "try-answer";
        button.setAttribute("data-answer", i);
        button.setAttribute("aria-keyshortcuts", KEYS[i]);
        button.appendChild(document.createElement("kbd")).textContent = KEYS[i];
        button.appendChild(document.createTextNode(" " + words));
        button.addEventListener("click", function () { answer(i); });
        return button;
      });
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
      count.textContent = (last ? "The walk is done: " : "") + t.right + " of " + t.asked + " right" +
        (!last && !asking() ? "; step " + (t.k + 1) + " shown already: Forward goes to it" : "");
      var open = asking();
      t.buttons.forEach(function (button) {
        var off = !open || button.classList.contains("tried");
        button.setAttribute("aria-disabled", String(off));
      });
      show.setAttribute("aria-disabled", String(!open));
    }

    // Counts an answer (Show me is one) for the step asked, once a step: as
    // asked, and as right when this first answer is right; and posts the
    // score to a page that holds this one.
    function score(right) {
      var step = t.k + 1;
      if (!t.counted.has(step)) {
        t.counted.add(step);
        t.asked++;
        if (right) t.right++;
      }
      WalkScore.post(window, "try", t.right, t.asked, step);
    }

    // Shows the step asked, as told, and, at the walk's end, keeps the
    // focus in view on the count where it was on an answer.
    function reveal(how) {
      var step = t.k + 1;
      var inPanel = panel.contains(document.activeElement);
      t.reached = step;
      t.verdict = how;
      hooks.go(step);
      if (inPanel && step >= t.model.steps.length) count.focus();
    }

    function answer(i) {
      if (!asking() || t.buttons[i].classList.contains("tried")) return;
      var wrong = mistake(t.model, t.k, i);
      score(!wrong);
      if (!wrong) {
        reveal("Right");
        return;
      }
      // The step's words and, under them, the mistake: one live region, read
      // out whole.
      t.buttons[i].classList.add("tried");
      hooks.say.textContent = t.said + " ";
      hooks.say.appendChild(document.createElement("span")).className = "try-told";
      hooks.say.lastChild.textContent = "Not \u201C" + t.model.answers[i] + "\u201D: " + wrong.words +
        ". Try again, or Show me.";
      tell();
    }

    function showMe() {
      if (!asking()) return;
      score(false);
      reveal("Shown");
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
      // The step reached: where the exercise starts, and else the furthest
      // shown, which only an answer, the address or new data move past.
      t.reached = t.start ? k : Math.max(t.reached, k);
      t.start = false;
      if (moved) t.buttons.forEach(function (button) { button.classList.remove("tried"); });
      t.said = t.verdict ? verdict(t.model, k, t.verdict, words) : words;
      t.verdict = "";
      tell();
      return t.said;
    }

    show.addEventListener("click", showMe);
    panel.querySelector(".try-stop").addEventListener("click", function () {
      // The panel goes: the focus to the step controls, which step freely now.
      hooks.turn(false);
      if (ahead[0]) ahead[0].focus();
    });
    if (link) {
      link.addEventListener("click", function (event) {
        event.preventDefault();
        hooks.turn(true);
      });
    }
    hooks.keys.addEventListener("keydown", function (event) {
      if (!t.on || t.part !== "walk" || event.altKey || event.ctrlKey || event.metaKey || hooks.ownKey(event))
        return;
      var i = event.key.length === 1 ? KEYS.indexOf(event.key) : -1;
      if (i < 0 && event.key.toLowerCase() !== SHOW_KEY || i >= t.buttons.length) return;
      event.preventDefault();
      if (i >= 0) answer(i); else showMe();
    });
    return {
      load: load, shown: shown,
      set: function (on) { t.on = on; t.start = on; },
      limit: function (part, k) { return t.on && part === "walk" ? Math.min(k, Math.max(t.reached, 1)) : k; },
    };
  }

  return { MISTAKES: MISTAKES, KEYS: KEYS, SHOW_KEY: SHOW_KEY, answerOf: answerOf, situation: situation,
           mistake: mistake, verdict: verdict, create: create };
})();

if (typeof module !== "undefined") module.exports = WalkTry;
