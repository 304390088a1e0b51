"""What a test file builds on: the program under test as one object (its
process, its windows, its accessible tree, its screenshots), the test case
classes that run once per program and per variant, and the runner."""

import itertools
import os
import re
import sys
import unittest

from atspi import atspi_application, describe_bus
from checks import DEFAULT_TIMEOUT, START_TIMEOUT, wait_until
from pixels import save_shot
from processes import Process, watchdog
from toolkits import programs, toolkit_of
from xserver import find_window, geometry, windows_of

__all__ = ["App", "TestCase", "ProgramTest", "expand_variants", "main"]


class App(Process):
    """Starts a program with its toolkit's accessibility bridge loaded and
    watches it (see Process). The toolkit is the row of TOOLKITS for the
    program's file name unless given."""

    def __init__(self, binary, args=(), env=None, allow_stderr=(), toolkit=None, stdout_closed=False):
        toolkit = toolkit if toolkit is not None else toolkit_of(binary)
        super().__init__(binary, args, {**toolkit["accessibility"], **(env or {})}, allow_stderr, toolkit,
                         stdout_closed)
        self._atspi_root = None

    def _window_origin(self, title):
        """Where this program's window of that title is on the screen; a
        compositor's windows are at 0, 0 for the tests."""
        wid = find_window(title, pid=self.pid) if os.environ.get("DISPLAY") else None
        if wid is None:
            return 0, 0
        r = geometry(wid)
        return r.x, r.y

    def window(self, title, timeout=START_TIMEOUT):
        """The id of this program's viewable top-level window with that title."""
        def found():
            self.fail_if_ended(f"window {title!r}")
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
            self.fail_if_ended("a new window")
            fresh = [w for w in self.windows() if w not in known]
            return fresh[-1] if fresh else None
        return wait_until(found, timeout, "a new window")

    def accessible(self, timeout=START_TIMEOUT):
        """This program's application object on the accessibility bus."""
        if self._atspi_root is None:
            describe_bus(self.pid, self.toolkit["bus"], self._window_origin)

            def found():
                self.fail_if_ended("its accessibility object")
                return atspi_application(self.pid)
            self._atspi_root = wait_until(found, timeout, "the program on the accessibility bus")
        return self._atspi_root

    def save_shot(self, image, name):
        """Saves into this program's artifacts directory and returns the path."""
        return save_shot(image, os.path.basename(self.binary), name)


class TestCase(unittest.TestCase):
    """A test that ends the process with a traceback when it hangs.

    `variants` maps an attribute name to {label: value}: main() makes one
    class per combination, with the attributes set, named after the labels."""

    variants = {}

    def setUp(self):
        # A test stuck inside native code cannot be interrupted from Python.
        watchdog(self)

    @classmethod
    def all_variants(cls):
        return dict(cls.variants)


class ProgramTest(TestCase):
    """A test run once for each program under test (`self.program`)."""

    program = None

    @classmethod
    def all_variants(cls):
        return {"program": {p.name: p for p in programs()}, **cls.variants}

    def start(self, args=(), env=None, allow_stderr=(), stdout_closed=False):
        """The program under test, to be entered with `with`."""
        return App(self.program.path, args, env, allow_stderr, self.program.toolkit, stdout_closed)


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
            # A variant that depends on the program takes its form for it.
            if "program" in values:
                values = {attr: v.for_program(values["program"]) if hasattr(v, "for_program") else v
                          for attr, v in values.items()}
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
