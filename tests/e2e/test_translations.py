"""The program started in another language: both dialogs of a Warning with
Yes and No show the translated title and button captions, the main window's
designed captions stay as designed, and a language without a catalogue, or
with a country the catalogue does not name, falls back the usual way, with
the toolkit's own labels in the same language as the program's. The
catalogues are the ones the build compiles beside the program; the machine
has no locale generated for these languages."""

import harness as h

TITLE = "DialogTest"
# LANGUAGE, dialog title, captions of Yes and No, caption of the close buttons.
CASES = [
    ("de", "Warnung", ["Ja", "Nein"], "Schließen"),
    ("de_AT", "Warnung", ["Ja", "Nein"], "Schließen"),
    ("fr", "Avertissement", ["Oui", "Non"], "Fermer"),
    ("xx", "Warning", ["Yes", "No"], "Close"),
    # The toolkit has a catalogue for Japanese and the program has none: the
    # toolkit's stock labels then stay in the program's language too.
    ("ja", "Warning", ["Yes", "No"], "Close"),
]
# Designed captions that no catalogue touches.
DESIGNED = [("radio button", "Warning"), ("check box", "Yes"), ("push button", "Message"),
            ("push button", "LazMsg"), ("panel", "Caption and Text")]


def start(app):
    """The main window with a Warning of Yes and No composed."""
    app.window(TITLE)
    root = app.accessible()
    root.find("radio button", "Warning").click()
    for name in ("Yes", "No"):
        box = root.find("check box", name)
        box.click()
        h.wait_until(lambda: box.checked, what=f"{name} checked")
    return root


def buttons_of(root, title):
    """Names of the push buttons of the shown window with that title, from
    left to right."""
    windows = [n for n in root.children if n.name == title and n.showing]
    buttons = windows[0].find_all("push button") if windows else []
    return [b.name for b in h.left_to_right(buttons)]


def custom_dialog(app, root, title, language):
    root.find("push button", "LazMsg").click()
    wid = app.window(title)
    names = h.wait_until(lambda: buttons_of(root, title) or None, what="the custom dialog's buttons")
    h.save_shot(h.window_shot(wid), f"translations-{language}-lazmsg.png")
    h.close_window(wid)
    h.wait_window_gone(wid)
    return names


def native_dialog(app, root, language):
    known = app.windows()
    root.find("push button", "Message").click()
    wid = app.new_window(known)
    node = root.wait_find("alert", predicate=lambda n: n.showing)
    h.wait_until(lambda: all(b.extents.width > 0 for b in node.find_all("push button")),
                 what="the native dialog's buttons placed")
    names = [b.name for b in h.left_to_right(node.find_all("push button"))]
    title = h.window_title(wid)
    h.save_shot(h.window_shot(wid), f"translations-{language}-message.png")
    h.key(wid, "Escape")
    h.wait_window_gone(wid)
    return title, names


def test_both_dialogs_speak_the_language_of_the_environment():
    for language, title, (yes, no), close in CASES:
        with h.App(env={"LANGUAGE": language}) as app:
            root = start(app)
            for role, name in DESIGNED:
                root.find(role, name)
            h.eq(len(root.find_all("push button", close)), 2, f"{language}: close buttons named {close!r}")
            h.eq(custom_dialog(app, root, title, language), [yes, no], f"{language}: custom dialog buttons")
            h.eq(native_dialog(app, root, language), (title, [no, yes]), f"{language}: native dialog")


if __name__ == "__main__":
    h.run_tests()
