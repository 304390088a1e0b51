"""A message taller than the dialog may be scrolls inside it, on both paths
and every toolkit: the dialog stays inside the screen with its first lines
showing and the focus on its default button; Tab reaches the message, End
(or the wheel over it) brings its last line into the view, where the bus
places that line's characters and the picture changes; the scroll bar is
on the bus with its value; Return still answers the default button."""

import os
import shutil
import tempfile

import atspi
import harness as h
import xinput
from session import PATHS, RESULTS

SENTENCE = ("Could not open the configuration file /home/user/.config/example/settings.conf "
            "because the disk is full; free some space and try again. ")
LAST_LINE = "The end of the report."
MESSAGE = (SENTENCE * 500)[:60000] + "\n" + LAST_LINE


def vertical_bar(alert):
    """The scroll bar beside the message: the one taller than wide."""
    def found():
        bars = [b for b in alert.find_all("scroll bar") if b.extents.height > b.extents.width > 0]
        return bars[0] if len(bars) == 1 else None
    return h.wait_until(found, what="one vertical scroll bar on the bus")


def bar_value(bar):
    """(current, minimum, maximum) of the bar, or of the range inside it
    (GTK 4's); None where the bus tells none."""
    if bar.value is not None:
        return bar.value
    inside = [n.value for n in bar.children if n.value is not None]
    return inside[0] if inside else None


def message_label(alert):
    return alert.wait_find(predicate=lambda n: n.role in ("label", "text") and n.text.endswith(LAST_LINE))


def focused(alert):
    """The focused control: the innermost of the objects that tell focus."""
    nodes = alert.find_all(predicate=lambda n: n.has("focused"))
    return nodes[-1] if nodes else None


def last_character_box(label):
    """Where the bus places the message's last character, or None where
    the toolkit tells no text extents."""
    iface = label.acc.get_text_iface()
    if iface is None or not label._bus["text_extents"]:
        return None
    count = atspi.Atspi.Text.get_character_count(iface)
    r = atspi.Atspi.Text.get_character_extents(iface, count - 1, atspi.Atspi.CoordType.SCREEN)
    return h.Rect(r.x, r.y, r.width, r.height)


def view_shot(label, bar):
    """What the screen shows of the message's view, inside any focus mark."""
    left, top = label.extents.x + 4, bar.extents.y + 4
    return h.screenshot(h.Rect(left, top, bar.extents.x - left - 4, bar.extents.height - 8))


def within(box, bar):
    """Whether a character's box shows beside the bar, inside its height."""
    return box.width > 0 and bar.y <= box.y and box.y + box.height <= bar.y + bar.height


