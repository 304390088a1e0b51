"""Pixels: what the screen shows, read from the X server, and pictures the
programs write (--screenshot), read from PNG files, as one RGB Image that
tests compare and probe. Screenshots a test keeps go to the program's
artifacts directory."""

import os

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, GLib  # noqa: E402
from Xlib import X  # noqa: E402

from checks import TestFailure  # noqa: E402
from toolkits import artifacts_dir  # noqa: E402
from xserver import Rect, geometry, root_window  # noqa: E402

__all__ = ["Image", "screenshot", "window_shot", "save_shot", "load_png"]


class Image:
    """An RGB picture, 3 bytes per pixel, rows top to bottom."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, bytes(rgb)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise TestFailure(f"pixel {x},{y} outside {self.width}x{self.height}")
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3]
                for r in range(height)]
        return Image(width, height, b"".join(rows))

    def colors(self):
        """How often each colour occurs."""
        counts = {}
        for i in range(0, len(self.rgb), 3):
            c = self.rgb[i:i + 3]
            counts[c] = counts.get(c, 0) + 1
        return {tuple(c): n for c, n in counts.items()}

    def count(self, color):
        return self.colors().get(tuple(color), 0)

    def save_png(self, path):
        pixbuf = GdkPixbuf.Pixbuf.new_from_bytes(GLib.Bytes.new(self.rgb), GdkPixbuf.Colorspace.RGB,
                                                 False, 8, self.width, self.height, self.width * 3)
        pixbuf.savev(path, "png", [], [])
        return path


def screenshot(rect=None):
    """What the screen shows inside rect (root coordinates; default: all of it)."""
    root = root_window()
    if rect is None:
        geo = root.get_geometry()
        rect = Rect(0, 0, geo.width, geo.height)
    reply = root.get_image(rect.x, rect.y, rect.width, rect.height, X.ZPixmap, 0xFFFFFFFF)
    data = reply.data
    if len(data) != rect.width * rect.height * 4:
        raise TestFailure("unexpected screen pixel format (want 32 bits per pixel)")
    rgb = bytearray(rect.width * rect.height * 3)
    # 24-bit TrueColor in 32-bit little-endian pixels: bytes come as B, G, R, pad.
    rgb[0::3] = data[2::4]
    rgb[1::3] = data[1::4]
    rgb[2::3] = data[0::4]
    return Image(rect.width, rect.height, rgb)


def window_shot(wid):
    """What the screen shows of the window's inside (overlapping windows included)."""
    return screenshot(geometry(wid))


def save_shot(image, program_name, name):
    """Saves into that program's artifacts directory and returns the path."""
    return image.save_png(os.path.join(artifacts_dir(program_name), name))


def load_png(path):
    """Reads a picture file into an Image; alpha is dropped."""
    try:
        pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
    except GLib.Error as error:
        raise TestFailure(f"{path}: {error.message}") from None
    if pixbuf.get_bits_per_sample() != 8:
        raise TestFailure(f"{path}: {pixbuf.get_bits_per_sample()} bits per sample")
    data = pixbuf.read_pixel_bytes().get_data()
    width, height = pixbuf.get_width(), pixbuf.get_height()
    channels, stride = pixbuf.get_n_channels(), pixbuf.get_rowstride()
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[y * stride:y * stride + width * channels]
        for c in range(3):
            rgb[y * width * 3 + c:(y + 1) * width * 3:3] = row[c::channels]
    return Image(width, height, rgb)
