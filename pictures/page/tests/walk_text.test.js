// Text from outside as the page shows it, against the program's own
// showing of the same bytes: a refused item in -q's message and in the
// page's data, an argument in a message, a FILE's name.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const WalkText = require("../walk_text.js");
const WalkState = require("../walk_state.js");

const { skip, runWhole, dataOf } = require("./program.js");

const { QUOTED, PLAIN, SHOWN_MOST, ITEM_MOST } = WalkText;
const WINDOWS = process.env.BST_WINDOWS === "1";

// The bytes of text as the page writes it: UTF-8.
const utf8 = (text) => Buffer.from(text, "utf8");
const hex = (bytes) => Buffer.from(bytes).toString("hex");
const x = (count) => "x".repeat(count);

// The program's blanks, which end an item, and what it reads as a number.
const BLANKS = new Set([0x20, 0x09, 0x0a, 0x0b, 0x0c, 0x0d]);
const NUMBER = /^[+-]?[0-9]+$/;

// What -q tells of each of items, bytes that read as one item each and no
// number: the item as its message shows it, in the order given.
function quietShown(items) {
  const input = Buffer.concat([utf8("1\n"), ...items.flatMap((item) => [Buffer.from(item), utf8("\n")]), utf8("0\n")]);
  const err = runWhole(["-q"], input).err;
  const told = [];
  for (let at = 0; at < err.length;) {
    const end = err.indexOf(0x0a, at);
    const line = err.subarray(at, end);
    const found = /^bst-postorder: item (\d+), line (\d+): (not a number|out of range): /.exec(line.toString("latin1"));
    assert.ok(found, line.toString("latin1"));
    assert.deepEqual([Number(found[1]), Number(found[2])], [told.length + 2, told.length + 2]);
    told.push({ what: found[3], shown: line.subarray(found[0].length) });
    at = end + 1;
  }
  assert.equal(told.length, items.length);
  return told;
}

// Items at the edges of the rule, as bytes.
const ITEMS = [
  ["ESC", [0x1b]],
  ["the four bytes \\x1b", utf8("\\x1b")],
  ["the quote", utf8("it's")],
  ["a backslash", utf8("a\\b")],
  ["the double quote, which stands", utf8('"a"')],
  ["NUL", [0x61, 0x00, 0x62]],
  ["DEL", [0x61, 0x7f]],
  ["a C1 control", utf8("a\u009b2J")],
  ["U+202E", utf8("a\u202Eb")],
  ["U+2069, the last bidirectional control", utf8("a\u2069b")],
  ["U+2029, a neighbour that stands", utf8("a\u2029b")],
  ["a 2-byte character", utf8("caf\u00e9")],
  ["a 4-byte character", utf8("\u{1F333}")],
  ["a lone surrogate, as UTF-8 would encode it", [0xed, 0xa0, 0x80]],
  ["a byte that begins nothing", [0x61, 0xff]],
  ["a lone continuation byte", [0x80]],
  ["an overlong slash", [0xc0, 0xaf]],
  ["past U+10FFFF", [0xf4, 0x90, 0x80, 0x80]],
  ["a character cut short, at the end", [0x63, 0xc3]],
  ["a character cut short before another", [0xe2, 0x82, 0x61]],
  ["the most bytes kept", utf8(x(ITEM_MOST))],
  ["one past the most kept", utf8(x(ITEM_MOST + 1))],
  ["a 2-byte character whole at the most", utf8(x(ITEM_MOST - 2) + "\u00e9")],
  ["a 2-byte character cut at the most", utf8(x(ITEM_MOST - 1) + "\u00e9z")],
  ["a 4-byte character cut at the most", utf8(x(ITEM_MOST - 2) + "\u{1F333}")],
  ["a 4-byte character whole at the most", utf8(x(ITEM_MOST - 4) + "\u{1F333}z")],
  ["a control cut at the most", utf8(x(ITEM_MOST - 1) + "\u202E")],
  ["bytes that begin nothing at the most", [...utf8(x(ITEM_MOST - 1)), 0xff, 0xff]],
  ["escapes to the most", Array(ITEM_MOST + 8).fill(0x01)],
  ["a number out of range", utf8("99999999999999999999")],
  ["a number out of range, cut", utf8("9".repeat(ITEM_MOST + 8))],
];

test("a refused item reads as -q tells it, and the page's data holds it so", { skip }, () => {
  const items = ITEMS.map(([, bytes]) => bytes);
  const told = quietShown(items);
  ITEMS.forEach(([name, bytes], i) => {
    assert.equal(hex(utf8(WalkText.item(Buffer.from(bytes), QUOTED))), hex(told[i].shown), name);
  });
  // The page's data: each item on its own and quoted, and the step's words
  // as -q's words.
  const input = Buffer.concat([utf8("1\n"), ...items.flatMap((item) => [Buffer.from(item), utf8("\n")]), utf8("0\n")]);
  const data = dataOf(input);
  const model = WalkState.readData(data);
  ITEMS.forEach(([name, bytes], i) => {
    const [, plain, quoted] = data.items[i + 1];
    assert.equal(plain, WalkText.item(Buffer.from(bytes), PLAIN), name);
    assert.equal(quoted, WalkText.item(Buffer.from(bytes), QUOTED), name);
    assert.equal(WalkState.growState(model, i + 2).words, `${quoted} is ${told[i].what}: refused`, name);
  });
});

