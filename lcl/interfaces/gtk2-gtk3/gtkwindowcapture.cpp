#include "lcl/interfaces/gtk2-gtk3/gtkwindowcapture.h"

#include <utility>

#include "lcl/interfaces/gtk-shared/gtkxlib.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/support/ownedhandle.h"

namespace {

using TPixbufPtr = TGObjectPtr<GdkPixbuf>;

// From the first expose: a window manager maps and frames a window in well
// under a second, even on a loaded machine.
constexpr unsigned CaptureDeadlineSeconds = 10;

#if GTK_MAJOR_VERSION == 2
// The window's inside as the X server shows it. Parts off the screen cannot
// be read back; the error they raise is trapped and they come out black.
TPixbufPtr ReadBack(GdkWindow* window) {
  int width = 0, height = 0;
  gdk_drawable_get_size(window, &width, &height);
  gdk_error_trap_push();
  TPixbufPtr picture(gdk_pixbuf_get_from_drawable(nullptr, window, nullptr, 0, 0, 0, 0, width, height));
  gdk_flush();
  gdk_error_trap_pop();
  return picture;
}

// What tells that the window is on the screen and painted.
bool ShowsWindow(const GdkEvent* event) { return event->type == GDK_EXPOSE; }
#else
// The window's inside painted by the toolkit into a picture of its own, at
// the window's scale: a Wayland compositor has nothing to read back from,
// and what the window shows around its inside (a frame, a shadow) is left
// out as an X server's picture of it leaves out the window manager's frame.
TPixbufPtr ReadBack(GdkWindow* window) {
  gpointer owner = nullptr;
  gdk_window_get_user_data(window, &owner);
  if (!owner || !GTK_IS_WINDOW(owner)) return {};
  GtkWidget* content = gtk_bin_get_child(GTK_BIN(owner));
  if (!content) return {};
  GtkAllocation a;
  gtk_widget_get_allocation(content, &a);
  const int scale = gdk_window_get_scale_factor(window);
  const TCairoSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, a.width * scale, a.height * scale));
  cairo_surface_set_device_scale(surface.get(), scale, scale);
  {
    const TCairoPtr cr(cairo_create(surface.get()));
    gtk_render_background(gtk_widget_get_style_context(GTK_WIDGET(owner)), cr.get(), 0, 0, a.width, a.height);
    gtk_widget_draw(content, cr.get());
  }
  cairo_surface_flush(surface.get());
  return TPixbufPtr(gdk_pixbuf_get_from_surface(surface.get(), 0, 0, a.width * scale, a.height * scale));
}

// A Wayland window is painted from the frame clock and never exposed: its
// being shown or placed starts the wait, and the picture is painted anew.
bool ShowsWindow(const GdkEvent* event) {
  return event->type == GDK_EXPOSE || event->type == GDK_MAP || event->type == GDK_CONFIGURE;
}
#endif

// As the close box: the form or dialog decides what closing means.
TOwned<GdkEvent> CloseRequest(GdkWindow* window) {
  TOwned<GdkEvent> event(gdk_event_new(GDK_DELETE));
  event->any.window = GDK_WINDOW(g_object_ref(window));
  event->any.send_event = TRUE;
  return event;
}

}  // namespace

TGtkWindowCapture::TGtkWindowCapture(TWindowCapturedEvent captured) : FCaptured(std::move(captured)) {
  gdk_event_handler_set(&TGtkWindowCapture::OnEvent, this, nullptr);
}

TGtkWindowCapture::~TGtkWindowCapture() {
  // Back to the toolkit's own dispatch, as gtk_init set it.
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  StopWaiting();
  if (FDeadlineSource) g_source_remove(FDeadlineSource);
  if (FWindow) g_object_remove_weak_pointer(G_OBJECT(FWindow), reinterpret_cast<gpointer*>(&FWindow));
}

void TGtkWindowCapture::OnEvent(GdkEvent* event, gpointer self) {
  gtk_main_do_event(event);
  if (ShowsWindow(event) && event->any.window) static_cast<TGtkWindowCapture*>(self)->Exposed(event->any.window);
}

