// A step's picture without a browser, over the data the program writes:
// what it holds at each step against the step's state, where it puts the
// tree, its text as XML, the files' names and the storyboard's steps.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const WalkState = require("../walk_state.js");
global.WalkState = WalkState;
global.WalkText = require("../walk_text.js");
const WalkExport = require("../walk_export.js");

const { skip, dataOf, runWhole } = require("./program.js");

// Colours each of its own, so that a mark is told by its colour here.
const COLOURS = { ink: "#000001", paper: "#000002", line: "#000003", hand: "#000004", stack: "#000005",
                  links: "#000006", done: "#000007", way: "#000008", panel: "#000009", mark: "#00000a",
                  top: "#00000b", muted: "#00000c", ground: "#00000d", "on-done": "#00000e" };
const BOX = 24;
const LEGEND = [["in hand", "hand", ""], ["on the stack", "node on-stack", "walk-only"],
                ["a link lent", "arrow", "walk-only"], ["a repeat", "hand repeat", "grow-only"]];

// The tree laid out as a view lays it out, with its bounds.
function layoutOf(model) {
  const boxWidth = Math.max(1, ...model.nodes.map((n) => String(n.value).length)) * 8.43 + 12;
  const places = WalkState.layout(model, () => boxWidth, { level: 48, step: 14, gap: 10 });
  const bounds = { x0: -boxWidth / 2, x1: 0, y0: -BOX, y1: BOX };
  for (const at of places) {
    bounds.x1 = Math.max(bounds.x1, at.x + boxWidth / 2);
    bounds.y1 = Math.max(bounds.y1, at.y + BOX);
  }
  return { places, boxWidth, box: BOX, bounds };
}

// Every record under node (itself too) for which is(record) holds.
function all(node, is, found = []) {
  if (typeof node !== "object") return found;
  if (is(node)) found.push(node);
  node.kids.forEach((kid) => all(kid, is, found));
  return found;
}
const textOf = (node) => (typeof node === "object" ? node.kids.map(textOf).join("") : String(node));
const nodesOf = (drawn) => all(drawn, (e) => e.name === "g" && "data-value" in e.attrs);
const valueOf = (g) => Number(g.attrs["data-value"]);
const at = (g) => g.attrs.transform.match(/-?[\d.]+/g).map(Number);

