"""An independent model of bst-postorder: what it must print for given input.

Written apart from the program: the items are matched with regular
expressions, the tree is built as a Cartesian tree and walked with a list
of pending steps. The end-to-end and differential tests compare the
program's output with it byte for byte.
"""

import re

FIRST = b"\n enter info "
NEXT = b"\n enter info 0 to stop "
DUPLICATE = b"\n duplicate type another no. "
NOT_A_NUMBER = b"\n not a number, type another no. "
OUT_OF_RANGE = b"\n out of range, type another no. "
STACK_FULL = b"\n stack is full "
OUT_OF_MEMORY = b"\n out of memory "
WALK = b"\n "
CLOSING = b"\n "
STACK_SIZE = 20

ITEM_SEPARATORS = re.compile(rb"[ \t\n\r\v\f]+")
NUMBER = re.compile(rb"[+-]?[0-9]+")


def search_tree(accepted):
    """The unbalanced search tree of the distinct numbers accepted, in the
    order given, as maps of left and right children. Built as the Cartesian
    tree of the sorted values, keyed by arrival: a node's ancestors are
    exactly the values that came before it and that no earlier value
    separates from it. Linear after the sort, so long chains cost no more
    than bushy trees."""
    arrival = {v: i for i, v in enumerate(accepted)}
    left, right, spine = {}, {}, []
    for v in sorted(accepted):
        below = None
        while spine and arrival[spine[-1]] > arrival[v]:
            below = spine.pop()
        if below is not None:
            left[v] = below
        if spine:
            right[spine[-1]] = v
        spine.append(v)
    return left, right


def post_order(accepted, stack_size=STACK_SIZE):
    """The walk's output for a tree built from accepted numbers: post-order,
    with the stack's message for each node deeper than a stack of
    stack_size slots."""
    if not accepted:
        return b""
    left, right = search_tree(accepted)
    depth = {accepted[0]: 1}
    out = [WALK]
    steps = [(accepted[0], False)]
    while steps:
        node, subtrees_done = steps.pop()
        leaf = node not in left and node not in right
        if subtrees_done or leaf:
            out.append(b" %d" % node)
        if subtrees_done:
            continue
        if depth[node] > stack_size:
            out.append(STACK_FULL)
        if not leaf:
            steps.append((node, True))
            for children in (right, left):
                if node in children:
                    depth[children[node]] = depth[node] + 1
                    steps.append((children[node], False))
    return b"".join(out)


def model(data, stack_size=STACK_SIZE):
    """The whole standard output for input data, read to its end, the walk
    over a stack of stack_size slots."""
    out = [FIRST]
    prompt = FIRST
    accepted, seen = [], set()
    for item in ITEM_SEPARATORS.split(data):
        if not item:
            continue
        if not NUMBER.fullmatch(item):
            out += [NOT_A_NUMBER, prompt]
            continue
        v = int(item)
        if not -2**31 <= v < 2**31:
            out += [OUT_OF_RANGE, prompt]
            continue
        if accepted and v == 0:
            break
        if v in seen:
            out.append(DUPLICATE)
        else:
            accepted.append(v)
            seen.add(v)
        prompt = NEXT
        out.append(NEXT)
    return b"".join(out) + post_order(accepted, stack_size) + CLOSING


ITEM = re.compile(rb"[^ \t\n\r\v\f]+")
SHOWN_MAX = 32
QUIET_NAME = b"bst-postorder: "


def held_back(char):
    """Whether a character is one that could move a terminal or turn text
    around: a C0 or C1 control, DEL, or a bidirectional control."""
    code = ord(char)
    return code < 0x20 or 0x7f <= code < 0xa0 or 0x202a <= code <= 0x202e or 0x2066 <= code <= 0x2069


def begins_character(tail):
    """Whether the bytes tail are the beginning of some character of UTF-8
    that they are too few to finish."""
    for n in range(1, 4):
        for c in range(0x80, 0xc0):
            try:
                text = (tail + bytes([c]) * n).decode("utf-8")
            except UnicodeDecodeError:
                continue
            if len(text) == 1:
                return True
    return False


def text_shown(text, went_on=False, quoted=False):
    """Bytes from outside as the program shows them: each character of
    UTF-8 as it stands but a control, a bidirectional control and, between
    quotes, the quote and the backslash, each of whose bytes is \\xHH as is
    each byte that is not UTF-8; when went_on, a character begun at the end
    is left out and "..." follows."""
    if went_on:
        for n in range(1, min(3, len(text)) + 1):
            if begins_character(text[-n:]):
                text = text[:-n]
                break
    out = b""
    for char in text.decode("utf-8", errors="surrogateescape"):
        if 0xdc80 <= ord(char) <= 0xdcff:
            out += b"\\x%02x" % (ord(char) - 0xdc00)
        elif held_back(char) or (quoted and char in "'\\"):
            out += b"".join(b"\\x%02x" % c for c in char.encode())
        else:
            out += char.encode()
    if quoted:
        out = b"'" + out + b"'"
    return out + (b"..." if went_on else b"")


def shown(item):
    """An item as quiet mode names it: its first bytes as text_shown shows
    them between quotes."""
    return text_shown(item[:SHOWN_MAX], went_on=len(item) > SHOWN_MAX, quoted=True)


def quiet_items(data):
    """(the numbers the tree takes, in the order they came; the line quiet
    mode tells for each refused item) for input data."""
    err = []
    accepted, seen = [], set()
    for ordinal, match in enumerate(ITEM.finditer(data), 1):
        item = match.group()
        line = data.count(b"\n", 0, match.start()) + 1
        place = b"item %d, line %d: " % (ordinal, line)
        if not NUMBER.fullmatch(item):
            err.append(QUIET_NAME + place + b"not a number: " + shown(item) + b"\n")
            continue
        v = int(item)
        if not -2**31 <= v < 2**31:
            err.append(QUIET_NAME + place + b"out of range: " + shown(item) + b"\n")
            continue
        if accepted and v == 0:
            break
        if v not in seen:
            accepted.append(v)
            seen.add(v)
    return accepted, err


def quiet_model(data):
    """(standard output, standard error) of quiet mode for input data: the
    values alone on one line, and a line for each refused item."""
    accepted, err = quiet_items(data)
    return quiet_values(accepted), b"".join(err)


def quiet_values(accepted):
    """The line of values quiet mode prints for a tree of accepted numbers."""
    if not accepted:
        return b""
    walked = post_order(accepted).replace(STACK_FULL, b"")[len(WALK):]
    return walked[1:] + b"\n"
