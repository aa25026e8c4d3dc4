#!/usr/bin/env python3
"""Differential test: generated inputs through the built bst-postorder,
compared byte for byte with the independent model in program_model.py.

Each input is given twice, to the dialogue and to quiet mode (-q) each: from
a file, which the program reads in large blocks, and through a pipe in
chunks of random sizes, each written only once the program has read all
before it, so that its reads end at the chunks and cut items and batches of
items everywhere.

Each case is generated from the seed and its number alone, so a failure is
reproduced with --seed S --case N. A failing input is shrunk, first item by
item and then byte by byte, before it is printed.

Usage: differential_test.py PATH-TO-BST-POSTORDER [--seed S] [--cases N] [--case N]
"""

import argparse
import array
import concurrent.futures
import fcntl
import os
import random
import subprocess
import sys
import tempfile
import termios
import threading
import time

from program_model import model, quiet_model

DEFAULT_SEED = 20261222
DEFAULT_CASES = 3000
TIMEOUT = 60
# The cores this process may run on, which taskset or a CI machine's share
# may make fewer than the machine has.
CORES = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 2
SHRINK_RUNS = 3000
# The largest chunk written to the pipe at once, and so never split.
PIPE_CHUNK_MAX = 4096

SEPARATORS = [b" ", b"\n", b"\t", b"\r\n", b"\v", b"\f", b"  \n\t ", b"\n\n"]
JUNK = [b"x", b"+", b"-", b"--1", b"+-2", b"1-", b"0x1F", b"1e5", b"3.0", b".5", b"\x00",
        b"\xd9\xa1", b"12a", b"a12", b"2147483648", b"-2147483649", b"9" * 30,
        b"-" + b"9" * 40, b"4294967296", b"-4294967295", b"\x7f"]


def spelled(rng, n):
    """n as an item, now and then with a plus sign or leading zeros."""
    text = b"%d" % abs(n)
    if rng.random() < 0.1:
        text = b"0" * rng.randint(1, 12) + text
    if n < 0:
        return b"-" + text
    return (b"+" + text) if rng.random() < 0.05 else text


def zig_zag(low, high):
    out = []
    while low <= high:
        out.append(low)
        if low != high:
            out.append(high)
        low, high = low + 1, high - 1
    return out


def numbers(rng):
    """A list of numbers in one of the orders that shape trees differently."""
    n = rng.choice([1, 2, 3, 5, 10, 25, 60, 200, 400])
    # Now and then a run long enough to fill the index's leaves many times
    # over, and to stack inner nodes on them.
    if rng.random() < 0.02:
        n = rng.choice([1000, 5000])
    kind = rng.choice(["small range", "wide range", "ascending", "descending", "zig-zag",
                       "repeats", "runs", "extremes"])
    if kind == "small range":
        return [rng.randint(-20, 20) or 1 for _ in range(n)]
    if kind == "wide range":
        return [rng.randint(-2**31, 2**31 - 1) or 1 for _ in range(n)]
    start = rng.randint(-2**31, 2**31 - 1 - 2 * n)
    if kind == "ascending":
        return list(range(start, start + n))
    if kind == "descending":
        return list(range(start + n, start, -1))
    if kind == "zig-zag":
        return zig_zag(start, start + n)
    if kind == "repeats":
        pool = [rng.randint(-5, 5) for _ in range(3)]
        return [rng.choice(pool) for _ in range(n)]
    if kind == "runs":
        out = []
        while len(out) < n:
            first = rng.randint(-1000, 1000)
            out += list(range(first, first + rng.randint(1, 150)))[::rng.choice([1, -1])]
        return out
    return [rng.choice([-2**31, 2**31 - 1, -1, 1, 0, -2**31 + 1, 2**31 - 2]) for _ in range(n)]


