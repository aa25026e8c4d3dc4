// The program inside the web page, under Node as the page runs it, against
// the program built for this machine: BST_WEB_WASM names the module,
// BST_WEB_PAGE the page that holds it and BST_PROGRAM the native program
// (the web test build gives all three).
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const { spawnSync } = require("node:child_process");
const WebProgram = require("../web_program.js");
const WalkState = require("../../pictures/page/walk_state.js");
const WalkText = require("../../pictures/page/walk_text.js");

const { BST_WEB_WASM, BST_WEB_PAGE, BST_PROGRAM } = process.env;
const skip = !(BST_WEB_WASM && BST_PROGRAM && BST_WEB_PAGE) &&
  "BST_WEB_WASM, BST_WEB_PAGE and BST_PROGRAM name the programs and the page";
const program = skip ? null : WebProgram.compile(fs.readFileSync(BST_WEB_WASM));

// What the native program does on input with args: {status, out, err}.
function native(args, input) {
  const done = spawnSync(BST_PROGRAM, args, { input, maxBuffer: 1 << 28 });
  return { status: done.status, out: done.stdout, err: done.stderr };
}

// What the module does, in the same terms.
async function web(args, input, memoryMost) {
  const done = await WebProgram.run(await program, ["bst-postorder", ...args], input, memoryMost);
  assert.equal(done.trap, null);
  return { status: done.status, out: Buffer.from(done.out), err: Buffer.from(done.err) };
}

// The style and scripts of the page of --html, as the web page carries
// them, for the page the module writes: its elements of ids page-style and
// page-script, their text as it stands in the file.
const parts = BST_WEB_PAGE ? (() => {
  const page = fs.readFileSync(BST_WEB_PAGE);
  const text = (open, close) => {
    const at = page.indexOf(open) + open.length;
    return page.subarray(at, page.indexOf(close, at));
  };
  return { style: text('<style id="page-style">', "</style>"), script: text('<script id="page-script">', "</script>") };
})() : null;

// What the module does, its page of --html filled from the web page's
// style and scripts as the web page fills it.
async function webFilled(args, input) {
  const got = await web(args, input);
  return args.includes("--html") ? { ...got, out: Buffer.from(WebProgram.pageFilled(got.out, parts)) } : got;
}

async function sameAsNative(args, input, what) {
  const want = native(args, input);
  const got = await webFilled(args, input);
  assert.equal(got.status, want.status, what);
  assert.equal(got.err.toString("latin1"), want.err.toString("latin1"), what);
  assert.ok(got.out.equals(want.out), `${what}: what ${args.join(" ")} wrote differs`);
}

const numbers = (values) => Buffer.from(values.join(" "));
const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

const TABLE = [
  ["no input", ""],
  ["only the 0 that ends it", "0\n"],
  ["the worked example", "50 30 70 20 40\n"],
  ["a chain past the stack, right", numbers(range(1, 25))],
  ["a chain past the stack, left", numbers(range(1, 25).reverse())],
  // Bytes as they stand, so that the module reads the UTF-8 of é and a byte
  // that no UTF-8 has.
  ["refusals and a repeat, on lines of their own",
    Buffer.from("5\nx\n3 5\n--1 +7 0x1F 3.0\ncaf\xc3\xa9 \xff\x01\n8 0 9\n", "latin1")],
  ["out of range, both ways", "2147483647 -2147483648 2147483648 -2147483649 99999999999999999999\n"],
  ["carriage returns and every blank", "5\r\n3\t8\v1\f9  \n\n4"],
  ["more than a page takes", numbers(range(1, 10001))],
  // The data holds the items, and so the text of the marks that the
  // module's page has in place of its style and scripts.
  ["items that are the page's marks", "5 /*bst:style*/ 3 /*bst:script*/\n8 /*bst:data*/ 1\n"],
];

