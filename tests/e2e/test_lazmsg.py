"""The custom-drawn message dialog opened with "LazMsg", driven by real
pointer and keyboard input: buttons clicked where the layout puts them, Space
and Return, the Tab order, the close box and Escape; the result shows in
Label2 and Label1 stays as it was."""

import harness as h
from cdpixels import RAISED, bevel, focus_mark

TITLE = "DialogTest"
DIALOG_TITLE = "Warning"
BUTTONS = ["Yes", "No", "Cancel"]          # checked in the main window
RESULTS = {"Yes": 6, "No": 7, "Cancel": 2}  # modal results, in layout order
FIRST_BUTTON = (10, 68)
BUTTON_HEIGHT = 25
MIN_BUTTON_WIDTH = 75
BUTTON_GAP = 8


class Session:
    """The program with a Warning dialog of Yes, No and Cancel composed."""

    def __init__(self, app):
        self.app = app
        self.main = app.window(TITLE)
        self.root = app.accessible()
        self.root.find("radio button", "Warning").click()
        for name in BUTTONS:
            box = self.root.find("check box", name)
            box.click()
            h.wait_until(lambda: box.checked, what=f"{name} checked")
        self.lazmsg = self.root.find("push button", "LazMsg")

    def labels(self):
        """The texts of Label1 and Label2 (the result labels, top to bottom)."""
        found = h.by_position(self.root.find_all("label", predicate=lambda n: n.text.startswith("mr=")))
        return [n.text for n in found]

    def open(self):
        """Opens the dialog; returns its window once every button is painted."""
        self.lazmsg.click()
        dialog = self.app.window(DIALOG_TITLE)
        h.wait_until(lambda: len(self.button_rects(dialog)) == len(BUTTONS), what="the dialog's buttons painted")
        return dialog

    def button_rects(self, dialog):
        """Button rectangles in the dialog's client area, from the row the
        layout makes: the first at (10, 68), then each 8 pixels after the
        previous, all 25 high and at least 75 wide. The white top line of a
        raised bevel ends one pixel before the button's right edge; empty
        while the buttons are not painted yet."""
        shot = h.window_shot(dialog)
        y = FIRST_BUTTON[1]
        rects, x = [], FIRST_BUTTON[0]
        for _ in BUTTONS:
            if x + MIN_BUTTON_WIDTH > shot.width or shot.pixel(x, y) != RAISED[0]:
                return []
            right = x
            while right + 1 < shot.width and shot.pixel(right + 1, y) == RAISED[0]:
                right += 1
            width = right + 2 - x
            if width < MIN_BUTTON_WIDTH:
                return []
            rects.append(h.Rect(x, y, width, BUTTON_HEIGHT))
            x += width + BUTTON_GAP
        return rects

    def button_shots(self, dialog):
        origin = h.geometry(dialog)
        return [h.screenshot(h.Rect(origin.x + r.x, origin.y + r.y, r.width, r.height))
                for r in self.button_rects(dialog)]

    def expect_result(self, dialog, mr, what):
        h.wait_window_gone(dialog)
        h.wait_until(lambda: self.labels()[1] == f"mr= {mr}", what=f"Label2 showing {mr} after {what}")
        h.eq(self.labels()[0], "mr=", f"Label1 after {what}")


def test_buttons_clicked_where_the_layout_puts_them():
    with h.App() as app:
        s = Session(app)
        for index, name in enumerate(BUTTONS):
            dialog = s.open()
            rects = s.button_rects(dialog)
            h.eq(len(rects), 3, "buttons in the row")
            h.click(dialog, *rects[index].center)
            s.expect_result(dialog, RESULTS[name], f"clicking {name}")


def test_screenshot_shows_every_button_raised_and_the_first_focused():
    with h.App() as app:
        s = Session(app)
        dialog = s.open()
        h.eq(h.geometry(dialog).height, 103, "dialog height")
        shots = s.button_shots(dialog)
        for i, (name, shot) in enumerate(zip(BUTTONS, shots)):
            h.save_shot(shot, f"lazmsg_{name}.png")
            bevel(shot, RAISED, name)
            h.eq(focus_mark(shot), i == 0, f"focus mark on {name}")
        h.save_shot(h.window_shot(dialog), "lazmsg_dialog.png")
        h.close_window(dialog)
        s.expect_result(dialog, 2, "the close box")


def test_return_and_space_click_the_focused_button():
    with h.App() as app:
        s = Session(app)
        dialog = s.open()
        h.key(dialog, "Return")
        s.expect_result(dialog, RESULTS["Yes"], "Return")
        dialog = s.open()
        h.key(dialog, "Tab")
        h.key(dialog, "space")
        s.expect_result(dialog, RESULTS["No"], "Tab and Space")


def test_tab_walks_the_buttons_in_order_and_escape_does_nothing():
    with h.App() as app:
        s = Session(app)
        dialog = s.open()

        def focused():
            """Index of the one button showing the focus mark, else None."""
            marks = [focus_mark(shot) for shot in s.button_shots(dialog)]
            return marks.index(True) if marks.count(True) == 1 else None

        def focus_other_than(before):
            seen = []
            h.wait_until(lambda: seen.append(focused()) or seen[-1] not in (None, before),
                         what=f"the focus mark leaving button {before}")
            return seen[-1]

        walk = [focus_other_than(None)]
        for _ in range(3):
            h.key(dialog, "Tab")
            walk.append(focus_other_than(walk[-1]))
        h.eq(walk, [0, 1, 2, 0], "focused button index on each Tab")

        h.key(dialog, "Escape")
        # Keys are handled in order: once the Tab after it has moved the
        # focus, Escape has had whatever effect it has.
        h.key(dialog, "Tab")
        h.eq(focus_other_than(0), 1, "focused button after Escape and Tab")
        h.check(h.is_viewable(dialog), "Escape closed the dialog")
        h.eq(s.labels(), ["mr=", "mr="], "labels after Escape")
        h.key(dialog, "Tab", "Return")
        s.expect_result(dialog, RESULTS["Cancel"], "Return on Cancel")


def test_close_box_gives_cancel():
    with h.App() as app:
        s = Session(app)
        dialog = s.open()
        h.close_window(dialog)
        s.expect_result(dialog, 2, "the close box")
        h.check(app.running(), "the program ended with the dialog")


if __name__ == "__main__":
    h.run_tests()
