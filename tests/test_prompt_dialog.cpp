// The library's own prompt form behind PromptDialogFunction.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/dialogs.h"
#include "lcl/dialogsupport/promptdialog.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/support/debuglog.h"
#include "support/message_dialog_driver.h"
#include "support/modal_helper.h"

namespace {

// Runs the library's prompt form with real GTK widgets and checks its layout, its texts and the
// identifier it answers. MakePrompt turns a list of button identifiers into a request and a form;
// Execute shows that form modally while a callback clicks, presses or closes it. The modal call
// blocks until the form has an answer, so the callback is set up before the call. The countdown
// tests arrange their own TModalAnswer objects because some of their actions wait for a moment in
// time. The MessageDlgPos test never holds the form and finds its window by title instead.
std::unique_ptr<TPromptDialog> MakePrompt(const std::vector<int32_t>& ids, int32_t defaultIndex, int32_t escape,
                                          const std::string& message = "Message", int32_t type = idDialogWarning,
                                          const std::string& caption = "Caption") {
  // The form gets no owner, so the returned pointer alone decides how long it lives. An empty list
  // passes a count of 0 and a pointer that may be null, which the prompt without buttons relies
  // on.
  return std::make_unique<TPromptDialog>(
      nullptr,
      MakePromptRequest(caption, message, type, ids.data(), static_cast<int32_t>(ids.size()), defaultIndex, escape));
}

void ClickButton(TButton* b) { gtk_button_clicked(GTK_BUTTON(GtkOf(b->Widget()))); }

// Executes the prompt while `action` answers it once it is shown modally.
int32_t Execute(TPromptDialog& prompt, std::function<void()> action, bool useDefaultPos = true, int x = 0, int y = 0) {
  // Waiting for the form to be modal keeps the action from reaching for widgets that are not there
  // yet.
  TModalAnswer answer(WhenModal(&prompt), std::move(action));
  const int32_t result = prompt.Execute(useDefaultPos, x, y);
  // A matching result is not enough: the prompt must have ended after the action ran, not by
  // returning early on its own.
  EXPECT_TRUE(answer.Done());
  return result;
}

// Reads the text back from GTK, after any markup or mnemonic handling, so a parsed tag or a
// swallowed underscore would show up as a difference.
std::string LabelText(TControl* c) { return gtk_label_get_text(GTK_LABEL(GtkOf(c->Widget()))); }

TEST(PromptDialog, ButtonsInRequestOrderWithCaptionsAndTheDefault) {
  // The default is a position in the list, not an identifier: 1 makes Yes to All the default.
  // Cancel is the escape answer although no such button is shown.
  auto prompt = MakePrompt({idButtonNo, idButtonYesToAll, idButtonHelp, idButtonOpen}, 1, idButtonCancel);
  const auto& buttons = prompt->PromptButtons();
  ASSERT_EQ(buttons.size(), 4u);
  const char* captions[] = {"&No", "Yes to &All", "&Help", "&Open"};
  for (size_t i = 0; i < buttons.size(); ++i) {
    EXPECT_EQ(buttons[i]->Caption(), captions[i]);
    EXPECT_EQ(buttons[i]->Default(), i == 1);
    if (i > 0) {
      EXPECT_GT(buttons[i]->Left(), buttons[i - 1]->Left());
    }
    // The button row starts at or below the bottom edge of the message, and the next check keeps
    // its right edge inside the form.
    EXPECT_GE(buttons[i]->Top(), prompt->MessageLabel()->Top() + prompt->MessageLabel()->Height());
    EXPECT_LE(buttons[i]->Left() + buttons[i]->Width(), prompt->Width());
  }
  EXPECT_EQ(prompt->Caption(), "Caption");
  ASSERT_NE(prompt->Icon(), nullptr);
  EXPECT_EQ(prompt->Icon()->Picture().Width(), 32);
}

TEST(PromptDialog, TitleAndIconFollowTheDialogIdentifier) {
  // An empty caption falls back to the title belonging to the dialog identifier; idDialogBase has
  // neither title nor icon, and a given caption wins over the fallback.
  EXPECT_EQ(MakePrompt({idButtonOK}, 0, 2, "m", idDialogError, "")->Caption(), "Error");
  EXPECT_EQ(MakePrompt({idButtonOK}, 0, 2, "m", idDialogBase, "")->Caption(), "");
  EXPECT_EQ(MakePrompt({idButtonOK}, 0, 2, "m", idDialogBase, "")->Icon(), nullptr);
  EXPECT_EQ(MakePrompt({idButtonOK}, 0, 2, "m", idDialogShield, "Mine")->Caption(), "Mine");
}

TEST(PromptDialog, MessageIsShownLiterally) {
  // Each text holds something a toolkit could interpret: ampersands and underscores as mnemonics,
  // tags as markup, and a line feed.
  for (const std::string message : {"a & b && c", "snake_case __x", "<b>bold</b>", "two\nlines"}) {
    auto prompt = MakePrompt({idButtonOK}, 0, 2, message);
    EXPECT_EQ(LabelText(prompt->MessageLabel()), message);
  }
  // Both strings are invalid UTF-8: C3 starts a two-byte character that never ends, and FF occurs
  // in no character. Each stray byte is shown as U+FFFD, whose bytes are EF BF BD.
  auto bad = MakePrompt({idButtonOK}, 0, 2, "caf\xC3", idDialogInfo, "t\xFF");
  EXPECT_EQ(LabelText(bad->MessageLabel()), "caf\xEF\xBF\xBD");
  EXPECT_EQ(bad->Caption(), "t\xEF\xBF\xBD");
}

TEST(PromptDialog, EachButtonAnswersItsIdentifier) {
  const std::vector<int32_t> ids = {idButtonYes, idButtonNo, idButtonHelp, idButtonAbort};
  for (size_t i = 0; i < ids.size(); ++i) {
    // A new form for each identifier keeps one run's answer from leaking into the next. The button
    // pointer taken from it is valid only while that form lives.
    auto prompt = MakePrompt(ids, 0, idButtonCancel);
    TButton* b = prompt->PromptButtons()[i];
    EXPECT_EQ(Execute(*prompt, [b] { ClickButton(b); }), ids[i]);
  }
}

TEST(PromptDialog, EnterPressesTheDefaultButton) {
  auto prompt = MakePrompt({idButtonAbort, idButtonRetry, idButtonIgnore}, 1, idButtonCancel);
  TPromptDialog* p = prompt.get();
  // Activating the window's default widget is what Enter leads to in GTK. The default is the
  // middle button, so picking the first or the last would be noticed.
  EXPECT_EQ(Execute(*prompt, [p] { gtk_window_activate_default(GtkWindowOf(p->Window())); }), idButtonRetry);
}

TEST(PromptDialog, EscapeAndCloseBoxAnswerTheEscapeAnswer) {
  // Both ways of closing share one signature, so a single loop can check that they give the same
  // answer. Cancel is not among the buttons and can come only from the escape answer.
  for (auto close : {PressEscape, ClickCloseBox}) {
    auto prompt = MakePrompt({idButtonYes, idButtonNo}, 0, idButtonCancel);
    TPromptDialog* p = prompt.get();
    EXPECT_EQ(Execute(*prompt, [p, close] { close(GtkOf(p->Widget())); }), idButtonCancel);
  }
}

TEST(PromptDialog, EscapeAnswerZeroLetsThePromptChoose) {
  // Without an escape answer, the later of Cancel and the default in the list wins. Yes, No,
  // Cancel with default 0 answers Cancel; Cancel, Retry with default 1 answers Retry. With no
  // Cancel the default is left, so Yes, No with default 1 answers No.
  const struct {
    std::vector<int32_t> ids;
    int32_t defaultIndex;
    int32_t answer;
  } cases[] = {
      {{idButtonYes, idButtonNo, idButtonCancel}, 0, idButtonCancel},
      {{idButtonCancel, idButtonRetry}, 1, idButtonRetry},
      {{idButtonYes, idButtonNo}, 1, idButtonNo},
      {{}, 0, 0},  // nothing to press: the close is accepted
  };
  for (const auto& c : cases) {
    auto prompt = MakePrompt(c.ids, c.defaultIndex, 0);
    EXPECT_EQ(prompt->CloseAnswer(), c.answer);
    TPromptDialog* p = prompt.get();
    EXPECT_EQ(Execute(*prompt, [p] { PressEscape(GtkOf(p->Widget())); }), c.answer);
  }
}

TEST(PromptDialog, CloseWithoutAnAnswerIsRefused) {
  TDebugLogCapture log;
  // Index -1 means no default. With no Cancel button and escape answer 0 as well, nothing is left
  // that a close could answer.
  auto prompt = MakePrompt({idButtonYes, idButtonNo}, -1, 0);
  TPromptDialog* p = prompt.get();
  EXPECT_EQ(Execute(*prompt,
                    [p] {
                      ClickCloseBox(GtkOf(p->Widget()));
                      PressEscape(GtkOf(p->Widget()));
                      // After two refused closes the form must still be up; the click that follows
                      // is what lets Execute return.
                      EXPECT_TRUE(p->Visible());
                      ClickButton(p->PromptButtons()[1]);
                    }),
            idButtonNo);
  // One line is logged for each refused close, whether it came from the close box or from Escape.
  EXPECT_EQ(log.Text(), "Do not close !!!\nDo not close !!!\n");
}

TEST(PromptDialog, PlacedAtTheGivenPositionOrCentred) {
  auto placed = MakePrompt({idButtonOK}, 0, idButtonCancel);
  TPromptDialog* p = placed.get();
  int x = -1, y = -1;
  Execute(
      *placed,
      [&] {
        // The position is read before the click, while the window is still on screen.
        gtk_window_get_position(GtkWindowOf(p->Window()), &x, &y);
        ClickButton(p->PromptButtons()[0]);
      },
      false, 40, 50);
  EXPECT_EQ(x, 40);
  EXPECT_EQ(y, 50);

  auto centred = MakePrompt({idButtonOK}, 0, idButtonCancel);
  TPromptDialog* c = centred.get();
  // Here x and y still hold 40 and 50 from the first prompt, so the checks below depend on this
  // callback overwriting them.
  Execute(*centred, [&] {
    gtk_window_get_position(GtkWindowOf(c->Window()), &x, &y);
    ClickButton(c->PromptButtons()[0]);
  });
  GdkScreen* screen = gdk_screen_get_default();
  EXPECT_EQ(x, (gdk_screen_get_width(screen) - c->Width()) / 2);
  EXPECT_EQ(y, (gdk_screen_get_height(screen) - c->Height()) / 2);
}

// Without a native prompt the form counts down as the native ones do: the
// seconds in one button's caption, the answer when they run out, and any
// key stopping it.
TEST(PromptDialog, CountsDownOnItsButtonAndAnswersAtTheEnd) {
  const struct {
    int32_t countdownId, timeoutAnswer, answer;
    const char* counting;
  } cases[] = {
      {idButtonNo, idButtonNo, idButtonNo, "&No (1 s)"},
      {idButtonYes, 0, PromptTimedOut, "&Yes (1 s)"},
  };
  for (const auto& c : cases) {
    // The first form serves only to build a request. Its copy is changed before the tested form is
    // constructed, because the countdown is already in the button's caption before Execute.
    TPromptRequest request = MakePrompt({idButtonYes, idButtonNo}, 0, idButtonCancel)->Request();
    request.TimeoutSeconds = 1;
    request.CountdownId = c.countdownId;
    request.TimeoutAnswer = c.timeoutAnswer;
    TPromptDialog prompt(nullptr, request);
    ASSERT_NE(prompt.CountingButton(), nullptr);
    EXPECT_EQ(prompt.CountingButton()->Caption(), c.counting);
    // A prompt that never answers by itself is closed, answering Cancel.
    const gint64 start = g_get_monotonic_time();
    TPromptDialog* p = &prompt;
    // The clock counts microseconds, so this is three seconds, well past the one-second countdown.
    // Closing would answer Cancel, which neither case expects, so a stuck countdown fails instead
    // of hanging.
    TModalAnswer late([start] { return g_get_monotonic_time() - start > 3000 * 1000; }, [p] { p->Close(); });
    // Called directly and not through the Execute helper, which would demand that the late close
    // had run.
    EXPECT_EQ(prompt.Execute(true, 0, 0), c.answer) << c.counting;
  }
}

TEST(PromptDialog, AnyKeyStopsTheCountdown) {
  TPromptRequest request = MakePrompt({idButtonYes, idButtonNo}, 0, idButtonCancel)->Request();
  request.TimeoutSeconds = 1;
  // Running out would answer No, while the click below answers Yes, so the result tells whether
  // the countdown really stopped.
  request.CountdownId = request.TimeoutAnswer = idButtonNo;
  TPromptDialog prompt(nullptr, request);
  TPromptDialog* p = &prompt;
  const gint64 start = g_get_monotonic_time();
  TModalAnswer stop(WhenModal(p), [p] {
    // Even a modifier pressed alone counts as a key. The button then loses its seconds and gets
    // its plain caption back.
    p->HandleShortCut(VK_SHIFT, {});
    EXPECT_EQ(p->CountingButton(), nullptr);
    EXPECT_EQ(p->PromptButtons()[1]->Caption(), "&No");
  });
  // Past the second the countdown had: the prompt is still waiting.
  TModalAnswer answer([start] { return g_get_monotonic_time() - start > 1500 * 1000; },
                      [p] { ClickButton(p->PromptButtons()[0]); });
  EXPECT_EQ(prompt.Execute(true, 0, 0), idButtonYes);
  EXPECT_TRUE(stop.Done() && answer.Done());
}

// MessageDlgPos reaches the form through the toolkit layer's PromptUserAtXY.
GtkWidget* FindShownWindowTitled(const std::string& title) {
  GList* toplevels = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* l = toplevels; l && !found; l = l->next) {
    const char* t = gtk_window_get_title(GTK_WINDOW(l->data));
    // GTK lists hidden toplevels too, and a title may be null, so both are checked before a window
    // counts as shown.
    if (t && title == t && gtk_widget_get_mapped(GTK_WIDGET(l->data))) found = GTK_WIDGET(l->data);
  }
  // Only the list is freed; the windows in it still belong to GTK.
  g_list_free(toplevels);
  return found;
}

