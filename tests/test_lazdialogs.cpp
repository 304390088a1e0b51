// The custom-drawn message dialog on the test display: its layout from
// measured text, the result each way of closing it gives, keyboard focus and
// the dialog's release.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "lcl/components/application.h"
#include "lcl/components/screen.h"
#include "lcl/controls/extctrls.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/lazdialogs.h"
#include "support/gdk_input.h"
#include "support/modal_helper.h"
#include "support/resource_image.h"
#include "support/screen_facts.h"

namespace {

// A result no button gives: the dialog had to be ended by the safety net.
constexpr TModalResult kStuck = 99;

// Plain values copied out of a button, so they can still be compared once the dialog is gone. The
// defaulted comparison lets a whole row be checked against ExpectedRow in one step.
struct TSeenButton {
  std::string Caption;
  int Left, Top, Width, Height;
  bool operator==(const TSeenButton&) const = default;
};

// GoogleTest prints the elements of a failed vector comparison with this. It has to stay in the
// namespace of TSeenButton to be found.
std::ostream& operator<<(std::ostream& os, const TSeenButton& b) {
  return os << '"' << b.Caption << "\" at " << b.Left << "," << b.Top << " " << b.Width << "x" << b.Height;
}

// The dialog as it stood once on screen.
struct TSeenDialog {
  std::string Caption;
  bool ImageVisible = false;
  TRect ImageBounds;
  TRect LabelBounds;
  // The message as given to the label. LabelText can differ from it by line breaks put in for
  // wrapping, or by holding only the lines in view.
  std::string LabelCaption;
  std::string LabelText;  // as drawn
  int LabelLines = 0;     // of a message that scrolls
  // Empty when the dialog has no scroll bar, so check it before reading through it.
  std::optional<TRect> ScrollBarBounds;
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<TSeenButton> Buttons;
};

// Must run while the dialog is open. It copies everything by value, because the checks are made
// after the call has returned and the dialog is due to be freed.
TSeenDialog Inspect(TLazMessageDialog& dlg) {
  TSeenDialog seen;
  seen.Caption = dlg.Caption();
  seen.ImageVisible = dlg.Image1->Visible();
  seen.ImageBounds = dlg.Image1->BoundsRect();
  seen.LabelBounds = dlg.Label1->BoundsRect();
  seen.LabelCaption = dlg.Label1->Caption();
  seen.LabelText = dlg.Label1->DisplayText();
  seen.LabelLines = dlg.Label1->LineCount();
  if (dlg.ScrollBar) seen.ScrollBarBounds = dlg.ScrollBar->BoundsRect();
  seen.Left = dlg.Left();
  seen.Top = dlg.Top();
  seen.Width = dlg.Width();
  seen.Height = dlg.Height();
  for (int i = 0; i < dlg.NumButtons; ++i) {
    const TCDButton* b = dlg.BtnList[i];
    seen.Buttons.push_back({b->Caption(), b->Left(), b->Top(), b->Width(), b->Height()});
  }
  return seen;
}

// Calls LazMessageDlg; once the dialog is modal on screen, runs `act`, which
// is expected to end it. A dialog still open two seconds later is ended with
// kStuck so that a fault fails the test instead of hanging it.
int32_t ShowDialog(const std::string& caption, const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                   const std::function<void(TLazMessageDialog&)>& act, TSeenDialog* seen = nullptr) {
  // Zero until `act` has returned, which keeps the safety net below from firing earlier.
  gint64 actedAt = 0;
  // Both answers have to exist before LazMessageDlg is called, since that call does not return
  // until the dialog ends. The pointer is tested first because the condition may be asked before
  // there is a dialog.
  TModalAnswer answer([] { return LazMessageDialog && WhenModal(LazMessageDialog)(); },
                      [&] {
                        // Taken before `act`, which usually clicks a button and so ends the
                        // dialog.
                        if (seen) *seen = Inspect(*LazMessageDialog);
                        act(*LazMessageDialog);
                        actedAt = g_get_monotonic_time();
                      });
  // The monotonic clock counts microseconds, so 2000000 is the two seconds. They run from the end
  // of `act`; time spent inside it does not count.
  TModalAnswer safety([&] { return actedAt && g_get_monotonic_time() > actedAt + 2000000; },
                      [] { LazMessageDialog->SetModalResult(kStuck); }, 30000);
  const int32_t result = LazMessageDlg(caption, msg, type, buttons, 0);
  EXPECT_TRUE(answer.Done()) << "the dialog never showed";
  return result;
}

// Text widths in the dialog's font (the theme's default font, which the
// dialog's static text inherits), measured independently of the dialog.
int TextWidth(const std::string& s) {
  // One pixel is enough, as the canvas only measures and is never drawn on. Being a local static,
  // it is created at the first call and not at program start.
  static TImageCanvas canvas(1, 1);
  return canvas.TextExtent(s).cx;
}

// The row the layout rule gives for these captions.
std::vector<TSeenButton> ExpectedRow(const std::vector<std::string>& captions) {
  // Holds for a message one line high: the top of 68 is the image's bottom edge at 58 plus 10. Yes
  // and No, both narrow, land at 10 and at 10 + 75 + 8 = 93.
  std::vector<TSeenButton> row;
  int pos = 10;
  for (const std::string& c : captions) {
    // A caption up to 43 pixels wide gets the minimum of 75; one of 60 pixels gets 92.
    const int width = std::max(75, TextWidth(c) + 16 + 16);
    row.push_back({c, pos, 68, width, 25});
    pos += width + 8;
  }
  return row;
}
// Also used on text with line breaks, where it gives the height of all the lines together.
int TextHeight(const std::string& s) {
  static TImageCanvas canvas(1, 1);
  return canvas.TextExtent(s).cy;
}

// Three quarters of the test display's 1280 x 1024 work area.
constexpr TSize kReadable{960, 768};

// Includes the gap of 8 after the last button, to which the dialog adds its margin of 10. For Yes
// and No that is 93 + 75 + 8 = 176, and a dialog 186 wide. The row must not be empty.
int RowEnd(const std::vector<TSeenButton>& row) { return row.back().Left + row.back().Width + 8; }

// Goes through the button's GTK widget, so the click takes the same way through the toolkit layer
// as the user's.
void Click(TCDButton* b) { SendClick(GtkOf(b->Widget())); }

// Collects the warnings and criticals one library logs while it lives.
class TLogCatcher {
 public:
  // GLib keeps `this` as the handler's data, so the object must stay where it is until it is
  // destroyed. The domain pointer is stored, not copied, and must live as long; a string literal
  // does.
  explicit TLogCatcher(const char* domain) : FDomain(domain) {
    FHandler = g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL), &Catch, this);
  }
  // Without this GLib would go on calling Catch with a pointer to a dead object. Removal needs
  // both the domain and the id that g_log_set_handler returned.
  ~TLogCatcher() { g_log_remove_handler(FDomain, FHandler); }
  std::vector<std::string> Messages;

 private:
  static void Catch(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<TLogCatcher*>(self)->Messages.push_back(message);
  }
  const char* FDomain;
  guint FHandler;
};

