"""The main window as the user meets it: its controls, their places and
starting states, and the ways to end the program."""

import harness as h
from session import BITMAP_CLOSE_NAME, CHECK_ITEMS, DRAWN_CLOSE_NAME, PATHS, TITLE, Session

DIALOG_TYPES = ["Warning", "Error", "Information", "Confirmation", "Custom"]
# Designed places, relative to the window's client area.
WINDOW = h.Rect(349, 317, 640, 480)
TYPE_GROUP = h.Rect(8, 8, 185, 140)
BUTTON_GROUP = h.Rect(16, 152, 185, 280)
CAPTION_GROUP = h.Rect(216, 16, 393, 120)
MESSAGE_BUTTON = h.Rect(233, 190, 75, 25)
LAZMSG_BUTTON = h.Rect(235, 232, 75, 25)
BITMAP_CLOSE = h.Rect(536, 416, 75, 30)
CUSTOM_DRAWN_CLOSE = h.Rect(537, 369, 75, 25)
GROUP_ITEM_MARGIN = 6
FRAME = 2  # the group box frame's width


def relative(node, origin):
    """The node's rectangle relative to another rectangle's top-left corner."""
    r = node.extents
    return h.Rect(r.x - origin.x, r.y - origin.y, r.width, r.height)


def main_window(app):
    wid = app.window(TITLE)
    return wid, app.accessible()


def starting_group(wid, root, role, caption, names, place):
    """Checks a radio or check group as the window starts: its items top to
    bottom, none checked, all enabled, the group's place, and its client
    area inside the frame and below the caption, however tall the caption's
    font makes it. Returns the items and the client rectangle."""
    group = root.find("panel", caption)
    items = h.by_position(group.find_all(role))
    h.eq([i.name for i in items], names, f"{caption}: items top to bottom")
    h.eq([i.name for i in items if i.checked], [], f"{caption}: checked items")
    h.eq([i.name for i in items if not i.enabled], [], f"{caption}: disabled items")
    h.eq(relative(group, h.geometry(wid)), place, f"{caption}: place")
    client, frame = items[0].parent.extents, group.extents
    h.eq((client.x - frame.x, frame.x + frame.width - (client.x + client.width),
          frame.y + frame.height - (client.y + client.height)), (FRAME, FRAME, FRAME), f"{caption}: client inside the frame")
    label = group.find("label", caption).extents
    below_caption = client.y - (label.y + label.height)
    # GTK 3 draws the frame's top line under the caption; GTK+ 2 through it.
    h.check(0 <= below_caption <= FRAME, f"{caption}: client {below_caption} px below the caption")
    return items, client


def check_group_layout(items, client, what):
    """Items fill the client area one per line, 6 pixels in from every side,
    equally high."""
    first, last = items[0].extents, items[-1].extents
    h.eq(first.y - client.y, GROUP_ITEM_MARGIN, f"{what}: top margin")
    h.eq(client.y + client.height - (last.y + last.height), GROUP_ITEM_MARGIN, f"{what}: bottom margin")
    for item in items:
        r = item.extents
        h.eq((r.x - client.x, r.width), (GROUP_ITEM_MARGIN, client.width - 2 * GROUP_ITEM_MARGIN),
             f"{what}: horizontal extent of {item.name!r}")
    heights = [i.extents.height for i in items]
    h.check(max(heights) - min(heights) <= 1, f"{what}: item heights not even: {heights}")


