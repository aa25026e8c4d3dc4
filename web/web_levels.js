// The levels of "What does the walk do next?" on the web page: a tree and
// a count of the stack's slots each, from a small tree whose path always
// fits on the stack, through a stack of 3, 2 and 1 slots that the walk
// must go past, to a deep zig-zag, each with the share of its steps a
// learner must get right to pass it. The address's "level=N" names one.
// No drawing here, so that node --test reads it as the page does.
"use strict";
/* exported WebLevels */

var WebLevels = (function () {
  // Each level: its numbers, the stack's slots (null: the program's own),
  // its pass mark (a share of the steps asked), and what it is about, in a
  // few words after "Level N of M: ".
  var LEVELS = [
    { numbers: "50 30 70 20 40 60 80", slots: null, mark: 0.8,
      about: "a small tree, its path always on the stack" },
    { numbers: "15 8 22 4 11 9 10 30", slots: 3, mark: 0.75,
      about: "a stack of 3 slots: the first nodes past it" },
    { numbers: "40 20 60 10 30 50 70 25 35", slots: 2, mark: 0.75,
      about: "a stack of 2 slots: a link lent" },
    { numbers: "30 20 40 10 25 35 50", slots: 1, mark: 0.7,
      about: "a stack of 1 slot: links lent on either side" },
    { numbers: "10 90 20 80 30 70 40 60 50", slots: 3, mark: 0.7,
      about: "a deep zig-zag: link after link lent and taken back" },
  ];
  var PREFIX = "level=";

  // The address's kind of field for a level, for WalkState.readAddress:
  // "level=N", N from 1 to the count of levels as written (no sign, no
  // leading zero), reads as {level: N}; any field named level is of the
  // kind, so that "level=0" is dropped, not kept.
  var FIELD = {
    name: "level", shape: "level=N",
    claims: function (field) { return field === "level" || field.indexOf(PREFIX) === 0; },
    read: function (field) {
      var match = /^level=([1-9][0-9]*)$/.exec(field);
      var n = match ? Number(match[1]) : 0;
      return n >= 1 && n <= LEVELS.length ? { level: n } : null;
    },
  };

  // level(n) returns level n, 1 to count(), as {n, of, numbers, slots,
  // mark, about, words}: words "Level N of M: " and what it is about.
  // null for any other n.
  function level(n) {
    var row = LEVELS[n - 1];
    if (!row || n !== Math.floor(n)) return null;
    return { n: n, of: LEVELS.length, numbers: row.numbers, slots: row.slots, mark: row.mark, about: row.about,
             words: "Level " + n + " of " + LEVELS.length + ": " + row.about };
  }

  function count() { return LEVELS.length; }

  // field(n) returns the address's field of level n.
  function field(n) { return PREFIX + n; }

  return { FIELD: FIELD, level: level, count: count, field: field };
})();

if (typeof module === "object") module.exports = WebLevels;
