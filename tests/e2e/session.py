"""The tool's main window as the dialog tests use it: composing a dialog,
opening it on either path, and reading the answer back from the result
labels. The two paths and what legitimately differs between them are in
PATHS; a test over both takes its path from there."""

import collections

import atspi
import checks
import xinput
import xserver

TITLE = "DialogTest"
# The check items of the Dialog Buttons group, top to bottom.
CHECK_ITEMS = ["Yes", "No", "OK", "Cancel", "Abort", "Retry", "Ignore", "All",
               "NoToAll", "YesToAll", "Help", "Close"]
# The modal result of each dialog button, by the caption the dialogs show.
RESULTS = {"Yes": 6, "No": 7, "OK": 1, "Cancel": 2, "Abort": 3, "Retry": 4, "Ignore": 5,
           "All": 8, "No to all": 9, "No to All": 9, "Yes to All": 10, "Help": 0, "Close": 11}
CANCEL = RESULTS["Cancel"]
# What each result means, as the result label's description and tooltip name it.
RESULT_NAMES = {0: "mrNone", 1: "mrOK", 2: "mrCancel", 3: "mrAbort", 4: "mrRetry", 5: "mrIgnore", 6: "mrYes",
                7: "mrNo", 8: "mrAll", 9: "mrNoToAll", 10: "mrYesToAll", 11: "mrClose"}
# What a listener hears of each result after its number: the answer's name
# in the program's language ("mr= 7, No"), while the label shows "mr= 7".
ANSWER_NAMES = {0: "None", 1: "OK", 2: "Cancel", 3: "Abort", 4: "Retry", 5: "Ignore", 6: "Yes", 7: "No",
                8: "All", 9: "No to all", 10: "Yes to All", 11: "Close"}
# The two Close buttons as a listener tells them apart: the component
# library's bitmap button and the custom-drawn one.
BITMAP_CLOSE_NAME = "Close, the toolkit's button"
DRAWN_CLOSE_NAME = "Close, drawn by the tool"
# Buttons the native dialog labels from their captions rather than stock
# items, with the mnemonic their caption's ampersand becomes ("Abort" and
# "No to all" have none).
CAPTION_MNEMONICS = {"Abort": "", "Retry": "<Alt>r", "Ignore": "<Alt>i", "All": "<Alt>a",
                     "No to all": "", "Yes to All": "<Alt>a"}

# The custom dialog's layout at 96 dpi, in its client area: the icon's place;
# the row of buttons this far below it, from the icon's left edge on, each
# button at least this big and this far from the next; the dialog ending
# this far below the row.
CUSTOM_ICON = xserver.Rect(10, 10, 48, 48)
CUSTOM_ROW_BELOW_ICON = 10
CUSTOM_MIN_BUTTON = (75, 25)
CUSTOM_BUTTON_GAP = 8
CUSTOM_BOTTOM_MARGIN = 10


class DialogPath(collections.namedtuple("DialogPath", [
        "name",           # how tests and their artifacts call it
        "opener",         # the main window's button that shows it
        "result_label",   # 0: Label1 shows the answer, 1: Label2
        "order",          # captions in the order the dialog puts them, left to right
        "marks_default",  # whether the button the prompt picks as the default is marked so
        "escape",         # the answer to Escape, or None: Escape does nothing
        "help_answers",   # whether Help ends the dialog (answering 0) or leaves it open
        "mnemonics",      # the key binding each button announces, for those in CAPTION_MNEMONICS
        "untitled",       # the window title of a dialog given no caption and no type
])):
    def for_program(self, program):
        """This path as the program's toolkit shows it: its row of TOOLKITS
        may say how its own dialog differs."""
        return self._replace(**program.toolkit["dialog_paths"].get(self.name, {}))

    def left_to_right(self, captions):
        """The given captions as this dialog lays them out."""
        return [c for c in self.order if c in captions]

    def defaults(self, default):
        """The buttons marked as the default when the prompt picks `default`."""
        return [default] if self.marks_default else []

    def result_of(self, labels):
        return labels[self.result_label]

    def other_label(self, labels):
        return labels[1 - self.result_label]


PATHS = {path.name: path for path in [
    # Our dialog: a fixed row from Help to Close, the focus on the first
    # button and no default; Escape is ignored, Help answers nothing; its
    # captions carry no mnemonics.
    DialogPath(
        name="custom", opener="LazMsg", result_label=1,
        order=["Help", "Yes", "Yes to All", "No", "No to all", "All", "OK", "Retry", "Ignore",
               "Cancel", "Abort", "Close"],
        marks_default=False, escape=None, help_answers=False,
        mnemonics={name: "" for name in CAPTION_MNEMONICS}, untitled=TITLE),
    # The toolkit's dialog: buttons added last to first, Help apart at the
    # far left, the default marked; Escape answers Cancel.
    DialogPath(
        name="native", opener="Message", result_label=0,
        order=["Help", "Close", "Yes to All", "No to all", "All", "Ignore", "Retry", "Abort",
               "Cancel", "OK", "No", "Yes"],
        marks_default=True, escape=CANCEL, help_answers=True,
        mnemonics=CAPTION_MNEMONICS, untitled=""),
]}


