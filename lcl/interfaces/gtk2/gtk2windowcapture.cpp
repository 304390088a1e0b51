#include "lcl/interfaces/gtk2/gtk2windowcapture.h"

#include <utility>

#include "lcl/interfaces/gtk2/gtk2handles.h"
#include "lcl/ownedhandle.h"

namespace {

using TPixbufPtr = TGObjectPtr<GdkPixbuf>;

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

// As the close box: the form or dialog decides what closing means.
TOwned<GdkEvent> CloseRequest(GdkWindow* window) {
  TOwned<GdkEvent> event(gdk_event_new(GDK_DELETE));
  event->any.window = GDK_WINDOW(g_object_ref(window));
  event->any.send_event = TRUE;
  return event;
}

}  // namespace

TGtk2WindowCapture::TGtk2WindowCapture(TWindowCapturedEvent captured) : FCaptured(std::move(captured)) {
  gdk_event_handler_set(&TGtk2WindowCapture::OnEvent, this, nullptr);
}

TGtk2WindowCapture::~TGtk2WindowCapture() {
  // Back to the toolkit's own dispatch, as gtk_init set it.
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  if (FSettleSource) g_source_remove(FSettleSource);
  if (FWindow) g_object_remove_weak_pointer(G_OBJECT(FWindow), reinterpret_cast<gpointer*>(&FWindow));
}

void TGtk2WindowCapture::OnEvent(GdkEvent* event, gpointer self) {
  gtk_main_do_event(event);
  if (event->type == GDK_EXPOSE && event->expose.window)
    static_cast<TGtk2WindowCapture*>(self)->Exposed(event->expose.window);
}

// Every expose of the window postpones the capture until the event queue
// and the redraws it caused have run dry.
void TGtk2WindowCapture::Exposed(GdkWindow* window) {
  if (FDone) return;
  GdkWindow* top = gdk_window_get_toplevel(window);
  if (!FWindow) {
    if (!gdk_window_is_viewable(top)) return;
    FWindow = top;
    g_object_add_weak_pointer(G_OBJECT(FWindow), reinterpret_cast<gpointer*>(&FWindow));
  }
  if (top != FWindow) return;
  if (FSettleSource) g_source_remove(FSettleSource);
  FSettleSource = g_idle_add_full(G_PRIORITY_LOW, &TGtk2WindowCapture::OnSettled, this, nullptr);
}

gboolean TGtk2WindowCapture::OnSettled(gpointer self) {
  auto* capture = static_cast<TGtk2WindowCapture*>(self);
  if (!capture->Settled()) return TRUE;
  capture->FSettleSource = 0;
  capture->Capture();
  return FALSE;
}

// True once the server has carried out every drawing request and has no
// event left for us.
bool TGtk2WindowCapture::Settled() {
  gdk_display_sync(gdk_display_get_default());
  return !gtk_events_pending();
}

void TGtk2WindowCapture::Capture() {
  if (FDone || !FWindow) return;
  FDone = true;
  const TPixbufPtr picture = ReadBack(FWindow);
  const TOwned<GdkEvent> close = CloseRequest(FWindow);
  // The handler may end the watch: nothing of it is touched afterwards.
  const TWindowCapturedEvent captured = FCaptured;
  captured(picture.get());
  gdk_event_put(close.get());
}
