// The elements a part of the page works with, found by the classes they
// have in the page's template inside the element that holds that part, so
// that two views on one page each find their own.
"use strict";
/* exported WalkParts */

var WalkParts = (function () {
  // partsOf(root, names) returns the elements inside root of the classes
  // names, each by its name with the dashes taken out ("hand-ring" is
  // handRing). A template without one of them is the page's own fault, told
  // at once by the class it lacks.
  function partsOf(root, names) {
    var el = {};
    names.forEach(function (name) {
      var element = root.querySelector("." + name);
      if (!element) throw new Error("the view's template has no ." + name);
      el[name.replace(/-(\w)/g, function (all, letter) { return letter.toUpperCase(); })] = element;
    });
    return el;
  }

  return { partsOf: partsOf };
})();

if (typeof module !== "undefined") module.exports = WalkParts;
