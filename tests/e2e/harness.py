"""Drives a real GTK program under the test X server.

Everything here works through the same channels a user and a screen reader
have: the program is started as a process, input goes in through XTEST
(xdotool), and what the program shows is read back from the X server (window
titles, geometry, pixels) and from the accessibility bus (AT-SPI).

Every wait polls with a short sleep and ends at a deadline, so a broken program
fails a test quickly instead of hanging it.

Run inside scripts/with-display.sh, which provides DISPLAY, a D-Bus session and
an accessibility bus that starts on demand.
"""

import collections
import contextlib
import faulthandler
import itertools
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import gi

gi.require_version("Atspi", "2.0")
gi.require_version("GdkPixbuf", "2.0")
from gi.repository import Atspi, GdkPixbuf, GLib  # noqa: E402
from Xlib import X, Xatom, display as xdisplay, error as xerror, protocol  # noqa: E402

POLL_SECONDS = 0.02
DEFAULT_TIMEOUT = 10.0
# Start-up includes loading the accessibility bridge and, in sanitizer builds,
# a slower program: give it more room than an ordinary wait.
START_TIMEOUT = 30.0
COMMAND_TIMEOUT = 10.0
# A test stuck inside native code (a bus call that never returns) cannot be
# interrupted from Python: after this long the process prints where it hangs
# and exits.
TEST_WATCHDOG_SECONDS = 120
ATSPI_CALL_TIMEOUT_MS = 3000
ATSPI_STARTUP_TIMEOUT_MS = 15000

# GLib's log format for warnings and criticals of any domain, e.g.
# "(prog:123): Gtk-CRITICAL **: 10:00:00.000: ..." or "** (prog:1): WARNING **: ...",
# and the reports of the sanitizers.
STDERR_FAULTS = re.compile(
    r"(CRITICAL|WARNING) \*\*|ERROR: (Address|Leak|Undefined)Sanitizer|runtime error:")


class TestFailure(AssertionError):
    pass


def stderr_faults(text, allow=()):
    """The lines of a program's stderr that report a fault, but for those a
    pattern in allow matches."""
    return [line for line in text.splitlines()
            if STDERR_FAULTS.search(line) and not any(p.search(line) for p in allow)]


