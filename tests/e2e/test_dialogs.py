"""Both dialogs the main window opens, the custom-drawn one behind "LazMsg"
and the toolkit's own behind "Message", driven by real pointer and keyboard
input: their titles and literal messages, their buttons where they are laid
out, the answer of each button, Return, Escape and the close box. The answer
shows in the path's result label and the other label stays as it was."""

from Xlib import X, Xatom, Xutil
from Xlib.error import BadWindow

import harness as h
from toolkits import PROGRAM_NAME
from cdpixels import RAISED, bevel, focus_mark
from session import (CANCEL, CHECK_ITEMS, CUSTOM_BOTTOM_MARGIN, CUSTOM_BUTTON_GAP, CUSTOM_ICON, CUSTOM_MIN_BUTTON,
                     CUSTOM_ROW_BELOW_ICON, PATHS, RESULTS, Session)

WARNING_BUTTONS = ["Yes", "No", "Cancel"]


# Stands for the program's file name, the application's title.
PROGRAM = object()
UNTITLED = object()


def popups():
    """The shown windows no window manager places (menus, tooltips)."""
    shown = set()
    for w in h.x_display().screen().root.query_tree().children:
        try:
            attributes = w.get_attributes()
        except BadWindow:  # gone since the tree was read (a toolkit's short-lived window)
            continue
        if attributes.override_redirect and attributes.map_state == X.IsViewable:
            shown.add(w.id)
    return shown


