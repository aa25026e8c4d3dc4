// The exercise's levels: each tree does at its slots what its words say
// the program's walk does there, by the program's own trace, and the
// address's field of a level reads as a level or is dropped.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const WebLevels = require("../web_levels.js");
const WalkState = require("../../pictures/page/walk_state.js");

const { BST_PROGRAM } = process.env;

// The walk of a level as the program traces it: the path's deepest
// length, how many of its steps climb past the stack, and the most links
// lent at once.
function traced(level) {
  const args = ["-q", "-t"].concat(level.slots === null ? [] : ["--slots", String(level.slots)]);
  const done = spawnSync(BST_PROGRAM, args, { input: level.numbers + " 0\n" });
  assert.equal(done.status, 0, done.stderr.toString());
  const lines = done.stdout.toString().split("\n");
  const deep = lines.map((line) => /\((\d+) deep/.exec(line)).filter(Boolean).map((m) => Number(m[1]));
  const lent = lines.map((line) => /(\d+) links? lent/.exec(line)).filter(Boolean).map((m) => Number(m[1]));
  return { pastTheStack: deep.length, deepest: Math.max(0, ...deep), lentMost: Math.max(0, ...lent) };
}

test("the levels go from a stack never full to a deep zig-zag, each pass mark no higher than the one before",
     { skip: !BST_PROGRAM && "BST_PROGRAM names the program" }, () => {
  const levels = Array.from({ length: WebLevels.count() }, (_, i) => WebLevels.level(i + 1));
  const walks = levels.map(traced);
  assert.equal(walks[0].pastTheStack, 0, "the first level's path fits on the stack");
  walks.slice(1).forEach((walk, i) => assert.ok(walk.pastTheStack > 0, "level " + (i + 2) + " goes past the stack"));
  // Past the first node past the stack a link is lent on every level but the first.
  walks.slice(1).forEach((walk, i) => assert.ok(walk.lentMost >= 1, "level " + (i + 2) + " lends a link"));
  const last = walks[walks.length - 1];
  assert.ok(last.lentMost >= 3 && last.lentMost > Math.max(...walks.slice(0, -1).map((w) => w.lentMost)),
            JSON.stringify(walks));
  assert.deepEqual(levels.slice(1, 4).map((l) => l.slots), [3, 2, 1]);
  levels.forEach((l, i) => {
    assert.ok(l.mark > 0 && l.mark <= 1);
    if (i > 0) assert.ok(l.mark <= levels[i - 1].mark);
  });
  assert.equal(levels[3].words, "Level 4 of 5: " + levels[3].about);
});

test("a level's field reads from 1 to the last level as written, and any other of its name is dropped", () => {
  const last = WebLevels.count();
  const read = (hash) => WalkState.readAddress(hash, [WebLevels.FIELD]);
  for (const [hash, level] of [["#level=1", 1], ["#level=" + last, last], ["#walk-3&level=2&try", 2]])
    assert.deepEqual(read(hash).taken.level, { level }, hash);
  for (const field of ["level=0", "level=" + (last + 1), "level=02", "level=+2", "level", "level=2x"]) {
    const reading = read("#" + field + "&walk-1");
    assert.equal(reading.taken.level, undefined, field);
    assert.deepEqual(reading.dropped.map((d) => d.field), [field]);
  }
  assert.equal(read("#levels=2").dropped.length, 0, "another name is no level's");
  assert.equal(WebLevels.level(0), null);
  assert.equal(WebLevels.level(last + 1), null);
  assert.equal(WebLevels.field(3), "level=3");
});
