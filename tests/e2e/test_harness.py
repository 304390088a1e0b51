"""Checks the end-to-end harness and the test display on a tiny GTK program
compiled on the fly, so that a failure here means the tooling (X server,
accessibility bus, input) is broken rather than the tool under test."""

import os
import subprocess
import tempfile

import harness as h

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
    return h.App(probe(), toolkit=h.TOOLKITS["dialogtest"], **kwargs)


class Harness(h.TestCase):
    def test_window_found_by_title_with_geometry(self):
        with started() as app:
            wid = app.window(TITLE)
            h.eq(h.window_title(wid), TITLE, "title")
            h.eq(h.window_pid(wid), app.pid, "window pid")
            h.eq(h.geometry(wid), h.Rect(200, 150, 320, 240), "geometry")
            h.eq(h.find_window("No Such Window"), None, "unknown title")

    def test_accessible_tree_reads_controls(self):
        with started() as app:
            app.window(TITLE)
            root = app.accessible()
            tick = root.find("check box", "Tick")
            h.check(not tick.checked and tick.enabled, f"Tick states {tick.states}")
            h.eq(root.find("text").text, "hello", "entry text")
            h.eq(root.find("label", "idle").text, "idle", "label text")
            buttons = [n.name for n in h.by_position(root.find_all("push button"))]
            h.eq(buttons, ["Hold", "Quit", "Ask"], "buttons top to bottom")

    def test_real_clicks_and_keys_reach_the_program(self):
        with started() as app:
            wid = app.window(TITLE)
            root = app.accessible()
            tick = root.find("check box", "Tick")
            tick.click()
            h.wait_until(lambda: tick.checked, what="Tick checked")

            root.find("text").click()
            h.key(wid, "ctrl+a")
            h.type_text(wid, "abc")
            h.key(wid, "Return")
            label = root.find("label", predicate=lambda n: n.text != "")
            h.wait_until(lambda: label.text == "abc", what="label shows typed text")

            h.move_to(*root.find("push button", "Hold").extents.center)
            h.press()
            h.wait_until(lambda: label.text == "down", what="button held down")
            h.release()
            h.wait_until(lambda: label.text == "up", what="button released")

    def test_modal_dialog_found_read_and_answered(self):
        with started() as app:
            main = app.window(TITLE)
            root = app.accessible()
            root.find("push button", "Ask").click()
            dialog = app.new_window([main])
            h.eq(h.window_title(dialog), "Probe Question", "dialog title from X")
            # A message dialog's accessible name is its message type, not its title.
            alert = root.wait_find("alert")
            h.eq(alert.name, "Question", "message dialog's accessible name")
            h.check(alert.find("label", "Proceed?"), "message label")
            # The tree lists the action buttons in packing order, not on-screen order.
            buttons = h.left_to_right(alert.find_all("push button"))
            h.eq([b.name for b in buttons], ["Yes", "No"], "dialog buttons left to right")
            buttons[0].click()
            h.wait_window_gone(dialog)
            h.wait_until(lambda: root.find("label", predicate=lambda n: n.text == "yes"),
                         what="answer shown")

    def test_screenshot_pixels_and_png_round_trip(self):
        with started() as app:
            wid = app.window(TITLE)
            swatch = app.accessible().find("panel", predicate=lambda n: n.extents.height == 40)
            shot = h.window_shot(wid)
            h.eq((shot.width, shot.height), (320, 240), "shot size")
            win = h.geometry(wid)
            x, y = swatch.extents.center
            h.eq(shot.pixel(x - win.x, y - win.y), (255, 0, 0), "swatch colour")
            path = app.save_shot(shot, "harness_probe.png")
            again = h.load_png(path)
            h.eq((again.width, again.height, again.rgb == shot.rgb), (320, 240, True), "PNG round trip")

    def test_exit_status_of_button_and_close_box(self):
        with started() as app:
            app.window(TITLE)
            app.accessible().find("push button", "Quit").click()
            app.expect_exit(0)
        with started() as app:
            wid = app.window(TITLE)
            h.close_window(wid)
            app.expect_exit(3)
            h.wait_window_gone(wid)

    def test_toolkit_warning_on_stderr_fails_the_test(self):
        app = started(env={"PROBE_WARN": "1"})
        try:
            with app:
                app.window(TITLE)
        except h.TestFailure as failure:
            h.check("probe warning" in str(failure), f"unexpected failure text: {failure}")
        else:
            raise h.TestFailure("a g_warning on stderr went unnoticed")
        with started(env={"PROBE_WARN": "1"}, allow_stderr=[r"probe warning"]) as app:
            app.window(TITLE)


if __name__ == "__main__":
    h.main()
