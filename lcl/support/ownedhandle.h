// One owning handle for everything GLib, GObject, cairo and Pango hand out:
// every early return and exception releases what was created. A type is
// owned only where its release function is named below (or, for a toolkit's
// own types, in that toolkit's layer); there is no fallback that would free
// an unknown pointer the wrong way.
#pragma once
#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

// THandleTraits<T>::Release(T*) gives up one owned T; left undefined for a
// type nobody named.
template <class T>
struct THandleTraits;

template <class T>
struct THandleRelease {
  void operator()(T* handle) const { THandleTraits<T>::Release(handle); }
};

template <class T>
using TOwned = std::unique_ptr<T, THandleRelease<T>>;

// Types whose reference is given up with g_object_unref.
struct TGObjectTraits {
  static void Release(gpointer object) { g_object_unref(object); }
};

#define DT_OWNED_BY(Type, ReleaseFunction)                         \
  template <>                                                      \
  struct THandleTraits<Type> {                                     \
    static void Release(Type* handle) { ReleaseFunction(handle); } \
  }
#define DT_OWNED_GOBJECT(Type) \
  template <>                  \
  struct THandleTraits<Type> : TGObjectTraits {}

// GLib memory, lists (the cells only: the elements belong to whoever handed
// the list out), bytes, errors and option contexts.
DT_OWNED_BY(gchar, g_free);
DT_OWNED_BY(gchar*, g_strfreev);
DT_OWNED_BY(GList, g_list_free);
DT_OWNED_BY(GBytes, g_bytes_unref);
DT_OWNED_BY(GError, g_error_free);
DT_OWNED_BY(GOptionContext, g_option_context_free);

DT_OWNED_BY(cairo_t, cairo_destroy);
DT_OWNED_BY(cairo_surface_t, cairo_surface_destroy);
DT_OWNED_BY(cairo_font_options_t, cairo_font_options_destroy);
DT_OWNED_BY(cairo_device_t, cairo_device_destroy);

DT_OWNED_GOBJECT(PangoContext);
DT_OWNED_GOBJECT(PangoLayout);
DT_OWNED_BY(PangoFontDescription, pango_font_description_free);
DT_OWNED_BY(PangoAttrList, pango_attr_list_unref);

// Decoded images: GdkPixbuf is the toolkit-neutral image library under the
// toolkit, declared here as it declares itself.
typedef struct _GdkPixbuf GdkPixbuf;
typedef struct _GdkPixbufLoader GdkPixbufLoader;
DT_OWNED_GOBJECT(GdkPixbuf);
DT_OWNED_GOBJECT(GdkPixbufLoader);

using TGCharPtr = TOwned<gchar>;
using TGStrv = TOwned<gchar*>;
using TGListPtr = TOwned<GList>;
using TGBytesPtr = TOwned<GBytes>;
using TGErrorPtr = TOwned<GError>;
template <class T>
using TGObjectPtr = TOwned<T>;

using TCairoPtr = TOwned<cairo_t>;
using TCairoSurfacePtr = TOwned<cairo_surface_t>;
using TCairoDevicePtr = TOwned<cairo_device_t>;
using TCairoFontOptionsPtr = TOwned<cairo_font_options_t>;
using TPangoContextPtr = TOwned<PangoContext>;
using TPangoLayoutPtr = TOwned<PangoLayout>;
using TPangoFontDescriptionPtr = TOwned<PangoFontDescription>;
using TPangoAttrListPtr = TOwned<PangoAttrList>;