// Walks the widget tree depth first and does not descend into a button. Using forall also reaches
// children that a container keeps as internal.
void CollectButtons(GtkWidget* w, gpointer list) {
  if (GTK_IS_BUTTON(w))
    static_cast<std::vector<GtkWidget*>*>(list)->push_back(w);
  else if (GTK_IS_CONTAINER(w))
    gtk_container_forall(GTK_CONTAINER(w), CollectButtons, list);
}

TEST(PromptDialog, MessageDlgPosShowsTheFormAtItsPosition) {
  int x = -1, y = -1;
  std::vector<std::string> labels;
  TModalAnswer answer([] { return FindShownWindowTitled("Confirmation") != nullptr; },
                      [&] {
                        GtkWidget* w = FindShownWindowTitled("Confirmation");
                        gtk_window_get_position(GTK_WINDOW(w), &x, &y);
                        std::vector<GtkWidget*> buttons;
                        CollectButtons(w, &buttons);
                        for (GtkWidget* b : buttons) labels.push_back(gtk_button_get_label(GTK_BUTTON(b)));
                        // Index 1 is the No button, which is why the call must return mrNo.
                        if (buttons.size() == 2) gtk_button_clicked(GTK_BUTTON(buttons[1]));
                      });
  EXPECT_EQ(MessageDlgPos("Sure?", mtConfirmation, MsgDlgButtons({mbYes, mbNo}), 0, 30, 60), mrNo);
  EXPECT_TRUE(answer.Done());
  // These are GTK labels, where an underscore marks the mnemonic that a caption marks with an
  // ampersand.
  EXPECT_EQ(labels, (std::vector<std::string>{"_Yes", "_No"}));
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 60);
}

}  // namespace

