// What assistive technology reads of the custom-drawn controls, through the
// toolkit's accessibility layer (loaded for this test program): role, name
// and text against what is drawn, the pressed state and its events, and the
// click action with its timing and liveness; the check box's checked state.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <utility>
#include <vector>

#include "lcl/components/forms.h"
#include "lcl/controls/extctrls.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/dialogsupport/promptdialog.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "support/gdk_input.h"
#include "support/modal_helper.h"
#include "support/recording_canvas.h"

namespace {

// Keeps the texts a drawer writes.
class TTextCanvas : public TRecordingCanvas {
 public:
  std::vector<std::string> Texts;
  // Replaces the logging override, so Ops gets no TextOut entry and positions are dropped. Each
  // call adds one entry, in drawing order.
  void TextOut(int, int, const TUtf8Text& text) override { Texts.push_back(text); }
};

// The reference is borrowed from the widget. A test that needs the object after the widget is gone
// must take its own.
AtkObject* Accessible(TControl* c) { return gtk_widget_get_accessible(GtkOf(c->Widget())); }

// A null name reads as an empty string here, so a test that must tell the two apart has to call
// atk_object_get_name itself.
std::string Name(TControl* c) {
  const char* name = atk_object_get_name(Accessible(c));
  return name ? name : "";
}

std::string Text(TControl* c) {
  // An end offset of -1 asks for everything up to the end. ATK returns a newly allocated string,
  // which is why it is copied and then freed.
  gchar* text = atk_text_get_text(ATK_TEXT(Accessible(c)), 0, -1);
  std::string s = text ? text : "";
  g_free(text);
  return s;
}

bool HasState(TControl* c, AtkStateType state) {
  // ATK hands over a new reference to the state set, so it is released once the one state has been
  // read.
  AtkStateSet* set = atk_object_ref_state_set(Accessible(c));
  const bool has = atk_state_set_contains_state(set, state);
  g_object_unref(set);
  return has;
}

// Draws into the recording canvas instead of a window, so the texts can be compared without
// showing the form.
std::vector<std::string> DrawnTexts(TCDControl* c) {
  TTextCanvas canvas;
  c->DrawToCanvas(canvas);
  return canvas.Texts;
}

// A handler receiving `data` first, connected for one scope: the data lives
// no longer than that.
class TSignalConnection {
 public:
  // The swapped form of the connect call puts the data first, which lets a lambda without captures
  // take a pointer to a test's local as its first parameter. No reference to the instance is
  // taken, so it must still be alive when the destructor disconnects. Declare the connection after
  // the data it writes to, so that it is destroyed first.
  TSignalConnection(gpointer instance, const char* signal, GCallback handler, gpointer data)
      : FInstance(instance), FId(g_signal_connect_swapped(instance, signal, handler, data)) {}
  ~TSignalConnection() { g_signal_handler_disconnect(FInstance, FId); }
  TSignalConnection(const TSignalConnection&) = delete;
  TSignalConnection& operator=(const TSignalConnection&) = delete;

 private:
  gpointer FInstance;
  gulong FId;
};

// Gives each test a fresh form with a button and a static text on it. The form is declared first
// because the initialisers of the two controls use it as owner and parent.
class Accessibility : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so without the accessibility
    // module there is one clear message instead of a string of failed casts.
    ASSERT_TRUE(ATK_IS_ACTION(Accessible(button))) << "no accessibility layer loaded (GTK_MODULES=gail)";
  }
  TForm form{nullptr, 0};
  TCDButton* button = [this] {
    auto* b = TCDControl::Create<TCDButton>(&form);
    b->SetParent(&form);
    return b;
  }();
  TCDStaticText* text = [this] {
    auto* t = TCDControl::Create<TCDStaticText>(&form);
    t->SetParent(&form);
    return t;
  }();
};

}  // namespace

TEST_F(Accessibility, StaticTextIsALabelWhoseNameAndTextAreTheDrawnText) {
  // The captions hold accelerator marks, nothing special, no text at all, and accented letters
  // with markup. A static text interprets none of it.
  for (const std::string caption : {"&& _x a&", "plain", "", "\xc3\xa9t\xc3\xa9 & <b>co</b>"}) {
    SCOPED_TRACE(caption);
    text->SetCaption(caption);
    ASSERT_EQ(DrawnTexts(text), std::vector<std::string>{caption});
    EXPECT_EQ(Name(text), caption);
    EXPECT_EQ(Text(text), caption);
    // The count is in characters, not bytes: the last caption has 15 characters in 17 bytes, as
    // each accented letter takes two.
    EXPECT_EQ(atk_text_get_character_count(ATK_TEXT(Accessible(text))), g_utf8_strlen(caption.c_str(), -1));
  }
  EXPECT_EQ(atk_object_get_role(Accessible(text)), ATK_ROLE_LABEL);
  // The last caption of the loop is still set. Character 1 is the plain t after the accented
  // letter, whereas byte 1 would be the second half of that letter.
  EXPECT_EQ(atk_text_get_character_at_offset(ATK_TEXT(Accessible(text)), 1), gunichar(0x74));
}

