// The page's fields for teachers and the line that frames the page, without
// a browser.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WalkState = require("../walk_state.js");
const WalkEmbed = require("../walk_embed.js");

// The src of an embed line, its attribute's references undone.
function srcOf(line) {
  const match = /^<iframe src="([^"]*)" [^\n<>]*><\/iframe>$/.exec(line);
  assert.ok(match, line);
  return match[1].replace(/&quot;/g, '"').replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");
}

test("the page's own fields: embed and large, read as settings alone", () => {
  const rows = [
    // [hash, taken, dropped: [field, why]]
    ["#embed&walk-5", { step: { part: "walk", k: 5 }, embed: true }, []],
    ["#large&embed&grow-2", { step: { part: "grow", k: 2 }, embed: true, large: true }, []],
    ["#embed=1&large&large", { large: true }, [["embed=1", "unread"], ["large", "again"]]],
    ["#embedded&larger", {}, []],
  ];
  for (const [hash, taken, dropped] of rows) {
    const reading = WalkState.readAddress(hash, WalkState.FIELDS);
    assert.deepEqual(reading.taken, taken, hash);
    assert.deepEqual(reading.dropped.map((d) => [d.field, d.why]), dropped, hash);
  }
});

test("a setting put in the address where its field was, or before the step", () => {
  const large = WalkEmbed.kind("large");
  const rows = [
    // [hash, field or null, result]
    ["#walk-3", "large", "#large&walk-3"],
    ["#n=1&walk-3", "large", "#n=1&large&walk-3"],
    ["#n=1", "large", "#n=1&large"],
    ["", "large", "#large"],
    ["#embed&large&walk-3", null, "#embed&walk-3"],
    ["#large=x&embed&large&walk-3", "large", "#large&embed&walk-3"],
    ["#large", null, "#"],
  ];
  for (const [hash, field, want] of rows) assert.equal(WalkState.withField(hash, large, field), want, hash);
});

test("the embed code: one line, its src the address with embed, quoted for its attribute", () => {
  const rows = [
    // [the page's address, its hash, the src the line holds]
    ["https://course.example/bst/walk.html#walk-5", "#walk-5", "https://course.example/bst/walk.html#embed&walk-5"],
    ["https://x.example/p.html?a=1&b=2#old", "#embed&walk-2", "https://x.example/p.html?a=1&b=2#embed&walk-2"],
    ["http://x.example/web.html", "#n=5,3,8&large&walk-7",
     "http://x.example/web.html#n=5,3,8&large&embed&walk-7"],
    ["https://x.example/a\"b<c>.html", "#grow-1", "https://x.example/a\"b<c>.html#embed&grow-1"],
    ["https://x.example/", "#stops=5:first%20push&walk-5", "https://x.example/#stops=5:first%20push&embed&walk-5"],
  ];
  for (const [href, hash, src] of rows) {
    const code = WalkEmbed.embedCode(href, hash);
    assert.equal(code.src, src, href);
    assert.equal(srcOf(code.line), src, href);
    assert.doesNotMatch(code.line, /\n/);
    assert.match(code.line, /width="\d+" height="\d+" title="[^"]+"/);
  }
  // The attribute holds no quote, < or > of its own, and & only as a reference.
  const line = WalkEmbed.embedCode("https://x.example/a\"b<c>.html?p=1&q=2", "#walk-1").line;
  assert.doesNotMatch(/src="([^"]*)"/.exec(line)[1], /[<>]|&(?!amp;|quot;|lt;|gt;)/);
});

test("a page opened as a file: the file's name for src, and the words to serve it with the course page", () => {
  const code = WalkEmbed.embedCode("file:///home/t/My%20tree.html#walk-3", "#walk-3");
  assert.equal(code.src, "My%20tree.html#embed&walk-3");
  assert.match(code.note, /cannot frame a file/);
  assert.match(code.note, /My tree\.html/);
  // The name is text from outside, shown as the program shows a FILE's name.
  assert.match(WalkEmbed.embedCode("file:///t/a%E2%80%AEb%07's.html", "#walk-3").note,
               / put a\\xe2\\x80\\xaeb\\x07's\.html on /);
  assert.doesNotMatch(WalkEmbed.embedCode("https://x.example/t.html", "#walk-3").note, /cannot frame/);
  // An address that leaves the numbers out frames no tree, and says so.
  assert.match(WalkEmbed.embedCode("https://x.example/w.html", "#numbers-left-out=0123abcd&walk-3").note,
               /shows no tree/);
});

test("large text drawn anywhere but in a frame too small for it", () => {
  const { w, h } = WalkEmbed.LARGE_FRAME;
  const rows = [
    // [taken, window's width, height, drawn]
    [{ large: true }, 320, 240, true],
    [{ large: true, embed: true }, w, h, true],
    [{ large: true, embed: true }, w - 1, 2000, false],
    [{ large: true, embed: true }, 2000, h - 1, false],
    [{ large: true, embed: true }, WalkEmbed.FRAME.w, WalkEmbed.FRAME.h, false],
    [{ embed: true }, 2000, 2000, false],
  ];
  for (const [taken, width, height, drawn] of rows)
    assert.equal(WalkEmbed.largeFits(taken, width, height), drawn, JSON.stringify([taken, width, height]));
});
