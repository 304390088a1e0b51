"""The programs under test and where their toolkits differ.

Each program is one build of the tool for one toolkit, named in
$DIALOGTEST_BINS; its file name picks its row of TOOLKITS. Every difference
between the toolkits that a test or the harness needs is in that table, and
no test spells one out itself."""

import collections
import os
import tempfile

from checks import TestFailure

__all__ = ["TOOLKITS", "Program", "toolkit_of", "programs", "artifacts_dir"]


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


Program = collections.namedtuple("Program", "name path toolkit")


def toolkit_of(path):
    """The row of TOOLKITS for the program at path, by its file name."""
    name = os.path.basename(path)
    if name not in TOOLKITS:
        raise TestFailure(f"{name}: no row in TOOLKITS (known: {', '.join(TOOLKITS)})")
    return TOOLKITS[name]


def _program_paths():
    paths = os.environ.get("DIALOGTEST_BINS", "")
    return [os.path.abspath(p) for p in paths.split(os.pathsep) if p]


def programs():
    """The programs the suite runs over: the paths in $DIALOGTEST_BINS,
    separated like $PATH (one build of the tool per toolkit). Each is named
    by its file name."""
    found = [Program(os.path.basename(p), p, toolkit_of(p)) for p in _program_paths()]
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