class MainWindow(h.ProgramTest):
    def test_window_title_place_and_size(self):
        with self.start() as app:
            wid, root = main_window(app)
            h.eq(h.geometry(wid), WINDOW, "window geometry")
            h.eq(root.find("frame").name, TITLE, "frame name")
            shot = h.window_shot(wid)
            app.save_shot(shot, "main_window.png")
            h.check(len(shot.colors()) > 16, "the window looks blank")

    def test_dialog_type_group_starts_without_selection(self):
        with self.start() as app:
            wid, root = main_window(app)
            items, client = starting_group(wid, root, "radio button", "Dialog Type", DIALOG_TYPES,
                                           TYPE_GROUP)
            items[1].click()
            h.wait_until(lambda: items[1].checked, what="Error selected")
            h.eq([i.name for i in items if i.checked], ["Error"], "checked after one click")
            check_group_layout(items, client, "radio group")

    def test_dialog_buttons_group_starts_unchecked_and_enabled(self):
        with self.start() as app:
            wid, root = main_window(app)
            items, client = starting_group(wid, root, "check box", "Dialog Buttons", CHECK_ITEMS,
                                           BUTTON_GROUP)
            for item in (items[0], items[-1]):
                item.click()
                h.wait_until(lambda: item.checked, what=f"{item.name} checked")
            h.eq([i.name for i in items if i.checked], ["Yes", "Close"], "checked after two clicks")
            check_group_layout(items, client, "check group")

    def test_caption_and_text_edits(self):
        with self.start() as app:
            wid, root = main_window(app)
            group = root.find("panel", "Caption and Text")
            h.eq(relative(group, h.geometry(wid)), CAPTION_GROUP, "group box place")
            caption, text = h.by_position(group.find_all("text"))
            h.eq((caption.text, text.text), ("", "Message text here"), "edit texts")
            client = caption.parent.extents
            h.eq(relative(caption, client), h.Rect(12, 7, 360, 25), "caption edit place")
            h.eq(relative(text, client), h.Rect(12, 53, 360, 25), "text edit place")
            h.check(caption.has("editable") and text.has("editable"), "edits are not editable")

            caption.click()
            h.type_text(wid, "Hi there")
            h.wait_until(lambda: caption.text == "Hi there", what="typed caption")
            h.eq(text.text, "Message text here", "message text after typing into the caption")

    def test_dialog_buttons_and_result_labels(self):
        with self.start() as app:
            wid, root = main_window(app)
            window = h.geometry(wid)
            h.eq(relative(root.find("push button", "Message"), window), MESSAGE_BUTTON, "Message button")
            h.eq(relative(root.find("push button", "LazMsg"), window), LAZMSG_BUTTON, "LazMsg button")
            labels = h.by_position(root.find_all("label", "mr="))
            h.eq([l.text for l in labels], ["mr=", "mr="], "result labels")
            h.eq([(relative(l, window).x, relative(l, window).y) for l in labels],
                 [(335, 196), (335, 232)], "result label places")

    def test_return_presses_the_focused_button(self):
        """Tab to "Message", then Return: the native dialog opens, as Space
        would open it."""
        with self.start() as app:
            wid, root = main_window(app)
            button = root.find("push button", "Message")
            for _ in range(40):
                if button.has("focused"):
                    break
                h.key(wid, "Tab")
                h.wait_until(lambda: root.find("push button", "Message") is not None, what="the window")
            h.check(button.has("focused"), "Message never took the focus")
            h.key(wid, "Return")
            dialog = app.new_window([wid])
            h.close_window(dialog)
            h.wait_window_gone(dialog)

    def test_two_close_buttons(self):
        with self.start() as app:
            wid, root = main_window(app)
            window = h.geometry(wid)
            places = [relative(root.find("push button", name), window) for name in (DRAWN_CLOSE_NAME, BITMAP_CLOSE_NAME)]
            h.eq(places, [CUSTOM_DRAWN_CLOSE, BITMAP_CLOSE], "places of the two Close buttons (custom-drawn, bitmap)")

    def test_every_way_of_closing_ends_the_program_with_status_0(self):
        def click_centre(place):
            return lambda wid: h.click(wid, *place.center)

        ways = [
            ("bitmap Close button", click_centre(BITMAP_CLOSE)),
            ("custom-drawn Close button", click_centre(CUSTOM_DRAWN_CLOSE)),
            ("window close box", h.close_window),
            ("Alt+C on the bitmap button", lambda wid: h.key(wid, "alt+c")),
        ]
        failures = []
        for what, close in ways:
            with self.start() as app:
                wid, _ = main_window(app)
                close(wid)
                try:
                    app.expect_exit(0, timeout=5)
                    h.wait_window_gone(wid, timeout=2)
                except h.TestFailure as failure:
                    failures.append(f"{what}: {failure}")
        h.check(not failures, "; ".join(failures))



class CaptionsFit(h.ProgramTest):
    """A close button whose caption and image do not fit the designed 75
    pixels grows just enough to the left: its right edge stays where the
    design put it. In English nothing moves."""

    # Language, caption, and how the width compares with the design's: the
    # same in English, wider where the caption is known not to fit, at
    # least as wide elsewhere (it depends on the font).
    CASES = [("C", "Close", "same"), ("de", "Schließen", "wider"), ("fr", "Fermer", "at least"),
             ("es", "Cerrar", "at least"), ("it", "Chiudi", "at least")]

    def test_close_buttons_keep_their_right_edge(self):
        for language, caption, width in self.CASES:
            with self.subTest(language=language), self.start(env={"LANGUAGE": language}) as app:
                wid, root = main_window(app)
                window = h.geometry(wid)
                # Each is named by its caption, then what sets it apart.
                buttons = h.by_position(root.find_all("push button", predicate=lambda n: n.name.startswith(f"{caption}, ")))
                h.eq(len(buttons), 2, f"{language}: close buttons named {caption!r} first")
                for button, designed in zip(buttons, [CUSTOM_DRAWN_CLOSE, BITMAP_CLOSE]):
                    place = relative(button, window)
                    h.eq((place.y, place.height, place.x + place.width),
                         (designed.y, designed.height, designed.x + designed.width),
                         f"{language}: {caption!r} keeps its top, height and right edge")
                    compare = {"same": int.__eq__, "wider": int.__gt__, "at least": int.__ge__}[width]
                    h.check(compare(place.width, designed.width),
                            f"{language}: {caption!r} is {place.width} wide, not {width} {designed.width}")

