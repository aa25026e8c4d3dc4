"""What bst-postorder --trace, --draw and --dot must show, worked out apart
from the program: the walk's steps from the algorithm as written, with a
plain list for its path, and parsers that read a picture or a graph back
into a tree.
"""

import re
import textwrap

STACK_SIZE = 20
PATH_SHOWN = 6
STEP_WIDTH = 4
WHAT_WIDTH = 30
SIDEWAYS_HEADING = "sideways, each node over its subtrees: left child (L) first, right (R) next"


def check(condition, message):
    """assert, but kept when Python runs with -O."""
    if not condition:
        raise AssertionError(message)


def wrapped(text, width):
    """text broken at blanks into lines of at most width, as the pictures
    break their words."""
    return textwrap.wrap(text, width, break_long_words=False, break_on_hyphens=False)


def side_name(side):
    return {"L": "left", "R": "right", None: "root"}[side]


def trace_steps(root, left, right, stack_size=STACK_SIZE):
    """(what the walk did, path after it) for each step of the walk over
    the tree under root with a stack of stack_size slots, the path a list of
    values from the root."""
    side = {root: None}
    for parent, child in left.items():
        side[child] = "L"
    for parent, child in right.items():
        side[child] = "R"
    steps, path = [], []

    def arrive(node, how):
        steps.append((how, list(path)))
        if node not in left and node not in right:
            steps.append(("print %d, a leaf" % node, list(path)))
        return node

    node = arrive(root, "arrive at %d, the root" % root)
    while node is not None:
        path.append(node)
        refused = len(path) > stack_size
        steps.append(("push %d%s" % (node, ": stack full, into the tree" if refused else ""),
                      list(path)))
        if node in left:
            node = arrive(left[node], "step down left to %d" % left[node])
            continue
        if node in right:
            node = arrive(right[node], "step down right to %d" % right[node])
            continue
        node = None
        while path:
            from_tree = len(path) > stack_size
            popped = path.pop()
            steps.append(("pop %d%s, side %s" % (popped, " from the tree" if from_tree else "",
                                                 side_name(side[popped])), list(path)))
            if side[popped] == "R":
                steps.append(("print %d, climbing" % path[-1], list(path)))
            elif side[popped] == "L":
                parent = path[-1]
                steps.append(("look at %d: %s" % (parent, "right child %d" % right[parent]
                                                   if parent in right else "no right child"),
                              list(path)))
                if parent in right:
                    node = arrive(right[parent], "step down right to %d" % right[parent])
                    break
                steps.append(("print %d, climbing" % parent, list(path)))
    return steps


# What the line of the walk's code that makes a step says, by what the step
# did in the trace's words and what the step before did (any, for None):
# (the step, the step before, what the line says, what it does not).
CODE_ACTIONS = [
    (r"arrive at .*, the root$", None, ["arrive(root)"], []),
    (r"step down left to ", None, ["arrive(node.left)"], []),
    (r"step down right to ", r"look at .*: right child ", ["arrive(top.right)"], []),
    (r"step down right to ", None, ["arrive(node.right)"], ["top"]),
    (r"print .*, a leaf$", None, ["leaf", "print(n)"], []),
    (r"print .*, climbing$", r"pop .*, side right$", ["RIGHT", "print(top)"], []),
    (r"print .*, climbing$", r"look at .*: no right child$", ["print(top)"], ["RIGHT", "LEFT"]),
    # Past a full stack the first node's way back is the walk's own, and
    # taken back from there; each node's after it is a lent link.
    (r"push .*: stack full", "first", ["keep the way back itself"], ["push(", "link"]),
    (r"push .*: stack full", None, ["lend", "link"], ["push("]),
    (r"push ", None, ["push("], ["link"]),
    (r"pop .* from the tree, side ", "first", ["take the kept way back"], ["pop(", "link"]),
    (r"pop .* from the tree, side ", None, ["the lent link"], ["pop("]),
    (r"pop .*, side ", None, ["pop()"], ["link"]),
    (r"look at ", None, ["look at top"], []),
]


def code_line_says(what, before, past=None):
    """(what the line of the code that makes the step what says, what it
    does not), the step before it being before; past how many nodes are
    past the stack once the step is done: a step past it or back is the
    first node's (past 1 after a push, 0 after a pop) or a deeper one's."""
    first = past == (1 if what.startswith("push") else 0)
    for step, after, says, says_not in CODE_ACTIONS:
        if after == "first":
            if re.match(step, what) and first:
                return says, says_not
        elif re.match(step, what) and (after is None or re.match(after, before)):
            return says, says_not
    raise AssertionError("no line of the code does %r after %r" % (what, before))


