// The native GTK+ 2 prompt, shown for real and answered from inside its
// modal loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcl/dialogs.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/interfaces/gtk2-gtk3/gtkint.h"
#include "lcl/support/debuglog.h"
#include "lcl/text/utf8text.h"
#include "support/message_dialog_driver.h"
#include "support/modal_helper.h"
#include "support/resource_strings.h"

// Xlib last: its macros must not reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace {

using TSteps = std::vector<TMessageDialogScript::TStep>;

const std::string kReplacementChar = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// Runs each prompt together with a script of steps. The prompt blocks in its modal loop, so a test
// reads the dialog and answers it from a step, keeps what it saw in local variables and compares
// after the prompt has returned.
class Gtk2Prompt : public testing::Test {
 protected:
  // Takes back the translations a test has installed, also when an assertion has ended it early.
  ~Gtk2Prompt() override { ResetResourceStrings(); }

  // Calls `show` (which runs a prompt) while the steps answer it.
  template <class F>
  auto Answering(TSteps steps, F show) {
    // The script has to exist before show is called, because nothing after that call runs until
    // the dialog is answered.
    TMessageDialogScript script(std::move(steps));
    auto result = show();
    // Checks the script as well as the answer: a dialog that closed too early leaves steps over,
    // and one that no step could close was ended by the script itself.
    EXPECT_TRUE(script.AllStepsRan());
    EXPECT_FALSE(script.Stuck()) << "the dialog had to be ended by force";
    return result;
  }

  // The default is an index into the requested list, not a button identifier. The escape value is
  // the answer to a close request, with 0 meaning that none is given. The layer can be replaced,
  // for tests that build their own.
  int32_t Prompt(TSteps steps, const std::vector<int32_t>& buttons, int32_t defaultIndex, int32_t escape,
                 const std::string& caption = "Caption", const std::string& message = "Message",
                 int32_t type = idDialogInfo, TWidgetSet* layer = WidgetSet) {
    return Answering(std::move(steps), [&] {
      return layer->PromptUser(caption, message, type, buttons.data(), static_cast<int32_t>(buttons.size()),
                               defaultIndex, escape);
    });
  }
};

void ClickOK(GtkWidget* d) { ClickButtonWithModalResult(d, idButtonOK); }

// Keeps the order of the list, so the result can be compared with the request.
std::vector<int> ModalResults(const std::vector<TDialogButtonInfo>& buttons) {
  std::vector<int> ids;
  for (const auto& b : buttons) ids.push_back(b.ModalResult);
  return ids;
}

TEST_F(Gtk2Prompt, YesNoShowsStockButtonsNoLeftOfYesWithYesDefault) {
  std::vector<TDialogButtonInfo> buttons;
  // Starts at a value that differs from 0, which stands for a dialog without a fallback answer.
  int dialogFallback = -1;
  std::string title;
  // Everything is read before Escape is pressed, as the dialog doesn't outlast its answer.
  const TModalResult mr = Answering({[&](GtkWidget* d) {
                                      buttons = DialogButtons(d);
                                      dialogFallback = DialogModalResult(d);
                                      title = DialogTitle(d);
                                      PressEscape(d);
                                    }},
                                    [] {
                                      return MessageDlg("Go on?", mtConfirmation, MsgDlgButtons({mbYes, mbNo}), 0);
                                    });
  // MessageDlg answers Escape with mrCancel even though the dialog has no Cancel button.
  EXPECT_EQ(mr, mrCancel);
  ASSERT_EQ(buttons.size(), 2u);
  // Listed in request order; added (and laid out left to right) No first.
  EXPECT_EQ(buttons[0].Label, "gtk-yes");
  EXPECT_EQ(buttons[1].Label, "gtk-no");
  EXPECT_TRUE(buttons[0].IsStockItem);
  EXPECT_EQ(ModalResults(buttons), (std::vector<int>{idButtonYes, idButtonNo}));
  EXPECT_EQ(buttons[0].Response, GTK_RESPONSE_YES);
  EXPECT_EQ(buttons[1].Response, GTK_RESPONSE_NO);
  EXPECT_TRUE(buttons[0].IsDefault);
  EXPECT_FALSE(buttons[1].IsDefault);
  // The position on screen is the reverse of the request: Yes was asked for first and stands to
  // the right.
  EXPECT_LT(buttons[1].X, buttons[0].X);
  // The default button also names the dialog's own answer to a close request, as long as no Cancel
  // follows it.
  EXPECT_EQ(dialogFallback, idButtonYes);
  EXPECT_EQ(title, "Confirmation");
}

