"""--text-file: a message from a file or standard input shows as the same
text given with --text would, on both dialog paths; a file that cannot be
read ends with 66 and one line naming it."""

import os
import shutil
import tempfile

import harness as h
from harness import GdkPixbuf

EX_USAGE, EX_NOINPUT = 64, 66


def run(binary, args, stdin=b""):
    done = h.run_to_end(binary, args, timeout=60, stdin=stdin)
    return done.status, done.stderr


def pixels(path):
    p = GdkPixbuf.Pixbuf.new_from_file(path)
    return p.get_width(), p.get_height(), p.get_pixels()


class TextFile(h.ProgramTest):
    def setUp(self):
        super().setUp()
        self.dir = tempfile.mkdtemp(prefix="dt-textfile-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def shot(self, name, args, stdin=b""):
        path = os.path.join(self.dir, name + ".png")
        status, err = run(self.program.path, [*args, "--screenshot", path], stdin)
        self.assertEqual(status, 0, err)
        self.assertEqual(h.stderr_faults(err), [])
        return pixels(path)

    def test_the_message_shows_as_the_same_text_argument(self):
        cases = [("two lines", b"Hello\nWorld"),
                 ("bad UTF-8 repaired", b"caf\xe9 \xff ok"),
                 ("markup stays text", b"<b>bold?</b> &amp;")]
        for what, text in cases:
            for path in ("--custom", "--native"):
                with self.subTest(what=what, path=path):
                    name = os.path.join(self.dir, "message.txt")
                    with open(name, "wb") as f:
                        f.write(text)
                    expected = self.shot("argument", [path, b"--text", text])
                    self.assertEqual(self.shot("file", [path, "--text-file", name]), expected)
                    self.assertEqual(self.shot("stdin", [path, "--text-file", "-"], stdin=text), expected)

    def test_unreadable_files_and_both_options(self):
        missing = os.path.join(self.dir, "missing.txt")
        for what, args, status, said in [
                ("missing file", ["--text-file", missing], EX_NOINPUT, f'"{missing}": No such file'),
                ("a directory", ["--text-file", self.dir], EX_NOINPUT, "not a regular file"),
                ("a device", ["--text-file", "/dev/zero"], EX_NOINPUT, "not a regular file"),
                ("both options", ["--text", "x", "--text-file", "-"], EX_USAGE, "exclude each other")]:
            with self.subTest(what):
                got, err = run(self.program.path, ["--custom", *args])
                self.assertEqual(got, status, err)
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn(said, err)


if __name__ == "__main__":
    h.main()
