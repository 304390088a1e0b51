// The GTK 4 start-up reference: a plain GTK 4 program with the widgets of
// the tool's main window, the program's Close glyph on a button and the same
// glyph painted beside a caption through a cairo node. Nothing of the
// component library. GTK 4 has no container API of GTK+ 2 and 3's, so this
// is plain_window.cpp written the GTK 4 way.
#include <gtk/gtk.h>

#include <memory>

namespace {

// Releases one GObject reference when the owning unique_ptr goes out of scope. Both the loader and
// the decoded glyph are held this way.
struct TUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct TBytesUnref {
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
};

const char* const kTypes[] = {"_Warning", "_Error", "_Information", "C_onfirmation", "C_ustom"};
const char* const kButtons[] = {"_Yes",    "_No",  "_OK",      "_Cancel",   "_Abort", "_Retry",
                                "_Ignore", "_All", "No_ToAll", "_YesToAll", "_Help",  "_Close"};

// The dialog options as the tool's window places them in their group: a
// caption above one field, or above two (the timeout's), and the check box's
// state in a frame of its own beside the last field.
struct TOptionCell {
  const char* Caption;
  int Row, Column, Columns, Fields;
};
const TOptionCell kOptions[] = {{"Button", 0, 0, 1, 1},   {"Its label", 0, 1, 3, 1},           {"Default", 1, 0, 1, 1},
                                {"Escape", 1, 1, 1, 1},   {"Timeout (s), answer", 1, 2, 2, 2}, {"Details", 2, 0, 4, 1},
                                {"Check box", 3, 0, 2, 1}};
constexpr int OptionLeft(int column) { return 6 + column * 69; }
constexpr int OptionWidth(int columns) { return columns * 63 + (columns - 1) * 6; }
constexpr int OptionTop(int row) { return 2 + row * 46; }

// The size request is a minimum, so a child that needs more room than w by h still gets it.
// Returning the child lets calls nest, as FixedFrame does with its new frame.
GtkWidget* Put(GtkWidget* fixed, GtkWidget* child, int x, int y, int w, int h) {
  gtk_widget_set_size_request(child, w, h);
  gtk_fixed_put(GTK_FIXED(fixed), child, x, y);
  return child;
}

// Returns the inner fixed container, not the frame, so positions given for children count from
// inside the frame.
GtkWidget* FixedFrame(GtkWidget* parent, const char* label, int x, int y, int w, int h) {
  GtkWidget* frame = Put(parent, gtk_frame_new(label), x, y, w, h);
  GtkWidget* inside = gtk_fixed_new();
  gtk_frame_set_child(GTK_FRAME(frame), inside);
  return inside;
}

// The caller owns the returned reference. Null means there is no picture, and main then leaves out
// both the button's image and the drawn button's painting.
GdkPixbuf* DecodePng(const char* path) {
  std::unique_ptr<GBytes, TBytesUnref> bytes(g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
  std::unique_ptr<GdkPixbufLoader, TUnref> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
  if (!bytes || !loader) return nullptr;
  gsize size = 0;
  const auto* data = static_cast<const guchar*>(g_bytes_get_data(bytes.get(), &size));
  gdk_pixbuf_loader_write(loader.get(), data, size, nullptr);
  gdk_pixbuf_loader_close(loader.get(), nullptr);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  // The pixbuf from the loader is borrowed, and the loader goes away at this return, hence the
  // added reference.
  return pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr;
}

// The drawn button: face, glyph and caption on every paint.
void PaintGlyphButton(GtkDrawingArea* area, cairo_t* cr, int, int, gpointer glyph) {
  cairo_set_source_rgb(cr, 0.925, 0.914, 0.847);
  cairo_paint(cr);
  // The pixbuf's top left corner is set at 6, 4. The paint that follows leaves the face visible
  // around it, since outside the pixbuf the source is transparent.
  gdk_cairo_set_source_pixbuf(cr, GDK_PIXBUF(glyph), 6, 4);
  cairo_paint(cr);
  PangoLayout* layout = gtk_widget_create_pango_layout(GTK_WIDGET(area), "Close");
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 28, 4);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

}  // namespace

int main() {
  gtk_init();
  GtkWidget* window = gtk_window_new();
  gtk_window_set_title(GTK_WINDOW(window), "DialogTest");
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_signal_connect_swapped(window, "destroy", G_CALLBACK(g_main_loop_quit), loop);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_window_set_child(GTK_WINDOW(window), fixed);

  GtkWidget* types = FixedFrame(fixed, "Dialog Type", 8, 8, 185, 140);
  // A check button never shown holds the group's choice, so none shows checked.
  GtkWidget* none = g_object_ref_sink(gtk_check_button_new());
  gtk_check_button_set_active(GTK_CHECK_BUTTON(none), TRUE);
  GtkWidget* firstType = nullptr;
  for (int i = 0; i < 5; ++i) {
    GtkWidget* radio = gtk_check_button_new_with_mnemonic(kTypes[i]);
    gtk_check_button_set_group(GTK_CHECK_BUTTON(radio), GTK_CHECK_BUTTON(none));
    Put(types, radio, 6, 2 + 22 * i, 170, 22);
    if (!firstType) firstType = radio;
  }
  GtkWidget* buttons = FixedFrame(fixed, "Dialog Buttons", 16, 152, 185, 280);
  for (int i = 0; i < 12; ++i) Put(buttons, gtk_check_button_new_with_mnemonic(kButtons[i]), 6, 2 + 21 * i, 170, 21);
  GtkWidget* texts = FixedFrame(fixed, "Caption and Text", 216, 16, 393, 120);
  Put(texts, gtk_entry_new(), 12, 7, 360, 25);
  GtkWidget* text = Put(texts, gtk_entry_new(), 12, 53, 360, 25);
  gtk_editable_set_text(GTK_EDITABLE(text), "Message text here");

  Put(fixed, gtk_button_new_with_label("Message"), 233, 190, 75, 25);
  Put(fixed, gtk_button_new_with_label("LazMsg"), 235, 232, 75, 25);
  Put(fixed, gtk_label_new("mr="), 335, 196, 28, 17);
  Put(fixed, gtk_label_new("mr="), 335, 232, 28, 17);
  GtkWidget* options = FixedFrame(fixed, "Dialog Options", 216, 262, 288, 212);
  for (const TOptionCell& o : kOptions) {
    Put(options, gtk_label_new(o.Caption), OptionLeft(o.Column), OptionTop(o.Row), OptionWidth(o.Columns), 18);
    const int columns = o.Columns / o.Fields;
    for (int f = 0; f < o.Fields; ++f)
      Put(options, gtk_entry_new(), OptionLeft(o.Column + f * columns), OptionTop(o.Row) + 18, OptionWidth(columns),
          25);
  }
  GtkWidget* state = FixedFrame(options, nullptr, OptionLeft(2), OptionTop(3), OptionWidth(2), 43);
  Put(state, gtk_check_button_new_with_label("Ticked"), 6, 6, OptionWidth(2) - 16, 27);
  std::unique_ptr<GdkPixbuf, TUnref> glyph(DecodePng("/dialogtest/images/btn_close.png"));
  GtkWidget* close = Put(fixed, gtk_button_new(), 536, 416, 75, 30);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2);
  if (glyph) {
    GdkTexture* texture = gdk_texture_new_for_pixbuf(glyph.get());
    gtk_box_append(GTK_BOX(box), gtk_image_new_from_paintable(GDK_PAINTABLE(texture)));
    g_object_unref(texture);
  }
  gtk_box_append(GTK_BOX(box), gtk_label_new_with_mnemonic("_Close"));
  gtk_button_set_child(GTK_BUTTON(close), box);
  GtkWidget* drawn = Put(fixed, gtk_drawing_area_new(), 537, 369, 75, 25);
  gtk_widget_set_focusable(drawn, TRUE);
  if (glyph) gtk_drawing_area_set_draw_func(GTK_DRAWING_AREA(drawn), PaintGlyphButton, glyph.get(), nullptr);

  gtk_window_present(GTK_WINDOW(window));
  gtk_widget_grab_focus(firstType);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  g_object_unref(none);
  return 0;
}
