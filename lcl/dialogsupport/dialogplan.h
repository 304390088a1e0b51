// The native dialog as the library decides it before a toolkit shows it:
// the lines of the message that show, the title as it fits, the buttons in
// the toolkit's own order in rows that fit the work area, the default
// button, the dialog's size and its place. A layer measures (its font, its
// buttons, its frame) and then maps the plan onto its toolkit's dialog;
// every rule of fitting is here, once, for every toolkit.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lcl/port/prompt.h"
#include "lcl/support/lcltype.h"
#include "lcl/text/linebreak.h"

// How a toolkit orders a dialog's buttons, left to right.
enum class TButtonOrder {
  AsRequested,           // the request's order
  FirstAtRight,          // the request's first answer at the right end (GTK)
  FirstAtRightHelpLeft,  // so, with Help apart at the left end (GTK 4)
  ByRole,                // affirmative answers, then negative ones, Help last (Qt)
};

// What the toolkit's dialog takes beside its message and its buttons.
struct TDialogFrame {
  int BesideMessage = 0;      // the dialog's width less its message's: icon, margins, spacing
  int AroundContent = 0;      // the dialog's height less its message's and its rows'
  int BesideRow = 0;          // the dialog's width less its widest row's
  int ButtonSpacing = 0;      // between two buttons of a row
  int RowSpacing = 0;         // between two rows
  int ReadingMeasure = 0;     // the line length at which the message wraps when it must, at least
  bool EqualButtons = false;  // every button of a row as wide as its widest
  // The controls between the message and the rows, each as wide and high
  // as it shows with the spacing above it; 0 by 0 for none. The message
  // leaves them their height, and the dialog is at least as wide as each
  // beside the message. Another control under the message goes beside
  // the check box here and in UnderMessage().
  TSize CheckBox = {};
  TButtonOrder Order = TButtonOrder::AsRequested;  // every frame names it
  int ScrollBarWidth = 0;  // what a scrolled message's view takes beside its lines
};

// What the controls under the message take together, stacked.
TSize UnderMessage(const TDialogFrame& frame);

// The measures of one toolkit, in its fonts and its theme.
class TDialogMeasures : public TTextMeasure {
 public:
  // A button with this caption, its padding and frame included.
  virtual TSize ButtonSize(const TPromptButton& button) = 0;
  virtual TDialogFrame Frame() = 0;
  // Buttons that do not fit one row first take the least room their
  // captions need, where the toolkit's theme pads them more: the layer
  // makes them so and answers true, and the plan measures them again.
  virtual bool CompactButtons() { return false; }
};

struct TDialogPlan {
  std::vector<std::string> Lines;  // the message as it shows, for a label that does not wrap
  bool Cut = false;                // the message did not show whole; the last line ends with an ellipsis
  TSize MessageSize;
  std::string Title;   // the title as it fits the title bar the dialog may have
  int TitleWidth = 0;  // the width the title asks of the dialog, its bar's buttons included
  // Indices into the request's buttons: the rows from top to bottom, each
  // left to right in the toolkit's order. The request's first answers are on
  // the bottom row, at its end.
  std::vector<std::vector<int>> Rows;
  std::vector<TSize> ButtonSizes;  // per button of the request, as shown
  // Per button of the request: its caption cut with an ellipsis to the
  // widest a row may be, without accelerator; empty where it shows whole.
  std::vector<std::string> CutCaptions;
  int DefaultIndex = -1;  // the button that holds the focus; -1 without one
  TSize UnderMessage;     // reserved between the message and the rows: UnderMessage(frame)
  TRect Bounds;           // the dialog's size and place, inside the work area
  // A message taller than the dialog may be scrolls inside it: Lines are
  // then all of it (up to ScrolledLineLimit, beyond which it is cut),
  // MessageSize is its view's, the scroll bar included, and ViewHeight the
  // view's height, whole lines of it.
  bool Scrolls = false;
  int ViewHeight = 0;
};

// The most lines a scrolled message holds: past them (a text of a
// megabyte) breaking would delay the first screen, and the rest is cut.
constexpr size_t ScrolledLineLimit = 2000;

