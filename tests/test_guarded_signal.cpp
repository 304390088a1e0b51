// A handler connected to a GLib signal through ConnectSignal that throws:
// the exception reaches the application and the signal gets the handler's
// failure value.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "lcl/components/application.h"
#include "lcl/support/guardedsignal.h"
#include "lcl/support/sysutils.h"

namespace {

void ThrowOnClicked(GtkButton*, gpointer) { throw Exception("clicked failed"); }
gboolean ThrowOnQueryTooltip(GtkWidget*, gint, gint, gboolean, GtkTooltip*, gpointer) {
  throw Exception("query-tooltip failed");
}

TEST(ConnectSignal, AThrowingHandlerReachesTheApplicationAndAnswersItsFailureValue) {
  std::string seen;
  Application->OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
  GtkWidget* button = g_object_ref_sink(gtk_button_new());
  ConnectSignal<&ThrowOnClicked>(button, "clicked", nullptr);
  ConnectSignal<&ThrowOnQueryTooltip, TRUE>(button, "query-tooltip", nullptr);

  g_signal_emit_by_name(button, "clicked");
  EXPECT_EQ(seen, "clicked failed");
  gboolean handled = FALSE;
  g_signal_emit_by_name(button, "query-tooltip", 0, 0, FALSE, nullptr, &handled);
  EXPECT_EQ(seen, "query-tooltip failed");
  EXPECT_TRUE(handled);

  Application->OnException = nullptr;
  g_object_unref(button);
}

}  // namespace
