# The options of the command line, each defined once: its names, its
# argument, what it sets, its words in --help and in the man page. The build
# makes from this, by cmake/options_table.cmake, the parser's table
# (option_table.h), the man page's OPTIONS and the README's table of options,
# so that none of them is written twice; docs_test.py holds the README to it.
#
# bst_limit(NAME HEADER) names a constant of the program, defined in HEADER
# as "constexpr ... NAME = digits;", that the words below show as @NAME@:
# the man page is given its value and --help the constant itself, which the
# compiler holds to the value the man page shows.
#
# bst_option(NAMES long... [LETTER c] [ARGUMENT N FROM LEAST TO MOST]
#            SETS field | DOES help|version  HELP words [EXAMPLE command] MAN roff)
#   NAMES     the long names, after "--": the first is the one shown, the
#             others stand for it (cut short, any of them is one option); an
#             option with an argument has one
#   LETTER    the short name, after "-"
#   ARGUMENT  the option takes a whole number, named so in the help, from
#             LEAST to MOST (each a limit of bst_limit or digits); a number
#             out of range is told as "invalid NAME 'x': not a whole number
#             from LEAST to MOST"
#   SETS      the field of Options it sets: a bool, true, for a flag, an int
#             for an ARGUMENT (which stays 0 when the option is not given)
#   DOES      an option that prints what it asks for and ends the run
#   HELP      its words in --help and in the README's table, filled into
#             lines there (so written here as it suits)
#   EXAMPLE   a command line shown as it stands under the help's words
#   MAN       its paragraphs in the man page's OPTIONS, roff, after the line
#             of its names
# The order is the one --help, the man page and the README list them in, and
# an ambiguous abbreviation's possibilities.
#
# bst_conflict(option WORDS words NOT_WITH option... [WITH option...])
#   an option that goes without the options NOT_WITH names, each a flag
#   named by its first long name: given with any of them, the command line
#   is wrong, told as "--option words: not with --a, --b or --c", the
#   conflicts in their order here. In the synopsis the option stands on a
#   line of its own, with the options WITH names beside it.
#
# bst_synopsis(OPERAND name OPTIONS option...)
#   the synopsis's first line, in the man page and the README: the options
#   it shows, in its order, and the operand after them, also named in the
#   help's usage line. Every option that sets something is shown, there or
#   beside an option that goes alone; the options that print what they ask
#   for close it, one line for all.
#
# A new option is a row here, the field it sets in Options (app/options.h),
# its place in the synopsis and, for what it leaves open, a step in
# options_resolve (app/options_resolve.cpp).

bst_limit(DRAW_WIDTH_MIN pictures/tree_draw.h)
bst_limit(DRAW_WIDTH_MAX pictures/tree_draw.h)
bst_limit(DRAW_WIDTH_DEFAULT pictures/tree_draw.h)
bst_limit(TRACE_PATH_SHOWN pictures/walk_trace.h)
bst_limit(PAGE_ITEMS_MAX pictures/page_log.h)
bst_limit(PATH_STACK_SIZE walk/path_stack.h)
bst_limit(ITEM_TEXT_MAX console/text_shown.h)

bst_option(NAMES quiet silent LETTER q SETS quiet
    HELP [[print the values alone, on one line: no prompts and no messages on
        standard output; an item that is not a number is told on standard error]]
    MAN [=[
Print the values alone: no prompts and no messages on standard output, which
holds exactly the values in post-order, separated by one blank, and a line
break after the last; nothing at all when the input held no number.
A repeated number is left out without a word, and the walk's
.B stack is full
is not printed (no value is lost).
An item that is not a number, or is out of range, is told on standard error,
one line each (the lines go out together, before the program waits for
more input), with its place in the input: its ordinal among the items, its
line, and its first @ITEM_TEXT_MAX@ bytes between quotes, shown as under
.B Text from outside
in
.BR MESSAGES ,
and
.B ...
after them when it is longer:
.RS
.PP
.nf
bst-postorder: item 2, line 1: not a number: 'x'
.fi
.RE
.IP
The exit status is not changed by them.
Out of memory, read and write errors are told on standard error as always.
]=])

