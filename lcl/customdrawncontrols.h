// Custom-drawn controls: every pixel comes from the drawer registered for
// the control's draw style.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lcl/customdrawn/customcontrol.h"
#include "lcl/customdrawndrawers.h"
#include "lcl/dialogsupport/dialogvocabulary.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCDControl : public TCustomControl {
 protected:
  // Only Create builds controls: its last steps are virtual calls that must
  // reach the finished class.
  struct TCreateKey {
   private:
    TCreateKey() = default;
    friend class TCDControl;
  };

 public:
  // Builds a control of class T owned by AOwner. When no drawer is
  // registered the control is destroyed again and the exception goes on.
  template <class T>
  static T* Create(TComponent* AOwner) {
    std::unique_ptr<T> control(new T(AOwner, TCreateKey()));
    control->AfterConstruction();
    return control.release();  // the owner frees it from here on
  }

  TCDControl(TComponent* AOwner, TCreateKey);
  ~TCDControl() override;

  TCDDrawStyle DrawStyle() const { return FDrawStyle; }
  TCDDrawer* Drawer() const { return FDrawer; }
  TCDControlState State() const { return FState; }
  const TCDControlStateEx& StateEx() const { return *FStateEx; }

  virtual void SetState(TCDControlState AValue);
  virtual void PrepareCurrentDrawer();
  virtual void SetDrawStyle(TCDDrawStyle AValue);
  virtual TCDControlID GetControlId();
  virtual void CreateControlStateEx();
  virtual void PrepareControlState();
  virtual void PrepareControlStateEx();

  // The text as drawn when it differs from the caption, such as a long
  // message broken into lines or a caption cut to fit; the caption stays
  // the whole text. A new caption is drawn whole again.
  const TUtf8Text& DisplayText() const { return FDisplayText ? *FDisplayText : Caption(); }
  void SetDisplayText(const TUtf8Text& text);

  // Paints the whole control onto the canvas through the drawer.
  void DrawToCanvas(TCanvas& ACanvas);
  TRect AccessibleTextBounds() override;
  TRect AccessibleRangeBounds(int start, int end) override;
  void CalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace) override;
  void LCLWSCalculatePreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace, bool AAutoSize);
  TRect GetClientRect() const override { return TCustomControl::GetClientRect(); }

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void DoEnter() override;
  void DoExit() override;
  void EraseBackground(cairo_t* cr) override;
  void Paint() override;
  void RealSetText(const TUtf8Text& text) override;
  // Whether the accessible text's bounds are those of the whole caption
  // drawn whole rather than of the display text: so a caption cut to fit
  // shows as reaching past its control.
  virtual bool TextBoundsOfWholeCaption() const { return false; }

  std::unique_ptr<TCDControlStateEx> FStateEx;
  TCDControlState FState = 0;

 private:
  void AfterConstruction();
  // FDrawer, looked up again when the registry changed since it was chosen.
  TCDDrawer& CurrentDrawer();
  void AskDrawerForPreferredSize(int& PreferredWidth, int& PreferredHeight, bool WithThemeSpace, bool AAutoSize);

  std::optional<TUtf8Text> FDisplayText;
  TCDDrawStyle FDrawStyle = dsDefault;
  TCDDrawer* FDrawer = nullptr;    // borrowed from the registry
  unsigned FDrawerGeneration = 0;  // the registry's generation FDrawer was looked up in
};

// Turns a mouse press or Space/Return into the pressed look and the release
// into a click.
class TCDButtonControl : public TCDControl {
 public:
  TCDButtonControl(TComponent* AOwner, TCreateKey key) : TCDControl(AOwner, key) {}

  virtual void DoUncheckButton();
  virtual void DoButtonDown();
  virtual void DoButtonUp();

  void DoCheckIfFirstButtonInGroup();
  bool GetChecked() const;
  void SetChecked(bool AValue);
  TCheckBoxState GetCheckedState() const;
  void SetCheckedState(TCheckBoxState AValue);

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
  bool KeepsKey(uint16_t Key, TShiftState Shift) const override;

  bool FHasOnOffStates = false;
  bool FIsGrouped = false;
  int32_t FGroupIndex = 0;
  bool FAllowGrayed = false;

 private:
  // Visits the other buttons of the same group under the same parent until
  // visit answers true; answers whether it did.
  bool ForEachGroupSibling(const std::function<bool(TCDButtonControl&)>& visit) const;
  bool HasSiblingInGroup() const;
};