// In the order the dialog creates its buttons, so an index here is also one into BtnList: 6 is OK.
// Keep it in step with kAllResults, which is read with the same index.
const std::vector<std::string> kAllCaptions = {"Help", "Yes",   "Yes to All", "No",     "No to all", "All",
                                               "OK",   "Retry", "Ignore",     "Cancel", "Abort",     "Close"};
// mrNone at Help marks the button whose click leaves the dialog open; the result test branches on
// it.
const std::vector<TModalResult> kAllResults = {mrNone, mrYes,   mrYesToAll, mrNo,     mrNoToAll, mrAll,
                                               mrOK,   mrRetry, mrIgnore,   mrCancel, mrAbort,   mrClose};

}  // namespace

// ---- layout

TEST(LazDialogLayout, WarningWithYesAndNo) {
  const std::string msg = "Sure?";
  // The fixed numbers below hold only if both captions fit the minimum button width and the
  // message ends before the row does, at 176. With another font these stop the test with a clear
  // cause.
  ASSERT_LE(TextWidth("Yes") + 32, 75);
  ASSERT_LE(TextWidth("No") + 32, 75);
  ASSERT_LT(66 + TextWidth(msg), 176) << "the message is meant to be shorter than the row";
  TSeenDialog seen;
  TFormStyle style = fsNormal;
  TPosition position = poDesigned;
  int labelMeasure = 0;
  const int32_t mr = ShowDialog(
      "", msg, mtWarning, MsgDlgButtons({mbNo, mbYes}),
      [&](TLazMessageDialog& d) {
        // Read here because these come from the live dialog, which must not be touched after the
        // call.
        style = d.FormStyle();
        position = d.Position();
        labelMeasure = d.Label1->Canvas().TextExtent(msg).cx;
        // Index 1 is No: the set names mbNo first, but the buttons follow the dialog's fixed
        // order, in which Yes comes earlier.
        Click(d.BtnList[1]);
      },
      &seen);
  EXPECT_EQ(mr, mrNo);
  EXPECT_EQ(seen.Caption, "Warning");
  EXPECT_TRUE(seen.ImageVisible);
  EXPECT_EQ(seen.ImageBounds, (TRect{10, 10, 58, 58}));
  EXPECT_EQ(labelMeasure, TextWidth(msg)) << "the dialog measures in the font the test assumes";
  // The text starts 8 pixels right of the image, 58 + 8 = 66, and the label is 20 high.
  EXPECT_EQ(seen.LabelBounds, (TRect{66, 10, 66 + TextWidth(msg), 30}));
  EXPECT_EQ(seen.LabelCaption, msg);
  EXPECT_EQ(seen.Buttons, (std::vector<TSeenButton>{{"Yes", 10, 68, 75, 25}, {"No", 93, 68, 75, 25}}));
  EXPECT_EQ(seen.Width, 186);
  // Button top 68, button height 25 and the bottom margin of 10.
  EXPECT_EQ(seen.Height, 103);
  EXPECT_EQ(style, fsStayOnTop);
  // Placed by the rule of every dialog, over the main window or in the
  // middle of the work area, and inside it.
  EXPECT_EQ(position, poDesigned);
  const TRect area = Screen->WorkAreaRect();
  EXPECT_GE(seen.Left, area.Left);
  EXPECT_GE(seen.Top, area.Top);
  EXPECT_LE(seen.Left + seen.Width, area.Right);
  EXPECT_LE(seen.Top + seen.Height, area.Bottom);
}

