// The program inside the web page: its WebAssembly module run as a console
// would run it, on numbers given as text, each run a new instance as each
// run of the program is a new process; and what the page keeps of the
// numbers in its address and offers as examples. No drawing here, so that
// node --test runs it as the page does.
"use strict";
/* global WalkState, WalkText, WalkLesson, require */

var WebProgram = (function () {
  // The address is read into its fields as the page of --html reads it: in
  // the web page its script stands before this one.
  var walkState = typeof WalkState === "object" ? WalkState : require("../pictures/page/walk_state.js");
  var fieldsOf = walkState.fieldsOf;
  // And text from outside shown as the program shows it.
  var walkText = typeof WalkText === "object" ? WalkText : require("../pictures/page/walk_text.js");
  // A lesson's field, which the view reads.
  var walkLesson = typeof WalkLesson === "object" ? WalkLesson : require("../pictures/page/walk_lesson.js");
  var wellFormed = walkText.wellFormed;

  // The most memory a run of the program may grow to, in bytes. Past it
  // the program's allocations fail, and it says it is out of memory as it
  // would on any machine. A page of 10000 numbers takes a few MiB.
  var MEMORY_MOST = 256 * 1024 * 1024;
  var WASM_PAGE = 65536;
  // The longest address that holds the numbers: enough for a link of 1000
  // numbers at random, packed, and short enough for the programs a link is
  // sent through; past it the page keeps the numbers for a reload and
  // offers to save them, and the address says they are left out.
  var ADDRESS_MOST = 8192;
  // How many numbers a chain or a zig-zag has past the stack's slots.
  var PAST_THE_STACK = 5;
  var WORKED_EXAMPLE = "50 30 70 20 40";

  // WASI's numbers for what the program asks.
  var WASI_ESUCCESS = 0;
  var WASI_EBADF = 8;
  var WASI_ENOSYS = 52;
  var WASI_FILETYPE_REGULAR_FILE = 4;
  var FDSTAT_SIZE = 24;
  var STDIN = 0;
  var STDOUT = 1;
  var STDERR = 2;

  // bytesOfBase64(text) returns the bytes that text spells in base64,
  // blanks ignored.
  function bytesOfBase64(text) {
    var binary = atob(text.replace(/\s+/g, ""));
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // memoryFirst(bytes) returns the size in WebAssembly pages that the
  // module's imported memory asks to start with, read from its import
  // section; null when it imports none.
  function memoryFirst(bytes) {
    var at = 8;  // past the magic number and the version
    function leb() {
      var value = 0;
      for (var shift = 0; ; shift += 7) {
        var byte = bytes[at++];
        value += (byte & 0x7f) * Math.pow(2, shift);
        if (!(byte & 0x80)) return value;
      }
    }
    function skipName() { var length = leb(); at += length; }
    function limits() { var flags = bytes[at++]; var first = leb(); if (flags & 1) leb(); return first; }
    while (at < bytes.length) {
      var section = bytes[at++];
      var size = leb();
      if (section !== 2) { at += size; continue; }
      for (var count = leb(); count > 0; count--) {
        skipName();
        skipName();
        var kind = bytes[at++];
        if (kind === 0) leb();                        // a function: its type
        else if (kind === 1) { at++; limits(); }      // a table: its type and limits
        else if (kind === 2) return limits();         // the memory
        else at += 2;                                 // a global: its type and mutability
      }
      return null;
    }
    return null;
  }

  // compile(bytes) returns a promise of the program: the module compiled
  // once, to be run any number of times, with the functions it imports;
  // refused when the bytes are not a module this browser can compile.
  function compile(bytes) {
    return WebAssembly.compile(bytes).then(function (module) {
      var calls = WebAssembly.Module.imports(module).filter(function (entry) {
        return entry.kind === "function";
      });
      return { module: module, memoryFirst: memoryFirst(bytes) || 1, calls: calls };
    });
  }

  // Answers, in imports, each call of the program's that it leaves
  // unanswered, with "no such call": WASI's number for it, and the negated
  // errno that emscripten's system calls return.
  function answerTheRest(calls, imports) {
    calls.forEach(function (call) {
      var answers = imports[call.module];
      if (!answers || call.name in answers) return;
      var unanswered = call.module === "env" ? -WASI_ENOSYS : WASI_ENOSYS;
      answers[call.name] = function () { return unanswered; };
    });
  }

  // The program's exit, thrown from proc_exit through the module to run().
  function Exit(status) { this.status = status; }

  // joined(chunks) returns the byte arrays of chunks as one.
  function joined(chunks) {
    var size = chunks.reduce(function (sum, chunk) { return sum + chunk.length; }, 0);
    var out = new Uint8Array(size);
    var at = 0;
    chunks.forEach(function (chunk) { out.set(chunk, at); at += chunk.length; });
    return out;
  }

  // run(program, args, input, memoryMost) runs the program once, as a
  // process with the command line args (its name first), input as its
  // standard input, a file read to its end, and memory growing up to
  // memoryMost bytes (MEMORY_MOST when not given). Returns a promise of
  // {status, out, err}: its exit status and what it wrote on standard
  // output and standard error, as bytes; or, were the module ever to trap,
  // status null and trap the error.
  function run(program, args, input, memoryMost) {
    var most = Math.max(Math.floor((memoryMost || MEMORY_MOST) / WASM_PAGE), program.memoryFirst);
    var memory = new WebAssembly.Memory({ initial: program.memoryFirst, maximum: most });
    var encoder = new TextEncoder();
    var words = args.map(function (arg) { return encoder.encode(arg + "\0"); });
    var read = 0;
    var out = [];
    var err = [];
    // Views of the memory are taken at each call: growing it replaces its
    // buffer.
    function view() { return new DataView(memory.buffer); }
    function bytesAt(address, size) { return new Uint8Array(memory.buffer, address, size); }
    // Each pair of (address, length) at iovs, count of them.
    function eachPiece(iovs, count, visit) {
      var total = 0;
      for (var i = 0; i < count; i++) {
        var address = view().getUint32(iovs + 8 * i, true);
        var length = view().getUint32(iovs + 8 * i + 4, true);
        var done = visit(address, length);
        total += done;
        if (done < length) break;
      }
      return total;
    }
    var wasi = {
      args_sizes_get: function (countAt, sizeAt) {
        view().setUint32(countAt, words.length, true);
        view().setUint32(sizeAt, words.reduce(function (sum, word) { return sum + word.length; }, 0), true);
        return WASI_ESUCCESS;
      },
      args_get: function (argvAt, textAt) {
        words.forEach(function (word, i) {
          view().setUint32(argvAt + 4 * i, textAt, true);
          bytesAt(textAt, word.length).set(word);
          textAt += word.length;
        });
        return WASI_ESUCCESS;
      },
      proc_exit: function (status) { throw new Exit(status); },
      fd_close: function () { return WASI_ESUCCESS; },
      // The standard streams are plain files: no terminal to measure, and
      // input never to wait for.
      fd_fdstat_get: function (fd, at) {
        if (fd > STDERR) return WASI_EBADF;
        bytesAt(at, FDSTAT_SIZE).fill(0);
        view().setUint8(at, WASI_FILETYPE_REGULAR_FILE);
        return WASI_ESUCCESS;
      },
      fd_read: function (fd, iovs, count, readAt) {
        if (fd !== STDIN) return WASI_EBADF;
        var total = eachPiece(iovs, count, function (address, length) {
          var piece = input.subarray(read, read + length);
          bytesAt(address, piece.length).set(piece);
          read += piece.length;
          return piece.length;
        });
        view().setUint32(readAt, total, true);
        return WASI_ESUCCESS;
      },
      fd_write: function (fd, iovs, count, writtenAt) {
        if (fd !== STDOUT && fd !== STDERR) return WASI_EBADF;
        var total = eachPiece(iovs, count, function (address, length) {
          (fd === STDOUT ? out : err).push(bytesAt(address, length).slice());
          return length;
        });
        view().setUint32(writtenAt, total, true);
        return WASI_ESUCCESS;
      },
    };
    var env = {
      memory: memory,
      emscripten_notify_memory_growth: function () {},
      // Only a file named on the command line is looked at, and the page
      // names none.
      __syscall_fstat64: function () { return -WASI_ENOSYS; },
      __syscall_stat64: function () { return -WASI_ENOSYS; },
      __syscall_fstatat64: function () { return -WASI_ENOSYS; },
      // Every stream is ready at once: the sets asked about are left as
      // they are, and their count told.
      __syscall__newselect: function (count, reading, writing) {
        var ready = 0;
        [reading, writing].forEach(function (set) {
          if (!set) return;
          for (var fd = 0; fd < count; fd++) ready += (view().getUint32(set + 4 * (fd >> 5), true) >>> (fd & 31)) & 1;
        });
        return ready;
      },
    };
    var imports = { wasi_snapshot_preview1: wasi, env: env };
    answerTheRest(program.calls, imports);
    return WebAssembly.instantiate(program.module, imports)
      .then(function (instance) {
        var status = 0;
        var trap = null;
        try {
          instance.exports._start();
        } catch (thrown) {
          if (thrown instanceof Exit) status = thrown.status;
          else { status = null; trap = thrown; }
        }
        return { status: status, out: joined(out), err: joined(err), trap: trap };
      });
  }

  // pageData(out) returns the text of the data in the page that --html
  // wrote as out, null when out holds no page.
  function pageData(out) {
    var text = new TextDecoder().decode(out);
    var open = text.indexOf("id=\"walk-data\">");
    if (open < 0) return null;
    open = text.indexOf(">", open) + 1;
    var close = text.indexOf("<" + "/script>", open);  // split, so as not to end this script
    return close < 0 ? null : text.slice(open, close);
  }

  // The marks that the program inside this page writes in the page of
  // --html in place of its style and of its scripts, which this page
  // carries as its own, the same text; split, so that this script, in the
  // same page, holds neither.
  var STYLE_MARK = "/*bst:" + "style*/";
  var SCRIPT_MARK = "/*bst:" + "script*/";

  // bytesAt(bytes, mark, last) returns where the bytes of mark, a string
  // of ASCII, stand in bytes, the first place or, when last, the last; -1
  // for nowhere.
  function bytesAt(bytes, mark, last) {
    var n = mark.length;
    for (var i = last ? bytes.length - n : 0; last ? i >= 0 : i <= bytes.length - n; i += last ? -1 : 1) {
      var j = 0;
      while (j < n && bytes[i + j] === mark.charCodeAt(j)) j++;
      if (j === n) return i;
    }
    return -1;
  }

  // pageFilled(out, parts) returns the page that --html wrote as out, its
  // marks filled with parts.style and parts.script (bytes), the page's
  // style and scripts: the page that the program of any other build
  // writes, byte for byte. The style's mark is the first, which stands
  // before the data, and the scripts' the last, after it; the data, which
  // holds the items as typed, may hold the marks' text too. Out as it is
  // where it has no marks.
  function pageFilled(out, parts) {
    var style = bytesAt(out, STYLE_MARK, false);
    var script = bytesAt(out, SCRIPT_MARK, true);
    if (style < 0 || script < 0 || script < style) return out;
    var filled = new Uint8Array(out.length - STYLE_MARK.length - SCRIPT_MARK.length +
                                parts.style.length + parts.script.length);
    var at = 0;
    [out.subarray(0, style), parts.style, out.subarray(style + STYLE_MARK.length, script), parts.script,
     out.subarray(script + SCRIPT_MARK.length)].forEach(function (piece) {
      filled.set(piece, at);
      at += piece.length;
    });
    return filled;
  }

  // --- The numbers in the address. -------------------------------------------
  // One field holds them, in one of three forms. "n=" holds them readably,
  // a line at a time, the lines between ";", the items of a line between
  // ",", each as typed, percent-encoded: so the program reads back the same
  // items on the same lines, and says the same of them. "p=" holds the same
  // items and lines packed (below), for lists too long to read. And
  // "numbers-left-out=" says that there were too many for an address, with
  // their fingerprint, so that only the same numbers, kept by this tab for
  // a reload, are shown at its step.

  // The longest address that holds the numbers readably: a short list is
  // written as it was typed, which a teacher can change in the link.
  var READABLE_MOST = 256;
  // The room kept for the step's field, which the page adds or changes.
  var STEP_ROOM = 16;
  var BLANKS = /[ \t\v\f\r]+/;
  var LEFT_OUT = "numbers-left-out=";

  // linesOf(text) returns the lines of text, each a list of its items, the
  // empty lines at its end left out.
  function linesOf(text) {
    var lines = text.split("\n").map(function (line) { return line.split(BLANKS).filter(Boolean); });
    while (lines.length && !lines[lines.length - 1].length) lines.pop();
    return lines;
  }

  function textOfLines(lines) {
    return lines.map(function (items) { return items.join(" "); }).join("\n");
  }

  // sameNumbers(a, b) tells whether the numbers texts a and b hold the
  // same items on the same lines, which the program reads alike.
  function sameNumbers(a, b) {
    return textOfLines(linesOf(wellFormed(a))) === textOfLines(linesOf(wellFormed(b)));
  }

  // numbersField(text) returns the readable field for the numbers text.
  function numbersField(text) { return readableOf(linesOf(wellFormed(text))); }
  function readableOf(lines) {
    return "n=" + lines.map(function (items) { return items.map(encodeURIComponent).join(","); }).join(";");
  }

  // The lines of the readable field's value, or null when an item's
  // escapes do not spell UTF-8.
  function linesOfReadable(value) {
    try {
      return value.split(";").map(function (line) {
        return line.split(",").filter(Boolean).map(decodeURIComponent);
      });
    } catch (malformed) {
      return null;
    }
  }

  // --- The packed form: the items as codes of a few bits, in base64url. ----
  // Bits are written from the most significant down, six to a digit.
  // A field is: its form in 2 bits (0: integers as they are, 1: each as
  // its difference from the integer before, the first from 0); the width W
  // of a code in 6 bits; the base, an integer B, wide; the count of codes,
  // wide; then the codes, W bits each. A code of 0 ends a line; 1 is an item
  // that is not an integer of 32 bits as the program would print it: its
  // length in bytes, wide, then its bytes of UTF-8; 2 is an integer x,
  // wide, zig-zagged; any other code c is the integer B + c - 3. A wide
  // number is its count of bits in 6 bits, then those bits. The digits end
  // with the last code, the bits left in the last digit 0. A list of
  // numbers at random is near the fewest bits that tell each, and an
  // ascending run takes 2 bits a number.
  var DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  var FORM_BITS = 2;
  var WIDTH_BITS = 6;
  var LENGTH_BITS = 6;
  var CODE_LINE = 0;
  var CODE_TEXT = 1;
  var CODE_WIDE = 2;
  var CODES_OWN = 3;
  var WIDTH_LEAST = 2;
  var WIDTH_MOST = 36;
  var INT_LEAST = -2147483648;
  var INT_MOST = 2147483647;

  function zigzag(x) { return x >= 0 ? 2 * x : -2 * x - 1; }
  function unzigzag(z) { return z % 2 === 0 ? z / 2 : -(z + 1) / 2; }
  function bitLength(value) {
    var bits = 0;
    for (; value >= 1; value = Math.floor(value / 2)) bits++;
    return bits;
  }
  function wideBits(value) { return LENGTH_BITS + bitLength(value); }

  function BitWriter() { this.digits = []; this.digit = 0; this.filled = 0; }
  BitWriter.prototype.write = function (value, bits) {
    for (var i = bits - 1; i >= 0; i--) {
      this.digit = this.digit * 2 + (Math.floor(value / Math.pow(2, i)) % 2);
      if (++this.filled === 6) {
        this.digits.push(DIGITS[this.digit]);
        this.digit = 0;
        this.filled = 0;
      }
    }
  };
  BitWriter.prototype.wide = function (value) {
    var bits = bitLength(value);
    this.write(bits, LENGTH_BITS);
    this.write(value, bits);
  };
  BitWriter.prototype.text = function () {
    if (this.filled) this.write(0, 6 - this.filled);
    return this.digits.join("");
  };

  // Reads what BitWriter wrote; read() returns null past the end.
  function BitReader(text) { this.text = text; this.at = 0; }
  BitReader.prototype.left = function () { return this.text.length * 6 - this.at; };
  BitReader.prototype.read = function (bits) {
    if (bits > this.left()) return null;
    var value = 0;
    for (var i = 0; i < bits; i++, this.at++) {
      var digit = DIGITS.indexOf(this.text[Math.floor(this.at / 6)]);
      value = value * 2 + ((digit >> (5 - this.at % 6)) & 1);
    }
    return value;
  };
  BitReader.prototype.wide = function () {
    var bits = this.read(LENGTH_BITS);
    return bits === null || bits > 53 ? null : this.read(bits);
  };

  // The integer an item is, when the program would print it so and it is
  // one of 32 bits; null for any other item.
  function integerOf(item) {
    var value = Number(item);
    return String(value) === item && value >= INT_LEAST && value <= INT_MOST ? value : null;
  }

  // The codes of lines in form: each {x} for an integer, {bytes} for
  // another item, {} for a line's end.
  function tokensOf(lines, form) {
    var tokens = [];
    var before = 0;
    var encoder = new TextEncoder();
    lines.forEach(function (items, i) {
      if (i) tokens.push({});
      items.forEach(function (item) {
        var value = integerOf(item);
        if (value === null) tokens.push({ bytes: encoder.encode(item) });
        else {
          tokens.push({ x: form === 0 ? value : value - before });
          before = value;
        }
      });
    });
    return tokens;
  }

  // packedOf(lines, form, bitsMost) returns the packed field's value for
  // lines in form, or null when it would take more than bitsMost bits: its
  // width the one that takes fewest.
  function packedOf(lines, form, bitsMost) {
    var tokens = tokensOf(lines, form);
    // The integers in order, and the bits each takes written whole before
    // each: a width's codes reach the integers from a base to room past
    // it, and the base that leaves the fewest bits outside is one of them,
    // so that one far integer costs its own bits and not every other's.
    var xs = tokens.filter(function (token) { return "x" in token; })
      .map(function (token) { return token.x; }).sort(function (a, b) { return a - b; });
    var whole = [0];
    xs.forEach(function (x, i) { whole.push(whole[i] + wideBits(zigzag(x))); });
    var fixed = FORM_BITS + WIDTH_BITS + wideBits(tokens.length);
    tokens.forEach(function (token) {
      if (token.bytes) fixed += wideBits(token.bytes.length) + 8 * token.bytes.length;
    });
    var width = 0, base = 0;
    var fewest = Infinity;
    for (var w = WIDTH_LEAST; w <= WIDTH_MOST; w++) {
      var room = Math.pow(2, w) - CODES_OWN;
      var bits = fixed + w * tokens.length;
      var least = xs.length ? Infinity : wideBits(0), at = 0;
      for (var i = 0, past = 0; i < xs.length; i++) {
        if (i && xs[i] === xs[i - 1]) continue;
        while (past < xs.length && xs[past] - xs[i] < room) past++;
        var outside = wideBits(zigzag(xs[i])) + whole[xs.length] - (whole[past] - whole[i]);
        if (outside < least) { least = outside; at = xs[i]; }
      }
      bits += least;
      if (bits < fewest) { fewest = bits; width = w; base = at; }
    }
    if (fewest > bitsMost) return null;
    var out = new BitWriter();
    out.write(form, FORM_BITS);
    out.write(width, WIDTH_BITS);
    out.wide(zigzag(base));
    out.wide(tokens.length);
    var ownMost = Math.pow(2, width) - CODES_OWN;
    tokens.forEach(function (token) {
      if (token.bytes) {
        out.write(CODE_TEXT, width);
        out.wide(token.bytes.length);
        token.bytes.forEach(function (byte) { out.write(byte, 8); });
      } else if (!("x" in token)) out.write(CODE_LINE, width);
      else if (token.x >= base && token.x - base < ownMost) out.write(CODES_OWN + token.x - base, width);
      else {
        out.write(CODE_WIDE, width);
        out.wide(zigzag(token.x));
      }
    });
    return out.text();
  }

  // packedField(text, charactersMost) returns the packed field for the
  // numbers text, in the form that takes fewer characters, or null when
  // it would be longer than charactersMost.
  function packedField(text, charactersMost) {
    return packedOfLines(linesOf(wellFormed(text)), charactersMost === undefined ? Infinity : charactersMost);
  }
  function packedOfLines(lines, most) {
    // Every item and every line's end takes WIDTH_LEAST bits at least.
    var tokens = lines.reduce(function (sum, items) { return sum + items.length + 1; }, -1);
    if (tokens * WIDTH_LEAST > most * 6) return null;
    var best = null;
    [0, 1].forEach(function (form) {
      var bitsMost = (Math.min(most, best ? best.length - 1 : Infinity) - 2) * 6;
      var value = packedOf(lines, form, bitsMost);
      if (value !== null && (best === null || value.length + 2 < best.length)) best = "p=" + value;
    });
    return best !== null && best.length <= most ? best : null;
  }

  // The lines the packed field's value holds, or null when it is not one
  // that packedOf writes.
  function linesOfPacked(digits) {
    if (!/^[A-Za-z0-9_-]+$/.test(digits)) return null;
    var input = new BitReader(digits);
    var form = input.read(FORM_BITS);
    var width = input.read(WIDTH_BITS);
    if (form === null || form > 1 || width === null || width < WIDTH_LEAST || width > WIDTH_MOST) return null;
    var base = input.wide();
    var count = input.wide();
    if (base === null || count === null || count * width > input.left()) return null;
    base = unzigzag(base);
    var decoder = new TextDecoder("utf-8", { fatal: true });
    var lines = [[]];
    var before = 0;
    for (var i = 0; i < count; i++) {
      var code = input.read(width);
      if (code === null) return null;
      if (code === CODE_LINE) {
        lines.push([]);
        continue;
      }
      if (code === CODE_TEXT) {
        var length = input.wide();
        if (length === null || length === 0 || length * 8 > input.left()) return null;
        var bytes = new Uint8Array(length);
        for (var b = 0; b < length; b++) bytes[b] = input.read(8);
        var item;
        try { item = decoder.decode(bytes); } catch (broken) { return null; }
        if (/[ \t\v\f\r\n]/.test(item)) return null;
        lines[lines.length - 1].push(item);
        continue;
      }
      var x = code === CODE_WIDE ? input.wide() : base + code - CODES_OWN;
      if (x === null) return null;
      if (code === CODE_WIDE) x = unzigzag(x);
      var value = form === 0 ? x : before + x;
      if (value < INT_LEAST || value > INT_MOST) return null;
      before = value;
      lines[lines.length - 1].push(String(value));
    }
    // The digits end with the last code.
    if (input.left() >= 6 || input.read(input.left()) !== 0) return null;
    return lines;
  }

  // fingerprint(text) returns 8 hex digits that tell the numbers text
  // from others (FNV-1a of its lines and items).
  function fingerprint(text) {
    var canonical = textOfLines(linesOf(wellFormed(text)));
    var hash = 0x811c9dc5;
    for (var i = 0; i < canonical.length; i++) {
      hash ^= canonical.charCodeAt(i);
      hash = Math.imul(hash, 0x01000193) >>> 0;
    }
    return ("0000000" + hash.toString(16)).slice(-8);
  }

  // The numbers' field, one kind of the address's fields (see WalkState's
  // readAddress): what it reads as is {text} for the numbers it holds or
  // {leftOut} for the fingerprint of those it left out.
  var NUMBERS_FIELD = {
    name: "numbers",
    claims: function (field) { return /^(n|p|numbers-left-out)=/.test(field); },
    read: function (field) {
      var at = field.indexOf("=") + 1;
      var value = field.slice(at);
      if (field.charAt(0) === "n" && at === 2) {
        var lines = linesOfReadable(value);
        return lines ? { text: textOfLines(lines) } : null;
      }
      if (field.charAt(0) === "p") {
        var packed = linesOfPacked(value);
        return packed ? { text: textOfLines(packed) } : null;
      }
      return /^[0-9a-f]{8}$/.test(value) ? { leftOut: value } : null;
    },
  };

  // --- The stack's slots in the address. --------------------------------------
  // "slots=N" runs the program with --slots N: its walk keeps at most N
  // nodes of its path on the stack, so that a small tree lends links too.
  // The program's own slots, the most it keeps and what it keeps unless
  // told, are never written, so that a link made before the field existed
  // reads as it did.
  var SLOTS = /^slots(=|$)/;
  var SLOTS_LEAST = 1;

  // slotsField(most) returns the kind of field that reads "slots=N", N a
  // whole number from SLOTS_LEAST to most, as written (no sign, no leading
  // zero), as {slots: N}; any field named slots is of the kind, so that
  // "slots=0" is dropped, not kept. most undefined reads any N.
  function slotsField(most) {
    return {
      name: "slots",
      claims: function (field) { return SLOTS.test(field); },
      read: function (field) {
        var match = /^slots=([1-9][0-9]*)$/.exec(field);
        var slots = match ? Number(match[1]) : 0;
        return slots >= SLOTS_LEAST && !(slots > most) ? { slots: slots } : null;
      },
    };
  }

  // slotsAsked(text, most) returns the slots that the control's text asks
  // for: a whole number from SLOTS_LEAST to most, or null for any other.
  function slotsAsked(text, most) {
    var slots = /^\s*[0-9]+\s*$/.test(text) ? Number(text) : NaN;
    return slots >= SLOTS_LEAST && slots <= most ? slots : null;
  }

  // readAddress(hash, slotsMost) returns the reading of the address hash
  // by the web page's kinds of field, the numbers' and the slots' (up to
  // slotsMost, the program's own), and the view's own, the step's and
  // those of its modes (see WalkState): the web page says what the view it
  // holds leaves out.
  function readAddress(hash, slotsMost) {
    var own = walkState.FIELDS || [walkState.STEP_FIELD];
    return walkState.readAddress(hash, [NUMBERS_FIELD, slotsField(slotsMost)].concat(own));
  }

  // withoutDropped(hash, reading) returns the address hash without the
  // fields that its reading dropped.
  function withoutDropped(hash, reading) {
    var dropped = reading.dropped.map(function (drop) { return drop.at; });
    return "#" + fieldsOf(hash).filter(function (field, at) { return dropped.indexOf(at) < 0; }).join("&");
  }

  // numbersOfAddress(hash) returns the numbers text the address holds, or
  // null when it holds none that reads.
  function numbersOfAddress(hash) {
    var numbers = readAddress(hash).taken.numbers;
    return numbers && numbers.text !== undefined ? numbers.text : null;
  }

  // addressWith(hash, text, slots) returns {address, holds, form,
  // unknownLeftOut}: the address hash with the numbers text in its field,
  // in front of its other fields, then "slots=N" for slots N, none for
  // slots null (the program's own), the numbers' and the slots' fields it
  // had left out; holds
  // whether it holds the numbers, and form the field's form: "n" while the
  // address is at most READABLE_MOST long, otherwise "n" or "p", whichever
  // is shorter, while it is at most ADDRESS_MOST, with room for the step's
  // field; past that "left-out". The fields of a mode, the view's, stay as
  // they were, where they were; but where the numbers or the address's
  // most would not fit beside fields that no part of the page reads, those
  // are left out first, listed in unknownLeftOut (empty when none is).
  function addressWith(hash, text, slots) {
    var others = fieldsOf(hash).filter(function (field) { return !NUMBERS_FIELD.claims(field) && !SLOTS.test(field); });
    if (slots !== undefined && slots !== null) others.unshift("slots=" + slots);
    var whole = addressOfFields(others, text);
    var unknown = others.filter(function (field) { return field !== "" && !known(field); });
    if ((whole.holds && whole.address.length <= ADDRESS_MOST) || unknown.length === 0) {
      whole.unknownLeftOut = [];
      return whole;
    }
    // A field no part of the page reads gives its room to the numbers.
    var fitted = addressOfFields(others.filter(function (field) { return unknown.indexOf(field) < 0; }), text);
    fitted.unknownLeftOut = unknown;
    return fitted;
  }

  // Whether some part of the page reads field: the numbers', the slots',
  // a lesson's, or one of the view's own.
  function known(field) {
    return [NUMBERS_FIELD, slotsField(), walkLesson.FIELD].concat(walkState.FIELDS || [walkState.STEP_FIELD])
      .some(function (kind) { return kind.claims(field); });
  }

  // addressWith's address of the numbers text in front of the fields
  // others.
  function addressOfFields(others, text) {
    var rest = others.reduce(function (sum, field) { return sum + 1 + field.length; }, 0);
    var room = ADDRESS_MOST - STEP_ROOM - 1 - rest;
    function address(field) { return "#" + [field].concat(others).join("&"); }
    var lines = linesOf(wellFormed(text));
    // The readable form takes at least a character for each item or line.
    var tokens = lines.reduce(function (sum, items) { return sum + items.length + 1; }, -1);
    var readable = tokens <= room ? readableOf(lines) : null;
    if (readable !== null && readable.length + 1 + rest <= READABLE_MOST)
      return { address: address(readable), holds: true, form: "n" };
    var packed = packedOfLines(lines, readable !== null ? Math.min(room, readable.length - 1) : room);
    if (packed !== null) return { address: address(packed), holds: true, form: "p" };
    if (readable !== null && readable.length <= room) return { address: address(readable), holds: true, form: "n" };
    return { address: address(LEFT_OUT + fingerprint(text)), holds: false, form: "left-out" };
  }

  // droppedWords(dropped, slotsMost) returns what the page says of the
  // fields that readAddress left out, a sentence each, each field quoted
  // as the program quotes a name; slotsMost the program's own slots, which
  // the stack keeps in place of a field of slots that does not read.
  function droppedWords(dropped, slotsMost) {
    var quoted = walkText.quoted;
    var what = { numbers: "numbers", step: "step", slots: "count of the stack's slots" };
    return dropped.map(function (drop) {
      if (drop.why === "again" && !what[drop.kind])
        return "The address's " + quoted(drop.field) + " is a second field of its kind: left out, the first is read.";
      if (drop.why === "again")
        return "The address names a second " + what[drop.kind] + " in " + quoted(drop.field) +
          ": left out, the first is read.";
      if (!what[drop.kind]) return "The address's " + quoted(drop.field) + " does not read: left out.";
      if (drop.kind === "numbers")
        return "The address's numbers in " + quoted(drop.field) + " do not read (cut short?): left out.";
      if (drop.kind === "slots")
        return "The address's " + quoted(drop.field) + " names no count of the stack's slots from " +
          SLOTS_LEAST + " to " + slotsMost + ": left out, the stack has " + slotsMost + ".";
      return "The address's " + quoted(drop.field) + " names no step: left out.";
    });
  }

  // unknownWords(fields) returns what the page says of the fields that
  // addressWith left out to make room, a sentence each, each field quoted
  // as the program quotes a name.
  function unknownWords(fields) {
    return fields.map(function (field) {
      return "The address's " + walkText.quoted(field) + " is read by no part of this page: left out, to keep " +
        "the numbers within the address's " + ADDRESS_MOST + " characters.";
    });
  }

  // unreadAfterZero(text, read) returns, when the program read only the
  // first read items of the numbers text and the next is a 0, that 0's
  // place, its text and the items after it: {line, item, zero, unread},
  // line and item counted from 1 as the program counts them, the 0 and the
  // items as the program shows an item on its own, since the page shows
  // them beside those it read; otherwise null.
  function unreadAfterZero(text, read) {
    var places = [];
    linesOf(wellFormed(text)).forEach(function (items, line) {
      items.forEach(function (item, i) { places.push({ line: line + 1, item: i + 1, text: item }); });
    });
    if (places.length <= read) return null;
    var zero = places[read];
    if (!/^[+-]?[0-9]+$/.test(zero.text) || Number(zero.text) !== 0) return null;
    var shown = function (place) { return walkText.item(place.text, walkText.PLAIN); };
    return { line: zero.line, item: zero.item, zero: shown(zero),
             unread: places.slice(read + 1).map(shown) };
  }

  // --- Examples. --------------------------------------------------------------

  function range(from, to) {
    var values = [];
    for (var v = from; from <= to ? v <= to : v >= to; v += from <= to ? 1 : -1) values.push(v);
    return values;
  }

  // example(name, stack, count, random) returns the numbers of the example
  // named, as text: "worked", the worked example; "up" and "down", a chain
  // PAST_THE_STACK longer than the stack's slots, each number right or left
  // of the one before; "zigzag", as long, each turning the other way;
  // "random", count different numbers from 1 to ten times count in the order
  // random() (0 to 1, as Math.random) picks; "ascending", 1 to count.
  function example(name, stack, count, random) {
    var length = stack + PAST_THE_STACK;
    var values;
    if (name === "worked") return WORKED_EXAMPLE;
    if (name === "up") values = range(1, length);
    else if (name === "down") values = range(length, 1);
    else if (name === "zigzag") {
      values = [];
      for (var low = 1, high = length; low <= high; low++, high--) {
        values.push(low);
        if (high > low) values.push(high);
      }
    } else if (name === "ascending") values = range(1, count);
    else {
      var seen = new Set();
      values = [];
      while (values.length < count) {
        var value = 1 + Math.floor(random() * count * 10);
        if (!seen.has(value)) { seen.add(value); values.push(value); }
      }
    }
    return values.join(" ");
  }

  // The least of the largest number that another tree draws, and how
  // many times its count of numbers it draws from past that: two digits
  // for a small tree, as in the worked example, and room enough that
  // neighbours in value are rarely neighbours in the tree's arrival.
  var ANOTHER_LEAST_MOST = 99;
  var ANOTHER_SPREAD = 10;
  // How many times another tree is drawn again that came out the same.
  var ANOTHER_TRIES = 20;

  // anotherTree(count, before, random) returns the numbers of a tree of
  // count nodes at random, as text: count different whole numbers from 1
  // to the larger of ANOTHER_LEAST_MOST and ANOTHER_SPREAD times count, in
  // the order random() (0 to 1, as Math.random) picks; not the numbers
  // before, the text of the tree shown, unless random() gives them again
  // and again.
  function anotherTree(count, before, random) {
    var most = Math.max(ANOTHER_LEAST_MOST, ANOTHER_SPREAD * count);
    var text = null;
    for (var tries = 0; tries < ANOTHER_TRIES && (text === null || sameNumbers(text, before || "")); tries++) {
      var seen = new Set();
      var values = [];
      while (values.length < count) {
        var value = 1 + Math.floor(random() * most);
        if (!seen.has(value)) { seen.add(value); values.push(value); }
      }
      text = values.join(" ");
    }
    return text;
  }

  return {
    MEMORY_MOST: MEMORY_MOST, ADDRESS_MOST: ADDRESS_MOST, bytesOfBase64: bytesOfBase64,
    memoryFirst: memoryFirst, compile: compile, run: run, pageData: pageData, pageFilled: pageFilled,
    numbersField: numbersField, numbersOfAddress: numbersOfAddress, addressWith: addressWith,
    packedField: packedField, readAddress: readAddress, withoutDropped: withoutDropped, fingerprint: fingerprint,
    linesOf: linesOf, sameNumbers: sameNumbers, droppedWords: droppedWords, unknownWords: unknownWords,
    unreadAfterZero: unreadAfterZero,
    READABLE_MOST: READABLE_MOST, example: example, slotsAsked: slotsAsked, anotherTree: anotherTree,
  };
})();

if (typeof module !== "undefined") module.exports = WebProgram;
