// Hears of changes of the toolkit's settings (theme, colour scheme, font).
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <utility>

class TSettingsWatch {
 public:
  // `changed` runs on every change of the settings followed.
  explicit TSettingsWatch(std::function<void()> changed) : FChanged(std::move(changed)) {}
  ~TSettingsWatch() { Unwatch(); }
  TSettingsWatch(const TSettingsWatch&) = delete;
  TSettingsWatch& operator=(const TSettingsWatch&) = delete;

  // Follows the default settings object from now on; true when that is
  // another one than before (what was known of the old one is stale).
  bool Follow();

 private:
  void Unwatch();
  static void SettingsChanged(GObject*, GParamSpec*, gpointer self);

  std::function<void()> FChanged;
  GtkSettings* FSettings = nullptr;
  gulong FHandler = 0;
};
