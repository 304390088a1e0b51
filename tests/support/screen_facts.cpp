/*
 * Overrides a screen fact in a constructor and takes it back in the destructor, so the change
 * lasts for one scope. The work area is written as left, top, width and height: a rectangle from
 * (0, 30) to (1280, 1000) becomes 0, 30, 1280, 970.
 */
#include "support/screen_facts.h"

#include <gdk/gdk.h>

#include "lcl/components/screen.h"

namespace {

GdkAtom WorkAreaAtom() { return gdk_atom_intern_static_string("_NET_WORKAREA"); }

}  // namespace

TFixedResolution::TFixedResolution(int dpi) { gdk_screen_set_resolution(gdk_screen_get_default(), dpi); }

// A negative resolution hands the choice back to the desktop settings.
TFixedResolution::~TFixedResolution() { gdk_screen_set_resolution(gdk_screen_get_default(), -1); }

TAnnouncedWorkArea::TAnnouncedWorkArea(const TRect& area) {
  // Format-32 properties are handed over as longs.
  const long value[4] = {area.Left, area.Top, area.Width(), area.Height()};
  gdk_property_change(gdk_get_default_root_window(), WorkAreaAtom(), gdk_atom_intern_static_string("CARDINAL"), 32,
                      GDK_PROP_MODE_REPLACE, reinterpret_cast<const guchar*>(value), 4);
  gdk_flush();
  // The screen object is told directly, after the flush, without waiting for an event about the
  // property.
  Screen->WorkAreaChanged();
}

TAnnouncedWorkArea::~TAnnouncedWorkArea() {
  gdk_property_delete(gdk_get_default_root_window(), WorkAreaAtom());
  gdk_flush();
  Screen->WorkAreaChanged();
}