TEST(LazDialogLayout, AllTwelveButtonsInTheirFixedOrder) {
  TSeenDialog seen;
  ShowDialog(
      "", "Short", mtConfirmation, AllMsgDlgButtons, [](TLazMessageDialog& d) { Click(d.BtnList[6]); }, &seen);
  const auto row = ExpectedRow(kAllCaptions);
  ASSERT_GT(TextWidth("Yes to All") + 32, 75) << "one caption is meant to be wider than the minimum";
  EXPECT_EQ(seen.Buttons, row);
  EXPECT_EQ(seen.Width, RowEnd(row) + 10) << "the row plus 18 pixels after the last button";
  EXPECT_EQ(seen.Height, 103);
  EXPECT_EQ(seen.Caption, "Confirmation");
}

TEST(LazDialogLayout, LongMessageSetsTheWidth) {
  const std::string msg(60, 'm');
  TSeenDialog seen;
  ShowDialog(
      "", msg, mtError, MsgDlgButtons({mbOK}), [](TLazMessageDialog& d) { Click(d.BtnList[0]); }, &seen);
  // 93 is where the row ends with OK alone, 10 + 75 + 8. The message has to reach beyond it, or
  // the row would set the width.
  ASSERT_GT(66 + TextWidth(msg), 93);
  ASSERT_LE(66 + TextWidth(msg) + 10, kReadable.cx) << "the message is meant to fit on one line";
  EXPECT_EQ(seen.LabelBounds, (TRect{66, 10, 66 + TextWidth(msg), 30}));
  EXPECT_EQ(seen.LabelText, msg);
  EXPECT_EQ(seen.Width, 66 + TextWidth(msg) + 10);
  EXPECT_EQ(seen.Height, 103);
}

TEST(LazDialogLayout, CustomTypeHasNoImageAndTheApplicationNameAsCaption) {
  // Once through the overload that takes a caption, given an empty one, and once through the
  // overload without that parameter. Both must give the same dialog.
  for (bool overload : {false, true}) {
    TSeenDialog seen;
    bool hasPicture = true;
    const auto act = [&](TLazMessageDialog& d) {
      hasPicture = !d.Image1->Picture().Empty();
      Click(d.BtnList[0]);
    };
    if (overload) {
      // ShowDialog calls the overload with a caption, so the other one needs an answer of its own,
      // set up before the call.
      TModalAnswer answer([] { return LazMessageDialog && WhenModal(LazMessageDialog)(); },
                          [&] {
                            seen = Inspect(*LazMessageDialog);
                            act(*LazMessageDialog);
                          });
      EXPECT_EQ(LazMessageDlg("Plain", mtCustom, MsgDlgButtons({mbOK}), 0), mrOK);
    } else {
      EXPECT_EQ(ShowDialog("", "Plain", mtCustom, MsgDlgButtons({mbOK}), act, &seen), mrOK);
    }
    EXPECT_EQ(seen.Caption, "test_lazdialogs") << overload;
    EXPECT_FALSE(seen.ImageVisible);
    EXPECT_FALSE(hasPicture);
    // Without a picture the image shrinks to a width of 8 but keeps its height of 48. So the label
    // moves left to 18 + 8 = 26 while the buttons stay at 68 and the height at 103.
    EXPECT_EQ(seen.ImageBounds, (TRect{10, 10, 18, 58}));
    EXPECT_EQ(seen.LabelBounds.Left, 26);
    EXPECT_EQ(seen.Buttons, ExpectedRow({"OK"}));
    EXPECT_EQ(seen.Height, 103);
  }
}

TEST(LazDialogLayout, TypeGivesCaptionAndIconAndACaptionArgumentReplacesIt) {
  struct Case {
    TMsgDlgType type;
    const char* caption;
    const char* icon;
  } cases[] = {{mtWarning, "Warning", "dialog_warning"},
               {mtError, "Error", "dialog_error"},
               {mtInformation, "Information", "dialog_information"},
               {mtConfirmation, "Confirmation", "dialog_confirmation"},
               {mtCustom, "test_lazdialogs", nullptr}};
  for (const Case& c : cases) {
    // The empty string asks for the type's own caption; any other text must replace it and leave
    // the icon as it is.
    for (const std::string given : {"", "My own title"}) {
      TSeenDialog seen;
      bool iconMatches = false;
      ShowDialog(
          given, "Text", c.type, MsgDlgButtons({mbOK}),
          [&](TLazMessageDialog& d) {
            // mtCustom has no icon name in the table, and then the picture has to be empty.
            iconMatches = c.icon ? SameAsResourceImage(d.Image1->Picture(), c.icon) : d.Image1->Picture().Empty();
            Click(d.BtnList[0]);
          },
          &seen);
      EXPECT_EQ(seen.Caption, given.empty() ? c.caption : given) << c.caption;
      EXPECT_TRUE(iconMatches) << c.caption;
    }
  }
}

