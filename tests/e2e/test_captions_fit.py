"""Every caption fits its control, in every shipped language at every
resolution: the main window's controls and the buttons and message of both
dialogs, as their accessible text extents say (the custom-drawn controls'
extents are where the drawer puts their text)."""

import harness as h
from session import TITLE

LANGUAGES = ["C", "de", "fr", "es", "it"]
RESOLUTIONS = [96, 144, 192]
ALL_BUTTONS = "yes,no,ok,cancel,abort,retry,ignore,all,notoall,yestoall,help,close"
TEXT_ROLES = ("push button", "radio button", "check box", "label")


def shown_texts(node):
    return [n for n in node.walk() if n.role in TEXT_ROLES and n.showing and n.name]


class CaptionsFit(h.ProgramTest):

    def test_every_caption_fits_its_control(self):
        for language in LANGUAGES:
            for dpi in RESOLUTIONS:
                what = f"{language} at {dpi} dpi"
                with self.subTest(language=language, dpi=dpi), h.display_dpi(dpi):
                    env = {"LANGUAGE": language}
                    with self.start(env=env) as app:
                        window = app.accessible().wait_find("frame", TITLE)
                        h.expect_texts_inside(shown_texts(window), f"{what}, main window")
                    for path in ("--custom", "--native"):
                        args = [path, "--type", "confirmation", "--buttons", ALL_BUTTONS, "--text", "?"]
                        with self.start(args, env=env) as app:
                            alert = app.accessible().wait_find("alert")
                            h.wait_until(lambda: len(alert.find_all("push button")) == 12, what=f"{what}: {path} buttons")
                            h.expect_texts_inside(shown_texts(alert), f"{what}, {path}")


if __name__ == "__main__":
    h.main()