test("the module writes what the program does, byte for byte", { skip }, async () => {
  for (const [what, input] of TABLE) {
    for (const args of [["--html"], ["-q"], [], ["--html", "--slots", "3"], ["--slots", "1"]])
      await sameAsNative(args, Buffer.from(input), what);
  }
});

// Inputs drawn at random: numbers, refused items and zeros between any of
// the blanks, now and then a sorted run past the stack.
function randomInput(random) {
  const items = [];
  const junk = ["x", "-", "+3", "1e5", "2147483648", "\xc3\xa9", "12a"];
  const count = Math.floor(random() * 120);
  for (let i = 0; i < count; i++) {
    const pick = random();
    if (pick < 0.05) {
      const start = Math.floor(random() * 1000);
      const run = range(start, start + 20 + Math.floor(random() * 15));
      items.push(...(random() < 0.5 ? run : run.reverse()));
    } else if (pick < 0.12) items.push(junk[Math.floor(random() * junk.length)]);
    else if (pick < 0.13) items.push(0);
    else items.push(Math.floor(random() * 400) - 200);
  }
  const blanks = [" ", "\n", "\t", "\r\n", "  "];
  return Buffer.from(items.map((item) => item + blanks[Math.floor(random() * blanks.length)]).join(""), "latin1");
}

// A small generator of its own, so that a failing case comes back.
function seeded(seed) {
  return () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648;
  };
}

test("on random inputs too", { skip }, async () => {
  const random = seeded(26);
  for (let k = 0; k < 300; k++) {
    const input = randomInput(random);
    for (const args of [["--html"], ["-q"]]) await sameAsNative(args, input, `case ${k}: ${input.toString("latin1")}`);
  }
});

test("out of memory at a small ceiling is the program's own message", { skip }, async () => {
  const input = numbers(range(1, 300000).map((v) => (v * 7919) % 1000003));
  const done = await web(["-q"], input, 4 << 20);
  assert.equal(done.status, 1);
  assert.equal(done.err.toString(), "bst-postorder: out of memory\n");
  // The values of the tree read so far, printed still.
  assert.ok(done.out.length > 0);
  assert.deepEqual(await web(["-q"], numbers([5, 3, 8]), 4 << 20),
                   { status: 0, out: Buffer.from("3 8 5\n"), err: Buffer.alloc(0) });
});

// A module of a few bytes that exits with what a call the shim does not
// know returns, negated: a system call of emscripten's beyond the few the
// program makes today, as another build might import.
function moduleCallingTheUnknown() {
  const name = (text) => [text.length, ...Buffer.from(text)];
  const section = (id, ...body) => [id, body.length, ...body];
  const I32 = 0x7f;
  return new Uint8Array([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    // () -> i32, (i32) -> (), () -> ()
    ...section(1, 3, 0x60, 0, 1, I32, 0x60, 1, I32, 0, 0x60, 0, 0),
    ...section(2, 3,
      ...name("env"), ...name("memory"), 2, 0, 1,
      ...name("env"), ...name("__syscall_unheard_of"), 0, 0,
      ...name("wasi_snapshot_preview1"), ...name("proc_exit"), 0, 1),
    ...section(3, 1, 2),
    ...section(7, 1, ...name("_start"), 0, 2),
    // proc_exit(0 - unheard_of())
    ...section(10, 1, 9, 0, 0x41, 0, 0x10, 0, 0x6b, 0x10, 1, 0x0b),
  ]);
}

test("a call the shim does not know is told there is no such call", async () => {
  const done = await WebProgram.run(await WebProgram.compile(moduleCallingTheUnknown()), ["x"],
    new Uint8Array(0));
  assert.deepEqual([done.status, done.trap], [52, null]);
});

test("the page holds the module whole", { skip: skip || (!BST_WEB_PAGE && "BST_WEB_PAGE names the page") }, () => {
  const page = fs.readFileSync(BST_WEB_PAGE, "utf8");
  const base64 = /<script type="application\/octet-stream" id="program">([^<]*)<\/script>/.exec(page)[1];
  assert.ok(Buffer.from(WebProgram.bytesOfBase64(base64)).equals(fs.readFileSync(BST_WEB_WASM)));
});