TEST(LazDialogLayout, EmptySetAndHelpAloneGetAnOKButton) {
  TSeenDialog seen;
  EXPECT_EQ(ShowDialog(
                "", "x", mtInformation, NoMsgDlgButtons, [](TLazMessageDialog& d) { Click(d.BtnList[0]); }, &seen),
            mrOK);
  EXPECT_EQ(seen.Buttons, ExpectedRow({"OK"}));
  EXPECT_EQ(seen.Buttons[0].Left, 10);

  bool stayedAfterHelp = false;
  EXPECT_EQ(ShowDialog(
                "", "x", mtInformation, MsgDlgButtons({mbHelp}),
                [&](TLazMessageDialog& d) {
                  Click(d.BtnList[0]);
                  // Lets the click take effect first; otherwise a Help button that did close the
                  // dialog could still look as if it had not.
                  DrainEvents();
                  stayedAfterHelp = (d.FormState() & fsModal) && d.ModalResult() == mrNone;
                  // The added OK comes second because Help leads the fixed order.
                  Click(d.BtnList[1]);
                },
                &seen),
            mrOK);
  EXPECT_TRUE(stayedAfterHelp);
  EXPECT_EQ(seen.Buttons, ExpectedRow({"Help", "OK"}));
}

TEST(LazDialogLayout, BitsBeyondTheTwelveButtonsAreIgnored) {
  // The twelve buttons take bits 0 to 11, so 0x1000 is the first bit beyond them. Alone it counts
  // as an empty set and gives OK; beside Help or No it must change nothing.
  struct Case {
    TMsgDlgButtons set;
    std::vector<std::string> captions;
  } cases[] = {{0x1000, {"OK"}},
               {0x80000000u | MsgDlgButtonBit(mbHelp), {"Help", "OK"}},
               {0xFFFFF000u | MsgDlgButtonBit(mbNo), {"No"}}};
  for (const Case& c : cases) {
    TSeenDialog seen;
    // Closed by the window's close box, as the buttons differ from case to case. The result
    // matters only in not being the forced one.
    EXPECT_NE(ShowDialog(
                  "", "x", mtWarning, c.set, [](TLazMessageDialog& d) { SendDelete(GtkOf(d.Widget())); }, &seen),
              kStuck);
    EXPECT_EQ(seen.Buttons, ExpectedRow(c.captions)) << std::hex << c.set;
  }
}

TEST(LazDialogLayout, ButtonIsTextWidthPlus32OrAtLeast75) {
  for (const std::string caption : {"&O", "&Acknowledge and carry on"}) {
    // The resource string is shared by the whole program. It is set before the dialog is built and
    // reset before the first ASSERT, which could leave the test early and pass the changed caption
    // on to later tests.
    rsMbOK.SetValue(caption);
    TSeenDialog seen;
    ShowDialog(
        "", "x", mtWarning, MsgDlgButtons({mbOK}), [](TLazMessageDialog& d) { Click(d.BtnList[0]); }, &seen);
    rsMbOK.Reset();
    // The leading ampersand marks the access key and is not drawn, so it must not count towards
    // the width.
    const std::string shown = caption.substr(1);
    ASSERT_EQ(seen.Buttons.size(), 1u);
    EXPECT_EQ(seen.Buttons[0].Caption, shown);
    EXPECT_EQ(seen.Buttons[0].Width, std::max(75, TextWidth(shown) + 32)) << shown;
  }
  // Makes sure the longer caption really goes beyond the minimum, so that both sides of the rule
  // are covered.
  EXPECT_GT(TextWidth("Acknowledge and carry on") + 32, 75);
}

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Line " + std::to_string(i) + (i < count ? "\n" : "");
  return text;
}

// Appends whole sentences of 45 characters, then cuts to the exact length: for 370 it builds nine,
// 405 characters, and drops 35. The text may end within a word.
std::string Sentence(size_t length) {
  std::string text;
  while (text.size() < length) text += "The quick brown fox jumps over the lazy dog. ";
  return text.substr(0, length);
}

