"""Keyboard-only use and what a screen reader learns through the
accessibility bus: the Tab walk of the main window, composing and answering
the custom-drawn dialog without a pointer, the custom-drawn buttons' click
action and pressed state, and how the dialog and its message describe
themselves."""

import collections
import os

import harness as h
from gi.repository import GLib
from session import BITMAP_CLOSE_NAME, CHECK_ITEMS, DRAWN_CLOSE_NAME, PATHS, TITLE, Session

# Focus stops in Tab order: the Dialog Type group (at its first item while
# none is selected), every check item, the two edits, the two dialog buttons,
# the dialog options row by row, the bitmap Close button and the
# custom-drawn one.
OPTION_FIELDS = ["Button", "Its label", "Default", "Escape", "Timeout in seconds", "Button answering at the timeout",
                 "Details", "Check box"]
TAB_WALK = ([("radio button", "Warning")] + [("check box", n) for n in CHECK_ITEMS]
            + [("text", "Caption"), ("text", "Text"), ("push button", "Message"), ("push button", "LazMsg")]
            + [("text", n) for n in OPTION_FIELDS] + [("check box", "Ticked")]
            + [("push button", BITMAP_CLOSE_NAME), ("push button", DRAWN_CLOSE_NAME)])
FOCUSED = "object:state-changed:focused"
PRESSED = "object:state-changed:pressed"
NAME_CHANGED = "object:property-change:accessible-name"
# The bus's desktop listing a program that joined it.
JOINED = "object:children-changed:add"
# A window telling that it became the active one, as (event, detail) (GTK
# 4.8 has no window events, only the active state).
ACTIVATED = {("window:activate", 0), ("object:state-changed:active", 1)}
# A message whose accelerator marks a label would eat: drawn as it is.
MARKED_MESSAGE = "Save && _quit & go_"


def press_keys(*keys):
    """Keys to the window that has the focus (given once, as a window manager
    does), so that no focus change besides the keys' own is reported."""
    h.xdotool("key", "--delay", 20, *keys)


def is_custom_drawn(node):
    """The custom-drawn buttons offer only a click and no image; GTK+ 2's
    buttons press and release too, GTK 3's show their image, GTK 4 names
    their click apart from its own buttons' one."""
    return node.actions() == [node.action_name("click")] and not node.has_image


def step(events, keys, what, current):
    """Presses the keys and returns the focus event of the control the focus
    moved to from the node `current`. A window taking the focus announces its
    focused control again, at a time of its own: that is not a move."""
    since = events.mark()
    press_keys(*keys)
    return events.wait_for(since, lambda e: e.detail == 1 and e.node.acc != current.acc, f"focus after {what}")


def expect_message_heard_once(alert, shown, what):
    """A screen reader reads an alert's labels that are related to nothing,
    then its description, which is the message. Where the toolkit tells the
    label that shows the message as what describes the alert, every relation
    the toolkit has says so: the message is read once, as the description
    (Qt 6.4 has no such relation). Without a message there is nothing to
    describe it by."""
    label = alert.find("label", predicate=lambda n: n.text == shown)
    h.check(label.showing, f"{what}: the message label is showing")
    if not shown:
        h.eq((alert.description, alert.related("described-by")), ("", []), f"{what}: described by nothing")
        return
    h.eq(alert.description, shown, f"{what}: description")
    if not alert.tells_relation("described-by"):
        return
    labels = alert.related("described-by")
    h.eq([(n.role, n.text) for n in labels], [("label", shown)], f"{what}: described by")
    if alert.tells_relation("description-for"):
        described = label.related("description-for")
        h.eq([(n.role, n.name) for n in described], [("alert", alert.name)], f"{what}: the label's description for")


Arrival = collections.namedtuple("Arrival", "kind accessible detail")


class Arrivals(h.Events):
    """Events of some kinds from every program, in arrival order; the
    desktop's listing of a program that joined the bus is a "joined" arrival
    of the program. What sent each is asked only when a test looks (a
    program may be too busy starting to answer at once)."""

    def _received(self, event):
        try:
            if event.type.startswith(JOINED) and event.source.get_role_name() == "desktop frame":
                self.events.append(Arrival("joined", event.any_data, 0))
                return
        except GLib.Error:  # a sender gone meanwhile
            pass
        self.events.append(Arrival(event.type, event.source, event.detail1))

    @staticmethod
    def told(arrival):
        """(process, event, detail, role, name), or None where the sender went."""
        try:
            a = arrival.accessible
            return (a.get_process_id(), arrival.kind, arrival.detail, a.get_role_name(), a.get_name() or "")
        except GLib.Error:
            return None


def shown_window(pid):
    """A shown window of the process, framed by a window manager or not."""
    try:
        return int(h.xdotool("search", "--onlyvisible", "--pid", pid).split()[-1])
    except (h.TestFailure, IndexError):
        return None


