/*
 * Recognises the copy shortcut and puts text, made valid UTF-8 first, on the desktop clipboard.
 */
#include "lcl/clipboard.h"

#include <gdk/gdkkeysyms.h>
#include <gtk/gtk.h>

#include "lcl/utf8text.h"

bool IsCopyShortcut(const GdkEventKey* event) {
  return (event->state & GDK_CONTROL_MASK) && gdk_keyval_to_lower(event->keyval) == GDK_KEY_c;
}

void CopyToClipboard(const std::string& text) {
  const std::string valid = ValidUtf8(text);
  // The length is in bytes, not characters.
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), valid.data(), static_cast<gint>(valid.size()));
}
