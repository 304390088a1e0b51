"""The program under a Wayland compositor with no X display: it starts,
shows the main window and both dialogs, every answer arrives, and a
screenshot is painted from the window's own contents. The headless
compositor has no input seat, so everything is done through the
accessibility bus, as an assistive tool does it."""

import os
import tempfile

import harness as h
from session import RESULTS, TITLE


class Wayland(h.ProgramTest):

    def setUp(self):
        super().setUp()
        if not self.program.toolkit["wayland"]:
            self.skipTest(f"{self.program.name} runs under X11 only")
        self.weston = h.Weston()
        self.weston.__enter__()
        self.addCleanup(self.weston.__exit__, None, None, None)

    def start_here(self, args=()):
        return self.start(args, env=self.weston.env_for(self.program),
                          allow_stderr=self.program.toolkit["wayland"]["seatless"])

    def test_each_dialog_answers_its_buttons_result_as_exit_status(self):
        for path in ("--custom", "--native"):
            for answer in ("Yes", "No"):
                with self.subTest(path=path, answer=answer), self.start_here(
                        [path, "--type", "confirmation", "--buttons", "yes,no", "--text", "Go?"]) as app:
                    dialog = app.accessible().wait_find("alert")
                    h.eq(dialog.find("label", "Go?").text, "Go?", "message")
                    dialog.find("push button", answer).press()
                    app.expect_exit(RESULTS[answer])
                    h.eq(app.stdout.strip(), f"mr= {RESULTS[answer]}", "printed answer")

    def test_a_long_title_keeps_the_native_dialog_on_the_screen(self):
        """A toolkit that draws the title bar itself grew with its title past
        what a window may be, and crashed."""
        for title in ("W" * 10000, "word " * 5000, "t\u00edtulo " * 40):
            with self.subTest(title=title[:12]), self.start_here(
                    ["--native", "--buttons", "yes,no", "--title", title, "--text", "Go?"]) as app:
                dialog = app.accessible().wait_find("alert")
                dialog.find("push button", "No").press()
                app.expect_exit(RESULTS["No"])

    def test_main_window_shows_the_custom_dialogs_answer(self):
        with self.start_here() as app:
            root = app.accessible()
            window = root.wait_find("frame", TITLE)
            window.find("radio button", "Warning").press()
            for item in ("Yes", "No"):
                window.find("check box", item).press()
            window.find("push button", "LazMsg").press()
            dialog = root.wait_find("alert", "Warning")
            dialog.find("push button", "No").press()
            labels = [n for n in window.find_all("label") if n.name.startswith("mr=")]
            h.wait_until(lambda: any((n.text, n.name) == ("mr= 7", "mr= 7, No") for n in labels),
                         what="mr= 7 beside LazMsg, heard as mr= 7, No")

    def test_losing_the_compositor_ends_with_status_74_said_once(self):
        # The loss may be noticed on two threads at once: a few rounds, each
        # with a compositor of its own, meet that.
        for round_ in range(6):
            with self.subTest(round=round_), self.start_here(["--custom", "--buttons", "yes,no"]) as app:
                app.accessible().wait_find("alert")
                self.weston.__exit__(None, None, None)
                app.expect_exit(74)
                h.check("mr=" not in app.stdout, "an answer was printed")
                said = f"lost the connection to the Wayland display \"{self.weston.name}\""
                h.eq(app.stderr.count(said), 1, f"times the loss is said in {app.stderr!r}")
            self.weston = h.Weston()
            self.weston.__enter__()
            self.addCleanup(self.weston.__exit__, None, None, None)

    def test_screenshot_paints_the_window_itself(self):
        shot = os.path.join(tempfile.mkdtemp(prefix="dt-wayland-"), "shot.png")
        for args in ([], ["--custom", "--buttons", "yes,no"], ["--native", "--buttons", "yes,no"]):
            with self.subTest(args=args), self.start_here([*args, "--screenshot", shot]) as app:
                app.expect_exit(0)
                picture = h.load_png(shot)
                h.check(len(picture.colors()) > 3, f"{args}: the picture is blank")
                os.remove(shot)


if __name__ == "__main__":
    h.main()
