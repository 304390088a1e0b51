"""The Debian packages, made from this build and checked without installing
them: what each holds and needs, lintian, the desktop entry and metadata
validators, the manual page against --help, the bash completion, and the
installed command run from unpacked trees: its choice of toolkit, its usage
errors, and on each packaged toolkit a dialog in German answered on a real
display."""

import gzip
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import harness as h
from toolkits import toolkit_table

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
EX_USAGE = 64
EX_UNAVAILABLE = 69
MR_YES = 6
APP_ID = "net.dialogtest.DialogTest"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
# Each toolkit of the table of toolkits: what --version calls it, the
# library its package must depend on besides the common package, and its
# program's file name.
TOOLKITS = {row["name"]: (row["title"], row["depends"], row["program"]) for row in toolkit_table.rows()}


def build_dir():
    return os.path.dirname(h.programs()[0].path)


def sanitized_build():
    with open(os.path.join(build_dir(), "CMakeCache.txt")) as f:
        return "DT_SANITIZE:BOOL=ON" in f.read()


def run(args, env=None, **kw):
    return h.run_to_end(args[0], args[1:], env=env, **kw)


class Packages:
    """The packages of this build, made once into a temporary directory, and
    unpacked trees of them: each alone, and several as one installation."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="dialogtest-packages-")
        made = subprocess.run(["bash", os.path.join(SOURCE, "packaging", "debs.sh"), build_dir(),
                               os.path.join(self.dir, "dist")], capture_output=True, text=True, timeout=300)
        if made.returncode != 0:
            raise h.TestFailure("packaging/debs.sh failed:\n" + made.stdout + made.stderr)
        self.debs = {os.path.basename(p).split("_")[0]: p for p in made.stdout.split()}
        self.toolkits = sorted(name[len("dialogtest-"):] for name in self.debs if name != "dialogtest")
        self._trees = {}

    def field(self, package, name):
        return subprocess.run(["dpkg-deb", "-f", self.debs[package], name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def files(self, package):
        listing = subprocess.run(["dpkg-deb", "-c", self.debs[package]], capture_output=True, text=True,
                                 check=True).stdout
        return sorted(line.split()[-1].lstrip(".") for line in listing.splitlines() if not line.startswith("d"))

    def tree(self, *packages):
        """A root with those packages unpacked into it, as dpkg would place them."""
        if packages not in self._trees:
            root = os.path.join(self.dir, "tree-" + "+".join(packages))
            for p in packages:
                subprocess.run(["dpkg-deb", "-x", self.debs[p], root], check=True)
            self._trees[packages] = root
        return self._trees[packages]

    def installed(self):
        """Every package unpacked into one root."""
        return self.tree(*sorted(self.debs))

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


packages = None


def setUpModule():
    global packages
    if sanitized_build():
        raise unittest.SkipTest("the packages are made from the normal build")
    built = {p.name for p in h.programs()}
    if not all(program in built for _, _, program in TOOLKITS.values()):
        # Its cases choose between the toolkits and name the packages of all.
        raise unittest.SkipTest("the packages are checked from a build of every toolkit")
    packages = Packages()


def tearDownModule():
    if packages:
        packages.remove()


class Contents(h.TestCase):
    def test_each_package_holds_its_files_and_needs_its_libraries(self):
        version = run([h.programs()[0].path, "--version"]).stdout.split()[1]
        common = packages.files("dialogtest")
        expected = ["/usr/bin/dialogtest", "/usr/libexec/dialogtest/dialogtest-compare",
                    "/usr/share/man/man1/dialogtest.1.gz",
                    f"/usr/share/applications/{APP_ID}.desktop", f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
                    "/usr/share/bash-completion/completions/dialogtest",
                    f"/usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
                    *(f"/usr/share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES),
                    *(f"/usr/share/locale/{os.path.splitext(po)[0]}/LC_MESSAGES/dialogtest.mo"
                      for po in os.listdir(os.path.join(SOURCE, "po")) if po.endswith(".po"))]
        missing = [f for f in expected if f not in common]
        h.check(not missing, f"missing from dialogtest: {missing}")
        depends = packages.field("dialogtest", "Depends")
        h.check("libglib2.0-0" in depends and "gtk" not in depends, f"dialogtest depends on {depends}")
        h.eq(packages.toolkits, sorted(TOOLKITS), "toolkits packaged")
        for toolkit in packages.toolkits:
            name = "dialogtest-" + toolkit
            programs = [f for f in packages.files(name) if not f.startswith(f"/usr/share/doc/{name}/")]
            h.check(len(programs) == 1 and programs[0].startswith("/usr/libexec/dialogtest/"),
                    f"files of {name}: {programs}")
            depends = packages.field(name, "Depends")
            for needed in (f"dialogtest (= {version})", TOOLKITS[toolkit][1], "libc6"):
                h.check(needed in depends, f"{name} does not depend on {needed}: {depends}")
            h.check(name in packages.field("dialogtest", "Recommends"), f"dialogtest does not recommend {name}")
        # Qt's Wayland plugin is loaded by name at run time: no library dependency brings it.
        if "qt6" in packages.toolkits:
            h.eq(packages.field("dialogtest-qt6", "Recommends"), "qt6-wayland", "what the Qt package recommends")

    def test_lintian_finds_no_errors_or_warnings(self):
        done = subprocess.run(["lintian", "--suppress-tags", "running-with-root-privileges",
                               *packages.debs.values()], capture_output=True, text=True, timeout=240)
        tags = [line for line in done.stdout.splitlines() if re.match(r"[EW]: ", line)]
        h.check(not tags, "lintian:\n" + "\n".join(tags) + done.stderr)

    def test_desktop_entry_metadata_and_icons_validate(self):
        root = packages.tree("dialogtest")
        for command in (["desktop-file-validate", f"{root}/usr/share/applications/{APP_ID}.desktop"],
                        ["appstreamcli", "validate", "--no-net", "--explain",
                         f"{root}/usr/share/metainfo/{APP_ID}.metainfo.xml"]):
            done = subprocess.run(command, capture_output=True, text=True, timeout=60)
            h.eq(done.returncode, 0, f"{command[0]}:\n{done.stdout}{done.stderr}")
            h.check(not re.search(r"^(E|W|warning|error):", done.stdout + done.stderr, re.M),
                    f"{command[0]} complains:\n{done.stdout}{done.stderr}")
        # The entry starts the installed command with the installed icon; its
        # action compares the toolkits.
        groups, group = {}, None
        with open(f"{root}/usr/share/applications/{APP_ID}.desktop") as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith("["):
                    group = groups.setdefault(line.strip("[]"), {})
                elif "=" in line:
                    group.__setitem__(*line.split("=", 1))
        entry = groups["Desktop Entry"]
        h.eq((entry["Exec"], entry["Icon"]), ("dialogtest", APP_ID), "desktop entry's command and icon")
        compare = groups["Desktop Action compare"]
        h.eq((entry["Actions"], compare["Name"], compare["Exec"]),
             ("compare;", "Compare toolkits", "dialogtest --compare --open"), "desktop entry's action")
        for size in ICON_SIZES:
            png = h.load_png(f"{root}/usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
            h.eq((png.width, png.height), (size, size), f"icon of {size}x{size}")
            h.check(len(png.colors()) > 8, f"the {size}x{size} icon looks blank")


class ManualPage(h.TestCase):
    def test_the_manual_page_is_the_help_of_the_packaged_program(self):
        root = packages.installed()
        with gzip.open(f"{root}/usr/share/man/man1/dialogtest.1.gz", "rt") as f:
            page = f.read()
        version = run([f"{root}/usr/bin/dialogtest", "--version"]).stdout.split()[1]
        regenerated = subprocess.run([sys.executable, os.path.join(SOURCE, "data", "manpage.py"),
                                      f"{root}/usr/bin/dialogtest", version, "-",
                                      *[f"{root}/usr/libexec/dialogtest/{TOOLKITS[t][2]}" for t in packages.toolkits]],
                                     capture_output=True, text=True, check=True).stdout
        h.eq(page, regenerated, "manual page against the packaged program's --help")
        shown = subprocess.run(["man", "--warnings", "-l", "-"], input=page, capture_output=True, text=True,
                               env={**os.environ, "MANWIDTH": "80", "LC_ALL": "C.UTF-8"}, timeout=60)
        h.eq(shown.stderr, "", "groff's warnings")
        # The help's prose is wrapped at its own width; man fills it again.
        h.check(not re.search(r"[^.:]\n\.br\n", page), "a sentence of the help broken at a line on the manual page")
        text = re.sub(r"\s+", " ", shown.stdout.replace("\u2010", "-"))
        help = run([f"{root}/usr/bin/dialogtest", "--help"], env={"LC_ALL": "C.UTF-8", "LANGUAGE": None}).stdout
        options = re.findall(r"^\s+(?:-\w, )?(--[\w-]+)", help, re.M)
        h.check({"--toolkit", "--version", "--custom", "--screenshot"} <= set(options), f"options in --help: {options}")
        missing = [o for o in options if o not in text]
        h.check(not missing, f"options of --help not on the manual page: {missing}")
        # The toolkits' own options name the toolkits that take them.
        if "qt6" in packages.toolkits:
            h.check(re.search(r"--help-qt Show Qt Options \(only Qt 6\)", text), "--help-qt not marked as Qt's own")
            h.check(re.search(r"--display=DISPLAY .*?\(only GTK\+ 2, GTK 3\)", text), "--display not marked as GTK's")
        h.check("lists those installed" in text, "the manual names only the toolkits built")
        for section in ("EXIT STATUS", "EXAMPLES", "TOOLKITS"):
            h.check(section in text, f"no {section} on the manual page")
        for status in ("64", "66", "69", "70", "73", "74"):
            h.check(re.search(rf"\b{status}\b", text.split("EXIT STATUS")[1]), f"exit status {status} not described")


class Completion(h.TestCase):
    def complete(self, root, words):
        """What the installed completion offers for the last of words."""
        script = f"""
            source /usr/share/bash-completion/bash_completion
            source {root}/usr/share/bash-completion/completions/dialogtest
            compopt() {{ :; }}  # only readline's own completion run can set options
            COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${{#COMP_LINE}}
            _dialogtest dialogtest "${{COMP_WORDS[-1]}}" "${{COMP_WORDS[-2]}}"
            printf '%s\\n' "${{COMPREPLY[@]}}"
        """
        done = subprocess.run(["bash", "-c", script, "bash", *words], capture_output=True, text=True, timeout=60,
                              env={**os.environ, "PATH": f"{root}/usr/bin:" + os.environ["PATH"]})
        h.eq(done.stderr, "", f"errors completing {words}")
        return sorted(done.stdout.split())

    def test_options_and_their_values_complete(self):
        root = packages.installed()
        cases = [
            (["dialogtest", "--to"], ["--toolkit="]),
            (["dialogtest", "--cus"], ["--custom"]),
            (["dialogtest", "--type", "c"], ["confirmation", "custom"]),
            (["dialogtest", "--toolkit", ""], packages.toolkits),
            (["dialogtest", "--buttons", "yes,n"], ["yes,no", "yes,notoall"]),
            (["dialogtest", "--buttons", "he"], ["help"]),
            (["dialogtest", "--default", "n"], ["no", "notoall"]),
            (["dialogtest", "--escape", "ca"], ["cancel"]),
            (["dialogtest", "--label", "y"], ["yes=", "yestoall="]),
            (["dialogtest", "--label", "yes=De"], []),
        ]
        for words, offered in cases:
            h.eq(self.complete(root, words), offered, f"completion of {words}")
        # Only the toolkits installed are offered.
        h.eq(self.complete(packages.tree("dialogtest", "dialogtest-gtk2"), ["dialogtest", "--toolkit", ""]),
             ["gtk2"], "toolkits offered beside GTK+ 2 alone")


class ToolkitChoice(h.TestCase):
    """The installed command picks the toolkit without a display: --version
    names the toolkit that runs."""

    def version(self, root, args=(), env=None):
        done = run([f"{root}/usr/bin/dialogtest", *args, "--version"], env={"DISPLAY": None, **(env or {})})
        return done.status, done.stdout.strip(), done.stderr.strip()

    def test_option_variable_and_desktop_choose_among_the_installed(self):
        everything = packages.installed()
        gtk2_alone = packages.tree("dialogtest", "dialogtest-gtk2")
        gtk3_alone = packages.tree("dialogtest", "dialogtest-gtk3")
        unset = {"DIALOGTEST_TOOLKIT": None, "XDG_CURRENT_DESKTOP": None}
        cases = [
            # tree, arguments, environment, the toolkit that runs
            (everything, [], unset, "GTK+ 2"),
            (everything, ["--toolkit", "gtk3"], unset, "GTK 3"),
            (everything, ["--toolkit=GTK3"], unset, "GTK 3"),
            (everything, [], {**unset, "DIALOGTEST_TOOLKIT": "gtk3"}, "GTK 3"),
            (everything, ["--toolkit", "gtk2"], {**unset, "DIALOGTEST_TOOLKIT": "gtk3"}, "GTK+ 2"),
            (everything, [], {**unset, "DIALOGTEST_TOOLKIT": "", "XDG_CURRENT_DESKTOP": "XFCE"}, "GTK 3"),
            (everything, [], {**unset, "XDG_CURRENT_DESKTOP": "ubuntu:MATE"}, "GTK 3"),
            (everything, [], {**unset, "XDG_CURRENT_DESKTOP": "X-Cinnamon"}, "GTK 3"),
            (everything, ["--toolkit", "gtk4"], unset, "GTK 4"),
            (everything, [], {**unset, "XDG_CURRENT_DESKTOP": "GNOME"}, "GTK 4"),
            (everything, [], {**unset, "XDG_CURRENT_DESKTOP": "KDE"}, "Qt 6"),
            (everything, [], {**unset, "XDG_CURRENT_DESKTOP": "LXQt"}, "Qt 6"),
            # Desktops whose toolkit is not installed, or unknown, get GTK+ 2.
            (gtk2_alone, [], {**unset, "XDG_CURRENT_DESKTOP": "KDE"}, "GTK+ 2"),
            (gtk3_alone, [], {**unset, "XDG_CURRENT_DESKTOP": "GNOME"}, "GTK 3"),
            (gtk2_alone, [], {**unset, "XDG_CURRENT_DESKTOP": "XFCE"}, "GTK+ 2"),
            # Without GTK+ 2, the first installed one.
            (gtk3_alone, [], unset, "GTK 3"),
            # After "--" nothing is an option.
            (everything, ["--", "--toolkit", "gtk3"], unset, None),
        ]
        for root, args, env, toolkit in cases:
            status, out, err = self.version(root, args, env)
            what = f"{args} {env} in {os.path.basename(root)}"
            if toolkit is None:
                h.eq(status, EX_USAGE, f"status of {what}: {err}")
            else:
                h.check(status == 0 and out.endswith(f"({toolkit})") and not err, f"{what}: {status} {out} {err}")

    def test_an_unknown_or_missing_toolkit_is_bad_usage_naming_the_installed(self):
        gtk2_alone = packages.tree("dialogtest", "dialogtest-gtk2")
        every = ", ".join(TOOLKITS)
        cases = [
            # tree, arguments, environment, words of the one line
            (packages.installed(), ["--toolkit", "qt9"], {}, ['"qt9"', "--toolkit", f"installed: {every}"]),
            (packages.installed(), [], {"DIALOGTEST_TOOLKIT": "motif\n"}, ['"motif\\x0A"', "DIALOGTEST_TOOLKIT",
                                                                         f"installed: {every}"]),
            (gtk2_alone, ["--toolkit", "gtk3"], {}, ["gtk3", "not installed", "installed: gtk2"]),
            (gtk2_alone, [], {"DIALOGTEST_TOOLKIT": "gtk3"}, ["DIALOGTEST_TOOLKIT", "installed: gtk2"]),
            (packages.installed(), ["--toolkit"], {}, ["--toolkit", every]),
        ]
        for root, args, env, words in cases:
            status, out, err = self.version(root, args, env)
            h.eq((status, out), (EX_USAGE, ""), f"status and output of {args} {env}")
            h.eq(err.count("\n"), 0, f"one line for {args} {env}: {err!r}")
            missing = [w for w in words if w not in err]
            h.check(err.startswith("dialogtest") and not missing, f"{args} {env}: {missing} not in {err!r}")
        # The help lists only the toolkits installed.
        help = run([f"{gtk2_alone}/usr/bin/dialogtest", "--help"]).stdout
        h.check("Toolkits installed: gtk2 (GTK+ 2).\n" in help, "toolkits in the help of GTK+ 2 alone")
        # Without any toolkit's program the command cannot run at all.
        status, out, err = self.version(packages.tree("dialogtest"))
        h.eq(status, EX_UNAVAILABLE, f"status without a toolkit: {err}")
        h.check("dialogtest-gtk2" in err, f"the packages to install not named: {err!r}")

    def test_each_toolkit_program_runs_the_toolkit_it_is_asked_for(self):
        # The build's programs themselves: --toolkit with their own name
        # changes nothing, another's runs that one with the same arguments.
        for p in h.programs():
            for toolkit, (title, _, _) in TOOLKITS.items():
                done = run([p.path, "--toolkit", toolkit, "--version"], env={"DISPLAY": None})
                h.check(done.status == 0 and done.stdout.endswith(f"({title})\n"),
                        f"{p.name} --toolkit {toolkit}: {done}")
                done = run([p.path, "--toolkit", toolkit, "--type", "bogus"], env={"DISPLAY": None})
                h.check(done.status == EX_USAGE and '"bogus"' in done.stderr, f"{p.name} --toolkit {toolkit}: {done}")


class German(h.TestCase):
    """The packaged command on each packaged toolkit, in German: its
    catalogue is found where the package put it, and the answer given on
    the display is its exit status."""

    def test_a_german_dialog_answered_on_each_toolkit(self):
        root = packages.installed()
        for toolkit in packages.toolkits:
            with self.subTest(toolkit=toolkit):
                args = ["--toolkit", toolkit, "--custom", "--type", "confirmation", "--buttons", "yes,no",
                        "--text", "Weiter?"]
                with h.App(f"{root}/usr/bin/dialogtest", args, env={"LANGUAGE": "de"},
                           toolkit=h.toolkit_of(TOOLKITS[toolkit][2])) as app:
                    wid = app.window("Bestätigung")
                    yes = app.accessible().wait_find("push button", "Ja")
                    h.wait_until(lambda: yes.showing and yes.extents.width > 0, what="the Ja button placed")
                    h.key(wid, "Return")
                    app.expect_exit(MR_YES)
                    h.eq(app.stdout, f"mr= {MR_YES}\n", "answer printed")

    def test_the_command_names_its_windows_on_each_toolkit(self):
        """A dialog without a type is titled by the tool's name, as its main
        window is, whichever toolkit's program the command starts."""
        root = packages.installed()
        for toolkit in packages.toolkits:
            with self.subTest(toolkit=toolkit):
                args = ["--toolkit", toolkit, "--custom", "--buttons", "ok", "--text", "hi"]
                with h.App(f"{root}/usr/bin/dialogtest", args, toolkit=h.toolkit_of(TOOLKITS[toolkit][2])) as app:
                    wid = app.window("DialogTest")
                    h.key(wid, "Return")
                    app.expect_exit(1)


if __name__ == "__main__":
    h.main()