test("the page carries its style and scripts once, and the module none of them", { skip }, () => {
  const [page, wasm] = [fs.readFileSync(BST_WEB_PAGE), fs.readFileSync(BST_WEB_WASM)];
  for (const [name, text] of Object.entries(parts)) {
    assert.ok(text.length > 10000, `the page's ${name}: ${text.length} bytes`);
    assert.equal(page.indexOf(text), page.lastIndexOf(text), `the page holds its ${name} twice`);
    for (const at of [0, 0.5, 0.9]) {
      const piece = text.subarray(Math.floor(text.length * at), Math.floor(text.length * at) + 256);
      assert.equal(wasm.indexOf(piece), -1, `the module holds the page's ${name}, at ${at}`);
    }
  }
});

test("the numbers in the address, and back", () => {
  const rows = [
    // text, its field, the text it gives back
    ["50 30 70 20 40", "n=50,30,70,20,40", "50 30 70 20 40"],
    ["50  30\t70\r\n20\n\n40\n\n", "n=50,30,70;20;;40", "50 30 70\n20\n\n40"],
    ["", "n=", ""],
    ["caf\u00e9 a,b x;y 1&2 50%", "n=caf%C3%A9,a%2Cb,x%3By,1%262,50%25", "caf\u00e9 a,b x;y 1&2 50%"],
  ];
  for (const [text, field, back] of rows) {
    assert.equal(WebProgram.numbersField(text), field);
    assert.equal(WebProgram.numbersOfAddress("#" + field + "&walk-9"), back);
    assert.equal(WebProgram.numbersOfAddress("#walk-9&" + field), back);
  }
  assert.equal(WebProgram.numbersOfAddress("#walk-9"), null);
  assert.equal(WebProgram.numbersOfAddress("#n=%E0%A4%A"), null, "a broken escape");
});

// A generator of 32 bits of state, exact in doubles, for lists of
// thousands of different numbers.
function seeded32(seed) {
  return () => {
    seed = (Math.imul(seed ^ (seed >>> 15), 0x2c1b3c6d) + 0x9e3779b9) >>> 0;
    seed ^= seed << 13; seed >>>= 0;
    seed ^= seed >>> 17;
    seed ^= seed << 5; seed >>>= 0;
    return seed / 4294967296;
  };
}

// The numbers text as the address gives it back: its lines and items.
const canonical = (text) => WebProgram.linesOf(WalkText.wellFormed(text)).map((l) => l.join(" ")).join("\n");

const PACKED = [
  ["1000 numbers at random", WebProgram.example("random", 20, 1000, seeded32(1))],
  ["10^4 numbers at random", WebProgram.example("random", 20, 10000, seeded32(2))],
  ["10^4 ascending", WebProgram.example("ascending", 20, 10000)],
  ["a chain down past the stack", WebProgram.example("down", 20)],
  ["the extremes and their neighbours", "2147483647 -2147483648 -2147483647 2147483646 0 -1 1\n" +
    "2147483648 -2147483649 99999999999999999999 -0 +0 00 +7 007 1e3 0x1F"],
  ["one far from the rest", "5 3 8 -2147483648 4 2147483647 6"],
  ["an ascending run and a few out of line", WebProgram.example("ascending", 20, 9000) + " 0 5 -3"],
  ["words, escapes and lines", "5\nx\n3 5\n--1 +7 0x1F 3.0\ncaf\u00e9 \u00ff\u0001 \u4e2d\u6587 \ud83c\udf33\n\n\n8 0 9\n\n"],
  ["a NUL and a lone surrogate", "5 a\u0000b \ud800 3 \udc00x"],
  ["no numbers", ""],
  ["blanks alone", " \t\n\r\n  \n"],
];

