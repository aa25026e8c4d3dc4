// What the page answers later than the task that asked it: an address
// from outside (a hashchange), a window resized, a pause in typing, a run
// of the program, a file offered, the clipboard's answer. Each, once
// answered, is counted in the document element's data-answered; while the
// page is at work on one (a run under way, a pause in typing still to
// end), that element is data-busy. A reader that waits for the page, as
// its tests do, waits for the count to pass what it was before it acted
// and for the page to be idle, never for a time.
"use strict";
/* exported WalkSettle */

var WalkSettle = (function () {
  var working = new Set();  // what the page is at work on, by name

  // answered() counts one more thing answered.
  function answered() {
    var root = document.documentElement;
    root.setAttribute("data-answered", String(Number(root.getAttribute("data-answered") || 0) + 1));
  }

  // busy(what, on) marks the page at work on what, a name ("run",
  // "typing"), or done with it: data-busy while it is at work on any.
  function busy(what, on) {
    if (on) working.add(what); else working.delete(what);
    document.documentElement.toggleAttribute("data-busy", working.size > 0);
  }

  // afterFrames(answer) calls answer() at the frame after the next: past
  // the resize observers of the frame a resize comes in, whose work the
  // view does at once.
  function afterFrames(answer) {
    requestAnimationFrame(function () { requestAnimationFrame(answer); });
  }

  return { answered: answered, busy: busy, afterFrames: afterFrames };
})();