class BothDialogs(h.ProgramTest):
    """Each test once per dialog path; where the paths differ, the path says so."""

    variants = {"path": PATHS}

    def test_title_type_and_message_shown_as_given(self):
        cases = [
            # dialog type, buttons ticked, caption typed, message typed,
            # buttons shown, the default the prompt picks,
            # {path: (window title, accessible name)}; PROGRAM: the program's own name,
            # UNTITLED: the path's title of an untitled dialog
            (None, [], None, None, ["OK"], "OK",
             {"custom": (UNTITLED, UNTITLED), "native": (UNTITLED, "Information")}),
            ("Warning", ["Yes", "No"], None, None, ["Yes", "No"], "Yes",
             {"custom": ("Warning", "Warning"), "native": ("Warning", "Warning")}),
            ("Error", ["OK"], "My own caption", "<b>x</b> & y", ["OK"], "OK",
             {"custom": ("My own caption", "My own caption"), "native": ("My own caption", "Error")}),
        ]
        for dialog_type, ticked, caption, message, shown, default, names in cases:
            untitled = self.path.untitled
            names = {path: tuple(untitled if n is UNTITLED else n for n in pair) for path, pair in names.items()}
            names = {path: tuple(self.program.name if n in (PROGRAM, PROGRAM_NAME) else n for n in pair)
                     for path, pair in names.items()}
            with self.subTest(dialog_type=dialog_type, caption=caption), self.start() as app:
                s = Session(app, dialog_type, ticked)
                if caption is not None:
                    s.type_into(0, caption)
                if message is not None:
                    s.type_into(1, message)
                dialog = s.open(self.path)
                h.eq((dialog.title, dialog.node.name), names[self.path.name], "title and accessible name")
                h.eq(dialog.message(), message or "Message text here", "message")
                h.eq(dialog.names(), self.path.left_to_right(shown), "buttons from left to right")
                h.eq([b.name for b in dialog.buttons() if b.has("is-default")], dialog.expected_defaults(self.path, default),
                     "default buttons")
                app.save_shot(h.window_shot(dialog.wid), f"dialog_{self.path.name}_{dialog_type}.png")
                dialog.button(shown[0]).click()
                s.expect_result(self.path, dialog, RESULTS[shown[0]], f"clicking {shown[0]}")

    def test_every_button_answers_its_result_from_one_row(self):
        with self.start() as app:
            s = Session(app, buttons=CHECK_ITEMS)
            dialog = s.open(self.path)
            buttons = dialog.buttons()
            h.eq([b.name for b in buttons], self.path.order, "buttons from left to right")
            h.eq(len({b.extents.y for b in buttons}), 1, "rows of buttons")
            h.eq([b.name for b in buttons if b.has("is-default")], dialog.expected_defaults(self.path, "Yes"),
                 "default buttons")
            h.eq({b.name: b.key_binding for b in buttons if b.name in self.path.mnemonics},
                 dialog.expected_mnemonics(self.path), "mnemonic keys of the captioned buttons")
            app.save_shot(h.window_shot(dialog.wid), f"dialog_{self.path.name}_all_buttons.png")
            h.close_window(dialog.wid)
            s.expect_result(self.path, dialog, CANCEL, "the close box")

            for name in self.path.order:
                dialog = s.open(self.path)
                dialog.button(name).click()
                if name == "Help" and not self.path.help_answers:
                    self.expect_still_open(s, dialog, "clicking Help")
                    h.close_window(dialog.wid)
                    s.expect_result(self.path, dialog, CANCEL, "the close box after Help")
                else:
                    s.expect_result(self.path, dialog, RESULTS[name], f"clicking {name}")

    def test_return_answers_yes_escape_and_close_box_cancel_or_nothing(self):
        # No Cancel button: Escape and the close box answer Cancel all the same.
        with self.start() as app:
            s = Session(app, "Warning", ["Yes", "No"])
            dialog = s.open(self.path)
            h.key(dialog.wid, "Return")
            s.expect_result(self.path, dialog, RESULTS["Yes"], "Return")

            dialog = s.open(self.path)
            h.key(dialog.wid, "Escape")
            if self.path.escape is None:
                self.expect_still_open(s, dialog, "Escape")
                h.close_window(dialog.wid)
                s.expect_result(self.path, dialog, CANCEL, "the close box")
            else:
                s.expect_result(self.path, dialog, self.path.escape, "Escape")
                dialog = s.open(self.path)
                h.close_window(dialog.wid)
                s.expect_result(self.path, dialog, CANCEL, "the close box")
            h.check(app.running(), "the program ended with the dialog")

    def test_the_answer_tells_its_meaning_to_those_who_ask(self):
        """The result label shows "mr= 7"; its accessible description (read
        by expect_result) and its tooltip name the result, mrNo."""
        with self.start() as app:
            s = Session(app, "Warning", ["Yes", "No"])
            dialog = s.open(self.path)
            dialog.button("No").click()
            s.expect_result(self.path, dialog, RESULTS["No"], "clicking No")
            before = popups()
            h.move_to(*self.path.result_of(s.result_labels).extents.center)
            h.wait_until(lambda: popups() - before, what="a tooltip over the result label")

    @staticmethod
    def expect_still_open(s, dialog, what):
        """After `what`, the dialog still answers input: a Tab moves the focus
        on (keys are handled in order, so whatever `what` did is done) and no
        result is shown."""
        def focused():
            try:
                return [b.name for b in dialog.buttons() if b.has("focused")]
            except h.GLib.Error:  # its accessible objects went with it
                raise h.TestFailure(f"{what} closed the dialog") from None

        before = focused()
        h.key(dialog.wid, "Tab")
        h.wait_until(lambda: focused() != before, what=f"the focus moving after {what}")
        h.check(h.is_viewable(dialog.wid), f"{what} closed the dialog")
        h.eq(s.labels(), dialog.labels_before, f"labels after {what}")


