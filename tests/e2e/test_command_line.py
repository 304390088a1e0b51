"""The program driven from its command line: one dialog on its own whose
answer becomes the exit status, the main window with its controls preset,
pictures of what is shown, and the statuses of bad usage and of a missing
display."""

import os
import tempfile

import harness as h
from cdpixels import RAISED, bevel, button_at
from session import CUSTOM_BOTTOM_MARGIN, CUSTOM_BUTTON_GAP, CUSTOM_ICON, CUSTOM_MIN_BUTTON, CUSTOM_ROW_BELOW_ICON

EX_USAGE = 64
EX_UNAVAILABLE = 69
EX_CANTCREAT = 73
# Where the custom dialog puts its first two buttons when their captions are short.
BUTTON_TOP = CUSTOM_ICON.y + CUSTOM_ICON.height + CUSTOM_ROW_BELOW_ICON
MIN_BUTTON_WIDTH, MIN_BUTTON_HEIGHT = CUSTOM_MIN_BUTTON
FIRST_BUTTON_LEFT = CUSTOM_ICON.x
SECOND_BUTTON_LEFT = FIRST_BUTTON_LEFT + MIN_BUTTON_WIDTH + CUSTOM_BUTTON_GAP


WITHOUT_DISPLAY = {"DISPLAY": None}


def one_line(text, what):
    h.eq(text.count("\n"), 1, f"lines on stderr for {what}: {text!r}")
    return text.rstrip("\n")


def button_painted(wid, left):
    """True once the custom-drawn button at that left edge shows its raised top line."""
    shot = h.window_shot(wid)
    return shot.width > left and shot.height > BUTTON_TOP and shot.pixel(left, BUTTON_TOP) == RAISED[0]


# Ways of answering a dialog shown on its own.


