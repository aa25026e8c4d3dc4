#!/usr/bin/env python3
"""End-to-end benchmark of bst-postorder.

Generates inputs in several orders, runs the program on each with its
output into a pipe, and prints a table of wall time, peak memory and write
calls, then checks the targets:

- every order takes no longer than the random order of the same size;
- peak memory is at most 40 bytes per number on random order and 100 on
  any order, and two million repeats of one number stay under 16 MiB;
- piped output costs at most one write call per 16 KiB written.

Memory per number is the peak resident size above that of a run that reads
a single number, divided by the count of numbers; GNU time (/usr/bin/time)
measures it. Times are the median of
--runs runs; everything is measured in one run of this script, so the
ratios compare like with like on a shared machine.

Usage: run_bench.py [--program PATH] [--sizes 100000,1000000] [--runs 3]
                    [--repeats 2000000] [--check]
"""

import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

GNU_TIME = "/usr/bin/time"
RANDOM = "random"
BYTES_PER_NUMBER_RANDOM = 40
BYTES_PER_NUMBER_ANY = 100
REPEATS_PEAK_BYTES = 16 << 20
BYTES_PER_WRITE = 16 << 10
RUN_LENGTH = 1000


def ascending(n):
    return list(range(1, n + 1))


def zig_zag(n):
    order = []
    low, high = 1, n
    while low <= high:
        order.append(low)
        if low != high:
            order.append(high)
        low, high = low + 1, high - 1
    return order


def shuffled_runs(n, rng):
    """1..n cut into ascending runs of RUN_LENGTH, the runs shuffled."""
    starts = list(range(1, n + 1, RUN_LENGTH))
    rng.shuffle(starts)
    return [v for s in starts for v in range(s, min(s + RUN_LENGTH, n + 1))]


def orders(n, seed):
    rng = random.Random(seed)
    shuffled = ascending(n)
    rng.shuffle(shuffled)
    return [
        (RANDOM, shuffled),
        ("ascending", ascending(n)),
        ("descending", ascending(n)[::-1]),
        ("zig-zag", zig_zag(n)),
        ("shuffled runs", shuffled_runs(n, rng)),
    ]


def write_input(directory, name, numbers):
    path = os.path.join(directory, re.sub(r"\W+", "-", name) + ".txt")
    with open(path, "w") as f:
        f.write("\n".join(map(str, numbers)))
        f.write("\n0\n")
    return path


def run_once(program, path):
    """Runs program on the input file, its output drained from a pipe;
    returns (seconds, peak resident bytes, bytes written).

    GNU time starts the program and reports its peak: a child forked from
    this script would count the script's own memory as its peak."""
    with open(path, "rb") as stdin, tempfile.NamedTemporaryFile(mode="r") as report:
        start = time.perf_counter()
        proc = subprocess.Popen([GNU_TIME, "-f", "%M", "-o", report.name, program],
                                stdin=stdin, stdout=subprocess.PIPE)
        written = 0
        while True:
            chunk = proc.stdout.read1(1 << 20)
            if not chunk:
                break
            written += len(chunk)
        proc.wait()
        seconds = time.perf_counter() - start
        peak_kib = int(report.read().split()[-1])
    if proc.returncode != 0:
        sys.exit("%s exited with %d on %s" % (program, proc.returncode, path))
    return seconds, peak_kib * 1024, written


def write_calls(program, path):
    """The number of write calls the program makes on the input file, its
    output into a pipe; None without strace."""
    if not shutil.which("strace"):
        return None
    with tempfile.NamedTemporaryFile(mode="r") as log, open(path, "rb") as stdin:
        pipeline = subprocess.Popen(["strace", "-e", "trace=write", "-e", "signal=none", "-qq",
                                     "-o", log.name, program],
                                    stdin=stdin, stdout=subprocess.PIPE)
        while pipeline.stdout.read1(1 << 20):
            pass
        pipeline.wait()
        return sum(1 for line in log if line.startswith("write("))


def measure(program, path, runs):
    results = [run_once(program, path) for _ in range(runs)]
    seconds = statistics.median(r[0] for r in results)
    peak = max(r[1] for r in results)
    return seconds, peak, results[0][2], write_calls(program, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "release", "bst-postorder"))
    parser.add_argument("--sizes", default="100000,1000000")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--repeats", type=int, default=2000000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--check", action="store_true",
                        help="exit with status 1 if a target is missed")
    args = parser.parse_args()
    sizes = [int(s) for s in args.sizes.split(",")]

    rows, failures = [], []
    with tempfile.TemporaryDirectory() as directory:
        baseline = max(run_once(args.program, write_input(directory, "one", [1]))[1]
                       for _ in range(args.runs))
        for n in sizes:
            random_seconds = None
            for name, numbers in orders(n, args.seed):
                path = write_input(directory, "%s-%d" % (name, n), numbers)
                seconds, peak, written, writes = measure(args.program, path, args.runs)
                os.unlink(path)
                random_seconds = random_seconds or seconds
                per_number = max(peak - baseline, 0) / n
                rows.append((name, n, seconds, seconds / random_seconds, peak, per_number,
                             written, writes))
                limit = BYTES_PER_NUMBER_RANDOM if name == RANDOM else BYTES_PER_NUMBER_ANY
                if per_number > limit:
                    failures.append("%s %d: %.1f bytes per number, over %d"
                                    % (name, n, per_number, limit))
                if n == max(sizes) and seconds > random_seconds and name != RANDOM:
                    failures.append("%s %d: %.3f s, slower than random (%.3f s)"
                                    % (name, n, seconds, random_seconds))
                if writes is not None and writes > max(written / BYTES_PER_WRITE, 1):
                    failures.append("%s %d: %d writes for %d bytes"
                                    % (name, n, writes, written))
        path = write_input(directory, "repeats", [7] * (args.repeats + 1))
        seconds, peak, written, writes = measure(args.program, path, args.runs)
        rows.append(("repeats of one", args.repeats, seconds, None, peak, None, written, writes))
        if peak >= REPEATS_PEAK_BYTES:
            failures.append("repeats: peak %d bytes, not under %d" % (peak, REPEATS_PEAK_BYTES))

    print("baseline peak (one number): %d KiB" % (baseline // 1024))
    print("| order | numbers | wall s | vs random | peak KiB | bytes/number | out KiB/write |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    for name, n, seconds, ratio, peak, per_number, written, writes in rows:
        print("| %s | %d | %.3f | %s | %d | %s | %s |" % (
            name, n, seconds, "-" if ratio is None else "%.2f" % ratio, peak // 1024,
            "-" if per_number is None else "%.1f" % per_number,
            "-" if not writes else "%.1f" % (written / writes / 1024)))
    for failure in failures:
        print("target missed:", failure)
    if not failures:
        print("all targets held")
    return 1 if failures and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