TEST_F(Gtk2Prompt, EveryWayOfAnsweringGivesItsModalResult) {
  // The default differs by set: Enter gives Yes on Yes/No, OK on OK/Cancel and Retry on
  // Abort/Retry/Ignore. An empty set still gets an OK answer, and Help ends the prompt with
  // mrNone.
  const struct {
    const char* what;
    TMsgDlgButtons set;
    std::function<void(GtkWidget*)> action;
    TModalResult result;
  } cases[] = {
      {"Escape on Yes/No", MsgDlgButtons({mbYes, mbNo}), PressEscape, mrCancel},
      {"close box on Yes/No", MsgDlgButtons({mbYes, mbNo}), ClickCloseBox, mrCancel},
      {"Enter on Yes/No", MsgDlgButtons({mbYes, mbNo}), PressEnter, mrYes},
      {"No clicked", MsgDlgButtons({mbYes, mbNo}), [](GtkWidget* d) { ClickButtonWithModalResult(d, idButtonNo); },
       mrNo},
      {"Cancel clicked", MsgDlgButtons({mbOK, mbCancel}),
       [](GtkWidget* d) { ClickButtonWithModalResult(d, idButtonCancel); }, mrCancel},
      {"Enter on OK/Cancel", MsgDlgButtons({mbOK, mbCancel}), PressEnter, mrOK},
      {"Help clicked", MsgDlgButtons({mbHelp}), [](GtkWidget* d) { ClickButtonWithModalResult(d, idButtonHelp); },
       mrNone},
      {"Enter on the empty set", NoMsgDlgButtons, PressEnter, mrOK},
      {"Enter on Abort/Retry/Ignore", MsgDlgButtons({mbAbort, mbRetry, mbIgnore}), PressEnter, mrRetry},
      {"Close clicked", MsgDlgButtons({mbHelp, mbClose}),
       [](GtkWidget* d) { ClickButtonWithModalResult(d, idButtonClose); }, mrClose},
      {"Yes to all clicked", AllMsgDlgButtons, [](GtkWidget* d) { ClickButtonWithModalResult(d, idButtonYesToAll); },
       mrYesToAll},
      {"Escape on all twelve", AllMsgDlgButtons, PressEscape, mrCancel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The action is the only step, so each one has to close the dialog by itself.
    EXPECT_EQ(Answering({c.action}, [&] { return MessageDlg("cap", "m", mtWarning, c.set, 0); }), c.result);
  }
}

TEST_F(Gtk2Prompt, OkCancelAddsCancelFirstAndNamesCancelForTheCloseRequest) {
  std::vector<TDialogButtonInfo> buttons;
  int dialogFallback = 0;
  Answering({[&](GtkWidget* d) {
              buttons = DialogButtons(d);
              dialogFallback = DialogModalResult(d);
              ClickButtonWithModalResult(d, idButtonCancel);
            }},
            [] {
              return MessageDlg("m", mtInformation, MsgDlgButtons({mbOK, mbCancel}), 0);
            });
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].Label, "gtk-ok");
  EXPECT_TRUE(buttons[0].IsDefault);
  EXPECT_EQ(buttons[1].Label, "gtk-cancel");
  EXPECT_LT(buttons[1].X, buttons[0].X);
  // Cancel comes after the default OK in the request, so it names the close answer.
  EXPECT_EQ(dialogFallback, idButtonCancel);
}

