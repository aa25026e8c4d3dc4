"""The three browser engines the pages are tried in, behind one small
interface: Chromium (WebDriver, chromedriver), WebKit (WebDriver,
WebKitGTK's WebKitWebDriver driving its MiniBrowser under a virtual X
server) and Firefox ESR (its own Marionette protocol, by marionette.py).

An engine opens a page and waits for its load, runs a script in it and
returns what the script returns, presses a key on the page or types into
an element, tells the page's console errors since the page was opened, and
takes a screenshot. Each starts with a profile of its own in a scratch
directory and ends the processes it started, by their process group.

The smoke tests (page_engines_test.py, web/tests/web_engines_test.py) make
a test class for each engine with engine_tests(); under CI an engine that
is missing or cannot start fails its tests, elsewhere it skips them and
says why.
"""

import base64
import os
import queue
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import marionette  # noqa: E402
import page_test  # noqa: E402

try:
    from selenium import webdriver
    from selenium.webdriver.common.options import ArgOptions
except ImportError:
    webdriver = None

# The longest a command on a page may take: a page of a few dozen nodes
# loads and steps in a small fraction of it.
TIMEOUT = 60
# The longest an engine may take to start: it is waited for by what it says
# or answers when ready, this only bounds a start that hangs.
START_MOST = 180
# How many times a start is tried: a port or an X display chosen free can be
# taken by another run before the engine binds it.
START_TRIES = 3
WIDTH, HEIGHT = 1280, 900

# WebDriver's codes for the keys the tests press.
KEYS = {"ArrowRight": "\ue014", "ArrowLeft": "\ue012", "PageDown": "\ue00f", "PageUp": "\ue00e",
        "Home": "\ue011", "End": "\ue010", "Enter": "\ue007"}

# A collector of the errors a page meets from now on, for an engine that
# cannot tell them itself: uncaught exceptions, rejections nobody handled,
# console.error and violations of the page's Content-Security-Policy.
COLLECT_ERRORS = """
if (window.bstErrors) return;
const errors = window.bstErrors = [];
window.addEventListener('error', (event) => errors.push('uncaught: ' + event.message));
window.addEventListener('unhandledrejection', (event) => errors.push('unhandled: ' + event.reason));
document.addEventListener('securitypolicyviolation',
    (event) => errors.push('refused by ' + event.violatedDirective + ': ' + event.blockedURI));
const error = console.error;
console.error = function () { errors.push(Array.from(arguments).join(' ')); error.apply(console, arguments); };
"""

# The errors of Firefox's pages since its console was last emptied, read
# from the browser's console service in its chrome context, where a page's
# messages come from the page's process: its script errors and the
# refusals of its Content-Security-Policy; none of the browser's own.
FIREFOX_ERRORS = """
const own = /^(chrome|resource|jar|moz-extension):/;
return (Services.console.getMessageArray() || [])
  .filter((message) => message instanceof Ci.nsIScriptError && !message.isFromChromeContext &&
          !own.test(message.sourceName) &&
          !(message.flags & (Ci.nsIScriptError.warningFlag | Ci.nsIScriptError.infoFlag)))
  .map((message) => message.errorMessage + ' (' + message.sourceName + ':' + message.lineNumber + ')');
"""