bst_option(NAMES draw LETTER d SETS draw
    HELP [[after the values, draw the tree: top down when it fits the width,
        otherwise sideways, one node a line]]
    MAN [=[
After the values, draw the tree in plain ASCII.
A tree that fits the width is drawn top down: each value centred over its
children, with
.B /
and
.B \e
down to them, a left child always left of its parent and a right child always
right.
The worked example's tree:
.RS
.PP
.nf
   _50
  /   \e
 _30  70
/   \e
20  40
.fi
.RE
.IP
A tree too wide for that is drawn sideways under a heading, one node per
line in pre-order, indented by its depth, with branch lines as
.BR tree (1)
draws them; each child is marked
.B L
or
.BR R ,
and the left child comes first:
.RS
.PP
.nf
sideways, each node over its
subtrees: left child (L)
first, right (R) next
500000
|\-\- L 300000
|   |\-\- L 200000
|   |   `\-\- ... 2 more nodes
|   `\-\- R 400000
|       `\-\- ... 2 more nodes
`\-\- R 700000
    |\-\- L 600000
    `\-\- R 800000
.fi
.RE
.IP
Levels too deep for the width fold into one line,
.BI "`\-\- ... " N " more nodes" \fR,
so that a chain of a million nodes still takes a few lines.
Last, a line or two tell the number of nodes, the height, the number of
leaves and how deep the walk's path stack would have had to be.
Every line fits the width: the heading and the last lines are broken at
blanks.
The picture takes time and space linear in the number of nodes.
]=])

bst_option(NAMES width LETTER w ARGUMENT N FROM DRAW_WIDTH_MIN TO DRAW_WIDTH_MAX SETS width
    HELP [[draw within N columns, @DRAW_WIDTH_MIN@ to @DRAW_WIDTH_MAX@ (the terminal's width,
        or @DRAW_WIDTH_DEFAULT@)]]
    MAN [=[
Draw within
.I N
columns, @DRAW_WIDTH_MIN@ to @DRAW_WIDTH_MAX@.
Without it the picture takes the terminal's width when standard output is
one, and @DRAW_WIDTH_DEFAULT@ columns otherwise.
A terminal narrower than @DRAW_WIDTH_MIN@ columns would break every line of the picture:
there
.B \-\-draw
without
.B \-w
says so and reads nothing.
]=])

bst_option(NAMES trace LETTER t SETS trace
    HELP [[before the values, show the walk step by step: what each step did and
        the path from the root after it]]
    MAN [=[
Before the values, show the walk step by step, one line per step: its
number, what the walk did (arrived at a node, printed a leaf on arrival or a
node on the climb, pushed a node or had the push refused by the full stack
and went on in the tree's own links, popped a node and read its side, looked
at the parent on top of the stack), and the path from the root after the
step, bottom to top.
A path deeper than @TRACE_PATH_SHOWN@ shows its first and last two entries and its depth.
Past the stack it tells how the walk keeps the rest: of k nodes past the
stack, the first k \- 1 each lend their link to the child below to hold
their own parent, and the walk holds the deepest's parent itself, as in
.IR "(22 deep: 2 past the stack, 1 link lent, 22's parent 21 held by the walk)" .
The columns are as wide as the tree's values and its count of steps need, so
the path starts at one column on every line.
The values printed, read off the trace in order, are the post-order.
For the worked example:
.RS
.PP
.nf
step  what the walk did             path, bottom to top
   1  arrive at 50, the root
   2  push 50                       50
   3  step down left to 30          50
   4  push 30                       50 30
   5  step down left to 20          50 30
   6  print 20, a leaf              50 30
   7  push 20                       50 30 20
   8  pop 20, side left             50 30
   9  look at 30: right child 40    50 30
  10  step down right to 40         50 30
  11  print 40, a leaf              50 30
  12  push 40                       50 30 40
  13  pop 40, side right            50 30
  14  print 30, climbing            50 30
  15  pop 30, side left             50
  16  look at 50: right child 70    50
  17  step down right to 70         50
  18  print 70, a leaf              50
  19  push 70                       50 70
  20  pop 70, side right            50
  21  print 50, climbing            50
  22  pop 50, side root
.fi
.RE
]=])