class DialogOptions(h.ProgramTest):
    """The options typed in the window's fields reach both dialogs as the
    command line's do; a bad one opens no dialog but a message naming it."""

    def fill(self, s, fields):
        """Types the first field's text with the keyboard, as a user does (the
        label field follows the button named first), the others through the
        bus."""
        for i, (name, text) in enumerate(fields):
            field = s.root.find("text", name)
            if i == 0:
                field.click()
                h.type_text(s.main, text)
            else:
                field.set_text(text)
            h.wait_until(lambda: field.text == text, what=f"{name!r} holding {text!r}")

    def test_labels_default_and_timeout_reach_both_dialogs(self):
        cases = [
            # fields, what the dialog's buttons are named, how it is answered, the answer
            ([("Button", "yes"), ("Its label", "&Delete"), ("Default", "no")],
             ["Delete", "No", "Cancel"], "Return", 7),
            ([("Timeout in seconds", "2"), ("Button answering at the timeout", "no")],
             ["Yes", "No (2 s)", "Cancel"], None, 7),
        ]
        for path in (p.for_program(self.program) for p in PATHS.values()):
            for fields, names, key, mr in cases:
                with self.subTest(path=path.name, fields=fields), self.start() as app:
                    s = Session(app, "Warning", ["Yes", "No", "Cancel"])
                    self.fill(s, fields)
                    dialog = s.open(path)
                    shown = dialog.names()
                    h.eq(sorted(n.replace("(1 s)", "(2 s)") for n in shown), sorted(names), "the dialog's buttons")
                    if key:
                        h.key(dialog.wid, key)
                    s.expect_result(path, dialog, mr, f"{fields} on {path.name}")

    def test_options_of_the_command_line_show_in_the_fields(self):
        args = ["--type", "warning", "--buttons", "yes,no,cancel", "--label", "no=&Keep", "--label", "yes=Delete",
                "--default", "cancel", "--checkbox", "&Again", "--checked"]
        with self.start(args) as app:
            s = Session(app)
            texts = {n: s.root.find("text", n).text for n in ("Button", "Its label", "Default", "Check box")}
            h.eq(texts, {"Button": "Yes", "Its label": "Delete", "Default": "Cancel", "Check box": "&Again"},
                 "the fields")
            h.check(s.root.find("check box", "Ticked").checked, "the check box's state unticked")
            dialog = s.open(PATHS["custom"])
            h.eq(sorted(dialog.names()), ["Cancel", "Delete", "Keep"], "the dialog's buttons")
            h.key(dialog.wid, "Return")
            h.wait_window_gone(dialog.wid)
            h.wait_until(lambda: s.labels()[1] == "mr= 2 checked= 1", what="the answer and the check box's state")

    def test_a_bad_value_opens_a_message_naming_it_and_no_dialog(self):
        for path in (p.for_program(self.program) for p in PATHS.values()):
            with self.subTest(path=path.name), self.start() as app:
                s = Session(app, "Warning", ["Yes", "No"])
                self.fill(s, [("Default", "abort")])
                box = s.open(path)
                h.eq(box.message(), 'The default button "Abort" is not one of the dialog\'s buttons.', "the message")
                h.eq(box.names(), ["OK"], "the message's buttons")
                app.save_shot(h.window_shot(box.wid), f"bad_option_{path.name}.png")
                h.key(box.wid, "Return")
                h.wait_window_gone(box.wid)
                h.eq(s.labels(), ["mr=", "mr="], "the answers beside the buttons")
                field = s.root.find("text", "Default")
                h.focus(s.main)  # as a window manager gives the keyboard back
                h.wait_until(lambda: field.has("focused"), what="the focus on the field with the bad value")
                h.check(app.running(), "the program ended")


if __name__ == "__main__":
    h.main()
