"""A small client of Marionette, the remote protocol Firefox has built in,
so that the tests drive Firefox without geckodriver.

Each message either way is its JSON's length in bytes, a colon and the JSON.
The browser speaks first, once, to say which protocol it speaks; after that a
command is [0, id, name, parameters] and its answer [1, id, error, result],
error null when it went well. Commands go one at a time: each waits for its
own answer, every read within the client's timeout.
"""

import json
import socket

# The element reference WebDriver's JSON carries an element in.
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
# The protocol the client speaks: the one Firefox has spoken since 2015.
PROTOCOL = 3
# The most digits a message's length is written in before its colon.
LENGTH_DIGITS = 12


class MarionetteError(Exception):
    """The browser refused a command, or the connection failed."""


class Marionette:
    def __init__(self, port, timeout):
        """Connects to the Marionette server on 127.0.0.1's port and reads its
        greeting; every read after waits at most timeout seconds."""
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self.buffer = b""
        self.last_id = 0
        hello = self.read()
        if not isinstance(hello, dict) or hello.get("marionetteProtocol") != PROTOCOL:
            raise MarionetteError("not a Marionette server of protocol %d: %r" % (PROTOCOL, hello))

    def close(self):
        self.sock.close()

    def read_bytes(self, count):
        """The next count bytes from the browser."""
        while len(self.buffer) < count:
            try:
                more = self.sock.recv(max(65536, count - len(self.buffer)))
            except socket.timeout:
                raise MarionetteError("no answer from the browser within %s s" % self.sock.gettimeout())
            if not more:
                raise MarionetteError("the browser closed the connection")
            self.buffer += more
        taken, self.buffer = self.buffer[:count], self.buffer[count:]
        return taken

    def read(self):
        """The next message: its length, a colon, that many bytes of JSON."""
        digits = b""
        while True:
            byte = self.read_bytes(1)
            if byte == b":" and digits:
                break
            if not byte.isdigit() or len(digits) == LENGTH_DIGITS:
                raise MarionetteError("not a message's length: %r" % (digits + byte))
            digits += byte
        return json.loads(self.read_bytes(int(digits)).decode("utf-8"))

    def send(self, message):
        body = json.dumps(message).encode("utf-8")
        self.sock.sendall(b"%d:" % len(body) + body)

    def command(self, name, parameters=None):
        """Sends the command name with its parameters and returns its result;
        raises MarionetteError with the browser's error if it refused it."""
        self.last_id += 1
        self.send([0, self.last_id, name, parameters or {}])
        while True:
            answer = self.read()
            if not (isinstance(answer, list) and len(answer) == 4 and answer[0] == 1):
                raise MarionetteError("not an answer: %r" % (answer,))
            if answer[1] == self.last_id:
                break
            # An answer to a command given up on earlier: not this one's.
        if answer[2] is not None:
            error = answer[2]
            raise MarionetteError("%s: %s: %s" % (name, error.get("error"), error.get("message")))
        return answer[3]

    def value(self, name, parameters=None):
        """The result of a command whose result is {value: ...}: the value."""
        return self.command(name, parameters).get("value")

    # The commands the tests use, by their WebDriver names.

    def new_session(self, capabilities=None):
        return self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": capabilities or {}}})

    def delete_session(self):
        self.command("WebDriver:DeleteSession")

    def navigate(self, url):
        """Goes to url and returns once it has loaded."""
        self.command("WebDriver:Navigate", {"url": url})

    def set_context(self, context):
        """Runs later scripts in the page ("content") or in the browser
        itself ("chrome")."""
        self.command("Marionette:SetContext", {"value": context})

    def execute(self, script, *args):
        """Runs script, the body of a function of args, and returns what it
        returns."""
        return self.value("WebDriver:ExecuteScript", {"script": script, "args": list(args)})

    def execute_async(self, script, *args):
        """Runs script, the body of a function of args and then of a
        callback, and returns what it passes the callback."""
        return self.value("WebDriver:ExecuteAsyncScript", {"script": script, "args": list(args)})

    def find(self, css):
        """The element css selects first, as a reference for the commands
        below; raises MarionetteError when there is none."""
        return self.value("WebDriver:FindElement", {"using": "css selector", "value": css})[ELEMENT]

    def clear(self, element):
        self.command("WebDriver:ElementClear", {"id": element})

    def send_keys(self, element, text):
        """Types text into element, focusing it first: WebDriver's key
        codes for keys that are not characters (U+E014 for the right
        arrow)."""
        self.command("WebDriver:ElementSendKeys", {"id": element, "text": text})

    def screenshot(self):
        """The viewport as PNG bytes, base64."""
        return self.value("WebDriver:TakeScreenshot", {"full": False, "hash": False})
