/*
 * Polls for the first mapped top-level window, follows the paints of its frame clock, and once
 * these have stopped renders the window's content into a pixbuf, hands it to the callback and
 * closes the window. The steps are main loop callbacks that carry a bare pointer to the capture,
 * so its destructor has to remove the sources and handlers still active. The window and clock are
 * held by weak pointers, and a capture is made at most once.
 */
#include "lcl/interfaces/gtk4/gtk4capture.h"

#include <utility>

#include "lcl/interfaces/gtk4/gtk4handles.h"

namespace {

using TPixbufPtr = TGObjectPtr<GdkPixbuf>;

// The window's inside at the window's scale, on the window's background:
// what the window shows around its inside (a title bar, a shadow) is left
// out, as an X server's picture of a window leaves out the window manager's
// frame.
TPixbufPtr Render(GtkWindow* window) {
  GtkWidget* content = gtk_window_get_child(window);
  GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(window));
  // Each early return gives an empty pointer, which Capture passes to the callback as a null
  // picture.
  if (!content || !renderer) return {};
  const int width = gtk_widget_get_width(content), height = gtk_widget_get_height(content);
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window));
  if (width <= 0 || height <= 0) return {};
  GtkSnapshot* snapshot = gtk_snapshot_new();
  // Drawing is in logical units and the texture in device pixels: content of 400 by 300 at scale 2
  // renders to 800 by 600.
  gtk_snapshot_scale(snapshot, static_cast<float>(scale), static_cast<float>(scale));
  // White remains where the theme defines no such colour.
  GdkRGBA background{1, 1, 1, 1};
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_style_context_lookup_color(gtk_widget_get_style_context(GTK_WIDGET(window)), "theme_bg_color", &background);
  G_GNUC_END_IGNORE_DEPRECATIONS
  const graphene_rect_t area = GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  gtk_snapshot_append_color(snapshot, &background, &area);
  const TGObjectPtr<GdkPaintable> paintable(gtk_widget_paintable_new(content));
  gdk_paintable_snapshot(paintable.get(), GDK_SNAPSHOT(snapshot), width, height);
  const TOwned<GskRenderNode> node(gtk_snapshot_free_to_node(snapshot));
  if (!node) return {};
  // The explicit viewport fixes the picture to the content's area, whatever the bounds of the
  // drawn nodes.
  const graphene_rect_t viewport =
      GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width * scale), static_cast<float>(height * scale));
  const TGObjectPtr<GdkTexture> texture(gsk_renderer_render_texture(renderer, node.get(), &viewport));
  if (!texture) return {};
  const int w = gdk_texture_get_width(texture.get()), h = gdk_texture_get_height(texture.get());
  // ARGB32 is the layout gdk_texture_download writes, so the pixels go straight into the surface's
  // memory.
  const TCairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  gdk_texture_download(texture.get(), cairo_image_surface_get_data(surface.get()),
                       cairo_image_surface_get_stride(surface.get()));
  // Cairo has to be told that its pixels were changed without its drawing calls.
  cairo_surface_mark_dirty(surface.get());
  return TPixbufPtr(gdk_pixbuf_get_from_surface(surface.get(), 0, 0, w, h));
}

}  // namespace

TGtk4WindowCapture::TGtk4WindowCapture(TWindowCapturedEvent captured) : FCaptured(std::move(captured)) {
  FLookSource = g_timeout_add(10, &TGtk4WindowCapture::OnLook, this);
}

TGtk4WindowCapture::~TGtk4WindowCapture() {
  // A source's id is zeroed when it ends by itself, so a non-zero id here is still active; GLib
  // complains when asked to remove one that is gone.
  if (FLookSource) g_source_remove(FLookSource);
  if (FSettleSource) g_source_remove(FSettleSource);
  Forget();
}

void TGtk4WindowCapture::Forget() {
  if (FClock) {
    g_signal_handler_disconnect(FClock, FPaintHandler);
    // Unregistered before the field is cleared: otherwise GLib would write to this address when
    // the clock goes, perhaps after the capture itself has gone.
    g_object_remove_weak_pointer(G_OBJECT(FClock), reinterpret_cast<gpointer*>(&FClock));
    FClock = nullptr;
  }
  if (FWindow) g_object_remove_weak_pointer(G_OBJECT(FWindow), reinterpret_cast<gpointer*>(&FWindow));
  FWindow = nullptr;
}

// Looks for the first window on the screen, then follows its paints.
gboolean TGtk4WindowCapture::OnLook(gpointer self) {
  auto* capture = static_cast<TGtk4WindowCapture*>(self);
  GListModel* toplevels = gtk_window_get_toplevels();
  for (guint i = 0, n = g_list_model_get_n_items(toplevels); i < n; ++i) {
    // The list hands out a new reference, dropped at the end of each round, so following a window
    // does not keep it alive.
    const TGObjectPtr<GtkWidget> w(static_cast<GtkWidget*>(g_list_model_get_item(toplevels, i)));
    if (!gtk_widget_get_mapped(w.get())) continue;
    GdkFrameClock* clock = gtk_widget_get_frame_clock(w.get());
    if (!clock) continue;
    capture->FWindow = GTK_WINDOW(w.get());
    g_object_add_weak_pointer(G_OBJECT(capture->FWindow), reinterpret_cast<gpointer*>(&capture->FWindow));
    capture->FClock = clock;
    g_object_add_weak_pointer(G_OBJECT(clock), reinterpret_cast<gpointer*>(&capture->FClock));
    capture->FPaintHandler = g_signal_connect(clock, "after-paint", G_CALLBACK(&TGtk4WindowCapture::OnPainted), self);
    capture->FLookSource = 0;
    // The window may have painted before the handler was connected and may not paint again, so the
    // wait starts now.
    capture->Painted();
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void TGtk4WindowCapture::OnPainted(GdkFrameClock*, gpointer self) { static_cast<TGtk4WindowCapture*>(self)->Painted(); }

// Every paint postpones the capture until the events and the paints they
// caused have run dry.
void TGtk4WindowCapture::Painted() {
  if (FDone) return;
  if (FSettleSource) g_source_remove(FSettleSource);
  // Each paint restarts the 100 ms: paints at 0, 60 and 120 ms put the first try at 220 ms. The
  // low priority lets other ready work go first.
  FSettleSource = g_timeout_add_full(G_PRIORITY_LOW, 100, &TGtk4WindowCapture::OnSettled, this, nullptr);
}

gboolean TGtk4WindowCapture::OnSettled(gpointer self) {
  auto* capture = static_cast<TGtk4WindowCapture*>(self);
  // With events still waiting the same timer tries again after another 100 ms, so its id stays
  // valid.
  if (g_main_context_pending(nullptr)) return G_SOURCE_CONTINUE;
  capture->FSettleSource = 0;
  capture->Capture();
  return G_SOURCE_REMOVE;
}

void TGtk4WindowCapture::Capture() {
  if (FDone || !FWindow) return;
  FDone = true;
  GtkWindow* window = FWindow;
  // Forget clears FWindow and the callback may destroy the window, so a reference keeps it valid
  // for the close below.
  g_object_ref(window);
  Forget();
  const TPixbufPtr picture = Render(window);
  // The handler may end the watch: nothing of it is touched afterwards.
  const TWindowCapturedEvent captured = FCaptured;
  // Called through a copy on the stack, since the member would go with the capture if the handler
  // destroyed it. The picture is only lent for the call.
  captured(picture.get());
  gtk_window_close(window);
  g_object_unref(window);
}
