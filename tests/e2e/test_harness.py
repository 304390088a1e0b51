"""Checks the end-to-end harness and the test display on a tiny GTK program
compiled on the fly, so that a failure here means the tooling (X server,
accessibility bus, input) is broken rather than the tool under test. Also
which lines of a program's stderr fail a test, in each toolkit's format."""

import os
import subprocess
import tempfile

import atspi
import cases
import checks
import pixels
import processes
import toolkits
import xinput
import xserver

PROBE_SOURCE = r"""
#include <gtk/gtk.h>
#include <stdlib.h>

static int exit_code = 1;

static void quit_with(int code) { exit_code = code; gtk_main_quit(); }
static void on_quit(GtkButton *b, gpointer d) { (void)b; (void)d; quit_with(0); }
static gboolean on_delete(GtkWidget *w, GdkEvent *e, gpointer d) {
  (void)w; (void)e; (void)d; quit_with(3); return TRUE;
}
static void on_activate(GtkEntry *entry, gpointer label) {
  gtk_label_set_text(GTK_LABEL(label), gtk_entry_get_text(entry));
}
static void on_pressed(GtkButton *b, gpointer label) { (void)b; gtk_label_set_text(GTK_LABEL(label), "down"); }
static void on_released(GtkButton *b, gpointer label) { (void)b; gtk_label_set_text(GTK_LABEL(label), "up"); }
static void on_ask(GtkButton *b, gpointer label) {
  GtkWidget *dialog = gtk_message_dialog_new(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(b))),
      GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "Proceed?");
  gtk_window_set_title(GTK_WINDOW(dialog), "Probe Question");
  gtk_dialog_add_button(GTK_DIALOG(dialog), "gtk-yes", GTK_RESPONSE_YES);
  gtk_dialog_add_button(GTK_DIALOG(dialog), "gtk-no", GTK_RESPONSE_NO);
  gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
  gtk_label_set_text(GTK_LABEL(label), response == GTK_RESPONSE_YES ? "yes" : "other");
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  if (getenv("PROBE_WARN")) g_warning("probe warning");
  GtkWidget *win = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(win), argc > 1 ? argv[1] : "Harness Probe");
  gtk_window_move(GTK_WINDOW(win), 200, 150);
  gtk_window_set_default_size(GTK_WINDOW(win), 320, 240);
  GtkWidget *box = gtk_vbox_new(FALSE, 2);
  GtkWidget *label = gtk_label_new("idle");
  GtkWidget *entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), "hello");
  GtkWidget *hold = gtk_button_new_with_label("Hold");
  GtkWidget *quit = gtk_button_new_with_label("Quit");
  GtkWidget *ask = gtk_button_new_with_label("Ask");
  GtkWidget *swatch = gtk_event_box_new();
  GdkColor red = {0, 0xFFFF, 0, 0};
  gtk_widget_modify_bg(swatch, GTK_STATE_NORMAL, &red);
  gtk_widget_set_size_request(swatch, 40, 40);
  gtk_box_pack_start(GTK_BOX(box), gtk_check_button_new_with_label("Tick"), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), entry, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), label, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), swatch, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), hold, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), quit, FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), ask, FALSE, FALSE, 0);
  gtk_container_add(GTK_CONTAINER(win), box);
  g_signal_connect(win, "delete-event", G_CALLBACK(on_delete), NULL);
  g_signal_connect(quit, "clicked", G_CALLBACK(on_quit), NULL);
  g_signal_connect(entry, "activate", G_CALLBACK(on_activate), label);
  g_signal_connect(hold, "pressed", G_CALLBACK(on_pressed), label);
  g_signal_connect(hold, "released", G_CALLBACK(on_released), label);
  g_signal_connect(ask, "clicked", G_CALLBACK(on_ask), label);
  gtk_widget_show_all(win);
  gtk_main();
  return exit_code;
}
"""

TITLE = "Harness Probe"
_probe = None


def probe():
    """Path of the probe program, built once per run."""
    global _probe
    if _probe is None:
        workdir = tempfile.mkdtemp(prefix="dt-probe-")
        source = os.path.join(workdir, "probe.c")
        binary = os.path.join(workdir, "probe")
        with open(source, "w") as f:
            f.write(PROBE_SOURCE)
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "gtk+-2.0"],
                               capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["cc", "-w", "-o", binary, source, *flags], check=True, timeout=120)
        _probe = binary
    return _probe


def started(**kwargs):
    # The probe is a GTK+ 2 program, as dialogtest is.
    return cases.App(probe(), toolkit=toolkits.TOOLKITS["gtk2"], **kwargs)


