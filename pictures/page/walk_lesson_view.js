// A lesson on the page: Previous stop and Next stop (and Page Up and Page
// Down) from stop to stop, where the step stands among them, each stop's
// note beside the step's words, where the live region reads it with them;
// and Stop here, which puts the step and a note in the lesson, and so in
// the address. What a lesson is comes from WalkLesson; the view's steps,
// its address and its words element from the view that makes this one.
"use strict";
/* global WalkState, WalkLesson, WalkSettle, WalkText, WalkParts */
/* exported WalkLessonView */

var WalkLessonView = (function () {
  // The lesson's elements, by their classes in the view's template.
  var PARTS = ["stops", "prev-stop", "stop-place", "next-stop", "lesson-make", "stop-note", "stop-here",
               "stop-remove", "lesson-said", "lesson-copy", "lesson-out", "lesson-line"];

  // Why an entry of the lesson's field was left out or cut, in words, for
  // a part of count steps.
  function whyWords(why, part, count) {
    return {
      unread: "a stop is K or K:note, its note percent-encoded",
      none: "there is no step 0",
      past: (part === "walk" ? "the walk has " : "the tree growing has ") + count + (count === 1 ? " step" : " steps"),
      again: "a stop at that step comes before it",
      many: "a lesson holds at most " + WalkLesson.STOPS_MOST + " stops",
      long: "a lesson takes at most " + WalkLesson.FIELD_MOST + " characters of the address",
      cut: "a note holds at most " + WalkLesson.NOTE_MOST + " characters: the rest is left out",
    }[why];
  }

  // Whether part has steps to stop at: an exercise has none.
  function stepped(part) { return part === "walk" || part === "grow"; }

  // create(root, host) makes the lesson of the view on root. host gives
  // what it works with: words, the element of the step's words; keys, the
  // element (or document) whose keys step the view; go(k), which shows
  // step k of the part in view; changed(), which puts the view's address
  // in the location again once the lesson has changed; link(k), the
  // page's whole address at step k of the part in view, with the lesson,
  // to send. Returns the
  // lesson: read(hash, part, count) takes the lesson of the address hash
  // for part, of count steps, returning what it left out, each [entry,
  // why], the entry as the address has it and why in words; show(part,
  // k, count) shows step k's place and note; hash(base), the address base
  // with the lesson's field.
  function create(root, host) {
    var el = WalkParts.partsOf(root, PARTS);
    el.stopNote.maxLength = WalkLesson.NOTE_MOST;
    // filled: the note put in the field at a stop, which the next step may
    // replace, where nothing else has been typed in its place.
    var lesson = { stops: [], part: null, k: 0, count: 0, filled: "" };

    function say(words) { el.lessonSaid.textContent = words; }

    function to(by) {
      var k = WalkLesson.stopFrom(lesson.stops, lesson.k, by);
      if (k) host.go(k);
    }

    function changed(stops) {
      lesson.stops = stops;
      host.changed();
      show(lesson.part, lesson.k, lesson.count);
    }

    function stopHere() {
      if (lesson.k < 1) return;
      var had = WalkLesson.placeOf(lesson.stops, lesson.k).at >= 0;
      var added = WalkLesson.withStop(lesson.stops, lesson.k, el.stopNote.value.trim());
      if (added.why === "many") return say("A lesson holds at most " + WalkLesson.STOPS_MOST + " stops: remove one first.");
      if (added.why === "long")
        return say("The lesson would take more than the " + WalkLesson.FIELD_MOST +
                   " characters of the address it may: shorten a note or remove a stop.");
      el.stopNote.value = lesson.filled = added.stops[WalkLesson.placeOf(added.stops, lesson.k).at].note;
      changed(added.stops);
      var place = WalkLesson.placeOf(lesson.stops, lesson.k).at + 1;
      say((had ? "Stop " + place + " changed: " : "Stop " + place + " of " + lesson.stops.length + " added: ") +
          "the address holds the lesson." + (added.why === "cut" ? " " + whyWords("cut") + "." : ""));
    }

    el.prevStop.addEventListener("click", function () { to(-1); });
    el.nextStop.addEventListener("click", function () { to(1); });
    el.stopHere.addEventListener("click", stopHere);
    el.stopNote.addEventListener("keydown", function (event) {
      if (event.key === "Enter" && !event.isComposing) { event.preventDefault(); stopHere(); }
    });
    el.stopNote.addEventListener("input", function () {
      if (el.stopNote.value.length >= WalkLesson.NOTE_MOST)
        say("A note holds at most " + WalkLesson.NOTE_MOST + " characters.");
    });
    el.stopRemove.addEventListener("click", function () {
      if (WalkLesson.placeOf(lesson.stops, lesson.k).at < 0) return;
      el.stopNote.value = lesson.filled = "";
      changed(WalkLesson.withoutStop(lesson.stops, lesson.k));
      say("The stop at step " + lesson.k + " removed.");
    });
    // Copy lesson link: the address of the lesson's first stop, with the
    // lesson, to send; to the clipboard, or selected in its field where
    // the clipboard is refused. Answered once the words say which.
    el.lessonCopy.addEventListener("click", function () {
      if (!lesson.stops.length) {
        say("The lesson has no stop yet: Stop here puts one in it.");
        WalkSettle.answered();
        return;
      }
      var line = host.link(lesson.stops[0].k);
      el.lessonOut.hidden = false;
      el.lessonLine.value = line;
      var selected = function () {
        el.lessonLine.focus();
        el.lessonLine.select();
        say("The lesson's link, from its first stop, is selected: copy it with Ctrl+C (\u2318C on a Mac).");
      };
      if (!navigator.clipboard || !navigator.clipboard.writeText) {
        selected();
        WalkSettle.answered();
        return;
      }
      navigator.clipboard.writeText(line).then(function () {
        say("Copied the lesson's link: it opens at its first stop, step " + lesson.stops[0].k + ".");
      }, selected).then(WalkSettle.answered);
    });
    // With a lesson, Page Down and Page Up, which a presenter's remote
    // sends, go from stop to stop, ahead of the view's own keys and the
    // list of numbers', but for a field's or a slider's own.
    host.keys.addEventListener("keydown", function (event) {
      if ((event.key !== "PageDown" && event.key !== "PageUp") || !lesson.stops.length || event.altKey ||
          event.ctrlKey || event.metaKey || event.shiftKey) return;
      var target = event.target;
      if (target && target.closest && target.closest("input, textarea, select, [contenteditable]")) return;
      event.preventDefault();
      event.stopPropagation();
      to(event.key === "PageDown" ? 1 : -1);
    }, true);

    function read(hash, part, count) {
      var field = WalkState.readAddress(hash, [WalkLesson.FIELD]).taken.stops;
      if (!stepped(part)) {
        lesson.stops = [];
        return field === undefined ? [] : [["stops=" + field, "a lesson's stops are steps of the walk or the growing"]];
      }
      var reading = WalkLesson.readLesson(field || "", count);
      lesson.stops = reading.stops;
      return reading.told.map(function (told) { return [told.entry, whyWords(told.why, part, count)]; });
    }

    // Shows where step k of part, of count steps, stands in the lesson,
    // and at a stop its note after the step's words, in their element.
    function show(part, k, count) {
      lesson.part = part;
      lesson.k = k;
      lesson.count = count;
      var stops = lesson.stops, at = WalkLesson.placeOf(stops, k).at;
      el.stops.hidden = stops.length === 0;
      var place = WalkLesson.placeWords(stops, k);
      if (el.stopPlace.textContent !== place) el.stopPlace.textContent = place;
      var had = document.activeElement;
      el.prevStop.disabled = !WalkLesson.stopFrom(stops, k, -1);
      el.nextStop.disabled = !WalkLesson.stopFrom(stops, k, 1);
      // A stop button that has the focus and is disabled by the stop it
      // went to hands the focus to the other, or with one stop to the
      // buttons' group, rather than to the page.
      [[el.prevStop, el.nextStop], [el.nextStop, el.prevStop]].forEach(function (pair) {
        if (had !== pair[0] || !pair[0].disabled) return;
        if (pair[1].disabled) el.stops.tabIndex = -1;
        (pair[1].disabled ? el.stops : pair[1]).focus();
      });
      el.stopHere.disabled = k < 1 || !stepped(part);
      el.stopRemove.disabled = at < 0;
      var words = host.words, shown = words.querySelector(".stop-words");
      if (shown) {
        shown.previousSibling.remove();
        shown.remove();
      }
      if (at >= 0) {
        // The note is text from outside: text alone, its direction its own,
        // shown as the program shows text, whole, as the lesson holds it to
        // its most already.
        var note = document.createElement("span");
        note.className = "stop-words";
        note.appendChild(document.createElement("strong")).textContent = "Stop " + (at + 1) + " of " + stops.length +
          (stops[at].note ? ":" : "");
        if (stops[at].note) {
          note.appendChild(document.createTextNode(" "));
          note.appendChild(document.createElement("bdi")).textContent =
            WalkText.shown(stops[at].note, false, WalkText.PLAIN, Infinity);
        }
        words.appendChild(document.createTextNode(" \u2014 "));
        words.appendChild(note);
      }
      var filled = at >= 0 ? stops[at].note : "";
      if (el.stopNote.value === lesson.filled) el.stopNote.value = lesson.filled = filled;
    }

    return {
      read: read, show: show,
      hash: function (base) { return WalkLesson.withStops(base, lesson.stops); },
    };
  }

  return { create: create };
})();
