#!/usr/bin/env python3
"""Mutation testing of the program's core, run by hand: each mutant in the
list below is one small fault put into a scratch copy of the sources, which
is built (the test build, assertions on) and tested by the suites that ought
to catch it, the fastest first, up to the first test that fails. A mutant
that passes them all survives: a fault the tests cannot see, or a change
that is no fault at all (an equivalent mutant, which the list says, with
why). A mutant whose text is no longer in its file is told as stale, to be
aimed again at the code as it now is.

It takes tens of minutes, so it is no part of the test suite; docs/design.md
keeps its list and its last result.

Usage: mutants.py [--jobs N] [--scratch DIR] [NAME...]
  NAME       run only the mutants whose names start so (all by default)
  --jobs     builds and tests at once (the cores this process may use)
  --scratch  the copy to work in, kept afterwards (a new one, removed, by
             default); a copy kept from before is brought up to date
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))

# The suites a mutant is tested by, each a CTest selection, in the order they
# are run; the first failure kills the mutant.
SUITES = {
    "unit": ["-L", "^unit$"],
    "end-to-end": ["-L", "^end-to-end$"],
    "page-logic": ["-R", "^page_logic$"],
    "page": ["-R", "^page$"],
    "page-try": ["-R", "^page_try$"],
    "page-lesson": ["-R", "^page_lesson$"],
}
CORE = ("unit", "end-to-end")
PAGE = ("page-logic", "page")
PAGE_DATA = CORE + ("page-logic",)
PAGE_ALL = PAGE + ("page-try", "page-lesson")

# (name, file, text, mutated text, suites, why it is equivalent or None); a
# mutant of parts far apart gives a list of texts and a list of what each
# becomes.
MUTANTS = [
    # The path stack.
    ("stack-full-late", "walk/path_stack.cpp",
     "if (top >= size - 1) {", "if (top >= size) {", CORE, None),
    ("stack-pop-before", "walk/path_stack.cpp",
     "return slots[top--];", "return slots[--top];", CORE, None),
    ("stack-pop-empty-late", "walk/path_stack.cpp",
     "if (top < 0) {", "if (top < -1) {", CORE, None),
    # The walk engine.
    ("walk-spill-early", "walk/walk_engine.h",
     "if (before < size - 1 || walk.visit.stack_messages())",
     "if (before < size - 2 || walk.visit.stack_messages())", CORE, None),
    ("walk-size-one-more", "walk/walk_engine.h",
     "SIZE == WALK_SIZE_OF_STACK ? path.size : SIZE;",
     "SIZE == WALK_SIZE_OF_STACK ? path.size + 1 : SIZE;", CORE, None),
    ("walk-slots-all-compiled-whole", "walk/walk_tree.cpp",
     "if (stack.size == PATH_STACK_SIZE)", "if (stack.size > 0)", CORE, None),
    ("walk-right-only-as-leaf", "walk/walk_engine.h",
     "        else if (node->right)\n            node = arrive(walk, node->right, SIDE_RIGHT);",
     "        else if (node->right && node->left)\n            node = arrive(walk, node->right, SIDE_RIGHT);",
     CORE, None),
    ("walk-climb-right-parent-not-printed", "walk/walk_engine.h",
     "            walk.visit.printed(path_end(path), PRINT_CLIMB, path);", "            (void)0;",
     CORE, None),
    ("walk-climb-sides-swapped", "walk/walk_engine.h",
     "        if (node->side == SIDE_RIGHT) {\n            walk.visit.printed(path_end(path), PRINT_CLIMB, path);\n"
     "        } else if (node->side == SIDE_LEFT) {",
     "        if (node->side == SIDE_LEFT) {\n            walk.visit.printed(path_end(path), PRINT_CLIMB, path);\n"
     "        } else if (node->side == SIDE_RIGHT) {", CORE, None),
    ("walk-leaf-not-printed", "walk/walk_engine.h",
     "        walk.visit.printed(node, PRINT_LEAF, walk.path);", "        (void)PRINT_LEAF;", CORE, None),
    ("walk-abandon-one", "walk/walk_engine.h",
     "    while (path.spill.count > 0)\n        spill_pop(path.spill);",
     "    if (path.spill.count > 0)\n        spill_pop(path.spill);", CORE, None),
    ("walk-no-prefetch", "walk/walk_engine.h",
     "        __builtin_prefetch(node->left);\n        __builtin_prefetch(node->right);",
     "        (void)node;", CORE,
     "a prefetch is a hint: the walk reads the same nodes without it, only later "
     "(the benchmark's business)"),
    ("walk-lookahead-overcounts", "walk/walk_engine.h",
     "    if (ahead.count < LOOKAHEAD_SIZE)\n        ++ahead.count;",
     "    if (ahead.count < LOOKAHEAD_SIZE + 1)\n        ++ahead.count;", CORE,
     "the lookahead only asks for nodes early: an entry taken twice asks for nodes of the "
     "tree again, and the walk reads what it reads"),
    # The path past the stack, by link reversal.
    ("spill-lends-the-top", "walk/path_spill.cpp",
     "node_link(spill.deepest, node->side) = spill.parent;",
     "node_link(spill.deepest, node->side) = parent;", CORE, None),
    ("spill-keeps-the-link", "walk/path_spill.cpp",
     "        link = node;\n", "", CORE, None),
    ("spill-pop-parent-stays", "walk/path_spill.cpp",
     "        spill.parent = link;\n", "", CORE, None),
    # The tree's spot-finding and insertion.
    ("spot-equal-goes-left", "tree/tree_spot.cpp",
     "side = info < node->info ? SIDE_LEFT : SIDE_RIGHT;",
     "side = info <= node->info ? SIDE_LEFT : SIDE_RIGHT;", CORE,
     "a value equal to the node's has returned just before, so < and <= agree here"),
    ("spot-greater-goes-left", "tree/tree_spot.cpp",
     "side = info < node->info ? SIDE_LEFT : SIDE_RIGHT;",
     "side = info > node->info ? SIDE_LEFT : SIDE_RIGHT;", CORE, None),
    ("spot-onward-keeps-root-side", "tree/tree_spot.cpp",
     "    if (onward.side == SIDE_ROOT)\n        onward.side = spot.side;\n", "", CORE, None),
    ("tree-count-not-kept", "tree/tree.cpp",
     "    ++tree.count;\n", "", CORE, None),
    ("tree-index-a-step-early", "tree/tree.cpp",
     "if (steps > tree.schedule.descent_steps_max) {",
     "if (steps >= tree.schedule.descent_steps_max) {", CORE, None),
    ("tree-top-due-inverted", "tree/tree.cpp",
     "return (doublings & (doublings - 1)) == 0;", "return (doublings & (doublings - 1)) != 0;",
     CORE, None),
    ("tree-repeat-in-index-placed", "tree/tree.cpp",
     "        if (!found.spot.link)\n            return TREE_REPEAT;",
     "        if (!found.spot.link)\n            return TREE_PLACED;", CORE, None),
    ("index-equal-key-goes-left", "tree/tree_index.cpp",
     "at += inner->keys[i] <= info;", "at += inner->keys[i] < info;", CORE, None),
    ("index-leaf-holds-its-successor", "tree/tree_index.cpp",
     "&& (!leaf->after || info < leaf->after->keys[0]);",
     "&& (!leaf->after || info <= leaf->after->keys[0]);", CORE, None),
    # The dialogue's reading of items.
    ("read-largest-refused", "dialogue/read_item.cpp",
     "scan.magnitude > MAGNITUDE_LIMIT - (scan.negative ? 0 : 1)",
     "scan.magnitude >= MAGNITUDE_LIMIT - (scan.negative ? 0 : 1)", CORE, None),
    ("read-saturates-at-the-limit", "dialogue/read_item.cpp",
     "MAGNITUDE_LIMIT + 1);", "MAGNITUDE_LIMIT);", CORE, None),
    ("read-vertical-tab-not-blank", "dialogue/read_item.cpp",
     "c == '\\r' || c == '\\v' || c == '\\f'", "c == '\\r' || c == '\\f'", CORE, None),
    ("read-line-break-after-item-lost", "dialogue/read_item.cpp",
     "    if (c == '\\n')\n        ++reader.lines;\n", "", CORE, None),
    ("read-item-at-block-end-whole", "dialogue/read_item.cpp",
     "    if (after == end)\n        return false;", "    if (after == end && p == end)\n        return false;",
     CORE, None),
    ("read-sign-alone-a-number", "dialogue/read_item.cpp",
     "if (scan.junk || !scan.digits) {", "if (scan.junk) {", CORE, None),
    # The options' parser, over any table of rows.
    ("range-least-refused", "app/option_parser.cpp",
     "|| value < least || value > most)", "|| value <= least || value > most)", CORE, None),
    ("range-most-refused", "app/option_parser.cpp",
     "|| value < least || value > most)", "|| value < least || value >= most)", CORE, None),
    ("range-digits-unbounded", "app/option_parser.cpp",
     "if (c < '0' || c > '9' || value > most)", "if (c < '0' || c > '9')", CORE, None),
    ("prefix-exact-name-not-first", "app/option_parser.cpp",
     "            if (long_name == name)\n                return &row;\n", "", CORE, None),
    ("prefix-ambiguous-taken", "app/option_parser.cpp",
     "ambiguous = ambiguous || (found && found != &row);", "ambiguous = false;", CORE, None),
    ("prefix-two-names-of-a-row-ambiguous", "app/option_parser.cpp",
     "ambiguous = ambiguous || (found && found != &row);", "ambiguous = ambiguous || found;", CORE,
     None),
    ("conflict-last-name-after-a-comma", "app/option_parser.cpp",
     'i + 1 < count ? ", --" : " or --"', '", --"', CORE, None),
    # The options' table: its conflicts.
    ("conflict-html-goes-with-trace", "app/options.cmake",
     "NOT_WITH dot draw trace WITH slots", "NOT_WITH dot draw WITH slots", CORE, None),
    ("conflict-dot-row-dropped", "app/options.cmake",
     "bst_conflict(dot WORDS [[prints the graph alone]] NOT_WITH draw trace)\n", "", CORE, None),
    ("terminal-width-not-clamped-up", "app/options_resolve.cpp",
     "options.width = std::clamp(terminal_columns, DRAW_WIDTH_MIN, DRAW_WIDTH_MAX);",
     "options.width = std::min(terminal_columns, DRAW_WIDTH_MAX);", CORE,
     "only --draw reads the width, and it refuses a terminal narrower than the least just "
     "before: the width clamped up is one that nothing reads"),
    # Numbers as text, which every picture is mostly made of.
    ("decimal-ten-as-one-digit", "console/decimal.h",
     "if (magnitude >= 10) {", "if (magnitude > 10) {", CORE, None),
    # The pictures on a stack of fewer slots.
    ("trace-bottom-read-off-the-stack", "pictures/walk_trace.cpp",
     "(i <= path.top ? path.slots[i] : first_past)->info", "path.slots[i]->info", CORE, None),
    ("summary-slots-ignored", "pictures/draw_summary.cpp",
     "if (measure.height <= held) {",
     "if (measure.height <= static_cast<std::uint64_t>(PATH_STACK_SIZE)) {", CORE, None),
    # Which line of the page's code each kind of step marks.
    ("page-take-and-pop-lines-swapped", "pictures/page_tables.cpp",
     ['{STEP_TAKE_FROM_LINK,\n        "TAKE_FROM_LINK",\n        ANSWER_TAKE_FROM_LINK,\n'
      '        "    else if (more past) n = take back the lent link"},\n'
      '    {STEP_POP, "POP", ANSWER_POP, "    else n = pop()"},'],
     ['{STEP_POP, "POP", ANSWER_POP, "    else if (more past) n = take back the lent link"},\n'
      '    {STEP_TAKE_FROM_LINK,\n        "TAKE_FROM_LINK",\n        ANSWER_TAKE_FROM_LINK,\n'
      '        "    else n = pop()"},'], PAGE, None),
    ("page-keep-itself-and-lend-lines-swapped", "pictures/page_tables.cpp",
     ['{STEP_KEEP_ITSELF,\n        "KEEP_ITSELF",\n        ANSWER_KEEP_ITSELF,\n',
      '{STEP_KEEP_IN_LINK,\n        "KEEP_IN_LINK",\n        ANSWER_KEEP_IN_LINK,\n'],
     ['{STEP_KEEP_IN_LINK,\n        "KEEP_IN_LINK",\n        ANSWER_KEEP_IN_LINK,\n',
      '{STEP_KEEP_ITSELF,\n        "KEEP_ITSELF",\n        ANSWER_KEEP_ITSELF,\n'], PAGE, None),
    ("page-first-past-told-as-a-lend", "pictures/page_visits.cpp",
     "step_out(STEP_KEEP_ITSELF, words, node, {spill.parent});",
     "step_out(STEP_KEEP_IN_LINK, words, node, {spill.parent});", PAGE_DATA, None),
    ("page-down-right-lines-swapped", "pictures/page_tables.cpp",
     ['{STEP_DOWN_RIGHT,\n        "DOWN_RIGHT",\n        ANSWER_DOWN_RIGHT,\n        "    else if',
      '{STEP_DOWN_RIGHT_AFTER_LOOK,\n        "DOWN_RIGHT_AFTER_LOOK",\n        ANSWER_DOWN_RIGHT,\n'
      '        "        if (top.right)'],
     ['{STEP_DOWN_RIGHT_AFTER_LOOK,\n        "DOWN_RIGHT_AFTER_LOOK",\n        ANSWER_DOWN_RIGHT,\n'
      '        "    else if',
      '{STEP_DOWN_RIGHT,\n        "DOWN_RIGHT",\n        ANSWER_DOWN_RIGHT,\n        "        if (top.right)'],
     PAGE, None),
    # The page's data: the walk's visits and the JSON they are written in.
    ("page-kept-link-loses-what-it-holds", "pictures/page_visits.cpp",
     "{spill.parent, node_link(spill.parent, node->side)});", "{spill.parent});", PAGE_DATA, None),
    ("page-link-given-back-loses-the-parent", "pictures/page_visits.cpp",
     "{spill.deepest, spill.parent});", "{spill.deepest});", PAGE_DATA, None),
    ("page-step-alone-drops-what-it-names", "pictures/page_visits.cpp",
     "if (node == last && more.size() == 0) {", "if (node == last) {", PAGE_DATA, None),
    ("page-node-loses-its-parent", "pictures/page_visits.cpp",
     "            line_number(line, path_end(path)->info);", '            line_add(line, "null");',
     PAGE_DATA, None),
    ("json-markup-not-escaped", "pictures/page_json.cpp",
     "|| c == '<' || c == '>' || c == '&')", ")", PAGE_DATA, None),
    ("json-double-quote-not-escaped", "pictures/page_json.cpp",
     "if (c == '\"' || c == '\\\\') {", "if (c == '\\\\') {", PAGE_DATA, None),    # The page's rooms: the scene's marks and lent links, the panels' words,
    # the player's bounds, the focus, the overview, the address, the text
    # from outside and the exercise's pass mark.
    ("scene-stack-and-past-marks-swapped", "pictures/page/walk_scene.js",
     "mark(path[i], i < stack ? ON_STACK : IN_LINKS, true);",
     "mark(path[i], i < stack ? IN_LINKS : ON_STACK, true);", PAGE, None),
    ("scene-lent-arrow-not-drawn-on-a-step", "pictures/page/walk_scene.js",
     "if (holds.has(owner) && s.drawn.edges.has(owner)) el.edges.appendChild(lentElement(owner));",
     "void lentElement;", PAGE, None),
    ("panels-past-the-stack-one-short", "pictures/page/walk_panels.js",
     "var past = Math.max(path.length - model.stack, 0);",
     "var past = Math.max(path.length - model.stack - 1, 0);", PAGE, None),
    ("player-step-past-the-last", "pictures/page/walk_player.js",
     "hooks.show(hooks.limit(k));", "hooks.show(k);", PAGE_ALL, None),
    ("focus-starts-at-the-root", "pictures/page/walk_focus.js",
     "if (scene.present(hand)) return hand;", "", PAGE, None),
    ("overview-corner-kept-over-the-path", "pictures/page/walk_scene.js",
     "if (!pathUnder(seen, tried, overview.at(corners[i], viewSize()))) { cam = tried; chosen = corners[i]; }",
     "{ cam = tried; chosen = corners[i]; }", PAGE, None),
    ("address-own-change-replaces-the-entry", "pictures/page/walk_address.js",
     'if (location.hash !== hash) history.pushState(null, "", hash);',
     'if (location.hash !== hash) history.replaceState(null, "", hash);', PAGE_ALL, None),
    ("text-quote-not-escaped", "pictures/page/walk_text.js",
     "(quoted && (bytes[i] === 0x27 || bytes[i] === 0x5c))", "(quoted && bytes[i] === 0x5c)", PAGE, None),
    ("text-last-isolate-shown", "pictures/page/walk_text.js",
     "third >= 0xa6 && third <= 0xa9", "third >= 0xa6 && third <= 0xa8", PAGE, None),
    ("try-pass-mark-one-short", "pictures/page/walk_try.js",
     "score.right >= Math.ceil(mark * steps - 1e-9)", "score.right >= Math.ceil(mark * steps - 1e-9) - 1",
     PAGE_ALL, None),
]


def cores():
    return len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 2


def sources():
    """The files of the working tree that git keeps or would keep."""
    listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                            cwd=SOURCE, check=True, capture_output=True).stdout
    return [name for name in listed.decode().split("\0") if name]


def copy_sources(scratch):
    for name in sources():
        source = os.path.join(SOURCE, name)
        if not os.path.isfile(source):
            continue  # deleted in the working tree
        target = os.path.join(scratch, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if not (os.path.exists(target) and open(target, "rb").read() == open(source, "rb").read()):
            shutil.copy2(source, target)


def build(scratch, jobs):
    done = subprocess.run(["cmake", "--build", "build/test", "-j", str(jobs)], cwd=scratch,
                          capture_output=True, text=True)
    return done.returncode == 0, done.stdout[-3000:] + done.stderr[-3000:]


def run_suite(scratch, suite, jobs, timeout):
    """(passed, what failed, seconds) of one suite in the scratch build."""
    command = ["ctest", "--test-dir", "build/test", "-j", str(jobs), "--stop-on-failure",
               "--output-on-failure"] + SUITES[suite]
    if timeout:
        command += ["--timeout", str(timeout)]
    start = time.monotonic()
    done = subprocess.run(command, cwd=scratch, capture_output=True, text=True,
                          env={**os.environ, "CI": "true"})
    seconds = time.monotonic() - start
    failed = re.findall(r"^\s*\d+ - (\S+) \(([^)]*)\)", done.stdout, re.M)
    return done.returncode == 0, ", ".join("%s (%s)" % (name, how) for name, how in failed), seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*")
    parser.add_argument("--jobs", type=int, default=cores())
    parser.add_argument("--scratch")
    args = parser.parse_args()
    chosen = [m for m in MUTANTS if not args.names or any(m[0].startswith(n) for n in args.names)]
    scratch = args.scratch or tempfile.mkdtemp(prefix="bst-mutants-")
    os.makedirs(scratch, exist_ok=True)
    try:
        copy_sources(scratch)
        subprocess.run(["cmake", "--preset", "test", "-DBST_BENCH=OFF", "-DBST_WARNINGS_AS_ERRORS=OFF"],
                       cwd=scratch, check=True, capture_output=True)
        built, log = build(scratch, args.jobs)
        if not built:
            sys.exit("mutants.py: the sources as they are do not build:\n" + log)
        # Each suite as the sources are, which must pass: a mutant's test is
        # given three times the time it took, so that one that makes the
        # program loop is killed by it in time.
        clean = {}
        for suite in sorted({s for m in chosen for s in m[4]}):
            passed, failed, seconds = run_suite(scratch, suite, args.jobs, None)
            if not passed:
                sys.exit("mutants.py: %s fails without a mutant: %s" % (suite, failed))
            clean[suite] = max(1, round(3 * seconds))
        rows = []
        for name, path, text, mutated, suites, equivalent in chosen:
            file = os.path.join(scratch, path)
            original = open(file).read()
            texts, mutated = ([text], [mutated]) if isinstance(text, str) else (text, mutated)
            if any(original.count(part) != 1 for part in texts):
                rows.append((name, path, "stale: its text is not once in the file"))
                print("%-34s %-26s %s" % rows[-1], flush=True)
                continue
            changed = original
            for part, into in zip(texts, mutated):
                changed = changed.replace(part, into)
            with open(file, "w") as f:
                f.write(changed)
            try:
                built, _ = build(scratch, args.jobs)
                result = None if built else "killed: does not build"
                for suite in suites if built else ():
                    passed, failed, _ = run_suite(scratch, suite, args.jobs, clean[suite])
                    if not passed:
                        result = "killed by %s: %s" % (suite, failed)
                        break
                if result is None:
                    result = "survived, equivalent: " + equivalent if equivalent else "SURVIVED"
            finally:
                with open(file, "w") as f:
                    f.write(original)
            rows.append((name, path, result))
            print("%-34s %-26s %s" % rows[-1], flush=True)
        print("\n| mutant | in | result |\n|---|---|---|")
        for row in rows:
            print("| %s | `%s` | %s |" % row)
        survived = [row for row in rows if row[2] == "SURVIVED"]
        print("\n%d mutants: %d survived, %d stale" % (
            len(rows), len(survived), sum(row[2].startswith("stale") for row in rows)))
        return 1 if survived else 0
    finally:
        if not args.scratch:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