// A message that does not fit `room` even at its full width, as it
// scrolls: every line for a view `room` wide less the scroll bar, the view
// as high as the whole lines that fit the room.
struct TScrolledMessage {
  TBrokenText Text;
  TSize View;
};
// Up to maxLines of them, for the first screens of a message broken on demand.
TScrolledMessage ScrollMessage(std::string_view message, TTextMeasure& measure, TSize room, int scrollBarWidth,
                               size_t maxLines = ScrolledLineLimit);

// The title as it fits the widest title bar the dialog may have (cut with
// an ellipsis), and the width it asks of the dialog, the bar's buttons
// included: a title bar the toolkit draws itself (a Wayland client's) grows
// with its title past what any window may be.
struct TPlannedTitle {
  std::string Text;
  int Width = 0;
};
// The window manager's font is out of reach: the title is measured in the
// dialog's own, and the bar's reserve covers a bolder one.
TPlannedTitle PlanTitle(const TPromptRequest& request, TTextMeasure& measure);

// The buttons of a request in the toolkit's order: indices into Buttons.
std::vector<int> ButtonsInOrder(const TPromptRequest& request, TButtonOrder order);

// ---- The rules every dialog of the library fits by, the custom one too ----

struct TButtonRows {
  std::vector<std::vector<int>> Rows;  // indices into the sizes, top to bottom, each left to right
  int Width = 0;                       // the widest row
  int Height = 0;                      // all rows and the spacing between them
};

// Which row keeps the first buttons of the order whole when they do not
// all fit one: the last row (a toolkit's dialog, whose first answers stay
// at the bottom) or the first (the custom dialog, read like text).
enum class TRowFill { FromTheEnd, FromTheStart };

// The buttons of `order` (indices into `sizes`) in rows no wider than
// `room`, with the frame's spacing and equal widths. Every button keeps its
// whole caption; only one wider than the room alone stands on a row wider
// than it.
TButtonRows ArrangeButtonRows(const std::vector<int>& order, const std::vector<TSize>& sizes, const TDialogFrame& frame,
                              int room, TRowFill fill = TRowFill::FromTheEnd);
int ButtonRowWidth(const std::vector<int>& row, const std::vector<TSize>& sizes, const TDialogFrame& frame);

// A message fitted by `fit(measure)` (a result with a `Cut` flag) at the
// reading measure; when that cuts it, at the whole room's width, and when
// that shows it whole, at the narrowest measure in between that still
// does (the gap halved to a sixty-fourth of it). Answers the chosen fit and
// the measure it was made at.
template <class TFitted>
struct TWidenedFit {
  TFitted Text;
  int Measure = 0;
};
template <class TFit>
auto FitAtNarrowestWhole(int measure, int maxWidth, TFit&& fit) -> TWidenedFit<decltype(fit(0))> {
  auto text = fit(measure);
  if (!text.Cut || measure >= maxWidth) return {std::move(text), measure};
  auto widest = fit(maxWidth);
  if (widest.Cut) return {std::move(widest), maxWidth};
  int cut = measure, whole = maxWidth;
  const int close = (whole - cut) / 64 > 1 ? (whole - cut) / 64 : 1;
  while (whole - cut > close) {
    const int middle = cut + (whole - cut) / 2;
    auto tried = fit(middle);
    if (tried.Cut) {
      cut = middle;
    } else {
      whole = middle;
      widest = std::move(tried);
    }
  }
  return {std::move(widest), whole};
}

TDialogPlan MakeDialogPlan(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures);

// The plan's buttons alone: their sizes, cut captions, rows and the default,
// for a layer that lays its message out itself.
TDialogPlan PlanButtons(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures);

// A view that shows [Value, Value + PageSize) of [Lower, Upper) and steps
// by Step and Page.
struct TScrollRange {
  double Lower = 0, Upper = 0, PageSize = 0, Step = 1, Page = 1;
};
// Where a key takes a scrolled message's view (Up and Down by a step, Page
// Up and Page Down by a page, Home and End to either end), within its
// range; none for a key that does not scroll it.
std::optional<double> ScrolledByKey(uint16_t key, TShiftState shift, double value, const TScrollRange& range);
