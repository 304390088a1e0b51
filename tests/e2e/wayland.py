"""A headless Wayland compositor for the programs that run under Wayland
themselves."""

import itertools
import os
import subprocess
import tempfile

from checks import START_TIMEOUT, TestFailure, wait_until
from processes import stop

__all__ = ["Weston"]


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