# Firefox's preferences for a run that asks nothing of the network: no
# updates, telemetry, health report, studies (Normandy, Nimbus), safe
# browsing, captive portal or connectivity checks, remote settings, search
# or region lookups, add-on checks, prefetching or pages of its own at
# start. Marionette listens on a port the system picks, which it writes in
# the profile's MarionetteActivePort and says on its error output.
FIREFOX_PREFERENCES = {
    "marionette.port": 0,
    "app.update.disabledForTesting": True, "app.update.auto": False,
    "app.update.checkInstallTime": False,
    "toolkit.telemetry.enabled": False, "toolkit.telemetry.unified": False,
    "toolkit.telemetry.server": "", "toolkit.telemetry.archive.enabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
    "app.normandy.enabled": False, "app.normandy.api_url": "", "app.shield.optoutstudies.enabled": False,
    "messaging-system.rsexperimentloader.enabled": False, "nimbus.rollouts.enabled": False,
    "browser.safebrowsing.malware.enabled": False, "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.downloads.enabled": False, "browser.safebrowsing.downloads.remote.enabled": False,
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "network.captive-portal-service.enabled": False, "captivedetect.canonicalURL": "",
    "network.connectivity-service.enabled": False,
    "network.trr.mode": 5, "network.dns.disablePrefetch": True, "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "services.settings.server": "data:,#remote-settings-off",
    "browser.region.network.url": "", "browser.region.update.enabled": False,
    "browser.search.update": False, "geo.provider.network.url": "",
    "extensions.update.enabled": False, "extensions.getAddons.cache.enabled": False,
    "extensions.blocklist.enabled": False, "extensions.systemAddon.update.enabled": False,
    "media.gmp-manager.updateEnabled": False, "media.gmp-gmpopenh264.enabled": False,
    "browser.shell.checkDefaultBrowser": False, "browser.startup.page": 0,
    "browser.startup.homepage_override.mstone": "ignore", "startup.homepage_welcome_url": "",
    "browser.aboutwelcome.enabled": False, "browser.newtabpage.enabled": False,
    "browser.newtabpage.activity-stream.feeds.topsites": False,
    "browser.newtabpage.activity-stream.feeds.section.topstories": False,
    "browser.topsites.contile.enabled": False, "browser.ping-centre.telemetry": False,
    "browser.tabs.warnOnClose": False, "browser.sessionstore.resume_from_crash": False,
    # The pages' console calls written on the browser's output, to be read
    # there, and not the browser's own.
    "devtools.console.stdout.content": True, "devtools.console.stdout.chrome": False,
}


def on_ci():
    return bool(os.environ.get("CI"))


def free_port():
    """A port of 127.0.0.1 that nothing listens on now."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Process:
    """A process the tests start in a process group of its own, its output
    read as it comes, so that it never blocks on a full pipe and can be
    waited on for a line."""

    def __init__(self, command, env=None):
        self.popen = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                      stderr=subprocess.STDOUT, env=env, start_new_session=True)
        self.lines = queue.Queue()
        self.output = []
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.popen.stdout:
            text = line.decode("utf-8", "replace")
            self.output.append(text)
            self.lines.put(text)
        self.lines.put(None)

    def wait_for_line(self, pattern, deadline):
        """The match of pattern in the first line of the output that has
        it; None when the process ends first or the deadline passes."""
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=max(deadline - time.monotonic(), 0.01))
            except queue.Empty:
                break
            if line is None:
                return None
            found = re.search(pattern, line)
            if found:
                return found
        return None

    def signal_group(self, number):
        try:
            os.killpg(self.popen.pid, number)
        except ProcessLookupError:
            pass

    def running(self):
        return self.popen.poll() is None

    def said(self):
        return "".join(self.output)[-2000:]

    def end(self):
        """Ends the process and whatever it started in its group: asked
        first, then made to, with what of the group is left."""
        self.signal_group(signal.SIGTERM)
        try:
            self.popen.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            pass
        self.signal_group(signal.SIGKILL)
        self.popen.wait()
        self.popen.stdout.close()


class Engine:
    """What the tests ask of a browser; each engine below answers it."""

    name = None

    @staticmethod
    def missing():
        """What the machine lacks to run the engine, or None."""
        raise NotImplementedError

    def open(self, url):
        """Goes to url and returns once the page has loaded, its console
        errors forgotten before."""
        raise NotImplementedError

    def run(self, script, *args):
        """What script, the body of a function of args, returns in the page."""
        raise NotImplementedError

    def run_async(self, script, *args):
        """What script, the body of a function of args and a callback,
        passes the callback in the page."""
        raise NotImplementedError

    def press(self, key):
        """Presses key, a name in KEYS, with the focus on the page's body:
        what had it loses it first, as after a click on the page's ground."""
        self.run("if (document.activeElement) document.activeElement.blur();")
        self.press_on_body(KEYS[key])

    def press_on_body(self, code):
        raise NotImplementedError

    def type(self, css, text):
        """Empties the element css selects and types text into it, a name of
        KEYS in braces for that key: "5 3{Enter}"."""
        raise NotImplementedError

    def errors(self):
        """The page's console errors since it was opened."""
        raise NotImplementedError

    def errors_seen(self):
        """What of a page's errors errors() sees: the whole load, or only
        what came after it."""
        return "all, from before the page's scripts ran"

    def screenshot(self):
        """The viewport as PNG bytes."""
        raise NotImplementedError

    def quit(self):
        raise NotImplementedError

    def settle(self, act=None):
        """Does act(), which the page answers later, and returns once it has
        answered it and come to rest, as page_test.settle does; with no act,
        once it has come to rest, so that a screenshot shows the hand where
        the step put it."""
        before = [None, None]
        if act is not None:
            before = self.run(page_test.ANSWERED)
            act()
        self.run_async(page_test.SETTLE, *before)


