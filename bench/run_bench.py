#!/usr/bin/env python3
"""End-to-end benchmark of bst-postorder.

Generates inputs in several orders, runs the program on each with its
output into a pipe, and the I/O floor too (bench/io_floor.cpp: the same
dialogue with no tree), and prints a table of wall time, its ratio to the
floor's on the same input, peak memory and write calls, then checks the
targets:

- random order takes at most 5 times the floor's time at 10^6 numbers and
  at most 7 times at 10^7;
- every order takes at most 12 times as long at 10^7 numbers as at 10^6;
- every order takes no longer than the random order of the same size;
- peak memory is at most 40 bytes per number on random order and 100 on
  any order, from 10^6 numbers on at most 27 on random order and 36 on
  ascending, descending and zig-zag order, and two million repeats of one
  number stay under 16 MiB;
- piped output costs at most one write call per 16 KiB written;
- quiet mode (-q, the values alone) takes no longer than the dialogue on
  the same input at 10^6 numbers and more;
- at 10^6 numbers, random and ascending, the picture (--draw) takes at most
  3 times the plain run, and the trace (--trace), whose output is 15 to 17
  times the plain run's, at most 0.75 of the plain run's time for each byte
  it writes.

Beside the runs it reports the descent alone, from the micro-benchmark
BM_Descent of app/bench/build_tree_bench (--micro PATH): the time per
number of finding the spots of new numbers in a tree of random numbers,
without reading, writing or hanging them, and the steps taken through the
tree's nodes per number, from the root as before the top of the tree was
laid out flat and from where a search of that top leaves it.

With --compare PATH, another build of the program (one without the
hardening flags, say) runs on each input too, by turns with the program,
and the table gives the program's time as a ratio to it; --compare-max
ORDER,...:RATIO holds those orders at the largest size to at most that
ratio, a target that means something only against the build it was set
against.

Memory per number is the peak resident size above that of a run that reads
a single number, divided by the count of numbers; GNU time (/usr/bin/time)
measures it. Times are the median of
--runs runs; everything is measured in one run of this script, so the
ratios compare like with like on a shared machine.

It draws time per number against the count of numbers, one line per order
and one for the floor, into an SVG file with matplotlib (Debian:
python3-matplotlib); without matplotlib it prints the table, says so and
exits with status 77.

Usage: run_bench.py [--program PATH] [--floor PATH] [--sizes 100000,1000000]
                    [--large] [--runs 3] [--repeats 2000000] [--compare PATH]
                    [--micro PATH | --no-micro]
                    [--plot PATH | --no-plot] [--check]
"""

