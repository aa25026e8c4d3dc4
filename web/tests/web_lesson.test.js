// A lesson in the web page's address, which also holds the numbers: the
// longest lesson leaves them room for a link of 1000 numbers at random,
// and the address stays within the page's limit whatever the numbers.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WebProgram = require("../web_program.js");
const WalkLesson = require("../../pictures/page/walk_lesson.js");

// A lesson as long as its field may be, of notes that percent-encoding
// makes nine times their length, each the longest that fits.
function longestLesson() {
  let lesson = [];
  for (let k = 1; ; k++) {
    let length = WalkLesson.NOTE_MOST, added;
    while ((added = WalkLesson.withStop(lesson, k, "根".repeat(length))).why && length > 0) length--;
    if (added.why) return lesson;
    lesson = added.stops;
  }
}

test("the longest lesson and 1000 numbers at random fit one link", () => {
  const hash = WalkLesson.withStops("#walk-99999", longestLesson());
  assert.ok(hash.length > WalkLesson.FIELD_MOST);
  let seed = 7;
  const random = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
  for (const count of [1000, 3000]) {
    const numbers = WebProgram.example("random", 20, count, random);
    const address = WebProgram.addressWith(hash, numbers);
    assert.ok(address.address.length <= WebProgram.ADDRESS_MOST, `${count} numbers`);
    assert.equal(WalkLesson.readLesson(address.address.split("&").find(WalkLesson.FIELD.claims), 99999).told.length, 0);
    if (count === 1000) assert.ok(address.holds, "1000 numbers left out");
  }
});
