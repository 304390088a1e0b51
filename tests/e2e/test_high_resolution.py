"""The main window and the custom dialog at 96, 120, 144 and 192 dpi: every
control holds its text, no two controls overlap, and each window holds all
of its controls and lies on the screen. At 96 dpi the designed geometry
stands unchanged."""

import os
import shutil
import subprocess
import tempfile

import harness as h
from session import BITMAP_CLOSE_NAME, DRAWN_CLOSE_NAME, PATHS, TITLE, Session

RESOLUTIONS = [96, 120, 144, 192]
GROUP_ITEMS = {"Dialog Type": "radio button", "Dialog Buttons": "check box"}
DIALOG_BUTTONS = ["Yes", "No", "Cancel"]


def scaled(length, dpi):
    """A 96-dpi design length at dpi, rounded to nearest with halves to even."""
    return round(length * dpi / 96)


def check_main_window(app, dpi):
    wid = app.window(TITLE)
    root = app.accessible()
    frame = h.geometry(wid)
    what = f"{dpi} dpi"
    h.eq((frame.width, frame.height), (scaled(640, dpi), scaled(480, dpi)), f"{what}: window size")
    h.check(h.screen_rect().contains(frame), f"{what}: window {frame} off the screen")
    if dpi == 96:
        h.eq((frame.x, frame.y), (349, 317), "designed position")

    window = root.find("frame", TITLE)
    controls = [n for n in window.walk() if n.role in ("push button", "radio button", "check box", "label", "text")
                and n.showing]
    for n in controls:
        h.check(frame.contains(n.extents), f"{what}: {n!r} {n.extents} outside the window {frame}")
    h.expect_texts_inside(controls, what)

    groups = [window.find("panel", name)
              for name in ("Dialog Type", "Dialog Buttons", "Caption and Text", "Dialog Options")]
    loose = [n for n in controls if n.role in ("push button", "label") and n.name in ("Message", "LazMsg", "mr=", BITMAP_CLOSE_NAME, DRAWN_CLOSE_NAME)
             and not any(g.extents.contains(n.extents) for g in groups)]
    h.expect_apart(groups + loose, what)
    for name, role in GROUP_ITEMS.items():
        group = window.find("panel", name)
        items = group.find_all(role)
        for item in items:
            h.check(group.extents.contains(item.extents), f"{what}: {item!r} outside {name}")
        h.expect_apart(items, f"{what}, {name}")
    options = groups[-1]
    # GTK 4 tells a check box's text as a label inside it.
    fields = [n for n in options.walk() if n.role in ("label", "text", "check box") and n.showing
              and n.parent.role != "check box"]
    for n in fields:
        h.check(options.extents.contains(n.extents), f"{what}: {n!r} outside the dialog options")
    h.expect_apart(fields, f"{what}, dialog options")
    app.save_shot(h.window_shot(wid), f"main_window_{dpi}dpi.png")


def leading_mark(shot):
    """Width and height of the first mark from the left of a control's
    picture (a check box's box, a radio mark, a button's glyph): the first
    run of columns holding pixels far from the picture's most common colour."""
    background = max(shot.colors().items(), key=lambda kv: kv[1])[0]

    def ink(x, y):
        return sum(abs(a - b) for a, b in zip(shot.pixel(x, y), background)) > 90
    columns = [any(ink(x, y) for y in range(shot.height)) for x in range(shot.width)]
    h.check(any(columns), "no mark in the picture")
    start = end = columns.index(True)
    while end < shot.width and columns[end]:
        end += 1
    rows = [y for y in range(shot.height) if any(ink(x, y) for x in range(start, end))]
    return end - start, rows[-1] - rows[0] + 1