test("the packed numbers, and back: the program reads the same", { skip }, () => {
  for (const [what, text] of PACKED) {
    const field = WebProgram.packedField(text);
    assert.match(field, /^p=[A-Za-z0-9_-]+$/, what);
    const numbers = WebProgram.readAddress("#" + field + "&walk-9").taken.numbers;
    assert.equal(numbers.text, canonical(text), what);
    for (const args of [["--html"], ["-q"]]) {
      const [want, got] = [native(args, Buffer.from(text)), native(args, Buffer.from(numbers.text))];
      assert.ok(got.out.equals(want.out) && got.err.equals(want.err), `${what}: ${args}`);
    }
  }
});

test("a packed field cut short or damaged is not read as other numbers", () => {
  const text = WebProgram.example("random", 20, 1000, seeded32(3));
  const field = WebProgram.packedField(text);
  for (let length = 2; length < field.length; length++) {
    const reading = WebProgram.readAddress("#" + field.slice(0, length) + "&walk-9");
    assert.equal(reading.taken.numbers, undefined, `cut to ${length}`);
    assert.equal(reading.dropped.length, 1);
  }
  for (const bad of ["p=", "p=A", "p=" + field.slice(2) + "A", "p=" + field.slice(2, 40) + "*", "p=////"])
    assert.equal(WebProgram.readAddress("#" + bad).taken.numbers, undefined, bad);
});

test("an address: readable while short, packed past it, left out past what it holds", () => {
  const row = (hash, text) => {
    const { unknownLeftOut, ...address } = WebProgram.addressWith(hash, text);
    assert.deepEqual(unknownLeftOut, [], hash);
    return address;
  };
  assert.deepEqual(row("#n=1,2&walk-9", "5 3"), { address: "#n=5,3&walk-9", holds: true, form: "n" });
  assert.deepEqual(row("", "5"), { address: "#n=5", holds: true, form: "n" });
  assert.deepEqual(row("#p=AAAA&embed&numbers-left-out=00000000&walk-2", "50 30\n70"),
                   { address: "#n=50,30;70&embed&walk-2", holds: true, form: "n" });
  // Words pack longer than they read.
  const words = Array.from({ length: 300 }, (_, i) => "w" + i).join(" ");
  assert.equal(row("#walk-1", words).form, "n");
  const thousand = WebProgram.example("random", 20, 1000, seeded32(4));
  const packed = row("#walk-9", thousand);
  assert.equal(packed.form, "p");
  assert.ok(packed.address.length <= WebProgram.ADDRESS_MOST);
  assert.equal(WebProgram.numbersOfAddress(packed.address), thousand);
  // A few integers out of line cost their own bits, not every other's.
  const run = WebProgram.example("ascending", 20, 9000);
  const outOfLine = row("#walk-9", run + " 0 5 -3");
  assert.equal(outOfLine.form, "p");
  assert.ok(outOfLine.address.length < row("#walk-9", run).address.length + 20);
  const tenThousand = WebProgram.example("random", 20, 10000, seeded32(5));
  const out = row("#walk-9", tenThousand);
  assert.deepEqual(out, { address: "#numbers-left-out=" + WebProgram.fingerprint(tenThousand) + "&walk-9",
                          holds: false, form: "left-out" });
  assert.deepEqual(WebProgram.readAddress(out.address).taken,
                   { numbers: { leftOut: WebProgram.fingerprint(tenThousand) }, step: { part: "walk", k: 9 } });
  assert.notEqual(WebProgram.fingerprint(tenThousand), WebProgram.fingerprint(tenThousand + " 1"));
  assert.equal(WebProgram.fingerprint("5  3\n"), WebProgram.fingerprint("5 3"));
  // Up to the length and not past it, with room for any step's field.
  const values = WebProgram.example("random", 20, 10000, seeded32(6)).split(" ");
  let low = 1000;
  let high = 10000;
  while (high - low > 1) {
    const middle = (low + high) >> 1;
    if (row("#walk-1", values.slice(0, middle).join(" ")).holds) low = middle;
    else high = middle;
  }
  const most = row("#walk-1", values.slice(0, low).join(" "));
  assert.ok(most.address.length > WebProgram.ADDRESS_MOST - 40, most.address.length);
  assert.ok(WalkState.addressOf("walk", 99999, most.address).length <= WebProgram.ADDRESS_MOST);
  assert.equal(row("#walk-1", values.slice(0, low + 1).join(" ")).holds, false);
  // A paste of millions is told apart at once, without packing it.
  const huge = "1 ".repeat(3e6);
  assert.equal(row("#walk-1", huge).form, "left-out");
});

