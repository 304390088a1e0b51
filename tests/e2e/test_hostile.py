"""Hostile files and failures, tried as an attacker or a careless script
would: a screenshot that cannot be written destroys nothing, a lost display
or a signal never ends with a modal result's status, catalogues that are no
files of a catalogue's size are passed over, pathological messages show
quickly, and a machine without fonts still gets dialogs of one fixed size
inside the screen."""

import itertools
import os
import shutil
import signal
import stat
import struct
import subprocess
import tempfile
import time

from Xlib import X, display as xdisplay, error as xerror

import harness as h
from harness import GdkPixbuf

EX_UNAVAILABLE = 69
EX_CANTCREAT = 73
EX_IOERR = 74
# Generous: before, these messages took from 13 seconds to minutes; the
# sanitizer build is several times slower than the normal one.
MESSAGE_SECONDS = 20
SCREEN = (1280, 1024)  # scripts/with-display.sh


def run(binary, args, env=None, timeout=60):
    """Runs the program to its end: (status, stdout, stderr, seconds)."""
    return h.run_to_end(binary, args, env, timeout)


def faults(stderr):
    return h.stderr_faults(stderr)


def picture(path):
    return GdkPixbuf.Pixbuf.new_from_file(path)


def same_picture(a, b):
    return (a.get_width(), a.get_height()) == (b.get_width(), b.get_height()) and \
        a.get_pixels() == b.get_pixels()


def mo_bytes(entries):
    """A compiled message catalogue (little endian) of (original, translation) byte pairs."""
    entries = sorted(entries)
    n = len(entries)
    originals, translations = 28, 28 + 8 * n
    strings_at = translations + 8 * n
    table, strings = b"", b""
    offsets = []
    for column in (0, 1):
        for entry in entries:
            offsets.append((len(entry[column]), strings_at + len(strings)))
            strings += entry[column] + b"\0"
    header = struct.pack("<7I", 0x950412DE, 0, n, originals, translations, 0, 0)
    table = b"".join(struct.pack("<2I", *o) for o in offsets)
    return header + table + strings


def keyed(key, msgid):
    return key.encode() + b"\x04" + msgid.encode()


class ProgramCopy:
    """The program copied into a directory of its own, so that catalogues
    can be put beside it where it looks for them first."""

    def __init__(self, binary):
        self.dir = tempfile.mkdtemp(prefix="dt-hostile-")
        self.binary = os.path.join(self.dir, os.path.basename(binary))
        shutil.copy2(binary, self.binary)

    def catalogue_path(self, language):
        path = os.path.join(self.dir, "locale", language, "LC_MESSAGES")
        os.makedirs(path, exist_ok=True)
        return os.path.join(path, "dialogtest.mo")

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


class PrivateDisplay:
    """An X server of the test's own, to be killed under the program."""

    def __init__(self):
        read_fd, write_fd = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-nolisten", "tcp", "-noreset",
             "-screen", "0", "1024x768x24"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.name = ":" + f.readline().strip()
        # The number is reported once the server listens; a client may still
        # be refused for a moment where a killed server of the same number
        # left its socket behind. The program must not meet that moment, nor
        # the reset a server makes when the probe, its last client, leaves:
        # hence -noreset.
        h.wait_until(self.accepts_clients, h.START_TIMEOUT, f"the X server {self.name}")

    def accepts_clients(self):
        if self.process.poll() is not None:
            raise h.TestFailure(f"the X server {self.name} ended with {self.process.returncode}")
        try:
            xdisplay.Display(self.name).close()
            return True
        except (xerror.DisplayError, xerror.ConnectionClosedError):
            return False

    def has_viewable_window(self):
        try:
            d = xdisplay.Display(self.name)
        except (xerror.DisplayError, xerror.ConnectionClosedError):
            return False
        try:
            return any(c.get_attributes().map_state == X.IsViewable
                       for c in d.screen().root.query_tree().children)
        except xerror.XError:
            return False
        finally:
            d.close()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(timeout=10)