class CustomDialogPainting(h.ProgramTest):
    """What our own drawer paints in the custom dialog: the buttons where
    they take clicks, raised, the focus mark on the focused one only, and
    the dialog ending just below the row."""

    path = PATHS["custom"]

    def open(self, s):
        """The dialog once every button is painted raised where it says it is."""
        dialog = s.open(self.path)
        h.wait_until(lambda: len(self.button_shots(dialog)) == len(WARNING_BUTTONS) and all(
            shot.pixel(0, 0) == RAISED[0] for shot in self.button_shots(dialog)),
            what="the dialog's buttons painted")
        return dialog

    @staticmethod
    def button_shots(dialog):
        return [h.screenshot(b.extents) for b in dialog.buttons()]

    def test_a_dialog_window_for_its_opener_that_keeps_its_size(self):
        """What a window manager reads of the dialog: a dialog, transient
        for the main window that opened it, its smallest and largest size
        the size it has (so no resize, maximise or minimise is offered)."""
        with self.start() as app:
            s = Session(app, "Warning", WARNING_BUTTONS)
            dialog = self.open(s)
            window = h.x_display().create_resource_object("window", dialog.wid)
            atom = h.x_display().intern_atom
            kinds = window.get_full_property(atom("_NET_WM_WINDOW_TYPE"), Xatom.ATOM)
            h.eq(kinds.value[0] if kinds else None, atom("_NET_WM_WINDOW_TYPE_DIALOG"), "window type")
            opener = window.get_wm_transient_for()
            h.eq(opener.id if opener else None, s.main, "transient for")
            hints = window.get_wm_normal_hints()
            size = h.geometry(dialog.wid)
            h.check(hints.flags & Xutil.PMinSize and hints.flags & Xutil.PMaxSize, f"size hints {hints}")
            h.eq((hints.min_width, hints.min_height, hints.max_width, hints.max_height),
                 (size.width, size.height) * 2, "smallest and largest size")
            dialog.button("No").click()
            s.expect_result(self.path, dialog, RESULTS["No"], "clicking No")

    def test_buttons_painted_raised_in_a_row_below_the_icon_with_the_first_focused(self):
        with self.start() as app:
            s = Session(app, "Warning", WARNING_BUTTONS)
            dialog = self.open(s)
            window = h.geometry(dialog.wid)
            icon = dialog.node.find("icon").extents
            h.eq(h.Rect(icon.x - window.x, icon.y - window.y, icon.width, icon.height), CUSTOM_ICON, "icon's place")
            row = [b.extents for b in dialog.buttons()]
            h.eq((row[0].x, row[0].y), (icon.x, icon.y + icon.height + CUSTOM_ROW_BELOW_ICON),
                 "first button's place below the icon")
            h.eq([b.x - (a.x + a.width) for a, b in zip(row, row[1:])], [CUSTOM_BUTTON_GAP] * (len(row) - 1),
                 "gaps between the buttons")
            h.eq([r.y for r in row], [row[0].y] * len(row), "tops of the buttons")
            min_width, min_height = CUSTOM_MIN_BUTTON
            for name, r in zip(WARNING_BUTTONS, row):
                h.check(r.width >= min_width and r.height >= min_height, f"{name}: {r} below the smallest button")
            h.eq(window.y + window.height, row[0].y + row[0].height + CUSTOM_BOTTOM_MARGIN,
                 "bottom edge of the dialog below the buttons")
            for i, (name, shot) in enumerate(zip(WARNING_BUTTONS, self.button_shots(dialog))):
                app.save_shot(shot, f"lazmsg_{name}.png")
                bevel(shot, RAISED, name)
                h.eq(focus_mark(shot), i == 0, f"focus mark on {name}")
            app.save_shot(h.window_shot(dialog.wid), "lazmsg_dialog.png")

    def test_tab_walks_the_focus_mark_along_the_row_and_space_clicks(self):
        with self.start() as app:
            s = Session(app, "Warning", WARNING_BUTTONS)
            dialog = self.open(s)

            def focused():
                """Index of the one button showing the focus mark, else None."""
                marks = [focus_mark(shot) for shot in self.button_shots(dialog)]
                return marks.index(True) if marks.count(True) == 1 else None

            def focus_other_than(before):
                seen = []
                h.wait_until(lambda: seen.append(focused()) or seen[-1] not in (None, before),
                             what=f"the focus mark leaving button {before}")
                return seen[-1]

            walk = [focus_other_than(None)]
            for _ in range(3):
                h.key(dialog.wid, "Tab")
                walk.append(focus_other_than(walk[-1]))
            h.eq(walk, [0, 1, 2, 0], "focused button index on each Tab")
            h.key(dialog.wid, "Tab", "space")
            s.expect_result(self.path, dialog, RESULTS["No"], "Tab and Space")
            dialog = self.open(s)
            h.key(dialog.wid, "Tab", "Tab", "Return")
            s.expect_result(self.path, dialog, RESULTS["Cancel"], "Tab, Tab and Return")

    def test_arrows_move_between_the_buttons(self):
        with self.start() as app:
            s = Session(app, "Warning", WARNING_BUTTONS)
            for keys, answer in [(["Right"], WARNING_BUTTONS[1]), (["Right", "Right", "Left"], WARNING_BUTTONS[1])]:
                dialog = self.open(s)
                h.key(dialog.wid, *keys, "Return")
                s.expect_result(self.path, dialog, RESULTS[answer], f"{', '.join(keys)} and Return")


if __name__ == "__main__":
    h.main()