test("the address's fields, by one rule", () => {
  const valid = WebProgram.packedField("5 3 8");
  const rows = [
    // address, what is taken, the fields dropped, the fields kept
    ["#n=5,3&walk-9", { numbers: { text: "5 3" }, step: { part: "walk", k: 9 } }, [], []],
    ["", {}, [], []],
    ["#n=1,2&n=3&p=" + valid.slice(2), { numbers: { text: "1 2" } },
     [["n=3", "numbers", "again"], [valid, "numbers", "again"]], []],
    ["#walk-4&walk-9&grow-2", { step: { part: "walk", k: 4 } },
     [["walk-9", "step", "again"], ["grow-2", "step", "again"]], []],
    ["#walk--3&walk-5", { step: { part: "walk", k: 5 } }, [["walk--3", "step", "unread"]], []],
    ["#walk&grow-x&walk-", {}, [["walk", "step", "unread"], ["grow-x", "step", "unread"],
                               ["walk-", "step", "unread"]], []],
    ["#n=%E0%A4%A&" + valid, { numbers: { text: "5 3 8" } }, [["n=%E0%A4%A", "numbers", "unread"]], []],
    ["#numbers-left-out=12ab&numbers-left-out=0123abcd", { numbers: { leftOut: "0123abcd" } },
     [["numbers-left-out=12ab", "numbers", "unread"]], []],
    // What the page does not know stays, in its order.
    ["#holder=1&walk-3&n&ordering&walking-1&slotsy", { step: { part: "walk", k: 3 } }, [],
     ["holder=1", "n", "ordering", "walking-1", "slotsy"]],
    // The view's own fields are read by its own rows, and said by the
    // page's words when they do not read.
    ["#n=1&order&order=in", { numbers: { text: "1" }, order: true }, [["order=in", "order", "unread"]], []],
    ["#n=1&try&walk-2", { numbers: { text: "1" }, try: true, step: { part: "walk", k: 2 } }, [], []],
  ];
  for (const [hash, taken, dropped, kept] of rows) {
    const reading = WebProgram.readAddress(hash);
    assert.deepEqual(reading.taken, taken, hash);
    assert.deepEqual(reading.dropped.map((d) => [d.field, d.kind, d.why]), dropped, hash);
    assert.deepEqual(reading.kept, kept, hash);
    assert.equal(WebProgram.droppedWords(reading.dropped).length, dropped.length);
  }
  const twice = "#walk-9&embed&walk-9&n=%&walk--3";
  assert.equal(WebProgram.withoutDropped(twice, WebProgram.readAddress(twice)), "#walk-9&embed");
  assert.deepEqual(WebProgram.droppedWords(WebProgram.readAddress("#order=in&order&order").dropped), [
    "The address's 'order=in' does not read: left out.",
    "The address's 'order' is a second field of its kind: left out, the first is read.",
  ]);
  assert.deepEqual(WebProgram.droppedWords(WebProgram.readAddress("#walk--3&n=1&n=2").dropped), [
    "The address's 'walk--3' names no step: left out.",
    "The address names a second numbers in 'n=2': left out, the first is read.",
  ]);
});

