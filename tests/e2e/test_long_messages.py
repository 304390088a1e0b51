"""Real-world messages on both dialog paths: long sentences, many lines, one
enormous word, a 60 kB text and hostile characters. Whatever the message,
the dialog lies inside the screen, every button is on the screen and gives
its result when clicked, and the program writes no toolkit warning."""

import harness as h
from session import PATHS, RESULTS, Session

BUTTONS = ["Yes", "No", "Cancel"]

SENTENCE = ("Could not open the configuration file /home/user/.config/example/settings.conf "
            "because the disk is full; free some space and try again. ") * 3
CORPUS = [
    ("370-character sentence", (SENTENCE * 2)[:370]),
    # Texts that once made GTK 4's wrapping label fail its own size check.
    ("one sentence", SENTENCE[:136]),
    ("680 characters of short words", "Delete the file? " * 40),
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


def answer(s, path, name, what):
    """Opens the path's dialog, checks it and its buttons lie on the screen,
    clicks `name` and checks the result label."""
    screen = h.screen_rect()
    dialog = s.open(path)
    h.check(screen.contains(h.geometry(dialog.wid)), f"{what}: dialog {h.geometry(dialog.wid)} off the screen")
    buttons = dialog.buttons()
    h.eq([b.name for b in buttons], path.left_to_right(BUTTONS), f"{what}: buttons")
    for button in buttons:
        h.check(screen.contains(button.extents), f"{what}: {button.name} at {button.extents} off the screen")
    dialog.button(name).click()
    s.expect_result(path, dialog, RESULTS[name], what)


class LongMessages(h.ProgramTest):
    variants = {"path": PATHS}

    def test_every_message_of_the_corpus_answered(self):
        with self.start() as app:
            s = Session(app, "Warning", BUTTONS)
            for i, (what, text) in enumerate(CORPUS):
                s.set_message(text)
                answer(s, self.path, BUTTONS[i % len(BUTTONS)], f"{self.path.name}, {what}")


TWELVE = "yes,no,ok,cancel,abort,retry,ignore,all,notoall,yestoall,help,close"
CROWDED = [
    ("a question", "?"),
    ("60 kB message", (SENTENCE * 300)[:60000]),
    ("20 kB unbroken word", "W" * 20000),
    ("5000-character word", "W" * 5000),
    ("100 tabs", "a" + "\t" * 100 + "b"),
    ("20x30 table of tabs", "\n".join("\t".join(f"cell {c}" for c in range(20)) for _ in range(30))),
    # A wrapping layout failed the text engine's own assertion on it.
    ("direction override before a lone mark", "\u202e rtl \u0301\u05e9\u05dc\u05d5\u05dd\u0301"),
]


class TwelveButtons(h.ProgramTest):
    """All twelve buttons with crowded messages, in English and German, shown
    alone: the dialog and every button lie on the screen, and on the native
    path Return answers the default (Yes), however the rows wrapped."""
    variants = {"path": PATHS}

    def test_every_button_on_the_screen_and_return_answers_the_default(self):
        screen = h.screen_rect()
        for language in ("C", "de"):
            for what, text in CROWDED:
                label = f"{self.path.name}, {language}, {what}"
                with self.subTest(language=language, text=what):
                    args = [f"--{self.path.name}", "--type", "warning", "--buttons", TWELVE, "--text", text]
                    with self.start(args, env={"LANGUAGE": language}) as app:
                        alert = app.accessible().wait_find("alert")
                        h.wait_until(lambda: len(alert.find_all("push button")) == 12, what=f"{label}: buttons")
                        wid = app.windows()[-1]
                        h.check(screen.contains(h.geometry(wid)), f"{label}: dialog {h.geometry(wid)} off the screen")
                        for button in alert.find_all("push button"):
                            h.check(screen.contains(button.extents),
                                    f"{label}: {button.name} at {button.extents} off the screen")
                        if self.path.name == "native":
                            h.key(wid, "Return")
                            app.expect_exit(RESULTS["Yes"])


class Icons(h.ProgramTest):
    def test_icons_are_drawn_without_the_mime_database(self):
        with self.start(env={"XDG_DATA_DIRS": "/nonexistent/share"},
                        allow_stderr=self.program.toolkit["theme_without_mime"]) as app:
            s = Session(app, "Warning", BUTTONS)
            s.set_message("Short")
            dialog = s.open(PATHS["custom"])
            icon = h.window_shot(dialog.wid).crop(10, 10, 32, 32)
            app.save_shot(icon, "long_messages_icon_without_mime.png")
            h.check(len(icon.colors()) > 3, "the warning icon is not drawn")
            h.close_window(dialog.wid)
            h.wait_window_gone(dialog.wid)


if __name__ == "__main__":
    h.main()