TEST_F(Accessibility, InvalidUtf8ReachesTheBusRepaired) {
  // The literal is split because a hex escape takes in all hex digits that follow, and b is one.
  // The stray byte must come out as the three-byte replacement character U+FFFD, with the letters
  // around it kept.
  text->SetCaption(
      "a\xff"
      "b");
  EXPECT_EQ(Name(text),
            "a\xef\xbf\xbd"
            "b");
  EXPECT_EQ(Text(text),
            "a\xef\xbf\xbd"
            "b");
}

TEST_F(Accessibility, ButtonIsNamedByItsCaptionWithoutMarksAndAnnouncesChanges) {
  int notified = 0;
  TSignalConnection connection(Accessible(button), "notify::accessible-name", G_CALLBACK(+[](int* n) { ++*n; }),
                               &notified);
  // A single mark vanishes, a doubled one leaves one ampersand, and an underscore is ordinary
  // text. The empty caption shows that removing a name is announced too.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"&Save", "Save"}, {"A&&B", "A&B"}, {"_x", "_x"}, {"", ""}};
  for (const auto& [caption, name] : cases) {
    button->SetCaption(caption);
    EXPECT_EQ(Name(button), name) << caption;
  }
  // Compared before SetKind, which changes the name again. Four captions must give exactly four
  // notifications.
  EXPECT_EQ(notified, static_cast<int>(cases.size()));
  button->SetKind(bkClose);
  EXPECT_EQ(Name(button), "Close");
  EXPECT_EQ(atk_object_get_role(Accessible(button)), ATK_ROLE_PUSH_BUTTON);
}

TEST_F(Accessibility, PressedAndArmedOnlyWhileHeldWithStateEvents) {
  // Collects the state names and values in the order they are sent, so the test fixes the sequence
  // of events and not just the final state.
  std::vector<std::pair<std::string, bool>> events;
  TSignalConnection connection(Accessible(button), "state-change",
                               G_CALLBACK(+[](std::vector<std::pair<std::string, bool>>* e, const gchar* state,
                                              gboolean value) { e->emplace_back(state, value != FALSE); }),
                               &events);
  EXPECT_FALSE(HasState(button, ATK_STATE_PRESSED));
  button->DoButtonDown();
  EXPECT_TRUE(HasState(button, ATK_STATE_PRESSED));
  EXPECT_TRUE(HasState(button, ATK_STATE_ARMED));
  button->DoButtonDown();  // no change, no event
  button->DoButtonUp();
  EXPECT_FALSE(HasState(button, ATK_STATE_PRESSED));
  EXPECT_FALSE(HasState(button, ATK_STATE_ARMED));
  // Two calls of DoButtonDown and one of DoButtonUp give four events, not six, since the repeated
  // press changes nothing. Pressed comes before armed in both directions.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"pressed", true}, {"armed", true}, {"pressed", false}, {"armed", false}};
  EXPECT_EQ(events, expected);
}

TEST_F(Accessibility, ClickActionRunsTheClickRulesFromTheEventLoopOnce) {
  AtkAction* action = ATK_ACTION(Accessible(button));
  ASSERT_EQ(atk_action_get_n_actions(action), 1);
  EXPECT_STREQ(atk_action_get_name(action, 0), "click");
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  button->SetModalResult(mrYes);
  form.Show();

  // The action only queues the click and returns at once. The count therefore stays 0 until
  // ProcessEvents, and a second request is refused while the first waits, which leaves one click
  // in the end.
  EXPECT_TRUE(atk_action_do_action(action, 0));
  EXPECT_FALSE(atk_action_do_action(action, 0)) << "a second request while one waits";
  EXPECT_EQ(clicks, 0) << "clicked inside the request";
  ProcessEvents();
  EXPECT_EQ(clicks, 1);
  // The form has taken over the button's modal result, so the action goes through the button's
  // full click handling and does not merely call OnClick.
  EXPECT_EQ(form.ModalResult(), mrYes);

  // The static text answers the same interface but offers no action, so a request to it is
  // refused.
  EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(Accessible(text))), 0);
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(Accessible(text)), 0));
}

