"""Real input through XTEST (xdotool): the pointer and the keyboard as a
user works them. Without a window manager keys go to the window under the
pointer unless a window is given the focus first, as key() does."""

import subprocess

from checks import COMMAND_TIMEOUT, TestFailure
from xserver import geometry, root_window

__all__ = ["xdotool", "pointer_position", "move_to", "move", "click", "click_at", "press", "release",
           "focus", "key", "key_down", "key_up", "type_text"]


def xdotool(*args, timeout=COMMAND_TIMEOUT):
    result = subprocess.run(["xdotool", *map(str, args)], capture_output=True,
                            text=True, timeout=timeout)
    if result.returncode != 0:
        raise TestFailure(f"xdotool {' '.join(map(str, args))} failed: {result.stderr.strip()}")
    return result.stdout


def pointer_position():
    p = root_window().query_pointer()
    return p.root_x, p.root_y


def move_to(x, y):
    """Moves the pointer to root coordinates."""
    if pointer_position() != (x, y):
        xdotool("mousemove", "--sync", x, y)


def arrive_at(x, y):
    """Moves the pointer to root coordinates so that it arrives there, as a
    hand does before it clicks: GTK 4 takes no click from a pointer that has
    not moved since the window appeared under it."""
    if pointer_position() == (x, y):
        xdotool("mousemove", "--sync", x + 1 if x == 0 else x - 1, y)
    xdotool("mousemove", "--sync", x, y)


def move(wid, x, y):
    """Moves the pointer to coordinates relative to the window's inside."""
    r = geometry(wid)
    move_to(r.x + x, r.y + y)


def click(wid, x, y, button=1, repeat=1):
    r = geometry(wid)
    arrive_at(r.x + x, r.y + y)
    xdotool("click", "--repeat", repeat, button)


def click_at(x, y, button=1):
    """Clicks at root coordinates."""
    arrive_at(x, y)
    xdotool("click", button)


def press(button=1):
    xdotool("mousedown", button)


def release(button=1):
    xdotool("mouseup", button)


def focus(wid):
    """Gives the window the keyboard focus (without a window manager keys would
    otherwise go to the window under the pointer)."""
    xdotool("windowfocus", "--sync", wid)


def key(wid, *keys):
    """Presses and releases keys such as "Return", "Escape", "alt+c", "Tab"."""
    focus(wid)
    xdotool("key", "--delay", 20, *keys)


def key_down(wid, name):
    focus(wid)
    xdotool("keydown", name)


def key_up(wid, name):
    focus(wid)
    xdotool("keyup", name)


def type_text(wid, text):
    focus(wid)
    xdotool("type", "--delay", 10, "--", text)
