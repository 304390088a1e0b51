"""The same dialog on every toolkit: what --describe says of the dialog a
program shows is what its accessibility bus and its keys say (Return,
Escape and the close box answer as described), and --compare puts each
program's own picture on its sheet, at its size, with the facts beside
it; a toolkit that fails is a row saying why, and the comparison repeats
for each language and resolution asked."""

import json
import os
import shutil
import tempfile
import time

import harness as h
from session import PATHS

DIALOG = ["--type", "warning", "--buttons", "yes,no,cancel", "--text", "Delete the file?"]
WITHOUT_CANCEL = ["--type", "confirmation", "--buttons", "yes,no", "--text", "Save the changes?"]
EX_UNAVAILABLE = 69
# A dialog that answers nothing to a key stays at least this long.
STAYS = 0.5


def build_dir():
    return os.path.dirname(h.programs()[0].path)


def command():
    """The dialogtest command of the build, which chooses as installed."""
    return os.path.join(build_dir(), "data", "bin", "dialogtest")


def program_of(toolkit):
    """The build's program of a toolkit, by the file names the build gives them."""
    return os.path.join(build_dir(), "dialogtest" if toolkit == "gtk2" else f"dialogtest-{toolkit}")


def described(program, path_option, dialog):
    done = h.run_to_end(program, [path_option, "--describe", *dialog])
    h.eq(done.status, 0, f"--describe status; stderr: {done.stderr}")
    lines = done.stdout.splitlines()
    h.eq(len(lines), 1, f"lines of --describe: {done.stdout!r}")
    return json.loads(lines[0])


class DescribedAsShown(h.ProgramTest):
    """--describe against the bus and the keys, on each toolkit and path."""

    variants = {"path": PATHS}

    def facts(self, dialog):
        return described(self.program.path, f"--{self.path.name}", dialog)

    def open_dialog(self, app, facts):
        wid = app.window(facts["title"])
        root = app.accessible()
        captions = [b["caption"] for b in facts["buttons"]]

        def placed():
            found = [root.find("push button", c) for c in captions]
            return found if all(b is not None and b.showing and b.extents.width > 0 for b in found) else None
        return wid, h.wait_until(placed, what="the described buttons on the bus")

    def test_buttons_in_the_described_order(self):
        facts = self.facts(DIALOG)
        h.eq(facts["path"], self.path.name, "path")
        with self.start([f"--{self.path.name}", *DIALOG]) as app:
            _, buttons = self.open_dialog(app, facts)
            on_screen = sorted(buttons, key=lambda b: (b.extents.y, b.extents.x))
            h.eq([b.name for b in on_screen], [b["caption"] for b in facts["buttons"]],
                 "buttons in reading order on the bus")

    def test_keys_answer_as_described(self):
        # Without Cancel, toolkits differ in what Escape answers.
        for dialog in (DIALOG, WITHOUT_CANCEL):
            facts = self.facts(dialog)
            for key in ("return", "escape", "close"):
                with self.subTest(buttons=dialog[3], key=key), self.start([f"--{self.path.name}", *dialog]) as app:
                    self.answer(app, facts, key)

    def answer(self, app, facts, key):
        wid, _ = self.open_dialog(app, facts)
        if key == "close":
            h.close_window(wid)
        else:
            h.key(wid, key.capitalize())
        answer = facts[key]
        if answer is None:
            time.sleep(STAYS)
            h.check(app.running(), f"{key} answers nothing, as described")
            h.close_window(wid)
            return
        h.eq(app.wait_exit(), answer["result"], f"status after {key}")
        h.eq(app.stdout.strip(), f"mr= {answer['result']}", f"answer printed after {key}")