TEST_F(Accessibility, ClickActionOfACloseButtonClosesTheForm) {
  button->SetKind(bkClose);
  form.Show();
  // No OnClick is set: the kind alone makes the click close the form, and only once the queued
  // click has run.
  ASSERT_TRUE(atk_action_do_action(ATK_ACTION(Accessible(button)), 0));
  ProcessEvents();
  EXPECT_FALSE(form.Visible());
}

TEST_F(Accessibility, NoClickForADisabledButtonOrOneFreedBeforeItsTurn) {
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  form.Show();
  button->SetEnabled(false);
  // A disabled button refuses at the request itself, so nothing is queued that could run after it
  // is enabled again.
  EXPECT_FALSE(atk_action_do_action(ATK_ACTION(Accessible(button)), 0));
  button->SetEnabled(true);

  AtkObject* accessible = Accessible(button);
  g_object_ref(accessible);  // as a screen reader holding on to it
  ASSERT_TRUE(atk_action_do_action(ATK_ACTION(accessible), 0));
  // Deleted while its click is still queued, which must then be dropped. The fixture's pointer
  // dangles from here on, so the checks below use only the accessible object kept alive above.
  delete button;
  ProcessEvents();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(atk_action_get_n_actions(ATK_ACTION(accessible)), 0);
  // Read directly because the Name helper would turn the expected null into an empty string.
  EXPECT_STREQ(atk_object_get_name(accessible), nullptr);
  g_object_unref(accessible);
}

// A screen reader names the window a control is in when the window tells
// of its activation before the control tells of its focus; GTK+ 2's own
// layer reports the window late, as an active state after the focus.
TEST_F(Accessibility, AWindowTellsOfItsActivationBeforeItsControlOfTheFocus) {
  form.Show();
  // The button is made the form's focused control first, so that the window's focus-in below has a
  // control to pass the focus to.
  button->SetFocus();
  std::vector<std::string> told;
  GtkWidget* window = GtkOf(form.Widget());
  TSignalConnection activation(gtk_widget_get_accessible(window), "activate",
                               G_CALLBACK(+[](std::vector<std::string>* t) { t->push_back("window activated"); }),
                               &told);
  TSignalConnection focus(Accessible(button), "state-change",
                          G_CALLBACK(+[](std::vector<std::string>* t, const gchar* state, gboolean value) {
                            // Other states and the loss of focus are left out, so the list holds
                            // just the two moments whose order matters.
                            if (value && std::string(state) == "focused") t->push_back("button focused");
                          }),
                          &told);
  GdkEvent* event = gdk_event_new(GDK_FOCUS_CHANGE);
  // Freeing the event drops a reference to its window, so the event must be given one of its own.
  // Without it the window would lose a reference that GTK still counts on.
  event->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  event->focus_change.in = TRUE;
  gtk_widget_send_focus_change(window, event);
  gdk_event_free(event);
  EXPECT_EQ(told, (std::vector<std::string>{"window activated", "button focused"}));
}

// The library's own prompt form, shown where a toolkit has no message
// dialog of its own, is announced as the toolkits' dialogs are: an alert
// described by its message, with its icon named by the type.
TEST_F(Accessibility, ThePromptFormIsAnAlertDescribedByItsMessage) {
  const int32_t ids[] = {idButtonYes, idButtonNo};
  TPromptDialog prompt(nullptr, MakePromptRequest("Backup", "Delete?", idDialogWarning, ids, 2, 0, idButtonCancel));
  AtkObject* window = Accessible(&prompt);
  EXPECT_EQ(atk_object_get_role(window), ATK_ROLE_ALERT);
  EXPECT_STREQ(atk_object_get_description(window), "Delete?");
  // Stops the test here if there is no icon, since the next lines use it.
  ASSERT_NE(prompt.Icon(), nullptr);
  EXPECT_EQ(atk_object_get_role(Accessible(prompt.Icon())), ATK_ROLE_ICON);
  // The name comes from the dialog type, not from the caption "Backup".
  EXPECT_EQ(Name(prompt.Icon()), "Warning");
}

