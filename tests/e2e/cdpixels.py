"""What the common drawer paints, as screen pixels: the colours of a
custom-drawn push button and checks of its bevel and focus mark."""

import checks
import xserver

WHITE = (0xFF, 0xFF, 0xFF)
GREY = (0x80, 0x80, 0x80)
LIGHT = (0xF1, 0xEF, 0xE2)  # 0xE2EFF1 as RGB
DARK = (0xAC, 0xA8, 0x99)   # 0x99A8AC as RGB
FACE = (0xEC, 0xE9, 0xD8)   # 0xD8E9EC as RGB
BLACK = (0, 0, 0)

RAISED = (WHITE, GREY, LIGHT, DARK)
SUNKEN = (GREY, WHITE, DARK, LIGHT)


def button_at(picture, left, top):
    """The button whose outer top-left corner is at (left, top), as a
    rectangle read off the picture: its top-left colour runs along the top
    edge and down the left edge, each ending one pixel short of the far
    corner. The size then follows the button's text, whatever the font."""
    colour = picture.pixel(left, top)
    right = next((x for x in range(left, picture.width) if picture.pixel(x, top) != colour), picture.width)
    bottom = next((y for y in range(top, picture.height) if picture.pixel(left, y) != colour), picture.height)
    return xserver.Rect(left, top, right + 1 - left, bottom + 1 - top)


def bevel(shot, colours, what):
    """Every pixel of both bevel rings of a button filling the picture;
    colours: outer top-left, outer bottom-right, inner top-left, inner
    bottom-right."""
    outer_top_left, outer_bottom_right, inner_top_left, inner_bottom_right = colours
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
    checks.check(not wrong, f"{what}: {len(wrong)} bevel pixels differ, first {wrong[:3]}")


def focus_mark(shot):
    """True when the dotted outline from (3, 3) to (W-4, H-4) is there: black
    from the corner on, every other pixel, white between."""
    top = [shot.pixel(x, 3) for x in range(3, shot.width - 4)]
    left = [shot.pixel(3, y) for y in range(3, shot.height - 4)]

    def dotted(run):
        return all(c == (BLACK if i % 2 == 0 else WHITE) for i, c in enumerate(run))
    return dotted(top) and dotted(left)
