// The page's view: the tree growing and its post-order walk, step by step.
// What to show at each step comes from WalkState; the view puts it on the
// page through rooms that each own their part of it and meet through hooks:
//
//   the scene     (walk_scene.js)    the tree, the camera, what is drawn in
//                                    view, the marks, the node in hand
//   the overview  (walk_overview.js) the whole tree small, and where the view is
//   the focus     (walk_focus.js)    the keys' focus among the nodes, labels
//                                    beside marks
//   the panels    (walk_panels.js)   the stack, the values printed, the code,
//                                    the numbers, the summary, the legend
//   the player    (walk_player.js)   the step controls, the keys, play
//   the address   (walk_address.js)  the location's hash and history
//
// and the exercises, the lesson, the export and the embed, each of which
// reaches the view through hooks of its own. Here are the controller, which
// shows a step of a part through all of them, and the start-up.
//
// A view is an instance on a root element that holds the page's template:
// WalkView.create(root, data, options). It finds its elements by their
// classes within its root, so that a document may hold more than one.
"use strict";
/* global WalkState, WalkScene, WalkOverview, WalkFocus, WalkPanels, WalkPlayer, WalkAddress, WalkSettle,
   WalkOrderView, WalkExport, WalkTry, WalkLesson, WalkLessonView, WalkEmbed, WalkScore */

