// The page for teachers: the line of HTML that frames the page, at its
// address, in a course page, and the controls that give it and that set
// large text. embedCode is logic alone, for node --test; setUp and show
// work on the page.
"use strict";
/* global WalkState, WalkSettle, require */
/* exported WalkEmbed */

var WalkEmbed = (function () {
  var State = typeof WalkState === "object" ? WalkState : require("./walk_state.js");
  // The frame's size the line asks for, in CSS pixels: the page fits any
  // from 320 by 240 up.
  var FRAME = { w: 640, h: 420 };
  // The least frame, in CSS pixels, that takes large text: in a smaller
  // one the page's text stays its own size, the tree's view with it, as
  // text of 22 pixels would leave the tree no room.
  var LARGE_FRAME = { w: 800, h: 500 };

  function kind(name) {
    return State.FIELDS.find(function (known) { return known.name === name; });
  }

  // attribute(text) returns text as it stands between double quotes in an
  // attribute: & < > and " written as references.
  function attribute(text) {
    return String(text).replace(/&/g, "&amp;").replace(/"/g, "&quot;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
  }

  // embedCode(href, hash) returns {line, src, note}: the one line of HTML
  // that frames the page at href (its own address: its hash is not read)
  // at the address hash with embed among its fields, src the frame's
  // address as the line holds it before quoting, and note what a teacher
  // must know of it. A page opened as a file cannot be framed by a course
  // page from its server: its src is the file's name alone, to serve it
  // beside the course page.
  function embedCode(href, hash) {
    var page = String(href).replace(/#.*$/, "");
    var file = /^file:/i.test(page);
    var src = (file ? page.replace(/[?#].*$/, "").split("/").pop() : page) + State.withField(hash, kind("embed"), "embed");
    var line = '<iframe src="' + attribute(src) + '" width="' + FRAME.w + '" height="' + FRAME.h +
      '" title="bst-postorder: a search tree and its post-order walk" loading="lazy"></iframe>';
    var note = file
      ? "A course page cannot frame a file on this computer: put " + decodeURIComponent(src.replace(/#.*$/, "")) +
        " on the course page's server, beside it, where this line frames it; or write its address there in src."
      : "Paste it into the course page's HTML.";
    if (/(^|[#&])numbers-left-out=/.test(hash))
      note += " This address leaves the numbers out: the frame shows no tree. Save this page and serve it instead.";
    return { line: line, src: src, note: note };
  }

  // largeFits(taken, w, h) whether large text, asked for in taken, is
  // drawn in a window of w by h CSS pixels: anywhere but in a frame (embed)
  // smaller than LARGE_FRAME.
  function largeFits(taken, w, h) {
    return taken.large === true && (taken.embed !== true || (w >= LARGE_FRAME.w && h >= LARGE_FRAME.h));
  }

  // show(root, taken) marks root with the settings that the address's
  // fields say (taken, as WalkState.readAddress reads them), for the
  // style, large text where it fits the window, and tells the Large text
  // button its state, the address's. Returns whether large text is drawn.
  function show(root, taken) {
    var drawn = largeFits(taken, window.innerWidth, window.innerHeight);
    root.toggleAttribute("data-embed", taken.embed === true);
    root.toggleAttribute("data-large", drawn);
    var large = root.querySelector(".large-text");
    if (large) large.setAttribute("aria-pressed", taken.large === true ? "true" : "false");
    return drawn;
  }

  // setUp(root, hooks) makes root's controls work: Copy embed code gives
  // the line for hooks.address(), the view's address now, of the page at
  // hooks.href(), to the clipboard,
  // or selected in its field where the clipboard is refused; Large text
  // calls hooks.large(on). Returns follow(), to call when the view has
  // stepped or its address changed: the line shown, once given, becomes
  // the one for the address now, and the words no longer say it was
  // copied where it was another.
  function setUp(root, hooks) {
    var copy = root.querySelector(".copy-embed"), large = root.querySelector(".large-text");
    if (large) {
      large.addEventListener("click", function () { hooks.large(large.getAttribute("aria-pressed") !== "true"); });
    }
    if (!copy) return function () {};
    var out = root.querySelector(".embed-out"), field = root.querySelector(".embed-line");
    var words = root.querySelector(".embed-words");
    function follow() {
      if (out.hidden) return;
      var code = embedCode(hooks.href(), hooks.address());
      if (field.value === code.line) return;
      field.value = code.line;
      words.textContent = "The line for this step; Copy embed code copies it. " + code.note;
    }
    copy.addEventListener("click", function () {
      var code = embedCode(hooks.href(), hooks.address());
      out.hidden = false;
      field.value = code.line;
      var selected = function () {
        field.focus();
        field.select();
        words.textContent = "Selected: copy it with Ctrl+C (\u2318C on a Mac). " + code.note;
      };
      // Answered once the words say what became of the line, at once where
      // there is no clipboard to ask.
      if (!navigator.clipboard || !navigator.clipboard.writeText) {
        selected();
        WalkSettle.answered();
        return;
      }
      navigator.clipboard.writeText(code.line).then(function () {
        words.textContent = "Copied. " + code.note;
      }, selected).then(WalkSettle.answered);
    });
    return follow;
  }

  return { embedCode: embedCode, attribute: attribute, show: show, setUp: setUp, kind: kind, largeFits: largeFits,
           FRAME: FRAME, LARGE_FRAME: LARGE_FRAME };
})();

if (typeof module !== "undefined") module.exports = WalkEmbed;