def click_no(app, wid):
    h.wait_until(lambda: button_painted(wid, SECOND_BUTTON_LEFT), what="the No button painted")
    h.click(wid, SECOND_BUTTON_LEFT + MIN_BUTTON_WIDTH // 2, BUTTON_TOP + MIN_BUTTON_HEIGHT // 2)


def press_return(app, wid):
    ok = app.accessible().wait_find("push button", "OK")
    h.wait_until(lambda: ok.showing and ok.extents.width > 0, what="the OK button placed")
    h.key(wid, "Return")


def close_box(app, wid):
    h.wait_until(lambda: button_painted(wid, FIRST_BUTTON_LEFT), what="the OK button painted")
    h.close_window(wid)


# Checks of the pictures --screenshot writes.


def custom_buttons_raised(picture):
    """Yes and No raised side by side where the row starts, each at least
    the smallest button and as big as its caption needs, so read off the
    picture; the picture ends one margin past the row (which keeps the gap
    after its last button) and below it."""
    left, row = FIRST_BUTTON_LEFT, []
    for name in ("Yes", "No"):
        h.check(picture.pixel(left, BUTTON_TOP) == RAISED[0], f"{name}: no button edge at {left}")
        r = button_at(picture, left, BUTTON_TOP)
        h.check(r.width >= MIN_BUTTON_WIDTH and r.height >= MIN_BUTTON_HEIGHT, f"{name}: {r} below the smallest button")
        bevel(picture.crop(r.x, r.y, r.width, r.height), RAISED, f"{name} in the picture")
        row.append(r)
        left = r.x + r.width + CUSTOM_BUTTON_GAP
    h.eq(row[0].height, row[1].height, "heights of Yes and No")
    h.eq((picture.width, picture.height), (left + CUSTOM_BOTTOM_MARGIN, BUTTON_TOP + row[0].height + CUSTOM_BOTTOM_MARGIN),
         "picture size against its buttons")


def not_blank(picture):
    h.check(len(picture.colors()) > 16, "the picture looks blank")


class CommandLine(h.ProgramTest):
    def run_to_end(self, args, env=None):
        """Runs the program to its end without input; (status, stdout, stderr)."""
        done = h.run_to_end(self.program.path, args, env)
        faults = h.stderr_faults(done.stderr)
        h.check(not faults, "program reported on stderr:\n" + "\n".join(faults))
        return done.status, done.stdout, done.stderr

    def dialog_size(self, args, title):
        """The client size of the dialog those arguments show, closed unanswered.
        Its title is the given one, or a start of it with an ellipsis where
        the whole would be wider than the dialog may be."""
        with self.start(args=args) as app:
            wid = app.new_window(())
            shown = h.window_title(wid)
            h.check(shown == title or (shown.endswith("\u2026") and title.startswith(shown[:-1])),
                    f"title {shown[:30]!r} for {title[:30]!r}")
            size = (h.geometry(wid).width, h.geometry(wid).height)
            h.close_window(wid)
            app.wait_exit()
        return size

    def test_a_dialog_on_its_own_prints_its_answer_and_exits_with_it(self):
        cases = [
            # arguments, window title, how it is answered, modal result
            (["--custom", "--type", "warning", "--buttons", "yes,no", "--text", "hi"], "Warning", click_no, 7),
            (["--native", "--type", "error", "--buttons", "ok"], "Error", press_return, 1),
            # An empty list gets the OK button; the title is shown as given.
            (["--custom", "--buttons", "", "--title", "<b>Script</b> & \u00dcber"], "<b>Script</b> & \u00dcber",
             close_box, 2),
        ]
        for args, title, answer, result in cases:
            with self.start(args=args) as app:
                wid = app.window(title)
                h.eq(app.windows(), [wid], f"windows of {args}")
                answer(app, wid)
                app.expect_exit(result)
                h.eq(app.stdout, f"mr= {result}\n", f"output of {args}")

    def test_both_dialogs_are_as_wide_as_their_title(self):
        """A title wider than the dialog widens it (with room for the title
        bar's buttons), up to three quarters of the screen."""
        for path in ["--custom", "--native"]:
            base = [path, "--type", "error", "--buttons", "ok", "--text", "x"]
            short = self.dialog_size([*base, "--title", "x"], "x")
            cases = [
                # title, the least width, the most
                ("Backup", short[0], short[0] + 40),
                ("Sicherung der Benutzerdaten fehlgeschlagen", 300, 500),
                ("W" * 1000, h.screen_rect().width * 3 // 4, h.screen_rect().width * 3 // 4),
            ]
            for title, least, most in cases:
                width, height = self.dialog_size([*base, "--title", title], title)
                h.check(least <= width <= most and height == short[1], f"{path} {title[:20]!r}: {width}x{height}")

    def test_options_preset_the_main_window(self):
        args = ["--type", "CONFIRMATION", "--buttons", " no ,Help,,yestoall,No",
                "--title", "<i>caption</i>", "--text", "bad \udcff byte"]
        with self.start(args=args) as app:
            app.window("DialogTest")
            root = app.accessible()
            h.eq([n.name for n in root.find_all("radio button") if n.checked], ["Confirmation"], "selected type")
            h.eq([n.name for n in h.by_position(root.find_all("check box")) if n.checked],
                 ["No", "YesToAll", "Help"], "ticked buttons")
            caption, text = h.by_position(root.find("panel", "Caption and Text").find_all("text"))
            h.eq((caption.text, text.text), ("<i>caption</i>", "bad \ufffd byte"), "edit texts")

    def test_screenshot_writes_the_painted_window_and_exits_0(self):
        custom = ["--custom", "--type", "warning", "--buttons", "yes,no", "--text", "hi"]
        native = ["--native", "--type", "error", "--buttons", "ok,cancel"]
        cases = [
            # arguments, expected picture size (a dialog's as it shows on the screen), check of its pixels
            (custom, self.dialog_size(custom, "Warning"), custom_buttons_raised),
            (native, self.dialog_size(native, "Error"), not_blank),
            (["--type", "error"], (640, 480), not_blank),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for i, (args, size, looks_right) in enumerate(cases):
                path = os.path.join(folder, f"shot{i}.png")
                status, out, err = self.run_to_end([*args, "--screenshot", path])
                h.eq((status, out, err), (0, "", ""), f"status and output of {args}")
                picture = h.load_png(path)
                h.save_shot(picture, self.program.name, f"command_line_screenshot_{i}.png")
                h.eq((picture.width, picture.height), size, f"picture size of {args}")
                looks_right(picture)

    def test_screenshot_that_cannot_be_written_fails_with_its_reason(self):
        status, out, err = self.run_to_end(["--custom", "--screenshot", "/nonexistent-folder/shot.png"])
        h.eq((status, out), (EX_CANTCREAT, ""), "status and output")
        line = one_line(err, "the unwritable file")
        # The path as given, not the new file beside it that was to replace it.
        h.check('"/nonexistent-folder/shot.png": ' in line and "shot.png." not in line, f"file not named: {err!r}")

    def test_bad_usage_exits_64_naming_the_bad_value_and_what_is_accepted(self):
        cases = [
            # arguments, words the one line must hold (the bad value, then what is accepted)
            (["--bogus"], ["--bogus", "--help"]),
            (["--type", "fatal"], ['"fatal"', "warning, error, information, confirmation, custom"]),
            (["--buttons", "yes, Maybe"], ['"Maybe"', "notoall, yestoall, help, close"]),
            (["--type"], ["--type", "confirmation"]),
            (["--custom", "--buttons"], ["--buttons", "yestoall"]),
            (["--custom", "--native"], ["--custom", "--native"]),
            (["--custom", "stray"], ['"stray"', "options only"]),
            (["--screenshot", ""], ["--screenshot", "file name"]),
            # Outside text stays on one line and valid UTF-8.
            (["--type", "\udcff\n"], ['"\ufffd\\x0A"', "custom"]),
            # A toolkit option's value that is no text names the option.
            (["--display", "\udcff"], ['"\ufffd"', "--display", "--help"]),
            (["--display=:0\udcff"], ['":0\ufffd"', "--display", "--help"]),
        ]
        for args, words in cases:
            # Usage is checked before any display is needed.
            status, out, err = self.run_to_end(args, env=WITHOUT_DISPLAY)
            h.eq((status, out), (EX_USAGE, ""), f"status and output of {args}")
            line = one_line(err, args)
            missing = [w for w in words if w not in line]
            h.check(not missing, f"{args}: {missing} not in {line!r}")

    def test_help_starts_with_the_same_usage_line_on_every_toolkit(self):
        status, out, err = self.run_to_end(["--help"], env={**WITHOUT_DISPLAY, "LC_ALL": "C.UTF-8"})
        h.eq((status, out.splitlines()[:2]), (0, ["Usage:", f"  {self.program.name} [OPTION\u2026]"]), "usage line")

    def test_no_display_exits_69_in_every_mode(self):
        cases = [
            ([], WITHOUT_DISPLAY),
            (["--custom", "--type", "error"], WITHOUT_DISPLAY),
            (["--native", "--screenshot", "never.png"], WITHOUT_DISPLAY),
            (["--native", "--display", ":987654"], None),
        ]
        # A program that can also use Wayland does not send the user to X alone.
        wayland = h.toolkit_of(self.program.path)["wayland"] is not None
        expected = ["cannot open a display", "Wayland compositor", "X server"] if wayland else [
            "cannot open the X display", "X server"]
        for args, env in cases:
            status, out, err = self.run_to_end(args, env=env)
            h.eq((status, out), (EX_UNAVAILABLE, ""), f"status and output of {args}")
            line = one_line(err, args)
            h.check(all(w in line for w in expected), f"message of {args}: {err!r}")
        h.check('":987654"' in err, f"the display named by --display is not in {err!r}")


if __name__ == "__main__":
    h.main()