class TCDButton : public TCDButtonControl {
 public:
  TCDButton(TComponent* AOwner, TCreateKey key);
  ~TCDButton() override;

  TBitmap& Glyph() { return *FGlyph; }
  TBitBtnKind Kind() const { return FKind; }
  TModalResult ModalResult() const { return FModalResult; }

  void SetModalResult(TModalResult AValue);
  // Copies the image of AValue; the button keeps no reference to it.
  void SetGlyph(const TBitmap* AValue);
  // Takes the kind's modal result, caption (without accelerator marks) and image.
  void SetKind(TBitBtnKind AKind);
  // The glyph drawn for another screen resolution than it was made for.
  void ScaleGlyph(int fromDPI, int toDPI);
  void ChangeResolution(int fromDPI, int toDPI) override;
  void FitCaption(int maxRight) override { GrowToFitCaption(maxRight); }

  void Click() override;
  TCDControlID GetControlId() override { return cidButton; }
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::PushButton; }
  bool AccessiblePressed() const override { return Has(FState, csfSunken); }
  bool HasAccessibleClick() const override { return true; }
  // Follows the rules of a click, without the pressed look a pointer gives.
  void AccessibleClick() override { Click(); }
  void CreateControlStateEx() override;
  void PrepareControlStateEx() override;

 protected:
  bool TextBoundsOfWholeCaption() const override { return true; }

 private:
  std::unique_ptr<TBitmap> FGlyph;
  TBitBtnKind FKind = bkCustom;
  TModalResult FModalResult = mrNone;
  TCDButtonStateEx* FBState = nullptr;  // the same object FStateEx owns
};

// A box ticked and unticked by a click, Space or the accessible click; the
// caption (without accelerator marks) beside it.
class TCDCheckBox : public TCDButtonControl {
 public:
  TCDCheckBox(TComponent* AOwner, TCreateKey key);
  TCDControlID GetControlId() override { return cidCheckBox; }
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::CheckItem; }
  bool AccessibleChecked() const override { return GetChecked(); }
  bool HasAccessibleClick() const override { return true; }
  void AccessibleClick() override;

 protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void KeyUp(uint16_t& Key, TShiftState Shift) override;
};

// A toggle that shows and hides a part below it (as the dialog's details):
// switched by a click, Space, Return or the accessible click; an arrow and
// the caption (without accelerator marks) drawn. OnChange follows each
// switch, whichever input made it.
class TCDExpander : public TCDButtonControl {
 public:
  TCDExpander(TComponent* AOwner, TCreateKey key);
  TNotifyEvent OnChange;
  void SetState(TCDControlState AValue) override;
  TCDControlID GetControlId() override { return cidExpander; }
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::ToggleButton; }
  bool AccessibleExpanded() const override { return GetChecked(); }
  bool HasAccessibleClick() const override { return true; }
  void AccessibleClick() override;
};

// A read-only text of many lines in a box, broken to the box's width and
// scrolled a line, a page or to either end by the arrow keys, Page Up and
// Page Down, Home and End; a scroll bar shows where the view is. Only as
// much of the text is broken into lines as has been shown, so a long text
// costs what shows of it.
class TCDTextView : public TCDControl {
 public:
  TCDTextView(TComponent* AOwner, TCreateKey key);
  TCDControlID GetControlId() override { return cidTextView; }
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Text; }
  TUtf8Text AccessibleText() const override { return Caption(); }
  void CreateControlStateEx() override;
  void PrepareControlStateEx() override;

  // The height of one line and of the frame and spacing around the text.
  int LineHeight();
  int TextInset();
  // Lines [first, first + count) as broken for the current width, as far
  // as the text has them.
  std::vector<std::string> LinesAt(int first, int count);
  // The lines of the text, counted as far as `atMost`: exact below it.
  int LineCountUpTo(int atMost);
  // The height the whole text asks at the current width, counted as far as
  // `atMost`; the height of that many lines; both with the inset.
  int TextHeightUpTo(int atMost);
  int HeightOfLines(int lines);
  int TopLine() const { return FTopLine; }
  int VisibleLines();
  // Shows the lines from this one on, kept inside the text.
  void ScrollTo(int line);

 protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  bool KeepsKey(uint16_t Key, TShiftState Shift) const override;  // the keys that scroll
  void RealSetText(const TUtf8Text& text) override;

 private:
  // Breaks the text again from its start when the width changed.
  void KeepWidth();
  // Breaks paragraphs until `count` lines are known or the text ends.
  void BreakUpTo(size_t count);
  // The lines known and, while the text is not broken to its end, one
  // more for each paragraph still to break: what the scroll bar shows.
  int KnownLineCount() const;

  std::vector<std::pair<size_t, size_t>> FParagraphs;  // [start, end) in the caption, line breaks left out
  size_t FNextParagraph = 0;                           // the first paragraph not yet broken whole
  std::vector<std::string> FLines;                     // of the paragraphs before it, and of its start
  size_t FBrokenInNext = 0;                            // the bytes of FNextParagraph its lines in FLines already show
  int FBrokenWidth = -1;
  int FTopLine = 0;
};