// Every expose of the window postpones the capture until the event queue
// and the redraws it caused have run dry.
void TGtkWindowCapture::Exposed(GdkWindow* window) {
  if (FDone) return;
  GdkWindow* top = gdk_window_get_toplevel(window);
  if (!FWindow) {
    if (!gdk_window_is_viewable(top)) return;
    FWindow = top;
    g_object_add_weak_pointer(G_OBJECT(FWindow), reinterpret_cast<gpointer*>(&FWindow));
    FDeadlineSource = g_timeout_add_seconds(CaptureDeadlineSeconds, &TGtkWindowCapture::OnDeadline, this);
  }
  if (top != FWindow) return;
  StopWaiting();
  FSettleSource = g_idle_add_full(G_PRIORITY_LOW, &TGtkWindowCapture::OnSettled, this, nullptr);
}

gboolean TGtkWindowCapture::OnSettled(gpointer self) {
  auto* capture = static_cast<TGtkWindowCapture*>(self);
  // A window the server does not show yet (its frame is still unmapped)
  // is exposed once it does: the wait starts again then. Asked before the
  // queue is looked at, so that the expose of a window just shown is seen.
  if (!capture->FWindow || !IsViewableOnServer(capture->FWindow)) {
    capture->FSettleSource = 0;
    return FALSE;
  }
  if (!capture->Settled()) return TRUE;
  capture->FSettleSource = 0;
  capture->CaptureOnceLaidOut();
  return FALSE;
}

// A window that never settles into view is not pictured at all.
gboolean TGtkWindowCapture::OnDeadline(gpointer self) {
  auto* capture = static_cast<TGtkWindowCapture*>(self);
  capture->FDeadlineSource = 0;
  capture->Fail();
  return FALSE;
}

// True once the server has carried out every drawing request and has no
// event left for us.
bool TGtkWindowCapture::Settled() {
  gdk_display_sync(gdk_display_get_default());
  return !gtk_events_pending();
}

#if GTK_MAJOR_VERSION >= 3
// A window manager's answers (focus, its frame's size) make GTK 3 lay the
// window out anew at its next frame: the picture is painted after that
// frame's paint, never from a layout still pending.
void TGtkWindowCapture::CaptureOnceLaidOut() {
  GdkFrameClock* clock = FWindow ? gdk_window_get_frame_clock(FWindow) : nullptr;
  if (!clock) {
    Capture();
    return;
  }
  FClock = GDK_FRAME_CLOCK(g_object_ref(clock));
  FAfterPaint = g_signal_connect(FClock, "after-paint", G_CALLBACK(&TGtkWindowCapture::OnAfterPaint), this);
  gdk_frame_clock_request_phase(FClock, GDK_FRAME_CLOCK_PHASE_LAYOUT);
}

void TGtkWindowCapture::OnAfterPaint(gpointer, gpointer self) {
  auto* capture = static_cast<TGtkWindowCapture*>(self);
  capture->StopWaiting();
  // An expose may have come since; it waits again instead.
  if (capture->FSettleSource == 0) capture->Capture();
}
#else
void TGtkWindowCapture::CaptureOnceLaidOut() { Capture(); }
void TGtkWindowCapture::OnAfterPaint(gpointer, gpointer) {}
#endif

void TGtkWindowCapture::StopWaiting() {
  if (FSettleSource) g_source_remove(FSettleSource);
  FSettleSource = 0;
#if GTK_MAJOR_VERSION >= 3
  if (FAfterPaint) g_signal_handler_disconnect(FClock, FAfterPaint);
  FAfterPaint = 0;
  if (FClock) g_object_unref(FClock);
  FClock = nullptr;
#endif
}

void TGtkWindowCapture::Capture() {
  if (FDone || !FWindow) return;
  FDone = true;
  const TPixbufPtr picture = ReadBack(FWindow);
  const TOwned<GdkEvent> close = CloseRequest(FWindow);
  // The handler may end the watch: nothing of it is touched afterwards.
  const TWindowCapturedEvent captured = FCaptured;
  captured(picture.get());
  gdk_event_put(close.get());
}

void TGtkWindowCapture::Fail() {
  if (FDone || !FWindow) return;
  FDone = true;
  StopWaiting();
  const TOwned<GdkEvent> close = CloseRequest(FWindow);
  const TWindowCapturedEvent captured = FCaptured;
  captured(nullptr);
  gdk_event_put(close.get());
}