class Screenshots(h.ProgramTest):
    """A screenshot that cannot be written leaves what was at its path."""

    def setUp(self):
        super().setUp()
        self.dir = tempfile.mkdtemp(prefix="dt-shot-")
        self.addCleanup(shutil.rmtree, self.dir, True)

    def shoot(self, path, args=("--custom", "--text", "Saved?")):
        status, out, err, _ = run(self.program.path, [*args, "--screenshot", path])
        self.assertEqual(faults(err), [])
        return status, err

    def test_a_full_file_system_keeps_the_old_file(self):
        mount = os.path.join(self.dir, "full")
        os.mkdir(mount)
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", mount],
                          capture_output=True).returncode != 0:
            self.skipTest("cannot mount a small file system here")
        self.addCleanup(subprocess.run, ["umount", "-l", mount])
        old = os.path.join(mount, "shot.png")
        with open(old, "wb") as f:
            f.write(b"the old picture")
        filler = os.open(os.path.join(mount, "filler"), os.O_WRONLY | os.O_CREAT)
        try:
            while os.write(filler, b"\0" * 4096):
                pass
        except OSError:
            pass
        finally:
            os.close(filler)
        long_text = " ".join(f"word{i}" for i in range(3000))
        status, err = self.shoot(old, ("--custom", "--text", long_text))
        self.assertEqual(status, EX_CANTCREAT, err)
        with open(old, "rb") as f:
            self.assertEqual(f.read(), b"the old picture")
        self.assertEqual(sorted(os.listdir(mount)), ["filler", "shot.png"])

    def test_a_special_file_is_refused_and_left_alone(self):
        fifo = os.path.join(self.dir, "pipe")
        os.mkfifo(fifo)
        status, err = self.shoot(fifo)
        self.assertEqual(status, EX_CANTCREAT)
        self.assertIn("not a regular file", err)
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))
        self.assertEqual(os.listdir(self.dir), ["pipe"])

    def test_a_link_is_replaced_itself_and_its_target_kept(self):
        target = os.path.join(self.dir, "target")
        with open(target, "w") as f:
            f.write("kept")
        link = os.path.join(self.dir, "shot.png")
        os.symlink(target, link)
        status, err = self.shoot(link)
        self.assertEqual(status, 0, err)
        self.assertFalse(os.path.islink(link))
        self.assertGreater(picture(link).get_width(), 0)
        with open(target) as f:
            self.assertEqual(f.read(), "kept")