TEST_F(Accessibility, CheckBoxIsACheckableItemTickedBySpaceAndTheClickNotByReturn) {
  auto* box = TCDControl::Create<TCDCheckBox>(&form);
  box->SetParent(&form);
  box->SetCaption("Do not ask again");
  std::vector<std::pair<std::string, bool>> events;
  TSignalConnection connection(
      Accessible(box), "state-change",
      G_CALLBACK(+[](std::vector<std::pair<std::string, bool>>* e, const gchar* state, gboolean value) {
        // Keeps only the checked state, so that other state changes during the key strokes do not
        // disturb the expected list.
        if (std::string(state) == "checked") e->emplace_back(state, value != FALSE);
      }),
      &events);
  EXPECT_EQ(atk_object_get_role(Accessible(box)), ATK_ROLE_CHECK_BOX);
  EXPECT_EQ(Name(box), "Do not ask again");
  EXPECT_TRUE(HasState(box, ATK_STATE_CHECKABLE));
  EXPECT_FALSE(HasState(box, ATK_STATE_CHECKED));
  // Space ticks the box, Return leaves it as it is and the click action unticks it. That makes two
  // events, true and then false.
  box->HandleKeyPress(VK_SPACE, {});
  box->HandleKeyRelease(VK_SPACE, {});
  EXPECT_TRUE(box->GetChecked());
  EXPECT_TRUE(HasState(box, ATK_STATE_CHECKED));
  box->HandleKeyPress(VK_RETURN, {});
  box->HandleKeyRelease(VK_RETURN, {});
  EXPECT_TRUE(box->GetChecked()) << "Return is the form's";
  form.Show();
  ASSERT_TRUE(atk_action_do_action(ATK_ACTION(Accessible(box)), 0));
  // The click is queued as it is for a button, so the state is read only after the event loop has
  // run.
  ProcessEvents();
  EXPECT_FALSE(box->GetChecked());
  EXPECT_FALSE(HasState(box, ATK_STATE_CHECKED));
  EXPECT_EQ(DrawnTexts(box), std::vector<std::string>{"Do not ask again"});
  const std::vector<std::pair<std::string, bool>> expected = {{"checked", true}, {"checked", false}};
  EXPECT_EQ(events, expected);
}

// The details' toggle is an expandable toggle button named by its caption,
// switched by Space, Return and the accessible click alike; the text it
// shows reads whole, as drawn line by line.
TEST_F(Accessibility, ExpanderTellsItsExpandedStateAndTheTextViewReadsWhole) {
  auto* toggle = TCDControl::Create<TCDExpander>(&form);
  toggle->SetParent(&form);
  toggle->SetCaption("Details");
  auto* view = TCDControl::Create<TCDTextView>(&form);
  view->SetParent(&form);
  view->SetBounds(0, 30, 300, 100);
  view->SetCaption("one\r\ntwo <b>three</b>");
  int changes = 0;
  toggle->OnChange = [&changes](TObject*) { ++changes; };
  std::vector<bool> events;
  TSignalConnection connection(Accessible(toggle), "state-change",
                               G_CALLBACK(+[](std::vector<bool>* e, const gchar* state, gboolean value) {
                                 if (std::string(state) == "expanded") e->push_back(value != FALSE);
                               }),
                               &events);
  EXPECT_EQ(atk_object_get_role(Accessible(toggle)), ATK_ROLE_TOGGLE_BUTTON);
  EXPECT_EQ(Name(toggle), "Details");
  EXPECT_TRUE(HasState(toggle, ATK_STATE_EXPANDABLE));
  EXPECT_FALSE(HasState(toggle, ATK_STATE_EXPANDED));
  // Space expands, Return collapses and the click below expands again. This gives three changes,
  // the events true, false, true, and an expanded toggle at the end.
  for (uint16_t key : {VK_SPACE, VK_RETURN}) {
    toggle->HandleKeyPress(key, {});
    toggle->HandleKeyRelease(key, {});
  }
  form.Show();
  ASSERT_TRUE(atk_action_do_action(ATK_ACTION(Accessible(toggle)), 0));
  ProcessEvents();
  EXPECT_TRUE(HasState(toggle, ATK_STATE_EXPANDED));
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(events, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(atk_object_get_role(Accessible(view)), ATK_ROLE_TEXT);
  // The accessible text keeps the line break and the markup characters as set, while drawing
  // splits at the break and leaves it out of both lines.
  EXPECT_EQ(Text(view), "one\r\ntwo <b>three</b>");
  EXPECT_EQ(DrawnTexts(view), (std::vector<std::string>{"one", "two <b>three</b>"}));
}