def generate(seed, case):
    """The input bytes of one case."""
    rng = random.Random(seed * 1000003 + case)
    items = [spelled(rng, v) for v in numbers(rng)]
    junk_rate = rng.choice([0, 0, 0.05, 0.3])
    for _ in range(int(len(items) * junk_rate) + (1 if junk_rate else 0)):
        items.insert(rng.randint(0, len(items)), rng.choice(JUNK))
    if rng.random() < 0.1:
        items.insert(0, b"0")  # 0 as the root
    ending = rng.choice(["zero", "zero and more", "end of input", "cut anywhere"])
    if ending.startswith("zero"):
        items.insert(rng.randint(len(items) // 2, len(items)), b"0")
    if ending == "zero and more":
        items += [b"5", b"x"]
    odd = rng.random() < 0.3
    data = b"".join(item + (rng.choice(SEPARATORS) if odd else b"\n") for item in items)
    if rng.random() < 0.2:
        data = rng.choice(SEPARATORS) + data
    if ending == "cut anywhere":
        data = data[:rng.randint(0, len(data))]
    return data


def chunks_of(data, rng):
    """data cut into chunks of random sizes, small ones in some cases."""
    largest = rng.choice([8, 40, 300, PIPE_CHUNK_MAX])
    chunks, at = [], 0
    while at < len(data):
        size = rng.randint(1, largest)
        chunks.append(data[at:at + size])
        at += size
    return chunks


def run_from_file(command, data):
    with tempfile.TemporaryFile() as stdin:
        stdin.write(data)
        stdin.seek(0)
        done = subprocess.run(command, stdin=stdin, capture_output=True, timeout=TIMEOUT)
    return done.stdout, done.stderr, done.returncode


def unread(fd):
    """The bytes written into the pipe at fd and not yet read from it."""
    count = array.array("i", [0])
    fcntl.ioctl(fd, termios.FIONREAD, count)
    return count[0]


def run_through_pipe(command, chunks):
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(command, stdin=read_end, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    os.close(read_end)

    def write():
        try:
            for chunk in chunks:
                os.write(write_end, chunk)
                while unread(write_end) and proc.poll() is None:
                    time.sleep(0.0001)
        except BrokenPipeError:
            pass  # the program has stopped reading: at a 0
        finally:
            os.close(write_end)

    writer = threading.Thread(target=write)
    writer.start()
    try:
        out, err = proc.communicate(timeout=TIMEOUT)
    finally:
        proc.kill()
        writer.join()
    return out, err, proc.returncode


def fails(program, data, chunks=None):
    """None if the program ends as the model says on data, from a file and,
    given chunks of it, through a pipe, in the dialogue and in quiet mode;
    else what differs."""
    runs = []
    for mode, command, (want_out, want_err) in [
            ("dialogue", [program], (model(data), b"")),
            ("quiet", [program, "-q"], quiet_model(data))]:
        runs.append(("%s from a file" % mode, command, want_out, want_err,
                     lambda command=command: run_from_file(command, data)))
        if chunks is not None:
            runs.append(("%s through a pipe in chunks of %s bytes" % (mode, [len(c) for c in chunks]),
                         command, want_out, want_err,
                         lambda command=command: run_through_pipe(command, chunks)))
    for how, command, want, want_err, run in runs:
        out, err, status = run()
        if out == want and err == want_err and status == 0:
            continue
        at = next((i for i, (a, b) in enumerate(zip(out, want)) if a != b),
                  min(len(out), len(want)))
        return ("%s: status %d, stderr %r (model: %r)\nfirst difference at byte %d:\n"
                "  program: %r\n  model:   %r" % (how, status, err[:300], want_err[:300], at,
                                                 out[max(at - 40, 0):at + 40],
                                                 want[max(at - 40, 0):at + 40]))
    return None


def case_fails(program, seed, case):
    data = generate(seed, case)
    return fails(program, data, chunks_of(data, random.Random(seed * 1000003 + case + 1)))


def pieces_of(data):
    """data cut after each run of white space, so that joining gives it back."""
    pieces, start = [], 0
    for i in range(1, len(data) + 1):
        if i == len(data) or (data[i - 1:i].isspace() and not data[i:i + 1].isspace()):
            pieces.append(data[start:i])
            start = i
    return pieces


def shrink_list(parts, still_fails, budget):
    """Removes chunks of parts, halving the chunk size, for as long as the
    rest still fails; returns what is left."""
    chunk = max(len(parts) // 2, 1)
    while chunk >= 1 and budget[0] > 0:
        i, removed = 0, False
        while i < len(parts) and budget[0] > 0:
            trial = parts[:i] + parts[i + chunk:]
            budget[0] -= 1
            if still_fails(trial):
                parts, removed = trial, True
            else:
                i += chunk
        if not removed:
            chunk //= 2
    return parts


def shrink(program, data):
    """The failing data made small. A failure only through the pipe is
    shrunk through it, each trial cut into chunks as its own seed says."""
    if fails(program, data):
        test = lambda d: fails(program, d)
    else:
        test = lambda d: fails(program, d, chunks_of(d, random.Random(len(d))))
    budget = [SHRINK_RUNS]
    parts = shrink_list(pieces_of(data), lambda p: test(b"".join(p)), budget)
    data = b"".join(parts)
    octets = shrink_list([data[i:i + 1] for i in range(len(data))],
                         lambda p: test(b"".join(p)), budget)
    small = b"".join(octets)
    return small, test(small)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--cases", type=int, default=DEFAULT_CASES)
    parser.add_argument("--case", type=int, help="run this case alone")
    args = parser.parse_args()

    cases = [args.case] if args.case is not None else range(args.cases)
    with concurrent.futures.ThreadPoolExecutor(max_workers=CORES) as pool:
        results = pool.map(lambda case: (case, case_fails(args.program, args.seed, case)), cases)
        failed = [(case, why) for case, why in results if why]
    for case, why in failed[:1]:
        data = generate(args.seed, case)
        small, small_why = shrink(args.program, data)
        print("FAILED: seed %d case %d (rerun: --seed %d --case %d)\n%s\nshrunk input (%d bytes, from %d): %r\n%s"
              % (args.seed, case, args.seed, case, why, len(small), len(data), small,
                 small_why or "the whole input fails, not the shrunk one"))
    print("%d of %d cases differ from the model" % (len(failed), len(cases)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
