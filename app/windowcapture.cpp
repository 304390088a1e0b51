#include "app/windowcapture.h"

#include <gtk/gtk.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "app/replacefile.h"
#include "lcl/interfaces/gtk2/gtk2handles.h"
#include "lcl/ownedhandle.h"
#include "lcl/utf8text.h"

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

// The whole PNG in memory first: the file is only written once nothing can
// go wrong with the picture.
std::string EncodedPng(GdkPixbuf* picture) {
  gchar* raw = nullptr;
  gsize size = 0;
  GError* rawError = nullptr;
  if (!gdk_pixbuf_save_to_buffer(picture, &raw, &size, "png", &rawError, nullptr)) {
    const TGErrorPtr error(rawError);
    throw std::runtime_error(ValidUtf8(error ? error->message : "the picture cannot be encoded as PNG"));
  }
  const TGCharPtr bytes(raw);
  return std::string(bytes.get(), size);
}

}  // namespace

TWindowCapture::TWindowCapture(std::string path) : FPath(std::move(path)) {
  gdk_event_handler_set(&TWindowCapture::OnEvent, this, nullptr);
}

TWindowCapture::~TWindowCapture() {
  // Back to the toolkit's own dispatch, as gtk_init set it.
  gdk_event_handler_set([](GdkEvent* event, gpointer) { gtk_main_do_event(event); }, nullptr, nullptr);
  if (FSettleSource) g_source_remove(FSettleSource);
  if (FWindow) g_object_remove_weak_pointer(G_OBJECT(FWindow), reinterpret_cast<gpointer*>(&FWindow));
}

std::string TWindowCapture::Failure() const {
  if (FWritten || !FFailure.empty()) return FFailure;
  return "the window closed before it was painted; no screenshot written";
}

void TWindowCapture::OnEvent(GdkEvent* event, gpointer self) {
  gtk_main_do_event(event);
  if (event->type == GDK_EXPOSE && event->expose.window)
    static_cast<TWindowCapture*>(self)->Exposed(event->expose.window);
}

// Every expose of the window postpones the capture until the event queue
// and the redraws it caused have run dry.
void TWindowCapture::Exposed(GdkWindow* window) {
  if (FDone) return;
  GdkWindow* top = gdk_window_get_toplevel(window);
  if (!FWindow) {
    if (!gdk_window_is_viewable(top)) return;
    FWindow = top;
    g_object_add_weak_pointer(G_OBJECT(FWindow), reinterpret_cast<gpointer*>(&FWindow));
  }
  if (top != FWindow) return;
  if (FSettleSource) g_source_remove(FSettleSource);
  FSettleSource = g_idle_add_full(G_PRIORITY_LOW, &TWindowCapture::OnSettled, this, nullptr);
}

gboolean TWindowCapture::OnSettled(gpointer self) {
  auto* capture = static_cast<TWindowCapture*>(self);
  if (!capture->Settled()) return TRUE;
  capture->FSettleSource = 0;
  capture->Capture();
  return FALSE;
}

// True once the server has carried out every drawing request and has no
// event left for us.
bool TWindowCapture::Settled() {
  gdk_display_sync(gdk_display_get_default());
  return !gtk_events_pending();
}

void TWindowCapture::Capture() {
  if (FDone || !FWindow) return;
  FDone = true;
  const TPixbufPtr picture = ReadBack(FWindow);
  if (!picture) {
    FFailure = "the window could not be read back; no screenshot written";
  } else {
    try {
      ReplaceFile(FPath, EncodedPng(picture.get()));
      FWritten = true;
    } catch (const std::exception& e) {
      FFailure = std::string("cannot write the screenshot: ") + e.what();
    }
  }
  CloseWindow();
}

// As the close box: the form or dialog decides what closing means.
void TWindowCapture::CloseWindow() {
  const TOwned<GdkEvent> event(gdk_event_new(GDK_DELETE));
  event->any.window = GDK_WINDOW(g_object_ref(FWindow));
  event->any.send_event = TRUE;
  gdk_event_put(event.get());
}
