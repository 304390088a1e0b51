"""Real-world messages on both dialog paths: long sentences, many lines, one
enormous word, a 60 kB text and hostile characters. Whatever the message,
the dialog lies inside the screen, every button is on the screen and gives
its result when clicked, and the program writes no toolkit warning."""

import harness as h

TITLE = "DialogTest"
BUTTONS = {"Yes": 6, "No": 7, "Cancel": 2}

SENTENCE = ("Could not open the configuration file /home/user/.config/example/settings.conf "
            "because the disk is full; free some space and try again. ") * 3
CORPUS = [
    ("370-character sentence", (SENTENCE * 2)[:370]),
    ("200 lines", "\n".join(f"Line {i} of the log" for i in range(1, 201))),
    ("5000-character word", "W" * 5000),
    ("60 kB message", (SENTENCE * 300)[:60000]),
    ("line breaks of every kind", "first\nsecond\r\nthird\rfourth"),
    ("markup", "<b>bold?</b> &amp; <i>not</i> & done"),
    ("format strings", "%s %d %n %x %%s {0} $HOME"),
    ("control characters", "bell\x07 tab\t escape\x1b end"),
    ("right-to-left", "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd and \u0645\u0631\u062d\u0628\u0627"),
    ("combining characters", "e\u0301 a\u0308 n\u0303 Z\u0335\u0321"),
    ("ampersands and underscores", "&& _x a& &Yes __"),
]


class Session:
    """The main window with Warning and Yes, No, Cancel composed."""

    def __init__(self, app):
        self.app = app
        self.main = app.window(TITLE)
        self.root = app.accessible()
        item = self.root.find("radio button", "Warning")
        item.click()
        h.wait_until(lambda: item.checked, what="Warning selected")
        for name in BUTTONS:
            box = self.root.find("check box", name)
            box.click()
            h.wait_until(lambda: box.checked, what=f"{name} checked")
        group = self.root.find("panel", "Caption and Text")
        self.message = h.by_position(group.find_all("text"))[1]
        root = h.x_display().screen().root.get_geometry()
        self.screen = h.Rect(0, 0, root.width, root.height)

    def set_message(self, text):
        self.message.set_text(text)
        h.wait_until(lambda: self.message.text == text, what="the message in its edit")

    def labels(self):
        found = h.by_position(self.root.find_all("label", predicate=lambda n: n.text.startswith("mr=")))
        return [n.text for n in found]

    def answer(self, opener, label_index, name, what):
        """Opens a dialog with `opener`, checks it and its buttons lie on the
        screen, clicks `name` and checks the result label."""
        known = self.app.windows()
        self.root.find("push button", opener).click()
        wid = self.app.new_window(known)
        h.check(self.screen.contains(h.geometry(wid)), f"{what}: dialog {h.geometry(wid)} off the screen")

        def buttons():
            found = {n.name: n for n in self.root.find_all("push button", predicate=lambda n: n.showing)
                     if n.name in BUTTONS and n.extents.width > 0}
            return found if len(found) == len(BUTTONS) else None
        shown = h.wait_until(buttons, what=f"{what}: the dialog's buttons")
        for button in shown.values():
            h.check(self.screen.contains(button.extents), f"{what}: {button.name} at {button.extents} off the screen")
        shown[name].click()
        h.wait_window_gone(wid)
        expected = f"mr= {BUTTONS[name]}"
        h.wait_until(lambda: self.labels()[label_index] == expected, what=f"{what}: {expected}")


def run_corpus(opener, label_index):
    names = list(BUTTONS)
    with h.App() as app:
        s = Session(app)
        for i, (what, text) in enumerate(CORPUS):
            s.set_message(text)
            s.answer(opener, label_index, names[i % len(names)], f"{opener}, {what}")


def test_custom_dialog_over_the_corpus():
    run_corpus("LazMsg", 1)


def test_native_dialog_over_the_corpus():
    run_corpus("Message", 0)


def test_icons_are_drawn_without_the_mime_database():
    with h.App(env={"XDG_DATA_DIRS": "/nonexistent/share"}) as app:
        s = Session(app)
        s.set_message("Short")
        known = app.windows()
        s.root.find("push button", "LazMsg").click()
        wid = app.new_window(known)
        h.wait_until(lambda: s.root.find_all("push button", "Cancel"), what="the dialog's buttons")
        icon = h.window_shot(wid).crop(10, 10, 32, 32)
        h.save_shot(icon, "long_messages_icon_without_mime.png")
        h.check(len(icon.colors()) > 3, "the warning icon is not drawn")
        h.close_window(wid)
        h.wait_window_gone(wid)


if __name__ == "__main__":
    h.run_tests()