bst_option(NAMES dot SETS dot
    HELP [[print the tree as a Graphviz graph instead of the values, and nothing
        else on standard output:]]
    EXAMPLE [[bst-postorder --dot numbers.txt | dot -Tsvg >tree.svg]]
    MAN [=[
Print the tree as a Graphviz digraph instead of the values, and nothing else
on standard output, as in quiet mode.
Each node has an edge to each child, the left one first; under each parent
stand invisible placeholders, one between its children and one in place of a
missing child, so that
.BR dot (1)
draws every left child left of its parent and every right child right of it.
No numbers make an empty digraph.
It goes with neither
.B \-\-draw
nor
.BR \-\-trace .
]=])

bst_option(NAMES html SETS html
    HELP [[write one HTML page instead of the values, and nothing else on
        standard output: it plays the tree growing and the walk step by step,
        with its stack:]]
    EXAMPLE [[bst-postorder --html numbers.txt > walk.html]]
    MAN [=[
Write one self-contained HTML page instead of the values, and nothing else
on standard output, as in quiet mode; open it in a browser.
It plays the tree growing, number by number, each one's descent marked and
repeats and refused items shown as refused (by their first @ITEM_TEXT_MAX@ bytes, shown as under
.B Text from outside
in
.BR MESSAGES ),
and then the
walk step by step: the node in hand, the path, the stack's slots as boxes
(@PATH_STACK_SIZE@, or the
.I N
of
.BR \-\-slots ),
past the stack each link the walk has lent drawn as an arrow up from the node
whose link it is to the parent it holds, and the walk's own two places, the
deepest node and its parent, named beside the stack; the values printed so far, the step's
words as
.B \-\-trace
tells them, and the walk's code as the program runs it, with the line that
made the step.
The tree is laid out as a search tree, one row a level, its labels never
smaller than 12 pixels, with an overview of a tree too large for the view;
the keys step, play, move and zoom it.
Each step has an address of its own,
.BI #grow\- K
or
.BI #walk\- K\fR,
that the page follows as it steps.
The page loads nothing from outside itself, and runs no script or style but
its own, which its Content-Security-Policy names by their hashes.
It takes at most @PAGE_ITEMS_MAX@ items, refused ones counted; with more nothing is
written, and the exit status is 1.
It goes with none of
.BR \-\-dot ,
.B \-\-draw
and
.BR \-\-trace .
]=])

bst_option(NAMES slots ARGUMENT N FROM 1 TO PATH_STACK_SIZE SETS slots
    HELP [[walk with a stack of N slots, 1 to @PATH_STACK_SIZE@ (@PATH_STACK_SIZE@): past them the walk
        lends the tree's links, as on a tree deeper than @PATH_STACK_SIZE@, and prints the
        same values:]]
    EXAMPLE [[bst-postorder --slots 3 --html numbers.txt >walk.html]]
    MAN [=[
Walk the tree with a path stack of
.I N
slots, 1 to @PATH_STACK_SIZE@; without it, all @PATH_STACK_SIZE@.
The walk keeps at most
.I N
entries of its path on the stack, and past them it keeps the way back in
the tree's own links, as it does on any tree deeper than @PATH_STACK_SIZE@ levels, so
that a tree of five numbers shows on three slots what a tree of thousands
shows on twenty.
The values printed are the same whatever
.I N
is; what follows it is each
.B stack is full
of the dialogue, the steps of
.B \-\-trace
that push past the stack and take the way back from a link, the last lines of
.BR \-\-draw ,
and the stack the page of
.B \-\-html
shows, with its links lent.
]=])

bst_option(NAMES help LETTER h DOES help
    HELP [[print this help and exit]]
    MAN [=[
Print a short usage text on standard output and exit.
]=])

bst_option(NAMES version LETTER V DOES version
    HELP [[print the version and exit]]
    MAN [=[
Print the program's name and version and exit.
]=])

# The graph is for a program to read, and the page for a browser: each goes
# with none of the pictures that the values go with.
bst_conflict(dot WORDS [[prints the graph alone]] NOT_WITH draw trace)
bst_conflict(html WORDS [[writes the page alone]] NOT_WITH dot draw trace WITH slots)

bst_synopsis(OPERAND FILE OPTIONS quiet trace draw width slots)