TEST_F(Gtk2Prompt, AllTwelveButtonsWithStockItemsAndConvertedCaptions) {
  std::vector<TDialogButtonInfo> buttons;
  Answering({[&](GtkWidget* d) {
              buttons = DialogButtons(d);
              ClickButtonWithModalResult(d, idButtonAbort);
            }},
            [] { return MessageDlg("m", mtWarning, AllMsgDlgButtons, 0); });
  // Buttons with a stock item carry its identifier as label. The others show their caption with
  // the access key marked by an underscore, the way GTK writes it. The responses are all
  // different, so each one identifies its button.
  const struct {
    int id;
    const char* label;
    bool stock;
    gint response;
  } expected[] = {
      {idButtonYes, "gtk-yes", true, GTK_RESPONSE_YES},
      {idButtonNo, "gtk-no", true, GTK_RESPONSE_NO},
      {idButtonOK, "gtk-ok", true, GTK_RESPONSE_OK},
      {idButtonCancel, "gtk-cancel", true, GTK_RESPONSE_CANCEL},
      {idButtonAbort, "Abort", false, GTK_RESPONSE_REJECT},
      {idButtonRetry, "_Retry", false, -12},
      {idButtonIgnore, "_Ignore", false, -13},
      {idButtonAll, "_All", false, -10},
      {idButtonNoToAll, "No to all", false, -14},
      {idButtonYesToAll, "Yes to _All", false, -3},
      {idButtonHelp, "gtk-help", true, GTK_RESPONSE_HELP},
      {idButtonClose, "gtk-close", true, GTK_RESPONSE_CLOSE},
  };
  // An assertion, because the loop below uses one index for both lists.
  ASSERT_EQ(buttons.size(), std::size(expected));
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(expected[i].label);
    EXPECT_EQ(buttons[i].ModalResult, expected[i].id);
    EXPECT_EQ(buttons[i].Label, expected[i].label);
    EXPECT_EQ(buttons[i].IsStockItem, expected[i].stock);
    EXPECT_TRUE(buttons[i].UseUnderline);
    EXPECT_EQ(buttons[i].Response, expected[i].response);
    // With all twelve requested, Yes is the one default.
    EXPECT_EQ(buttons[i].IsDefault, expected[i].id == idButtonYes);
  }
}

