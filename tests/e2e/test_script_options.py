"""What a script asks of a dialog shown on its own, on both paths: its own
button labels, the default button Return answers, the button Escape and the
close box answer, and the answer printed by name. One table of cases, each
answered by a click, Return, Escape or the close box, read back from the
exit status and the printed line."""

import time

import harness as h
from session import PATHS

EX_USAGE = 64
WARNING = ["--type", "warning", "--buttons", "yes,no,cancel", "--text", "Delete the file?"]


def shown_dialog(app, title="Warning"):
    """The dialog's window and accessible, once its buttons are placed."""
    wid = app.window(title)
    node = app.accessible().wait_find("alert", predicate=lambda n: n.showing)
    h.wait_until(lambda: (buttons := node.find_all("push button")) and all(b.extents.width > 0 for b in buttons),
                 what="the dialog's buttons placed")
    return wid, node


def click(name):
    def answer(wid, node):
        node.find("push button", name).click()
    answer.__name__ = f"click {name}"
    return answer


def key(name):
    def answer(wid, node):
        h.key(wid, name)
    answer.__name__ = name
    return answer


def close_box(wid, node):
    h.close_window(wid)


RETURN, ESCAPE = key("Return"), key("Escape")


class ScriptOptions(h.ProgramTest):
    variants = {"path": PATHS}

    def run_dialog(self, args, answer, env=None, title="Warning"):
        """(status, stdout) of the dialog those options show, answered so."""
        with self.start(args=[f"--{self.path.name}", *WARNING, *args], env=env) as app:
            wid, node = shown_dialog(app, title)
            answer(wid, node)
            status = app.wait_exit()
            return status, app.stdout

    def test_labels_default_escape_and_names_answer_as_asked(self):
        labels = ["--label", "yes=&Delete", "--label", "no=Keep"]
        cases = [
            # options, how the dialog is answered, exit status, printed line
            (labels, click("Delete"), 6, "mr= 6"),
            (labels, click("Keep"), 7, "mr= 7"),
            (labels, close_box, 2, "mr= 2"),
            (["--default", "no"], RETURN, 7, "mr= 7"),
            (["--default", "cancel", "--escape", "yes"], RETURN, 2, "mr= 2"),
            (["--default", "cancel", "--escape", "yes"], ESCAPE, 6, "mr= 6"),
            (["--escape", "no"], ESCAPE, 7, "mr= 7"),
            (["--escape", "no"], close_box, 7, "mr= 7"),
            (["--escape", "no", "--label", "no=Keep"], click("Yes"), 6, "mr= 6"),
            (["--default", "no", "--print-name"], RETURN, 7, "No"),
            (["--print-name"], click("Cancel"), 2, "Cancel"),
        ]
        for args, answer, status, line in cases:
            with self.subTest(args=args, answer=answer.__name__):
                h.eq(self.run_dialog(args, answer), (status, line + "\n"), f"{args} answered by {answer.__name__}")

    def test_labels_replace_the_captions_on_the_buttons(self):
        args = [f"--{self.path.name}", *WARNING, "--label", "yes=&Delete", "--label", "cancel=Not now"]
        with self.start(args=args) as app:
            wid, node = shown_dialog(app)
            names = sorted(b.name for b in node.find_all("push button"))
            h.eq(names, sorted(["Delete", "No", "Not now"]), "button names")
            app.save_shot(h.window_shot(wid), f"script_labels_{self.path.name}.png")
            h.close_window(wid)
            app.wait_exit()

    def test_a_timeout_counts_down_on_its_button_and_answers_unless_a_key_stops_it(self):
        cases = [
            # options, the button counting, exit status, printed line
            (["--timeout", "2:no"], "No", 7, "mr= 7\n"),
            (["--timeout", "2", "--default", "cancel"], "Cancel", 124, ""),
        ]
        for args, counting, status, out in cases:
            with self.subTest(args=args), self.start(args=[f"--{self.path.name}", *WARNING, *args]) as app:
                wid, node = shown_dialog(app)
                names = [b.name for b in node.find_all("push button")]
                h.check(f"{counting} (2 s)" in names or f"{counting} (1 s)" in names, f"{args}: no countdown in {names}")
                h.eq(app.wait_exit(), status, f"exit status of {args}")
                h.eq(app.stdout, out, f"output of {args}")

        with self.start(args=[f"--{self.path.name}", *WARNING, "--timeout", "2:no"]) as app:
            wid, node = shown_dialog(app)
            h.key(wid, "shift")
            no = node.find("push button", predicate=lambda n: n.name.startswith("No"))
            h.wait_until(lambda: no.name == "No", what="the countdown stopped")
            time.sleep(2.5)
            h.check(app.running(), "the dialog answered after a key stopped its countdown")
            node.find("push button", "Yes").click()
            h.eq(app.wait_exit(), 6, "exit status after the stopped countdown")

    def test_the_name_of_the_answer_is_in_the_users_language(self):
        status, out = self.run_dialog(["--default", "no", "--print-name"], RETURN, env={"LANGUAGE": "de"},
                                      title="Warnung")
        h.eq((status, out), (7, "Nein\n"), "German answer by name")

    def test_options_that_name_no_shown_button_are_bad_usage(self):
        cases = [
            # options, words the one line must hold
            (["--default", "ok"], ['"OK"', "not one of the dialog's buttons"]),
            (["--escape", "help"], ['"Help"', "not one of the dialog's buttons"]),
            (["--buttons", "ok,help", "--escape", "help"], ['"Help"', "no answer"]),
            (["--default", "maybe"], ['"maybe"', "--default", "yestoall"]),
            (["--label", "yes"], ["--label", "BUTTON=TEXT"]),
            (["--label", "maybe=x"], ['"maybe"', "--label"]),
            (["--label", "no="], ["empty label", "no="]),
            (["--label", "no=&"], ["empty label"]),
            (["--timeout", "0"], ['"0"', "--timeout", "from 1 to 86400"]),
            (["--timeout", "-5:no"], ['"-5:no"', "--timeout"]),
            (["--timeout", "86401"], ['"86401"', "--timeout"]),
            (["--timeout", "5:ok"], ['"OK"', "not one of the dialog's buttons"]),
            (["--timeout", "5:help", "--buttons", "ok,help"], ['"Help"', "no answer"]),
        ]
        for args, words in cases:
            done = h.run_to_end(self.program.path, [f"--{self.path.name}", *WARNING, *args], {"DISPLAY": None})
            h.eq((done.status, done.stdout), (EX_USAGE, ""), f"status and output of {args}")
            missing = [w for w in words if w not in done.stderr]
            h.check(not missing and done.stderr.count("\n") == 1, f"{args}: {missing} not in {done.stderr!r}")


if __name__ == "__main__":
    h.main()