var WalkView = (function () {
  var ADDRESS_EVERY = 1000;  // ms between addresses while playing
  var LARGE = 2;  // CSS pixels to a pixel of the tree's view at large text: labels of 24 px and more

  // The elements a view works with, by the class each has in the template.
  var PARTS = ["back", "code", "edges", "first", "forward", "hand", "hand-ring", "items", "items-room", "last",
               "legend", "lent-head", "nodes", "overview", "overview-box", "overview-edges", "overview-nodes",
               "overview-view", "play", "position", "root-marker", "scene", "slider", "speed", "speed-shown",
               "spilled", "stack", "stack-panel", "summary", "to-grow", "to-order", "to-walk", "tree", "values", "words",
               "zoom-fit", "zoom-in", "zoom-out", "zoom", "callouts", "controls", "dropped-words", "stage"];

  // The views made, for inspect().
  var views = [];

  // The elements of the template on root, by their names in PARTS with the
  // dashes taken out ("hand-ring" is el.handRing).
  function partsOf(root) {
    var el = {};
    PARTS.forEach(function (name) {
      var element = root.querySelector("." + name);
      if (!element) throw new Error("the view's template has no ." + name);
      el[name.replace(/-(\w)/g, function (all, letter) { return letter.toUpperCase(); })] = element;
    });
    el.stackSizes = root.querySelectorAll(".stack-size");
    el.deepest = root.querySelector("[data-pointer='deepest']");
    el.parent = root.querySelector("[data-pointer='parent']");
    return el;
  }

  // The tab's storage, where the exercises keep their score through a
  // reload: nothing kept where the browser refuses it.
  var STORE = {
    get: function (key) {
      try { return sessionStorage.getItem(key); } catch (refused) { return null; }
    },
    set: function (key, text) {
      try {
        if (text) sessionStorage.setItem(key, text); else sessionStorage.removeItem(key);
      } catch (refused) { /* the score is kept for this page only */ }
    },
  };

  // Whether element's box lies within the screen's height, or it has none.
  function onScreen(element) {
    if (!element) return true;
    var box = element.getBoundingClientRect();
    return box.height === 0 || box.top >= 0 && box.bottom <= window.innerHeight;
  }

  // create(root, data, options) makes a view on root, an element that holds
  // the page's template, and shows data in it when given; options.address
  // (true unless false) whether the view keeps its step in the location's
  // address and follows it, options.keys the element (or document) whose
  // keys step it, root unless given, options.addressAlone whether the
  // address is the view's alone, no page holding it, options.reveal
  // whether data shown after the first brings the step into a screen too
  // short for the tree under what stands above it, as a change of part
  // does in any view, options.after rows that follow the list of numbers
  // as no step of it ({text, note, mark}: the row's text, a note of what it
  // is, a class that marks it), options.anotherTree a function that the
  // button "Another tree" of the exercise of clicking the post-order calls,
  // none there without it, and the button of "What does the walk do
  // next?" too, options.level a function that returns the level shown,
  // {n, of, mark}, and options.nextLevel one that shows the next,
  // options.addressed a function told when the view has changed the
  // address itself (a link of its own, a lesson's stop). Returns the view: show(data, after) shows other data in it, with
  // rows of its own after its numbers, inspect() is for the tests, part()
  // the part shown, exercise() the exercise on and not yet answered
  // through, close() takes its listeners away.
  function create(root, data, options) {
    options = options || {};
    var el = partsOf(root);
    var keys = options.keys || root;
    var v = {
      model: null, part: null, k: -1, arrivals: [],
      shows: 0,        // data shown, for options.reveal
      taken: null,     // the view's settings, as the address's fields read
      addressAt: 0,    // when the address was last written
      resizeAnswer: false,
    };
    // The arrow's head is the marker of this view's own SVG, and the list's
    // rows are told by ids: ids of its own, so that two views share none.
    var serial = views.length ? "-" + views.length : "";
    var head = el.lentHead;
    head.id = "lent-head" + serial;
    // The legend's arrow keeps its head's size where the tree's shrinks.
    var legendHead = head.parentNode.appendChild(head.cloneNode(true));
    legendHead.id = "lent-head-legend" + serial;
    var itemId = "item" + serial + "-";

    var overview = WalkOverview.create(el, {
      centreOn: function (point) { scene.centreOn(point); },
      pan: function (dx, dy) { focus.panByKeys(dx, dy); },
      home: function () { scene.followAgain(); },
    });
    var scene = WalkScene.create(el, "url(#" + head.id + ")", {
      overview: overview,
      moved: function () { focus.showCallouts(); focus.showFocus(); },
      decorate: function (node, element) { order.decorate(node, element); },
    });
    var focus = WalkFocus.create(el, scene, itemId.replace(/^item/, "focus-node").replace(/-$/, ""), {
      newest: function () {
        return v.part === "walk" && scene.printed() > 0 ? v.model.printed[scene.printed() - 1] : -1;
      },
      above: function (node, ring) { return order.above(node, ring); },
    });
    var panels = WalkPanels.create(el, itemId, { go: function (k) { player.go(k); } });
    var player = WalkPlayer.create(el, keys, {
      step: function () { return { part: v.part, k: v.k }; },
      count: function (part) { return WalkState.stepCount(v.model, part); },
      show: function (k) { render(v.part, k); },
      limit: function (k) { return trying ? trying.limit(v.part, k) : k; },
      // What does the walk do next? shows its steps by answers alone.
      played: function () { return v.part !== "order" && !(trying && trying.limit(v.part, Infinity) < Infinity); },
      stopped: function () { address(true); },
      ready: function () { return v.model !== null; },
      zoom: function (factor) { scene.zoom(factor); },
      fit: function () { scene.fit(); },
      pan: function (dx, dy) { focus.panByKeys(dx, dy); },
    });
    var where = null;
    var panel = root.querySelector(".try");
    var trying = panel ? WalkTry.create(panel, {
      go: function (k) { player.go(k); }, say: el.words, keys: keys, ownKey: WalkPlayer.ownKey, root: root,
      turn: function (on) { tryAt(on); },
      link: function (k) { return WalkState.addressOf("walk", k, where ? keptFields(where.now()) : "#try"); },
      again: function () { if (where) navigate(tryAddress(1, true)); else { trying.set(true); render("walk", 1); } },
      store: STORE, tree: WalkScore.treeOf,
      another: options.anotherTree, next: options.nextLevel, level: options.level,
    }) : null;
    var closers = [scene.listen(), overview.listen(scene.stage), focus.listen(), panels.listen(), player.listen()];
    var order = WalkOrderView.create(root, el, {
      model: function () { return v.model; },
      part: function () { return v.part; },
      render: function () { render("order", 0); },
      nodeAt: scene.nodeAt, follow: scene.follow, focus: focus.focus, focusTo: focus.focusTo,
      openView: function () { scene.openView(true); },
      showPrinted: function (count) { scene.showPrinted(count); panels.printed(count); },
      showHand: function (node) { scene.showHand(node, false); },
      eachDrawn: scene.eachDrawn, drawnNode: scene.drawnNode, camera: scene.camera, small: scene.small,
      boxWidth: scene.boxWidth, BOX: scene.BOX, store: STORE, tree: WalkScore.treeOf,
    }, options.anotherTree);
    closers.push(order.close);
    var exports = WalkExport.attach(root, {
      model: function () { return v.model; },
      step: function () { return { part: v.part, k: v.k }; },
      layout: function () {
        return { places: scene.places(), boxWidth: scene.boxWidth(), box: scene.BOX, bounds: scene.bounds() };
      },
      seen: function () {
        var cam = scene.camera(), stage = scene.stage();
        return stage.w ? { x0: cam.x, y0: cam.y, x1: cam.x + stage.w / cam.s, y1: cam.y + stage.h / cam.sy } : null;
      },
      legend: WalkPanels.LEGEND,
      address: function () { return where ? where.now() : ""; },
      go: function (hash) { navigate(hash); },
    });
    closers.push(exports.close);
    var lesson = WalkLessonView.create(root, {
      words: el.words, keys: keys, go: function (k) { player.go(k); },
      changed: function () { address(true); if (options.addressed) options.addressed(); } });
    var teach = WalkEmbed.setUp(root, {
      address: function () {
        return WalkState.addressOf(v.part, v.k, lesson.hash(keptFields(where ? where.now() : "")));
      },
      href: function () { return where ? where.href() : ""; },
      large: function (on) {
        if (where) {
          navigate(WalkState.withField(where.now(), WalkEmbed.kind("large"), on ? "large" : null));
          return;
        }
        settings({ large: on, embed: (v.taken || {}).embed });
        render(v.part, v.k);
      },
    });
    panels.legend("url(#" + legendHead.id + ")");
    closers.push(listen());
    if (options.address !== false) {
      where = WalkAddress.create(showAddress);
      closers.push(where.close);
    }

    // --- A step of either part. ----------------------------------------------

    // Reads the data, and lays it out in every room; what was shown before
    // goes.
    function load(data, after) {
      var model = v.model = WalkState.readData(data);
      v.arrivals = WalkState.arrivalOrder(model);
      v.part = null;
      v.k = -1;
      scene.load(model);
      focus.load(model);
      panels.fill(model, after);
      if (trying) trying.load(model);
    }

    // Shows step k of part, and puts its address in the location bar.
    function render(part, k) {
      var model = v.model, count = WalkState.stepCount(model, part);
      k = Math.max(Math.min(k, count), count > 0 ? 1 : 0);
      var changed = part !== v.part && v.part !== null;
      if (part !== v.part) {
        root.setAttribute("data-part", part);
        el.toGrow.setAttribute("aria-current", part === "grow" ? "page" : "false");
        el.toWalk.setAttribute("aria-current", part === "walk" ? "page" : "false");
        el.toOrder.setAttribute("aria-current", part === "order" ? "page" : "false");
        // The parts lay the page out differently: the view's size is the new
        // part's before anything follows in it.
        scene.measure();
        panels.relaid();
        panels.summary(part);
      }
      player.position(k, count);
      var words = model.nodes.length === 0 ? "No numbers: the tree is empty." : "";
      if (part === "walk") {
        scene.showPlaced(v.arrivals, model.nodes.length);
        scene.showDescent([]);
        if (k > 0) {
          var state = WalkState.walkState(model, k);
          scene.showPath(state.path);
          panels.stack(state.path);
          scene.showLent(state.lent, state.path);
          panels.spill(state.path, state.lent, state.spill);
          scene.showPrinted(state.printed);
          panels.printed(state.printed);
          scene.showHand(state.node, false);
          panels.line(state.line, state.last ? model.endLine : -1);
          words = state.words + (state.last ? "; " + model.done : "");
          // The node in hand is the path's end or a child of it, so the way
          // from the root to it is the path and the node.
          scene.follow(WalkState.pathTo(model, state.node));
        }
      } else if (part === "order") {
        // The tree whole, the nodes numbered so far as printed, no step.
        scene.showPlaced(v.arrivals, model.nodes.length);
        scene.showDescent([]);
        scene.showPath([]);
        panels.stack([]);
        scene.showLent([], []);
        panels.spill([], [], null);
        panels.line(-1, -1);
        words = order.render();
      } else {
        scene.showPath([]);
        panels.stack([]);
        scene.showLent([], []);
        panels.spill([], [], null);
        scene.showPrinted(0);
        panels.printed(0);
        panels.line(-1, -1);
        if (k > 0) {
          var grown = WalkState.growState(model, k);
          scene.showPlaced(v.arrivals, grown.placed);
          scene.showDescent(grown.descent);
          scene.showHand(grown.shown.node, grown.shown.kind === model.kinds.ITEM.REPEAT);
          words = grown.words;
          scene.follow(grown.descent);
        } else {
          scene.showPlaced(v.arrivals, 0);
          scene.showHand(-1, false);
        }
        panels.item(k);
      }
      if (trying) words = trying.shown(part, k, words);
      if (el.words.textContent !== words) el.words.textContent = words;
      lesson.show(part, k, count);
      v.part = part;
      v.k = k;
      focus.stepped();
      address(false);
      teach();
      // The part's link was far up a page taller than the screen: the step
      // back into it.
      if (changed) revealStep();
    }

    // Brings the step into the screen on a page taller than it: the view's
    // controls to the screen's top, when the node in hand, the step's
    // words, the code's marked line or the stack's top is out of it. The
    // hand is placed by the camera, not read, as it may be moving.
    function revealStep() {
      var seen = onScreen(el.words);
      if (seen && v.part === "walk") seen = onScreen(panels.current()) && onScreen(panels.top());
      var hand = scene.hand();
      if (seen && hand >= 0) {
        var cam = scene.camera(), px = scene.px();
        var y = el.tree.getBoundingClientRect().top + scene.onStage(hand).y * px;
        seen = y - scene.BOX * cam.sy * px >= 0 && y + scene.BOX * cam.sy * px <= window.innerHeight;
      }
      if (!seen) el.controls.scrollIntoView({ block: "start" });
    }

    // --- The address. ----------------------------------------------------------

    // The step's address in the location bar, for a view that keeps it
    // there: at once when stepped by hand, and now and then while playing,
    // which would otherwise ask the browser to change it faster than it
    // lets a page.
    function address(now) {
      if (!where) return;
      var at = WalkState.addressOf(v.part, v.k, lesson.hash(keptFields(where.now())));
      var time = performance.now();
      if (!now && player.playing() && time - v.addressAt < ADDRESS_EVERY) return;
      v.addressAt = time;
      where.put(at);
    }

    // Shows the step and the settings the address hash names, in a view that
    // keeps its address: at a change from outside the page, and at one of
    // its own links (see WalkAddress).
    function showAddress(hash) {
      if (!v.model) return;
      var at = readStep(hash);
      if (player.playing()) player.stop();
      render(at.part, at.k);
      exports.shown();
    }

    // A link of the page's own, to the address hash: shown at once, then
    // kept in the history; a page that holds the view is told.
    function navigate(hash) {
      where.go(hash);
      if (options.addressed) options.addressed();
    }

    // The step the address hash names, and the lesson it holds. In a view
    // whose address is its own alone, its fields left out are told beside
    // the step's words, once for the address: one that names no step, a
    // step after the first, and any field of no kind this view knows, as no
    // page holds it; in any view, the lesson's stops left out. The exercise
    // of "What does the walk do next?" is on while the address has its field.
    function readStep(hash) {
      var at = WalkState.parseAddress(v.model, hash);
      var kinds = WalkState.FIELDS.concat([WalkLesson.FIELD]);
      var reading = WalkState.readAddress(hash, kinds);
      settings(reading.taken);
      if (trying) trying.set(reading.taken.try === true);
      var left = lesson.read(hash, at.part, WalkState.stepCount(v.model, at.part));
      if (options.addressAlone) {
        var why = { unread: "it names no step of this page", again: "the address names a step before it",
                    unknown: "this page reads only a step, " + WalkState.FIELDS.map(function (kind) { return kind.shape; })
                      .join(", ") + " and stops=K:note" };
        left = reading.dropped.map(function (dropped) {
          return [dropped.field, dropped.kind === "step" ? why[dropped.why] : dropped.why === "again" ?
            "the address gives one before it" : "this page cannot read it"];
        })
          .concat(reading.kept.filter(function (field) { return field !== ""; })
                    .map(function (field) { return [field, why.unknown]; }), left);
      }
      var words = left.map(function (each) { return "\u201C" + each[0] + "\u201D, as " + each[1]; });
      var note = el.droppedWords;
      note.hidden = words.length === 0;
      note.textContent = words.length ? "Left out of the address: " + words.join("; ") + ". Shown: " +
        (at.part === "order" ? "click the post-order." :
         (at.part === "walk" ? "the walk" : "the tree growing") + ", step " + at.k + ".") : "";
      return at;
    }

    // The fields of hash a view keeps in its address: in a view whose
    // address is its own alone, the first that reads of each of its kinds.
    function keptFields(hash) {
      if (!options.addressAlone) return hash;
      var kinds = WalkState.FIELDS, seen = {};
      return "#" + WalkState.fieldsOf(hash).filter(function (field) {
        var kind = kinds.find(function (known) { return known.claims(field); });
        if (!kind || seen[kind.name] || kind.read(field) === null) return false;
        return (seen[kind.name] = true);
      }).join("&");
    }

    // "What does the walk do next?" turned on or off at the walk's step
    // shown (its first from another part), by the address where the view
    // keeps one.
    function tryAt(on) {
      var k = v.part === "walk" ? v.k : 1;
      if (!where) { trying.set(on); render("walk", k); return; }
      navigate(tryAddress(k, on));
    }

    // The address of walk step k, the exercise on or off, the view's other
    // fields kept.
    function tryAddress(k, on) {
      var fields = WalkState.fieldsOf(keptFields(where.now()))
        .filter(function (field) { return !WalkState.TRY_FIELD.claims(field); });
      return WalkState.addressOf("walk", k, "#" + fields.concat(on ? ["try"] : []).join("&"));
    }

    // --- For teachers: the page in a frame, large text (see WalkEmbed). ---------

    // The view follows the settings the address's fields say, taken as
    // readAddress reads them: their style, and at large text, where it fits
    // the window, a tree's view drawn larger, laid out again for it.
    function settings(taken) {
      v.taken = taken;
      var px = WalkEmbed.show(root, taken) ? LARGE : 1;
      if (!scene.setPx(px) || v.part === null) return;  // laid out when first shown
      scene.measure();
      scene.relayout();
      panels.relaid();
      scene.openView(v.part === "order");
    }

    // --- Its own listeners. ------------------------------------------------------

    // The parts' links; the rows above the tree, whose size moves it on the
    // screen; the window resized. Returns what takes them away.
    function listen() {
      var off = [];
      function on(target, type, listener) {
        target.addEventListener(type, listener);
        off.push(function () { target.removeEventListener(type, listener); });
      }
      // The parts' links go to the other part's first step, keeping the
      // address's other fields; in a view that keeps no address, straight
      // there. The part shown already keeps its step; the step into the
      // screen. A lesson's stops are steps of the part it was of: left
      // behind, and back with the location's Back.
      [[el.toGrow, "grow"], [el.toWalk, "walk"], [el.toOrder, "order"]].forEach(function (link) {
        on(link[0], "click", function (event) {
          event.preventDefault();
          if (v.part === link[1]) revealStep();
          else if (where) navigate(WalkState.addressOf(link[1], 1, WalkLesson.withStops(keptFields(where.now()), [])));
          else render(link[1], 1);
        });
      });
      // The rows above the tree, and the view's root, which grows with them.
      var above = new ResizeObserver(function () { scene.followOnScreen(); });
      [root, el.controls, el.words.parentNode].forEach(function (element) { above.observe(element); });
      off.push(function () { above.disconnect(); });
      // A window resized moves the tree on the screen, and may give a frame
      // large text, or take it away; it is answered once the resize
      // observers of its frame have done their work.
      on(window, "resize", function () {
        scene.followOnScreen();
        if (v.taken && v.taken.large && v.taken.embed) settings(v.taken);
        if (v.resizeAnswer) return;
        v.resizeAnswer = true;
        WalkSettle.afterFrames(function () {
          v.resizeAnswer = false;
          WalkSettle.answered();
        });
      });
      return function () { off.forEach(function (undo) { undo(); }); };
    }

    // --- Start-up. -------------------------------------------------------------

    // show(data, after) shows the data: at the step the address names, in a
    // view that keeps its address, otherwise at the growing's first step.
    function show(next, after) {
      if (player.playing()) player.stop();
      load(next, after || []);
      var at = where ? readStep(where.now()) : { part: "grow", k: 1 };
      // The part's own layout first, then the view's size in it.
      root.setAttribute("data-part", at.part);
      scene.measure();
      scene.relayout();
      render(at.part, at.k);
      if (v.model.nodes.length) scene.openView(at.part === "order");
      render(at.part, at.k);
      // Data shown after the first, in a view that is to reveal it, brings
      // the step into the screen when it is not: on a phone, where the page
      // that takes numbers has them above.
      if (options.reveal && v.shows++ > 0) revealStep();
      exports.shown();
      // For the benchmark: when the page had drawn its tree and its first step.
      if (window.performance && performance.mark) performance.mark("bst-ready");
    }

    // What the tests and the benchmark read of a view beyond its elements:
    // where each node stands, and the view's scale.
    function inspect() {
      var cam = scene.camera(), nodes = v.model.nodes;
      return { places: scene.places().map(function (at, i) { return [nodes[i].value, at.x, at.y]; }),
               scale: cam.s, camera: cam, step: v.k, part: v.part };
    }

    var view = {
      show: show, inspect: inspect,
      part: function () { return v.part; },
      // The exercise on and not yet answered through, "try" or "order", or
      // null: while it is, a page around the view keeps the values printed
      // to itself, which would answer it.
      exercise: function () {
        var on = v.part === "order" || v.part === "walk" && root.hasAttribute("data-try");
        return on && v.model && scene.printed() < v.model.printed.length ? (v.part === "order" ? "order" : "try") : null;
      },
      close: function () {
        if (player.playing()) player.stop();
        closers.forEach(function (undo) { undo(); });
      },
    };
    views.push(view);
    if (data) show(data, options.after);
    return view;
  }

  return {
    create: create,
    // The first view's inspect(), for the tests and the benchmark.
    inspect: function () { return views[0].inspect(); },
  };
})();

(function () {
  var data = document.getElementById("walk-data");
  // The page of --html carries its data and is one view, its body, whose
  // keys are the document's; the page that takes numbers makes its own,
  // and starts the view when it has.
  if (data && data.textContent.trim().charAt(0) === "{")
    WalkView.create(document.body, JSON.parse(data.textContent), { keys: document, addressAlone: true });
})();
