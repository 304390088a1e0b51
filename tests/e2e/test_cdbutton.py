"""The main window's custom-drawn Close button under real pointer and keyboard
input: its pixels at rest, held down, let go outside and focused, and Space
ending the program."""

import os

import harness as h
from session import TITLE
from cdpixels import FACE, GREY, RAISED, SUNKEN, WHITE, bevel, focus_mark

BUTTON = h.Rect(537, 369, 75, 25)  # in the window's client area
RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")


def button_shot(app, wid, name):
    window = h.geometry(wid)
    shot = h.screenshot(h.Rect(window.x + BUTTON.x, window.y + BUTTON.y, BUTTON.width, BUTTON.height))
    app.save_shot(shot, name)
    return shot


def wait_shot(app, wid, name, corner, what):
    """The button's picture once its top-left pixel has the given colour."""
    return h.wait_until(lambda: (lambda s: s if s.pixel(0, 0) == corner else None)(button_shot(app, wid, name)),
                        what=what)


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


class CustomDrawnButton(h.ProgramTest):
    def test_close_button_pressed_released_outside_focused_then_space_ends_the_program(self):
        with self.start() as app:
            wid = app.window(TITLE)
            window = h.geometry(wid)
            centre = (window.x + BUTTON.x + BUTTON.width // 2, window.y + BUTTON.y + BUTTON.height // 2)

            rest = wait_shot(app, wid, "cdbutton_rest.png", WHITE, "the button painted")
            bevel(rest, RAISED, "at rest")
            gx, gy = glyph_position(rest)
            h.eq(gy, 6, "glyph top (image row 1)")
            h.check(caption_ink(rest, gx + 15 + 5) > 15, "no caption pixels right of the glyph")
            h.check(not focus_mark(rest), "focus mark before the button has the focus")
            h.eq(rest.pixel(2, 2), FACE, "face")

            h.focus(wid)  # what a window manager does for the window clicked in
            h.move_to(*centre)
            h.press(1)
            held = wait_shot(app, wid, "cdbutton_held.png", GREY, "the pressed look")
            bevel(held, SUNKEN, "held down")
            h.eq(glyph_position(held), (gx + 1, gy + 1), "glyph while held")
            h.check(not focus_mark(held), "focus mark while held")

            h.move_to(centre[0], window.y + BUTTON.y + BUTTON.height + 20)  # below it, still in the window
            h.release(1)
            let_go = wait_shot(app, wid, "cdbutton_focused.png", WHITE, "the raised look after letting go outside")
            h.check(app.running(), "letting go outside the button clicked it")
            bevel(let_go, RAISED, "after letting go outside")
            h.eq(glyph_position(let_go), (gx, gy), "glyph after letting go")
            h.check(focus_mark(let_go), "no dotted focus mark on the focused button")

            h.key(wid, "space")
            app.expect_exit(0)


if __name__ == "__main__":
    h.main()
