#!/usr/bin/env python3
"""The built bst-postorder at a terminal: a pseudo-terminal, typed at one
line at a time, each answer waited for before the next line is typed.

The terminal's line discipline is left as a login shell has it: it echoes
what is typed and shows each line break as carriage return and line feed.

Usage: terminal_test.py PATH-TO-BST-POSTORDER [unittest arguments]
"""

import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import termios
import time
import unittest

from program_model import DUPLICATE, FIRST, NEXT, NOT_A_NUMBER

PROGRAM = None
WAIT = 10
CTRL_D = b"\x04"


def on_screen(text):
    """text as the terminal shows it."""
    return text.replace(b"\n", b"\r\n")


class Terminal:
    def __init__(self, arguments=(), columns=None):
        self.master, slave = pty.openpty()
        if columns:
            fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
        self.proc = subprocess.Popen([PROGRAM, *arguments], stdin=slave, stdout=slave,
                                     stderr=slave, start_new_session=True)
        os.close(slave)

    def read_until(self, test, wanted):
        """Reads until the screen has shown wanted, or the terminal closes;
        fails if anything else comes, or nothing within the time limit."""
        seen = b""
        deadline = time.monotonic() + WAIT
        while len(seen) < len(wanted):
            left = deadline - time.monotonic()
            ready, _, _ = select.select([self.master], [], [], max(left, 0))
            if not ready:
                test.fail("waited in vain for %r; the screen shows %r" % (wanted, seen))
            try:
                chunk = os.read(self.master, 4096)
            except OSError:  # the program has gone and closed the terminal
                chunk = b""
            if not chunk:
                break
            seen += chunk
        test.assertEqual(seen, wanted)

    def type(self, keys):
        os.write(self.master, keys)

    def close(self):
        """Hangs up, if not done yet; returns the program's exit status."""
        if self.master is not None:
            os.close(self.master)
            self.master = None
        return self.proc.wait(WAIT)


class AtATerminal(unittest.TestCase):
    def setUp(self):
        self.terminal = Terminal()

    def tearDown(self):
        if self.terminal.proc.poll() is None:
            self.terminal.proc.kill()
        self.terminal.close()

    def answer(self, line, shown):
        """Types line and its Enter; the echo and then shown must follow."""
        self.terminal.type(line + b"\n")
        self.terminal.read_until(self, on_screen(line + b"\n" + shown))

    def test_numbers_typed_one_at_a_time_then_ctrl_d(self):
        terminal = self.terminal
        terminal.read_until(self, on_screen(FIRST))
        self.answer(b"50", NEXT)
        for line, shown in [(b"30", NEXT), (b"70", NEXT), (b"x", NOT_A_NUMBER + NEXT),
                            (b"30", DUPLICATE + NEXT), (b"20", NEXT), (b"40", NEXT)]:
            self.answer(line, shown)
        terminal.type(CTRL_D)
        terminal.read_until(self, on_screen(b"\n  20 40 30 70 50\n "))
        self.assertEqual(terminal.close(), 0)

    def test_several_numbers_on_one_line_then_0(self):
        self.terminal.read_until(self, on_screen(FIRST))
        self.answer(b"3 1 2", NEXT * 3)
        self.answer(b"0", b"\n  2 1 3\n ")
        self.assertEqual(self.terminal.close(), 0)

    def test_a_quiet_refusal_is_shown_before_the_program_waits(self):
        self.terminal.close()
        self.terminal = Terminal(("-q",))
        self.answer(b"5 x", b"bst-postorder: item 2, line 1: not a number: 'x'\n")
        self.answer(b"y", b"bst-postorder: item 3, line 2: not a number: 'y'\n")
        self.terminal.type(CTRL_D)
        self.terminal.read_until(self, on_screen(b"5\n"))
        self.assertEqual(self.terminal.close(), 0)

    def test_ctrl_d_before_the_first_number(self):
        self.terminal.read_until(self, on_screen(FIRST))
        self.terminal.type(CTRL_D)
        self.terminal.read_until(self, on_screen(b"\n "))
        self.assertEqual(self.terminal.close(), 0)


class PictureWidth(unittest.TestCase):
    """--draw takes the terminal's width: a tree that fits 80 columns goes
    sideways in 40, unless --width says otherwise."""

    # A chain of eight ten-digit values, 6 columns right a level: 52 columns.
    CHAIN = b" ".join(b"%d" % (1000000000 + i) for i in range(8))

    def picture(self, columns, arguments=()):
        terminal = Terminal(("-q", "-d", *arguments), columns)
        try:
            terminal.type(self.CHAIN + b"\n")
            terminal.read_until(self, on_screen(self.CHAIN + b"\n"))
            terminal.type(CTRL_D)
            seen = b""
            while True:
                ready, _, _ = select.select([terminal.master], [], [], WAIT)
                self.assertTrue(ready, "waited in vain; the screen shows %r" % seen)
                try:
                    chunk = os.read(terminal.master, 4096)
                except OSError:
                    chunk = b""
                if not chunk:
                    break
                seen += chunk
            self.assertEqual(terminal.close(), 0)
            return seen.decode().replace("\r\n", "\n")
        finally:
            if terminal.proc.poll() is None:
                terminal.proc.kill()
                terminal.close()

    def test_the_terminal_width_is_taken(self):
        self.assertNotIn("sideways", self.picture(80))
        self.assertIn("sideways", self.picture(40))
        self.assertNotIn("sideways", self.picture(40, ("--width=100",)))

    def test_a_terminal_too_narrow_to_draw_in(self):
        """Narrower than the least width, no line of a picture would fit:
        the program says so and reads nothing, unless told a width."""
        for columns, told in ((25, b"25 columns"), (1, b"1 column")):
            with self.subTest(columns=columns):
                terminal = Terminal(("-q", "-d"), columns)
                try:
                    terminal.read_until(self, on_screen(
                        b"bst-postorder: the terminal is " + told + b" wide: --draw needs 30 or more"
                        b" (-w N draws to N columns)\n"))
                    self.assertEqual(terminal.close(), 2)
                finally:
                    if terminal.proc.poll() is None:
                        terminal.proc.kill()
                        terminal.close()
        self.assertIn("sideways", self.picture(25, ("-w", "30")))


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
