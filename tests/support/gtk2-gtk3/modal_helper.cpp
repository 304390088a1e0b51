/*
 * Tells when a modal form is mapped, and runs GTK's loop until it is idle or a condition holds.
 */
#include "support/modal_helper.h"

#include <gtk/gtk.h>

#include "lcl/components/forms.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"

std::function<bool()> WhenModal(TForm* form) {
  return [form] { return (form->FormState() & fsModal) && gtk_widget_get_mapped(GtkOf(form->Widget())); };
}

void DrainEvents() {
  // Waits until the X server has handled the requests sent so far, so the events they cause can be
  // read below.
  gdk_display_sync(gdk_display_get_default());
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool WaitFor(const std::function<bool()>& cond, int timeoutMs) {
  const gint64 deadline = g_get_monotonic_time() + timeoutMs * 1000LL;
  while (!cond()) {
    if (g_get_monotonic_time() > deadline) return false;
    if (gtk_events_pending())
      gtk_main_iteration_do(FALSE);
    else
      g_usleep(1000);
  }
  return true;
}
