// The web page's panel of numbers: the program inside the page compiled
// once, run on the numbers given, and its page's data drawn by WalkView as
// the page of --html draws its own; the numbers and the stack's slots kept
// in the address and, the numbers, for a reload in the tab's storage.
"use strict";
/* global WalkState, WalkView, WalkSettle, WebProgram */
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
  var saved = null;      // the page of --html for the numbers shown, as the program inside writes it
  var pause = null;
  var slotsPause = null; // the same pause, in typing into the stack slots control
  var emptyData = null;
  var drawn = null;      // the text of the data drawn
  var itemsMost = 0;     // the most numbers a page takes, as the program's data tells it
  var view = null;       // the page's view, made with the first run shown
  var nodesShown = 0;    // how many nodes the tree drawn has
  // The stack's slots: the program's own, as its data tells them with no
  // --slots, the most it keeps; those the next run is to keep and those the
  // run shown kept, each null for the program's own.
  var slotsMost = null;
  var slotsWanted = null;
  var slotsShown = null;
  var started = null;    // the numbers and slots of the run started last, null past a link refused
  var current = null;    // the run shown, and whether the tab keeps its numbers: {run, kept}

  function text(bytes) { return new TextDecoder().decode(bytes); }

  function stored() {
    try { return sessionStorage.getItem(STORED); } catch (refused) { return null; }
  }
  // Keeps numbers for a reload of this tab; false when they cannot be kept.
  function store(numbers) {
    try {
      sessionStorage.setItem(STORED, numbers);
      return true;
    } catch (refused) {
      try { sessionStorage.removeItem(STORED); } catch (refusedToo) { /* nothing kept */ }
      return false;
    }
  }

  function cannotRun(why) {
    var words = $("load-words");
    words.hidden = false;
    words.textContent = "This browser cannot run the program that this page holds (" + why +
      "): the page needs WebAssembly, which browsers have had since 2017. " +
      "bst-postorder --html writes the page of any numbers without it.";
    ["numbers", "run", "count", "slots", "save"].forEach(function (id) { $(id).disabled = true; });
    document.querySelectorAll("#examples button").forEach(function (button) { button.disabled = true; });
    answeredRun();
  }

  // The run started last is over, shown or not: answered.
  function answeredRun() {
    WalkSettle.busy("run", false);
    WalkSettle.answered();
  }

  // A pause in typing into a field, of the timer timer, to be told by the
  // name what: at its end, then() runs what was typed, or finds nothing to
  // run. The page is at work on it till then, and answers it then, or when
  // the run it starts is over. Returns the pause's timer.
  function pauseThen(timer, what, then) {
    clearTimeout(timer);
    WalkSettle.busy(what, true);
    return setTimeout(function () {
      var before = runs;
      then();
      WalkSettle.busy(what, false);
      if (runs === before) WalkSettle.answered();
    }, PAUSE_MS);
  }

  // The pause of timer, told by what, ended before its time: what it
  // would run runs now, or not at all.
  function cancelPause(timer, what) {
    clearTimeout(timer);
    WalkSettle.busy(what, false);
  }

  // The program's command line for a run as option, with the slots
  // asked for (null: the program's own).
  function argsOf(option, slots) {
    return [PROGRAM_NAME, option].concat(slots === null ? [] : ["--slots", String(slots)]);
  }

  // The page's data of no numbers with slots, to draw when the program
  // writes no page; the program's own data when it writes none at those
  // slots either.
  function dataOfNothing(slots) {
    var key = String(slots);
    if (emptyData && emptyData[key]) return Promise.resolve(emptyData[key]);
    return WebProgram.run(program, argsOf("--html", slots), new Uint8Array(0)).then(function (page) {
      var json = WebProgram.pageData(page.out);
      if (json === null && slots !== null) return dataOfNothing(null);
      emptyData = emptyData || {};
      emptyData[key] = JSON.parse(json);
      return emptyData[key];
    });
  }

  // The style and the scripts of the page of --html, as bytes, which this
  // page carries as elements of its own for the page the program writes.
  var parts = null;
  function pageParts() {
    if (!parts) {
      var bytes = function (id) { return new TextEncoder().encode($(id).textContent); };
      parts = { style: bytes("page-style"), script: bytes("page-script") };
    }
    return parts;
  }

  // The most of the items a 0 left unread that the page lists.
  var UNREAD_SHOWN = 40;

  // Runs the program on numbers, as --html and as -q, and draws what it
  // wrote: at the step the address names when atAddress, otherwise at the
  // first step of the part shown; notes, when given, what the page says of
  // the address it was opened at. Each run shows nothing until all it
  // shows is worked out, and a run started after it shows in its place.
  function runOn(numbers, atAddress, notes) {
    if (!program) return Promise.resolve();
    cancelPause(pause, "typing");
    var run = ++runs;
    WalkSettle.busy("run", true);
    var slots = slotsWanted;
    numbers = WebProgram.wellFormed(numbers);
    started = { numbers: numbers, slots: slots };
    var input = new TextEncoder().encode(numbers);
    var page = null;
    return WebProgram.run(program, argsOf("--html", slots), input).then(function (result) {
      page = result;
      return WebProgram.run(program, argsOf("-q", slots), input);
    }).then(function (quiet) {
      var json = WebProgram.pageData(page.out);
      var data = json ? JSON.parse(json) : null;
      return (data ? Promise.resolve(data) : dataOfNothing(slots)).then(function (toDraw) {
        if (run !== runs) return;
        var result = worked(numbers, slots, page, json, quiet, toDraw, atAddress, notes || []);
        drawn = json;
        swapIn(result);
        answeredRun();
      });
    }).catch(function (failed) {
      if (run !== runs) return;
      showLinkWords(["The program could not be run on these numbers (" +
                     (failed && failed.message ? failed.message : String(failed)) + "); the tree shown is " +
                     (shown === null ? "none." : "of the numbers before.")]);
      answeredRun();
    });
  }

  // The words that a 0 ended the numbers, and the items it left unread,
  // for the items the program read of numbers; null when none were left.
  function unreadWords(numbers, read) {
    var after = WebProgram.unreadAfterZero(numbers, read);
    if (!after || !after.unread.length) return null;
    var count = after.unread.length;
    return {
      words: "The 0 at item " + after.item + " of line " + after.line + " ends the numbers: the " +
        (count === 1 ? "item" : count + " items") + " after it " + (count === 1 ? "was" : "were") +
        " not read: ",
      items: after.unread.slice(0, UNREAD_SHOWN),
      more: Math.max(0, count - UNREAD_SHOWN),
      // In the view's list of numbers, after those read: the 0 that ended
      // them, and every item it left unread, none of them a step.
      rows: [{ text: after.zero, note: "ends the numbers", mark: "end" }].concat(after.unread.map(function (item) {
        return { text: item, note: "not read", mark: "unread" };
      })),
    };
  }

  // Works out all that the page shows of a run on numbers at slots: page
  // its run as --html, json the data it wrote (null for none), quiet its
  // run as -q, data the data to draw; with nothing on the page changed yet.
  function worked(numbers, slots, page, json, quiet, data, atAddress, notes) {
    var words = page.trap ? "the program stopped: " + page.trap : text(page.err);
    if (quiet.status !== 0 && text(quiet.err) !== text(page.err)) words += text(quiet.err);
    var printed = quiet.status === 0 || quiet.out.length ? text(quiet.out) : "";
    var hash = location.hash;
    // A tree of no steps, or none drawn, leaves no step to link to.
    var steps = data.items.length > 0;
    // The part shown stays: the growing, the walk or an exercise of the
    // view's.
    if (!atAddress || !steps) hash = WalkState.addressOf(view ? view.part() : "grow", steps ? 1 : 0, hash);
    var address = WebProgram.addressWith(hash, numbers, slots);
    var saved = json !== null ? page.out : null;
    // What the address holds, once it is known whether the tab's storage
    // has kept the numbers: the numbers, the slots, the step and an
    // exercise of the view's, as the address names them.
    var addressWords = function (kept, address) {
      var taken = WebProgram.readAddress(address.address, slotsMost).taken;
      var others = (slots === null ? [] : ["the stack's " + slots + " slots"])
        .concat(taken.order ? ["the exercise"] : !steps ? [] : ["the step"].concat(taken.try ? ["the exercise"] : []));
      var opens = taken.order ? "the same exercise on the same tree" : !steps ? "the same numbers"
        : (taken.try ? "the same exercise" : "the same tree") + " at the same step";
      var listed = function (items) {
        return items.length < 2 ? items.join("") : items.slice(0, -1).join(", ") + " and " + items[items.length - 1];
      };
      if (address.holds)
        return "The address holds " + listed(["the numbers"].concat(others)) + ": a link to it opens " + opens + ".";
      return "Too many numbers for a link (an address of at most " + WebProgram.ADDRESS_MOST +
        " characters): the address " + (others.length ? "holds " + listed(others) + " and " : "") +
        "says the numbers are left out; " +
        (kept ? "this tab keeps them for a reload; " : "they are too many for this tab to keep for a reload; ") +
        (saved ? "Save this page keeps the tree and its walk." : "Save the numbers keeps them.");
    };
    var values = printed.split(" ").filter(function (value) { return value.trim() !== ""; }).length;
    return {
      numbers: numbers, slots: slots, data: data, saved: saved, stack: data.stack, itemsMost: data.itemsMost,
      words: words, printed: printed, address: address, addressWords: addressWords,
      // No page but the values printed: a tree past what the page draws.
      tree: json !== null ? null : quiet.status === 0 ? "too-big" : "none",
      capCount: "The program printed the " + values + (values === 1 ? " value" : " values") +
        " above, in post-order. A tree of more than " + data.itemsMost +
        " numbers, refused ones counted, is too big to draw here: there is no growing or walk to show.",
      unread: json !== null ? unreadWords(numbers, data.items.length) : null,
      notes: notes,
    };
  }

  // Puts what worked() worked out on the page, and draws its tree.
  function swapIn(run) {
    shown = run.numbers;
    shows++;
    saved = run.saved;
    stack = run.stack;
    itemsMost = run.itemsMost;
    nodesShown = run.data.nodes.length;
    showSlots(run.slots);
    var kept = store(run.numbers);
    $("count").max = run.itemsMost;
    $("count-words").textContent = "";
    $("program-words").textContent = run.words;
    $("program-said").hidden = run.words === "";
    $("quiet-line").textContent = run.printed;
    $("save").disabled = run.saved === null;
    $("save-numbers").hidden = run.address.holds && run.tree === null;
    $("address-words").textContent = run.addressWords(kept, run.address);
    current = { run: run, kept: kept };
    $("result-row").hidden = false;
    showLinkWords(run.notes);
    showUnread(run.unread);
    $("cap-words").hidden = run.tree !== "too-big";
    $("cap-count").textContent = run.capCount;
    $("copy-words").textContent = "";
    history.replaceState(null, "", run.address.address);
    showTree(run.tree);
    draw(run.data, run.unread ? run.unread.rows : []);
  }

  // Draws data in the view, with after, the rows that follow its numbers.
  function draw(data, after) {
    if (view) view.show(data, after);
    else view = WalkView.create(document.body, data, { keys: document, reveal: true, after: after,
                                                       anotherTree: anotherTree, addressed: refit });
    holdPrinted();
  }

  // The values the program printed are the post-order that an exercise of
  // the view's asks for: while one is on and not answered through, their
  // line is out of sight, and says when it comes back.
  function holdPrinted() {
    var held = view !== null && view.exercise() !== null;
    if ($("printed-line").hidden === held) return;
    $("printed-line").hidden = held;
    $("printed-held").hidden = !held;
  }

  // Each step, answer and change of part the view shows changes its part,
  // its exercise or the values it has printed, which the line follows.
  function followExercise() {
    var watch = new MutationObserver(holdPrinted);
    watch.observe(document.body, { attributes: true, attributeFilter: ["data-part", "data-try"] });
    watch.observe($("values"), { childList: true });
  }

  // The numbers fitted again into the address once the view has changed
  // its other fields, a lesson's stops, or a link in this tab has changed
  // them, and what it holds said again.
  function refit() {
    if (shown === null || !current) return;
    var address = WebProgram.addressWith(location.hash, shown, current.run.slots);
    history.replaceState(null, "", address.address);
    $("address-words").textContent = current.run.addressWords(current.kept, address);
  }

  // Draws a new tree at random of as many nodes as the one drawn, at the
  // same slots, in the same mode: the view's own fields stay in the
  // address.
  function anotherTree() {
    var numbers = WebProgram.anotherTree(Math.max(nodesShown, 1), shown, Math.random);
    $("numbers").value = numbers;
    return runOn(numbers, false);
  }

  // The slots of the run shown, null for the program's own, in the control.
  function showSlots(slots) {
    slotsShown = slots;
    slotsWanted = slots;
    $("slots").value = String(slots === null ? slotsMost : slots);
    $("slots-words").textContent = "";
  }

  // The slots the control asks for, or undefined when it asks for no count
  // the program keeps, which the control then says.
  function slotsOfControl() {
    var slots = WebProgram.slotsAsked($("slots").value, slotsMost);
    if (slots === null) {
      $("slots-words").textContent = "Stack slots from 1 to " + slotsMost + ", the most the program keeps.";
      return undefined;
    }
    $("slots-words").textContent = "";
    return slots === slotsMost ? null : slots;
  }

  // Runs the numbers in the field at the slots the control asks for, when
  // the run started last was of others: Enter and the change it makes run
  // once.
  function runAtSlots() {
    cancelPause(slotsPause, "typing slots");
    if (slotsMost === null) return;
    var slots = slotsOfControl();
    var numbers = $("numbers").value;
    if (slots === undefined ||
        (started && started.slots === slots && started.numbers === WebProgram.wellFormed(numbers))) return;
    runAsked(numbers);
  }

  // With no tree drawn (tree "too-big" or "none"; null when one is), the
  // view is out of sight and the parts' links say that there is nothing to
  // show, and go nowhere.
  var NO_PARTS = "No tree is drawn here: there is no growing or walk to show.";
  function showTree(tree) {
    if (tree === null) document.body.removeAttribute("data-tree");
    else document.body.setAttribute("data-tree", tree);
    ["to-grow", "to-walk"].forEach(function (id) {
      var link = $(id);
      if (tree === null) {
        link.removeAttribute("aria-disabled");
        link.removeAttribute("title");
      } else {
        link.setAttribute("aria-disabled", "true");
        link.title = NO_PARTS;
      }
    });
  }

  function showLinkWords(words) {
    $("link-words").hidden = !words.length;
    $("link-words").textContent = words.join(" ");
  }

  function showUnread(unread) {
    var line = $("unread-words");
    line.hidden = unread === null;
    line.textContent = "";
    if (unread === null) return;
    line.appendChild(document.createTextNode(unread.words));
    unread.items.forEach(function (item, i) {
      if (i) line.appendChild(document.createTextNode(" "));
      var mark = document.createElement("del");
      mark.className = "unread";
      mark.textContent = item;
      line.appendChild(mark);
    });
    if (unread.more) line.appendChild(document.createTextNode(" and " + unread.more + " more"));
    line.appendChild(document.createTextNode("."));
  }

  // Shows no tree for a link whose numbers are not in it, saying why, with
  // the field empty, the address hash: the link's fields that read, at the
  // slots it asks for.
  function refuseLink(words, hash, slots) {
    var run = ++runs;
    WalkSettle.busy("run", true);
    started = null;
    $("numbers").value = "";
    // After the view's own reading of a new address, which would take the
    // step for one of no steps.
    return dataOfNothing(slots).then(function (data) {
      return new Promise(function (done) { setTimeout(function () { done(data); }, 0); });
    }).then(function (data) {
      if (run !== runs) return;
      shown = null;
      shows++;
      saved = null;
      drawn = null;
      stack = data.stack;
      itemsMost = data.itemsMost;
      nodesShown = 0;
      showSlots(slots);
      $("count").max = data.itemsMost;
      $("program-words").textContent = "";
      $("program-said").hidden = true;
      $("quiet-line").textContent = "";
      $("save").disabled = true;
      $("save-numbers").hidden = true;
      $("address-words").textContent = "";
      $("result-row").hidden = true;
      showUnread(null);
      $("cap-words").hidden = true;
      $("count-words").textContent = "";
      showLinkWords(words);
      showTree("none");
      draw(data);
      history.replaceState(null, "", hash);
      answeredRun();
    });
  }

  // What the page says of a link whose numbers it cannot show.
  function leftOutWords(step) {
    return "This link is to " + (step ? "a step of " : "") + "a tree of more numbers than an address " +
      "holds, and they are not in it, nor kept in this tab: no tree is shown. Paste the numbers in the " +
      "field, or open the page saved with Save this page.";
  }
  function noNumbersWords(step) {
    return "This address names " + step.part + "-" + step.k + ", a step, but holds no numbers to take it " +
      "in: no tree is shown. Type or paste the numbers, or pick an example.";
  }

  // Opens what the address hash names, as a link would, with what the page
  // says of its fields; when numbersToo is false a step alone is one of
  // the tree shown, and not opened. An address with numbers and no slots
  // asks for the program's own; one with slots and no numbers, for the
  // tree shown at those slots.
  function openAddress(hash, numbersToo) {
    // Before the program's own slots are known, start() reads the address.
    if (slotsMost === null) return Promise.resolve();
    var reading = WebProgram.readAddress(hash, slotsMost);
    var notes = WebProgram.droppedWords(reading.dropped, slotsMost);
    // What is dropped is out of the address before the view reads it.
    if (reading.dropped.length) {
      hash = WebProgram.withoutDropped(hash, reading);
      history.replaceState(null, "", hash);
    }
    var numbers = reading.taken.numbers;
    var asked = reading.taken.slots;
    var slots = asked && asked.slots !== slotsMost ? asked.slots : null;
    // Whether the address names the tree shown, numbers and slots, as a
    // link followed in this tab, whose numbers alike(shown) tells: then
    // only what it left out is said.
    var same = function (alike) {
      if (numbersToo || shown === null || slots !== slotsShown || !alike(shown)) return false;
      if (notes.length) showLinkWords(notes);
      refit();
      return true;
    };
    var field = $("numbers");
    slotsWanted = slots;
    if (numbers && numbers.text !== undefined) {
      if (same(function (text) { return WebProgram.sameNumbers(numbers.text, text); })) return Promise.resolve();
      field.value = numbers.text;
      return runOn(numbers.text, true, notes);
    }
    if (numbers) {
      if (same(function (text) { return WebProgram.fingerprint(text) === numbers.leftOut; })) return Promise.resolve();
      var kept = stored();
      if (kept !== null && WebProgram.fingerprint(kept) === numbers.leftOut) {
        field.value = kept;
        return runOn(kept, true, notes);
      }
      return refuseLink(notes.concat(leftOutWords(reading.taken.step)), hash, slots);
    }
    if (!numbersToo) {
      if (!asked) slotsWanted = slotsShown;
      // A step of the tree shown: its numbers and its slots put back in
      // the address, so that a link made from it holds them; or the tree
      // shown at the slots the address asks for.
      if (shown !== null && slotsWanted !== slotsShown) return runOn(shown, true, notes);
      if (shown !== null) {
        history.replaceState(null, "", hash);
        refit();
      }
      if (notes.length) showLinkWords(notes);
      return Promise.resolve();
    }
    if (reading.taken.step)
      return refuseLink(notes.concat(noNumbersWords(reading.taken.step)), hash, slots);
    var text = stored();
    if (text === null) text = WebProgram.example("worked");
    field.value = text;
    return runOn(text, true, notes);
  }

  // Runs numbers as the controls ask: at the slots the control asks for,
  // or, where it asks for no count the program keeps, at those shown.
  function runAsked(numbers) {
    if (slotsMost !== null) {
      var slots = slotsOfControl();
      slotsWanted = slots === undefined ? slotsShown : slots;
    }
    return runOn(numbers, false);
  }

  function runTyped() {
    var numbers = $("numbers").value;
    if (WebProgram.wellFormed(numbers) !== shown) runAsked(numbers);
  }

  // Offers bytes as a file named name, of type.
  function download(bytes, name, type) {
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 0);
    WalkSettle.answered();
  }

  // The count in the box, or null when it is not one from 1 to the most
  // numbers a page takes, which the box then says.
  function countAsked() {
    var box = $("count");
    var count = Number(box.value);
    var most = itemsMost || Number(box.max);
    if (box.value !== "" && Number.isInteger(count) && count >= 1 && count <= most) {
      $("count-words").textContent = "";
      return count;
    }
    $("count-words").textContent = "A count from 1 to " + most + ", the most numbers a page draws.";
    return null;
  }

  function copyValues() {
    var values = $("quiet-line").textContent.trim();
    function selectThem() {
      var range = document.createRange();
      range.selectNodeContents($("quiet-line"));
      getSelection().removeAllRanges();
      getSelection().addRange(range);
      $("copy-words").textContent = "The values are selected: copy them with Ctrl+C (\u2318C on a Mac).";
    }
    // Answered once the words say what became of the values, at once where
    // there is no clipboard to ask.
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      selectThem();
      WalkSettle.answered();
      return;
    }
    navigator.clipboard.writeText(values).then(function () {
      $("copy-words").textContent = "Copied.";
    }, selectThem).then(WalkSettle.answered);
  }

  function setUp() {
    var field = $("numbers");
    field.addEventListener("keydown", function (event) {
      if (event.key !== "Enter" || event.shiftKey || event.isComposing) return;
      event.preventDefault();
      runAsked(field.value);
    });
    field.addEventListener("input", function () { pause = pauseThen(pause, "typing", runTyped); });
    $("run").addEventListener("click", function () { runAsked(field.value); });
    document.querySelectorAll("#examples button").forEach(function (button) {
      button.addEventListener("click", function () {
        if (stack === null) return;
        var name = button.getAttribute("data-example");
        var count = name === "random" || name === "ascending" ? countAsked() : 0;
        if (count === null) return;
        // A chain past the slots it is to be run at.
        var slots = slotsOfControl();
        if (slots === undefined) slots = slotsShown;
        field.value = WebProgram.example(name, slots === null ? slotsMost : slots, count, Math.random);
        runAsked(field.value);
      });
    });
    $("save").addEventListener("click", function () {
      if (saved) download(WebProgram.pageFilled(saved, pageParts()), "bst-postorder-walk.html", "text/html");
    });
    $("save-numbers").addEventListener("click", function () {
      download(shown !== null ? shown : field.value, "numbers.txt", "text/plain");
    });
    $("copy-values").addEventListener("click", copyValues);
    // The stack's slots: at once when the control is changed, by its
    // arrows or by Enter, and after a pause in typing into it.
    var slotsBox = $("slots");
    slotsBox.addEventListener("change", runAtSlots);
    slotsBox.addEventListener("keydown", function (event) {
      if (event.key !== "Enter" || event.isComposing) return;
      event.preventDefault();
      runAtSlots();
    });
    slotsBox.addEventListener("input", function () {
      slotsPause = pauseThen(slotsPause, "typing slots", runAtSlots);
    });
    // Ahead of the view's own handling of the parts' links.
    document.addEventListener("click", function (event) {
      var link = event.target.closest && event.target.closest("#to-grow, #to-walk");
      if (!link || link.getAttribute("aria-disabled") !== "true") return;
      event.preventDefault();
      event.stopPropagation();
    }, true);
    // A link followed in this tab: other numbers, or a step of these.
    window.addEventListener("hashchange", function () { openAddress(location.hash, false); });
  }

  // Opens the address, once the program's own slots are known: its data
  // of no numbers tells them.
  function start() {
    return dataOfNothing(null).then(function (data) {
      slotsMost = data.stack;
      $("slots").max = slotsMost;
      return openAddress(location.hash, true);
    });
  }

  function load() {
    setUp();
    followExercise();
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
  // (null when it wrote no page), how many runs have been shown, and the
  // stack's slots they were run at.
  function inspect() {
    return { numbers: shown, data: drawn, shows: shows, slots: slotsShown === null ? slotsMost : slotsShown };
  }

  load();
  return { inspect: inspect };
})();
