"""--text-file: a message from a file or standard input shows as the same
text given with --text would, on both dialog paths; a file that cannot be
read ends with 66 and one line naming it."""

import os
import shutil
import subprocess
import tempfile
import unittest

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf  # noqa: E402

import harness as h  # noqa: E402

BIN = os.environ.get("DIALOGTEST_BIN", "")
EX_USAGE, EX_NOINPUT = 64, 66


def run(args, stdin=b""):
    done = subprocess.run([BIN, *args], input=stdin, capture_output=True, timeout=60)
    return done.returncode, done.stderr.decode("utf-8", "replace")


def pixels(path):
    p = GdkPixbuf.Pixbuf.new_from_file(path)
    return p.get_width(), p.get_height(), p.get_pixels()


class TextFile(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="dt-textfile-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def shot(self, name, args, stdin=b""):
        path = os.path.join(self.dir, name + ".png")
        status, err = run([*args, "--screenshot", path], stdin)
        self.assertEqual(status, 0, err)
        self.assertEqual([line for line in err.splitlines() if h.STDERR_FAULTS.search(line)], [])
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
                got, err = run(["--custom", *args])
                self.assertEqual(got, status, err)
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn(said, err)


if __name__ == "__main__":
    unittest.main()
