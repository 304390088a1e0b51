/*
 * Hands the widget set a callback for one picture and turns what comes back into a file, or into a
 * sentence saying why there is none. A Save that runs to its end sets either FWritten or FFailure;
 * Failure looks at these first, so its own two messages cover only the time before.
 */
#include "app/windowcapture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <stdexcept>
#include <utility>

#include "app/replacefile.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/text/utf8text.h"

namespace {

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
  // The size is passed because PNG data holds zero bytes, where a plain C string would end.
  return std::string(bytes.get(), size);
}

}  // namespace

TWindowCapture::TWindowCapture(std::string path, std::function<void()> captured)
    : FPath(std::move(path)),
      FCaptured(std::move(captured)),
      FWatch(WidgetSet->StartWindowCapture([this](GdkPixbuf* picture) { Save(picture); })) {}

std::string TWindowCapture::Failure() const {
  if (FWritten || !FFailure.empty()) return FFailure;
  if (!FWatch) return "this toolkit cannot read its windows back; no screenshot written";
  return "the window closed before it was painted; no screenshot written";
}

void TWindowCapture::Save(GdkPixbuf* picture) {
  // Called before the null check, so it runs for a failed read-back too.
  if (FCaptured) FCaptured();
  if (!picture) {
    FFailure = "the window could not be read back; no screenshot written";
    return;
  }
  if (FPath.empty()) {
    FWritten = true;  // nothing asked to be written
    return;
  }
  try {
    ReplaceFile(FPath, EncodedPng(picture));
    FWritten = true;
  } catch (const std::exception& e) {
    FFailure = e.what() + std::string("; no screenshot written");
  }
}