// The prompt form shows details as the custom dialog does: hidden at first,
// shown under the toggle by Space with the buttons below them, and Ctrl+C
// copies them after the message.
TEST(PromptDialog, DetailsShowUnderTheToggleAndAreCopiedAfterTheMessage) {
  const std::vector<int32_t> ids = {idButtonOK};
  TPromptRequest request = MakePromptRequest("Caption", "Message", idDialogWarning, ids.data(), 1, 0, 0);
  request.CheckBoxCaption = TUtf8Text("Do not ask again");
  request.Details = TUtf8Text("first <b>line</b>\nsecond");
  TPromptDialog prompt(nullptr, request);
  ASSERT_NE(prompt.DetailsToggle(), nullptr);
  EXPECT_FALSE(prompt.DetailsText()->Visible());
  // Taken while the details are hidden, to prove later that showing them made the form taller.
  const int collapsed = prompt.Height();
  std::string copied;
  Execute(prompt, [&] {
    prompt.DetailsToggle()->HandleKeyPress(VK_SPACE, {});
    prompt.DetailsToggle()->HandleKeyRelease(VK_SPACE, {});
    // Emptied first, so that text found afterwards can only come from the shortcut.
    gtk_clipboard_clear(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    prompt.HandleShortCut('C', ssCtrl);
    // Returns null when the clipboard holds no text, otherwise a copy the caller must free; g_free
    // accepts null.
    gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    copied = text ? text : "";
    g_free(text);
    ClickButton(prompt.PromptButtons()[0]);
  });
  EXPECT_TRUE(prompt.DetailsText()->Visible());
  EXPECT_GT(prompt.Height(), collapsed);
  // From here the checks go down the form: check box, toggle, details, buttons, each starting no
  // higher than the end of the one above.
  EXPECT_GE(prompt.DetailsToggle()->Top(), prompt.CheckBox()->Top() + prompt.CheckBox()->Height());
  EXPECT_GE(prompt.DetailsText()->Top(), prompt.DetailsToggle()->Top() + prompt.DetailsToggle()->Height());
  EXPECT_GE(prompt.PromptButtons()[0]->Top(), prompt.DetailsText()->Top() + prompt.DetailsText()->Height());
  EXPECT_EQ(copied, "Message\n\nfirst <b>line</b>\nsecond");
}