import argparse
import json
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
# From this count of numbers on, tighter: random order, and the sorted ones.
TIGHT_FROM = 1000000
BYTES_PER_NUMBER_TIGHT = {RANDOM: 27, "ascending": 36, "descending": 36, "zig-zag": 36}
REPEATS_PEAK_BYTES = 16 << 20
BYTES_PER_WRITE = 16 << 10
RUN_LENGTH = 1000
LARGE = 10000000
# The most times the floor's time random order may take, by count of numbers.
RANDOM_FLOOR_RATIO_MAX = {1000000: 5, LARGE: 7}
# Growth from 10^6 numbers to 10^7 (n log n would be 11.7).
GROWTH = (1000000, LARGE)
GROWTH_MAX = 12
# Quiet mode is held to the dialogue's time from this count of numbers on.
QUIET_FROM = 1000000
# The pictures, timed beside the plain run on these orders at this count.
PICTURES_AT = 1000000
PICTURE_ORDERS = ("random", "ascending")
PICTURE_RATIO_MAX = {"--draw": 3}
# The trace is text, a dozen times and more the plain run's, and its time
# goes with its bytes: it is held to a part of the plain run's time for each
# byte it writes, whatever its words make of its size.
TRACE_PER_BYTE_MAX = 0.75
NO_MATPLOTLIB = 77
HERE = os.path.dirname(os.path.abspath(__file__))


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
    """Runs program, a path or a command line, on the input file, its output
    drained from a pipe; returns (seconds, peak resident bytes, bytes
    written).

    GNU time starts the program and reports its peak: a child forked from
    this script would count the script's own memory as its peak."""
    with open(path, "rb") as stdin, tempfile.NamedTemporaryFile(mode="r") as report:
        start = time.perf_counter()
        command = program if isinstance(program, list) else [program]
        proc = subprocess.Popen([GNU_TIME, "-f", "%M", "-o", report.name] + command,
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


def measure(program, path, runs, compare=None):
    """The program's median time, peak memory, bytes written and write
    calls on path, and the median time of compare, another build, when one
    is given: the two run by turns, one first in a round and the other in
    the next, so that neither gains from what the machine does meanwhile."""
    results, compared = [], []
    for run in range(runs):
        if compare and run % 2 == 1:
            compared.append(run_once(compare, path)[0])
        results.append(run_once(program, path))
        if compare and run % 2 == 0:
            compared.append(run_once(compare, path)[0])
    seconds = statistics.median(r[0] for r in results)
    peak = max(r[1] for r in results)
    return (seconds, peak, results[0][2], write_calls(program, path),
            compared and statistics.median(compared))


def plot(rows, floors, path):
    """Draws time per number against the count of numbers into an SVG file
    at path: one line per order, and one for the floor on random order.
    Returns False when matplotlib is missing."""
    try:
        import matplotlib
        matplotlib.use("svg")
        import matplotlib.pyplot as plt
    except ImportError:
        return False
    figure, axes = plt.subplots(figsize=(8, 4.5))
    names = list(dict.fromkeys(row[0] for row in rows if row[3] is not None))
    for name in names:
        points = [(n, seconds / n) for row_name, n, seconds, *_ in rows if row_name == name]
        axes.plot(*zip(*points), marker="o", label=name)
    axes.plot(*zip(*sorted((n, seconds / n) for n, seconds in floors.items())),
              marker="s", linestyle="--", color="black", label="I/O floor")
    axes.set_xscale("log")
    axes.set_ylim(bottom=0)
    axes.yaxis.set_major_formatter(matplotlib.ticker.FuncFormatter(
        lambda v, _: "%g" % (v * 1e9)))
    axes.set_xlabel("numbers")
    axes.set_ylabel("wall time per number (ns)")
    axes.set_title("bst-postorder, output into a pipe")
    axes.grid(True, which="both", alpha=0.3)
    axes.legend(loc="upper left", bbox_to_anchor=(1.01, 1))
    figure.tight_layout()
    figure.savefig(path, metadata={"Date": None})
    return True


def descent(micro, sizes):
    """The descent alone at each of sizes from 10^6 on, from the
    micro-benchmark: (numbers, way, ns per number, steps per number) for
    each way, from the root and from the top."""
    wanted = "|".join(str(n) for n in sizes if n >= 1000000)
    if not wanted:
        return []
    report = subprocess.run([micro, "--benchmark_filter=BM_Descent/.*/(%s)/" % wanted,
                             "--benchmark_format=json"], capture_output=True, check=True, text=True)
    rows = []
    for bench in json.loads(report.stdout)["benchmarks"]:
        _, way, n = bench["run_name"].split("/")[:3]
        rows.append((int(n), way, 1e9 / bench["items_per_second"], bench["steps"]))
    return sorted(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", default=os.path.join(HERE, "..", "build", "release",
                                                          "bst-postorder"))
    parser.add_argument("--floor", default=os.path.join(HERE, "..", "build", "release", "bench",
                                                        "io_floor"))
    parser.add_argument("--sizes", default="100000,1000000")
    parser.add_argument("--large", action="store_true",
                        help="add %d numbers to the sizes (it takes minutes)" % LARGE)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--repeats", type=int, default=2000000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--compare", help="another build of the program, to time beside it")
    parser.add_argument("--compare-max", metavar="ORDER,...:RATIO",
                        help="at the largest size, these orders in at most RATIO times "
                             "the compared build's time")
    parser.add_argument("--micro", default=os.path.join(HERE, "..", "build", "release", "app",
                                                        "bench", "build_tree_bench"))
    parser.add_argument("--no-micro", action="store_true",
                        help="leave out the descent alone, from the micro-benchmark")
    parser.add_argument("--plot", default=os.path.join(HERE, "time_per_number.svg"))
    parser.add_argument("--no-plot", action="store_true")
    parser.add_argument("--check", action="store_true",
                        help="exit with status 1 if a target is missed")
    args = parser.parse_args()
    sizes = sorted({int(s) for s in args.sizes.split(",")} | ({LARGE} if args.large else set()))
    compare_max = None
    if args.compare_max:
        orders_named, _, ratio = args.compare_max.rpartition(":")
        compare_max = (orders_named.split(","), float(ratio))

    rows, failures, pictures = [], [], []
    floors = {}  # the floor's time on random order, by count of numbers
    seconds_at = {}  # (order, count) -> time
    with tempfile.TemporaryDirectory() as directory:
        baseline = max(run_once(args.program, write_input(directory, "one", [1]))[1]
                       for _ in range(args.runs))
        for n in sizes:
            random_seconds = None
            for name, numbers in orders(n, args.seed):
                path = write_input(directory, "%s-%d" % (name, n), numbers)
                seconds, peak, written, writes, compared = measure(args.program, path, args.runs,
                                                                   args.compare)
                floor = statistics.median(run_once(args.floor, path)[0]
                                          for _ in range(args.runs))
                quiet = statistics.median(run_once([args.program, "-q"], path)[0]
                                          for _ in range(args.runs))
                if n == PICTURES_AT and name in PICTURE_ORDERS:
                    for option in list(PICTURE_RATIO_MAX) + ["--trace"]:
                        timed = [run_once([args.program, option], path) for _ in range(args.runs)]
                        picture = statistics.median(t[0] for t in timed)
                        # Its time per byte written over the plain run's.
                        per_byte = (picture / timed[0][2]) / (seconds / written)
                        pictures.append((name, n, option, picture, picture / seconds,
                                         timed[0][2] / written, per_byte))
                        ratio_max = PICTURE_RATIO_MAX.get(option)
                        if ratio_max and picture > ratio_max * seconds:
                            failures.append("%s %d: %s %.1f times the plain run, over %d"
                                            % (name, n, option, picture / seconds, ratio_max))
                        if option == "--trace" and per_byte > TRACE_PER_BYTE_MAX:
                            failures.append("%s %d: --trace %.2f of the plain run's time per byte, "
                                            "over %.2f" % (name, n, per_byte, TRACE_PER_BYTE_MAX))
                os.unlink(path)
                random_seconds = random_seconds or seconds
                floors.setdefault(n, floor)
                seconds_at[name, n] = seconds
                per_number = max(peak - baseline, 0) / n
                rows.append((name, n, seconds, seconds / random_seconds, seconds / floor, peak,
                             per_number, written, writes, quiet / seconds,
                             compared and seconds / compared))
                if n >= QUIET_FROM and quiet > seconds:
                    failures.append("%s %d: quiet mode %.3f s, slower than the dialogue (%.3f s)"
                                    % (name, n, quiet, seconds))
                limit = BYTES_PER_NUMBER_RANDOM if name == RANDOM else BYTES_PER_NUMBER_ANY
                if n >= TIGHT_FROM:
                    limit = BYTES_PER_NUMBER_TIGHT.get(name, limit)
                if per_number > limit:
                    failures.append("%s %d: %.1f bytes per number, over %d"
                                    % (name, n, per_number, limit))
                if n == max(sizes) and seconds > random_seconds and name != RANDOM:
                    failures.append("%s %d: %.3f s, slower than random (%.3f s)"
                                    % (name, n, seconds, random_seconds))
                if name == RANDOM and n in RANDOM_FLOOR_RATIO_MAX \
                        and seconds > RANDOM_FLOOR_RATIO_MAX[n] * floor:
                    failures.append("%s %d: %.1f times the floor, over %d"
                                    % (name, n, seconds / floor, RANDOM_FLOOR_RATIO_MAX[n]))
                if writes is not None and writes > max(written / BYTES_PER_WRITE, 1):
                    failures.append("%s %d: %d writes for %d bytes"
                                    % (name, n, writes, written))
                if compare_max and name in compare_max[0] and n == max(sizes) \
                        and seconds > compare_max[1] * compared:
                    failures.append("%s %d: %.2f times the compared build, over %.2f"
                                    % (name, n, seconds / compared, compare_max[1]))
        path = write_input(directory, "repeats", [7] * (args.repeats + 1))
        seconds, peak, written, writes, _ = measure(args.program, path, args.runs)
        rows.append(("repeats of one", args.repeats, seconds, None, None, peak, None, written,
                     writes, None, None))
        if peak >= REPEATS_PEAK_BYTES:
            failures.append("repeats: peak %d bytes, not under %d" % (peak, REPEATS_PEAK_BYTES))

    growth = {}
    small, large = GROWTH
    for name, _ in orders(0, args.seed):
        if (name, small) in seconds_at and (name, large) in seconds_at:
            growth[name] = seconds_at[name, large] / seconds_at[name, small]
            if growth[name] > GROWTH_MAX:
                failures.append("%s: %.1f times as long at %d as at %d, over %d"
                                % (name, growth[name], large, small, GROWTH_MAX))

    print("baseline peak (one number): %d KiB" % (baseline // 1024))
    print("| order | numbers | wall s | vs floor | vs random | peak KiB | bytes/number "
          "| out KiB/write | quiet vs dialogue |" + (" vs compared |" if args.compare else ""))
    print("|---|---:|---:|---:|---:|---:|---:|---:|---:|" + ("---:|" if args.compare else ""))
    for (name, n, seconds, ratio, to_floor, peak, per_number, written, writes, quiet,
         compared) in rows:
        print("| %s | %d | %.3f | %s | %s | %d | %s | %s | %s |%s" % (
            name, n, seconds, "-" if to_floor is None else "%.1f" % to_floor,
            "-" if ratio is None else "%.2f" % ratio, peak // 1024,
            "-" if per_number is None else "%.1f" % per_number,
            "-" if not writes else "%.1f" % (written / writes / 1024),
            "-" if quiet is None else "%.2f" % quiet,
            "" if not args.compare else " %s |" % ("-" if compared is None else "%.2f" % compared)))
    for name, n, option, seconds, ratio, bytes_ratio, per_byte in pictures:
        print("%s %d with %s: %.3f s, %.1f times the plain run" % (name, n, option, seconds, ratio)
              + (", for %.1f times its bytes: %.2f of its time per byte" % (bytes_ratio, per_byte)
                 if option == "--trace" else ""))
    print("I/O floor on random order: %s" % ", ".join(
        "%.3f s at %d" % (floors[n], n) for n in sizes))
    if growth:
        print("growth from %d to %d numbers: %s" % (small, large, ", ".join(
            "%s %.1f" % item for item in growth.items())))
    if not args.no_micro:
        for n, way, ns, steps in descent(args.micro, sizes):
            print("descent alone at %d, %s: %.1f ns and %.1f steps through nodes per number"
                  % (n, way.replace("_", " "), ns, steps))
    for failure in failures:
        print("target missed:", failure)
    if not failures:
        print("all targets held")
    if not args.no_plot:
        if not plot(rows, floors, args.plot):
            print("no plot drawn: matplotlib is missing (Debian: python3-matplotlib)",
                  file=sys.stderr)
            return NO_MATPLOTLIB
        print("plot: %s" % args.plot)
    return 1 if failures and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
