#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

#include "lcl/interfaces/gtk2-gtk3/gtktheme.h"
#include "lcl/support/guardedsignal.h"

namespace {

// Each holds one attachment of its own.
std::vector<GtkStyle*>& KeptStyles() {
  static std::vector<GtkStyle*> kept;
  return kept;
}

void KeepRealizedStyle(GtkWidget* widget, gpointer) {
  GtkStyle* style = widget->style;
  std::vector<GtkStyle*>& kept = KeptStyles();
  if (!style || !widget->window || std::find(kept.begin(), kept.end(), style) != kept.end()) return;
  // The widget's style is attached to its window's colormap already, so this
  // answers the same style with one more attachment.
  kept.push_back(gtk_style_attach(style, widget->window));
}

}  // namespace

void KeepStyleOfWindow(GtkWindow* window) {
  ConnectSignal<&KeepRealizedStyle>(window, "realize", nullptr, G_CONNECT_AFTER);
}

void ReleaseKeptStyles() {
  std::vector<GtkStyle*> kept;
  kept.swap(KeptStyles());
  for (GtkStyle* style : kept) gtk_style_detach(style);
}
