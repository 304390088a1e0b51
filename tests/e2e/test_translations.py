"""The program started in another language: the main window shows its
texts in that language (its title stays), both dialogs of a Warning with Yes
and No show the translated title and button captions, and a language
without a catalogue, or with a country the catalogue does not name, falls
back the usual way, with the toolkit's own labels in the same language as
the program's. English anywhere in the list means English. The catalogues
are the ones the build compiles beside the program; the machine has no
locale generated for these languages."""

import harness as h
from session import BITMAP_CLOSE_NAME, DRAWN_CLOSE_NAME, PATHS, Session

GERMAN = {"Warning": "Warnung", "Yes": "Ja", "No": "Nein", "Message": "Nachricht",
          "Caption and Text": "Titel und Text", "Dialog Type": "Dialogtyp", "Close": "Schließen",
          BITMAP_CLOSE_NAME: "Schließen, die Schaltfläche des Toolkits",
          DRAWN_CLOSE_NAME: "Schließen, vom Programm gezeichnet"}
FRENCH = {"Warning": "Avertissement", "Yes": "Oui", "No": "Non", "Message": "Message",
          "Caption and Text": "Titre et texte", "Dialog Type": "Type de dialogue", "Close": "Fermer",
          BITMAP_CLOSE_NAME: "Fermer, le bouton de la boîte à outils graphique",
          DRAWN_CLOSE_NAME: "Fermer, dessiné par l'outil"}
ENGLISH = {}
# LANGUAGE, dialog title, captions of Yes and No, the main window's texts.
CASES = [
    ("de", "Warnung", ["Ja", "Nein"], GERMAN),
    ("de_AT", "Warnung", ["Ja", "Nein"], GERMAN),
    ("fr", "Avertissement", ["Oui", "Non"], FRENCH),
    ("xx", "Warning", ["Yes", "No"], ENGLISH),
    # English first: the program's own texts, although German follows.
    ("en_GB:de", "Warning", ["Yes", "No"], ENGLISH),
    # The toolkit has a catalogue for Japanese and the program has none: the
    # toolkit's stock labels then stay in the program's language too.
    ("ja", "Warning", ["Yes", "No"], ENGLISH),
]
# The window's texts looked for, by role; "LazMsg" is a name in every language.
WINDOW_TEXTS = [("radio button", "Warning"), ("check box", "Yes"), ("push button", "Message"),
                ("push button", "LazMsg"), ("panel", "Caption and Text"), ("panel", "Dialog Type")]


class Translations(h.ProgramTest):
    def test_both_dialogs_speak_the_language_of_the_environment(self):
        for language, title, (yes, no), texts in CASES:
            with self.start(env={"LANGUAGE": language}) as app:
                s = Session(app, "Warning", ["Yes", "No"], window_texts=texts)
                for role, name in WINDOW_TEXTS:
                    s.root.find(role, s.shown(name))
                for name in (BITMAP_CLOSE_NAME, DRAWN_CLOSE_NAME):
                    s.root.find("push button", s.shown(name))
                h.eq(h.window_title(s.main), "DialogTest", f"{language}: the window's title")
                translated = {"Yes": yes, "No": no}
                for path in (p.for_program(self.program) for p in PATHS.values()):
                    dialog = s.open(path)
                    app.save_shot(h.window_shot(dialog.wid), f"translations-{language}-{path.name}.png")
                    h.eq((dialog.title, dialog.names()),
                         (title, [translated[n] for n in path.left_to_right(translated)]),
                         f"{language}: {path.name} dialog's title and buttons")
                    dialog.button(no).press()
                    h.wait_window_gone(dialog.wid)
                    # Heard in the same language: "mr= 7, Nein".
                    h.wait_until(lambda: path.result_of([n.name for n in s.result_labels]) == f"mr= 7, {no}",
                                 what=f"{language}: the {path.name} dialog's answer heard")


if __name__ == "__main__":
    h.main()