# ----------------------------------------------------------------------------
# Waiting and assertions


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="condition"):
    """Polls predicate until it returns something true and returns that value."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise TestFailure(f"timed out after {timeout:g}s waiting for {what}")
        time.sleep(POLL_SECONDS)


def check(condition, message="check failed"):
    if not condition:
        raise TestFailure(message)


def eq(actual, expected, what="value"):
    if actual != expected:
        raise TestFailure(f"{what}: expected {expected!r}, got {actual!r}")


def near(actual, expected, tolerance, what="value"):
    if abs(actual - expected) > tolerance:
        raise TestFailure(f"{what}: expected {expected!r} +-{tolerance}, got {actual!r}")


# ----------------------------------------------------------------------------
# The programs under test and the test cases run over them


Program = collections.namedtuple("Program", "name path toolkit")

# Where the toolkits legitimately differ, by the program's file name; every
# test reads these, none spells a difference out itself.
TOOLKITS = {
    "dialogtest": {
        # Lines the toolkit's own theme writes when the environment hides
        # the MIME database its pictures are recognised by.
        "theme_without_mime": [],
        # Whether the program runs under a Wayland compositor itself.
        "wayland": False,
        # Whether GDK_SCALE gives its windows more device pixels per pixel.
        "window_scale": False,
    },
    "dialogtest-gtk3": {
        "theme_without_mime": [r"Gtk-WARNING .*Could not load a pixbuf from /org/gtk/libgtk/theme/"],
        "wayland": True,
        "window_scale": True,
    },
}


def _program_paths():
    paths = os.environ.get("DIALOGTEST_BINS", "")
    return [os.path.abspath(p) for p in paths.split(os.pathsep) if p]


def programs():
    """The programs the suite runs over: the paths in $DIALOGTEST_BINS,
    separated like $PATH (one build of the tool per toolkit). Each is named
    by its file name."""
    found = [Program(os.path.basename(p), p, TOOLKITS[os.path.basename(p)]) for p in _program_paths()]
    if not found:
        raise TestFailure("DIALOGTEST_BINS names no program")
    return found


def artifacts_dir(program_name):
    """Directory for one program's screenshots and logs: below $DT_ARTIFACTS,
    else below e2e-artifacts beside the first program."""
    base = os.environ.get("DT_ARTIFACTS")
    if not base:
        paths = _program_paths()
        folder = os.path.dirname(paths[0]) if paths else tempfile.gettempdir()
        base = os.path.join(folder, "e2e-artifacts")
    path = os.path.join(base, program_name)
    os.makedirs(path, exist_ok=True)
    return path


class TestCase(unittest.TestCase):
    """A test that ends the process with a traceback when it hangs.

    `variants` maps an attribute name to {label: value}: main() makes one
    class per combination, with the attributes set, named after the labels."""

    variants = {}

    def setUp(self):
        # A test stuck inside native code cannot be interrupted from Python.
        faulthandler.dump_traceback_later(TEST_WATCHDOG_SECONDS, exit=True)
        self.addCleanup(faulthandler.cancel_dump_traceback_later)

    @classmethod
    def all_variants(cls):
        return dict(cls.variants)


class ProgramTest(TestCase):
    """A test run once for each program under test (`self.program`)."""

    program = None

    @classmethod
    def all_variants(cls):
        return {"program": {p.name: p for p in programs()}, **cls.variants}

    def start(self, args=(), env=None, allow_stderr=()):
        """The program under test, to be entered with `with`."""
        return App(self.program.path, args, env, allow_stderr)


def _identifier(label):
    return re.sub(r"\W", "_", label)


def expand_variants(namespace):
    """Replaces each test class in the namespace that has variants by one
    subclass per combination of their values."""
    for name, cls in list(namespace.items()):
        if not (isinstance(cls, type) and issubclass(cls, TestCase)) or cls in (TestCase, ProgramTest):
            continue
        axes = cls.all_variants()
        if not axes:
            continue
        del namespace[name]
        for labels in itertools.product(*axes.values()):
            values = {attr: axes[attr][label] for attr, label in zip(axes, labels)}
            variant = f"{name}_{'_'.join(map(_identifier, labels))}"
            namespace[variant] = type(variant, (cls,), {**values, "__qualname__": variant,
                                                     "__module__": cls.__module__})


def main():
    """Runs the calling module's tests with unittest's command line (-k
    selects tests by a part of their name) and exits non-zero on a failure."""
    module = sys.modules["__main__"]
    expand_variants(vars(module))
    # Python's own warning filters rather than unittest's: the accessibility
    # client announces its renamed calls on every use, which drowns the report.
    unittest.main(module=module, verbosity=2, warnings=False)


# ----------------------------------------------------------------------------
# The program under test


def stop(process):
    """Ends a process that still runs: politely, then by force."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(timeout=5)


