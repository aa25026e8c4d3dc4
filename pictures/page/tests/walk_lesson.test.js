// A lesson's stops, read from the address and written back, without a
// browser: what a teacher's notes survive, what a hand-made link may get
// wrong, and where a step stands among the stops.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WalkLesson = require("../walk_lesson.js");

const { STOPS_MOST, NOTE_MOST, FIELD_MOST } = WalkLesson;
const stops = (...pairs) => pairs.map(([k, note]) => ({ k, note }));
const whys = (told) => told.map(({ entry, why }) => [entry, why]);

test("notes of any text come back as they went", () => {
  const notes = ["first push", "a, b: c", "100% & #walk-3=x+y/z?", "ça — 根 — مرحبا — 🌳👩‍🏫", "", "'quoted' (and) *starred*",
                 "trailing space ", "<b>not bold</b>", "%41 stays %41"];
  const lesson = notes.map((note, i) => ({ k: i + 1, note }));
  const field = WalkLesson.fieldOf(lesson);
  // One field: nothing in it that ends a field or an address, or splits a stop.
  assert.match(field, /^stops=[^&#\s]*$/);
  assert.equal(field.split(",").length, notes.length);
  assert.deepEqual(WalkLesson.readLesson(field, 100), { stops: lesson, told: [] });
  // As a browser hands it back, and as it is typed: spaces whole, Unicode raw.
  assert.deepEqual(WalkLesson.readStops("stops=5:first push,12:a leaf"), stops([5, "first push"], [12, "a leaf"]));
  assert.deepEqual(WalkLesson.readStops("5:%E6%A0%B9,6:根"), stops([5, "根"], [6, "根"]));
  // A stop of no note is its step alone, either way round.
  assert.equal(WalkLesson.fieldOf(stops([3, ""], [4, "x"])), "stops=3,4:x");
  assert.deepEqual(WalkLesson.readStops("stops=3,4:,5:x"), stops([3, ""], [4, ""], [5, "x"]));
  assert.equal(WalkLesson.fieldOf([]), "");
});

test("entries that name no stop are left out and told, the rest kept in step order", () => {
  const rows = [
    // [field, stops kept, entries told]
    ["stops=", [], []],
    ["stops=12:b,5:a", [[5, "a"], [12, "b"]], []],
    ["stops=05:a", [[5, "a"]], []],
    ["stops=x,5:a", [[5, "a"]], [["x", "unread"]]],
    ["stops=5:a,,6", [[5, "a"], [6, ""]], [["", "unread"]]],
    ["stops=:a,5a,-3:a,+3,3.0", [], [[":a", "unread"], ["5a", "unread"], ["-3:a", "unread"],
                                     ["+3", "unread"], ["3.0", "unread"]]],
    ["stops=5:%zz,6:%E6%A0,7:ok", [[7, "ok"]], [["5:%zz", "unread"], ["6:%E6%A0", "unread"]]],
    ["stops=0:a,22:last,23:b,99999999999999999999:c", [[22, "last"]],
     [["0:a", "none"], ["23:b", "past"], ["99999999999999999999:c", "past"]]],
    ["stops=5:first,5:second,5", [[5, "first"]], [["5:second", "again"], ["5", "again"]]],
    // A colon past the first is the note's, as a hand-made link may have it.
    ["stops=5:a:b", [[5, "a:b"]], []],
  ];
  for (const [field, kept, told] of rows) {
    const lesson = WalkLesson.readLesson(field, 22);
    assert.deepEqual(lesson.stops, stops(...kept), field);
    assert.deepEqual(whys(lesson.told), told, field);
  }
});

test("the caps: stops, a note's characters, the field's length", () => {
  // Stops past the most, in the field's order, whatever their steps.
  const many = Array.from({ length: STOPS_MOST + 2 }, (_, i) => String(STOPS_MOST + 2 - i)).join(",");
  const read = WalkLesson.readLesson("stops=" + many, 1000);
  assert.equal(read.stops.length, STOPS_MOST);
  assert.deepEqual(whys(read.told), [["2", "many"], ["1", "many"]]);
  assert.deepEqual(read.stops.map((stop) => stop.k), Array.from({ length: STOPS_MOST }, (_, i) => i + 3));
  // A note's characters counted as code points; one too many cut, the stop kept.
  const trees = "🌳".repeat(NOTE_MOST);
  assert.deepEqual(WalkLesson.readLesson("stops=1:" + encodeURIComponent(trees), 9).told, []);
  const long = WalkLesson.readLesson("stops=1:" + encodeURIComponent(trees + "x") + ",2:y", 9);
  assert.deepEqual(long.stops, stops([1, trees], [2, "y"]));
  assert.deepEqual(long.told.map((told) => told.why), ["cut"]);
  // The field's length in the address: a stop past it is left out, a
  // shorter one after it still fits.
  const big = "%E6%A0%B9".repeat(NOTE_MOST);
  const entries = Array.from({ length: 10 }, (_, i) => i + 1 + ":" + big).concat(["11:short"]);
  const capped = WalkLesson.readLesson("stops=" + entries.join(","), 100);
  const fitted = Math.floor((FIELD_MOST - "stops=".length) / (big.length + 4));
  assert.deepEqual(capped.stops.map((stop) => stop.k), Array.from({ length: fitted }, (_, i) => i + 1).concat([11]));
  assert.ok(capped.told.length === 10 - fitted && capped.told.every((told) => told.why === "long"));
  assert.ok(WalkLesson.fieldOf(capped.stops).length <= FIELD_MOST);
});

test("Stop here: a stop added in its place, a note replaced, the caps held", () => {
  let lesson = [];
  for (const [k, note] of [[12, "a leaf"], [5, "first push"], [9, "x"], [5, "the first push"]])
    lesson = WalkLesson.withStop(lesson, k, note).stops;
  assert.deepEqual(lesson, stops([5, "the first push"], [9, "x"], [12, "a leaf"]));
  assert.deepEqual(WalkLesson.withoutStop(lesson, 9), stops([5, "the first push"], [12, "a leaf"]));
  assert.deepEqual(WalkLesson.withoutStop(lesson, 7), lesson);
  // A half of a surrogate pair, which no address carries, as U+FFFD.
  for (const [typed, kept] of [["a\uD83Cb", "a\uFFFDb"], ["\uDF33x", "\uFFFDx"], ["x\uD83C", "x\uFFFD"],
                               ["\uDF33\uD83C", "\uFFFD\uFFFD"], ["\uD83C\uDF33", "\uD83C\uDF33"]]) {
    const added = WalkLesson.withStop([], 3, typed).stops;
    assert.deepEqual(added, stops([3, kept]), JSON.stringify(typed));
    assert.deepEqual(WalkLesson.readStops(WalkLesson.fieldOf(added)), added);
  }
  const cut = WalkLesson.withStop([], 3, "x".repeat(NOTE_MOST + 5));
  assert.deepEqual([cut.why, cut.stops[0].note.length], ["cut", NOTE_MOST]);
  // At the most stops a new one is refused, the note of one there replaced.
  const full = Array.from({ length: STOPS_MOST }, (_, i) => ({ k: i + 1, note: "" }));
  assert.deepEqual(WalkLesson.withStop(full, STOPS_MOST + 1, "more"), { stops: full, why: "many" });
  assert.equal(WalkLesson.withStop(full, 1, "new").stops[0].note, "new");
  // A stop that would make the field too long is refused.
  let room = [];
  for (let k = 1; ; k++) {
    const added = WalkLesson.withStop(room, k, "根".repeat(NOTE_MOST));
    if (added.why) {
      assert.equal(added.why, "long");
      assert.equal(added.stops, room);
      break;
    }
    room = added.stops;
  }
  assert.ok(WalkLesson.fieldOf(room).length <= FIELD_MOST);
});

test("where a step stands, and the stops before and after it", () => {
  const lesson = stops([5, "a"], [12, "b"], [20, "c"]);
  const rows = [
    // [step, words, the stop before, the stop after]
    [1, "before stop 1", 0, 5],
    [5, "stop 1 of 3", 0, 12],
    [6, "between stops 1 and 2", 5, 12],
    [12, "stop 2 of 3", 5, 20],
    [20, "stop 3 of 3", 12, 0],
    [21, "after stop 3", 20, 0],
  ];
  for (const [k, words, before, after] of rows) {
    assert.equal(WalkLesson.placeWords(lesson, k), words, `step ${k}`);
    assert.equal(WalkLesson.stopFrom(lesson, k, -1), before, `step ${k}`);
    assert.equal(WalkLesson.stopFrom(lesson, k, 1), after, `step ${k}`);
  }
  assert.deepEqual(WalkLesson.placeOf(lesson, 12), { at: 1, before: 1 });
  assert.equal(WalkLesson.placeWords([], 3), "");
  assert.equal(WalkLesson.stopFrom([], 3, 1), 0);
});

test("the lesson's field in an address, among the others", () => {
  const lesson = stops([5, "a b"]);
  const rows = [
    // [address, with the lesson]
    ["", "#stops=5:a%20b"],
    ["#walk-3", "#walk-3&stops=5:a%20b"],
    ["#n=1%202&stops=9&walk-3", "#n=1%202&stops=5:a%20b&walk-3"],
    ["#stops=1&embed&stops=2", "#stops=5:a%20b&embed"],
  ];
  for (const [hash, withLesson] of rows) assert.equal(WalkLesson.withStops(hash, lesson), withLesson, hash);
  assert.equal(WalkLesson.withStops("#stops=1&walk-3", []), "#walk-3");
  assert.ok(WalkLesson.FIELD.claims("stops=1") && !WalkLesson.FIELD.claims("stopsx=1"));
  assert.equal(WalkLesson.FIELD.read("stops=1:a"), "1:a");
});