test("a field left out is quoted as the program quotes a name", () => {
  // Controls and bidirectional controls as their bytes, the quote and the
  // backslash too, and a field too long for a line cut, the cut after the
  // quotes: at the most shown, and one past it.
  const words = (hash) => WebProgram.droppedWords(WebProgram.readAddress(hash, 20).dropped, 20);
  assert.deepEqual(words("#n=1,2&slots=\u202E5\u0007&n=3"), [
    "The address's 'slots=\\xe2\\x80\\xae5\\x07' names no count of the stack's slots from 1 to 20: left out, " +
      "the stack has 20.",
    "The address names a second numbers in 'n=3': left out, the first is read.",
  ]);
  assert.deepEqual(words("#walk-it's&walk-a\\b"), [
    "The address's 'walk-it\\x27s' names no step: left out.",
    "The address's 'walk-a\\x5cb' names no step: left out.",
  ]);
  const most = WalkText.SHOWN_MOST;
  const at = "walk-" + "x".repeat(most - 5), past = at + "y";
  assert.deepEqual(words("#" + at + "&" + past), [
    `The address's '${at}' names no step: left out.`,
    `The address's '${at}'... names no step: left out.`,
  ]);
});

test("the stack's slots in the address, and back", () => {
  const MOST = 20;
  const rows = [
    // the address before, the numbers, the slots asked (null: the program's own), the address after
    ["", "5 3", 3, "#n=5,3&slots=3"],
    ["#n=1&walk-9", "5 3", 1, "#n=5,3&slots=1&walk-9"],
    ["#n=1&slots=3&walk-9", "5 3", null, "#n=5,3&walk-9"],
    ["#slots=3&n=1&walk-9&slots=4", "5 3", 7, "#n=5,3&slots=7&walk-9"],
    // A bad one goes with the rewrite, as the numbers' own fields do.
    ["#n=1&slots=0&walk-2", "5", null, "#n=5&walk-2"],
    // The fields of a mode and of a lesson stay as and where they were.
    ["#n=1&embed&try&walk-4&stops=5:a%20push,12:b&storyboard=2-7&order", "5 3", 3,
     "#n=5,3&slots=3&embed&try&walk-4&stops=5:a%20push,12:b&storyboard=2-7&order"],
  ];
  for (const [before, text, slots, after] of rows) {
    const address = WebProgram.addressWith(before, text, slots);
    assert.equal(address.address, after, before);
    const reading = WebProgram.readAddress(address.address, MOST);
    assert.deepEqual(reading.taken.slots, slots === null ? undefined : { slots }, before);
    assert.equal(reading.taken.numbers.text, text);
    assert.deepEqual(reading.dropped, []);
  }
  // As the packed form too, and past what an address holds: the slots
  // stay, and the address is held to its length with them.
  const thousand = WebProgram.example("random", 20, 1000, seeded32(7));
  const packed = WebProgram.addressWith("#walk-9", thousand, 2);
  assert.equal(packed.form, "p");
  assert.match(packed.address, /^#p=[^&]+&slots=2&walk-9$/);
  assert.equal(WebProgram.readAddress(packed.address, MOST).taken.slots.slots, 2);
  const tenThousand = WebProgram.example("random", 20, 10000, seeded32(8));
  assert.equal(WebProgram.addressWith("#walk-9", tenThousand, 12).address,
               "#numbers-left-out=" + WebProgram.fingerprint(tenThousand) + "&slots=12&walk-9");
  const values = WebProgram.example("random", 20, 10000, seeded32(6)).split(" ");
  const holds = (count) => WebProgram.addressWith("#walk-1", values.slice(0, count).join(" "), 19).holds;
  let low = 1000;
  let high = 10000;
  while (high - low > 1) {
    const middle = (low + high) >> 1;
    if (holds(middle)) low = middle;
    else high = middle;
  }
  const most = WebProgram.addressWith("#walk-1", values.slice(0, low).join(" "), 19).address;
  assert.ok(most.length > WebProgram.ADDRESS_MOST - 40, most.length);
  assert.ok(WalkState.addressOf("walk", 99999, most).length <= WebProgram.ADDRESS_MOST);
  // The readable form while the whole address is short, the slots' field
  // counted: 60 numbers of 3 digits read in 249 characters, and in 257
  // with the slots.
  const short = Array.from({ length: 60 }, (_, i) => 100 + i).join(" ");
  assert.equal(WebProgram.addressWith("#walk-1", short).form, "n");
  assert.equal(WebProgram.addressWith("#walk-1", short, 3).form, "p");
});

test("a field no part of the page reads gives its room to the numbers, and is said", () => {
  const MOST = 20;
  const long = "x=" + "y".repeat(9000);
  // Past the most an address holds, the unknown field goes and the numbers
  // stay, with every field that some part of the page reads.
  const cut = WebProgram.addressWith("#n=1,2,3&" + long + "&walk-2", "1 2 3");
  assert.equal(cut.address, "#n=1,2,3&walk-2");
  assert.deepEqual(cut.unknownLeftOut, [long]);
  assert.match(WalkText.quoted(long), /^'x=y+'\.\.\.$/);
  assert.deepEqual(WebProgram.unknownWords(cut.unknownLeftOut),
                   ["The address's " + WalkText.quoted(long) + " is read by no part of this page: left out, to " +
                    "keep the numbers within the address's 8192 characters."]);
  const kept = WebProgram.addressWith("#" + long + "&try&stops=3:a&embed&walk-2", "1 2 3", 2);
  assert.equal(kept.address, "#n=1,2,3&slots=2&try&stops=3:a&embed&walk-2");
  assert.equal(WebProgram.readAddress(kept.address, MOST).taken.numbers.text, "1 2 3");
  // Where there is room, an unknown field stays where it was; and one that
  // leaves the numbers out of the address goes, when that makes room.
  assert.deepEqual(WebProgram.addressWith("#zz=1&walk-2", "1 2 3"),
                   { address: "#n=1,2,3&zz=1&walk-2", holds: true, form: "n", unknownLeftOut: [] });
  const values = WebProgram.example("random", 20, 1200, seeded32(5));
  const unknown = "q=" + "z".repeat(6000);
  const room = WebProgram.addressWith("#" + unknown + "&walk-1", values);
  assert.equal(room.holds, true);
  assert.deepEqual(room.unknownLeftOut, [unknown]);
  assert.ok(room.address.length <= WebProgram.ADDRESS_MOST, room.address.length);
  assert.equal(WebProgram.addressWith("#walk-1", values).holds, true);
});

test("a count of slots that does not read is dropped, and said", () => {
  const MOST = 20;
  for (const bad of ["slots", "slots=", "slots=0", "slots=21", "slots=-3", "slots=+3", "slots=03", "slots=3.0",
                     "slots=1e1", "slots=3x", "slots=%33", "slots=99999999999999999999999"]) {
    const reading = WebProgram.readAddress("#n=5,3&" + bad + "&walk-2", MOST);
    assert.equal(reading.taken.slots, undefined, bad);
    assert.deepEqual(reading.dropped.map((d) => [d.field, d.kind, d.why]), [[bad, "slots", "unread"]], bad);
    assert.deepEqual(WebProgram.droppedWords(reading.dropped, MOST), [
      `The address's ${WalkText.quoted(bad)} names no count of the stack's ` +
      "slots from 1 to 20: left out, the stack has 20."], bad);
    assert.equal(WebProgram.withoutDropped("#n=5,3&" + bad + "&walk-2", reading), "#n=5,3&walk-2");
  }
  // Fields that only begin so are no count of slots: they stay.
  assert.deepEqual(WebProgram.readAddress("#slotsy=3&slot=2", MOST).kept, ["slotsy=3", "slot=2"]);
  // The first that reads is taken; the bounds are the program's own.
  const twice = WebProgram.readAddress("#slots=25&slots=4&slots=5", MOST);
  assert.deepEqual(twice.taken.slots, { slots: 4 });
  assert.deepEqual(twice.dropped.map((d) => [d.field, d.why]), [["slots=25", "unread"], ["slots=5", "again"]]);
  assert.equal(WebProgram.droppedWords(twice.dropped, MOST)[1],
               "The address names a second count of the stack's slots in 'slots=5': left out, the first is read.");
  assert.deepEqual(WebProgram.readAddress("#slots=1", MOST).taken.slots, { slots: 1 });
  assert.deepEqual(WebProgram.readAddress("#slots=20", MOST).taken.slots, { slots: 20 });
  assert.deepEqual(WebProgram.readAddress("#slots=25", 30).taken.slots, { slots: 25 });
  // The control's own text.
  const asked = [["3", 3], [" 20 ", 20], ["1", 1], ["0", null], ["21", null], ["", null], ["2.5", null],
                 ["-1", null], ["1e1", null], ["x", null]];
  for (const [text, slots] of asked) assert.equal(WebProgram.slotsAsked(text, MOST), slots, text);
});

test("another tree: as many different numbers, readable, not the tree shown", () => {
  const random = seeded32(9);
  for (const count of [1, 2, 5, 9, 10, 40, 1000]) {
    const before = WebProgram.example("random", 20, count, random);
    for (let k = 0; k < 20; k++) {
      const values = WebProgram.anotherTree(count, before, random).split(" ").map(Number);
      assert.equal(new Set(values).size, count, `${count}`);
      assert.ok(values.every((v) => Number.isInteger(v) && v >= 1 && v <= Math.max(99, 10 * count)), `${count}`);
      assert.ok(!WebProgram.sameNumbers(values.join(" "), before), `${count}: the same tree again`);
    }
  }
  // A generator stuck on one number still gives a tree of the count.
  assert.equal(WebProgram.anotherTree(1, "1", () => 0), "1");
});

test("what a 0 left unread, as the program read it", { skip }, () => {
  const rows = [
    // numbers, [line, item, the items not read] or null
    ["10 5 0 3 8", [1, 3, ["3", "8"]]],
    ["10 5 0", [1, 3, []]],
    ["0 5 0 3", [1, 3, ["3"]]],
    ["x 0 3 00 4", [1, 4, ["4"]]],
    ["5\n3 -0\n\n8 caf\u00e9 0", [2, 2, ["8", "caf\u00e9", "0"]]],
    ["5 +0 3", [1, 2, ["3"]]],
    // Each as the program shows an item on its own.
    ["5 0 a\u202Eb it's\u001b " + "7".repeat(33), [1, 2, ["a\\xe2\\x80\\xaeb", "it's\\x1b", "7".repeat(32) + "..."]]],
    ["5 3 8", null],
    ["", null],
  ];
  for (const [text, want] of rows) {
    const read = JSON.parse(WebProgram.pageData(native(["--html"], Buffer.from(text)).out)).items.length;
    const got = WebProgram.unreadAfterZero(text, read);
    assert.deepEqual(got && [got.line, got.item, got.unread], want, text);
  }
});

test("the examples", { skip }, async () => {
  const stack = 20;
  const heightOf = async (text) => {
    const json = WebProgram.pageData((await web(["--html"], Buffer.from(text))).out);
    return Number(/height (\d+)/.exec(JSON.parse(json).summary)[1]);
  };
  assert.equal(WebProgram.example("worked", stack), "50 30 70 20 40");
  for (const name of ["up", "down", "zigzag"]) {
    const text = WebProgram.example(name, stack);
    assert.equal(text.split(" ").length, stack + 5, name);
    assert.equal(await heightOf(text), stack + 5, `${name} makes a chain past the stack`);
  }
  assert.equal(WebProgram.example("ascending", stack, 7), "1 2 3 4 5 6 7");
  const random = WebProgram.example("random", stack, 1000, seeded(3)).split(" ").map(Number);
  assert.equal(new Set(random).size, 1000);
  assert.ok(random.every((v) => v >= 1 && v <= 10000));
});
