// The program inside the web page: its WebAssembly module run as a console
// would run it, on numbers given as text, each run a new instance as each
// run of the program is a new process; and what the page keeps of the
// numbers in its address and offers as examples. No drawing here, so that
// node --test runs it as the page does.
"use strict";
/* global WalkState, require */

var WebProgram = (function () {
  // The address is read into its fields as the page of --html reads it: in
  // the web page its script stands before this one.
  var fieldsOf = (typeof WalkState === "object" ? WalkState
                                                : require("../pictures/page/walk_state.js")).fieldsOf;

  // The most memory a run of the program may grow to, in bytes. Past it
  // the program's allocations fail, and it says it is out of memory as it
  // would on any machine. A page of 10000 numbers takes a few MiB.
  var MEMORY_MOST = 256 * 1024 * 1024;
  var WASM_PAGE = 65536;
  // The longest address that holds the numbers: past it a link would be
  // cut by some of the programs a link is sent through, so the page keeps
  // the step alone there and offers to save the page instead.
  var ADDRESS_MOST = 2000;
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

  // --- The numbers in the address. -------------------------------------------
  // The field "n=" holds them a line at a time, the lines between ";", the
  // items of a line between ",", each as typed, percent-encoded: so the
  // program reads back the same items on the same lines, and says the same
  // of them.

  var NUMBERS_FIELD = /^n=(.*)$/;
  var BLANKS = /[ \t\v\f\r]+/;

  // numbersField(text) returns the address's field for the numbers text.
  function numbersField(text) {
    var lines = text.split("\n").map(function (line) {
      return line.split(BLANKS).filter(Boolean).map(encodeURIComponent).join(",");
    });
    while (lines.length && !lines[lines.length - 1]) lines.pop();
    return "n=" + lines.join(";");
  }

  // numbersOfAddress(hash) returns the numbers text the address holds, or
  // null when it holds none, or none that decodes.
  function numbersOfAddress(hash) {
    var fields = fieldsOf(hash);
    for (var i = 0; i < fields.length; i++) {
      var match = NUMBERS_FIELD.exec(fields[i]);
      if (!match) continue;
      try {
        return match[1].split(";").map(function (line) {
          return line.split(",").filter(Boolean).map(decodeURIComponent).join(" ");
        }).join("\n");
      } catch (malformed) {
        return null;
      }
    }
    return null;
  }

  // addressWith(hash, text) returns the address hash with the numbers
  // text in its field, in front of its other fields, and whether it holds
  // them: not when that would make it longer than ADDRESS_MOST, and then
  // it is hash without that field.
  function addressWith(hash, text) {
    var others = fieldsOf(hash).filter(function (field) { return !NUMBERS_FIELD.test(field); });
    var whole = "#" + [numbersField(text)].concat(others).join("&");
    return whole.length <= ADDRESS_MOST ? { address: whole, holds: true }
                                        : { address: "#" + others.join("&"), holds: false };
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

  return {
    MEMORY_MOST: MEMORY_MOST, ADDRESS_MOST: ADDRESS_MOST, bytesOfBase64: bytesOfBase64,
    memoryFirst: memoryFirst, compile: compile, run: run, pageData: pageData,
    numbersField: numbersField, numbersOfAddress: numbersOfAddress, addressWith: addressWith,
    example: example,
  };
})();

if (typeof module !== "undefined") module.exports = WebProgram;