def wait_focused(root, role, name):
    return root.wait_find(role, name, predicate=lambda n: n.has("focused"))


class Accessibility(h.ProgramTest):
    def test_tab_and_shift_tab_walk_every_control_in_order_without_selecting(self):
        with h.Events(FOCUSED) as events, self.start() as app:
            events.pid = app.pid
            wid = app.window(TITLE)
            root = app.accessible()
            current = wait_focused(root, *TAB_WALK[0])
            h.focus(wid)
            forward = [TAB_WALK[0]]
            closes = []
            for i in range(len(TAB_WALK)):
                e = step(events, ["Tab"], f"Tab {i + 1}", current)
                current = e.node
                forward.append((e.role, e.name))
                if e.role == "push button" and e.name.startswith("Close"):
                    closes.append(is_custom_drawn(e.node))
            h.eq(forward, TAB_WALK + [TAB_WALK[0]], "focus on each Tab, round to the start")
            h.eq(closes, [False, True], "custom-drawn Close after the bitmap one")

            backward = [TAB_WALK[0]]
            for i in range(len(TAB_WALK)):
                e = step(events, ["shift+Tab"], f"Shift+Tab {i + 1}", current)
                current = e.node
                backward.append((e.role, e.name))
            h.eq(backward, [TAB_WALK[0]] + TAB_WALK[::-1], "focus on each Shift+Tab")

            group = root.find("panel", "Dialog Type")
            h.eq([n.name for n in group.find_all("radio button") if n.checked], [], "types selected by the walks")

    def test_a_field_entered_by_tab_is_told_focused_before_its_text_is_selected(self):
        """A screen reader takes a selection in a field it was not told is
        focused for the focus moving there silently: it would say the
        selected text without the field's name or role."""
        with h.Events(FOCUSED, "object:text-selection-changed", "object:text-caret-moved") as events, \
                self.start(["--title", "Warning"]) as app:
            events.pid = app.pid
            wid = app.window(TITLE)
            root = app.accessible()
            h.focus(wid)
            root.find("text", "Text").click()  # a click selects nothing
            wait_focused(root, "text", "Text")
            since = events.mark()
            press_keys("shift+Tab")
            caption = wait_focused(root, "text", "Caption")
            h.wait_until(lambda: caption.selection() == (0, len("Warning")), what="the caption's text selected")
            mine = [e for e in events.events[since:] if e.node.acc == caption.acc]
            kinds = [e.kind for e in mine]
            h.check(FOCUSED in kinds, f"a focus event for the field: {kinds}")
            last_focus = max(i for i, e in enumerate(mine) if e.kind == FOCUSED)
            h.eq([e.kind for e in mine[:last_focus] if e.kind != FOCUSED], [], "text events before the field is told focused")
            h.eq((mine[last_focus].role, mine[last_focus].name), ("text", "Caption"), "the focus event's role and name")

    def test_a_window_shown_at_start_tells_itself_once_the_program_is_on_the_bus(self):
        """A screen reader drops what a program tells before the bus's
        desktop lists it: the main window and a dialog shown alone tell
        their activation and their focused control's focus after that."""
        if not self.program.toolkit["bus"]["joined_first"]:
            self.skipTest("the toolkit's bridge may tell a window's first activation before the registry tells")
        dialog = ["--type", "warning", "--buttons", "yes,no", "--text", "Delete the file?"]
        cases = [([], ("frame", TITLE), TAB_WALK[0]),
                 (["--custom", *dialog], ("alert", "Warning"), ("push button", "Yes")),
                 (["--native", *dialog], ("alert", "Warning"), ("push button", "Yes"))]
        # Only a window manager makes a window active.
        with h.WindowManager(os.environ["DISPLAY"]):
            for args, window, focused in cases:
                self.expect_told_once_on_the_bus(args, window, focused)

    def expect_told_once_on_the_bus(self, args, window, focused):
        what = " ".join(args[:1]) or "main window"
        with Arrivals(JOINED, *(kind for kind, _ in ACTIVATED), FOCUSED) as arrivals, self.start(args) as app:
            def activated(e):
                told = Arrivals.told(e)
                return told is not None and told[0] == app.pid and told[1:3] in ACTIVATED and told[3:] == window

            joined = arrivals.wait_for(0, lambda e: (Arrivals.told(e) or ())[:2] == (app.pid, "joined"),
                                       f"{what}: joined")
            since = arrivals.events.index(joined) + 1
            # A window manager may leave a new window unfocused (it had no
            # input yet): the user's click gives it the focus then.
            h.focus(h.wait_until(lambda: shown_window(app.pid), what=f"{what}: its window"))
            arrivals.wait_for(since, activated, f"{what}: {window} activated")
            arrivals.wait_for(since, lambda e: Arrivals.told(e) == (app.pid, FOCUSED, 1, *focused),
                              f"{what}: {focused} focused")

    def test_keyboard_alone_composes_opens_and_answers_both_dialogs(self):
        with h.Events(FOCUSED) as events, self.start() as app:
            events.pid = app.pid
            wid = app.window(TITLE)
            root = app.accessible()
            warning = wait_focused(root, "radio button", "Warning")
            h.focus(wid)
            press_keys("space")
            h.wait_until(lambda: warning.checked, what="Warning selected by Space")
            current = warning
            for name in ("Yes", "No"):
                current = step(events, ["Tab"], f"Tab to {name}", current).node
                h.eq((current.role, current.name), ("check box", name), "focus")
                press_keys("space")
                h.wait_until(lambda: current.checked, what=f"{name} checked by Space")
            press_keys(*["Tab"] * 11)  # the other ten check items, then the caption edit
            caption = wait_focused(root, "text", "Caption")
            h.type_text(wid, "Keys")
            press_keys("Tab")
            message = wait_focused(root, "text", "Text")
            press_keys("ctrl+a")
            h.type_text(wid, MARKED_MESSAGE)
            h.wait_until(lambda: (caption.text, message.text) == ("Keys", MARKED_MESSAGE), what="typed texts")
            press_keys("Tab", "Tab")
            lazmsg = wait_focused(root, "push button", "LazMsg")

            since = events.mark()
            press_keys("space")
            dialog = app.window("Keys")
            alert = root.wait_find("alert", "Keys")
            h.focus(dialog)  # what a window manager does for a new window
            events.wait_for(since, lambda e: e.detail == 1 and (e.role, e.name) == ("push button", "Yes"),
                            "focus reported on Yes")
            h.eq(alert.find("label").text, MARKED_MESSAGE, "message label text")
            yes = alert.find("push button", "Yes")
            h.eq(step(events, ["Tab"], "Tab in the dialog", yes)[1:3], ("push button", "No"), "focus")
            press_keys("Return")
            h.wait_window_gone(dialog)
            labels = h.by_position(root.find_all("label", predicate=lambda n: n.text.startswith("mr=")))
            h.wait_until(lambda: labels[1].text == "mr= 7", what="mr= 7 in Label2")
            h.eq(labels[0].text, "mr=", "Label1")

            # The native dialog behind Message, opened and dismissed by keys too.
            h.focus(wid)
            h.eq(step(events, ["shift+Tab"], "Shift+Tab to Message", lazmsg)[1:3], ("push button", "Message"), "focus")
            press_keys("space")
            native = app.window("Keys")
            h.focus(native)
            press_keys("Escape")
            h.wait_window_gone(native)
            escape = PATHS["native"].for_program(self.program).escape
            h.wait_until(lambda: labels[0].text == f"mr= {escape}", what=f"mr= {escape} in Label1 after Escape")

    def test_dialog_describes_itself_and_its_no_button_answers_by_action(self):
        cases = [
            # caption typed, message, dialog type, expected alert name, icon name (None: no icon shown)
            ("Question", MARKED_MESSAGE, "Warning", "Question", "Warning"),
            ("", "plain", "Confirmation", "Confirmation", "Confirmation"),
            ("", "", None, TITLE, None),
        ]
        for caption, message, dlg_type, name, icon in cases:
            with self.start() as app:
                s = Session(app, dlg_type, ["Yes", "No"])
                s.type_into(0, caption)
                s.type_into(1, message)
                alert = s.open(PATHS["custom"]).node
                h.eq(alert.name, name, "accessible name")
                h.eq(alert.find("label").text, message, f"{name}: message label")
                expect_message_heard_once(alert, message, name)
                icons = [n.name for n in alert.find_all("icon") if n.showing]
                h.eq(icons, [icon] if icon else [], f"{name}: shown icons")
                buttons = alert.find_all("push button")
                h.eq([b.name for b in h.left_to_right(buttons)], ["Yes", "No"], f"{name}: buttons")
                h.check(all(is_custom_drawn(b) for b in buttons), f"{name}: buttons without a lone click action")
                alert.find("push button", "No").do_action("click")
                h.wait_until(lambda: s.labels()[1] == "mr= 7", what=f"{name}: mr= 7 after the No action")

    def test_every_dialog_is_described_by_what_shows_of_its_message(self):
        """A screen reader that reads only the alert, not the labels inside
        it, hears the message: all of it, also a long one that scrolls."""
        many_lines = "\n".join(f"line {i}" for i in range(600))
        with self.start() as app:
            s = Session(app, "Warning", ["Yes", "No"])
            for message in (MARKED_MESSAGE, many_lines):
                s.set_message(message)
                for path in (p.for_program(self.program) for p in PATHS.values()):
                    what = f"{path.name}, {len(message)} characters"
                    dialog = s.open(path)
                    described = dialog.node.description
                    h.eq(described, message, f"{what}: description")
                    if message is MARKED_MESSAGE:
                        expect_message_heard_once(dialog.node, message, what)
                    dialog.button("No").press()
                    h.wait_window_gone(dialog.wid)
                    h.wait_until(lambda: path.result_of([n.name for n in s.result_labels]) == "mr= 7, No",
                                 what=f"{what}: the answer heard")

    def test_a_dialog_shown_alone_is_described_by_its_message_label(self):
        message = "Delete the file?"
        for path in ("--custom", "--native"):
            with self.start([path, "--type", "warning", "--buttons", "yes,no", "--text", message]) as app:
                alert = app.accessible().wait_find("alert")
                expect_message_heard_once(alert, message, path)

    def test_each_character_of_the_drawn_texts_reports_where_it_shows(self):
        """A magnifier follows the custom dialog's message across its lines
        and a custom-drawn caption letter by letter; what a long message
        leaves out has no place."""
        message = "First line\nSecond\n" + "\n".join(f"more {i}" for i in range(600))
        with self.start(["--custom", "--type", "warning", "--buttons", "yes,no", "--text", message]) as app:
            alert = app.accessible().wait_find("alert")
            label = alert.find("label")
            boxes = h.character_boxes(label)
            if boxes is None:
                self.skipTest(f"{self.program.name} tells no character extents")
            second = message.index("Second")
            shown = [b for b in boxes if b.width > 0]
            h.check(0 < len(shown) < len(message), f"{len(shown)} of {len(message)} characters shown")
            for i, b in enumerate(boxes[:second + 6]):
                if message[i] != "\n":
                    h.check(b.width > 0 and label.extents.contains(b), f"character {i} at {b}, the label at {label.extents}")
            first, line_two = boxes[:5], boxes[second:second + 6]
            h.check(all(a.x < b.x for a, b in zip(first, first[1:])), f"the first line's characters left to right: {first}")
            h.check(all(b.y >= first[0].y + first[0].height for b in line_two), f"the second line below the first: {line_two}")
            h.eq(boxes[-1].width, 0, "the last character, which does not show")
            yes = alert.find("push button", "Yes")
            caption = h.character_boxes(yes)
            h.check(all(0 < a.x < b.x and yes.extents.contains(b) for a, b in zip(caption, caption[1:])),
                    f"the caption of {yes!r} left to right inside it: {caption}")

    def test_each_dialogs_answer_is_announced_as_a_status_change(self):
        with h.Events(NAME_CHANGED) as events, self.start() as app:
            events.pid = app.pid
            s = Session(app, "Warning", ["Yes", "No"])
            for path in (p.for_program(self.program) for p in PATHS.values()):
                dialog = s.open(path)
                since = events.mark()
                dialog.button("No").press()
                h.wait_window_gone(dialog.wid)
                e = events.wait_for(since, lambda e: (e.role, e.name) == ("label", "mr= 7, No"), f"{path.name}: mr= 7")
                live = {k: v for k, v in e.node.attributes.items() if k in ("live", "container-live", "atomic")}
                h.eq(live, {"live": "polite", "container-live": "polite", "atomic": "true"} if e.node.tells_live() else {},
                     f"{path.name}: live")
                # Screen readers without live regions for desktop programs
                # say the focused button's new description instead.
                opener = s.root.find("push button", s.shown(path.opener))
                h.eq(opener.description, "mr= 7, No", f"{path.name}: the opener's description")

    def test_custom_drawn_close_reports_pressed_and_its_action_ends_the_program(self):
        with h.Events(PRESSED) as events, self.start() as app:
            events.pid = app.pid
            wid = app.window(TITLE)
            root = app.accessible()
            close = root.find("push button", DRAWN_CLOSE_NAME, predicate=is_custom_drawn)
            h.check(all(close.has(s) for s in ("enabled", "sensitive", "focusable", "showing", "visible")),
                    f"states at rest: {close.states}")
            h.check(not close.has("pressed"), "pressed at rest")

            since = events.mark()
            h.focus(wid)
            h.move_to(*close.extents.center)
            h.press(1)
            events.wait_for_state(since, close, "pressed", True, "pressed reported")
            # The press takes the focus right after it is reported.
            h.wait_until(lambda: all(close.has(s) for s in ("pressed", "armed", "focused")),
                         what="pressed, armed and focused")
            since = events.mark()
            r = close.extents
            h.move_to(r.x + r.width // 2, r.y + r.height + 20)
            h.release(1)
            events.wait_for_state(since, close, "pressed", False, "release reported")
            h.check(not close.has("pressed") and app.running(), "still pressed, or clicked, after letting go outside")

            close.do_action("click")
            app.expect_exit(0)


if __name__ == "__main__":
    h.main()