def marks(app, dpi):
    """The sizes of an unticked check box's box, an unselected radio mark
    and the bitmap (lower) Close button's glyph."""
    root = app.accessible()
    close = root.find("push button", BITMAP_CLOSE_NAME).extents
    inset = scaled(4, dpi)  # inside the button's bevel
    glyph = h.Rect(close.x + inset, close.y + inset, close.width // 2 - inset, close.height - 2 * inset)
    return {"check box": leading_mark(h.screenshot(root.find("check box", "No").extents)),
            "radio mark": leading_mark(h.screenshot(root.find("radio button", "Error").extents)),
            "Close glyph": leading_mark(h.screenshot(glyph))}


def check_marks_scaled(at_96, found, dpi):
    """Boxes, marks and glyphs grow with the resolution as the text does:
    the theme's size at 96 dpi, scaled (give or take the rounding, and the
    soft edges of an image scaled smoothly)."""
    for name, (width, height) in found.items():
        expected = (width96 * dpi / 96 for width96 in at_96[name])
        for length, want in zip((width, height), expected):
            h.check(abs(length - want) <= max(2, want * 0.08),
                    f"{dpi} dpi: {name} {width}x{height}, not {at_96[name]} scaled")


def check_custom_dialog(app, dpi):
    what = f"{dpi} dpi dialog"
    s = Session(app, "Warning", DIALOG_BUTTONS)
    s.set_message("Typography: gjpqy, descenders included")
    dialog = s.open(PATHS["custom"])
    wid = dialog.wid
    buttons = [dialog.button(name) for name in DIALOG_BUTTONS]
    frame = h.geometry(wid)
    h.check(h.screen_rect().contains(frame), f"{what}: {frame} off the screen")
    parts = [dialog.node.find("icon"), dialog.node.find("label"), *buttons]
    for n in parts:
        h.check(frame.contains(n.extents), f"{what}: {n!r} {n.extents} outside {frame}")
    h.expect_apart(parts, what)
    h.expect_texts_inside(parts, what)
    for b in buttons:
        h.check(b.extents.width >= scaled(75, dpi) and b.extents.height >= scaled(25, dpi),
                f"{what}: {b!r} {b.extents} below the scaled minimum")
    app.save_shot(h.window_shot(wid), f"custom_dialog_{dpi}dpi.png")
    buttons[1].click()
    h.wait_window_gone(wid)


def dialog_shot(program, path, env, xft=96):
    with h.display_dpi(xft):
        done = h.run_to_end(program.path, ["--custom", "--type", "warning", "--buttons", "yes,no", "--text",
                                           "Typography: gjpqy", "--screenshot", path], env=env)
    h.eq(done.status, 0, f"screenshot ({done.stderr})")
    return h.load_png(path)


def doubled_pixels_only(picture, rect):
    """Whether every 2x2 block inside rect is one colour: a 1x picture
    enlarged, not one painted at twice the density."""
    for y in range(rect.y, rect.y + rect.height, 2):
        for x in range(rect.x, rect.x + rect.width, 2):
            p = picture.pixel(x, y)
            if p != picture.pixel(x + 1, y) or p != picture.pixel(x, y + 1):
                return False
    return True


class WindowScale(h.ProgramTest):
    """GTK 3's integer window scale (GDK_SCALE=2): the custom dialog is
    painted at the device's density, its icon as at 192 dpi."""

    def test_custom_dialog_at_scale_two(self):
        if not self.program.toolkit["scale"]:
            self.skipTest(f"{self.program.name} has no window scale")
        path = os.path.join(tempfile.mkdtemp(prefix="dt-scale-"), "shot.png")
        self.addCleanup(shutil.rmtree, os.path.dirname(path), True)
        scaled_shot = dialog_shot(self.program, path, {self.program.toolkit["scale"]: "2"})
        at_192 = dialog_shot(self.program, path, {}, xft=192)
        icon = h.Rect(scaled(10, 192), scaled(10, 192), scaled(32, 192), scaled(32, 192))
        h.check(scaled_shot.crop(*icon.as_tuple()).rgb == at_192.crop(*icon.as_tuple()).rgb, "the icon as at 192 dpi")
        text = h.Rect(scaled(66, 192), scaled(10, 192), 120, 24)
        h.check(not doubled_pixels_only(scaled_shot, text), "the message is a 1x picture enlarged")


class HighResolution(h.ProgramTest):
    def test_every_resolution(self):
        at_96 = None
        for dpi in RESOLUTIONS:
            with h.display_dpi(dpi), self.start() as app:
                check_main_window(app, dpi)
                found = marks(app, dpi)
                at_96 = at_96 or found
                check_marks_scaled(at_96, found, dpi)
                check_custom_dialog(app, dpi)


if __name__ == "__main__":
    h.main()
