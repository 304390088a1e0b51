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
    `env_for(program)` is what that program needs to run under it and
    nowhere else: no X display, and its toolkit's Wayland backend. The
    compositor offers no input seat; what a toolkit says about that is in
    its row of TOOLKITS (`wayland`, `seatless`)."""

    _count = itertools.count()

    def __init__(self):
        self.name = f"dt-wayland-{os.getpid()}-{next(self._count)}"
        runtime = os.environ.get("XDG_RUNTIME_DIR") or tempfile.gettempdir()
        self.socket = os.path.join(runtime, self.name)
        self.log = os.path.join(runtime, self.name + ".log")
        self.process = None

    def env_for(self, program):
        backend = program.toolkit["wayland"]
        if not backend:
            raise TestFailure(f"{program.name} does not run under Wayland")
        return {"WAYLAND_DISPLAY": self.name, "DISPLAY": None, **backend["env"]}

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
