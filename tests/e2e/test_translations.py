"""The program started in another language: both dialogs of a Warning with
Yes and No show the translated title and button captions, the main window's
designed captions stay as designed, and a language without a catalogue, or
with a country the catalogue does not name, falls back the usual way, with
the toolkit's own labels in the same language as the program's. The
catalogues are the ones the build compiles beside the program; the machine
has no locale generated for these languages."""

import harness as h
from session import PATHS, Session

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


class Translations(h.ProgramTest):
    def test_both_dialogs_speak_the_language_of_the_environment(self):
        for language, title, (yes, no), close in CASES:
            with self.start(env={"LANGUAGE": language}) as app:
                s = Session(app, "Warning", ["Yes", "No"])
                for role, name in DESIGNED:
                    s.root.find(role, name)
                h.eq(len(s.root.find_all("push button", close)), 2, f"{language}: close buttons named {close!r}")
                translated = {"Yes": yes, "No": no}
                for path in PATHS.values():
                    dialog = s.open(path)
                    app.save_shot(h.window_shot(dialog.wid), f"translations-{language}-{path.name}.png")
                    h.eq((dialog.title, dialog.names()),
                         (title, [translated[n] for n in path.left_to_right(translated)]),
                         f"{language}: {path.name} dialog's title and buttons")
                    h.close_window(dialog.wid)
                    h.wait_window_gone(dialog.wid)


if __name__ == "__main__":
    h.main()