class App:
    """Starts a program with the accessibility bridge loaded and watches it.

    Use as a context manager. Leaving the block stops the program if it still
    runs and fails if its stderr holds a toolkit warning or critical or a
    sanitizer report (unless a pattern in allow_stderr matches that line).
    """

    def __init__(self, binary, args=(), env=None, allow_stderr=()):
        self.binary = binary
        self.args = list(args)
        self.extra_env = dict(env or {})
        self.allow_stderr = [re.compile(p) for p in allow_stderr]
        self.process = None
        self._out = []
        self._err = []
        self._readers = []
        self._atspi_root = None

    # -- life cycle

    def __enter__(self):
        env = dict(os.environ)
        env.pop("NO_AT_BRIDGE", None)
        env["GTK_MODULES"] = "gail:atk-bridge"
        env.update(self.extra_env)
        env = {k: v for k, v in env.items() if v is not None}
        self.process = subprocess.Popen(
            [self.binary, *self.args], env=env, stdin=subprocess.DEVNULL,
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self._readers = [self._reader(self.process.stdout, self._out),
                         self._reader(self.process.stderr, self._err)]
        return self

    def __exit__(self, exc_type, exc, tb):
        stop(self.process)
        for reader in self._readers:
            reader.join(timeout=5)
        faults = self.stderr_faults()
        if exc_type is None and faults:
            raise TestFailure("program reported on stderr:\n" + "\n".join(faults))
        if exc_type is not None and self.stderr.strip():
            sys.stdout.write("--- program stderr ---\n" + self.stderr + "----------------------\n")
        return False

    @staticmethod
    def _reader(stream, sink):
        def pump():
            for line in iter(stream.readline, b""):
                sink.append(line.decode("utf-8", "replace"))
            stream.close()
        thread = threading.Thread(target=pump, daemon=True)
        thread.start()
        return thread

    @property
    def pid(self):
        return self.process.pid

    @property
    def stdout(self):
        return "".join(self._out)

    @property
    def stderr(self):
        return "".join(self._err)

    def stderr_faults(self):
        return stderr_faults(self.stderr, self.allow_stderr)

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end and returns its exit status
        (negative: killed by that signal)."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure(f"program still running after {timeout:g}s") from None

    def expect_exit(self, status=0, timeout=DEFAULT_TIMEOUT):
        eq(self.wait_exit(timeout), status, "exit status")

    def signal(self, signum=signal.SIGTERM):
        self.process.send_signal(signum)

    # -- windows and accessibility

    def window(self, title, timeout=START_TIMEOUT):
        """The id of this program's viewable top-level window with that title."""
        def found():
            self._fail_if_ended(f"window {title!r}")
            return find_window(title, pid=self.pid)
        return wait_until(found, timeout, f"window {title!r}")

    def windows(self):
        """This program's viewable top-level windows, bottom to top."""
        return windows_of(self.pid)

    def new_window(self, known, timeout=DEFAULT_TIMEOUT):
        """Waits for a viewable top-level window of this program that is not
        in known (such as a dialog a click opens) and returns the topmost."""
        known = set(known)

        def found():
            self._fail_if_ended("a new window")
            fresh = [w for w in self.windows() if w not in known]
            return fresh[-1] if fresh else None
        return wait_until(found, timeout, "a new window")

    def accessible(self, timeout=START_TIMEOUT):
        """This program's application object on the accessibility bus."""
        if self._atspi_root is None:
            def found():
                self._fail_if_ended("its accessibility object")
                return atspi_application(self.pid)
            self._atspi_root = wait_until(found, timeout, "the program on the accessibility bus")
        return self._atspi_root

    def save_shot(self, image, name):
        """Saves into this program's artifacts directory and returns the path."""
        return save_shot(image, os.path.basename(self.binary), name)

    def _fail_if_ended(self, what):
        if not self.running():
            raise TestFailure(f"program ended with status {self.process.returncode} "
                              f"before showing {what}; stderr:\n{self.stderr}")


# ----------------------------------------------------------------------------
# Resolution and text placement

@contextlib.contextmanager
def xft_dpi(dpi):
    """The X resource programs take their resolution from, for the programs
    started inside the block."""
    def merge(value):
        subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {value}\n", text=True, check=True)
    merge(dpi)
    try:
        yield
    finally:
        merge(96)


def text_rect(node):
    """Where the node's whole text lies on the screen, or None."""
    iface = node.acc.get_text_iface()
    if iface is None:
        return None
    count = Atspi.Text.get_character_count(iface)
    if count == 0:
        return None
    r = Atspi.Text.get_range_extents(iface, 0, count, Atspi.CoordType.SCREEN)
    return Rect(r.x, r.y, r.width, r.height) if r.width > 1 and r.x >= 0 else None


def overlap(a, b):
    return a.x < b.x + b.width and b.x < a.x + a.width and a.y < b.y + b.height and b.y < a.y + a.height


def expect_apart(nodes, what):
    for i, a in enumerate(nodes):
        for b in nodes[i + 1:]:
            check(not overlap(a.extents, b.extents), f"{what}: {a!r} {a.extents} overlaps {b!r} {b.extents}")


def expect_texts_inside(nodes, what):
    """A text's logical extent includes the advance after its last glyph,
    which may stand one pixel past a control sized to the ink."""
    for n in nodes:
        text = text_rect(n)
        if text is not None:
            text = Rect(text.x, text.y, text.width - 1, text.height)
            check(n.extents.contains(text), f"{what}: text of {n!r} {text} outside {n.extents}")



class Weston:
    """A headless Wayland compositor of the block's own (weston's headless
    backend, 1280x1024), its socket in this session's runtime directory.
    `env` is what a program needs to run under it and nowhere else: no X
    display, and criticals not made fatal, since the compositor offers no
    input seat and GTK says so (SEATLESS matches those lines)."""

    SEATLESS = [r"Gdk-CRITICAL .*gdk_seat_get_\w+: assertion 'GDK_IS_SEAT \(seat\)' failed"]
    _count = itertools.count()

    def __init__(self):
        self.name = f"dt-wayland-{os.getpid()}-{next(self._count)}"
        runtime = os.environ.get("XDG_RUNTIME_DIR") or tempfile.gettempdir()
        self.socket = os.path.join(runtime, self.name)
        self.log = os.path.join(runtime, self.name + ".log")
        self.process = None

    @property
    def env(self):
        return {"WAYLAND_DISPLAY": self.name, "GDK_BACKEND": "wayland", "DISPLAY": None, "G_DEBUG": None}

    def __enter__(self):
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen(
                ["weston", "--backend=headless-backend.so", f"--socket={self.name}", "--width=1280",
                 "--height=1024", "--idle-time=0"], stdin=subprocess.DEVNULL, stdout=log, stderr=log)

        def ready():
            if self.process.poll() is not None:
                with open(self.log, errors="replace") as log:
                    raise TestFailure("weston ended: " + log.read())
            return os.path.exists(self.socket)
        wait_until(ready, START_TIMEOUT, "the Wayland compositor")
        return self

    def __exit__(self, *exc):
        stop(self.process)
        return False


Finished = collections.namedtuple("Finished", "status stdout stderr seconds")


def run_to_end(binary, args, env=None, timeout=START_TIMEOUT, stdin=None):
    """Runs a program to its end with stdin (bytes; None: no input). env
    holds variables to set on top of this process's (None: unset)."""
    full_env = dict(os.environ)
    for name, value in (env or {}).items():
        if value is None:
            full_env.pop(name, None)
        else:
            full_env[name] = value
    started = time.monotonic()
    done = subprocess.run([binary, *args], env=full_env, capture_output=True, timeout=timeout,
                          **({"stdin": subprocess.DEVNULL} if stdin is None else {"input": stdin}))
    return Finished(done.returncode, done.stdout.decode("utf-8", "replace"),
                    done.stderr.decode("utf-8", "replace"), time.monotonic() - started)


# ----------------------------------------------------------------------------
# X windows (python3-xlib)

_display = None


def x_display():
    global _display
    if _display is None:
        _display = xdisplay.Display()
    return _display


def _atom(name):
    return x_display().intern_atom(name)


def _root():
    return x_display().screen().root


def _window(wid):
    return x_display().create_resource_object("window", wid)


def window_title(wid):
    """_NET_WM_NAME, else WM_NAME; None when the window is gone."""
    win = _window(wid)
    try:
        prop = win.get_full_property(_atom("_NET_WM_NAME"), _atom("UTF8_STRING"))
        if prop and prop.value:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        name = win.get_wm_name()
        return name.decode("latin-1") if isinstance(name, bytes) else name
    except xerror.XError:
        return None


def window_pid(wid):
    try:
        prop = _window(wid).get_full_property(_atom("_NET_WM_PID"), Xatom.CARDINAL)
    except xerror.XError:
        return None
    return prop.value[0] if prop and len(prop.value) else None


def is_viewable(wid):
    try:
        return _window(wid).get_attributes().map_state == X.IsViewable
    except xerror.XError:
        return False


def top_level_windows():
    """Viewable children of the root window (the top-level windows without a
    window manager), bottom to top."""
    try:
        children = _root().query_tree().children
    except xerror.XError:
        return []
    return [w.id for w in children if is_viewable(w.id)]


def find_window(title, pid=None):
    """The topmost viewable top-level window with that exact title (and process
    id), or None."""
    for wid in reversed(top_level_windows()):
        if window_title(wid) == title and (pid is None or window_pid(wid) == pid):
            return wid
    return None


def windows_of(pid):
    """Viewable top-level windows of a process, bottom to top."""
    return [w for w in top_level_windows() if window_pid(w) == pid]


def wait_window(title, pid=None, timeout=DEFAULT_TIMEOUT):
    return wait_until(lambda: find_window(title, pid), timeout, f"window {title!r}")


def wait_window_gone(wid, timeout=DEFAULT_TIMEOUT):
    wait_until(lambda: not is_viewable(wid), timeout, f"window 0x{wid:x} to go away")


class Rect:
    def __init__(self, x, y, width, height):
        self.x, self.y, self.width, self.height = x, y, width, height

    @property
    def center(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y
                and other.x + other.width <= self.x + self.width
                and other.y + other.height <= self.y + self.height)

    def as_tuple(self):
        return (self.x, self.y, self.width, self.height)

    def __eq__(self, other):
        return isinstance(other, Rect) and self.as_tuple() == other.as_tuple()

    def __repr__(self):
        return "Rect(%d, %d, %d, %d)" % self.as_tuple()


def screen_rect():
    root = _root().get_geometry()
    return Rect(0, 0, root.width, root.height)


def geometry(wid):
    """Position relative to the root window and size of the window's inside
    (without a window manager there is no frame: this is the client area)."""
    win = _window(wid)
    geo = win.get_geometry()
    origin = _root().translate_coords(win, 0, 0)
    return Rect(origin.x, origin.y, geo.width, geo.height)


def close_window(wid):
    """Presses the window's close box: sends WM_DELETE_WINDOW the way a window
    manager does, so the program decides what closing means."""
    d = x_display()
    protocols = _atom("WM_PROTOCOLS")
    event = protocol.event.ClientMessage(
        window=_window(wid), client_type=protocols,
        data=(32, [_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
    _window(wid).send_event(event, event_mask=0)
    d.sync()


# ----------------------------------------------------------------------------
# Real input (xdotool through XTEST)


def xdotool(*args, timeout=COMMAND_TIMEOUT):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True,
                            text=True, timeout=timeout)
    if result.returncode != 0:
        raise TestFailure(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return result.stdout


def pointer_position():
    p = _root().query_pointer()
    return p.root_x, p.root_y


def move_to(x, y):
    """Moves the pointer to root coordinates."""
    if pointer_position() != (x, y):
        xdotool("mousemove", "--sync", x, y)


def move(wid, x, y):
    """Moves the pointer to coordinates relative to the window's inside."""
    r = geometry(wid)
    move_to(r.x + x, r.y + y)


def click(wid, x, y, button=1, repeat=1):
    move(wid, x, y)
    xdotool("click", "--repeat", repeat, button)


def click_at(x, y, button=1):
    """Clicks at root coordinates."""
    move_to(x, y)
    xdotool("click", button)


def press(button=1):
    xdotool("mousedown", button)


def release(button=1):
    xdotool("mouseup", button)


def focus(wid):
    """Gives the window the keyboard focus (without a window manager keys would
    otherwise go to the window under the pointer)."""
    xdotool("windowfocus", "--sync", wid)


def key(wid, *keys):
    """Presses and releases keys such as "Return", "Escape", "alt+c", "Tab"."""
    focus(wid)
    xdotool("key", "--delay", 20, *keys)


def key_down(wid, name):
    focus(wid)
    xdotool("keydown", name)


def key_up(wid, name):
    focus(wid)
    xdotool("keyup", name)


def type_text(wid, text):
    focus(wid)
    xdotool("type", "--delay", 10, "--", text)


# ----------------------------------------------------------------------------
# Accessibility read-back (AT-SPI)

_atspi_ready = False


def _drop_stale_peer_warnings(domain, level, message, user_data):
    # Applications that ended moments ago may still be listed on the desktop;
    # reaching for their private socket fails harmlessly and says so.
    if "Unable to open bus connection" not in (message or ""):
        GLib.log_default_handler(domain, level, message, user_data)


def _atspi():
    """Initialises the client once and handles the bus signals that arrived."""
    global _atspi_ready
    if not _atspi_ready:
        GLib.log_set_handler("dbind", GLib.LogLevelFlags.LEVEL_WARNING, _drop_stale_peer_warnings, None)
        Atspi.init()
        Atspi.set_timeout(ATSPI_CALL_TIMEOUT_MS, ATSPI_STARTUP_TIMEOUT_MS)
        _atspi_ready = True
    # Registration and removal of applications arrive as bus signals, which are
    # only handled while the main context runs.
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def atspi_application(pid):
    """The application object of that process on the accessibility bus, or None."""
    _atspi()
    desktop = Atspi.get_desktop(0)
    try:
        count = desktop.get_child_count()
    except GLib.Error:
        return None
    for i in range(count):
        try:
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == pid:
                return Node(app)
        except GLib.Error:
            continue
    return None


class Node:
    """One accessible object, with the read-outs tests need."""

    def __init__(self, acc):
        self.acc = acc

    @property
    def role(self):
        return self.acc.get_role_name()

    @property
    def name(self):
        _atspi()
        return self.acc.get_name() or ""

    @property
    def description(self):
        return self.acc.get_description() or ""

    @property
    def children(self):
        _atspi()
        result = []
        for i in range(self.acc.get_child_count()):
            child = self.acc.get_child_at_index(i)
            if child is not None:
                result.append(Node(child))
        return result

    @property
    def parent(self):
        parent = self.acc.get_parent()
        return Node(parent) if parent is not None else None

    @property
    def states(self):
        """State names as AT-SPI spells them: "checked", "enabled", "focused"..."""
        _atspi()
        state_set = self.acc.get_state_set()
        return {s.value_nick for s in state_set.get_states()}

    def has(self, state):
        return state in self.states

    @property
    def attributes(self):
        """The object's attributes, such as {"live": "polite"}."""
        _atspi()
        return dict(self.acc.get_attributes() or {})

    @property
    def checked(self):
        return self.has("checked")

    @property
    def enabled(self):
        return self.has("enabled") and self.has("sensitive")

    @property
    def showing(self):
        return self.has("showing")

    @property
    def text(self):
        """The text of an entry or label (its Text interface), else its name."""
        iface = self.acc.get_text_iface()
        if iface is None:
            return self.name
        return Atspi.Text.get_text(iface, 0, Atspi.Text.get_character_count(iface))

    def set_text(self, text):
        """Replaces the whole text of an editable object, as an assistive
        tool does; far quicker than typing a long text."""
        iface = self.acc.get_editable_text_iface()
        if iface is None:
            raise TestFailure(f"{self!r} is not editable")
        Atspi.EditableText.set_text_contents(iface, text)

    @property
    def extents(self):
        """Position and size in root coordinates."""
        e = self.acc.get_extents(Atspi.CoordType.SCREEN)
        return Rect(e.x, e.y, e.width, e.height)

    @property
    def has_image(self):
        """Whether it offers the Image interface, as the toolkits' own
        buttons do."""
        return self.acc.get_image_iface() is not None

    def actions(self):
        iface = self.acc.get_action_iface()
        if iface is None:
            return []
        return [Atspi.Action.get_action_name(iface, i)
                for i in range(Atspi.Action.get_n_actions(iface))]

    def do_action(self, name):
        """Runs the named action the way an assistive tool does (no input
        events); fails when the object has no such action or refuses it."""
        names = self.actions()
        check(name in names, f"{self!r} has no action {name!r} (has {names})")
        check(Atspi.Action.do_action(self.acc.get_action_iface(), names.index(name)),
              f"{self!r} refused the action {name!r}")

    def walk(self):
        """This node and all below it, depth first in tree order."""
        yield self
        for child in self.children:
            yield from child.walk()

    def find_all(self, role=None, name=None, predicate=None):
        return [n for n in self.walk()
                if (role is None or n.role == role)
                and (name is None or n.name == name)
                and (predicate is None or predicate(n))]

    def find(self, role=None, name=None, predicate=None):
        """The first match below or at this node; fails when there is none."""
        for n in self.walk():
            if ((role is None or n.role == role) and (name is None or n.name == name)
                    and (predicate is None or predicate(n))):
                return n
        raise TestFailure(f"no accessible with role {role!r} and name {name!r} under {self!r}")

    def wait_find(self, role=None, name=None, predicate=None, timeout=DEFAULT_TIMEOUT):
        def found():
            matches = self.find_all(role, name, predicate)
            return matches[0] if matches else None
        return wait_until(found, timeout, f"accessible {role!r} {name!r}")

    def click(self, button=1):
        """A real click at the centre of this object."""
        click_at(*self.extents.center, button=button)

    def dump(self, indent=0):
        """The tree below this node as text, for diagnosing a test."""
        lines = [f"{'  ' * indent}{self.role} {self.name!r} {sorted(self.states)}"]
        for child in self.children:
            lines.append(child.dump(indent + 1))
        return "\n".join(lines)

    def __repr__(self):
        try:
            return f"<{self.role} {self.name!r}>"
        except GLib.Error:
            return "<gone accessible>"


Event = collections.namedtuple("Event", "kind role name detail node")


class Events:
    """Records accessibility events of some kinds (such as
    "object:state-changed:focused") sent by one process, in arrival order, as
    Event tuples. Create it before starting the program: a
    program learns at start-up which events anyone listens to. Use as a
    context manager; the pid is set once the program runs."""

    def __init__(self, *kinds):
        _atspi()
        self.kinds = kinds
        self.pid = None
        self.events = []
        self._listener = Atspi.EventListener.new(self._received)
        for kind in kinds:
            self._listener.register(kind)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for kind in self.kinds:
            self._listener.deregister(kind)
        return False

    def _received(self, event):
        try:
            source = event.source
            if self.pid is None or source.get_process_id() != self.pid:
                return
            self.events.append(Event(event.type, source.get_role_name(), source.get_name() or "",
                                     event.detail1, Node(source)))
        except GLib.Error:  # the source went away meanwhile
            pass

    def mark(self):
        """The position of the next event, for wait_for: take it before the
        input that causes the event."""
        _atspi()
        return len(self.events)

    def wait_for(self, since, predicate, what, timeout=DEFAULT_TIMEOUT):
        """Waits until an event recorded at or after position `since`
        satisfies the predicate and returns it."""
        def found():
            _atspi()
            return next((e for e in self.events[since:] if predicate(e)), None)
        return wait_until(found, timeout, what)


def by_position(nodes):
    """Nodes in reading order: top to bottom, then left to right."""
    return sorted(nodes, key=lambda n: (n.extents.y, n.extents.x))


def left_to_right(nodes):
    return sorted(nodes, key=lambda n: n.extents.x)


# ----------------------------------------------------------------------------
# Pixels


class Image:
    """An RGB picture, 3 bytes per pixel, rows top to bottom."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise TestFailure(f"pixel {x},{y} outside {self.width}x{self.height}")
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def colors(self):
        """How often each colour occurs."""
        counts = {}
        for i in range(0, len(self.rgb), 3):
            c = self.rgb[i:i + 3]
            counts[c] = counts.get(c, 0) + 1
        return {tuple(c): n for c, n in counts.items()}

    def count(self, color):
        return self.colors().get(tuple(color), 0)

    def save_png(self, path):
        pixbuf = GdkPixbuf.Pixbuf.new_from_bytes(GLib.Bytes.new(self.rgb), GdkPixbuf.Colorspace.RGB,
                                                 False, 8, self.width, self.height, self.width * 3)
        pixbuf.savev(path, "png", [], [])
        return path


def screenshot(rect=None):
    """What the screen shows inside rect (root coordinates; default: all of it)."""
    root = _root()
    if rect is None:
        geo = root.get_geometry()
        rect = Rect(0, 0, geo.width, geo.height)
    reply = root.get_image(rect.x, rect.y, rect.width, rect.height, X.ZPixmap, 0xFFFFFFFF)
    data = reply.data
    if len(data) != rect.width * rect.height * 4:
        raise TestFailure("unexpected screen pixel format (want 32 bits per pixel)")
    rgb = bytearray(rect.width * rect.height * 3)
    # 24-bit TrueColor in 32-bit little-endian pixels: bytes come as B, G, R, pad.
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    return Image(rect.width, rect.height, rgb)


def window_shot(wid):
    """What the screen shows of the window's inside (overlapping windows included)."""
    return screenshot(geometry(wid))


def save_shot(image, program_name, name):
    """Saves into that program's artifacts directory and returns the path."""
    return image.save_png(os.path.join(artifacts_dir(program_name), name))


def load_png(path):
    """Reads a picture file into an Image; alpha is dropped."""
    try:
        pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
    except GLib.Error as error:
        raise TestFailure(f"{path}: {error.message}") from None
    if pixbuf.get_bits_per_sample() != 8:
        raise TestFailure(f"{path}: {pixbuf.get_bits_per_sample()} bits per sample")
    data = pixbuf.read_pixel_bytes().get_data()
    width, height = pixbuf.get_width(), pixbuf.get_height()
    channels, stride = pixbuf.get_n_channels(), pixbuf.get_rowstride()
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[y * stride:y * stride + width * channels]
        for c in range(3):
            rgb[y * width * 3 + c:(y + 1) * width * 3:3] = row[c::channels]
    return Image(width, height, rgb)