class ScreenshotsUnderAWindowManager(h.ProgramTest):
    """A window manager maps and frames the window after the program has
    shown it: the picture is taken once the window is on the screen and
    painted, never blank."""

    RUNS = 4

    def test_every_picture_shows_the_window(self):
        server = PrivateDisplay()
        self.addCleanup(server.kill)
        tmp = tempfile.mkdtemp(prefix="dt-wm-")
        self.addCleanup(shutil.rmtree, tmp, True)
        env = {"DISPLAY": server.name, "WAYLAND_DISPLAY": None}
        cases = [("native dialog", ["--native", "--type", "information", "--buttons", "ok"]),
                 ("main window", []), ("custom dialog", ["--custom", "--type", "information", "--buttons", "ok"])]

        def shoot(args, name):
            shot = os.path.join(tmp, name)
            status, _, err, _ = run(self.program.path, [*args, "--screenshot", shot], env=env)
            self.assertEqual(status, 0, err)
            self.assertEqual(faults(err), [])
            return h.load_png(shot)
        alone = {what: shoot(args, "alone.png") for what, args in cases}
        manager = h.WindowManager(server.name)
        self.addCleanup(manager.stop)
        for what, args in cases:
            for i in range(self.RUNS):
                with self.subTest(what=what, run=i):
                    p = shoot(args, f"managed-{i}.png")
                    if i == 0:
                        h.save_shot(p, self.program.name, f"hostile_openbox_{what.replace(' ', '_')}.png")
                    self.assertEqual((p.width, p.height), (alone[what].width, alone[what].height))
                    self.assertGreater(len(p.colors()), len(alone[what].colors()) // 2, "a blank picture")


class LostDisplay(h.ProgramTest):
    """The display killed, or a signal, while a dialog waits for its answer:
    a status no answer has, one line, and no "mr=". """

    def watch(self, args, env=None):
        env = {k: v for k, v in {**os.environ, **(env or {})}.items() if v is not None}
        self.process = subprocess.Popen([self.program.path, *args], env=env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.addCleanup(self.process.kill)

    def ended(self):
        out, err = self.process.communicate(timeout=h.DEFAULT_TIMEOUT)
        return self.process.returncode, out.decode(), err.decode()

    def test_display_killed_under_each_window(self):
        for what, args in [("custom dialog", ["--custom", "--buttons", "yes,no"]),
                           ("native dialog", ["--native", "--buttons", "yes,no"]),
                           ("main window", [])]:
            with self.subTest(what):
                server = PrivateDisplay()
                self.addCleanup(server.kill)
                self.watch(args, {"DISPLAY": server.name})
                def shown():
                    if self.process.poll() is not None:
                        raise h.TestFailure(f"the program ended with {self.process.returncode} before showing the "
                                            f"{what}: {self.process.stderr.read().decode(errors='replace')}")
                    return server.has_viewable_window()
                h.wait_until(shown, 2 * h.START_TIMEOUT, f"the {what} on the display")
                server.kill()
                status, out, err = self.ended()
                self.assertEqual(status, EX_IOERR, err)
                self.assertNotIn("mr=", out)
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertIn(f"lost the connection to the X display \"{server.name}\"", err)

    def test_display_killed_while_starting(self):
        """Killed at moments spread over the first 60 ms, in each mode: the
        display was never opened (69) or was lost (74), said in one line."""
        modes = [["--custom", "--text", "hi"], ["--native", "--text", "hi"], []]
        starts = 24
        for i in range(starts):
            delay = 0.060 * i / (starts - 1)
            args = modes[i % len(modes)]
            with self.subTest(delay_ms=round(delay * 1000), args=args):
                server = PrivateDisplay()
                self.addCleanup(server.kill)
                self.watch(args, {"DISPLAY": server.name, "WAYLAND_DISPLAY": None})
                time.sleep(delay)
                server.kill()
                status, out, err = self.ended()
                self.assertIn(status, (EX_UNAVAILABLE, EX_IOERR), err)
                self.assertNotIn("mr=", out)
                self.assertEqual(len(err.splitlines()), 1, err)

    def test_a_terminating_signal_is_named(self):
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal.Signals(signum).name):
                self.watch(["--custom", "--buttons", "yes,no"])
                h.wait_until(lambda: h.windows_of(self.process.pid), h.START_TIMEOUT, "the dialog")
                self.process.send_signal(signum)
                status, out, err = self.ended()
                self.assertEqual(status, -signum)
                self.assertNotIn("mr=", out)
                self.assertEqual(err.splitlines(), [f"{self.program.name}: ended by signal {signum} "
                                                    f"({signal.strsignal(signum)}); no answer was given."])


class ClosedOutput(h.ProgramTest):
    """A reader of the answer that went away takes nothing with it: the
    answer is still the exit status."""

    def test_the_answer_is_the_status_when_standard_output_is_closed(self):
        for path in ("--custom", "--native"):
            with self.subTest(path=path), self.start([path, "--text", "hi"], stdout_closed=True) as app:
                ok = app.accessible().wait_find("push button", "OK")
                h.wait_until(lambda: ok.showing and ok.extents.width > 0, what="the OK button placed")
                h.key(app.windows()[-1], "Return")
                app.expect_exit(1)


class Catalogues(h.ProgramTest):
    """Whatever sits where a catalogue is looked for, the program starts at
    once, in English where the file is no usable catalogue."""

    ARGS = ["--custom", "--type", "confirmation", "--buttons", "yes,no", "--text", "Go?"]

    @classmethod
    def setUpClass(cls):
        cls.copy = ProgramCopy(cls.program.path)
        cls.english = os.path.join(cls.copy.dir, "english.png")
        status, _, err, _ = run(cls.copy.binary, [*cls.ARGS, "--screenshot", cls.english], env={"LANGUAGE": "C"})
        assert status == 0, err

    @classmethod
    def tearDownClass(cls):
        cls.copy.remove()

    def assert_english(self, language):
        shot = os.path.join(self.copy.dir, language + ".png")
        status, _, err, seconds = run(self.copy.binary, [*self.ARGS, "--screenshot", shot],
                                      env={"LANGUAGE": language, "G_MESSAGES_DEBUG": "dialogtest"}, timeout=30)
        self.assertEqual(status, 0, err)
        self.assertEqual(faults(err), [])
        self.assertTrue(same_picture(picture(shot), picture(self.english)), f"{language}: not the English dialog")
        return err

    def test_files_that_are_no_catalogue_leave_english(self):
        def fifo(path):
            os.mkfifo(path)

        def zeros(path):
            os.symlink("/dev/zero", path)

        def sparse(path):
            with open(path, "wb") as f:
                f.truncate(2 * 1024 ** 3)
        def bogus_hash_table(path):
            # One valid header entry; the C library's reader would follow
            # the hash table far past the end of the file.
            bytes_ = bytearray(mo_bytes([(b"", b"Content-Type: text/plain; charset=UTF-8\n")]))
            struct.pack_into("<2I", bytes_, 20, 0x7FFFFFFF, 0xFFFFFF00)
            with open(path, "wb") as f:
                f.write(bytes_)
        for language, make, why in [("xa", fifo, "not a regular file"), ("xb", zeros, "not a regular file"),
                                    ("xc", sparse, "larger than"), ("xh", bogus_hash_table, "hash table")]:
            with self.subTest(why=why, language=language):
                make(self.copy.catalogue_path(language))
                err = self.assert_english(language)
                self.assertIn(why, err)
                status, _, err, _ = run(self.copy.binary, ["--help"], env={"LANGUAGE": language}, timeout=30)
                self.assertEqual(status, 0, err)

    def test_entries_that_decode_to_nothing_or_not_validly_leave_the_english_caption(self):
        for language, charset, yes in [("xd", "UTF-16", b"\xff\xfe"), ("xe", "UTF-7", b"+a"),
                                       ("xf", "UTF-8", b"&J\xff")]:
            with self.subTest(charset=charset):
                header = f"Content-Type: text/plain; charset={charset}\n".encode()
                with open(self.copy.catalogue_path(language), "wb") as f:
                    f.write(mo_bytes([(b"", header), (keyed("lclstrconsts.rsmbyes", "&Yes"), yes)]))
                self.assert_english(language)

    def test_marks_in_translated_captions_are_accelerators_and_underscores_characters(self):
        """A translated caption's "&" marks its accelerator; an underscore is
        shown as one, and an "&" before nothing marks nothing."""
        header = b"Content-Type: text/plain; charset=UTF-8\n"
        with open(self.copy.catalogue_path("xi"), "wb") as f:
            f.write(mo_bytes([(b"", header), (keyed("lclstrconsts.rsmbyes", "&Yes"), b"J_a"),
                              (keyed("lclstrconsts.rsmbno", "&No"), b"N&ein_"),
                              (keyed("lclstrconsts.rsmbcancel", "Cancel"), b"&")]))
        for path in ("--custom", "--native"):
            with self.subTest(path=path), h.App(self.copy.binary, [path, "--buttons", "yes,no,cancel", "--text", "Go?"],
                                                {"LANGUAGE": "xi"}, toolkit=self.program.toolkit) as app:
                dialog = app.accessible().wait_find("alert")
                h.wait_until(lambda: len(dialog.find_all("push button")) == 3, what="three buttons")
                # GTK 4.8 names a button whose label is empty after the label's class.
                names = sorted("" if b.name == "GtkLabel" else b.name for b in dialog.find_all("push button"))
                h.eq(names, ["", "J_a", "Nein_"], "button names")

    def test_a_caption_of_any_length_keeps_the_main_window_on_the_screen(self):
        header = b"Content-Type: text/plain; charset=UTF-8\n"
        with open(self.copy.catalogue_path("xk"), "wb") as f:
            f.write(mo_bytes([(b"", header), (keyed("tdialogtest.btnmsg.caption", "Message"), b"M" * 100000)]))
        shot = os.path.join(self.copy.dir, "main.png")
        status, _, err, _ = run(self.copy.binary, ["--screenshot", shot], env={"LANGUAGE": "xk"}, timeout=30)
        self.assertEqual(status, 0, err)
        self.assertEqual(faults(err), [])
        self.assertLessEqual(picture(shot).get_width(), SCREEN[0])

    def test_captions_of_any_length_keep_the_dialog_on_the_screen(self):
        """A caption is fitted like a message: its button grows to what a row
        may take, and the rest is cut with an ellipsis."""
        header = b"Content-Type: text/plain; charset=UTF-8\n"
        cases = [(path, length, what, caption) for length in (300, 1000, 5000, 40000)
                 for what, caption in (("words", ("Ja " * length)[:length]), ("one word", "J" * length))
                 for path in ("--custom", "--native") if path == "--custom" or length in (5000, 40000)]
        for path, length, what, caption in cases:
            with self.subTest(path=path, length=length, what=what):
                with open(self.copy.catalogue_path("xg"), "wb") as f:
                    f.write(mo_bytes([(b"", header), (keyed("lclstrconsts.rsmbyes", "&Yes"), caption.encode())]))
                shot = os.path.join(self.copy.dir, "long.png")
                status, _, err, _ = run(self.copy.binary, [path, *self.ARGS[1:], "--screenshot", shot],
                                        env={"LANGUAGE": "xg"}, timeout=30)
                self.assertEqual(status, 0, err)
                self.assertEqual(faults(err), [])
                p = picture(shot)
                self.assertLessEqual(p.get_width(), SCREEN[0])
                self.assertGreater(p.get_width(), SCREEN[0] * 3 // 4, "the button took what the row may")


class Messages(h.ProgramTest):
    """Messages that took seconds to minutes show at once, on both paths,
    inside the screen."""

    def test_pathological_messages_show_quickly(self):
        cases = [("120 kB word", "W" * 120000),
                 ("60,000 line breaks", "a\n" * 60000),
                 ("120 kB of combining marks", "e" + "\u0301" * 60000)]
        tmp = tempfile.mkdtemp(prefix="dt-messages-")
        self.addCleanup(shutil.rmtree, tmp, True)
        for what, text in cases:
            for path in ("--custom", "--native"):
                with self.subTest(what=what, path=path):
                    shot = os.path.join(tmp, "shot.png")
                    status, _, err, seconds = run(self.program.path, [path, "--text", text, "--screenshot", shot])
                    self.assertEqual(status, 0, err)
                    self.assertEqual(faults(err), [])
                    self.assertLess(seconds, MESSAGE_SECONDS)
                    p = picture(shot)
                    self.assertLessEqual(p.get_width(), SCREEN[0])
                    self.assertLessEqual(p.get_height(), SCREEN[1])


    def test_a_long_message_uses_the_room_before_it_is_cut(self):
        """Wrapped at the reading measure it is cut; the dialog widens to the
        width limit (three quarters of the screen) first."""
        sentence = "Sentence number {} of a message far too long for one screen, wrapped at words. "
        limit = SCREEN[0] * 3 // 4
        # what, sentences, buttons, dpi, the least width: the limit where the
        # text is cut even there, else wider than the reading measure's column
        cases = [("120 sentences, Help and OK", 120, "help,ok", 96, limit * 9 // 10),
                 ("40 sentences at 144 dpi", 40, "yes,no", 144, 800)]
        tmp = tempfile.mkdtemp(prefix="dt-widen-")
        self.addCleanup(shutil.rmtree, tmp, True)
        for (what, count, buttons, dpi, least), path in itertools.product(cases, ("--custom", "--native")):
            with self.subTest(what=what, path=path), h.xft_dpi(dpi):
                text = "".join(sentence.format(i) for i in range(1, count + 1))
                shot = os.path.join(tmp, "shot.png")
                status, _, err, _ = run(self.program.path, [path, "--buttons", buttons, "--text", text,
                                                            "--screenshot", shot])
                self.assertEqual(status, 0, err)
                self.assertEqual(faults(err), [])
                width = picture(shot).get_width()
                h.save_shot(h.load_png(shot), self.program.name,
                            f"hostile_widened_{path[2:]}_{count}_{dpi}dpi.png")
                self.assertGreater(width, least, "room left unused")
                self.assertLessEqual(width, limit)


class ScaleFactors(h.ProgramTest):
    """A scale of the toolkit's own, set to what no screen can show, leaves
    a dialog inside the screen."""

    def test_unusable_scales_leave_the_dialog_on_the_screen(self):
        variable = self.program.toolkit["scale"]
        if not variable:
            self.skipTest(f"{self.program.name} has no scale of its own")
        tmp = tempfile.mkdtemp(prefix="dt-scale-")
        self.addCleanup(shutil.rmtree, tmp, True)
        for value in ("0.001", "0", "-3", "1e9", "99999999999", "inf", "abc"):
            for path in ("--custom", "--native"):
                with self.subTest(value=value, path=path):
                    shot = os.path.join(tmp, "shot.png")
                    status, _, err, _ = run(self.program.path, [path, "--text", "hi", "--screenshot", shot],
                                            env={variable: value})
                    self.assertEqual(status, 0, err)
                    self.assertEqual(faults(err), [])
                    p = picture(shot)
                    self.assertLessEqual(p.get_width(), SCREEN[0])
                    self.assertLessEqual(p.get_height(), SCREEN[1])


class NoFonts(h.ProgramTest):
    """Without a single font the text engine answers sizes it never set; the
    dialogs keep one size, run after run, inside the screen."""

    def test_the_same_size_every_run(self):
        tmp = tempfile.mkdtemp(prefix="dt-nofonts-")
        self.addCleanup(shutil.rmtree, tmp, True)
        config = os.path.join(tmp, "fonts.conf")
        with open(config, "w") as f:
            f.write(f'<?xml version="1.0"?>\n<fontconfig><cachedir>{tmp}/cache</cachedir></fontconfig>\n')
        text = ("word " * 2000 + "\n") * 5
        for path in ("--custom", "--native"):
            with self.subTest(path=path):
                sizes = set()
                for _ in range(3):
                    shot = os.path.join(tmp, "shot.png")
                    status, _, err, _ = run(self.program.path,
                                            [path, "--buttons", "yes,no", "--text", text, "--screenshot", shot],
                                            env={"FONTCONFIG_FILE": config})
                    self.assertEqual(status, 0, err)
                    self.assertEqual(faults(err), [])
                    p = picture(shot)
                    sizes.add((p.get_width(), p.get_height()))
                self.assertEqual(len(sizes), 1, sizes)
                width, height = sizes.pop()
                self.assertLessEqual(width, SCREEN[0])
                self.assertLessEqual(height, SCREEN[1])

    def test_a_timeout_answers_without_fonts(self):
        """GTK 3 and GTK 4 show the library's own prompt without fonts: it
        counts down and answers as their native dialogs do."""
        tmp = tempfile.mkdtemp(prefix="dt-nofonts-")
        self.addCleanup(shutil.rmtree, tmp, True)
        config = os.path.join(tmp, "fonts.conf")
        with open(config, "w") as f:
            f.write(f'<?xml version="1.0"?>\n<fontconfig><cachedir>{tmp}/cache</cachedir></fontconfig>\n')
        for timeout, status, out in (("1:no", 7, "mr= 7\n"), ("1", 124, "")):
            with self.subTest(timeout=timeout):
                got, stdout, err, _ = run(self.program.path, ["--native", "--buttons", "yes,no", "--timeout", timeout],
                                          env={"FONTCONFIG_FILE": config})
                self.assertEqual((got, stdout), (status, out), err)
                self.assertEqual(faults(err), [])

    def test_the_main_window_shows_without_warnings(self):
        if self.program.name == "dialogtest-gtk3":
            self.skipTest("GTK 3 still allocates the item groups' buttons below their size without fonts")
        tmp = tempfile.mkdtemp(prefix="dt-nofonts-")
        self.addCleanup(shutil.rmtree, tmp, True)
        config = os.path.join(tmp, "fonts.conf")
        with open(config, "w") as f:
            f.write(f'<?xml version="1.0"?>\n<fontconfig><cachedir>{tmp}/cache</cachedir></fontconfig>\n')
        shot = os.path.join(tmp, "shot.png")
        status, _, err, _ = run(self.program.path, ["--screenshot", shot], env={"FONTCONFIG_FILE": config})
        self.assertEqual(status, 0, err)
        self.assertEqual(faults(err), [])
        self.assertLessEqual(picture(shot).get_width(), SCREEN[0])


if __name__ == "__main__":
    h.main()