// Whether text is well-formed XML of elements alone: every tag closed in
// order, nothing but entities after an ampersand, no bare "<".
function wellFormed(text) {
  const open = [];
  const body = text.replace(/^<\?xml[^?]*\?>\n/, "");
  for (const match of body.matchAll(/<(\/?)([A-Za-z]+)((?:\s+[\w:-]+="[^"<]*")*)\s*(\/?)>|<|&(?!(amp|lt|gt|quot);)/g)) {
    if (!match[2]) return false;
    if (match[1]) { if (open.pop() !== match[2]) return false; } else if (!match[4]) open.push(match[2]);
  }
  return open.length === 0;
}

const CHAIN = skip ? null : dataOf(Array.from({ length: 25 }, (_, i) => i + 1).join(" ") + "\n");
const EXAMPLE = skip ? null : dataOf("50 30 x 70 30 20 40 0\n");

test("each walk step's picture holds the tree, its marks, the lent links and the marked line", { skip }, () => {
  for (const data of [EXAMPLE, CHAIN]) {
    const model = WalkState.readData(data);
    const layout = layoutOf(model);
    for (let k = 1; k <= model.steps.length; k++) {
      const state = WalkState.walkState(model, k);
      const drawn = WalkExport.picture(model, WalkExport.stepOf(model, "walk", k), layout,
                                       { colours: COLOURS, legend: LEGEND });
      const nodes = nodesOf(drawn);
      const where = `step ${k}`;
      assert.deepEqual(nodes.map(valueOf).sort((a, b) => a - b),
                       model.nodes.map((n) => n.value).sort((a, b) => a - b), where);
      // Where each node stands is where the view puts it.
      const origin = nodes.map((g) => at(g)).map(([x, y], i) => [x - layout.places[model.byValue.get(valueOf(nodes[i]))].x,
                                                                 y - layout.places[model.byValue.get(valueOf(nodes[i]))].y]);
      assert.ok(origin.every(([x, y]) => Math.abs(x - origin[0][0]) < 0.01 && Math.abs(y - origin[0][1]) < 0.01), where);
      const stroke = (value) => nodes.find((g) => valueOf(g) === value).kids[0].attrs.stroke;
      const fill = (value) => nodes.find((g) => valueOf(g) === value).kids[0].attrs.fill;
      state.path.forEach((node, i) => assert.equal(stroke(model.nodes[node].value),
                                                   i < model.stack ? COLOURS.stack : COLOURS.links, where));
      model.printed.slice(0, state.printed).forEach((node) => assert.equal(fill(model.nodes[node].value), COLOURS.done));
      const printedCount = nodes.filter((g) => g.kids[0].attrs.fill === COLOURS.done).length;
      assert.equal(printedCount, state.printed, where);
      // The lent links, as arrows in place of the edges they held.
      const arrows = all(drawn, (e) => e.name === "path" && e.attrs.stroke === COLOURS.links && e.attrs.fill === "none");
      const edges = all(drawn, (e) => e.name === "line");
      assert.equal(arrows.length - 1, state.lent.length, where);  // the legend's own arrow
      assert.equal(edges.length, model.nodes.length - 1 - state.lent.length, where);
      // The hand's ring round the node in hand, and the code's marked lines.
      const ring = all(drawn, (e) => e.name === "rect" && e.attrs.stroke === COLOURS.hand && e.attrs.rx === 9);
      assert.equal(ring.length, 1, where);
      const hand = layout.places[state.node];
      assert.ok(Math.abs(ring[0].attrs.x + ring[0].attrs.width / 2 - hand.x - origin[0][0]) < 0.02, where);
      const marked = all(drawn, (e) => e.name === "text" && e.attrs["font-weight"] === "bold" && "data-line" in e.attrs)
        .map((e) => e.attrs["data-line"]);
      assert.deepEqual([...new Set(marked)], state.last ? [state.line, model.endLine] : [state.line], where);
      assert.ok(textOf(drawn).includes(state.words), where);
      assert.ok(wellFormed(WalkExport.xml(drawn)), where);
    }
  }
});

test("a step of the growing shows the nodes come so far, the way down and a repeat", { skip }, () => {
  const model = WalkState.readData(EXAMPLE);
  const layout = layoutOf(model);
  const rows = [
    // [item, values in the tree, on the way down, ring dashed]
    [1, [50], [50], false],
    [3, [30, 50], [], false],  // "x", refused: no node in hand
    [5, [30, 50, 70], [50, 30], true],
    [7, [20, 30, 40, 50, 70], [50, 30, 40], false],
  ];
  for (const [k, values, descent, repeat] of rows) {
    const drawn = WalkExport.picture(model, WalkExport.stepOf(model, "grow", k), layout, { colours: COLOURS });
    const nodes = nodesOf(drawn);
    assert.deepEqual(nodes.map(valueOf).sort((a, b) => a - b), values, `item ${k}`);
    assert.deepEqual(nodes.filter((g) => g.kids[0].attrs.stroke === COLOURS.way).map(valueOf).sort(),
                     descent.slice().sort(), `item ${k}`);
    const rings = all(drawn, (e) => e.name === "rect" && e.attrs.stroke === COLOURS.hand && e.attrs.rx === 9);
    assert.equal(rings.length, k === 3 ? 0 : 1, `item ${k}`);
    if (rings.length) assert.equal(rings[0].attrs["stroke-dasharray"] === "7 4", repeat, `item ${k}`);
    assert.equal(all(drawn, (e) => e.name === "line").length, values.length - 1, `item ${k}`);
    assert.ok(textOf(drawn).includes(WalkState.growState(model, k).words), `item ${k}`);
  }
});

test("the tree in view is what meets the window, clipped to it", { skip }, () => {
  const model = WalkState.readData(CHAIN);
  const layout = layoutOf(model);
  const window = { x0: 100, y0: 200, x1: 300, y1: 500 };
  const drawn = WalkExport.picture(model, WalkExport.stepOf(model, "walk", 30), layout,
                                   { colours: COLOURS, window });
  const half = layout.boxWidth / 2;
  const inside = layout.places.filter((p) => p.x + half >= window.x0 && p.x - half <= window.x1 &&
                                             p.y + BOX / 2 >= window.y0 && p.y - BOX / 2 <= window.y1);
  assert.ok(inside.length > 0 && inside.length < model.nodes.length);
  assert.equal(nodesOf(drawn).length, inside.length);
  const clip = all(drawn, (e) => e.name === "clipPath");
  assert.equal(clip.length, 1);
  assert.equal(clip[0].kids[0].attrs.width, 200);
  assert.ok(all(drawn, (e) => e.attrs["clip-path"] === `url(#${clip[0].attrs.id})`).length === 1);
});

// A storyboard's picture printed 92 mm wide (two across A4 within its
// margins, the narrower paper): the size in points its units of size take.
const printedPt = (drawn, size) => size * 92 / drawn.attrs.width / 25.4 * 72;

test("a storyboard's picture keeps the root's way down to the node in hand, or says where it is cut", { skip }, () => {
  // [data, part]: each step's picture
  const rows = [[CHAIN, "walk"], [EXAMPLE, "walk"], [CHAIN, "grow"]];
  let cuts = 0, whole = 0;
  for (const [data, part] of rows) {
    const model = WalkState.readData(data);
    const layout = layoutOf(model);
    for (let k = 1; k <= WalkState.stepCount(model, part); k++) {
      const where = `${part} ${k}`;
      const step = WalkExport.stepOf(model, part, k);
      const drawn = WalkExport.picture(model, step, layout, { colours: COLOURS, small: true });
      const g = all(drawn, (e) => e.name === "g" && /^scale/.test(e.attrs.transform || ""))[0];
      const [scale, dx, dy] = g.attrs.transform.match(/-?[\d.]+/g).map(Number);
      const clip = all(drawn, (e) => e.name === "clipPath")[0].kids[0].attrs;
      const inside = (node) => {
        const place = layout.places[node], halfW = layout.boxWidth / 2, halfH = BOX / 2;
        return (place.x - halfW + dx) * scale >= -0.01 && (place.x + halfW + dx) * scale <= clip.width + 0.01 &&
          (place.y - halfH + dy) * scale >= -0.01 && (place.y + halfH + dy) * scale <= clip.height + 0.01;
      };
      const way = [];
      for (let node = step.node; node >= 0; node = model.nodes[node].parent) way.unshift(node);
      assert.ok(way.length > 0, where);
      assert.ok(inside(way[way.length - 1]), `the node in hand, ${where}`);
      const cut = all(drawn, (e) => e.attrs["data-cut"] === "root").map(textOf).join(" ");
      if (way.every(inside)) {
        assert.equal(cut, "", where);
        whole++;
      } else {
        const up = way.length - 1;
        assert.equal(cut, `\u25B2 the root, ${model.nodes[way[0]].value}, ${up} node${up === 1 ? "" : "s"} up: cut off`,
                     where);
        cuts++;
      }
      // Readable on paper: every word, and each node's label as the tree's
      // scale draws it.
      for (const text of all(drawn, (e) => e.name === "text")) {
        const size = text.attrs["font-size"] * (nodesOf(g).some((n) => n.kids.includes(text)) ? scale : 1);
        assert.ok(printedPt(drawn, size) >= 9, `${where}: ${textOf(text)} at ${printedPt(drawn, size)} pt`);
      }
      // Only the marked line of the code, and the stack in words.
      if (part === "walk") {
        const lines = new Set(all(drawn, (e) => "data-line" in e.attrs).map((e) => e.attrs["data-line"]));
        assert.equal(lines.size, k === model.steps.length ? 2 : 1, where);
        assert.ok(textOf(drawn).includes("Stack, bottom first: "), where);
      }
    }
  }
  // The chain's deepest steps are cut, and its first are not.
  assert.ok(cuts > 0 && whole > 0, `${cuts} cut, ${whole} whole`);
});

test("what the program took as text stays text in the picture", { skip }, () => {
  const model = WalkState.readData(dataOf("5 <b>&amp;\"x 0\n"));
  const drawn = WalkExport.xml(WalkExport.picture(model, WalkExport.stepOf(model, "grow", 2), layoutOf(model),
                                                  { colours: COLOURS }));
  assert.ok(wellFormed(drawn));
  assert.ok(drawn.includes("&lt;b&gt;&amp;amp;&quot;x"));
  assert.ok(!/<b>|href|<script|<style|url\((?!#)/.test(drawn));
});

test("a refused item reads in its picture as -q tells it", { skip }, () => {
  // ESC and the four bytes \x1b apart, the quote as its byte, a long item's
  // cut after its quotes.
  const input = Buffer.from("5\n\x1b\n\\x1b\nit's\n" + "x".repeat(40) + "\n0\n");
  const told = runWhole(["-q"], input).err.toString().split("\n").slice(0, -1)
    .map((line) => line.split(": ").slice(2).reverse().join(" is ") + ": refused");
  assert.deepEqual(told.slice(0, 2), ["'\\x1b' is not a number: refused", "'\\x5cx1b' is not a number: refused"]);
  const model = WalkState.readData(dataOf(input));
  told.forEach((words, i) => {
    const drawn = WalkExport.picture(model, WalkExport.stepOf(model, "grow", i + 2), layoutOf(model),
                                     { colours: COLOURS });
    assert.ok(textOf(drawn).includes(words), words);
  });
});

test("a lesson's note reads in its picture by the program's rule, whole", { skip }, () => {
  const model = WalkState.readData(EXAMPLE);
  const note = "a\u202Eb\u0007 " + "\u00e9".repeat(150);
  const drawn = WalkExport.picture(model, WalkExport.stepOf(model, "walk", 12), layoutOf(model),
                                   { colours: COLOURS, small: true, note });
  assert.ok(textOf(drawn).replace(/\s/g, "").includes("a\\xe2\\x80\\xaeb\\x07" + "\u00e9".repeat(150)));
});

test("an empty tree still has a picture", { skip }, () => {
  const model = WalkState.readData(dataOf(""));
  const drawn = WalkExport.picture(model, WalkExport.stepOf(model, "grow", 0), layoutOf(model), { colours: COLOURS });
  assert.equal(nodesOf(drawn).length, 0);
  assert.ok(textOf(drawn).includes("No numbers: the tree is empty."));
  assert.ok(wellFormed(WalkExport.xml(drawn)));
});

test("the files' names carry the part and the step", () => {
  assert.equal(WalkExport.fileName("walk", 42, "svg"), "walk-42.svg");
  assert.equal(WalkExport.fileName("grow", 7, "png"), "grow-7.png");
  assert.equal(WalkExport.fileName("walk", 0, "svg"), "walk.svg");
});

test("a storyboard's field reads as a range of steps, or not at all", () => {
  const field = WalkState.STORYBOARD_FIELD;
  for (const [text, read] of [
    ["storyboard=2-7", { from: 2, to: 7 }], ["storyboard=5", { from: 5, to: 5 }], ["storyboard", { from: 1, to: Infinity }],
    ["storyboard=7-2", null], ["storyboard=0-3", null], ["storyboard=-3", null], ["storyboard=2-", null],
    ["storyboard=a", null], ["storyboard=", null],
  ]) {
    assert.ok(field.claims(text), text);
    assert.deepEqual(field.read(text), read, text);
  }
  assert.ok(!field.claims("storyboards") && !field.claims("walk-3"));
  // Among an address's fields, by the one rule.
  const reading = WalkState.readAddress("#walk-3&storyboard=2-7&storyboard=1-2&x", [WalkState.STEP_FIELD, field]);
  assert.deepEqual(reading.taken.storyboard, { from: 2, to: 7 });
  assert.deepEqual(reading.dropped.map((d) => [d.field, d.why]), [["storyboard=1-2", "again"]]);
});

test("a storyboard shows its steps, at most STORYBOARD_MOST, and says what it left out", () => {
  const most = WalkExport.STORYBOARD_MOST;
  assert.equal(most, 60);
  const rows = [
    // [range, count, stops, steps shown, asked]
    [{ from: 2, to: 7 }, 22, null, [2, 3, 4, 5, 6, 7], 6],
    [{ from: 20, to: 30 }, 22, null, [20, 21, 22], 3],
    [{ from: 30, to: 40 }, 22, null, [], 0],
    [{ from: 1, to: Infinity }, 100, null, Array.from({ length: most }, (_, i) => i + 1), 100],
    [{ from: 1, to: Infinity }, 22, [{ k: 5, note: "a" }, { k: 12, note: "b" }], [5, 12], 2],
    [{ from: 6, to: 22 }, 22, [{ k: 5, note: "a" }, { k: 12, note: "b" }], [12], 1],
  ];
  for (const [range, count, stops, steps, asked] of rows) {
    const shown = WalkExport.boardSteps(range, count, stops);
    assert.deepEqual(shown.steps.map((s) => s.k), steps, JSON.stringify(range));
    assert.equal(shown.asked, asked, JSON.stringify(range));
  }
  const words = (range, count) =>
    WalkExport.boardWords("walk", range, count, WalkExport.boardSteps(range, count, null), null);
  assert.equal(words({ from: 2, to: 7 }, 22), "Storyboard of the walk: steps 2 to 7.");
  assert.match(words({ from: 1, to: 100 }, 100),
               /at most 60 steps at once, of the 100 asked; storyboard=61-100 shows the rest/);
  assert.match(words({ from: 30, to: 40 }, 22), /has 22 steps: the storyboard from step 30 shows none/);
  // A range past the part's last step says where it ends; the whole part
  // (storyboard alone) has nothing to say.
  assert.equal(words({ from: 20, to: 40 }, 26),
               "Storyboard of the walk: steps 20 to 26. The walk has 26 steps: the storyboard ends at its last, not at 40.");
  assert.equal(WalkExport.boardWords("grow", { from: 2, to: 7 }, 6, WalkExport.boardSteps({ from: 2, to: 7 }, 6, null), null),
               "Storyboard of the tree growing: steps 2 to 6. The tree growing has 6 steps: the storyboard ends at its " +
               "last, not at 7.");
  assert.equal(words({ from: 1, to: Infinity }, 22), "Storyboard of the walk: steps 1 to 22.");
});

test("words wrap at blanks, and a word longer than a line is cut", () => {
  assert.deepEqual(WalkExport.wrap("push 50 then pop", 8), ["push 50", "then pop"]);
  assert.deepEqual(WalkExport.wrap("abcdefghij", 4), ["abcd", "efgh", "ij"]);
  assert.deepEqual(WalkExport.wrap("", 4), [""]);
});

test("a lesson's stops make the storyboard, each picture with its note", { skip }, () => {
  const WalkLesson = require("../walk_lesson.js");
  const model = WalkState.readData(EXAMPLE);
  const stops = WalkLesson.readStops("stops=5:first%20push,12:a%20leaf,40:past", model.steps.length);
  const shown = WalkExport.boardSteps({ from: 1, to: Infinity }, model.steps.length, stops);
  assert.deepEqual(shown.steps, [{ k: 5, note: "first push" }, { k: 12, note: "a leaf" }]);
  const drawn = WalkExport.picture(model, WalkExport.stepOf(model, "walk", 12), layoutOf(model),
                                   { colours: COLOURS, small: true, note: "a leaf" });
  assert.match(textOf(drawn), /^step 12 of 22 \u2014 a leaf: push 40/);
});

test("in grey, every mark of the legend differs from the others by its shape", () => {
  const kinds = ["node", "node on-stack", "node in-links", "node printed", "node on-stack printed",
                 "node in-links printed", "node descent"];
  const drawn = WalkExport.legendPicture(kinds.map((kind) => [kind, kind, ""]), "walk", COLOURS);
  // A mark's shape: its outline's width and dashes, and whether it is filled dark.
  const shapes = all(drawn, (e) => e.name === "rect").slice(1).map((rect) =>  // after the paper
    [rect.attrs["stroke-width"], rect.attrs["stroke-dasharray"] || "", rect.attrs.fill === COLOURS.done].join(" "));
  assert.equal(shapes.length, kinds.length);
  assert.equal(new Set(shapes).size, kinds.length, shapes.join(", "));
});
