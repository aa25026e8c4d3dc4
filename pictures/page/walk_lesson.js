// A lesson: stops in the steps of the part in view, each with a note, kept
// in the address as "stops=K:note,K:note", the notes percent-encoded so
// that commas, colons and any Unicode in them come back as they went. A
// stop is {k, note}, k a step of the part the address names; a lesson is
// its stops in step order, one at most at a step. Nothing here touches the
// page, so that node --test can call all of it.
"use strict";
/* global WalkText, require */
/* exported WalkLesson */

var WalkLesson = (function () {
  var STOPS_MOST = 40;   // stops in a lesson
  var NOTE_MOST = 200;   // characters (code points) of a note
  // The characters the field may take in the address: the web page keeps
  // the numbers in the same address, which it holds to 8192 characters.
  var FIELD_MOST = 4096;
  var PREFIX = "stops=";

  // The lesson's kind of field, for WalkState.readAddress: what it reads
  // as is the field's text after "stops=", which readLesson reads once the
  // part's count of steps is known.
  var FIELD = {
    name: "stops",
    claims: function (field) { return field.indexOf(PREFIX) === 0; },
    read: function (field) { return field.slice(PREFIX.length); },
  };

  // A half of a surrogate pair without its other half, which no address
  // can carry, becomes U+FFFD.
  var wellFormed = (typeof WalkText === "object" ? WalkText : require("./walk_text.js")).wellFormed;

  // The note cut to NOTE_MOST characters, a pair of surrogates one.
  function cut(note) {
    var chars = Array.from(note);
    return chars.length > NOTE_MOST ? chars.slice(0, NOTE_MOST).join("") : note;
  }

  function entryOf(stop) {
    return stop.k + (stop.note ? ":" + encodeURIComponent(stop.note) : "");
  }

  // The field's length in the address with these stops.
  function fieldLength(stops) {
    return stops.reduce(function (sum, stop) { return sum + entryOf(stop).length + 1; }, PREFIX.length - 1);
  }

  function byStep(a, b) { return a.k - b.k; }

  // readLesson(field, count) returns the lesson that field ("stops=..." or
  // the text after it) holds for a part of count steps: {stops, told},
  // stops in step order, told the entries left out or cut, in the field's
  // order, each {entry, why}: why "unread" for an entry that is neither
  // K nor K:note, or whose note's percent-encoding is broken; "none" for
  // K 0; "past" for K past count; "again" for a second stop at a step;
  // "many" past STOPS_MOST stops; "long" where the field would pass
  // FIELD_MOST characters; "cut" for a note cut to NOTE_MOST characters,
  // its stop kept. Of the entries at one step the first is taken.
  function readLesson(field, count) {
    var text = String(field);
    if (text.indexOf(PREFIX) === 0) text = text.slice(PREFIX.length);
    var stops = [], told = [], seen = new Set(), length = PREFIX.length - 1;
    (text ? text.split(",") : []).forEach(function (entry) {
      var match = /^(\d+)(?::(.*))?$/.exec(entry), note = null;
      if (match) {
        try { note = decodeURIComponent(match[2] || ""); } catch (broken) { note = null; }
      }
      var k = match ? parseInt(match[1], 10) : 0;
      var why = note === null ? "unread" : k < 1 ? "none" : k > count ? "past" : seen.has(k) ? "again" :
        stops.length >= STOPS_MOST ? "many" : null;
      if (!why) {
        var stop = { k: k, note: cut(note) }, longer = length + entryOf(stop).length + 1;
        if (longer > FIELD_MOST) why = "long";
        else {
          length = longer;
          seen.add(k);
          stops.push(stop);
          if (stop.note !== note) told.push({ entry: entry, why: "cut" });
        }
      }
      if (why) told.push({ entry: entry, why: why });
    });
    return { stops: stops.sort(byStep), told: told };
  }

  // readStops(field, count) returns the stops of readLesson(field, count),
  // count Infinity unless given: [{k, note}] in step order.
  function readStops(field, count) {
    return readLesson(field, count === undefined ? Infinity : count).stops;
  }

  // fieldOf(stops) returns the address's field for stops: "stops=..." in
  // their order, a stop of no note its K alone; "" for none.
  function fieldOf(stops) {
    return stops.length ? PREFIX + stops.map(entryOf).join(",") : "";
  }

  // withStops(hash, stops) returns the address hash with the field of
  // stops where its first lesson's field was, or after its other fields
  // when it had none, and no other lesson's field; none at all for no
  // stops.
  function withStops(hash, stops) {
    var field = fieldOf(stops), fields = [], placed = !field;
    (hash || "").replace(/^#/, "").split("&").forEach(function (each) {
      if (!FIELD.claims(each)) {
        if (each) fields.push(each);
      } else if (!placed) {
        fields.push(field);
        placed = true;
      }
    });
    if (!placed) fields.push(field);
    return "#" + fields.join("&");
  }

  // placeOf(stops, k) returns where step k stands in the lesson: {at,
  // before}, at the stop's place in stops when k is one (-1 when not) and
  // before the count of stops before k.
  function placeOf(stops, k) {
    var before = 0;
    while (before < stops.length && stops[before].k < k) before++;
    return { at: before < stops.length && stops[before].k === k ? before : -1, before: before };
  }

  // placeWords(stops, k) returns where step k stands, in words: "stop 2
  // of 5", "between stops 1 and 2", "before stop 1", "after stop 5", or ""
  // for a lesson of no stops.
  function placeWords(stops, k) {
    var place = placeOf(stops, k), n = stops.length;
    if (!n) return "";
    if (place.at >= 0) return "stop " + (place.at + 1) + " of " + n;
    if (place.before === 0) return "before stop 1";
    if (place.before === n) return "after stop " + n;
    return "between stops " + place.before + " and " + (place.before + 1);
  }

  // stopFrom(stops, k, by) returns the step of the stop after k (by 1) or
  // before it (by -1), or 0 where there is none.
  function stopFrom(stops, k, by) {
    var place = placeOf(stops, k);
    var i = by > 0 ? place.before + (place.at >= 0 ? 1 : 0) : place.before - 1;
    return i >= 0 && i < stops.length ? stops[i].k : 0;
  }

  // withStop(stops, k, note) returns {stops, why}: the lesson with a stop
  // at step k of note (its text well formed, cut to NOTE_MOST characters),
  // in its place, in place of the stop at k that was; why null, or "cut"
  // for a note cut. Or the lesson as it was, why "many" when it holds
  // STOPS_MOST stops already, "long" when its field would pass FIELD_MOST.
  function withStop(stops, k, note) {
    var clean = wellFormed(note), stop = { k: k, note: cut(clean) };
    var others = stops.filter(function (each) { return each.k !== k; });
    if (others.length >= STOPS_MOST) return { stops: stops, why: "many" };
    var next = others.concat([stop]).sort(byStep);
    if (fieldLength(next) > FIELD_MOST) return { stops: stops, why: "long" };
    return { stops: next, why: stop.note !== clean ? "cut" : null };
  }

  // withoutStop(stops, k) returns the lesson without its stop at k.
  function withoutStop(stops, k) {
    return stops.filter(function (stop) { return stop.k !== k; });
  }

  return {
    STOPS_MOST: STOPS_MOST, NOTE_MOST: NOTE_MOST, FIELD_MOST: FIELD_MOST, FIELD: FIELD,
    readLesson: readLesson, readStops: readStops, fieldOf: fieldOf, withStops: withStops, placeOf: placeOf,
    placeWords: placeWords, stopFrom: stopFrom, withStop: withStop, withoutStop: withoutStop,
  };
})();

if (typeof module !== "undefined") module.exports = WalkLesson;
