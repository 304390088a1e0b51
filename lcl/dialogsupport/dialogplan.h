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
  TButtonOrder Order = TButtonOrder::AsRequested;
  int ScrollBarWidth = 0;  // what a scrolled message's view takes beside its lines
};

// The measures of one toolkit, in its fonts and its theme.
class TDialogMeasures : public TTextMeasure {
 public:
  // A button with this caption, its padding and frame included.
  virtual TSize ButtonSize(const TPromptButton& button) = 0;
  virtual TDialogFrame Frame() = 0;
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

TDialogPlan MakeDialogPlan(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures);

// A view that shows [Value, Value + PageSize) of [Lower, Upper) and steps
// by Step and Page.
struct TScrollRange {
  double Lower = 0, Upper = 0, PageSize = 0, Step = 1, Page = 1;
};
// Where a key takes a scrolled message's view (Up and Down by a step, Page
// Up and Page Down by a page, Home and End to either end), within its
// range; none for a key that does not scroll it.
std::optional<double> ScrolledByKey(uint16_t key, TShiftState shift, double value, const TScrollRange& range);
