"""Timing from outside a program through X events: a new top-level window's
map, then every damage to it, waited for with select() on the X connection
(never polled). A picture is complete once no damage arrived for SETTLE
seconds; its time is that of the last damage."""
import os
import select
import time

from Xlib import X, display
from Xlib.ext import damage, xtest
from Xlib.protocol import event as xevent

SETTLE = 0.3
TIMEOUT = 10.0


class Timeout(Exception):
    pass


class XWatch:
    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root
        self.d.damage_query_version()
        self.damage_event = self.d.extension_event.DamageNotify
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.d.sync()
        self.damages = {}

    def close(self):
        self.d.close()

    def next_event(self, deadline):
        """The next event, or None once the monotonic deadline has passed."""
        while not self.d.pending_events():
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            readable, _, _ = select.select([self.d], [], [], remaining)
            if not readable:
                return None
        return self.d.next_event()

    def _watch_damage(self, window):
        self.damages[window.id] = window.damage_create(damage.DamageReportRawRectangles)

    def _forget(self, wid):
        # The server frees a damage object with its window, which a closing
        # program destroys right after the unmap: a destroy request could
        # arrive too late.
        self.damages.pop(wid, None)

    def wait_painted(self, accept=lambda window: True):
        """Waits for a top-level window accepted by `accept` to map, then for
        its painting to settle. Answers (window, map time, last paint time)."""
        deadline = time.monotonic() + TIMEOUT
        window = None
        mapped = last = None
        while True:
            e = self.next_event(deadline if window is None else min(deadline, last + SETTLE))
            now = time.monotonic()
            if e is None:
                if window is None:
                    raise Timeout("no window mapped")
                return window, mapped, last
            if window is None:
                if e.type == X.MapNotify and not e.override and e.event.id == self.root.id and accept(e.window):
                    window, mapped, last = e.window, now, now
                    self._watch_damage(window)
                    self.d.flush()
            elif e.type == self.damage_event and e.drawable.id == window.id:
                last = now

    def wait_unmapped(self, window):
        deadline = time.monotonic() + TIMEOUT
        while True:
            e = self.next_event(deadline)
            if e is None:
                raise Timeout("window stayed mapped")
            if e.type in (X.UnmapNotify, X.DestroyNotify) and e.window.id == window.id:
                self._forget(window.id)
                return

    def quiet(self, seconds=SETTLE):
        """Lets every program on the display finish what it paints."""
        deadline = time.monotonic() + seconds
        while self.next_event(deadline) is not None:
            deadline = time.monotonic() + seconds

    def origin(self, window):
        t = self.root.translate_coords(window, 0, 0)
        return t.x, t.y

    def click(self, x, y):
        """A real click at root x, y; answers the time of the release. The
        pointer then leaves for a corner, so that no window mapped under it
        later paints a hover highlight."""
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.sync()
        xtest.fake_input(self.d, X.ButtonPress, 1)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.flush()
        released = time.monotonic()
        xtest.fake_input(self.d, X.MotionNotify, x=0, y=0)
        self.d.flush()
        return released

    def close_window(self, window):
        """Asks the window to close the way a window manager's close button does."""
        protocols = self.d.intern_atom("WM_PROTOCOLS")
        delete = self.d.intern_atom("WM_DELETE_WINDOW")
        message = xevent.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.d.flush()


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM for %d" % pid)


def null():
    return open(os.devnull, "wb")
