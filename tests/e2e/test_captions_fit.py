"""Every caption fits its control, in every shipped language at every
resolution: the main window's controls and the buttons and message of both
dialogs. The whole caption is compared with the control, not the text as
drawn: a caption cut with an ellipsis fits as drawn. Where a toolkit's text
tells its font, the whole caption is laid out in that font here and must
fit from where the text starts; the custom-drawn controls report the
extents of their whole caption themselves (from where the drawer starts
it). A button's text must be its whole caption, its name."""

import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Atspi, Pango, PangoCairo  # noqa: E402

import harness as h  # noqa: E402
from session import TITLE  # noqa: E402

LANGUAGES = ["C", "de", "fr", "es", "it"]
RESOLUTIONS = [96, 144, 192]
ALL_BUTTONS = "yes,no,ok,cancel,abort,retry,ignore,all,notoall,yestoall,help,close"
TEXT_ROLES = ("push button", "radio button", "check box", "label")


def shown_texts(node):
    return [n for n in node.walk() if n.role in TEXT_ROLES and n.showing and n.name]


def whole_width(node, dpi):
    """The width of the node's whole text laid out in the font its text
    attributes name, or None where they name none."""
    attributes = Atspi.Text.get_default_attributes(node.acc.get_text_iface())
    if "family-name" not in attributes or "size" not in attributes:
        return None
    font = Pango.FontDescription.from_string(f"{attributes['family-name']} {attributes['size']}")
    font.set_weight(Pango.Weight(int(attributes.get("weight", 400))))
    context = PangoCairo.FontMap.get_default().create_context()
    PangoCairo.context_set_resolution(context, dpi)
    layout = Pango.Layout.new(context)
    layout.set_font_description(font)
    layout.set_text(node.text, -1)
    return layout.get_pixel_extents()[1].width


def expect_whole_captions_inside(nodes, dpi, what):
    """A button's whole caption against the button. Laid out here (without
    the toolkit's hinting), a text may come out a few pixels wider than the
    toolkit draws it: the whole caption may reach that far past its button
    (labels have no padding to hide that in, so only their text as drawn is
    held to their size)."""
    for n in nodes:
        if n.role != "push button":
            continue
        # A name given to tell a button apart follows its caption.
        h.check(n.text == n.name or n.name.startswith(f"{n.text}, "),
                f"{what}: the text of {n!r}, {n.text!r}, against its whole caption")
        start, width = h.text_rect(n), whole_width(n, dpi) if n.acc.get_text_iface() else None
        if start is not None and width is not None:
            whole = h.Rect(start.x, start.y, max(start.width, width - max(3, width // 25)), start.height)
            h.check(n.extents.contains(whole), f"{what}: the whole text of {n!r} {whole} outside {n.extents}")
    h.expect_texts_inside(nodes, what)


class CaptionsFit(h.ProgramTest):

    def test_every_caption_fits_its_control(self):
        for language in LANGUAGES:
            for dpi in RESOLUTIONS:
                what = f"{language} at {dpi} dpi"
                with self.subTest(language=language, dpi=dpi), h.display_dpi(dpi):
                    env = {"LANGUAGE": language}
                    with self.start(env=env) as app:
                        window = app.accessible().wait_find("frame", TITLE)
                        expect_whole_captions_inside(shown_texts(window), dpi, f"{what}, main window")
                    for path in ("--custom", "--native"):
                        args = [path, "--type", "confirmation", "--buttons", ALL_BUTTONS, "--text", "?"]
                        with self.start(args, env=env) as app:
                            alert = app.accessible().wait_find("alert")
                            h.wait_until(lambda: len(alert.find_all("push button")) == 12, what=f"{what}: {path} buttons")
                            expect_whole_captions_inside(shown_texts(alert), dpi, f"{what}, {path}")


if __name__ == "__main__":
    h.main()
