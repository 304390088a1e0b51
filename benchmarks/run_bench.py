"""Runs every benchmark figure beside its reference in the same run, in
alternated pairs, and prints one table. Exits 1 when a goal is missed.

    run_bench.py BUILD_DIR [FIGURE_NAME_PART ...]

The median, min and max are those of the pairs' ratios. A goal is met when
the floor ratio, the lower quartile of our side over the lower quartile of
the reference, is at most the goal: on a shared machine other load only ever
adds time, to either side of a pair, so each side's lower quartile follows
its floor while the pair ratios and their median show the load of the run."""
import os
import platform
import statistics
import subprocess
import sys
import tempfile
import time

import xevents

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import toolkit_table  # noqa: E402

PAIRS = int(os.environ.get("BENCH_PAIRS", "61"))
MESSAGE = "Save the changes to the document before closing?"
# Some 10,000 words: a dialog shows about forty lines of them.
LONG_MESSAGE = (("Could not open the configuration file /home/user/.config/example/settings.conf "
                 "because the disk is full; free some space and try again. ") * 500)[:60000]
# Where the main window's buttons sit inside it (its stored design).
LAZMSG_CENTER = (235 + 37, 232 + 12)
# One unbroken word of 20 kB, and 10 kB of words: long text must cost what
# short text does.
WORD_MESSAGE = "W" * 20000
WORDS_MESSAGE = ("Could not open the configuration file because the disk is full. " * 160)[:10000]
# Each program under its toolkit's name.
PROGRAMS = [("GTK+ 2", "dialogtest"), ("GTK 3", "dialogtest-gtk3"), ("GTK 4", "dialogtest-gtk4"),
            ("Qt 6", "dialogtest-qt6")]
MESSAGE_CENTER = (233 + 37, 190 + 12)


def in_process_pairs(binary, env=None):
    """Pairs (ours, reference) printed by a benchmark's --pairs mode."""
    out = subprocess.run([binary, f"--pairs={PAIRS}"], check=True, capture_output=True, text=True,
                         env={**os.environ, **(env or {})}).stdout
    return [tuple(float(x) for x in line.split()) for line in out.splitlines() if line.strip()]


def start_up(watch, command):
    """Seconds from starting `command` until its first window has painted,
    and its peak resident memory then."""
    started = time.monotonic()
    proc = subprocess.Popen(command, stdout=xevents.null(), stderr=subprocess.PIPE)
    try:
        _, _, painted = watch.wait_painted()
        return painted - started, xevents.peak_rss_kib(proc.pid)
    finally:
        proc.terminate()
        proc.wait()
        watch.quiet(0.05)


def start_up_pairs(ours, reference):
    """Alternated start-up pairs of two commands: (times, memory)."""
    watch = xevents.XWatch()
    times, memory = [], []
    start_up(watch, ours)  # file caches warm for both
    start_up(watch, reference)
    for i in range(PAIRS):
        if i % 2 == 0:
            o, r = start_up(watch, ours), start_up(watch, reference)
        else:
            r, o = start_up(watch, reference), start_up(watch, ours)
        times.append((o[0], r[0]))
        memory.append((o[1], r[1]))
    watch.close()
    return times, memory


def click_cycle(watch, main_window, center):
    """Seconds from a click at `center` of the main window until the dialog
    it opens has painted for the last time; the dialog is then closed."""
    x, y = watch.origin(main_window)
    clicked = watch.click(x + center[0], y + center[1])
    dialog, _, painted = watch.wait_painted(lambda w: w.id != main_window.id)
    watch.close_window(dialog)
    watch.wait_unmapped(dialog)
    watch.quiet()
    return painted - clicked


def click_pairs(build, program="dialogtest"):
    command = [os.path.join(build, program), "--type", "warning", "--buttons", "yes,no,cancel",
               "--title", "Warning", "--text", MESSAGE]
    watch = xevents.XWatch()
    proc = subprocess.Popen(command, stdout=xevents.null())
    try:
        main_window, _, _ = watch.wait_painted()
        click_cycle(watch, main_window, LAZMSG_CENTER)
        click_cycle(watch, main_window, MESSAGE_CENTER)
        pairs = []
        for i in range(PAIRS):
            if i % 2 == 0:
                o = click_cycle(watch, main_window, LAZMSG_CENTER)
                r = click_cycle(watch, main_window, MESSAGE_CENTER)
            else:
                r = click_cycle(watch, main_window, MESSAGE_CENTER)
                o = click_cycle(watch, main_window, LAZMSG_CENTER)
            pairs.append((o, r))
        return pairs
    finally:
        proc.terminate()
        proc.wait()
        watch.close()


