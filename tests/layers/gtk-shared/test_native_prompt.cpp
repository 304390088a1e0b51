// A prompt request becomes the GTK layer's own message dialog, in-process:
// twelve buttons with wordy captions go on rows that fit the screen, the
// default button holds the focus whichever row it went to (so Return
// answers it), and what the user does reaches the core as events: a click,
// a response asked without a click, a close request. The message that made
// the text engine abort shows. Built for every GTK layer; Qt's version is
// tests/layers/qt6/test_native_prompt.cpp.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "lcl/components/screen.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/dialogsupport/promptrequest.h"
#include "lcl/port/interfacebase.h"
#include "support/resource_strings.h"

namespace {

constexpr const char* MODAL_RESULT_KEY = "modal_result";

GtkWidget* ShownDialog() {
  GtkWidget* found = nullptr;
#if GTK_MAJOR_VERSION >= 4
  GListModel* windows = gtk_window_get_toplevels();
  for (guint i = 0; i < g_list_model_get_n_items(windows) && !found; ++i) {
    auto* w = GTK_WIDGET(g_list_model_get_item(windows, i));
    if (GTK_IS_MESSAGE_DIALOG(w) && gtk_widget_get_mapped(w)) found = w;
    g_object_unref(w);
  }
#else
  GList* windows = gtk_window_list_toplevels();
  for (GList* l = windows; l && !found; l = l->next)
    if (GTK_IS_MESSAGE_DIALOG(l->data) && gtk_widget_get_mapped(GTK_WIDGET(l->data))) found = GTK_WIDGET(l->data);
  g_list_free(windows);
#endif
  return found;
}

void CollectButtons(GtkWidget* widget, std::vector<GtkWidget*>& buttons) {
  if (GTK_IS_BUTTON(widget) && g_object_get_data(G_OBJECT(widget), MODAL_RESULT_KEY)) {
    buttons.push_back(widget);
    return;
  }
#if GTK_MAJOR_VERSION >= 4
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child))
    CollectButtons(child, buttons);
#else
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* l = children; l; l = l->next) CollectButtons(GTK_WIDGET(l->data), buttons);
  g_list_free(children);
#endif
}

int32_t IdOf(GtkWidget* button) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(button), MODAL_RESULT_KEY)); }

int WidthOf(GtkWidget* widget) {
#if GTK_MAJOR_VERSION >= 4
  return gtk_widget_get_width(widget);
#else
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  return a.width;
#endif
}

void CloseByTheBox(GtkWidget* dialog) {
#if GTK_MAJOR_VERSION >= 4
  gtk_window_close(GTK_WINDOW(dialog));
#else
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  event->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(dialog)));
  gtk_main_do_event(event);
  gdk_event_free(event);
#endif
}

// What the core hears of the shown prompt.
struct TRecorder {
  std::vector<int32_t> Clicked;
  int Closes = 0;
  int Copies = 0;
  TPromptEvents Events() {
    return {.ButtonClicked = [this](int32_t id) { Clicked.push_back(id); },
            .CloseRequested = [this] { ++Closes; },
            .CopyRequested = [this] { ++Copies; },
            .KeyPressed = {},
            .CheckBoxToggled = {}};
  }
};

class NativePrompt : public testing::Test {
 protected:
  ~NativePrompt() override { ResetResourceStrings(); }

  // Shows the request and waits until its dialog is mapped.
  GtkWidget* Show(const TPromptRequest& request) {
    FShown = WidgetSet->ShowPrompt(request, FRecorder.Events());
    EXPECT_TRUE(FShown);
    GtkWidget* dialog = nullptr;
    for (int i = 0; i < 2000 && !(dialog = ShownDialog()); ++i) g_main_context_iteration(nullptr, TRUE);
    for (int i = 0; i < 50; ++i) g_main_context_iteration(nullptr, FALSE);
    return dialog;
  }

  TRecorder FRecorder;
  std::unique_ptr<TWSPrompt> FShown;
};

const std::vector<int32_t> AllButtons = {idButtonYes,     idButtonNo,       idButtonOK,     idButtonCancel,
                                         idButtonAbort,   idButtonRetry,    idButtonIgnore, idButtonAll,
                                         idButtonNoToAll, idButtonYesToAll, idButtonHelp,   idButtonClose};

TEST_F(NativePrompt, WrappedRowsKeepTheDefaultFocusedAndEveryWayOfAnsweringReachesTheCore) {
  // Wordy translations: twelve of them are far wider than the screen.
  for (TResourceString* caption : {&rsMbYes, &rsMbNo, &rsMbOK, &rsMbCancel, &rsMbAbort, &rsMbRetry, &rsMbIgnore,
                                   &rsMbAll, &rsMbNoToAll, &rsMbYesToAll, &rsMbHelp, &rsMbClose})
    caption->SetValue(caption->Default().str() + " and go on with the rest");
  const TPromptRequest request = MakePromptRequest("Warning", "Replace the file?", idDialogWarning, AllButtons.data(),
                                                   static_cast<int32_t>(AllButtons.size()), 0, idButtonCancel);
  GtkWidget* dialog = Show(request);
  ASSERT_TRUE(dialog);
  std::vector<GtkWidget*> buttons;
  CollectButtons(dialog, buttons);
  ASSERT_EQ(buttons.size(), AllButtons.size());
  std::set<GtkWidget*> rows;
  GtkWidget* yes = nullptr;
  for (GtkWidget* b : buttons) {
    rows.insert(gtk_widget_get_parent(b));
    if (IdOf(b) == idButtonYes) yes = b;
  }
  EXPECT_GE(rows.size(), 2u) << "the buttons in one row";
  EXPECT_LE(WidthOf(dialog), Screen->WorkAreaRect().Width());
  // Return answers the focused button, which is the default.
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(dialog)), yes);

  // A click may be told twice (as a click and as the dialog's response):
  // the core takes the first answer.
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NO);
  EXPECT_EQ(FRecorder.Clicked, std::vector<int32_t>{idButtonNo});
  for (GtkWidget* b : buttons)
    if (IdOf(b) == idButtonRetry) g_signal_emit_by_name(b, "clicked");
  EXPECT_EQ(FRecorder.Clicked.back(), idButtonRetry);
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_NONE);
  EXPECT_EQ(FRecorder.Closes, 1);
  CloseByTheBox(dialog);
  EXPECT_EQ(FRecorder.Closes, 2);
}

// A direction override before a lone combining mark: a label that wraps
// inside words made the text engine abort while measuring it.
TEST_F(NativePrompt, AMessageTheTextEngineCouldNotWrapShows) {
  const int32_t ok[] = {idButtonOK};
  const TPromptRequest request =
      MakePromptRequest("", "\u202e rtl \u0301\u05e9\u05dc\u05d5\u05dd\u0301", idDialogInfo, ok, 1, 0, idButtonOK);
  GtkWidget* dialog = Show(request);
  ASSERT_TRUE(dialog);
  std::vector<GtkWidget*> buttons;
  CollectButtons(dialog, buttons);
  ASSERT_EQ(buttons.size(), 1u);
  g_signal_emit_by_name(buttons.front(), "clicked");
  ASSERT_FALSE(FRecorder.Clicked.empty());
  EXPECT_EQ(FRecorder.Clicked.front(), idButtonOK);
}

}  // namespace