class Comparison(h.TestCase):
    """The whole comparison, on private displays."""

    def run_compare(self, out, *args, command_path=None):
        done = h.run_to_end(command_path or command(),
                            ["--compare", "--offscreen", "--output", out, *DIALOG, *args], timeout=120)
        self.assertNotIn("Gtk-", done.stderr)
        return done

    def tiles(self, out):
        with open(os.path.join(out, "compare.json")) as f:
            return json.load(f)

    def test_sheet_json_page_and_table(self):
        with tempfile.TemporaryDirectory() as out:
            done = self.run_compare(out)
            h.eq(done.status, 0, f"status; stderr: {done.stderr}")
            h.eq(done.stdout.splitlines()[0], f"Comparing in {out}/", "first line names the folder")
            tiles = self.tiles(out)
            toolkits = sorted({t["toolkit"] for t in tiles})
            h.eq(len(tiles), 2 * len(toolkits), "a tile per toolkit and path")
            sheet = h.load_png(os.path.join(out, "compare.png"))
            for t in tiles:
                what = f"{t['toolkit_title']} {t['path']}"
                h.check(t["shown"], f"{what} shown: {t['failure']}")
                self.check_tile(sheet, t, out, what)
                self.assertIn(f"{t['toolkit_title']} \u2014 {t['path']}", done.stdout)
            with open(os.path.join(out, "compare.html")) as f:
                page = f.read()
            self.assertIn('<img src="compare.png"', page)
            self.assertIn('<th class="differs">buttons in screen order</th>', page)
            self.assertNotIn("http", page.replace("<!DOCTYPE html>", ""))

    def check_tile(self, sheet, tile, out, what):
        """The tile is the program's picture, where the JSON says, at the
        size the program's own screenshot has."""
        picture = h.load_png(os.path.join(out, tile["picture"]))
        place = tile["tile"]
        h.eq((place["width"], place["height"]), (picture.width, picture.height), f"{what}: tile size")
        h.check(sheet.crop(place["x"], place["y"], place["width"], place["height"]).rgb == picture.rgb,
                f"{what}: the sheet shows the program's picture where the JSON says")
        own = os.path.join(out, f"own-{tile['toolkit']}-{tile['path']}.png")
        done = h.run_to_end(program_of(tile["toolkit"]), [f"--{tile['path']}", "--screenshot", own, *DIALOG])
        h.eq(done.status, 0, f"{what}: its own screenshot; stderr: {done.stderr}")
        mine = h.load_png(own)
        h.eq((mine.width, mine.height), (place["width"], place["height"]),
             f"{what}: tile as large as the program's own screenshot")

    def test_failing_toolkit_is_a_row(self):
        with tempfile.TemporaryDirectory() as tree:
            for p in h.programs():
                os.symlink(p.path, os.path.join(tree, os.path.basename(p.path)))
            shutil.copy(os.path.join(build_dir(), "dialogtest-compare"), tree)
            broken = os.path.basename(h.programs()[-1].path)
            os.unlink(os.path.join(tree, broken))
            with open(os.path.join(tree, broken), "w") as f:
                f.write("#!/bin/sh\nexec /nonexistent/program \"$@\"\n")
            os.chmod(os.path.join(tree, broken), 0o755)
            out = os.path.join(tree, "out")
            done = self.run_compare(out, command_path=os.path.join(tree, "dialogtest-compare"))
            h.eq(done.status, EX_UNAVAILABLE, f"status with a failing toolkit; stderr: {done.stderr}")
            tiles = self.tiles(out)
            failed = [t for t in tiles if not t["shown"]]
            h.eq(len(failed), 2, "both paths of the failing toolkit reported")
            for t in failed:
                self.assertIn("exit status 127", t["failure"])
            h.eq(len([t for t in tiles if t["shown"]]), len(tiles) - 2, "the others shown")
            self.assertIn("not shown: exit status 127", done.stdout)
            self.assertTrue(os.path.exists(os.path.join(out, "compare.png")))

    def test_languages_at_144_dpi(self):
        with tempfile.TemporaryDirectory() as out:
            at96 = {(t["toolkit"], t["path"]): t for t in self.tiles_of_default(out)}
            done = self.run_compare(os.path.join(out, "de-fr"), "--languages", "de,fr", "--dpi", "144")
            h.eq(done.status, 0, f"status; stderr: {done.stderr}")
            tiles = self.tiles(os.path.join(out, "de-fr"))
            for language, yes, title in (("de", "Ja", "Warnung"), ("fr", "Oui", "Avertissement")):
                sheet = [t for t in tiles if t["language"] == language]
                h.eq(len(sheet), len(at96), f"{language}: a tile per toolkit and path")
                h.eq({t["sheet"] for t in sheet}, {f"compare-{language}-144.png"}, f"{language}: its sheet")
                self.assertTrue(os.path.exists(os.path.join(out, "de-fr", f"compare-{language}-144.png")))
                for t in sheet:
                    what = f"{language} {t['toolkit']} {t['path']}"
                    h.check(t["shown"], f"{what} shown: {t['failure']}")
                    h.eq(t["dpi"], 144, f"{what}: resolution")
                    if t["path"] == "custom":
                        h.eq(t["title"], title, f"{what}: title")
                        h.eq(t["buttons"][0]["caption"], yes, f"{what}: first caption")
                        base = at96[(t["toolkit"], "custom")]
                        h.check(t["width"] >= base["width"] * 1.3, f"{what}: larger at 144 dpi")

    def test_bad_usage_shows_nothing(self):
        for args in (["--custom"], ["--toolkit", "gtk3"], ["--dpi", "1000"], ["--languages", "de;rm -rf"],
                     ["--type", "bogus"], ["--output"]):
            with self.subTest(args=args), tempfile.TemporaryDirectory() as tree:
                out = os.path.join(tree, "out")
                done = h.run_to_end(command(), ["--compare", "--offscreen", *args, "--output", out]
                                    if args != ["--output"] else ["--compare", "--output"])
                h.eq(done.status, 64, f"status of {args}; stderr: {done.stderr}")
                h.eq(len(done.stderr.splitlines()), 1, f"one line for {args}: {done.stderr!r}")
                h.check(not os.path.exists(out), f"{args}: no folder left behind")

    def test_message_from_standard_input_and_values_like_options(self):
        with tempfile.TemporaryDirectory() as out:
            done = h.run_to_end(command(), ["--compare", "--offscreen", "--output", out, "--title", "--compare",
                                            "--text-file", "-"], stdin=b"First line\nSecond line\n")
            h.eq(done.status, 0, f"status; stderr: {done.stderr}")
            for t in self.tiles(out):
                h.eq(t["title"], "--compare", f"{t['toolkit']} {t['path']}: title")
                h.check(t["message_lines"] >= 2, f"{t['toolkit']} {t['path']}: both lines of standard input shown")

    def test_a_dialog_that_cannot_be_described_is_a_failure(self):
        # Without a single font GTK 3's native dialog gives way to the
        # library's own prompt form, which --native does not describe.
        with tempfile.TemporaryDirectory() as tmp:
            config = os.path.join(tmp, "fonts.conf")
            with open(config, "w") as f:
                f.write(f'<?xml version="1.0"?>\n<fontconfig><cachedir>{tmp}/cache</cachedir></fontconfig>\n')
            done = h.run_to_end(program_of("gtk3"), ["--native", "--describe", *DIALOG],
                                env={"FONTCONFIG_FILE": config})
            h.eq((done.status, done.stdout), (70, ""), f"status and output; stderr: {done.stderr}")
            self.assertIn("could not be described", done.stderr)

    def tiles_of_default(self, out):
        path = os.path.join(out, "default")
        done = self.run_compare(path)
        h.eq(done.status, 0, f"status; stderr: {done.stderr}")
        return self.tiles(path)


if __name__ == "__main__":
    h.main()
