"""The toolkit boundary: outside lcl/interfaces/, no source includes a
toolkit or layer header, none calls GTK, GDK (GdkPixbuf aside) or ATK, and
none drives GLib's main loop (sources, idles, timeouts, contexts): the
event loop is the layer's service, so a toolkit whose loop is not GLib's
can serve the library.

Usage: check_boundary.py SOURCE_ROOT. Prints every offending line and exits
1 when there is one. The detector checks itself first on a table of lines,
so that a loosened pattern fails here instead of letting the rule erode.
"""
import pathlib
import re
import sys

# Directories whose files belong to the library's core or to the program.
CHECKED_DIRS = ("lcl", "app")
SOURCE_SUFFIXES = (".h", ".cpp")

FORBIDDEN_INCLUDE = re.compile(
    r'^\s*#\s*include\s*[<"]\s*(gtk/|gdk/|atk/|X11/|cairo-xlib|lcl/interfaces/)')
FORBIDDEN_CALL = re.compile(
    r"\b(gtk_\w*|gdk_(?!pixbuf_)\w*|atk_\w*|g_(idle|timeout|source|main_context|main_loop|child_watch)_\w*)\s*\(")

SELF_TEST = [
    ("#include <gtk/gtk.h>", True),
    ('#include "lcl/interfaces/gtk2-gtk3/gtkint.h"', True),
    ("#  include <X11/Xlib.h>", True),
    ("#include <gdk/gdkkeysyms.h>", True),
    ("#include <atk/atk.h>", True),
    ("#include <cairo-xlib.h>", True),
    ("  gtk_widget_show(w);", True),
    ("x = gdk_screen_get_default ();", True),
    ("atk_object_set_name(a, n);", True),
    ("g_idle_add(f, nullptr);", True),
    ("id = g_timeout_add_seconds(1, f, d);", True),
    ("g_source_remove(id);", True),
    ("g_main_context_iteration(nullptr, TRUE);", True),
    ("g_main_loop_run(loop);", True),
    ('const char* d = g_getenv("DISPLAY");', False),
    ("#include <gdk-pixbuf/gdk-pixbuf.h>", False),
    ("GdkPixbuf* p = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, w, h);", False),
    ("#include <pango/pangocairo.h>", False),
    ("// gtk_widget_show(w) in a comment", False),
    ('Fail("gtk_init failed");', False),
    ("int my_gtk_count(int);", False),
]


def code_only(line, in_block):
    """The line without comments and string literals; whether a block comment is still open."""
    out = []
    i = 0
    while i < len(line):
        if in_block:
            end = line.find("*/", i)
            if end < 0:
                return "".join(out), True
            i, in_block = end + 2, False
        elif line.startswith("//", i):
            break
        elif line.startswith("/*", i):
            in_block, i = True, i + 2
        elif line[i] == '"' and not FORBIDDEN_INCLUDE.match(line):
            end = i + 1
            while end < len(line) and line[end] != '"':
                end += 2 if line[end] == "\\" else 1
            out.append('""')
            i = end + 1
        else:
            out.append(line[i])
            i += 1
    return "".join(out), in_block


def offends(code):
    return bool(FORBIDDEN_INCLUDE.match(code) or FORBIDDEN_CALL.search(code))


def self_test():
    wrong = [line for line, expected in SELF_TEST if offends(code_only(line, False)[0]) != expected]
    for line in wrong:
        print(f"check_boundary: the detector misjudges: {line}")
    return not wrong


def offences(root):
    for directory in CHECKED_DIRS:
        for path in sorted((root / directory).glob("*")):
            if path.suffix not in SOURCE_SUFFIXES:
                continue
            in_block = False
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                code, in_block = code_only(line, in_block)
                if offends(code):
                    yield f"{path.relative_to(root)}:{number}: {line.strip()}"


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    if not self_test():
        return 1
    found = list(offences(pathlib.Path(sys.argv[1])))
    for line in found:
        print(line)
    if found:
        print("check_boundary: only lcl/interfaces/ may reach the toolkit; go through WidgetSet (lcl/port/interfacebase.h)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