class Harness(cases.TestCase):
    def test_window_found_by_title_with_geometry(self):
        with started() as app:
            wid = app.window(TITLE)
            checks.eq(xserver.window_title(wid), TITLE, "title")
            checks.eq(xserver.window_pid(wid), app.pid, "window pid")
            checks.eq(xserver.geometry(wid), xserver.Rect(200, 150, 320, 240), "geometry")
            checks.eq(xserver.find_window("No Such Window"), None, "unknown title")

    def test_accessible_tree_reads_controls(self):
        with started() as app:
            app.window(TITLE)
            root = app.accessible()
            tick = root.find("check box", "Tick")
            checks.check(not tick.checked and tick.enabled, f"Tick states {tick.states}")
            checks.eq(root.find("text").text, "hello", "entry text")
            checks.eq(root.find("label", "idle").text, "idle", "label text")
            buttons = [n.name for n in atspi.by_position(root.find_all("push button"))]
            checks.eq(buttons, ["Hold", "Quit", "Ask"], "buttons top to bottom")

    def test_real_clicks_and_keys_reach_the_program(self):
        with started() as app:
            wid = app.window(TITLE)
            root = app.accessible()
            tick = root.find("check box", "Tick")
            tick.click()
            checks.wait_until(lambda: tick.checked, what="Tick checked")

            root.find("text").click()
            xinput.key(wid, "ctrl+a")
            xinput.type_text(wid, "abc")
            xinput.key(wid, "Return")
            label = root.find("label", predicate=lambda n: n.text != "")
            checks.wait_until(lambda: label.text == "abc", what="label shows typed text")

            xinput.move_to(*root.find("push button", "Hold").extents.center)
            xinput.press()
            checks.wait_until(lambda: label.text == "down", what="button held down")
            xinput.release()
            checks.wait_until(lambda: label.text == "up", what="button released")

    def test_modal_dialog_found_read_and_answered(self):
        with started() as app:
            main = app.window(TITLE)
            root = app.accessible()
            root.find("push button", "Ask").click()
            dialog = app.new_window([main])
            checks.eq(xserver.window_title(dialog), "Probe Question", "dialog title from X")
            # A message dialog's accessible name is its message type, not its title.
            alert = root.wait_find("alert")
            checks.eq(alert.name, "Question", "message dialog's accessible name")
            checks.check(alert.find("label", "Proceed?"), "message label")
            # The tree lists the action buttons in packing order, not on-screen order.
            buttons = atspi.left_to_right(alert.find_all("push button"))
            checks.eq([b.name for b in buttons], ["Yes", "No"], "dialog buttons left to right")
            buttons[0].click()
            xserver.wait_window_gone(dialog)
            checks.wait_until(lambda: root.find("label", predicate=lambda n: n.text == "yes"),
                         what="answer shown")

    def test_screenshot_pixels_and_png_round_trip(self):
        with started() as app:
            wid = app.window(TITLE)
            swatch = app.accessible().find("panel", predicate=lambda n: n.extents.height == 40)
            shot = pixels.window_shot(wid)
            checks.eq((shot.width, shot.height), (320, 240), "shot size")
            win = xserver.geometry(wid)
            x, y = swatch.extents.center
            checks.eq(shot.pixel(x - win.x, y - win.y), (255, 0, 0), "swatch colour")
            path = app.save_shot(shot, "harness_probe.png")
            again = pixels.load_png(path)
            checks.eq((again.width, again.height, again.rgb == shot.rgb), (320, 240, True), "PNG round trip")

    def test_exit_status_of_button_and_close_box(self):
        with started() as app:
            app.window(TITLE)
            app.accessible().find("push button", "Quit").click()
            app.expect_exit(0)
        with started() as app:
            wid = app.window(TITLE)
            xserver.close_window(wid)
            app.expect_exit(3)
            xserver.wait_window_gone(wid)

    def test_toolkit_warning_on_stderr_fails_the_test(self):
        app = started(env={"PROBE_WARN": "1"})
        try:
            with app:
                app.window(TITLE)
        except checks.TestFailure as failure:
            checks.check("probe warning" in str(failure), f"unexpected failure text: {failure}")
        else:
            raise checks.TestFailure("a g_warning on stderr went unnoticed")
        with started(env={"PROBE_WARN": "1"}, allow_stderr=[r"probe warning"]) as app:
            app.window(TITLE)


# Lines a program may write to stderr, and whether each fails a test.
STDERR_LINES = [
    ("(dialogtest:12): Gtk-CRITICAL **: 10:00:00.000: gtk_widget_show: assertion 'GTK_IS_WIDGET (widget)' failed",
     True),
    ("** (dialogtest-gtk3:7): WARNING **: 10:00:00.000: probe warning", True),
    ("(dialogtest:12): GLib-GObject-WARNING **: invalid cast from 'GtkLabel' to 'GtkButton'", True),
    ("==41==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010", True),
    ("lcl/graphics/graphics.cpp:10:5: runtime error: signed integer overflow", True),
    ("Gtk-Message: 10:00:00.000: Failed to load module \"canberra-gtk-module\"", False),
    ("dialogtest: lost the connection to the X display \":1\"", False),
    ("WARNING: the message has 3 lines", False),
]


class StderrFaults(cases.TestCase):
    """Each toolkit's warning format, and any toolkit's when none is named,
    catches its warnings and criticals and the sanitizers' reports, and
    nothing else; an allowed line is let through."""

    def test_fault_lines_by_toolkit(self):
        for toolkit in [None, *toolkits.TOOLKITS]:
            row = toolkits.TOOLKITS.get(toolkit)
            for line, fault in STDERR_LINES:
                with self.subTest(toolkit=toolkit, line=line):
                    checks.eq(processes.stderr_faults(line, toolkit=row), [line] if fault else [], "faults")
        critical = STDERR_LINES[0][0]
        checks.eq(processes.stderr_faults(critical, allow=[r"gtk_widget_show"]), [], "an allowed line")


if __name__ == "__main__":
    cases.main()
