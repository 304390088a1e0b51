"""The programs under test and where their toolkits differ.

Each program is one build of the tool for one toolkit, named in
$DIALOGTEST_BINS; its file name names its toolkit in the table of toolkits
(toolkits.txt), whose name picks its row of TOOLKITS. Every difference
between the toolkits that a test or the harness needs is in that table, and
no test spells one out itself."""

import collections
import contextlib
import os
import sys
import tempfile

from checks import TestFailure

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import toolkit_table  # noqa: E402
from xserver import xft_dpi

__all__ = ["TOOLKITS", "PROGRAM_NAME", "Program", "toolkit_of", "programs", "artifacts_dir", "display_dpi"]


# The colours GTK+ 2 uses without a theme, given to GTK 3 as a theme of its
# own: where the pictures of the two differ, it is then the drawing, never
# the theme.
_GTK3_PLAIN_THEME = """
@import url("resource:///org/gtk/libgtk/theme/Adwaita/gtk-contained.css");
@define-color theme_bg_color #dcdad5;
@define-color theme_fg_color #000000;
@define-color theme_text_color #000000;
@define-color theme_base_color #ffffff;
window.background, window.background:backdrop { background-color: #dcdad5; color: #000000; }
"""
# The same colours for GTK 4, over its own default theme.
_GTK4_PLAIN_THEME = _GTK3_PLAIN_THEME.replace("theme/Adwaita/gtk-contained.css", "theme/Default/Default-light.css")
# A Wayland program takes its font from the desktop's settings, an X11 one
# from the X server's: both get the same.
_DESKTOP_SETTINGS = "[org/gnome/desktop/interface]\nfont-name='Sans 10'\n"


def _write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def _gtk_plain_theme(folder):
    """Writes the plain theme and the desktop's font below folder and returns
    the environment that makes a GTK program use them. GTK+ 2 reads neither
    and paints these colours without a theme already."""
    _write(os.path.join(folder, "share", "themes", "DialogtestPlain", "gtk-3.0", "gtk.css"), _GTK3_PLAIN_THEME)
    _write(os.path.join(folder, "share", "themes", "DialogtestPlain", "gtk-4.0", "gtk.css"), _GTK4_PLAIN_THEME)
    _write(os.path.join(folder, "config", "glib-2.0", "settings", "keyfile"), _DESKTOP_SETTINGS)
    return {"XDG_DATA_HOME": os.path.join(folder, "share"), "GTK_THEME": "DialogtestPlain",
            "XDG_CONFIG_HOME": os.path.join(folder, "config"), "GSETTINGS_BACKEND": "keyfile"}


# Qt takes a desktop's colours and font from KDE's settings file when the
# desktop says it is KDE: the same plain colours and font, in its words.
_KDE_PLAIN_GLOBALS = """[General]
font=Sans,10,-1,5,50,0,0,0,0,0
fixed=Monospace,10,-1,5,50,0,0,0,0,0

[Colors:Window]
BackgroundNormal=220,218,213
ForegroundNormal=0,0,0

[Colors:Button]
BackgroundNormal=220,218,213
ForegroundNormal=0,0,0

[Colors:View]
BackgroundNormal=255,255,255
ForegroundNormal=0,0,0
"""