def keys_of(text):
    """text with each {Name} of KEYS as WebDriver's code for the key."""
    return re.sub(r"\{(\w+)\}", lambda name: KEYS[name.group(1)], text)


class WebDriverEngine(Engine):
    """An engine driven by Selenium's WebDriver client."""

    driver = None

    def open(self, url):
        self.driver.get("about:blank")
        self.forget_errors()
        self.driver.get(url)
        self.run("return document.readyState")

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def run_async(self, script, *args):
        return self.driver.execute_async_script(script, *args)

    def press_on_body(self, code):
        self.driver.find_element("tag name", "body").send_keys(code)

    def type(self, css, text):
        element = self.driver.find_element("css selector", css)
        element.clear()
        element.send_keys(keys_of(text))

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def forget_errors(self):
        pass


class Chromium(WebDriverEngine):
    name = "Chromium"

    @staticmethod
    def missing():
        return page_test.browser_missing()

    def __init__(self, scratch):
        self.driver = page_test.start_browser(os.path.join(scratch, "chromium"))
        page_test.set_viewport(self.driver, WIDTH, HEIGHT)

    def forget_errors(self):
        self.driver.get_log("browser")

    def errors(self):
        return [entry["message"] for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def quit(self):
        self.driver.quit()


class WebKit(WebDriverEngine):
    """WebKitGTK's MiniBrowser, which needs an X display: WebKitWebDriver
    runs under xvfb-run, on a port of its own, and starts the browser."""

    name = "WebKit"
    BROWSER = "MiniBrowser"

    @staticmethod
    def browser():
        for version in ("4.1", "4.0"):
            path = "/usr/lib/x86_64-linux-gnu/webkit2gtk-%s/MiniBrowser" % version
            if os.access(path, os.X_OK):
                return path
        return None

    @staticmethod
    def missing():
        if webdriver is None:
            return "python3-selenium is not installed"
        if not shutil.which("WebKitWebDriver") or not WebKit.browser():
            return "webkit2gtk-driver is not installed"
        if not (shutil.which("xvfb-run") and shutil.which("xauth")):
            return "xvfb and xauth are not installed"
        return None

    def __init__(self, scratch):
        self.server = None
        failures = []
        for _ in range(START_TRIES):
            port = free_port()
            self.server = Process(["xvfb-run", "--auto-servernum",
                                   "--server-args=-screen 0 %dx%dx24" % (WIDTH, HEIGHT + 200),
                                   "WebKitWebDriver", "--port=%d" % port])
            if self.wait_for_driver(port):
                break
            failures.append(self.server.said())
            self.server.end()
            self.server = None
        if self.server is None:
            raise RuntimeError("WebKitWebDriver did not start: " + " / ".join(failures))
        # The capabilities WebKitWebDriver asks for: the browser by its
        # name, and where it is with what it is to run with.
        options = ArgOptions()
        options.set_capability("browserName", self.BROWSER)
        options.set_capability("webkitgtk:browserOptions",
                               {"binary": self.browser(), "args": ["--automation"]})
        try:
            self.driver = webdriver.Remote("http://127.0.0.1:%d" % port, options=options)
            self.driver.set_script_timeout(TIMEOUT)
            self.driver.set_window_rect(0, 0, WIDTH, HEIGHT)
        except Exception:
            self.server.end()
            raise

    def wait_for_driver(self, port):
        """Whether the driver answers on port before it ends or the cap."""
        deadline = time.monotonic() + START_MOST
        while self.server.running() and time.monotonic() < deadline:
            try:
                with urllib.request.urlopen("http://127.0.0.1:%d/status" % port, timeout=TIMEOUT):
                    return True
            except OSError:
                time.sleep(0.05)
        return False

    def open(self, url):
        super().open(url)
        self.run(COLLECT_ERRORS)

    def errors(self):
        return self.run("return window.bstErrors || ['the error collector is gone']")

    def errors_seen(self):
        return "only those after the load: WebKitWebDriver keeps no console log"

    def quit(self):
        try:
            self.driver.quit()
        finally:
            self.server.end()


class Firefox(Engine):
    """Firefox ESR, headless, driven through its Marionette port."""

    name = "Firefox"

    @staticmethod
    def missing():
        if not shutil.which("firefox-esr"):
            return "firefox-esr is not installed"
        return None

    def __init__(self, scratch):
        self.process = None
        failures = []
        for attempt in range(START_TRIES):
            profile = os.path.join(scratch, "firefox-%d" % attempt)
            os.mkdir(profile)
            with open(os.path.join(profile, "user.js"), "w") as f:
                for name, value in FIREFOX_PREFERENCES.items():
                    f.write('user_pref("%s", %s);\n' % (name, json_value(value)))
            # Scripts in the browser's own context read its console.
            self.process = Process(["firefox-esr", "--marionette", "--headless", "--no-remote",
                                    "-remote-allow-system-access",
                                    "--width=%d" % WIDTH, "--height=%d" % HEIGHT,
                                    "--profile", profile, "about:blank"],
                                   env=dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1"))
            listening = self.process.wait_for_line(r"Marionette\s+INFO\s+Listening on port (\d+)",
                                                   time.monotonic() + START_MOST)
            if listening:
                break
            failures.append(self.process.said())
            self.process.end()
            self.process = None
        if self.process is None:
            raise RuntimeError("Firefox's Marionette did not start: " + " / ".join(failures))
        try:
            self.client = marionette.Marionette(int(listening.group(1)), TIMEOUT)
            self.client.new_session({"timeouts": {"script": TIMEOUT * 1000}})
        except Exception:
            self.process.end()
            raise

    def chrome(self, script):
        """What script returns run in the browser itself."""
        self.client.set_context("chrome")
        try:
            return self.client.execute(script)
        finally:
            self.client.set_context("content")

    def open(self, url):
        self.client.navigate("about:blank")
        self.chrome("Services.console.reset()")
        self.output_at = len(self.process.output)
        self.client.navigate(url)

    def run(self, script, *args):
        return self.client.execute(script, *args)

    def run_async(self, script, *args):
        return self.client.execute_async(script, *args)

    def press_on_body(self, code):
        self.client.send_keys(self.client.find("body"), code)

    def type(self, css, text):
        element = self.client.find(css)
        self.client.clear(element)
        self.client.send_keys(element, keys_of(text))

    def errors(self):
        said = self.process.output[self.output_at:]
        return self.chrome(FIREFOX_ERRORS) + [line.rstrip("\n") for line in said
                                           if line.startswith("console.error: ")]

    def screenshot(self):
        return base64.b64decode(self.client.screenshot())

    def quit(self):
        try:
            self.client.delete_session()
            self.client.close()
        finally:
            self.process.end()


def json_value(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, int):
        return str(value)
    return '"%s"' % value.replace("\\", "\\\\").replace('"', '\\"')


ENGINES = (Chromium, WebKit, Firefox)


class InEngine(unittest.TestCase):
    """Tests in one browser of the engine for the class, started in
    setUpClass: a missing engine, or one that cannot start, fails the
    tests under CI, where test-all installs it, and skips them elsewhere,
    saying why."""

    engine_class = None

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.TemporaryDirectory()
        missing = cls.engine_class.missing()
        if missing:
            cls.scratch.cleanup()
            cls.no_engine(missing + ": test-all installs it")
        try:
            cls.engine = cls.engine_class(cls.scratch.name)
        except Exception as error:
            cls.scratch.cleanup()
            cls.no_engine("%s did not start: %s" % (cls.engine_class.name, error))

    @classmethod
    def no_engine(cls, why):
        if on_ci():
            raise AssertionError(why)
        raise unittest.SkipTest(why)

    @classmethod
    def tearDownClass(cls):
        cls.engine.quit()
        cls.scratch.cleanup()

    def save_screenshot(self, name):
        """The viewport once it is still, in $BST_SCREENSHOTS when that
        names a directory, to be looked at."""
        where = os.environ.get("BST_SCREENSHOTS")
        if where:
            self.engine.settle()
            with open(os.path.join(where, "%s-%s.png" % (self.engine.name, name)), "wb") as f:
                f.write(self.engine.screenshot())


def engine_tests(tests, scope):
    """Defines in scope, a module's globals, a test class for each engine,
    InChromium, InWebKit and InFirefox, with the tests of the class tests
    (not a TestCase itself, so that it is not run alone)."""
    for engine in ENGINES:
        name = "In" + engine.name
        scope[name] = type(name, (tests, InEngine), {"engine_class": engine, "__qualname__": name,
                                                    "__module__": scope["__name__"]})