test("the four bytes \\x1b and ESC read apart, and a cut is marked after the quotes", () => {
  assert.equal(WalkText.item("\\x1b", QUOTED), "'\\x5cx1b'");
  assert.equal(WalkText.item("\x1b", QUOTED), "'\\x1b'");
  assert.equal(WalkText.item("\\x1b", PLAIN), "\\x1b");
  assert.equal(WalkText.item("it's", QUOTED), "'it\\x27s'");
  assert.equal(WalkText.item(x(ITEM_MOST + 1), QUOTED), `'${x(ITEM_MOST)}'...`);
  assert.equal(WalkText.item(x(ITEM_MOST + 1), PLAIN), `${x(ITEM_MOST)}...`);
});

test("every item of one or two bytes, or of three that begin as U+202E does, reads as -q tells it", { skip }, () => {
  const items = [];
  const keep = (bytes) => {
    if (!bytes.some((b) => BLANKS.has(b)) && !NUMBER.test(Buffer.from(bytes).toString("latin1"))) items.push(bytes);
  };
  for (let a = 0; a < 256; a++) {
    keep([a]);
    for (let b = 0; b < 256; b++) {
      keep([a, b]);
      keep([0xe2, a, b]);
    }
  }
  const told = quietShown(items);
  const wrong = items.filter((bytes, i) => !utf8(WalkText.item(Buffer.from(bytes), QUOTED)).equals(told[i].shown));
  assert.deepEqual(wrong.slice(0, 10).map(hex), []);
});

// Names at the edges of the most shown, as text: none is cut where it
// is kept, so the most is the whole rule's.
const NAMES = [
  ["ESC", "a\x1bb"], ["the four bytes \\x1b", "\\x1b"], ["the quote", "it's"], ["U+202E", "a\u202Eb"],
  ["the most bytes shown", x(SHOWN_MOST)],
  ["one past the most", x(SHOWN_MOST + 1)],
  ["a 2-byte character at the most", x(SHOWN_MOST - 2) + "\u00e9"],
  ["a 2-byte character one past the most", x(SHOWN_MOST - 1) + "\u00e9"],
  ["an escape at the most", x(SHOWN_MOST - 4) + "\x01"],
  ["an escape one past the most", x(SHOWN_MOST - 3) + "\x01"],
  ["a control's escapes at the most", x(SHOWN_MOST - 12) + "\u202E"],
  ["a control's escapes one past the most", x(SHOWN_MOST - 11) + "\u202E"],
  ["a quote's escape at the most, between quotes", x(SHOWN_MOST - 4) + "'"],
  ["a quote's escape one past the most, between quotes", x(SHOWN_MOST - 3) + "'"],
];

test("an argument in a message reads as the program quotes it, cut where it cuts it", { skip }, () => {
  for (const [name, text] of NAMES) {
    const err = runWhole(["--slots=" + text], Buffer.alloc(0)).err;
    const told = /^bst-postorder: invalid slots ([^\n]*): not a whole number from 1 to \d+\n/s.exec(err.toString("latin1"));
    assert.ok(told, name);
    assert.equal(hex(utf8(WalkText.quoted(text))), hex(Buffer.from(told[1], "latin1")), name);
  }
});

test("a FILE's name reads as the program shows it on its own", { skip: skip || (WINDOWS && "a name of Windows holds none of these") }, () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "walk-text-"));
  try {
    for (const [name, text] of NAMES) {
      const err = runWhole([text], Buffer.alloc(0), scratch).err;
      // The name, then the platform's reason, after the last ": ".
      const told = err.subarray(0, err.lastIndexOf(": "));
      assert.equal(hex(utf8("bst-postorder: " + WalkText.shown(text, false, PLAIN))), hex(told), name);
    }
  } finally {
    fs.rmSync(scratch, { recursive: true });
  }
});

test("a half of a surrogate pair reads as the bytes of its code", () => {
  assert.equal(hex(WalkText.bytesOf("a\uD800b")), "61eda08062");
  assert.equal(WalkText.quoted("\uDFFF"), "'\\xed\\xbf\\xbf'");
  assert.equal(WalkText.quoted("\uD83C\uDF33"), "'\u{1F333}'");
  assert.equal(WalkText.quoted("\uDF33\uD83C"), "'\\xed\\xbc\\xb3\\xed\\xa0\\xbc'");
  assert.equal(WalkText.wellFormed("a\uD800b\uD83C\uDF33\uDFFF"), "a\uFFFDb\u{1F333}\uFFFD");
});

test("text held to its most where it was read is shown whole", () => {
  const note = "\u00e9".repeat(SHOWN_MOST);
  assert.equal(WalkText.shown(note, false, PLAIN), "\u00e9".repeat(SHOWN_MOST / 2) + "...");
  assert.equal(WalkText.shown(note, false, PLAIN, Infinity), note);
  assert.equal(WalkText.shown("a\u202Eb\u0007", false, PLAIN, Infinity), "a\\xe2\\x80\\xaeb\\x07");
});
