// The start-up reference: a plain GTK program (built for GTK+ 2 and GTK 3) with the widgets of the
// tool's main window, the stock Close image on a button and a PNG decoded
// from memory painted beside a caption. Nothing of the component library.
#include <gtk/gtk.h>

#include <memory>

namespace {

// Deleter for std::unique_ptr over GObject types. unique_ptr skips its deleter when it holds null,
// so g_object_unref never sees a null pointer from here.
struct TUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
// GBytes is reference counted but is not a GObject, so it needs its own deleter beside TUnref.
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

// Places a child and hands it back, so a widget can be created, placed and kept in one expression.
// The container takes over the floating reference of a new widget, and the caller's pointer is
// only borrowed.
GtkWidget* Put(GtkWidget* fixed, GtkWidget* child, int x, int y, int w, int h) {
  gtk_widget_set_size_request(child, w, h);
  gtk_fixed_put(GTK_FIXED(fixed), child, x, y);
  return child;
}

// A frame whose inside places children at fixed positions.
GtkWidget* FixedFrame(GtkWidget* parent, const char* label, int x, int y, int w, int h) {
  GtkWidget* frame = Put(parent, gtk_frame_new(label), x, y, w, h);
  GtkWidget* inside = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(frame), inside);
  return inside;
}

// Feeds a PNG from the program's compiled-in resources through a loader. The result is a reference
// the caller must release, or null when the resource, the loader or the picture is not there.
GdkPixbuf* DecodePng(const char* path) {
  std::unique_ptr<GBytes, TBytesUnref> bytes(g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr));
  std::unique_ptr<GdkPixbufLoader, TUnref> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
  if (!bytes || !loader) return nullptr;
  gsize size = 0;
  const auto* data = static_cast<const guchar*>(g_bytes_get_data(bytes.get(), &size));
  gdk_pixbuf_loader_write(loader.get(), data, size, nullptr);
  // Closing tells the loader that no more data follows. It has to happen before the loader is
  // released.
  gdk_pixbuf_loader_close(loader.get(), nullptr);
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());
  // The loader owns the pixbuf and is released on return, so an extra reference keeps the picture
  // alive for the caller.
  return pixbuf ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr;
}

// The drawn button: face, glyph and caption on every paint.
void PaintGlyphButton(GtkWidget* area, cairo_t* cr, GdkPixbuf* glyph) {
  // The face goes down first because cairo_paint covers the whole clip. In 8-bit terms the colour
  // is about 236, 233, 216.
  cairo_set_source_rgb(cr, 0.925, 0.914, 0.847);
  cairo_paint(cr);
  gdk_cairo_set_source_pixbuf(cr, GDK_PIXBUF(glyph), 6, 4);
  cairo_paint(cr);
  PangoLayout* layout = gtk_widget_create_pango_layout(area, "Close");
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_move_to(cr, 28, 4);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

#if GTK_MAJOR_VERSION == 2
// The GTK+ 2 handler gets no cairo context, so it makes one for the area's window and destroys it
// itself. Returning TRUE ends the emission.
gboolean OnPaint(GtkWidget* area, GdkEventExpose*, gpointer glyph) {
  cairo_t* cr = gdk_cairo_create(area->window);
  PaintGlyphButton(area, cr, GDK_PIXBUF(glyph));
  cairo_destroy(cr);
  return TRUE;
}
constexpr const char* kPaintSignal = "expose-event";
#else
// Here cr belongs to GTK, which is why it is not destroyed as in the GTK+ 2 handler.
gboolean OnPaint(GtkWidget* area, cairo_t* cr, gpointer glyph) {
  PaintGlyphButton(area, cr, GDK_PIXBUF(glyph));
  return TRUE;
}
constexpr const char* kPaintSignal = "draw";
#endif

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "DialogTest");
  gtk_window_move(GTK_WINDOW(window), 349, 317);
  gtk_window_set_default_size(GTK_WINDOW(window), 640, 480);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixed);

  GtkWidget* types = FixedFrame(fixed, "Dialog Type", 8, 8, 185, 140);
  // A radio button never shown holds the group's choice, so none shows checked.
  GtkWidget* none = gtk_radio_button_new(nullptr);
  g_object_ref_sink(none);
  GSList* group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(none));
  GtkWidget* firstType = nullptr;
  for (int i = 0; i < 5; ++i) {
    GtkWidget* radio = gtk_radio_button_new_with_mnemonic(group, kTypes[i]);
    group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(radio));
    Put(types, radio, 6, 2 + 22 * i, 170, 22);
    if (!firstType) firstType = radio;
  }
  GtkWidget* buttons = FixedFrame(fixed, "Dialog Buttons", 16, 152, 185, 280);
  for (int i = 0; i < 12; ++i) Put(buttons, gtk_check_button_new_with_mnemonic(kButtons[i]), 6, 2 + 21 * i, 170, 21);
  GtkWidget* texts = FixedFrame(fixed, "Caption and Text", 216, 16, 393, 120);
  Put(texts, gtk_entry_new(), 12, 7, 360, 25);
  GtkWidget* text = Put(texts, gtk_entry_new(), 12, 53, 360, 25);
  gtk_entry_set_text(GTK_ENTRY(text), "Message text here");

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
  GtkWidget* close = Put(fixed, gtk_button_new_with_mnemonic("_Close"), 536, 416, 75, 30);
  std::unique_ptr<GdkPixbuf, TUnref> glyph(DecodePng("/dialogtest/images/btn_close.png"));
#if GTK_MAJOR_VERSION == 2
  gtk_button_set_image(GTK_BUTTON(close), gtk_image_new_from_stock(GTK_STOCK_CLOSE, GTK_ICON_SIZE_BUTTON));
#else
  // GTK 3 themes have no stock icons: the program's own glyph, as the tool shows.
  if (glyph) gtk_button_set_image(GTK_BUTTON(close), gtk_image_new_from_pixbuf(glyph.get()));
  gtk_button_set_always_show_image(GTK_BUTTON(close), TRUE);
#endif
  GtkWidget* drawn = Put(fixed, gtk_drawing_area_new(), 537, 369, 75, 25);
  gtk_widget_set_can_focus(drawn, TRUE);
  if (glyph) g_signal_connect(drawn, kPaintSignal, G_CALLBACK(OnPaint), glyph.get());

  gtk_widget_show_all(window);
  gtk_widget_grab_focus(firstType);
  gtk_main();
  g_object_unref(none);
  return 0;
}
