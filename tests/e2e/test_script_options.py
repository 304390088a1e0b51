"""What a script asks of a dialog shown on its own, on both paths: its own
button labels, the default button Return answers, the button Escape and the
close box answer, the answer printed by name, a check box whose state
is printed after the answer, and details shown and hidden under the
message. One table of cases, each answered by a click, Return, Escape or
the close box, read back from the exit status and the printed lines."""

import json
import os
import subprocess
import sys
import tempfile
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


def tick_by_click(wid, node, check):
    check.click()


def tick_by_keyboard(wid, node, check):
    """Tab to the check box, then Space."""
    for _ in range(8):
        if check.has("focused"):
            break
        h.key(wid, "Tab")
        time.sleep(0.05)
    h.check(check.has("focused"), "Tab never reached the check box")
    h.key(wid, "space")


DETAILS = "\n".join(f"Step {i}: <b>copied</b> &amp; checked" for i in range(1, 81))


def details_toggle(node):
    """The control that shows and hides the details: a toggle or push button named "Details"."""
    return node.find(predicate=lambda n: n.name == "Details" and n.role in ("toggle button", "push button", "button"))


def details_text(node):
    """The details' text object, when it is showing."""
    found = node.find_all(predicate=lambda n: n.showing and n.role in ("text", "paragraph") and "Step 1:" in n.text)
    return found[0] if found else None