def path_text(path, stack_size=STACK_SIZE):
    depth = len(path)
    if depth <= PATH_SHOWN:
        text = " ".join("%d" % v for v in path)
    else:
        each = PATH_SHOWN // 2 - 1
        text = " ".join("%d" % v for v in path[:each]) + " ... " + " ".join(
            "%d" % v for v in path[-each:])
    if depth > PATH_SHOWN or depth > stack_size:
        text += " (%s)" % depth_words(path, stack_size)
    return text


def depth_words(path, stack_size=STACK_SIZE):
    """How deep path is and, past a stack of stack_size slots, how the walk
    keeps it: of k nodes past the stack the first k - 1 lend their links,
    and the walk holds the deepest's parent."""
    depth = len(path)
    past = depth - stack_size
    if past <= 0:
        return "%d deep" % depth
    lent = "no link" if past == 1 else "1 link" if past == 2 else "%d links" % (past - 1)
    return "%d deep: %d past the stack, %s lent, %d's parent %d held by the walk" % (
        depth, past, lent, path[-1], path[-2])


def trace_columns(root, left, right, steps, stack_size=STACK_SIZE):
    """The widths of the step numbers and of what the walk did: as wide as
    the count of steps and the longest words the trace could print for a
    value as wide as the tree's widest, with a blank after them."""
    values = [root] + list(left.values()) + list(right.values())
    v = "9" * max(len("%d" % value) for value in values)
    words = ["arrive at %s, the root" % v, "step down right to %s" % v, "print %s, climbing" % v,
             "pop %s, side right" % v, "look at %s: right child %s" % (v, v),
             "look at %s: no right child" % v]
    if height_of(root, left, right) > stack_size:
        words += ["push %s: stack full, into the tree" % v, "pop %s from the tree, side right" % v]
    return (max(STEP_WIDTH, len("%d" % len(steps))),
            max(WHAT_WIDTH, max(len(w) for w in words) + 1))


def height_of(root, left, right):
    deepest, pending = 0, [(root, 1)]
    while pending:
        node, depth = pending.pop()
        deepest = max(deepest, depth)
        pending += [(child[node], depth + 1) for child in (left, right) if node in child]
    return deepest


def trace_lines(root, left, right, stack_size=STACK_SIZE):
    """The lines --trace prints, heading first, the walk over a stack of
    stack_size slots."""
    steps = trace_steps(root, left, right, stack_size)
    step_width, what_width = trace_columns(root, left, right, steps, stack_size)
    lines = ["step".rjust(step_width) + "  " + "what the walk did".ljust(what_width)
             + "path, bottom to top"]
    for number, (what, path) in enumerate(steps, 1):
        lines.append(("%s  %s%s" % (str(number).rjust(step_width), what.ljust(what_width),
                                    path_text(path, stack_size))).rstrip())
    return lines


NUMBER = re.compile(r"-?\d+")


