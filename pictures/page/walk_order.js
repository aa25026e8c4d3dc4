// Click the post-order: the learner clicks the tree's nodes in the order the
// walk prints them. Which node is next, why a click is wrong, the count and
// the words for them, without the page, so that node --test can call all of
// it. The order asked is the one the walk printed, model.printed, which the
// page replayed from the program's steps: nothing here works out a
// post-order of its own. The subtrees' places in that order are what a
// wrong click is told by.
"use strict";
/* exported WalkOrder */

var WalkOrder = (function () {
  // The answers at one place past which the right node is shown.
  var MISSES_MOST = 2;

  // start(model) returns an exercise on the model's tree, none answered:
  // {model, at, right, asked, misses, shown, rank, low, high}, at how many
  // nodes are numbered (the place asked about is at + 1), asked the places
  // asked, each counted once, at its first answer, and right those whose
  // first answer was right, misses the wrong answers at the place asked
  // about, shown[p] whether the node of place p + 1 was shown, not found;
  // rank[node] the node's place in the printed order, from 0, and
  // low[node] and high[node] the least and the most place in its subtree;
  // missed each place whose first answer was not right, [place, the
  // mistake's name]. The nodes come in pre-order, every parent before its
  // children, so that one pass from the last takes each subtree's places
  // in before its parent's.
  function start(model) {
    var count = model.nodes.length;
    var rank = new Int32Array(count), low = new Int32Array(count), high = new Int32Array(count);
    model.printed.forEach(function (node, place) { rank[node] = place; });
    for (var node = count - 1; node >= 0; node--) {
      var info = model.nodes[node];
      low[node] = high[node] = rank[node];
      [info.left, info.right].forEach(function (child) {
        if (child < 0) return;
        low[node] = Math.min(low[node], low[child]);
        high[node] = Math.max(high[node], high[child]);
      });
    }
    return { model: model, at: 0, right: 0, asked: 0, misses: 0, shown: new Uint8Array(count),
             rank: rank, low: low, high: high, missed: [] };
  }

  // The name of the mistake of each reason why() gives, as the score and
  // the sum of the exercise tell it.
  var MISTAKE_NAMES = {
    printed: "a node printed already", left: "a node before its left subtree",
    right: "a node before its right subtree", before: "a right subtree before the left",
    later: "a node printed later",
  };

  // mistakeName(reason) returns the name of why()'s reason's mistake.
  function mistakeName(reason) {
    return MISTAKE_NAMES[reason.reason];
  }

  // kept(quiz) returns what of quiz a reload is to keep, and resume(quiz,
  // kept) puts it back on a quiz of the same tree: the places numbered,
  // the count and the places missed. A kept record that does not fit the
  // tree is not put back.
  function kept(quiz) {
    return { at: quiz.at, right: quiz.right, asked: quiz.asked, shown: Array.from(quiz.shown), missed: quiz.missed };
  }
  function resume(quiz, record) {
    var count = quiz.model.nodes.length;
    if (!record || !(record.at >= 0 && record.at <= count) || !Array.isArray(record.shown) ||
        record.shown.length !== count || !Array.isArray(record.missed)) return false;
    quiz.at = record.at;
    quiz.right = record.right | 0;
    quiz.asked = record.asked | 0;
    quiz.shown = Uint8Array.from(record.shown);
    quiz.missed = record.missed;
    quiz.misses = 0;
    return true;
  }

  // next(quiz) returns the node asked for now, or -1 once all are numbered.
  function next(quiz) {
    return quiz.at < quiz.model.printed.length ? quiz.model.printed[quiz.at] : -1;
  }

  // The part of the subtree under child not printed yet: "none", "some",
  // or "" where it is all printed or there is no child.
  function unprinted(quiz, child) {
    if (child < 0 || quiz.high[child] < quiz.at) return "";
    return quiz.low[child] >= quiz.at ? "none" : "some";
  }

  // why(quiz, node) returns why node is not the one asked for now, or null
  // when it is: {reason, node, of, part}, reason "printed" (node has its
  // number already), "left" or "right" (a subtree of node is not all
  // printed yet), or "before" (node is in the right subtree of of, whose
  // left subtree is not all printed yet, the lowest such of above node);
  // part "none" where nothing of that subtree is printed, "some" where a
  // part of it is.
  function why(quiz, node) {
    if (node === next(quiz)) return null;
    if (quiz.rank[node] < quiz.at) return { reason: "printed", node: node, of: node, part: "" };
    var nodes = quiz.model.nodes, info = nodes[node];
    var sides = ["left", "right"];
    for (var i = 0; i < sides.length; i++) {
      var part = unprinted(quiz, info[sides[i]]);
      if (part) return { reason: sides[i], node: node, of: node, part: part };
    }
    for (var below = node, above = info.parent; above >= 0; below = above, above = nodes[above].parent) {
      var left = nodes[above].left;
      part = left === below ? "" : unprinted(quiz, left);
      if (part) return { reason: "before", node: node, of: above, part: part };
    }
    // A printed order that is a post-order leaves no other reason.
    return { reason: "later", node: node, of: node, part: "" };
  }

  // answer(quiz, node) takes node as the answer at the place asked about,
  // the place counted asked at its first answer and right only where that
  // one is, so that trying node after node until one is right counts one
  // place, not right; it returns {node, place, right, why, shown, done}: place the place it
  // answered (from 1), why as why() tells it (null for a right answer),
  // shown the node of that place where this miss was the last one let
  // before it is shown (-1 otherwise), done whether every node is numbered
  // now. A right answer, and a node shown, numbers the node of the place
  // and asks for the next; an answer once all are numbered is none: null.
  function answer(quiz, node) {
    var expected = next(quiz);
    if (expected < 0) return null;
    var outcome = { node: node, place: quiz.at + 1, right: node === expected, why: why(quiz, node), shown: -1,
                    done: false };
    var first = quiz.misses === 0;
    if (first) quiz.asked++;
    if (first && !outcome.right) quiz.missed.push([outcome.place, mistakeName(outcome.why)]);
    if (outcome.right) {
      if (first) quiz.right++;
    } else if (++quiz.misses >= MISSES_MOST) {
      outcome.shown = expected;
      quiz.shown[quiz.at] = 1;
    }
    if (outcome.right || outcome.shown >= 0) {
      quiz.at++;
      quiz.misses = 0;
    }
    outcome.done = next(quiz) < 0;
    return outcome;
  }

  // ordinal(n) returns n as an ordinal: 1st, 2nd, 3rd, 4th, 11th, 21st.
  function ordinal(n) {
    var tens = n % 100, units = n % 10;
    var suffix = tens >= 11 && tens <= 13 ? "th" : ["th", "st", "nd", "rd"][units] || "th";
    return n + suffix;
  }

  // whyWords(model, reason) returns the words for a reason why() gives.
  function whyWords(model, reason) {
    var value = function (node) { return model.nodes[node].value; };
    var yet = (reason.part === "some" ? "all " : "") + "printed yet";
    switch (reason.reason) {
      case "printed": return value(reason.node) + " is printed already";
      case "left": case "right": return value(reason.node) + "'s " + reason.reason + " subtree is not " + yet;
      case "before":
        return value(reason.node) + " is in " + value(reason.of) + "'s right subtree, and " + value(reason.of) +
          "'s left subtree is not " + yet;
      default: return value(reason.node) + " is printed later";
    }
  }

  // count(quiz) returns the count as the page shows it: "R of A right".
  function count(quiz) {
    return quiz.right + " of " + quiz.asked + " right";
  }

  // The question for the place asked about, or the end.
  function question(quiz) {
    if (next(quiz) < 0) return "That is the whole post-order: " + count(quiz) + ".";
    return "Which is printed " + ordinal(quiz.at + 1) + "?";
  }

  // words(quiz, outcome) returns what the page says after outcome, an
  // answer() of quiz, or before any answer for none: what the answer was,
  // why a wrong one is wrong, the node shown, and the question now.
  function words(quiz, outcome) {
    var model = quiz.model;
    if (!model.nodes.length) return "No numbers: the tree is empty.";
    if (!outcome) {
      return "Click the nodes in the order the walk prints them, or go to one with [ ] u l r and press Enter. " +
        question(quiz);
    }
    var value = function (node) { return model.nodes[node].value; };
    var said = outcome.right ? "Right: " + value(outcome.node) + " is printed " + ordinal(outcome.place) + "."
      : "Not " + value(outcome.node) + ": " + whyWords(model, outcome.why) + ".";
    if (outcome.shown >= 0)
      said += " The " + ordinal(outcome.place) + " is " + value(outcome.shown) + ", shown: its number in brackets.";
    else if (!outcome.right) said += " Try again.";
    return said + " " + question(quiz);
  }

  return { start: start, next: next, why: why, answer: answer, ordinal: ordinal, whyWords: whyWords,
           count: count, words: words, mistakeName: mistakeName, kept: kept, resume: resume,
           MISSES_MOST: MISSES_MOST };
})();

if (typeof module !== "undefined") module.exports = WalkOrder;
