// Owning handles for cairo, Pango, GLib and GObject references, so that
// every early return and exception releases what was created.
#pragma once
#include <cairo.h>
#include <glib-object.h>
#include <memory>
#include <pango/pango.h>

// The pointer's type picks the overload, so one deleter serves four cairo types. For contexts,
// surfaces and devices the call drops one reference, and the object lives on while another holder
// keeps one.
struct TCairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  void operator()(cairo_font_options_t* o) const { cairo_font_options_destroy(o); }
  void operator()(cairo_device_t* d) const { cairo_device_destroy(d); }
};

// Drops the one reference the handle took over. Wrapping a pointer adds none, so a borrowed object
// needs g_object_ref first, or the handle releases a reference that belongs to its lender.
struct TGObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};

struct TPangoDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
  void operator()(PangoAttrList* a) const { pango_attr_list_unref(a); }
};

// GList, GBytes and GError match their own overloads exactly, while other pointers convert to
// gpointer and end in g_free. A further GLib type with its own release function needs an overload
// here, since without one it still compiles and goes to g_free.
struct TGLibDeleter {
  void operator()(gpointer memory) const { g_free(memory); }
  void operator()(GList* list) const { g_list_free(list); }
  void operator()(GBytes* bytes) const { g_bytes_unref(bytes); }
  void operator()(GError* error) const { g_error_free(error); }
};

using TGCharPtr = std::unique_ptr<gchar, TGLibDeleter>;
// The list cells only; the elements belong to whoever handed the list out.
using TGListPtr = std::unique_ptr<GList, TGLibDeleter>;
using TGBytesPtr = std::unique_ptr<GBytes, TGLibDeleter>;
using TGErrorPtr = std::unique_ptr<GError, TGLibDeleter>;
template <class T>
using TGObjectPtr = std::unique_ptr<T, TGObjectDeleter>;

using TCairoPtr = std::unique_ptr<cairo_t, TCairoDeleter>;
using TCairoSurfacePtr = std::unique_ptr<cairo_surface_t, TCairoDeleter>;
using TCairoDevicePtr = std::unique_ptr<cairo_device_t, TCairoDeleter>;
using TCairoFontOptionsPtr = std::unique_ptr<cairo_font_options_t, TCairoDeleter>;
using TPangoContextPtr = std::unique_ptr<PangoContext, TGObjectDeleter>;
using TPangoLayoutPtr = std::unique_ptr<PangoLayout, TGObjectDeleter>;
using TPangoFontDescriptionPtr = std::unique_ptr<PangoFontDescription, TPangoDeleter>;
using TPangoAttrListPtr = std::unique_ptr<PangoAttrList, TPangoDeleter>;
