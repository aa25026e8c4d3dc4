// The page's address: the one part of it that reads and writes the
// location's hash and hears it change.
//
// A change the page makes itself, by one of its own links or buttons, is
// shown in the task of the click and then written as a new entry of the
// tab's history, so that what a click shows can be read at once and Back
// returns from it; a step moved to is written in place of the entry shown.
// A change from outside the page (an address typed or pasted, a reload,
// Back and Forward, a script) comes as a hashchange, shown then and
// counted as answered (WalkSettle).
"use strict";
/* global WalkSettle */
/* exported WalkAddress */

var WalkAddress = (function () {
  // create(show) makes the address of a view that keeps its step in the
  // location's hash: show(hash) shows what hash names, at a change from
  // outside as at one of the page's own. Returns {now, href, go, put,
  // close}: now() the hash now; href() the page's whole address; go(hash) a change of the page's own, shown at once
  // and then kept in a new entry of the history; put(hash) the hash in
  // place of the entry's, shown already; close() the hashchange no longer
  // heard.
  function create(show) {
    function heard() {
      show(location.hash);
      WalkSettle.answered();
    }
    window.addEventListener("hashchange", heard);
    return {
      now: function () { return location.hash; },
      href: function () { return location.href; },
      go: function (hash) {
        if (location.hash !== hash) history.pushState(null, "", hash);
        show(location.hash);
      },
      put: function (hash) {
        if (location.hash !== hash) history.replaceState(null, "", hash);
      },
      close: function () { window.removeEventListener("hashchange", heard); },
    };
  }

  return { create: create };
})();
