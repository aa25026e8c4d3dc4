// Text from outside as the page shows it, by the program's one rule (its
// manual page tells it under Text from outside), so that the same bytes
// read the same on the page as in the program's messages, and none of them
// can turn the page's text around or hide in it: a field of the address, an
// entry or a note of a lesson, an item the program never read. What the
// program itself shows, a refused item, comes in its data as it shows it.
// Nothing here touches the page, so that node --test can call all of it.
"use strict";
/* exported WalkText */

var WalkText = (function () {
  // The program's sizes: the most bytes text may take as shown, escapes
  // included, past which it is cut before the character that would pass
  // them; and the most bytes of an item of input kept to name it by.
  var SHOWN_MOST = 200;
  var ITEM_MOST = 32;
  // What follows text that was cut, or that went on past what was kept.
  var CUT_MARK = "...";
  var HEX_DIGITS = "0123456789abcdef";
  var ESCAPE_SIZE = 4;  // the characters of a byte's escape, \xHH

  // How text stands: on its own, or between single quotes, where a quote
  // inside it would end the quotes too soon.
  var PLAIN = "plain";
  var QUOTED = "quoted";

  // bytesOf(text) returns text, a string, as UTF-8: a half of a surrogate
  // pair without its other half as the three bytes its code would take,
  // which begin no character of UTF-8, so that it is shown byte by byte.
  // Bytes (an array or a Uint8Array) are returned as they are.
  function bytesOf(text) {
    if (typeof text !== "string") return text;
    var bytes = [];
    for (var i = 0; i < text.length; i++) {
      var code = text.charCodeAt(i);
      var low = i + 1 < text.length ? text.charCodeAt(i + 1) : 0;
      if (code >= 0xd800 && code < 0xdc00 && low >= 0xdc00 && low < 0xe000) {
        code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
        i++;
      }
      if (code < 0x80) bytes.push(code);
      else if (code < 0x800) bytes.push(0xc0 | (code >> 6), 0x80 | (code & 0x3f));
      else if (code < 0x10000) bytes.push(0xe0 | (code >> 12), 0x80 | ((code >> 6) & 0x3f), 0x80 | (code & 0x3f));
      else bytes.push(0xf0 | (code >> 18), 0x80 | ((code >> 12) & 0x3f), 0x80 | ((code >> 6) & 0x3f), 0x80 | (code & 0x3f));
    }
    return bytes;
  }

  // How many bytes a character that starts with first takes in UTF-8, 1 to
  // 4; 0 for a byte that starts none (a continuation byte, or one of C0, C1
  // and F5 to FF, which only overlong forms or what lies past U+10FFFF
  // would start).
  function wanted(first) {
    return first < 0x80 ? 1 : first >= 0xc2 && first <= 0xdf ? 2 : first >= 0xe0 && first <= 0xef ? 3 :
      first >= 0xf0 && first <= 0xf4 ? 4 : 0;
  }

  // Whether second may follow first, a byte that starts a character of 2
  // to 4 bytes: a continuation byte, in the range that rules out the
  // overlong forms, the surrogates and what lies past U+10FFFF.
  function secondFits(first, second) {
    return (second & 0xc0) === 0x80 && !(first === 0xe0 && second < 0xa0) && !(first === 0xed && second > 0x9f) &&
      !(first === 0xf0 && second < 0x90) && !(first === 0xf4 && second > 0x8f);
  }

  // Whether the size bytes of bytes from at, no more than their first byte
  // wants, are how a character begins in UTF-8 (all of it when size is
  // what it wants).
  function fits(bytes, at, size) {
    if (size > 1 && !secondFits(bytes[at], bytes[at + 1])) return false;
    for (var i = 2; i < size; i++) if ((bytes[at + i] & 0xc0) !== 0x80) return false;
    return size <= wanted(bytes[at]);
  }

  // How many of the bytes from at up to end form the character they start
  // with, 1 to 4, when they form one in its shortest form and it is no
  // surrogate and at most U+10FFFF; 0 when not.
  function lengthAt(bytes, at, end) {
    var length = wanted(bytes[at]);
    return length > 0 && length <= end - at && fits(bytes, at, length) ? length : 0;
  }

  // How many of the last bytes before end begin a character that they are
  // too few to finish, 1 to 3; 0 when they end no such beginning.
  function begun(bytes, end) {
    for (var back = 1; back < 4 && back <= end; back++) {
      var start = end - back;
      if ((bytes[start] & 0xc0) !== 0x80) return wanted(bytes[start]) > back && fits(bytes, start, back) ? back : 0;
    }
    return 0;
  }

  // Whether the character of length bytes at at is one that a terminal or
  // a page may act on where it should show it: a C0 or C1 control, DEL, or
  // a bidirectional embedding, override or isolate (U+202A to U+202E,
  // U+2066 to U+2069), which turns the text after it around.
  function heldBack(bytes, at, length) {
    var first = bytes[at], second = bytes[at + 1], third = bytes[at + 2];
    if (length === 1) return first < 0x20 || first === 0x7f;
    if (length === 2) return first === 0xc2 && second < 0xa0;
    return length === 3 && first === 0xe2 &&
      ((second === 0x80 && third >= 0xaa && third <= 0xae) || (second === 0x81 && third >= 0xa6 && third <= 0xa9));
  }

  // The character of length bytes at at, a whole one of UTF-8, as text.
  function characterAt(bytes, at, length) {
    if (length === 1) return String.fromCharCode(bytes[at]);
    var code = bytes[at] & (0x7f >> length);
    for (var k = 1; k < length; k++) code = (code << 6) | (bytes[at + k] & 0x3f);
    return String.fromCodePoint(code);
  }

  function escaped(byte) { return "\\x" + HEX_DIGITS[byte >> 4] + HEX_DIGITS[byte & 15]; }

  // shown(text, wentOn, form, most) returns text, a string or its bytes, as
  // the program shows it: each character of UTF-8 as it is but for C0
  // controls, DEL, C1 controls, the bidirectional controls U+202A to U+202E
  // and U+2066 to U+2069 and, QUOTED, the quote and the backslash: each
  // byte of those, and each byte that starts no character of UTF-8 (not
  // UTF-8, an overlong form, a surrogate), as \xHH. When wentOn, the bytes
  // are the first of a longer text, and a character they end in the middle
  // of is left out. The text is cut before the character that would take it
  // past most bytes (SHOWN_MOST when not given; Infinity for text held to
  // its most where it was read); a text cut, or that went on, is followed by
  // CUT_MARK, after its closing quote when QUOTED.
  function shown(text, wentOn, form, most) {
    var bytes = bytesOf(text), end = bytes.length, room = most === undefined ? SHOWN_MOST : most;
    // Whether the bytes the text went on with would have finished the
    // character its last bytes begin is not known: none of them is shown.
    if (wentOn) end -= begun(bytes, end);
    var quoted = form === QUOTED, cut = wentOn === true, out = "", used = 0;
    for (var i = 0; i < end;) {
      var length = lengthAt(bytes, i, end), taken = length || 1;
      var escape = length === 0 || heldBack(bytes, i, length) || (quoted && (bytes[i] === 0x27 || bytes[i] === 0x5c));
      var written = escape ? ESCAPE_SIZE * taken : taken;
      if (used + written > room) {
        cut = true;
        break;
      }
      if (!escape) out += characterAt(bytes, i, length);
      else for (var k = 0; k < taken; k++) out += escaped(bytes[i + k]);
      used += written;
      i += taken;
    }
    return (quoted ? "'" + out + "'" : out) + (cut ? CUT_MARK : "");
  }

  // quoted(text) returns text between quotes, as the program quotes a name
  // in a message.
  function quoted(text) { return shown(text, false, QUOTED); }

  // item(text, form) returns an item of input, a string or its bytes, as
  // the program shows it in form: by its first ITEM_MOST bytes, the cut
  // mark after them when it went on.
  function item(text, form) {
    var bytes = bytesOf(text);
    return shown(bytes.slice(0, ITEM_MOST), bytes.length > ITEM_MOST, form);
  }

  // wellFormed(text) returns text with each half of a surrogate pair
  // without its other half replaced by U+FFFD, as UTF-8 carries it: what
  // the program reads of text the page hands it, and what an address
  // carries back. No lookbehind, which browsers of a few years ago cannot
  // parse.
  function wellFormed(text) {
    return text.replace(/[\uD800-\uDBFF][\uDC00-\uDFFF]|[\uD800-\uDFFF]/g, function (unit) {
      return unit.length === 2 ? unit : "\uFFFD";
    });
  }

  return {
    SHOWN_MOST: SHOWN_MOST, ITEM_MOST: ITEM_MOST, CUT_MARK: CUT_MARK, PLAIN: PLAIN, QUOTED: QUOTED,
    bytesOf: bytesOf, shown: shown, quoted: quoted, item: item, wellFormed: wellFormed,
  };
})();

if (typeof module !== "undefined") module.exports = WalkText;