class TCDStaticText : public TCDControl {
 public:
  TCDStaticText(TComponent* AOwner, TCreateKey key);
  TCDControlID GetControlId() override { return cidStaticText; }
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::Label; }
  // The text exactly as drawn (accelerator marks are not drawn as such), and
  // whole where the drawing had to leave part of it out.
  TUtf8Text AccessibleText() const override { return Caption(); }
  TUtf8Text AccessibleName() const override { return AccessibleText(); }

  // A text taller than the control scrolls in it: of these lines, the
  // control shows VisibleLines from TopLine on, takes the focus, and
  // scrolls by the arrow keys, Page Up and Page Down, Home and End and the
  // wheel. The caption stays the whole text. Without lines it scrolls no more.
  void SetScrolledLines(std::vector<std::string> Lines, int VisibleLines);
  // The first lines of a long text, and what breaks all of its lines once
  // they are scrolled to (or asked for): the first screen shows at once.
  // Until then LineCount is EstimatedCount.
  void SetScrolledLines(std::vector<std::string> FirstLines, int VisibleLines, int EstimatedCount,
                        std::function<std::vector<std::string>()> AllLines);
  bool Scrolls() const { return !FLines.empty(); }
  int LineCount() const { return FAllLines ? FEstimatedCount : static_cast<int>(FLines.size()); }
  int VisibleLines() const { return FVisibleLines; }
  int TopLine() const { return FTopLine; }
  // All of them, broken now where they were not yet.
  const std::vector<std::string>& ScrolledLines();
  // The lines from Line on show, as far as there are lines to fill the view.
  void ScrollTo(int Line);
  TNotifyEvent OnScroll;  // after TopLine changed

  bool KeepsKey(uint16_t Key, TShiftState Shift) const override;
  TRect AccessibleRangeBounds(int start, int end) override;

 protected:
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void MouseWheel(int Notches, TShiftState Shift) override;

 private:
  // Where a scrolling key takes the top line; -1 for a key that scrolls nothing.
  int TopLineAfterKey(uint16_t Key, TShiftState Shift) const;
  void BreakAllLines();
  std::vector<std::string> FLines;
  std::function<std::vector<std::string>()> FAllLines;  // while only the first lines are broken
  int FEstimatedCount = 0;
  int FVisibleLines = 0;
  int FTopLine = 0;
};

// How far one notch of the wheel scrolls, in lines.
constexpr int WheelLines = 3;

// A vertical scroll bar: arrow buttons step by a line, a click in the
// trough by a page, the wheel by WheelLines; Position runs from Min to
// Max - PageSize. It never takes the focus: what it scrolls does.
class TCDScrollBar : public TCDControl {
 public:
  TCDScrollBar(TComponent* AOwner, TCreateKey key);
  TCDControlID GetControlId() override { return cidScrollBar; }
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::ScrollBar; }
  bool AccessibleValue(int& Value, int& Minimum, int& Maximum) const override;
  void CreateControlStateEx() override;
  void PrepareControlStateEx() override;

  int Position() const { return FPosition; }
  int Max() const { return FMax; }
  int PageSize() const { return FPageSize; }
  void SetRange(int AMax, int APageSize);
  // Clamped to the range; OnChange follows a change.
  void SetPosition(int AValue);
  TNotifyEvent OnChange;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseWheel(int Notches, TShiftState Shift) override;
  // Drags the thumb that was pressed.
  void MouseMove(TShiftState Shift, int X, int Y) override;

 private:
  TCDPositionedCStateEx& Ranged() { return static_cast<TCDPositionedCStateEx&>(*FStateEx); }
  int FMax = 0;
  int FPageSize = 0;
  int FPosition = 0;
  std::optional<int> FDragFrom;  // where the thumb was caught, from its top
};
