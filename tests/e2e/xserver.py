"""The test X server, read and told as a window manager would: the
connection, top-level windows and their properties (title, process,
geometry), the close box, and the X resources programs read at start-up.

Without a window manager the top-level windows are the root's children and
a window's geometry is its client area."""

import contextlib
import os
import subprocess

from Xlib import X, Xatom, display as xdisplay, error as xerror, protocol

from checks import DEFAULT_TIMEOUT, START_TIMEOUT, TestFailure, wait_until

__all__ = ["x_display", "root_window", "window_title", "window_pid", "is_viewable", "top_level_windows", "find_window",
           "windows_of", "wait_window", "wait_window_gone", "Rect", "screen_rect", "geometry",
           "close_window", "xft_dpi", "WindowManager"]

_display = None


def x_display():
    global _display
    if _display is None:
        _display = xdisplay.Display()
    return _display


def _atom(name):
    return x_display().intern_atom(name)


def root_window():
    """The screen's root window (python3-xlib's object)."""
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
        children = root_window().query_tree().children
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
    root = root_window().get_geometry()
    return Rect(0, 0, root.width, root.height)


def geometry(wid):
    """Position relative to the root window and size of the window's inside
    (without a window manager there is no frame: this is the client area)."""
    win = _window(wid)
    geo = win.get_geometry()
    origin = root_window().translate_coords(win, 0, 0)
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


@contextlib.contextmanager
def xft_dpi(dpi):
    """Xft.dpi, the X resource a program may take the screen's resolution
    from at start-up, for the programs started inside the block; the test
    display's 96 again after it."""
    def merge(value):
        subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {value}\n", text=True, check=True)
    merge(dpi)
    try:
        yield
    finally:
        merge(96)


class WindowManager:
    """Openbox managing a display, ready once it manages windows (it says so
    on the root window); a context manager that stops it."""

    def __init__(self, display_name):
        self.name = display_name
        # What a manager that ended left on the root window says nothing.
        d = xdisplay.Display(self.name)
        try:
            for name in ("_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST"):
                d.screen().root.delete_property(d.intern_atom(name))
            d.sync()
        finally:
            d.close()
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env={**os.environ, "DISPLAY": display_name},
                                        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        wait_until(self.manages, START_TIMEOUT, "openbox")

    def manages(self):
        """Whether the manager has told its supporting window and the list of
        the windows it manages (it tells the one early in its start, the other
        once it manages windows)."""
        if self.process.poll() is not None:
            raise TestFailure(f"openbox ended with {self.process.returncode}")
        d = xdisplay.Display(self.name)
        try:
            root = d.screen().root
            return all(root.get_full_property(d.intern_atom(name), X.AnyPropertyType) is not None
                       for name in ("_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST"))
        finally:
            d.close()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()
        return False
