// The player: the step shown of the part in view, gone to by the step
// controls (First, Back, Play, Forward, Last, the slider) and the keys
// (space, the arrows, Page Up and Page Down, Home and End, and the keys
// that zoom and move the tree), and played at the chosen speed, by frames.
"use strict";
/* exported WalkPlayer */

var WalkPlayer = (function () {
  var SPEEDS = [1, 2, 3, 5, 8, 12, 20, 30, 60];  // steps a second, by the speed control
  var PAN_STEP = 60;        // px the tree moves by a key

  // Whether the element a key goes to needs that key itself: a field
  // every key, a slider its arrows and the keys that move it, a button, a
  // link or a summary Space and Enter. The list of numbers takes its own
  // keys before they come here.
  var SLIDER_KEYS = { ArrowLeft: 1, ArrowRight: 1, ArrowUp: 1, ArrowDown: 1, Home: 1, End: 1, PageUp: 1, PageDown: 1 };
  function ownKey(event) {
    var target = event.target;
    if (!target || !target.closest) return false;
    if (target.closest("textarea, select, [contenteditable=''], [contenteditable=true]")) return true;
    var input = target.closest("input");
    if (input) return input.type !== "range" || event.key in SLIDER_KEYS;
    if (target.closest("button, a[href], summary")) return event.key === " " || event.key === "Enter";
    return false;
  }

  // create(el, keys, hooks) makes the player of a view whose elements are
  // el (first, back, play, forward, last, slider, position, speed,
  // speedShown), stepped by the keys of the element (or document) keys.
  // hooks: step(), the part and step shown, {part, k}; count(part), the
  // steps of part; show(k), which shows step k of the part shown; limit(k),
  // the step the view may go to for k (an exercise holds it back);
  // played(), whether the part shown may play; stopped(), told when play
  // stops; ready(), whether there is data to step; and the tree's keys,
  // zoom(factor), fit() and pan(dx, dy). Returns the player.
  function create(el, keys, hooks) {
    var timer = null, playedTo = 0;

    function speed() { return SPEEDS[Number(el.speed.value)] || 8; }
    function showSpeed() {
      var text = speed() + (speed() === 1 ? " step a second" : " steps a second");
      el.speedShown.textContent = text;
      el.speed.setAttribute("aria-valuetext", text);
    }

    function stop() {
      if (timer !== null) cancelAnimationFrame(timer);
      timer = null;
      el.play.textContent = "Play";
      el.play.setAttribute("aria-pressed", "false");
      hooks.stopped();
    }

    function play() {
      if (!hooks.played()) return;
      var at = hooks.step(), count = hooks.count(at.part);
      if (at.k >= count) hooks.show(1);
      var start = performance.now(), from = hooks.step().k;
      playedTo = from;
      function frame(time) {
        var due = from + Math.floor((time - start) * speed() / 1000);
        if (due > playedTo) {
          playedTo = due;
          hooks.show(due);
          if (hooks.step().k >= count) return stop();
        }
        timer = requestAnimationFrame(frame);
      }
      timer = requestAnimationFrame(frame);
      el.play.textContent = "Pause";
      el.play.setAttribute("aria-pressed", "true");
    }

    function toggle() { if (timer === null) play(); else stop(); }

    // Goes to step k by hand: play stops, and the view goes as far as it
    // may.
    function go(k) {
      if (timer !== null) stop();
      hooks.show(hooks.limit(k));
    }

    // Step k of count shown by the slider and the position's words; count
    // the slider's most too, where the part is new.
    function position(k, count) {
      var most = String(Math.max(count, 1));
      if (el.slider.max !== most) el.slider.max = most;
      el.slider.value = k;
      var where = count === 0 ? "nothing to play" : "step " + k + " of " + count;
      if (el.position.textContent !== where) el.position.textContent = where;
      el.slider.setAttribute("aria-valuetext", where);
    }

    // The controls' and the keys' listeners. Returns what takes them away.
    function listen() {
      var off = [];
      function on(target, type, listener) {
        target.addEventListener(type, listener);
        off.push(function () { target.removeEventListener(type, listener); });
      }
      on(el.first, "click", function () { go(1); });
      on(el.back, "click", function () { go(hooks.step().k - 1); });
      on(el.play, "click", toggle);
      on(el.forward, "click", function () { go(hooks.step().k + 1); });
      on(el.last, "click", function () { go(Infinity); });
      on(el.slider, "input", function () { go(parseInt(el.slider.value, 10)); });
      on(el.speed, "input", function () {
        showSpeed();
        if (timer !== null) { stop(); play(); }
      });
      on(keys, "keydown", function (event) {
        if (!hooks.ready() || event.altKey || event.ctrlKey || event.metaKey || ownKey(event)) return;
        var forward = function () { go(hooks.step().k + 1); }, back = function () { go(hooks.step().k - 1); };
        var moves = {
          " ": toggle, ArrowRight: forward, ArrowLeft: back, PageDown: forward, PageUp: back,
          Home: function () { go(1); }, End: function () { go(Infinity); },
          "+": function () { hooks.zoom(1.25); }, "=": function () { hooks.zoom(1.25); },
          "-": function () { hooks.zoom(1 / 1.25); }, "0": hooks.fit,
        };
        if (event.shiftKey) {
          moves = { ArrowRight: function () { hooks.pan(PAN_STEP, 0); }, ArrowLeft: function () { hooks.pan(-PAN_STEP, 0); },
                    ArrowDown: function () { hooks.pan(0, PAN_STEP); }, ArrowUp: function () { hooks.pan(0, -PAN_STEP); },
                    "+": moves["+"] };
        }
        if (!moves[event.key]) return;
        event.preventDefault();
        moves[event.key]();
      });
      showSpeed();
      return function () {
        if (timer !== null) cancelAnimationFrame(timer);
        off.forEach(function (undo) { undo(); });
      };
    }

    return {
      go: go, play: play, stop: stop, toggle: toggle, position: position, listen: listen,
      playing: function () { return timer !== null; },
    };
  }

  return { create: create, ownKey: ownKey };
})();