def _qt_plain_theme(folder):
    """Writes the plain colours and the desktop's font as KDE's settings
    below folder and returns the environment that makes a Qt program read
    them."""
    _write(os.path.join(folder, "config", "kdeglobals"), _KDE_PLAIN_GLOBALS)
    return {"XDG_CONFIG_HOME": os.path.join(folder, "config"), "XDG_CURRENT_DESKTOP": "KDE",
            "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "5"}


# The bridge to the accessibility bus, which scripts/with-display.sh keeps
# off for the in-process tests.
_GTK_ACCESSIBILITY = {"NO_AT_BRIDGE": None, "GTK_MODULES": "gail:atk-bridge"}
# GTK 4 speaks to the bus itself, unless GTK_A11Y or NO_AT_BRIDGE says not to.
_GTK4_ACCESSIBILITY = {"NO_AT_BRIDGE": None, "GTK_A11Y": None}
# GLib's log format for warnings and criticals of any domain, e.g.
# "(prog:123): Gtk-CRITICAL **: 10:00:00.000: ..." or "** (prog:1): WARNING **: ...".
_GLIB_WARNINGS = r"(CRITICAL|WARNING) \*\*"
# Qt's default message format, "category: message" ("qt.qpa.xcb: ...") or
# the function's name ("QWidget::setTabOrder: ..."); the library itself
# still logs through GLib. Qt's bridge says so when a client asks after an
# object that has just gone, as clients of any program may: no fault.
_QT_WARNINGS = (r"^(?!qt\.accessibility\.atspi: WARNING Qt AtSpiAdaptor: Accessible invalid)(qt\.[\w.]+|Q\w+::\w+): |"
                + _GLIB_WARNINGS)

# Stands for the program's own file name in a row.
PROGRAM_NAME = "<program>"

# Where the toolkits legitimately differ, one row per toolkit of the table
# of toolkits, by its name. A new toolkit gets one row giving every field below (a value
# left out fails at once); values that are environments map a variable to
# its value, None unsetting it.
#   accessibility       the environment that puts the program on the
#                       accessibility bus (Qt 6: QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
#                       and QT_ACCESSIBILITY=1)
#   warnings            a regular expression matching the stderr lines of
#                       the toolkit's warnings and criticals, which fail a
#                       test (Qt's default message pattern prints
#                       "category: message", e.g. "qt.qpa.xcb: ...", or
#                       "QWidget::setLayout: ...": r"^(qt\.[\w.]+|Q\w+::\w+): ")
#   dpi                 called with a resolution, a context manager for the
#                       programs started inside it to take that as the
#                       screen's (GTK on X11 reads the Xft.dpi resource)
#   scale               the variable giving the windows more device pixels
#                       per pixel (GDK_SCALE, QT_SCALE_FACTOR), or None
#   wayland             None if the program runs under X11 only, else
#                       {"env": the environment choosing the toolkit's Wayland
#                       backend (GDK_BACKEND=wayland, QT_QPA_PLATFORM=wayland),
#                        "seatless": patterns of the stderr lines it writes
#                       under a compositor without an input seat}
#   plain_theme         called with an empty folder, sets up there the
#                       theme of GTK+ 2's plain colours and the desktop font
#                       the same-picture test paints with, and returns the
#                       environment that selects them
#   bus                 how the accessibility bus tells what tests read:
#                       {"positions": "screen" where it tells where an object
#                        is on the screen, "window" where only relative to its
#                        window (GTK 4.8 answers a question for screen
#                        positions with a warning),
#                        "states", "roles", "actions": the state, role and
#                        action names the toolkit reports for the tests' names
#                        where they differ,
#                        "keyless": how it spells the key of an action that
#                        has no mnemonic, "mnemonics": whether it announces a
#                        button's mnemonic as the key of its action, "live":
#                        whether it marks live regions, "text_extents":
#                        whether it tells where a text's characters are,
#                        "press_actions": the actions that press the toolkit's
#                        own buttons and items where they have no "click"
#                        (Qt: "Press", "Toggle"), "state_events": the states
#                        whose changes the bridge announces with an event
#                        (ATK: "pressed"; Qt 6.4's announces a pressed state
#                        of toggle buttons only, as "checked"),
#                        "relations": the relations it tells between a
#                        dialog and the label that describes it ("described-
#                        by" from the dialog, "description-for" from the
#                        label; Qt 6.4 has neither), "own_values": whether a
#                        widget of the program's own (the custom-drawn
#                        scroll bar) tells its value (GTK 4.8 gives the
#                        value interface to its own range widgets alone),
#                        "joined_first": whether
#                        a window shown at start tells its activation only
#                        once the bus's registry has told that the program
#                        joined (GTK 4's layer waits for it; the ATK and Qt
#                        bridges join as the program starts, and on a slow
#                        start, in the sanitizer build, GTK+ 2's told a
#                        window's activation before the registry told)}
#   theme_without_mime  patterns of the lines the toolkit's own theme writes
#                       when the environment hides the MIME database its
#                       pictures are recognised by
#   dialog_paths        for a dialog path of session.PATHS ("native"), the
#                       fields of its DialogPath in which the toolkit's own
#                       dialog follows rules of its own (Qt: its button
#                       order by role, its labels and mnemonics, Escape
#                       answering the button it finds for it, a window
#                       never untitled)
TOOLKITS = {
    "gtk2": {
        "accessibility": _GTK_ACCESSIBILITY,
        "warnings": _GLIB_WARNINGS,
        "dpi": xft_dpi,
        "scale": None,
        "wayland": None,
        "plain_theme": _gtk_plain_theme,
        "theme_without_mime": [],
        "bus": {"positions": "screen", "states": {}, "roles": {}, "actions": {}, "keyless": [""],
                "mnemonics": True, "live": True, "text_extents": True, "press_actions": [],
                "state_events": {"pressed"}, "relations": {"described-by", "description-for"}, "joined_first": False, "own_values": True},
        "dialog_paths": {},
    },
    "gtk3": {
        "accessibility": _GTK_ACCESSIBILITY,
        "warnings": _GLIB_WARNINGS,
        "dpi": xft_dpi,
        "scale": "GDK_SCALE",
        "wayland": {
            # Criticals are not made fatal under the compositor: it offers
            # no input seat and GTK says so.
            "env": {"GDK_BACKEND": "wayland", "G_DEBUG": None},
            "seatless": [r"Gdk-CRITICAL .*gdk_seat_get_\w+: assertion 'GDK_IS_SEAT \(seat\)' failed"],
        },
        "plain_theme": _gtk_plain_theme,
        "theme_without_mime": [r"Gtk-WARNING .*Could not load a pixbuf from /org/gtk/libgtk/theme/"],
        "bus": {"positions": "screen", "states": {}, "roles": {}, "actions": {}, "keyless": [""],
                "mnemonics": True, "live": True, "text_extents": True, "press_actions": [],
                "state_events": {"pressed"}, "relations": {"described-by", "description-for"}, "joined_first": False, "own_values": True},
        "dialog_paths": {},
    },
    "gtk4": {
        "accessibility": _GTK4_ACCESSIBILITY,
        "warnings": _GLIB_WARNINGS,
        "dpi": xft_dpi,
        "scale": "GDK_SCALE",
        "wayland": {
            "env": {"GDK_BACKEND": "wayland", "G_DEBUG": None},
            "seatless": [],
        },
        "plain_theme": _gtk_plain_theme,
        "theme_without_mime": [],
        # GTK 4.8 reports neither "enabled" nor "showing", has no armed state
        # (pressed stands for it) and cannot tell a default button (None),
        # has no icon role, names a widget's own
        # action with its group's prefix and announces Space as the key of
        # every button's click, never a mnemonic; it has no live regions
        # and tells no text's extents.
        "bus": {"positions": "window", "states": {"enabled": "sensitive", "showing": "visible", "armed": "pressed",
                                                "is-default": None},
                "roles": {"icon": "image"}, "actions": {"click": "button.click"},
                "keyless": ["", "<VoidSymbol>", "<Space>"], "mnemonics": False, "live": False,
                "text_extents": False, "press_actions": [], "state_events": {"pressed"},
                "relations": {"described-by"}, "joined_first": True, "own_values": False},
        "dialog_paths": {},
    },
    "qt6": {
        "accessibility": {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1", "NO_AT_BRIDGE": None},
        "warnings": _QT_WARNINGS,
        "dpi": xft_dpi,
        "scale": "QT_SCALE_FACTOR",
        "wayland": {
            # Qt's own title bar starts its EGL buffer integration to learn
            # whether it may draw one, and Mesa's EGL keeps what its unloaded
            # driver allocated to the end (which the sanitizer build reports,
            # nameless): the headless compositor shows none, and Qt Widgets
            # paint in shared memory without it.
            "env": {"QT_QPA_PLATFORM": "wayland", "QT_WAYLAND_DISABLE_WINDOWDECORATION": "1"},
            "seatless": [],
        },
        "plain_theme": _qt_plain_theme,
        "theme_without_mime": [],
        # Qt's roles have no icon, a held button is not "armed" and its
        # bridge (6.4) marks no live regions.
        "bus": {"positions": "screen", "states": {"armed": "pressed"}, "roles": {"icon": "image"}, "actions": {},
                "keyless": [""], "mnemonics": True, "live": False, "text_extents": True,
                "press_actions": ["Press", "Toggle"], "state_events": set(), "relations": set(), "joined_first": False, "own_values": True},
        "dialog_paths": {"native": {
            # Qt's message box orders its buttons by their roles, shows its
            # own labels for the standard ones ("No to All"), and Escape
            # answers the button it takes for the escape: with Yes and No,
            # No.
            "order": ["Yes", "Yes to All", "OK", "Retry", "Ignore", "All", "No", "No to All", "Cancel",
                      "Abort", "Close", "Help"],
            "escape": 7,
            "mnemonics": {"Abort": "", "Retry": "", "Ignore": "", "All": "Alt+A", "No to All": "Alt+O",
                          "Yes to All": "Alt+A"},
            "untitled": PROGRAM_NAME,
        }},
    },
}

_FIELDS = {"accessibility", "warnings", "dpi", "scale", "wayland", "plain_theme", "theme_without_mime",
           "bus", "dialog_paths"}
# The toolkits of the table, by their programs' file names.
TABLE = toolkit_table.by_program()
for _program, _table_row in TABLE.items():
    if _table_row["name"] not in TOOLKITS:
        raise TestFailure(f"toolkits.txt names {_table_row['name']!r}, which has no row in TOOLKITS")
for _name, _row in TOOLKITS.items():
    if set(_row) != _FIELDS:
        raise TestFailure(f"TOOLKITS[{_name!r}]: lacks {sorted(_FIELDS - set(_row))}, "
                          f"has unknown {sorted(set(_row) - _FIELDS)}")


Program = collections.namedtuple("Program", "name path toolkit")


def toolkit_of(path):
    """The row of TOOLKITS for the program at path, by its file name."""
    name = os.path.basename(path)
    if name not in TABLE:
        raise TestFailure(f"{name}: not a program of toolkits.txt (known: {', '.join(TABLE)})")
    return TOOLKITS[TABLE[name]["name"]]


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


@contextlib.contextmanager
def display_dpi(dpi):
    """The screen's resolution as every toolkit's programs started inside
    the block take it."""
    with contextlib.ExitStack() as stack:
        for setting in dict.fromkeys(row["dpi"] for row in TOOLKITS.values()):
            stack.enter_context(setting(dpi))
        yield
