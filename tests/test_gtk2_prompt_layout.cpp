// The native GTK+ 2 prompt's layout against the screen: however long its
// captions, the dialog fits the work area.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "lcl/components/screen.h"
#include "lcl/dialogs.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/text/resstrings.h"
#include "support/gdk_input.h"
#include "support/message_dialog_driver.h"
#include "support/resource_strings.h"
#include "support/screen_facts.h"

namespace {

class Gtk2Prompt : public testing::Test {
 protected:
  ~Gtk2Prompt() override { ResetResourceStrings(); }

  template <class F>
  auto Answering(std::vector<TMessageDialogScript::TStep> steps, F show) {
    // Created before show(), which blocks until one of these steps has ended the dialog.
    TMessageDialogScript script(std::move(steps));
    auto result = show();
    EXPECT_TRUE(script.AllStepsRan());
    EXPECT_FALSE(script.Stuck()) << "the dialog had to be ended by force";
    return result;
  }
};

// Labels cut with an ellipsis anywhere in the dialog.
int CutLabels(GtkWidget* widget) {
  // Counts a label by its ellipsize mode, not by whether its text is shortened at the moment.
  // Labels hold no children, so the search ends here.
  if (GTK_IS_LABEL(widget)) return gtk_label_get_ellipsize(GTK_LABEL(widget)) != PANGO_ELLIPSIZE_NONE;
  int cut = 0;
  if (GTK_IS_CONTAINER(widget)) {
    // GTK hands out a new list that the caller has to free, while the widgets in it still belong
    // to the container.
    const TGListPtr children(gtk_container_get_children(GTK_CONTAINER(widget)));
    for (GList* l = children.get(); l; l = l->next) cut += CutLabels(GTK_WIDGET(l->data));
  }
  return cut;
}

// A row wider than the work area goes on in rows above; only a caption too
// wide for a row of its own is cut.
TEST_F(Gtk2Prompt, ARowOfButtonsWiderThanTheWorkAreaWrapsIntoRowsThatFit) {
  struct Case {
    const char* name;
    TRect area;
    std::string longCaption;
    int cut;
  } cases[] = {
      {"twelve buttons on a narrow screen", TRect{0, 0, 800, 600}, "", 0},
      {"a wordy caption", TRect{0, 0, 1280, 1024}, "&No, and do not ask again for any of the remaining files", 0},
      {"a 10 kB caption", TRect{0, 0, 1280, 1024}, "&" + std::string(10000, 'x'), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TAnnouncedWorkArea area(c.area);
    if (!c.longCaption.empty()) rsMbNoToAll.SetValue(c.longCaption);
    int width = 0, cut = -1;
    std::vector<TDialogButtonInfo> buttons;
    // No to all goes on a row above: its click answers as in the first row.
    const TModalResult result = Answering({[&](GtkWidget* d) {
                                            gdk_drawable_get_size(d->window, &width, nullptr);
                                            buttons = DialogButtons(d);
                                            cut = CutLabels(d);
                                            ClickButtonWithModalResult(d, idButtonNoToAll);
                                          }},
                                          [] { return MessageDlg("m", mtWarning, AllMsgDlgButtons, 0); });
    EXPECT_EQ(result, mrNoToAll);
    ResetResourceStrings();
    EXPECT_LE(width, c.area.Width());
    EXPECT_EQ(cut, c.cut);
    ASSERT_EQ(buttons.size(), 12u);
    for (const TDialogButtonInfo& b : buttons) EXPECT_LE(b.X, width) << b.Label;
  }
}

// Its lines all in the scrolled view, the dialog inside the work area.
TEST_F(Gtk2Prompt, ATallMessageScrollsAndCtrlCCopiesAllOfIt) {
  std::string msg;
  for (int i = 1; i <= 200; ++i) msg += "Line " + std::to_string(i) + "\n";
  int height = 0;
  std::string shown;
  gchar* copied = nullptr;
  Answering({[&](GtkWidget* d) {
              gdk_drawable_get_size(d->window, nullptr, &height);
              shown = DialogMessageText(d);
              TypeWindowKey(d, GDK_KEY_c, GDK_CONTROL_MASK);
              copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
              ClickButtonWithModalResult(d, idButtonOK);
            }},
            [&] { return MessageDlg(msg, mtInformation, MsgDlgButtons({mbOK}), 0); });
  EXPECT_LE(height, Screen->WorkAreaRect().Height());
  EXPECT_EQ(shown, msg);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(std::string(copied), msg);
  g_free(copied);
}

// Rows of buttons wider than the message leave it all the width the dialog
// may give it: a word too long for it breaks into lines of many
// characters, not one character a line.
TEST_F(Gtk2Prompt, AMessageBesideWideRowsKeepsTheDialogsWidth) {
  const TAnnouncedWorkArea area(TRect{0, 0, 1280, 1024});
  std::string shown;
  Answering({[&](GtkWidget* d) {
              shown = DialogMessageText(d);
              ClickButtonWithModalResult(d, idButtonOK);
            }},
            [&] { return MessageDlg(std::string(5000, 'x'), mtWarning, AllMsgDlgButtons, 0); });
  const size_t firstLine = shown.find('\n');
  ASSERT_NE(firstLine, std::string::npos);
  EXPECT_GT(firstLine, 50u);
}

}  // namespace