COMPARED_DIALOG = ["--type", "warning", "--buttons", "yes,no,cancel", "--text", "Delete the file?"]
# A comparison takes seconds: fewer pairs of it keep the run's length.
COMPARE_PAIRS = min(PAIRS, 21)


def seconds_of(command):
    started = time.monotonic()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - started


def compare_pairs(build):
    """The whole --compare on private displays, beside the slowest of the
    single --screenshot runs of its tiles (each program, each path)."""
    with tempfile.TemporaryDirectory() as out:
        compare = [os.path.join(build, "data", "bin", "dialogtest"), "--compare", "--offscreen",
                   "--output", os.path.join(out, "compare"), *COMPARED_DIALOG]
        singles = [[os.path.join(build, p), path, "--screenshot", os.path.join(out, "tile.png"), *COMPARED_DIALOG]
                   for p in (row["program"] for row in toolkit_table.rows())
                   if os.path.exists(os.path.join(build, p))
                   for path in ("--custom", "--native")]
        slowest = lambda: max(seconds_of(c) for c in singles)
        seconds_of(compare)  # file caches warm for both
        slowest()
        pairs = []
        for i in range(COMPARE_PAIRS):
            if i % 2 == 0:
                o, r = seconds_of(compare), slowest()
            else:
                r, o = slowest(), seconds_of(compare)
            pairs.append((o, r))
        return pairs


class Figure:
    def __init__(self, name, reference, goal, measure, needs):
        self.name, self.reference, self.goal, self.measure = name, reference, goal, measure
        # The programs it runs, below the build directory: a build without
        # one of their toolkits has no such figure.
        self.needs = needs


# How the figures of each toolkit beside GTK+ 2 (of the table of toolkits,
# by name) call its plain program and its native dialog, in the custom
# dialog's and in the click's reference. Its program, plain program
# (plain_window_<name>) and in-process dialog benchmark
# (bench_lazdialog_<name>) follow from the table.
TOOLKIT_WORDS = {
    "gtk3": ("plain GTK 3 program", "GTK 3's message dialog", "GTK 3's dialog's"),
    "gtk4": ("plain GTK 4 program", "GTK 4's message dialog", "GTK 4's dialog's"),
    "qt6": ("plain Qt 6 Widgets program", "Qt's QMessageBox", "Qt's message box's"),
}
TOOLKIT_ROWS = [(row["title"], row["program"], f"plain_window_{row['name']}", *TOOLKIT_WORDS[row["name"]],
                 f"bench_lazdialog_{row['name']}")
                for row in toolkit_table.rows() if row["name"] in TOOLKIT_WORDS]