class ScrolledMessage(h.ProgramTest):
    variants = {"path": PATHS}

    def setUp(self):
        super().setUp()
        folder = tempfile.mkdtemp(prefix="dt-scroll-")
        self.addCleanup(shutil.rmtree, folder, True)
        self.file = os.path.join(folder, "message.txt")
        with open(self.file, "w", encoding="utf-8") as f:
            f.write(MESSAGE)

    def opened(self, app):
        """The dialog as it opens: inside the screen, the top of the message
        showing, the default button focused."""
        what = f"{self.path.name} dialog"
        alert = app.accessible().wait_find("alert")
        wid = app.windows()[-1]
        h.check(h.screen_rect().contains(h.geometry(wid)), f"{what}: {h.geometry(wid)} off the screen")
        bar = vertical_bar(alert)
        value = bar_value(bar)
        h.check(value is not None or (self.path.name == "custom" and not bar._bus["own_values"]),
                f"{what}: the scroll bar tells no value")
        if value is not None:
            current, minimum, maximum = value
            h.eq(current, minimum, f"{what}: the view starts at the top")
            h.check(maximum > minimum, f"{what}: the bar has a range ({value})")
        label = message_label(alert)
        h.check(label.text.startswith(SENTENCE[:40]), f"{what}: the message starts with its first line")
        box = last_character_box(label)
        h.check(box is None or not within(box, bar.extents), f"{what}: the last line shows before scrolling")
        h.wait_until(lambda: focused(alert) is not None and focused(alert).name == "Yes",
                     what=f"{what}: the focus on Yes")
        return alert, wid, bar, label

    def expect_at_the_end(self, app, wid, bar, label, before, how):
        """The view moved to the end: the bar's value at its maximum where
        the bus tells it, the last line inside the view where the bus
        places characters, and another picture."""
        what = f"{self.path.name} dialog, {how}"
        if bar_value(bar) is not None:
            h.wait_until(lambda: bar_value(bar)[0] > bar_value(bar)[1], what=f"{what}: the view moved")
        if last_character_box(label) is not None:
            h.wait_until(lambda: within(last_character_box(label), bar.extents),
                         what=f"{what}: the last line inside the view")
        after = h.wait_until(lambda: (lambda shot: shot if shot.rgb != before.rgb else None)(view_shot(label, bar)),
                             what=f"{what}: another picture of the message")
        app.save_shot(after, f"scrolling_{self.path.name}_{how.replace(' ', '_')}.png")
        return after

    def test_keys_scroll_to_the_last_line_and_return_still_answers(self):
        with self.start([f"--{self.path.name}", "--type", "warning", "--buttons", "yes,no",
                         "--text-file", self.file]) as app:
            alert, wid, bar, label = self.opened(app)
            before = view_shot(label, bar)
            for _ in range(6):
                if focused(alert) is not None and focused(alert).role != "push button":
                    break
                h.key(wid, "Tab")
                h.wait_until(lambda: focused(alert) is not None, what="a focused control")
            h.check(focused(alert).role != "push button", "Tab never reached the message")
            h.key(wid, "End")
            at_end = self.expect_at_the_end(app, wid, bar, label, before, "End")
            value = bar_value(bar)
            h.key(wid, "Down", "Next")
            h.eq(bar_value(bar), value, "Down and Page Down at the end")
            h.check(view_shot(label, bar).rgb == at_end.rgb, "Down and Page Down moved the view past its end")
            h.key(wid, "Home")
            h.wait_until(lambda: view_shot(label, bar).rgb == before.rgb, what="Home: the top again")
            h.key(wid, "Return")
            app.expect_exit(RESULTS["Yes"])

    def test_the_wheel_over_the_message_scrolls_to_the_last_line(self):
        with self.start([f"--{self.path.name}", "--type", "warning", "--buttons", "yes,no",
                         "--text-file", self.file]) as app:
            alert, wid, bar, label = self.opened(app)
            before = view_shot(label, bar)
            where = label.extents
            xinput.arrive_at(where.x + where.width // 3, bar.extents.y + bar.extents.height // 2)
            h.xdotool("click", "--repeat", 300, "--delay", 5, 5)
            self.expect_at_the_end(app, wid, bar, label, before, "the wheel")
            h.key(wid, "Return")
            app.expect_exit(RESULTS["Yes"])

    def test_our_thumb_dragged_to_the_bottom_shows_the_last_line(self):
        if self.path.name != "custom":
            self.skipTest("the native dialog's bar is the toolkit's own")
        with self.start(["--custom", "--type", "warning", "--buttons", "yes,no", "--text-file", self.file]) as app:
            alert, wid, bar, label = self.opened(app)
            before = view_shot(label, bar)
            # The thumb starts just below the upper arrow button, a square.
            b = bar.extents
            xinput.arrive_at(b.x + b.width // 2, b.y + b.width + 3)
            xinput.press()
            xinput.arrive_at(b.x + b.width // 2, b.y + b.height // 2)
            xinput.arrive_at(b.x + b.width // 2, b.y + b.height + 40)
            xinput.release()
            self.expect_at_the_end(app, wid, bar, label, before, "dragged")
            h.key(wid, "Return")
            app.expect_exit(RESULTS["Yes"])


if __name__ == "__main__":
    h.main()
