"""The toolkit's native message dialog opened with "Message", driven by real
pointer and keyboard input: its title, its buttons where GTK lays them out,
the default button, Escape and the close box, and the literal message; the
result shows in Label1 and Label2 stays as it was.

A GtkMessageDialog's accessible name is its message type, not its title, so
titles are read from X. Its buttons come in tree order, so they are sorted by
their place on the screen."""

import harness as h

TITLE = "DialogTest"
CHECK_ITEMS = ["Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All",
               "NoToAll", "YesToAll", "Help", "Close"]
# With every button requested, from right to left. GTK's action area places
# buttons left to right in the order they were added, and the prompt adds
# them last to first; Help is a secondary button and goes to the far left.
ALL_RIGHT_TO_LEFT = ["Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All",
                     "No to all", "Yes to All", "Close"]
HELP = "Help"
# The answer of each button as Label1 shows it.
RESULTS = {"Yes": 6, "No": 7, "OK": 1, "Cancel": 2, "Abort": 3, "Retry": 4, "Ignore": 5,
           "All": 8, "No to all": 9, "Yes to All": 10, "Help": 0, "Close": 11}
CANCEL = RESULTS["Cancel"]
# Buttons labelled from their captions rather than stock items, with the
# mnemonic their caption's ampersand becomes ("Abort" and "No to all" have none).
CAPTION_MNEMONICS = {"Abort": "", "Retry": "<Alt>r", "Ignore": "<Alt>i", "All": "<Alt>a",
                     "No to all": "", "Yes to All": "<Alt>a"}


class Dialog:
    """One native message dialog: its X window and its accessible."""

    def __init__(self, wid, node):
        self.wid, self.node = wid, node

    @property
    def title(self):
        return h.window_title(self.wid)

    def buttons(self):
        return h.left_to_right(self.node.find_all("push button"))

    def names(self):
        return [b.name for b in self.buttons()]

    def button(self, name):
        return self.node.find("push button", name)

    def message(self):
        return self.node.find("label", predicate=lambda n: n.showing).text


class Session:
    """The program with a dialog composed in the main window."""

    def __init__(self, app, dialog_type=None, buttons=()):
        self.app = app
        self.main = app.window(TITLE)
        self.root = app.accessible()
        if dialog_type:
            item = self.root.find("radio button", dialog_type)
            item.click()
            h.wait_until(lambda: item.checked, what=f"{dialog_type} selected")
        for name in buttons:
            box = self.root.find("check box", name)
            box.click()
            h.wait_until(lambda: box.checked, what=f"{name} checked")

    def edit(self, index, text):
        """Replaces the text of the caption (0) or message (1) edit by typing."""
        group = self.root.find("panel", "Caption and Text")
        field = h.by_position(group.find_all("text"))[index]
        field.click()
        h.key(self.main, "ctrl+a")
        h.type_text(self.main, text)
        h.wait_until(lambda: field.text == text, what=f"edit holding {text!r}")

    def labels(self):
        """The texts of Label1 and Label2 (the result labels, top to bottom)."""
        found = h.by_position(self.root.find_all("label", predicate=lambda n: n.text.startswith("mr=")))
        return [n.text for n in found]

    def open(self):
        """Clicks "Message" and returns the dialog once its buttons are placed."""
        known = self.app.windows()
        self.root.find("push button", "Message").click()
        wid = self.app.new_window(known)
        node = self.root.wait_find("alert", predicate=lambda n: n.showing)
        dialog = Dialog(wid, node)
        h.wait_until(lambda: all(b.extents.width > 0 for b in dialog.buttons()),
                     what="the dialog's buttons placed")
        return dialog

    def expect_result(self, dialog, mr, what):
        h.wait_window_gone(dialog.wid)
        h.wait_until(lambda: self.labels()[0] == f"mr= {mr}", what=f"Label1 showing {mr} after {what}")
        h.eq(self.labels()[1], "mr=", f"Label2 after {what}")


def test_window_as_it_starts_offers_ok_and_escape_cancels():
    with h.App() as app:
        s = Session(app)
        dialog = s.open()
        h.eq(dialog.names(), ["OK"], "buttons")
        h.check(dialog.button("OK").has("is-default"), "OK is not the default")
        h.eq((dialog.title, dialog.node.name), ("", "Information"), "title and message type")
        h.eq(dialog.message(), "Message text here", "message")
        h.key(dialog.wid, "Escape")
        s.expect_result(dialog, CANCEL, "Escape")


def test_warning_with_yes_and_no():
    with h.App() as app:
        s = Session(app, "Warning", ["Yes", "No"])
        dialog = s.open()
        h.eq((dialog.title, dialog.node.name), ("Warning", "Warning"), "title and message type")
        h.eq(dialog.names(), ["No", "Yes"], "buttons from left to right")
        h.eq([b.name for b in dialog.buttons() if b.has("is-default")], ["Yes"], "default buttons")
        h.key(dialog.wid, "Return")
        s.expect_result(dialog, RESULTS["Yes"], "Return")

        dialog = s.open()
        h.close_window(dialog.wid)
        s.expect_result(dialog, CANCEL, "the close box")


def test_all_twelve_buttons_laid_out_and_each_answering_its_result():
    with h.App() as app:
        s = Session(app, buttons=CHECK_ITEMS)
        dialog = s.open()
        buttons = dialog.buttons()
        h.eq([b.name for b in buttons], [HELP, *reversed(ALL_RIGHT_TO_LEFT)], "buttons from left to right")
        h.eq(len({b.extents.y for b in buttons}), 1, "rows of buttons")
        h.eq([b.name for b in buttons if b.has("is-default")], ["Yes"], "default buttons")
        h.eq({b.name: b.acc.get_key_binding(0) for b in buttons if b.name in CAPTION_MNEMONICS},
             CAPTION_MNEMONICS, "mnemonic keys of the captioned buttons")
        h.close_window(dialog.wid)
        s.expect_result(dialog, CANCEL, "the close box")

        for name in [*ALL_RIGHT_TO_LEFT, HELP]:
            dialog = s.open()
            dialog.button(name).click()
            s.expect_result(dialog, RESULTS[name], f"clicking {name}")


def test_typed_caption_is_the_title_and_markup_is_shown_literally():
    caption, message = "My own caption", "<b>x</b> & y"
    with h.App() as app:
        s = Session(app, "Error")
        s.edit(0, caption)
        s.edit(1, message)
        dialog = s.open()
        h.eq((dialog.title, dialog.node.name), (caption, "Error"), "title and message type")
        h.eq(dialog.message(), message, "message")
        h.save_shot(h.window_shot(dialog.wid), "message_markup.png")
        dialog.button("OK").click()
        s.expect_result(dialog, RESULTS["OK"], "clicking OK")


if __name__ == "__main__":
    h.run_tests()
