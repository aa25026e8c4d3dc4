// The program that the tests of the page's logic read the data of: BST_PROGRAM
// names it (the tests' build gives it), and its --html page carries the data,
// and with it the kinds, the code and its lines. Without it the tests are
// skipped and say so; under CI, which builds it, they fail instead.
"use strict";
const { execFileSync, spawnSync } = require("node:child_process");
const WalkState = require("../walk_state.js");

const PROGRAM = process.env.BST_PROGRAM;
const skip = !PROGRAM && !process.env.CI && "BST_PROGRAM does not name the program";

// What the program prints on its standard output for input, run with args.
function run(args, input) {
  if (!PROGRAM) throw new Error("BST_PROGRAM does not name the program: the tests' build gives it");
  return execFileSync(PROGRAM, args, { input, maxBuffer: 1 << 26, stdio: "pipe" }).toString();
}

// What the program does on input, run with args in the folder cwd (the
// tests' own when not given): {status, out, err}, its streams as bytes.
function runWhole(args, input, cwd) {
  if (!PROGRAM) throw new Error("BST_PROGRAM does not name the program: the tests' build gives it");
  const done = spawnSync(PROGRAM, args, { input, cwd, maxBuffer: 1 << 26 });
  if (done.error) throw done.error;
  return { status: done.status, out: done.stdout, err: done.stderr };
}

// The page the program writes for input, with the options given.
const pageOf = (input, options = []) => run(["--html", ...options], input);

// The data of the page the program writes for input, with the options given.
function dataOf(input, options = []) {
  const json = /<script type="application\/json" id="walk-data">([\s\S]*?)<\/script>/.exec(pageOf(input, options))[1];
  return JSON.parse(json);
}

// That data as the page reads it.
const modelOf = (input, options = []) => WalkState.readData(dataOf(input, options));

// The whole numbers from one to another, both in.
const range = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

module.exports = { PROGRAM, skip, run, runWhole, pageOf, dataOf, modelOf, range };