def parse_top_down(lines):
    """The tree a top-down picture shows: (root, left, right), checking on
    the way that each child stands left or right of its parent as its side
    says."""
    levels = []  # per level: [(value, centre, span start, span end)]
    for row, line in enumerate(lines):
        if row % 2 == 0:
            nodes = []
            for match in NUMBER.finditer(line):
                start, end = match.start(), match.end() - 1
                span_start, span_end = start, end
                while span_start > 0 and line[span_start - 1] == "_":
                    span_start -= 1
                while span_end + 1 < len(line) and line[span_end + 1] == "_":
                    span_end += 1
                nodes.append((int(match.group()), start + (end - start) // 2, span_start, span_end))
            levels.append(nodes)
    left, right = {}, {}
    for row in range(1, len(lines), 2):
        above, below = levels[row // 2], levels[row // 2 + 1]
        child_at = {centre: value for value, centre, _, _ in below}
        for column, mark in enumerate(lines[row]):
            if mark not in "/\\":
                continue
            if mark == "/":
                parent = next(p for p in above if p[2] == column + 1)
                check(column in child_at and column < parent[1], "a left child right of its parent")
                left[parent[0]] = child_at[column]
            else:
                parent = next(p for p in above if p[3] == column - 1)
                check(column > parent[1], "a right child left of its parent")
                right[parent[0]] = child_at[column]
    check(len(levels[0]) == 1, "more than one root")
    return levels[0][0][0], left, right


SIDEWAYS = re.compile(r"((?:\|   |    )*)(\|-- |`-- )(?:([LR]) (-?\d+)|\.\.\. (\d+) more nodes?)$")


def sideways_heading(width):
    """The heading's lines at width."""
    return wrapped(SIDEWAYS_HEADING, width)


def parse_sideways(lines, width):
    """The tree a sideways picture at width shows: (root, left, right,
    folded), where folded maps each node that stands for its subtree to the
    number of nodes below it."""
    heading = sideways_heading(width)
    check(lines[:len(heading)] == heading, "no heading: %r" % lines[:len(heading)])
    lines = lines[len(heading):]
    root = int(lines[0])
    left, right, folded = {}, {}, {}
    above = [root]  # the last node drawn at each depth
    for line in lines[1:]:
        match = SIDEWAYS.match(line)
        check(match, "not a line of the picture: %r" % line)
        depth = len(match.group(1)) // 4 + 1
        parent = above[depth - 1]
        if match.group(5):
            folded[parent] = int(match.group(5))
            continue
        value = int(match.group(4))
        (left if match.group(3) == "L" else right)[parent] = value
        del above[depth:]
        above.append(value)
    return root, left, right, folded


SUMMARY = (r"(\d+) nodes?, height (\d+), (\d+) (?:leaf|leaves); the walk's path needs "
           r"(\d+) (?:of the stack's %s|entries: %d on the stack, (\d+) past it: "
           r"(no|\d+) links? of the tree lent and the deepest's parent held by the walk)$")


SUMMARY_START = re.compile(r"\d+ nodes?, height ")


def split_summary(lines):
    """(the picture, the summary's lines): the summary is the last lines of
    a drawing, from the one that starts it."""
    start = max(i for i, line in enumerate(lines) if SUMMARY_START.match(line))
    return lines[:start], lines[start:]


def parse_summary(lines, width, stack_size=STACK_SIZE):
    """(nodes, height, leaves) from the summary's lines, which must be its
    words broken at width and also tell the stack depth the walk needs, the
    height, of a stack of stack_size slots."""
    text = " ".join(lines)
    check(lines == wrapped(text, width), "not broken at %d columns: %r" % (width, lines))
    slots = "1 slot" if stack_size == 1 else "%d slots" % stack_size
    match = re.match(SUMMARY % (slots, stack_size), text)
    check(match, "not the summary: %r" % text)
    nodes, height, leaves, needed = (int(match.group(i)) for i in range(1, 5))
    check(needed == height, "the walk needs %d entries of a path %d deep" % (needed, height))
    if match.group(5):
        past = int(match.group(5))
        check(past == height - stack_size, "the wrong share past the stack")
        lent = 0 if match.group(6) == "no" else int(match.group(6))
        check(lent == past - 1, "%d links lent for %d past the stack" % (lent, past))
        check((" link of" in text) == (lent <= 1), "'link' for %d links lent" % lent)
    return nodes, height, leaves


def data_steps(data):
    """The data's steps, each [kind, value, more...]: the kind of the way it
    is told, its node's value, the values after them. A step told by its
    way's number alone is at the node of the step before, with no more."""
    steps, value = [], None
    for step in data["steps"]:
        told, more = (step, []) if isinstance(step, int) else (step[0], step[2:])
        value = value if isinstance(step, int) else step[1]
        steps.append([data["told"][told][0], value] + more)
    return steps


def data_words(data):
    """Each step's words as the data tells them: the parts of the way it is
    told, each value filled in, the step's node's or its right child's."""
    parents = {node: parent for node, parent, _ in data["nodes"]}
    right = {parent: node for node, parent, side in data["nodes"] if side == data["kinds"]["sides"]["RIGHT"]}
    check(len(parents) == len(data["nodes"]), "a value twice among the nodes")
    filled = {data["kinds"]["values"]["NODE"]: lambda v: v, data["kinds"]["values"]["RIGHT_CHILD"]: right.get}
    told = [step if isinstance(step, int) else step[0] for step in data["steps"]]
    return ["".join(part if isinstance(part, str) else str(filled[part](value)) for part in data["told"][way][1])
            for way, (_, value, *_) in zip(told, data_steps(data))]


def parse_dot(text):
    """The tree a --dot graph describes: (root, left, right), or None for
    an empty graph. Each parent's edges go to its left child, a hidden
    placeholder in the middle and its right child, a hidden placeholder
    standing in for a missing child."""
    lines = text.splitlines()
    check(lines[0] == "digraph bst {" and lines[-1] == "}", "not a digraph")
    nodes, edges, hidden = [], {}, set()
    for line in lines[1:-1]:
        line = line.strip()
        if line.startswith(("graph ", "node ")):
            continue
        edge = re.fullmatch(r'"([^"]+)" -> "([^"]+)"( \[style=invis(, weight=\d+)?\])?;', line)
        if edge:
            edges.setdefault(edge.group(1), []).append(edge.group(2))
            continue
        node = re.fullmatch(r'"([^"]+)" \[label="([^"]*)"(, style=invis)?\];', line)
        check(node, "not a statement of the graph: %r" % line)
        if node.group(3):
            hidden.add(node.group(1))
        else:
            check(node.group(1) == node.group(2), "a node labelled with another value")
            nodes.append(int(node.group(1)))
    left, right = {}, {}
    for parent, children in edges.items():
        check(len(children) == 3, "a node with %d edges" % len(children))
        check(children[1] in hidden, "no placeholder between the children of %s" % parent)
        for child, side in zip((children[0], children[2]), (left, right)):
            if child not in hidden:
                side[int(parent)] = int(child)
    return (nodes[0], left, right) if nodes else None
