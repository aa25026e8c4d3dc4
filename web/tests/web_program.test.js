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

const { BST_WEB_WASM, BST_WEB_PAGE, BST_PROGRAM } = process.env;
const skip = !(BST_WEB_WASM && BST_PROGRAM) && "BST_WEB_WASM and BST_PROGRAM name the programs";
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

async function sameAsNative(args, input, what) {
  const want = native(args, input);
  const got = await web(args, input);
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
  ["refusals and a repeat, on lines of their own", "5\nx\n3 5\n--1 +7 0x1F 3.0\ncaf\xc3\xa9 \xff\x01\n8 0 9\n"],
  ["out of range, both ways", "2147483647 -2147483648 2147483648 -2147483649 99999999999999999999\n"],
  ["carriage returns and every blank", "5\r\n3\t8\v1\f9  \n\n4"],
  ["more than a page takes", numbers(range(1, 10001))],
];

test("the module writes what the program does, byte for byte", { skip }, async () => {
  for (const [what, input] of TABLE) {
    for (const args of [["--html"], ["-q"], []]) await sameAsNative(args, Buffer.from(input), what);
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

test("an address with the numbers, or without them past its length", () => {
  assert.deepEqual(WebProgram.addressWith("#n=1,2&walk-9", "5 3"), { address: "#n=5,3&walk-9", holds: true });
  assert.deepEqual(WebProgram.addressWith("", "5"), { address: "#n=5", holds: true });
  const long = range(1, 600).join(" ");
  const { address, holds } = WebProgram.addressWith("#n=1&grow-3", long);
  assert.deepEqual([address, holds], ["#grow-3", false]);
  // The numbers stay up to the length, and not a character past it.
  const values = [];
  while (("#" + WebProgram.numbersField(values.concat(7).join(" ")) + "&walk-1").length <= WebProgram.ADDRESS_MOST)
    values.push(7);
  const most = WebProgram.addressWith("#walk-1", values.join(" "));
  assert.ok(most.holds && most.address.length > WebProgram.ADDRESS_MOST - 2);
  assert.equal(WebProgram.addressWith("#walk-1", values.concat(7).join(" ")).holds, false);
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
