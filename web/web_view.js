// The web page's panel of numbers: the program inside the page compiled
// once, run on the numbers given, and its page's data drawn by WalkView as
// the page of --html draws its own; the numbers kept in the address and,
// for a reload, in the tab's storage.
"use strict";
/* global WalkState, WalkView, WebProgram */
/* exported WebView */

var WebView = (function () {
  // A pause this long in typing runs the program on what was typed.
  var PAUSE_MS = 1000;
  var STORED = "bst-postorder numbers";
  var PROGRAM_NAME = "bst-postorder";

  function $(id) { return document.getElementById(id); }

  var program = null;
  var runs = 0;          // runs started, so that a late one gives way
  var shows = 0;         // runs shown
  var shown = null;      // the numbers whose tree is drawn
  var stack = null;      // the stack's slots, as the program's data tells them
  var saved = null;      // the page of --html for the numbers shown
  var pause = null;
  var emptyData = null;
  var drawn = null;      // the text of the data drawn
  var view = null;       // the page's view, made with the first run shown

  function text(bytes) { return new TextDecoder().decode(bytes); }

  function stored() {
    try { return sessionStorage.getItem(STORED); } catch (refused) { return null; }
  }
  function store(numbers) {
    try { sessionStorage.setItem(STORED, numbers); } catch (refused) { /* not kept */ }
  }

  function cannotRun(why) {
    var words = $("load-words");
    words.hidden = false;
    words.textContent = "This browser cannot run the program that this page holds (" + why +
      "): the page needs WebAssembly, which browsers have had since 2017. " +
      "bst-postorder --html writes the page of any numbers without it.";
    ["numbers", "run", "count", "save"].forEach(function (id) { $(id).disabled = true; });
    document.querySelectorAll("#examples button").forEach(function (button) { button.disabled = true; });
  }

  // The page's data of no numbers, to draw when the program writes no page.
  function dataOfNothing() {
    if (emptyData) return Promise.resolve(emptyData);
    return WebProgram.run(program, [PROGRAM_NAME, "--html"], new Uint8Array(0)).then(function (page) {
      emptyData = JSON.parse(WebProgram.pageData(page.out));
      return emptyData;
    });
  }

  // Runs the program on numbers, as --html and as -q, and draws what it
  // wrote: at the step the address names when atAddress, otherwise at the
  // first step of the part shown.
  function runOn(numbers, atAddress) {
    if (!program) return Promise.resolve();
    clearTimeout(pause);
    var run = ++runs;
    var input = new TextEncoder().encode(numbers);
    var page = null;
    return WebProgram.run(program, [PROGRAM_NAME, "--html"], input).then(function (result) {
      page = result;
      return WebProgram.run(program, [PROGRAM_NAME, "-q"], input);
    }).then(function (quiet) {
      var json = WebProgram.pageData(page.out);
      var data = json ? JSON.parse(json) : null;
      if (run === runs) drawn = json;
      return (data ? Promise.resolve(data) : dataOfNothing()).then(function (toDraw) {
        if (run === runs) show(numbers, page, json !== null, quiet, toDraw, atAddress);
      });
    });
  }

  // Shows what the program wrote on numbers: page, its run as --html,
  // which wrote a page when written, quiet its run as -q, and data the
  // page's data drawn.
  function show(numbers, page, written, quiet, data, atAddress) {
    shown = numbers;
    shows++;
    saved = written ? page.out : null;
    store(numbers);
    stack = data.stack;
    $("count").max = data.itemsMost;
    var words = page.trap ? "the program stopped: " + page.trap : text(page.err);
    if (quiet.status !== 0 && text(quiet.err) !== text(page.err)) words += text(quiet.err);
    $("program-words").textContent = words;
    $("program-words").hidden = words === "";
    $("quiet-line").textContent = quiet.status === 0 || quiet.out.length ? text(quiet.out) : "";
    $("save").disabled = saved === null;
    var hash = location.hash;
    if (!atAddress) {
      var part = document.body.getAttribute("data-part") === "walk" ? "walk" : "grow";
      hash = WalkState.addressOf(part, 1, hash);
    }
    var address = WebProgram.addressWith(hash, numbers);
    $("address-words").textContent = address.holds ? "The address holds the numbers and the step." :
      "Too many numbers for an address of at most " + WebProgram.ADDRESS_MOST +
      " characters: it holds the step alone; save the page to keep them.";
    history.replaceState(null, "", address.address);
    if (view) view.show(data);
    else view = WalkView.create(document.body, data, { keys: document });
  }

  function runTyped() {
    var numbers = $("numbers").value;
    if (numbers !== shown) runOn(numbers, false);
  }

  function setUp() {
    var field = $("numbers");
    field.addEventListener("keydown", function (event) {
      if (event.key !== "Enter" || event.shiftKey || event.isComposing) return;
      event.preventDefault();
      runOn(field.value, false);
    });
    field.addEventListener("input", function () {
      clearTimeout(pause);
      pause = setTimeout(runTyped, PAUSE_MS);
    });
    $("run").addEventListener("click", function () { runOn(field.value, false); });
    document.querySelectorAll("#examples button").forEach(function (button) {
      button.addEventListener("click", function () {
        if (stack === null) return;
        var count = Math.max(1, Math.floor(Number($("count").value)) || 1);
        field.value = WebProgram.example(button.getAttribute("data-example"), stack, count, Math.random);
        runOn(field.value, false);
      });
    });
    $("save").addEventListener("click", function () {
      if (!saved) return;
      var link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([saved], { type: "text/html" }));
      link.download = "bst-postorder-walk.html";
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
    });
    // A link to other numbers, followed in this tab.
    window.addEventListener("hashchange", function () {
      var numbers = WebProgram.numbersOfAddress(location.hash);
      if (numbers !== null && numbers !== shown) {
        field.value = numbers;
        runOn(numbers, true);
      }
    });
  }

  function start() {
    var numbers = WebProgram.numbersOfAddress(location.hash);
    if (numbers === null) numbers = stored();
    if (numbers === null) numbers = WebProgram.example("worked");
    $("numbers").value = numbers;
    return runOn(numbers, true);
  }

  function load() {
    setUp();
    if (typeof WebAssembly !== "object" || !WebAssembly.compile) {
      cannotRun("it has no WebAssembly");
      return;
    }
    var bytes;
    try {
      bytes = WebProgram.bytesOfBase64($("program").textContent);
    } catch (broken) {
      cannotRun("the program in it is damaged");
      return;
    }
    WebProgram.compile(bytes).then(function (compiled) {
      program = compiled;
      start();
    }, function (failed) {
      cannotRun(failed && failed.message ? failed.message : String(failed));
    });
  }

  // What the tests and the benchmark read beyond the page's elements: the
  // numbers drawn, and the text of their data as the program wrote it
  // (null when it wrote no page), and how many runs have been shown.
  function inspect() {
    return { numbers: shown, data: drawn, shows: shows };
  }

  load();
  return { inspect: inspect };
})();