def open_by_click(wid, toggle):
    """A click on the caption's start: GTK's expander takes clicks on its title alone."""
    ext = toggle.extents
    h.click_at(ext.x + min(ext.width // 3, 30), ext.y + ext.height // 2)


def open_by_keyboard(key_name):
    def open_(wid, toggle):
        for _ in range(10):
            if toggle.has("focused"):
                break
            h.key(wid, "Tab")
            time.sleep(0.05)
        h.check(toggle.has("focused"), "Tab never reached the details' toggle")
        h.key(wid, key_name)
    open_.__name__ = f"Tab and {key_name}"
    return open_


READ_CLIPBOARD = """
import sys, gi
gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, Gtk
sys.stdout.write(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text() or "")
"""


def clipboard_text():
    """What the clipboard holds now, read as any other X client reads it."""
    done = subprocess.run([sys.executable, "-c", READ_CLIPBOARD], capture_output=True, timeout=20)
    return done.stdout.decode() + done.stderr.decode()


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

    def test_a_check_box_prints_its_state_after_the_answer(self):
        box = ["--checkbox", "&Do not ask again"]
        cases = [
            # options, what is done to the check box, how the dialog is answered, exit status, printed lines
            (box, [], click("Yes"), 6, "mr= 6\nchecked= 0\n"),
            (box + ["--checked"], [], close_box, 2, "mr= 2\nchecked= 1\n"),
            (box + ["--default", "no"], [tick_by_click], RETURN, 7, "mr= 7\nchecked= 1\n"),
            (box + ["--escape", "no", "--checked"], [tick_by_keyboard], ESCAPE, 7, "mr= 7\nchecked= 0\n"),
            (box + ["--print-name"], [tick_by_keyboard, tick_by_click], click("No"), 7, "No\nchecked= 0\n"),
        ]
        for args, ticks, answer, status, out in cases:
            with self.subTest(args=args, answer=answer.__name__), \
                    self.start(args=[f"--{self.path.name}", *WARNING, *args]) as app:
                wid, node = shown_dialog(app)
                check = node.find("check box", "Do not ask again")
                h.eq(check.checked, "--checked" in args, f"{args}: the check box as it opens")
                for tick in ticks:
                    was = check.checked
                    tick(wid, node, check)
                    h.wait_until(lambda: check.checked != was, what=f"{tick.__name__} toggled the check box")
                if not ticks and "--checked" in args:
                    app.save_shot(h.window_shot(wid), f"script_checkbox_{self.path.name}.png")
                answer(wid, node)
                h.eq((app.wait_exit(), app.stdout), (status, out), f"{args} answered by {answer.__name__}")

    def test_details_show_under_the_message_and_are_read_and_copied(self):
        # Return on the toolkit's own expander is the toolkit's: ours toggles on both keys.
        openers = [open_by_click, open_by_keyboard("space")]
        if self.path.name == "custom":
            openers.append(open_by_keyboard("Return"))
        box = ["--checkbox", "Do not ask again"]
        for opener in openers:
            args = [f"--{self.path.name}", *WARNING, *box, "--details", DETAILS, "--default", "no"]
            with self.subTest(opened=opener.__name__), self.start(args=args) as app:
                wid, node = shown_dialog(app)
                toggle = details_toggle(node)
                h.check(details_text(node) is None, "the details show as the dialog opens")
                collapsed = h.window_shot(wid)
                opener(wid, toggle)
                text = h.wait_until(lambda: details_text(node), what=f"the details shown by {opener.__name__}")
                h.eq(text.text, DETAILS, "the details' text on the bus, literally")
                if self.path.name == "custom" or toggle.role != "push button" or toggle.has("expandable"):
                    h.check(toggle.has("expanded"), f"the toggle tells no expanded state: {toggle.states}")
                # The window grows after the details show on the bus.
                grown = h.wait_until(lambda: (g := h.geometry(wid)).height > collapsed.height and g,
                                     what="the dialog grown with its details")
                time.sleep(0.2)
                h.check(grown.y >= 0 and grown.y + grown.height <= 1024, f"the dialog left the screen: {grown}")
                expanded = h.window_shot(wid)
                check = node.find("check box", "Do not ask again")
                h.check(check.extents.y < text.extents.y, "the check box is not above the details")
                if opener is open_by_click:
                    app.save_shot(collapsed, f"script_details_collapsed_{self.path.name}.png")
                    app.save_shot(expanded, f"script_details_expanded_{self.path.name}.png")
                    h.key(wid, "ctrl+c")
                    copied = "Delete the file?\n\n" + DETAILS
                    h.wait_until(lambda: clipboard_text() == copied,
                                 what=f"Ctrl+C copied the message, then the details, not {clipboard_text()[:300]!r}")
                node.find("push button", "Yes").click()
                h.eq((app.wait_exit(), app.stdout), (6, "mr= 6\nchecked= 0\n"), "answer with details shown")

    def test_details_come_from_a_file_or_standard_input_as_they_are(self):
        describe = [f"--{self.path.name}", *WARNING, "--describe"]
        with tempfile.TemporaryDirectory() as folder:
            empty = os.path.join(folder, "empty")
            full = os.path.join(folder, "big")
            open(empty, "wb").close()
            with open(full, "wb") as f:
                f.write(b"\xff\x00\x1b[31m <i>not</i>\n" * 40000)  # 1 MB: invalid UTF-8, controls, markup
            box = {"caption": "Do not ask again", "checked": True}
            cases = [
                # options, standard input, what --describe says of the details and the check box
                (["--details-file", full], None, {"expanded": False}, None),
                (["--details-file", "-"], b"from a pipe\n", {"expanded": False}, None),
                (["--details-file", empty], None, None, None),
                (["--details", "", "--checkbox", "Do not &ask again", "--checked"], None, None, box),
            ]
            for args, stdin, details, checkbox in cases:
                with self.subTest(args=args):
                    done = h.run_to_end(self.program.path, [*describe, *args], stdin=stdin, timeout=60)
                    h.eq(done.status, 0, f"{args}: {done.stderr}")
                    facts = json.loads(done.stdout)
                    h.eq((facts["details"], facts["checkbox"]), (details, checkbox), f"{args}: described")
            # Shown, a megabyte of details opens at once and scrolls to its end.
            with self.start(args=[f"--{self.path.name}", *WARNING, "--details-file", full]) as app:
                wid, node = shown_dialog(app)
                collapsed = h.geometry(wid)
                open_by_click(wid, details_toggle(node))
                h.wait_until(lambda: h.geometry(wid).height > collapsed.height, what="the dialog grown with 1 MB")
                h.key(wid, "Tab")
                h.key(wid, "End")
                node.find("push button", "Yes").click()
                h.eq(app.wait_exit(), 6, "answer after 1 MB of details")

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
            (["--checkbox", ""], ["empty caption", "--checkbox"]),
            (["--checkbox", "&"], ["empty caption"]),
            (["--checked"], ["--checked", "--checkbox"]),
            (["--details", "a", "--details-file", "/dev/null"], ["--details", "--details-file", "exclude"]),
            (["--details-file", ""], ["--details-file", "file name"]),
            (["--details-file"], ["--details-file"]),
        ]
        for args, words in cases:
            done = h.run_to_end(self.program.path, [f"--{self.path.name}", *WARNING, *args], {"DISPLAY": None})
            h.eq((done.status, done.stdout), (EX_USAGE, ""), f"status and output of {args}")
            missing = [w for w in words if w not in done.stderr]
            h.check(not missing and done.stderr.count("\n") == 1, f"{args}: {missing} not in {done.stderr!r}")

    def test_details_and_message_cannot_both_come_from_standard_input(self):
        args = [f"--{self.path.name}", "--type", "warning", "--text-file", "-", "--details-file", "-"]
        done = h.run_to_end(self.program.path, args, {"DISPLAY": None}, stdin=b"both\n")
        h.eq((done.status, done.stdout), (EX_USAGE, ""), "status and output")
        h.check("standard input" in done.stderr and done.stderr.count("\n") == 1, done.stderr)

    def test_details_files_that_cannot_be_read_are_named(self):
        for path in ["/nonexistent/details.txt", "/tmp"]:
            done = h.run_to_end(self.program.path, [f"--{self.path.name}", *WARNING, "--details-file", path],
                                {"DISPLAY": None})
            h.eq((done.status, done.stdout), (66, ""), f"status and output for {path}")
            h.check("the details" in done.stderr and path in done.stderr and done.stderr.count("\n") == 1,
                    f"{path}: {done.stderr!r}")


if __name__ == "__main__":
    h.main()