// Equals the message only if each break took the place of exactly one space. Fit only for messages
// without line breaks of their own.
std::string Unbroken(const std::string& drawn) {
  std::string text = drawn;
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// The ellipsis is three bytes in UTF-8. The size is tested first because on a shorter string the
// subtraction would wrap round and compare would throw.
bool EndsWithEllipsis(const std::string& s) { return s.size() >= 3 && s.compare(s.size() - 3, 3, "\u2026") == 0; }

TEST(LazDialogLayout, LongMessagesAreWrappedOrScrolledInsideTheReadableSize) {
  struct Case {
    const char* name;
    std::string msg;
    bool scrolls;
  } cases[] = {
      {"370-character sentence", Sentence(370), false},
      {"5000-character word", std::string(5000, 'W'), true},
      {"200 lines", Lines(200), true},
      {"60 kB", Sentence(60000), true},
  };
  TLogCatcher gdkLog("Gdk");
  // GDK's usual answer to an X error is to end the program. The trap holds it back, so that it can
  // be reported as a failed check after the loop.
  gdk_error_trap_push();
  for (const Case& c : cases) {
    TSeenDialog seen;
    int windowWidth = 0;
    const int32_t mr = ShowDialog(
        "", c.msg, mtWarning, MsgDlgButtons({mbOK, mbCancel}),
        [&](TLazMessageDialog& d) {
          DrainEvents();
          // The size of the real window on the X server side, compared below with the width the
          // dialog believes it has.
          gdk_drawable_get_size(GtkOf(d.Widget())->window, &windowWidth, nullptr);
          EXPECT_TRUE(d.BtnList[0]->Focused()) << c.name << ": the dialog opens on its first button";
          Click(d.BtnList[0]);
        },
        &seen);
    EXPECT_EQ(mr, mrOK) << c.name;
    EXPECT_EQ(seen.LabelCaption, c.msg) << c.name << ": the caption keeps the whole message";
    EXPECT_LE(seen.Width, kReadable.cx) << c.name;
    EXPECT_LE(seen.Height, kReadable.cy) << c.name;
    EXPECT_EQ(windowWidth, seen.Width) << c.name;
    EXPECT_GT(std::count(seen.LabelText.begin(), seen.LabelText.end(), '\n'), 0) << c.name;
    EXPECT_FALSE(EndsWithEllipsis(seen.LabelText)) << c.name;
    EXPECT_EQ(seen.LabelBounds.Height(), TextHeight(seen.LabelText)) << c.name;
    // An ASSERT, because the branch below reads through the optional.
    ASSERT_EQ(seen.ScrollBarBounds.has_value(), c.scrolls) << c.name;
    if (c.scrolls) {
      // The first lines show, the bar at their right as high as they are.
      EXPECT_TRUE(c.msg.starts_with(seen.LabelText.substr(0, seen.LabelText.find('\n')))) << c.name;
      // Lines in view are the breaks plus one; a message that scrolls must have more lines than
      // that.
      EXPECT_GT(seen.LabelLines, std::count(seen.LabelText.begin(), seen.LabelText.end(), '\n') + 1) << c.name;
      EXPECT_GE(seen.LabelBounds.Width(), TextWidth(seen.LabelText)) << c.name;
      EXPECT_EQ(seen.ScrollBarBounds->Left, seen.LabelBounds.Right) << c.name;
      EXPECT_EQ(seen.ScrollBarBounds->Top, seen.LabelBounds.Top) << c.name;
      EXPECT_EQ(seen.ScrollBarBounds->Bottom, seen.LabelBounds.Bottom) << c.name;
      EXPECT_LE(seen.ScrollBarBounds->Right, seen.Width - 10) << c.name;
    } else {
      EXPECT_EQ(seen.LabelBounds.Width(), TextWidth(seen.LabelText)) << c.name;
      EXPECT_EQ(Unbroken(seen.LabelText), c.msg) << c.name << ": wrapped at spaces, nothing lost";
    }
    ASSERT_EQ(seen.Buttons.size(), 2u);
    EXPECT_EQ(seen.Buttons[0].Top, seen.LabelBounds.Bottom + 10) << c.name << ": the buttons go below the message";
    EXPECT_EQ(seen.Height, seen.Buttons[0].Top + 25 + 10) << c.name;
  }
  // X errors arrive some time after the request that caused them. The flush waits until the server
  // has handled all requests, so that the trap is popped only when its errors are in.
  gdk_flush();
  EXPECT_EQ(gdk_error_trap_pop(), 0) << "X error";
  EXPECT_EQ(gdkLog.Messages, std::vector<std::string>{});
}

TEST(LazDialogLayout, CtrlCCopiesTheWholeMessageAlsoWhatIsScrolledOutOfView) {
  const std::string msg = Lines(200);
  TSeenDialog seen;
  gchar* copied = nullptr;
  ShowDialog(
      "", msg, mtError, MsgDlgButtons({mbOK}),
      [&](TLazMessageDialog& d) {
        TypeWindowKey(GtkOf(d.Widget()), GDK_KEY_c, GDK_CONTROL_MASK);
        // Runs the main loop while it waits, so the dialog can serve its own clipboard text
        // meanwhile. The string belongs to the caller and is freed below; it is null if there was
        // no text.
        copied = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        Click(d.BtnList[0]);
      },
      &seen);
  // If all lines fitted, the comparison below would say nothing about text scrolled out of view.
  ASSERT_TRUE(seen.ScrollBarBounds) << "the message is meant to scroll";
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(std::string(copied), msg);
  g_free(copied);
}

TEST(LazDialogLayout, LineBreaksOfEveryKindStartNewLines) {
  TSeenDialog seen;
  ShowDialog(
      "", "one\ntwo\r\nthree\rfour", mtInformation, MsgDlgButtons({mbOK}),
      [](TLazMessageDialog& d) { Click(d.BtnList[0]); }, &seen);
  // A carriage return followed by a line feed is one break, not two, and each lone one counts as
  // well.
  EXPECT_EQ(seen.LabelText, "one\ntwo\nthree\nfour");
  EXPECT_EQ(seen.LabelBounds, (TRect{66, 10, 66 + TextWidth("three"), 10 + TextHeight("one\ntwo\nthree\nfour")}));
  EXPECT_GT(seen.LabelBounds.Height(), 3 * 17) << "four lines";
  EXPECT_EQ(seen.Buttons, (std::vector<TSeenButton>{{"OK", 10, seen.LabelBounds.Bottom + 10, 75, 25}}));
}

TEST(LazDialogLayout, SmallWorkAreaWrapsTheButtonRowAndKeepsTheDialogOnIt) {
  // The area does not start at 0,0, so a dialog placed as if it did would fail the checks on Left
  // and Top.
  const TRect area{100, 50, 100 + 500, 50 + 400};
  TSeenDialog seen;
  {
    // The announced area lasts to the end of this block, which therefore has to enclose the whole
    // call.
    const TAnnouncedWorkArea small(area);
    ShowDialog(
        "", Sentence(200), mtConfirmation, AllMsgDlgButtons, [](TLazMessageDialog& d) { Click(d.BtnList[6]); }, &seen);
  }
  ASSERT_EQ(seen.Buttons.size(), 12u);
  EXPECT_LE(seen.Width, area.Width());
  EXPECT_LE(seen.Height, area.Height());
  EXPECT_GE(seen.Left, area.Left);
  EXPECT_GE(seen.Top, area.Top);
  EXPECT_LE(seen.Left + seen.Width, area.Right);
  EXPECT_LE(seen.Top + seen.Height, area.Bottom);
  int rows = 1;
  // Walks the buttons in order: one at the same height as its neighbour must follow it after a gap
  // of 8; any other must start a new row at the left margin, 25 + 8 = 33 pixels lower.
  for (size_t i = 1; i < seen.Buttons.size(); ++i) {
    const TSeenButton &prev = seen.Buttons[i - 1], &b = seen.Buttons[i];
    if (b.Top == prev.Top) {
      EXPECT_EQ(b.Left, prev.Left + prev.Width + 8) << b.Caption;
    } else {
      EXPECT_EQ(b.Top, prev.Top + 25 + 8) << b.Caption;
      EXPECT_EQ(b.Left, 10) << b.Caption;
      ++rows;
    }
    EXPECT_LE(b.Left + b.Width + 8 + 10, area.Width()) << b.Caption;
  }
  // Twelve buttons of at least 75 with a gap of 8 need 996 pixels, so an area 500 wide cannot take
  // them in one row.
  EXPECT_GT(rows, 1);
  EXPECT_EQ(seen.Buttons.front().Top, seen.LabelBounds.Bottom + 10);
}

// Right and Bottom lie just outside a rectangle, hence the strict comparisons: two that share an
// edge, such as 0 to 10 and 10 to 20, do not overlap.
bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TEST(LazDialogLayout, FinerScreensScaleTheLayoutAndEveryTextFits) {
  const std::string msg = "Typography: gjpqy, descenders included";
  for (int dpi : {120, 144, 192}) {
    const TFixedResolution fine(dpi);
    // Lengths of the layout are given for 96 dpi. At 144 dpi the margin of 10 becomes 15 and the
    // image's 48 becomes 72, so the image spans 15 to 87.
    const auto S = [dpi](int v) { return ScaleLength(v, 96, dpi); };
    TSeenDialog seen;
    int glyph = 0, icon = 0;
    ShowDialog(
        "", msg, mtWarning, MsgDlgButtons({mbYes, mbNo, mbCancel}),
        [&](TLazMessageDialog& d) {
          glyph = d.BtnList[0]->Glyph().Width();
          icon = d.Image1->Picture().Width();
          Click(d.BtnList[0]);
        },
        &seen);
    EXPECT_EQ(glyph, S(16)) << dpi;
    EXPECT_EQ(icon, S(32)) << dpi;
    EXPECT_EQ(seen.ImageBounds, (TRect{S(10), S(10), S(10) + S(48), S(10) + S(48)})) << dpi;
    EXPECT_GE(seen.LabelBounds.Width(), TextWidth(msg)) << dpi;
    EXPECT_GE(seen.LabelBounds.Height(), TextHeight(msg)) << dpi << ": descenders cut";
    std::vector<TRect> placed = {seen.ImageBounds, seen.LabelBounds};
    for (const TSeenButton& b : seen.Buttons) {
      // A lower bound and not the exact width: room for the text, the glyph and 10 pixels besides.
      EXPECT_GE(b.Width, TextWidth(b.Caption) + glyph + 10) << b.Caption << " at " << dpi;
      EXPECT_GE(b.Height, std::max(TextHeight(b.Caption), glyph) + 4) << b.Caption << " at " << dpi;
      EXPECT_GE(b.Width, S(75)) << b.Caption << " at " << dpi;
      placed.push_back(TRect{b.Left, b.Top, b.Left + b.Width, b.Top + b.Height});
    }
    // Each part must lie inside the dialog and clear of the others; starting at i + 1 compares
    // each pair once.
    for (size_t i = 0; i < placed.size(); ++i) {
      EXPECT_LE(placed[i].Right, seen.Width) << i << " at " << dpi;
      EXPECT_LE(placed[i].Bottom, seen.Height) << i << " at " << dpi;
      for (size_t j = i + 1; j < placed.size(); ++j)
        EXPECT_FALSE(Overlap(placed[i], placed[j])) << i << "/" << j << " at " << dpi;
    }
  }
}

TEST(LazDialogLayout, KeepInsidePlacesWindowsOnTheArea) {
  const TRect area{0, 0, 1280, 1024};
  // A window that fits is moved and keeps its size: -150 to 50 becomes 0 to 200, and 1200 to 1400
  // becomes 1080 to 1280. A side longer than the area is cut to it, as with -15714 to 17053, which
  // becomes 0 to 1280.
  struct Case {
    TRect window, expected;
  } cases[] = {
      {{100, 100, 300, 200}, {100, 100, 300, 200}},        {{-150, 40, 50, 140}, {0, 40, 200, 140}},
      {{1200, 1000, 1400, 1100}, {1080, 924, 1280, 1024}}, {{-15714, 0, 17053, 103}, {0, 0, 1280, 103}},
      {{10, -5, 2010, 3000}, {0, 0, 1280, 1024}},
  };
  for (const Case& c : cases) EXPECT_EQ(KeepInside(c.window, area), c.expected) << c.window.Left << "," << c.window.Top;
}

// The main window at 144 dpi, 960x720 at its designed place, on screens of
// 1024 and 1200 pixels: with a frame 45 high above it and 9 below, the
// frame ends inside the screen; a window too tall for its frame to fit
// keeps only itself inside.
TEST(LazDialogLayout, KeepFramedInsideLeavesRoomForTheFrame) {
  const TFrameAllowance frame{6, 45, 6, 9};
  // The window's position counts as the frame's corner, so the frame's full size is added behind
  // it. In the first case 426 + 45 + 720 + 9 = 1200, in the second 308 + 6 + 960 + 6 = 1280
  // across. In the last, 1000 + 54 exceeds 1024, so the window stays where it is.
  struct Case {
    TRect area, window, expected;
  } cases[] = {
      {{0, 0, 1920, 1200}, {523, 475, 1483, 1195}, {523, 426, 1483, 1146}},
      {{0, 0, 1280, 1024}, {523, 475, 1483, 1195}, {308, 250, 1268, 970}},
      {{0, 0, 1280, 1024}, {100, 100, 300, 200}, {100, 100, 300, 200}},
      {{0, 30, 1280, 1024}, {100, 0, 300, 100}, {100, 30, 300, 130}},
      {{0, 0, 1280, 1024}, {0, 0, 1280, 1000}, {0, 0, 1280, 1000}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeepFramedInside(c.window, c.area, frame), c.expected) << c.window.Left << "," << c.window.Top;
}

// ---- results

TEST(LazDialogResult, EveryButtonClickedThroughItsWidget) {
  for (int i = 0; i < 12; ++i) {
    bool stayed = false;
    const int32_t mr = ShowDialog("", "Pick one", mtConfirmation, AllMsgDlgButtons, [&](TLazMessageDialog& d) {
      Click(d.BtnList[i]);
      // Help is the one button that goes on from here: its click must leave the dialog open, so
      // the close box has to end it, and the result is then mrCancel.
      if (kAllResults[i] != mrNone) return;
      DrainEvents();
      stayed = (d.FormState() & fsModal) != 0;
      SendDelete(GtkOf(d.Widget()));
    });
    if (kAllResults[i] == mrNone) {
      EXPECT_TRUE(stayed) << kAllCaptions[i] << " closed the dialog";
      EXPECT_EQ(mr, mrCancel);
    } else {
      EXPECT_EQ(mr, kAllResults[i]) << kAllCaptions[i];
    }
  }
}

TEST(LazDialogResult, CloseBoxGivesCancelWithOrWithoutACancelButton) {
  // The last set shows that the result does not come from the buttons: with Close alone the close
  // box still gives mrCancel, not mrClose.
  for (TMsgDlgButtons set : {MsgDlgButtons({mbYes, mbNo}), MsgDlgButtons({mbCancel}), MsgDlgButtons({mbClose})})
    EXPECT_EQ(ShowDialog("", "x", mtWarning, set, [](TLazMessageDialog& d) { SendDelete(GtkOf(d.Widget())); }),
              mrCancel)
        << set;
}

// ---- keyboard

class LazDialogKeys : public testing::Test {
 protected:
  // Shows Yes, No, Cancel; `act` runs once the first button has the focus.
  int32_t Show(const std::function<void(TLazMessageDialog&)>& act) {
    return ShowDialog("", "Keys", mtConfirmation, MsgDlgButtons({mbYes, mbNo, mbCancel}), [&](TLazMessageDialog& d) {
      // Keys go to whichever control has the focus, and that may come only after the dialog is
      // modal. The outcome is stored for the test to check, and `act` runs either way.
      focusedFirst = WaitFor([&] { return d.BtnList[0]->Focused(); });
      act(d);
    });
  }
  // Gives -1 if no button has the focus, which then shows up as a wrong step in the walk.
  static int FocusedIndex(TLazMessageDialog& d) {
    for (int i = 0; i < d.NumButtons; ++i)
      if (d.BtnList[i]->Focused()) return i;
    return -1;
  }
  bool focusedFirst = false;
};

TEST_F(LazDialogKeys, ReturnAndSpaceClickTheFocusedButton) {
  for (guint key : {GDK_Return, GDK_space}) {
    EXPECT_EQ(Show([&](TLazMessageDialog& d) { TypeWindowKey(GtkOf(d.Widget()), key); }), mrYes);
    EXPECT_TRUE(focusedFirst) << "the first button has the focus when the dialog shows";
  }
}

TEST_F(LazDialogKeys, TabWalksTheButtonsInCreationOrder) {
  std::vector<int> walk;
  const int32_t mr = Show([&](TLazMessageDialog& d) {
    EXPECT_EQ(d.FindNextControl(nullptr), d.BtnList[0]);
    // Three buttons, starting on index 0: Tab goes to 1, 2, round to 0 and on to 1. Space then
    // clicks index 1, which is No.
    for (int i = 0; i < 4; ++i) {
      TypeWindowKey(GtkOf(d.Widget()), GDK_Tab);
      ProcessEvents();
      walk.push_back(FocusedIndex(d));
    }
    TypeWindowKey(GtkOf(d.Widget()), GDK_space);
  });
  EXPECT_EQ(walk, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(mr, mrNo);
}

TEST_F(LazDialogKeys, EscapeDoesNothing) {
  bool stayed = false;
  const int32_t mr = Show([&](TLazMessageDialog& d) {
    TypeWindowKey(GtkOf(d.Widget()), GDK_Escape);
    DrainEvents();
    // Has to be noted before the dialog is ended: the final result is mrCancel too, so by itself
    // it could not tell whether Escape had closed the dialog.
    stayed = (d.FormState() & fsModal) && d.ModalResult() == mrNone;
    // Two steps from Yes, over No, to Cancel.
    TypeWindowKey(GtkOf(d.Widget()), GDK_Tab);
    TypeWindowKey(GtkOf(d.Widget()), GDK_Tab);
    TypeWindowKey(GtkOf(d.Widget()), GDK_Return);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(mr, mrCancel) << "Return on the Cancel button";
}

// ---- life cycle

TEST(LazDialogLifeCycle, TheDialogIsReleasedAfterTheCallAndFreedWhenTheLoopRunsAgain) {
  // Owned by the dialog and so destroyed along with it, which sets the flag. The flag is held by
  // reference and must outlive the dialog.
  struct TWatch : TComponent {
    TWatch(TComponent* o, bool& flag) : TComponent(o), FFlag(flag) {}
    ~TWatch() override { FFlag = true; }
    bool& FFlag;
  };
  bool freed = false;
  TLazMessageDialog* dialog = nullptr;
  ShowDialog("", "x", mtWarning, MsgDlgButtons({mbOK}), [&](TLazMessageDialog& d) {
    dialog = &d;
    EXPECT_EQ(d.Owner(), Application);
    new TWatch(&d, freed);
    Click(d.BtnList[0]);
  });
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(freed);
  // The pointer may still be used here because the dialog is only waiting for its release. Once
  // the wait below succeeds it points to freed memory.
  EXPECT_TRUE(Application->IsReleasePending(dialog));
  EXPECT_TRUE(WaitFor([&] { return freed; }));
}

// ---- details

// Hidden as the dialog opens; shown, the text goes under the toggle and
// pushes the buttons down, the dialog grows within a small work area and
// Ctrl+C copies the message, then the details.
TEST(LazDialogDetails, ShownTheyGrowTheDialogInsideTheWorkAreaAndAreCopiedAfterTheMessage) {
  const TRect area{100, 50, 100 + 700, 50 + 500};
  const TAnnouncedWorkArea small(area);
  TMsgDlgOptions options;
  // 300 lines are far more than 500 pixels can show, so the details have to be limited to a part
  // of their height.
  options.Details = Lines(300);
  bool hiddenAtFirst = false;
  int collapsedHeight = 0;
  TRect view, toggle;
  TSeenDialog expanded;
  std::string copied;
  TModalAnswer answer([] { return LazMessageDialog && WhenModal(LazMessageDialog)(); },
                      [&] {
                        TLazMessageDialog& d = *LazMessageDialog;
                        hiddenAtFirst = !d.DetailsText->Visible();
                        collapsedHeight = d.Height();
                        // Works the toggle through its key handlers directly. The bounds are read
                        // only afterwards, since showing the details lays the dialog out anew.
                        d.DetailsToggle->HandleKeyPress(VK_SPACE, {});
                        d.DetailsToggle->HandleKeyRelease(VK_SPACE, {});
                        view = d.DetailsText->BoundsRect();
                        toggle = d.DetailsToggle->BoundsRect();
                        expanded = Inspect(d);
                        TypeWindowKey(GtkOf(d.Widget()), GDK_KEY_c, GDK_CONTROL_MASK);
                        gchar* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
                        // A null result becomes an empty string, so that a failed copy shows as a
                        // failed comparison; g_free accepts null.
                        copied = text ? text : "";
                        g_free(text);
                        Click(d.BtnList[0]);
                      });
  EXPECT_EQ(LazMessageDlg("", "Message", mtInformation, MsgDlgButtons({mbOK}), options), mrOK);
  ASSERT_TRUE(answer.Done());
  EXPECT_TRUE(hiddenAtFirst);
  EXPECT_GT(expanded.Height, collapsedHeight);
  EXPECT_GE(view.Top, toggle.Bottom);
  EXPECT_GE(expanded.Buttons.at(0).Top, view.Bottom);
  EXPECT_GE(expanded.Top, area.Top);
  EXPECT_LE(expanded.Top + expanded.Height, area.Bottom);
  // An empty line separates the message from the details, which are copied whole although only
  // part of them is in view.
  EXPECT_EQ(copied, "Message\n\n" + Lines(300));
}
