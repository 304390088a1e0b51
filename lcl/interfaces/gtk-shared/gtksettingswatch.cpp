#include "lcl/interfaces/gtk-shared/gtksettingswatch.h"

#include "lcl/support/guardedsignal.h"

bool TSettingsWatch::Follow() {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == FSettings) return false;
  Unwatch();
  FSettings = settings;
  // The settings object lives as long as its screen, which outlives every
  // window; a weak pointer notices if it goes first.
  g_object_add_weak_pointer(G_OBJECT(settings), reinterpret_cast<gpointer*>(&FSettings));
  FHandler = ConnectSignal<&TSettingsWatch::SettingsChanged>(settings, "notify", this);
  return true;
}

void TSettingsWatch::Unwatch() {
  if (!FSettings) return;
  g_signal_handler_disconnect(FSettings, FHandler);
  g_object_remove_weak_pointer(G_OBJECT(FSettings), reinterpret_cast<gpointer*>(&FSettings));
  FSettings = nullptr;
}

void TSettingsWatch::SettingsChanged(GObject*, GParamSpec*, gpointer self) {
  static_cast<TSettingsWatch*>(self)->FChanged();
}