def figures(build):
    bench = lambda name: os.path.join(build, "benchmarks", name)
    start_up_results = {}

    def start_up_part(program, reference, part):
        if (program, reference) not in start_up_results:
            start_up_results[program, reference] = start_up_pairs([os.path.join(build, program)], [bench(reference)])
        return start_up_results[program, reference][0 if part == "times" else 1]

    def dialog(path, text, program="dialogtest"):
        return [os.path.join(build, program), path, "--buttons", "yes,no,cancel", "--text", text]

    def long_text(name, program, path, text, goal):
        return Figure(f"{name}: {path[2:]} dialog with {text[0]}, start until painted",
                      "the same dialog with a one-line message", goal,
                      lambda: start_up_pairs(dialog(path, text[1], program), dialog(path, MESSAGE, program))[0],
                      [program])

    def toolkit_figures(toolkit, program, plain, plain_called, native_called, native_clicked, in_process):
        return [
            Figure(f"{toolkit}: start until the main window is painted",
                   f"{plain_called}, same widgets", 1.00,
                   lambda: start_up_part(program, plain, "times"), [program, f"benchmarks/{plain}"]),
            Figure(f"{toolkit}: peak resident memory then",
                   "the same", 1.05,
                   lambda: start_up_part(program, plain, "memory"), [program, f"benchmarks/{plain}"]),
            Figure(f"{toolkit}: custom dialog: open until painted and closed, in-process",
                   f"{native_called}, same buttons", 0.50,
                   lambda: in_process_pairs(bench(in_process)), [f"benchmarks/{in_process}"]),
            Figure(f"{toolkit}: click on \"LazMsg\" until the custom dialog's last paint",
                   f"click on \"Message\" until {native_clicked}", 0.80,
                   lambda: click_pairs(build, program), [program]),
        ]

    every = [
        Figure("custom dialog: open until painted and closed, in-process",
               "native message dialog, same buttons", 0.50,
               lambda: in_process_pairs(bench("bench_lazdialog")), ["benchmarks/bench_lazdialog"]),
        Figure("paint of a 75x25 button with glyph and caption, offscreen",
               "the same cairo and Pango calls", 1.10,
               lambda: in_process_pairs(bench("bench_button_paint")), ["benchmarks/bench_button_paint"]),
        Figure("click on \"LazMsg\" until the custom dialog's last paint",
               "click on \"Message\" until the native dialog's", 0.80,
               lambda: click_pairs(build), ["dialogtest"]),
        Figure("start until the main window is painted",
               "plain GTK+ 2 program, same widgets", 1.00,
               lambda: start_up_part("dialogtest", "plain_window", "times"), ["dialogtest", "benchmarks/plain_window"]),
        Figure("peak resident memory then",
               "the same", 1.05,
               lambda: start_up_part("dialogtest", "plain_window", "memory"), ["dialogtest", "benchmarks/plain_window"]),
        Figure("MessageDlg until the native dialog is painted and closed",
               "GTK's message dialog called directly", 1.05,
               lambda: in_process_pairs(bench("bench_messagedlg")), ["benchmarks/bench_messagedlg"]),
        Figure("custom dialog with a 60 kB message, start until painted",
               "the same dialog with a one-line message", 2.00,
               lambda: start_up_pairs(dialog("--custom", LONG_MESSAGE), dialog("--custom", MESSAGE))[0], ["dialogtest"]),
        Figure("custom dialog with a 60 kB message: open until painted and closed, in-process",
               "native message dialog, same message", 0.50,
               lambda: in_process_pairs(bench("bench_lazdialog"), {"BENCH_MESSAGE_BYTES": "60000"}),
               ["benchmarks/bench_lazdialog"]),
    ] + [figure for row in TOOLKIT_ROWS for figure in toolkit_figures(*row)] + [
        long_text(name, program, path, ("a 20 kB unbroken word", WORD_MESSAGE), 2.00)
        for name, program in PROGRAMS for path in ("--custom", "--native")
    ] + [
        long_text("GTK 3", "dialogtest-gtk3", "--native", ("10 kB of words", WORDS_MESSAGE), 1.50),
    ] + [
        Figure("--compare: the dialog on four toolkits, both paths, until the sheet is written",
               "the slowest single --screenshot among its eight tiles", 2.00,
               lambda: compare_pairs(build), ["dialogtest-compare"]),
        # Qt has no cairo or Pango of its own: this shows what the tool holds
        # beyond what drawing as its drawer does costs any Qt program.
        Figure("Qt 6: peak resident memory, beside a program drawing as the tool does",
               "plain Qt 6 program whose drawn caption Pango lays out and cairo paints", 1.05,
               lambda: start_up_part("dialogtest-qt6", "plain_window_qt6_pango", "memory"),
               ["dialogtest-qt6", "benchmarks/plain_window_qt6_pango"]),
    ]
    return [f for f in every if all(os.path.exists(os.path.join(build, n)) for n in f.needs)]


def lower_quartile(values):
    return statistics.quantiles(values, n=4, method="inclusive")[0]


def machine():
    cpu = "unknown CPU"
    try:
        with open("/proc/cpuinfo") as f:
            cpu = next(line.split(":", 1)[1].strip() for line in f if line.startswith("model name"))
    except (OSError, StopIteration):
        pass
    load = os.getloadavg()[0]
    return f"{cpu}, {os.cpu_count()} CPUs, {platform.system()} {platform.release()}, load {load:.1f} at start"


def main():
    build = sys.argv[1]
    wanted = sys.argv[2:]
    print(f"Machine: {machine()}; {PAIRS} alternated pairs per figure\n", flush=True)
    rows, missed = [], False
    for f in figures(build):
        if wanted and not any(w.lower() in f.name.lower() for w in wanted):
            continue
        pairs = f.measure()
        ratios = sorted(o / r for o, r in pairs)
        ours_values, reference_values = zip(*pairs)
        q1 = lower_quartile(ours_values) / lower_quartile(reference_values)
        met = q1 <= f.goal
        missed |= not met
        rows.append((f.name, f.reference, f"{statistics.median(ratios):.3f}", f"{ratios[0]:.3f}", f"{ratios[-1]:.3f}",
                     f"{q1:.3f}", f"≤ {f.goal:.2f}", "met" if met else "missed"))
        ours, reference = statistics.median(ours_values), statistics.median(reference_values)
        print(f"  {f.name}: ours {ours:.4g}, reference {reference:.4g} (medians), floor ratio {q1:.3f}",
              file=sys.stderr, flush=True)
    header = ("figure", "reference in the same run", "median ratio", "min", "max", "floor ratio", "goal", "")
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---" for _ in header) + "|")
    for row in rows:
        print("| " + " | ".join(row) + " |")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