class Dialog:
    """One shown dialog: its X window, its accessible and the result labels'
    texts when it opened."""

    def __init__(self, wid, node, labels_before):
        self.wid, self.node, self.labels_before = wid, node, labels_before

    @property
    def title(self):
        """A native message dialog's accessible name is its message type,
        not its title: titles are read from X."""
        return xserver.window_title(self.wid)

    def expected_defaults(self, path, default):
        """The buttons the bus shows as the default when the prompt picks
        `default`: none where the toolkit's bus cannot tell a default."""
        return path.defaults(default) if self.node.tells("is-default") else []

    def expected_mnemonics(self, path):
        """The keys the buttons announce: none where the toolkit's bus does
        not announce mnemonics."""
        return path.mnemonics if self.node.tells_mnemonics() else {name: "" for name in path.mnemonics}

    def buttons(self):
        """Push buttons from left to right (the tree has them in packing order)."""
        return atspi.left_to_right(self.node.find_all("push button"))

    def names(self):
        return [b.name for b in self.buttons()]

    def button(self, name):
        return self.node.find("push button", name)

    def message(self):
        return self.node.find("label", predicate=lambda n: n.showing).text


class Session:
    """The program's main window, with a dialog type and buttons composed."""

    def __init__(self, app, dialog_type=None, buttons=(), window_texts=None):
        """window_texts maps the window's English texts to those it shows in
        another language."""
        self.app = app
        self.shown = lambda text: (window_texts or {}).get(text, text)
        self.main = app.window(TITLE)
        self.root = app.accessible()
        if dialog_type:
            item = self.root.find("radio button", self.shown(dialog_type))
            item.click()
            checks.wait_until(lambda: item.checked, what=f"{dialog_type} selected")
        for name in buttons:
            box = self.root.find("check box", self.shown(name))
            box.click()
            checks.wait_until(lambda: box.checked, what=f"{name} checked")
        # Found while they show no result, so that reading them later never
        # walks a dialog that is going away.
        self.result_labels = atspi.by_position(self.root.find_all("label", "mr="))
        checks.eq(len(self.result_labels), 2, "result labels")

    def edit(self, index):
        """The caption (0) or message (1) edit."""
        group = self.root.find("panel", self.shown("Caption and Text"))
        return atspi.by_position(group.find_all("text"))[index]

    def type_into(self, index, text):
        """Replaces the text of the caption (0) or message (1) edit by typing."""
        field = self.edit(index)
        field.click()
        xinput.key(self.main, "ctrl+a", "BackSpace")
        xinput.type_text(self.main, text)
        checks.wait_until(lambda: field.text == text, what=f"edit holding {text!r}")

    def set_message(self, text):
        """Replaces the message as an assistive tool does: quicker than typing."""
        field = self.edit(1)
        field.set_text(text)
        checks.wait_until(lambda: field.text == text, what="the message in its edit")

    def labels(self):
        """The texts of Label1 and Label2 (the result labels, top to bottom)."""
        return [n.text for n in self.result_labels]

    def open(self, path):
        """Opens the dialog of that path; returns it once its buttons are placed."""
        known, labels = self.app.windows(), self.labels()
        self.root.find("push button", self.shown(path.opener)).click()
        wid = self.app.new_window(known)
        node = self.root.wait_find("alert", predicate=lambda n: n.showing)
        dialog = Dialog(wid, node, labels)
        checks.wait_until(lambda: dialog.buttons() and all(b.extents.width > 0 for b in dialog.buttons()),
                          what="the dialog's buttons placed")
        return dialog

    def expect_result(self, path, dialog, mr, what):
        """The dialog goes, the path's label shows the result and the other
        label stays as it was."""
        xserver.wait_window_gone(dialog.wid)
        checks.wait_until(lambda: path.result_of(self.labels()) == f"mr= {mr}",
                          what=f"the result label showing {mr} after {what}")
        checks.eq(path.other_label(self.labels()), "mr=", f"the other label after {what}")
        descriptions = [n.description for n in self.result_labels]
        checks.eq(path.result_of(descriptions), RESULT_NAMES[mr], f"the result label's description after {what}")
        names = [n.name for n in self.result_labels]
        checks.eq(path.result_of(names), f"mr= {mr}, {ANSWER_NAMES[mr]}", f"the result label's name after {what}")
