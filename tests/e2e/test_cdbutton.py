"""The main window's custom-drawn Close button under real pointer and keyboard
input: its pixels at rest, held down, let go outside and focused, and Space
ending the program."""

import os

import harness as h

TITLE = "DialogTest"
BUTTON = h.Rect(537, 369, 75, 25)  # in the window's client area
RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

WHITE = (0xFF, 0xFF, 0xFF)
GREY = (0x80, 0x80, 0x80)
LIGHT = (0xF1, 0xEF, 0xE2)  # 0xE2EFF1 as RGB
DARK = (0xAC, 0xA8, 0x99)   # 0x99A8AC as RGB
FACE = (0xEC, 0xE9, 0xD8)   # 0xD8E9EC as RGB
BLACK = (0, 0, 0)


def button_shot(wid, name):
    window = h.geometry(wid)
    shot = h.screenshot(h.Rect(window.x + BUTTON.x, window.y + BUTTON.y, BUTTON.width, BUTTON.height))
    h.save_shot(shot, name)
    return shot


def wait_shot(wid, name, corner, what):
    """The button's picture once its top-left pixel has the given colour."""
    return h.wait_until(lambda: (lambda s: s if s.pixel(0, 0) == corner else None)(button_shot(wid, name)),
                        what=what)


def bevel(shot, outer_top_left, outer_bottom_right, inner_top_left, inner_bottom_right, what):
    """Every pixel of both bevel rings of a 75 by 25 button."""
    w, hgt = shot.width, shot.height
    expected = {}
    for x in range(w - 1):
        expected[(x, 0)] = outer_top_left
    for y in range(hgt - 1):
        expected[(0, y)] = outer_top_left
    for x in range(w):
        expected[(x, hgt - 1)] = outer_bottom_right
    for y in range(hgt):
        expected[(w - 1, y)] = outer_bottom_right
    for x in range(1, w - 2):
        expected[(x, 1)] = inner_top_left
    for y in range(1, hgt - 2):
        expected[(1, y)] = inner_top_left
    for x in range(1, w - 2):
        expected[(x, hgt - 2)] = inner_bottom_right
    for y in range(1, hgt - 1):
        expected[(w - 2, y)] = inner_bottom_right
    wrong = [(p, shot.pixel(*p), c) for p, c in expected.items() if shot.pixel(*p) != c]
    h.check(not wrong, f"{what}: {len(wrong)} bevel pixels differ, first {wrong[:3]}")


def glyph_position(shot):
    """Where the close glyph's opaque 14 by 14 inside sits (its image's pixel
    (1, 1)); the image's outer ring is transparent."""
    glyph = h.load_png(os.path.join(RESOURCES, "btn_close.png"))
    inside = [(x, y, glyph.pixel(x, y)) for y in range(1, 15) for x in range(1, 15)]
    found = [(ox, oy) for oy in range(shot.height - 14) for ox in range(shot.width - 14)
             if all(shot.pixel(ox + x - 1, oy + y - 1) == c for x, y, c in inside)]
    h.eq(len(found), 1, "places where the close glyph shows")
    return found[0]


def caption_ink(shot, left):
    """Dark caption pixels right of the glyph."""
    return sum(1 for y in range(2, shot.height - 2) for x in range(left, shot.width - 2)
               if max(shot.pixel(x, y)) < 0x60)


def focus_mark(shot):
    """The dotted outline from (3, 3) to (71, 21): black from the corner on,
    every other pixel, white between."""
    top = [shot.pixel(x, 3) for x in range(3, 71)]
    left = [shot.pixel(3, y) for y in range(3, 21)]
    dotted = lambda run: all(c == (BLACK if i % 2 == 0 else WHITE) for i, c in enumerate(run))
    return dotted(top) and dotted(left)


def test_close_button_pressed_released_outside_focused_then_space_ends_the_program():
    with h.App() as app:
        wid = app.window(TITLE)
        window = h.geometry(wid)
        centre = (window.x + BUTTON.x + BUTTON.width // 2, window.y + BUTTON.y + BUTTON.height // 2)

        rest = wait_shot(wid, "cdbutton_rest.png", WHITE, "the button painted")
        bevel(rest, WHITE, GREY, LIGHT, DARK, "at rest")
        gx, gy = glyph_position(rest)
        h.eq(gy, 6, "glyph top (image row 1)")
        h.check(caption_ink(rest, gx + 15 + 5) > 15, "no caption pixels right of the glyph")
        h.check(not focus_mark(rest), "focus mark before the button has the focus")
        h.eq(rest.pixel(2, 2), FACE, "face")

        h.focus(wid)  # what a window manager does for the window clicked in
        h.move_to(*centre)
        h.press(1)
        held = wait_shot(wid, "cdbutton_held.png", GREY, "the pressed look")
        bevel(held, GREY, WHITE, DARK, LIGHT, "held down")
        h.eq(glyph_position(held), (gx + 1, gy + 1), "glyph while held")
        h.check(not focus_mark(held), "focus mark while held")

        h.move_to(centre[0], window.y + BUTTON.y + BUTTON.height + 20)  # below it, still in the window
        h.release(1)
        let_go = wait_shot(wid, "cdbutton_focused.png", WHITE, "the raised look after letting go outside")
        h.check(app.running(), "letting go outside the button clicked it")
        bevel(let_go, WHITE, GREY, LIGHT, DARK, "after letting go outside")
        h.eq(glyph_position(let_go), (gx, gy), "glyph after letting go")
        h.check(focus_mark(let_go), "no dotted focus mark on the focused button")

        h.key(wid, "space")
        app.expect_exit(0)


if __name__ == "__main__":
    h.run_tests()
