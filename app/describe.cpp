/*
 * Turns the dialog now on the screen into one JSON object. DescribeShownDialog picks a reader by
 * path, CustomFacts or NativeFacts, and each fills the same TFacts from its dialog's live state.
 * Json is the one place that writes them, so both paths give the same keys in the same order and
 * can be compared. A reader that finds no dialog returns nothing, which ends as an empty string,
 * so the call has to come while the dialog is still up.
 */
#include "app/describe.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/commandline.h"
#include "app/toolkits.h"
#include "lcl/components/screen.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/dialogsupport/promptrequest.h"
#include "lcl/lazdialogs.h"
#include "lcl/port/interfacebase.h"
#include "lcl/text/accelerators.h"
#include "lcl/text/linebreak.h"

namespace {

// The facts, whichever dialog showed them.
struct TFacts {
  TUtf8Text Title;
  TSize Size;
  std::vector<TShownPromptButton> Buttons;  // reading order; Id is the button identifier
  // What each key answers, as a modal result; none: the dialog stays.
  std::optional<TModalResult> Return, Escape, Close;
  int MessageLines = 0;
  bool MessageCut = false;
  std::optional<TUtf8Text> CheckBoxCaption;  // as shown; none without a check box
  bool CheckBoxChecked = false;
  // DetailsExpanded counts only together with HasDetails: without details Json writes null and
  // leaves the state out.
  bool HasDetails = false;
  bool DetailsExpanded = false;
  bool MessageScrolls = false;
};

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : ValidUtf8(text)) {
    // Where char is signed, the bytes of a non-ASCII letter are negative: 0xC3 would read as -61,
    // pass the test below 0x20 and be escaped. As unsigned it is 195 and is copied as it is.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      // Six characters and the closing zero need 7 bytes; values below 0x20 never take more than
      // the four digits.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Gives a finished JSON value, quotes included, so callers must not quote it again; an id without
// a standard button gives a bare null.
std::string ButtonName(int32_t id) {
  const TStandardButton* b = FindStandardButton(id);
  return b ? Quoted(TGCharPtr(g_ascii_strdown(b->Name, -1)).get()) : "null";
}

std::string Answer(const std::optional<TModalResult>& mr) {
  if (!mr) return "null";
  return "{\"result\":" + std::to_string(*mr) + ",\"name\":" + Quoted(GetModalResultName(*mr)) + "}";
}

std::string Json(const TFacts& f, TDialogPath path) {
  const TToolkit* toolkit = OwnToolkit();
  std::string buttons, defaultName = "null";
  // The text gathered so far is empty only before the first button, which is how the comma is left
  // out there.
  for (const TShownPromptButton& b : f.Buttons) {
    buttons += std::string(buttons.empty() ? "" : ",") + "{\"id\":" + ButtonName(b.Id) +
               ",\"caption\":" + Quoted(b.Caption.str()) +
               ",\"accelerator\":" + (b.Accelerator.empty() ? std::string("null") : Quoted(b.Accelerator.str())) +
               ",\"default\":" + (b.Default ? "true" : "false") + "}";
    if (b.Default) defaultName = ButtonName(b.Id);
  }
  return std::string("{\"toolkit\":") + (toolkit ? Quoted(toolkit->Name) : "null") +
         ",\"toolkit_title\":" + (toolkit ? Quoted(toolkit->Title) : "null") +
         ",\"path\":" + Quoted(path == TDialogPath::Custom ? "custom" : "native") +
         ",\"dpi\":" + std::to_string(Screen->PixelsPerInch()) + ",\"width\":" + std::to_string(f.Size.cx) +
         ",\"height\":" + std::to_string(f.Size.cy) + ",\"title\":" + Quoted(f.Title.str()) + ",\"buttons\":[" +
         buttons + "],\"default\":" + defaultName + ",\"return\":" + Answer(f.Return) +
         ",\"escape\":" + Answer(f.Escape) + ",\"close\":" + Answer(f.Close) +
         ",\"message_lines\":" + std::to_string(f.MessageLines) +
         ",\"message_cut\":" + (f.MessageCut ? "true" : "false") +
         ",\"message_scrolls\":" + (f.MessageScrolls ? "true" : "false") + ",\"checkbox\":" +
         (f.CheckBoxCaption ? "{\"caption\":" + Quoted(f.CheckBoxCaption->str()) +
                                  ",\"checked\":" + (f.CheckBoxChecked ? "true" : "false") + "}"
                            : std::string("null")) +
         ",\"details\":" +
         (f.HasDetails ? std::string("{\"expanded\":") + (f.DetailsExpanded ? "true" : "false") + "}" : "null") + "}";
}

// Counts line breaks plus one: "a\nb" is 2 lines, and a closing line break counts one more, so
// "a\n" is 2 as well.
int LineCount(const std::string& text) {
  return text.empty() ? 0 : static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
}

// Return presses the focused button, else the default one.
std::optional<int32_t> ReturnButton(const std::vector<TShownPromptButton>& buttons) {
  // Two passes, so that a focused button wins even when the default one stands before it in the
  // list.
  for (const TShownPromptButton& b : buttons)
    if (b.Focused) return b.Id;
  for (const TShownPromptButton& b : buttons)
    if (b.Default) return b.Id;
  return std::nullopt;
}

// The custom dialog: its buttons as laid out, by row and then from the
// left; none is the default, Escape does nothing, and its close box closes
// the modal form, which answers mrCancel.
std::optional<TFacts> CustomFacts() {
  const TLazMessageDialog* dlg = LazMessageDialog;
  if (!dlg) return std::nullopt;
  // A copy of the pointers, because the sort below must not reorder the dialog's own list. Only
  // the first NumButtons entries are taken.
  std::vector<const TCDButton*> buttons(dlg->BtnList.begin(), dlg->BtnList.begin() + dlg->NumButtons);
  std::stable_sort(buttons.begin(), buttons.end(), [](const TCDButton* a, const TCDButton* b) {
    // Rows are told apart by the exact Top: buttons at (Top 100, Left 90) and (100, 10) come out
    // with Left 10 first, but one at Top 101 follows both.
    return std::pair(a->Top(), a->Left()) < std::pair(b->Top(), b->Left());
  });
  TFacts f;
  f.Title = dlg->Caption();
  f.Size = {dlg->Width(), dlg->Height()};
  for (const TCDButton* b : buttons) {
    TShownPromptButton& shown = f.Buttons.emplace_back();
    shown.Id = BitBtnImages[b->Kind()];
    shown.Caption = TUtf8Text(DeleteAmpersands(b->DisplayText().str()));
    shown.Focused = b->Focused();
    // A focused button whose result is mrNone leaves Return empty, so it is reported as null.
    if (b->Focused() && b->ModalResult() != mrNone) f.Return = b->ModalResult();
  }
  f.Close = mrCancel;
  f.MessageLines = LineCount(dlg->Label1->DisplayText().str());
  f.MessageCut = MessageCut(dlg->Label1->DisplayText(), dlg->Label1->Caption());
  if (dlg->CheckBox) {
    f.CheckBoxCaption = dlg->CheckBox->DisplayText();
    f.CheckBoxChecked = dlg->CheckBox->GetChecked();
  }
  f.HasDetails = dlg->DetailsToggle != nullptr;
  f.DetailsExpanded = dlg->DetailsToggle && dlg->DetailsToggle->GetChecked();
  // Has to follow the plain reading above: for a scrolling message the line count and the cut test
  // are taken again from the scrolled lines and replace the first values.
  if (dlg->Label1->Scrolls()) {
    const std::vector<std::string>& lines = dlg->Label1->ScrolledLines();
    f.MessageScrolls = true;
    f.MessageLines = static_cast<int>(lines.size());
    f.MessageCut = MessageCut(TUtf8Text(JoinedLines(lines)), dlg->Label1->Caption());
  }
  return f;
}

// The Contains test comes first so that an id without an entry gives mrNone and is never looked
// up.
TModalResult ResultOfButton(int32_t id) { return DialogResults.Contains(id) ? DialogResults[id] : mrNone; }

// The native prompt: the buttons and keys as its widgets have them, the
// close box as the prompt answers a close request.
std::optional<TFacts> NativeFacts() {
  const TPromptOnScreen* onScreen = NativePromptOnScreen();
  if (!onScreen) return std::nullopt;
  const TPromptRequest& request = onScreen->Request;
  TShownPrompt shown = onScreen->Prompt.Shown();
  TFacts f;
  f.Title = shown.Title;
  f.Size = shown.Size;
  f.Buttons = shown.Buttons;
  if (const std::optional<int32_t> id = ReturnButton(shown.Buttons)) f.Return = ResultOfButton(*id);
  if (request.CloseAllowed()) f.Close = ResultOfButton(request.CloseAnswer());
  // Close must be settled before this: Escape copies it, and stays empty too when the request does
  // not allow closing. Otherwise an EscapeButton of 0 leaves Escape without an answer.
  if (shown.EscapeIsCloseRequest)
    f.Escape = f.Close;
  else if (shown.EscapeButton)
    f.Escape = ResultOfButton(shown.EscapeButton);
  f.MessageLines = shown.MessageLines;
  f.MessageCut = MessageCut(shown.MessageText, request.Message);
  f.CheckBoxCaption = shown.CheckBoxCaption;
  f.CheckBoxChecked = shown.CheckBoxChecked;
  f.HasDetails = shown.HasDetails;
  f.DetailsExpanded = shown.DetailsExpanded;
  f.MessageScrolls = shown.MessageScrolls;
  return f;
}

}  // namespace

std::string DescribeShownDialog(TDialogPath path) {
  const std::optional<TFacts> facts = path == TDialogPath::Custom ? CustomFacts() : NativeFacts();
  return facts ? Json(*facts, path) : std::string();
}
