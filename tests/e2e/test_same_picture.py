"""The custom-drawn controls are the same picture whatever they run on:
every toolkit's program, and GTK 3 under X11 and under Wayland, paint the
custom dialog and the main window's custom-drawn Close button pixel for pixel
alike, given the same font, resolution and theme colours."""

import os
import shutil
import tempfile

import harness as h
from cdpixels import button_at
from session import CUSTOM_ICON, CUSTOM_ROW_BELOW_ICON

DIALOG = ["--custom", "--type", "warning", "--buttons", "yes,no,cancel", "--text", "Save changes to the file?"]
# Where the main window shows CDButton1, in its client area.
CUSTOM_DRAWN_CLOSE = h.Rect(537, 369, 75, 25)


class SamePicture(h.TestCase):

    def setUp(self):
        super().setUp()
        self.tmp = tempfile.mkdtemp(prefix="dt-same-picture-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        # Each toolkit's plain colours and the same desktop font, so that
        # where the pictures differ, it is the drawing, never the theme.
        self.env = {p.name: p.toolkit["plain_theme"](os.path.join(self.tmp, p.name)) for p in h.programs()}

    def shot(self, program, args, extra_env=None):
        path = os.path.join(self.tmp, "shot.png")
        done = h.run_to_end(program.path, [*args, "--screenshot", path],
                            env={**self.env[program.name], **(extra_env or {})})
        h.eq(done.status, 0, f"{program.name} {args}: exit status ({done.stderr})")
        picture = h.load_png(path)
        os.remove(path)
        return picture

    def assert_same(self, pictures, what):
        (first_name, first), *rest = pictures.items()
        for name, picture in rest:
            if (picture.width, picture.height, picture.rgb) != (first.width, first.height, first.rgb):
                for n, p in pictures.items():
                    h.save_shot(p, os.path.basename(n), f"same_picture_{what}.png")
                raise h.TestFailure(f"{what}: {name} paints otherwise than {first_name} "
                                    f"({picture.width}x{picture.height} against {first.width}x{first.height})")

    def test_every_toolkit_paints_the_custom_dialog_and_button_alike(self):
        programs = h.programs()
        if len(programs) < 2:
            self.skipTest("one program only")
        self.assert_same({p.name: self.shot(p, DIALOG) for p in programs}, "custom dialog")
        r = CUSTOM_DRAWN_CLOSE
        self.assert_same({p.name: self.shot(p, []).crop(r.x, r.y, r.width, r.height) for p in programs},
                         "CDButton1")

    def test_wayland_paints_the_custom_dialog_as_x11_does(self):
        for program in (p for p in h.programs() if p.toolkit["wayland"]):
            with self.subTest(program=program.name), h.Weston() as weston:
                x11 = self.shot(program, DIALOG)
                wayland = self.shot(program, DIALOG, weston.env_for(program))
                # A compositor without an input seat gives no window the
                # keyboard: the focused button's mark is all that may differ.
                first = button_at(x11, CUSTOM_ICON.x, CUSTOM_ICON.y + CUSTOM_ICON.height + CUSTOM_ROW_BELOW_ICON)
                for picture in (x11, wayland):
                    picture.rgb = blanked(picture, first)
                self.assert_same({"X11": x11, "Wayland": wayland}, f"{program.name} X11 and Wayland")


def blanked(picture, rect):
    """The picture's bytes with the rectangle painted black."""
    rgb = bytearray(picture.rgb)
    for y in range(rect.y, min(rect.y + rect.height, picture.height)):
        start = (y * picture.width + rect.x) * 3
        rgb[start:start + rect.width * 3] = bytes(rect.width * 3)
    return bytes(rgb)


if __name__ == "__main__":
    h.main()