TEST_F(Gtk2Prompt, TitleAndIconFollowTheDialogIdentifier) {
  // The first four identifiers have an icon and a title of their own. The remaining ones, 0
  // included, fall back to the information icon and an empty title.
  const struct {
    int32_t type;
    GtkMessageType messageType;
    const char* defaultTitle;
  } cases[] = {
      {idDialogWarning, GTK_MESSAGE_WARNING, "Warning"},
      {idDialogError, GTK_MESSAGE_ERROR, "Error"},
      {idDialogInfo, GTK_MESSAGE_INFO, "Information"},
      {idDialogConfirm, GTK_MESSAGE_QUESTION, "Confirmation"},
      {idDialogBase, GTK_MESSAGE_INFO, ""},
      {idDialogShield, GTK_MESSAGE_INFO, ""},
      {0, GTK_MESSAGE_INFO, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // A caption that is given wins over the default title, while the icon depends on the
    // identifier alone.
    for (const std::string caption : {"", "My caption"}) {
      std::string title;
      // No case expects this value, so a step that failed to read the type would show.
      GtkMessageType messageType = GTK_MESSAGE_OTHER;
      Prompt({[&](GtkWidget* d) {
               title = DialogTitle(d);
               messageType = DialogMessageType(d);
               ClickOK(d);
             }},
             {idButtonOK}, 0, idButtonCancel, caption, "m", c.type);
      EXPECT_EQ(title, caption.empty() ? c.defaultTitle : caption);
      EXPECT_EQ(messageType, c.messageType);
    }
  }
}

TEST_F(Gtk2Prompt, TitlesFollowTranslations) {
  // An empty optional leaves a text as it is, so only the error title changes.
  TranslateResourceStrings([](const std::string& key) -> std::optional<std::string> {
    if (key == "lclstrconsts.rsmterror") return "Errore";
    return std::nullopt;
  });
  std::string title;
  Prompt({[&](GtkWidget* d) {
           title = DialogTitle(d);
           ClickOK(d);
         }},
         {idButtonOK}, 0, idButtonCancel, "", "m", idDialogError);
  EXPECT_EQ(title, "Errore");
}

TEST_F(Gtk2Prompt, MessageIsShownLiterally) {
  // The text holds tags, a bare ampersand and a ready-made entity. If it were read as markup the
  // tags would vanish and the entity would shrink to one character.
  const std::string message = "<b>1 & 2</b> &amp; <i>x</i> \"q\" 'a'\nsecond line";
  std::string shown;
  Prompt({[&](GtkWidget* d) {
           shown = DialogMessageText(d);
           ClickOK(d);
         }},
         {idButtonOK}, 0, idButtonCancel, "c", message);
  EXPECT_EQ(shown, message);
}

TEST_F(Gtk2Prompt, TranslatedCaptionReplacesTheStockItem) {
  TranslateResourceStrings([](const std::string& key) -> std::optional<std::string> {
    // A single ampersand marks the access key and becomes an underscore; the doubled one in the
    // next caption is a literal ampersand and is shown once.
    if (key == "lclstrconsts.rsmbok") return "&Bene";
    if (key == "lclstrconsts.rsmbcancel") return "Annulla && esci";
    return std::nullopt;
  });
  std::vector<TDialogButtonInfo> buttons;
  const int32_t answer = Prompt({[&](GtkWidget* d) {
                                  buttons = DialogButtons(d);
                                  PressEnter(d);
                                }},
                                {idButtonOK, idButtonCancel, idButtonNo}, 0, idButtonCancel);
  EXPECT_EQ(answer, idButtonOK);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(buttons[0].Label, "_Bene");
  EXPECT_EQ(buttons[1].Label, "Annulla & esci");
  // The No caption isn't translated, so its button keeps the stock item while its neighbours have
  // lost theirs.
  EXPECT_EQ(buttons[2].Label, "gtk-no");
}

TEST_F(Gtk2Prompt, DefaultIndexOutsideTheListMeansNoDefault) {
  // The list has two buttons, so 2 is the first index past its end. Such an index is accepted and
  // simply marks nothing.
  for (int32_t defaultIndex : {-1, 2, 100}) {
    SCOPED_TRACE(defaultIndex);
    std::vector<TDialogButtonInfo> buttons;
    int dialogFallback = -1;
    const int32_t answer = Prompt({[&](GtkWidget* d) {
                                    buttons = DialogButtons(d);
                                    dialogFallback = DialogModalResult(d);
                                    ClickCloseBox(d);
                                  }},
                                  {idButtonYes, idButtonNo}, defaultIndex, idButtonCancel);
    // The escape value is returned as given, although the list has no Cancel button.
    EXPECT_EQ(answer, idButtonCancel);
    for (const auto& b : buttons) EXPECT_FALSE(b.IsDefault);
    // Neither a default nor a Cancel button is there to name a fallback.
    EXPECT_EQ(dialogFallback, 0);
  }
}

TEST_F(Gtk2Prompt, CloseRequestWithoutEscapeAnswerTakesTheDialogsFallback) {
  // With escape 0 the fallback decides, and the later of the default and Cancel in the request
  // sets it. In Yes (default), No, Cancel that is Cancel; in Cancel, Retry (default) it is Retry.
  const struct {
    const char* what;
    std::vector<int32_t> buttons;
    int32_t defaultIndex;
    void (*close)(GtkWidget*);
    int32_t answer;
  } cases[] = {
      {"Yes default, No, Cancel; Escape", {idButtonYes, idButtonNo, idButtonCancel}, 0, PressEscape, idButtonCancel},
      {"Yes default, No, Cancel; close box",
       {idButtonYes, idButtonNo, idButtonCancel},
       0,
       ClickCloseBox,
       idButtonCancel},
      {"Cancel, Retry default; close box", {idButtonCancel, idButtonRetry}, 1, ClickCloseBox, idButtonRetry},
      {"Cancel, Retry default; Escape", {idButtonCancel, idButtonRetry}, 1, PressEscape, idButtonRetry},
      {"Yes, No default; Escape", {idButtonYes, idButtonNo}, 1, PressEscape, idButtonNo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Prompt({c.close}, c.buttons, c.defaultIndex, 0), c.answer);
  }
}

TEST_F(Gtk2Prompt, CloseRequestWithNoAnswerIsRefusedUntilAButtonIsPressed) {
  TDebugLogCapture log;
  bool shownAfterCloseBox = false, shownAfterEscape = false;
  // With no default, no Cancel and escape 0 a close request has no answer. The dialog must then
  // stay open, and each following step runs on the same dialog and finds it still mapped.
  const int32_t answer = Prompt({
                                    ClickCloseBox,
                                    [&](GtkWidget* d) {
                                      shownAfterCloseBox = gtk_widget_get_mapped(d);
                                      PressEscape(d);
                                    },
                                    [&](GtkWidget* d) {
                                      shownAfterEscape = gtk_widget_get_mapped(d);
                                      ClickButtonWithModalResult(d, idButtonNo);
                                    },
                                },
                                {idButtonYes, idButtonNo}, -1, 0);
  EXPECT_TRUE(shownAfterCloseBox);
  EXPECT_TRUE(shownAfterEscape);
  EXPECT_EQ(answer, idButtonNo);
  // One line per refused request: the close box and Escape.
  EXPECT_EQ(log.Text(), "Do not close !!!\nDo not close !!!\n");
}

TEST_F(Gtk2Prompt, APromptWithoutButtonsCanAlwaysBeClosed) {
  // Nothing to press: refusing the close would leave the user stuck.
  const std::vector<std::vector<int32_t>> requests = {{}, {0}, {99, -1}};
  for (const auto& buttons : requests) {
    for (auto close : {ClickCloseBox, PressEscape}) {
      TDebugLogCapture log;
      // The answer is 0 because there is neither an escape value nor a fallback.
      EXPECT_EQ(Prompt({close}, buttons, 0, 0), 0);
      // The close was accepted at once, so no refusal was logged.
      EXPECT_EQ(log.Text(), "");
    }
  }
}

TEST_F(Gtk2Prompt, UnknownIdentifiersAddNoButtonAndLeaveTheOthersTagged) {
  std::vector<TDialogButtonInfo> buttons;
  const int32_t answer = Prompt({[&](GtkWidget* d) {
                                  buttons = DialogButtons(d);
                                  PressEnter(d);
                                }},
                                {idButtonOK, 99, idButtonCancel, idButtonOpen}, 2, 0);
  EXPECT_EQ(ModalResults(buttons), (std::vector<int>{idButtonOK, idButtonCancel}));
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_TRUE(buttons[1].IsDefault);
  EXPECT_EQ(answer, idButtonCancel);
}

TEST_F(Gtk2Prompt, InvalidUtf8IsShownWithReplacementCharacters) {
  TranslateResourceStrings([](const std::string& key) -> std::optional<std::string> {
    if (key == "lclstrconsts.rsmbretry") return "&R\xE9try";
    if (key == "lclstrconsts.rsmbno") return "N\xFF";
    return std::nullopt;
  });
  // The length is given because the text contains a zero byte, at which a plain C string would
  // end. Counting it, the text has 13 bytes.
  const std::string message("caf\xC3 <\xFE> \0end", 13);
  std::string shown, title;
  std::vector<TDialogButtonInfo> buttons;
  const int32_t answer = Prompt({[&](GtkWidget* d) {
                                  shown = DialogMessageText(d);
                                  title = DialogTitle(d);
                                  buttons = DialogButtons(d);
                                  ClickButtonWithModalResult(d, idButtonRetry);
                                }},
                                {idButtonRetry, idButtonNo}, 0, idButtonCancel, "Bad \x80 title", message);
  EXPECT_EQ(answer, idButtonRetry);
  // Each bad byte is replaced on its own: the lead byte 0xC3 lacks its second byte, yet the space
  // after it is kept. The zero byte is replaced too, so the text behind it isn't cut off.
  EXPECT_EQ(shown, "caf" + kReplacementChar + " <" + kReplacementChar + "> " + kReplacementChar + "end");
  EXPECT_EQ(title, "Bad " + kReplacementChar + " title");
  ASSERT_EQ(buttons.size(), 2u);
  // The access key is still converted in a caption that needed a repair.
  EXPECT_EQ(buttons[0].Label, "_R" + kReplacementChar + "try");
  EXPECT_EQ(buttons[1].Label, "N" + kReplacementChar);
}

// ---- Steps and rules of the layer ----

TEST(Gtk2PromptSteps, ValidUtf8KeepsValidTextAndReplacesTheRest) {
  EXPECT_EQ(ValidUtf8("plain"), "plain");
  EXPECT_EQ(ValidUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
  // A sequence cut off at the end of the text gives one replacement character.
  EXPECT_EQ(ValidUtf8("a\xC3"), "a" + kReplacementChar);
  // Zero is valid UTF-8 but would end the string for GTK, so it is replaced as well.
  EXPECT_EQ(ValidUtf8(std::string("a\0b", 3)), "a" + kReplacementChar + "b");
  EXPECT_EQ(ValidUtf8(""), "");
}

// ---- Desktop widget, active window and capture ----

// Announces a window manager by name on the root window, as one would.
class TFakeWindowManager {
 public:
  // Borrows GDK's connection and therefore doesn't close it. By convention the root window names a
  // check window, which names itself in the same property and carries the manager's name.
  explicit TFakeWindowManager(const std::string& name) : FDisplay(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())) {
    const Window root = DefaultRootWindow(FDisplay);
    // A tiny window that is not mapped; it exists only to hold the properties.
    FCheck = XCreateSimpleWindow(FDisplay, root, -10, -10, 1, 1, 0, 0, 0);
    const Atom check = XInternAtom(FDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    // Xlib takes 32-bit items as an array of long, whatever the size of long, and a Window has
    // that type's size, so its address can be passed directly.
    XChangeProperty(FDisplay, root, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&FCheck), 1);
    XChangeProperty(FDisplay, FCheck, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&FCheck), 1);
    // The name is passed with its length in bytes, so an empty one gives an empty property and not
    // a missing one.
    XChangeProperty(FDisplay, FCheck, XInternAtom(FDisplay, "_NET_WM_NAME", False),
                    XInternAtom(FDisplay, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
    XSync(FDisplay, False);
  }
  ~TFakeWindowManager() {
    // The root property goes first, so it doesn't name a window that is already destroyed.
    XDeleteProperty(FDisplay, DefaultRootWindow(FDisplay), XInternAtom(FDisplay, "_NET_SUPPORTING_WM_CHECK", False));
    XDestroyWindow(FDisplay, FCheck);
    XSync(FDisplay, False);
  }

 private:
  Display* FDisplay;
  Window FCheck;
};

TEST_F(Gtk2Prompt, NoDesktopWidgetWithoutKWin) {
  {
    // A layer of its own, because the window manager is looked at in AppInit and the shared one
    // was set up before.
    TGtkWidgetSet layer;
    layer.AppInit();
    EXPECT_EQ(GtkOf(layer.GetDesktopWidget()), nullptr) << "no window manager";
  }
  // The whole name has to match: a suffix or a trailing space is enough to rule it out.
  for (const char* name : {"Metacity", "kwin_x11", "kwin ", ""}) {
    // Declared before the layer, so the name is announced when AppInit runs.
    TFakeWindowManager wm(name);
    TGtkWidgetSet layer;
    layer.AppInit();
    EXPECT_EQ(GtkOf(layer.GetDesktopWidget()), nullptr) << name;
  }
}

TEST_F(Gtk2Prompt, UnderKWinInAnyCaseTheDesktopWidgetExists) {
  // Letter case doesn't matter, unlike the extra characters in the test above.
  for (const char* name : {"kwin", "KWIN"}) {
    TFakeWindowManager wm(name);
    TGtkWidgetSet layer;
    layer.AppInit();
    EXPECT_NE(GtkOf(layer.GetDesktopWidget()), nullptr) << name;
  }
}

TEST_F(Gtk2Prompt, UnderKWinTheDesktopWidgetParentsThePrompt) {
  TFakeWindowManager wm("KWin");
  TGtkWidgetSet layer;
  layer.AppInit();
  GtkWidget* desktop = GtkOf(layer.GetDesktopWidget());
  ASSERT_NE(desktop, nullptr);
  EXPECT_TRUE(GTK_IS_WINDOW(desktop));
  // The widget only serves as a parent and is not shown itself.
  EXPECT_FALSE(gtk_widget_get_visible(desktop));
  gint w = 0, h = 0;
  gtk_window_get_default_size(GTK_WINDOW(desktop), &w, &h);
  EXPECT_EQ(w, 1);
  EXPECT_EQ(h, 1);
  // A second AppInit must keep the widget, since dialogs may already refer to it as their parent.
  layer.AppInit();
  EXPECT_EQ(GtkOf(layer.GetDesktopWidget()), desktop);

  GtkWindow* parent = nullptr;
  // The parent is read while the dialog is open and compared afterwards as a bare pointer, which
  // the layer keeps valid.
  Prompt({[&](GtkWidget* d) {
           parent = gtk_window_get_transient_for(GTK_WINDOW(d));
           ClickOK(d);
         }},
         {idButtonOK}, 0, idButtonCancel, "c", "m", idDialogInfo, &layer);
  EXPECT_EQ(parent, GTK_WINDOW(desktop));
}

TEST_F(Gtk2Prompt, WithoutADesktopWidgetThePromptHasNoParent) {
  // Starts as true, so the check fails if the step doesn't run.
  bool hasParent = true;
  Prompt({[&](GtkWidget* d) {
           hasParent = gtk_window_get_transient_for(GTK_WINDOW(d)) != nullptr;
           ClickOK(d);
         }},
         {idButtonOK}, 0, idButtonCancel);
  EXPECT_FALSE(hasParent);
}

TEST(Gtk2Layer, ReleaseCaptureEndsThePointerGrabButKeepsModalGrabs) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show(window);
  // The server refuses a grab on a window it has not mapped yet.
  ASSERT_TRUE(WaitFor([&] { return gdk_window_is_viewable(gtk_widget_get_window(window)); }, 2000));
  // This grab is held by the X server, while gtk_grab_add below only steers events inside the
  // program. ReleaseCapture must end the first and leave the second, on which modal dialogs rely.
  ASSERT_EQ(gdk_pointer_grab(gtk_widget_get_window(window), FALSE, GDK_BUTTON_RELEASE_MASK, nullptr, nullptr,
                             GDK_CURRENT_TIME),
            GDK_GRAB_SUCCESS);
  gtk_grab_add(window);
  WidgetSet->ReleaseCapture();
  // GDK forgets the grab once it has seen the server's answer.
  EXPECT_TRUE(WaitFor([] { return !gdk_display_pointer_is_grabbed(gdk_display_get_default()); }, 2000));
  EXPECT_EQ(gtk_grab_get_current(), window);
  // The grab list is shared by the whole program, so the entry is removed before the window goes.
  gtk_grab_remove(window);
  gtk_widget_destroy(window);
}

TEST(Gtk2Layer, ActiveWindowIsTheVisibleFocusedTopLevel) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show(window);
  // Asks for the focus directly, and the answer comes as an event, hence the wait on the next
  // line.
  gdk_window_focus(gtk_widget_get_window(window), GDK_CURRENT_TIME);
  EXPECT_TRUE(WaitFor([&] { return gtk_window_is_active(GTK_WINDOW(window)); }, 2000));
  EXPECT_EQ(GtkOf(WidgetSet->GetActiveWindow()), window);
  gtk_widget_hide(window);
  // Asked right after hiding, with no wait for a focus event in between, so the layer can't go by
  // the focus alone and has to look at visibility too.
  EXPECT_EQ(GtkOf(WidgetSet->GetActiveWindow()), nullptr);
  gtk_widget_destroy(window);
}

}  // namespace
