// Where the parts of a message dialog go: the icon at the top left, the
// message beside it, the rows of buttons below both. The library's two
// dialogs are laid out here, and the toolkit's dialog is held to the same
// limits, so all of them agree on what fits on a screen.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "lcl/support/lcltype.h"

// The largest a message dialog may be: three quarters of the work area
// each way (a wider dialog, or a button row, may still ask for more).
TSize DialogSizeLimit(const TRect& workArea);

// Beside the title in the title bar, in pixels at 96 dpi: a close box at one
// end and the window menu at the other, about 24 pixels each, and the
// frame's padding. The window manager draws the bar, so this is a fair
// allowance, not a measure.
constexpr int TitleBarReserve = 64;

// The details text under a dialog: as high as its text, at most what the
// work area leaves below the dialog as it is without it (the dialog grows
// with it to the work area's height, room kept for the window's frame, see
// ScaledWindowFrameAllowance), and at least minHeight (a few lines)
// however little is left; the text scrolls in what it gets. The grown
// dialog is then kept inside the work area as a placed window is
// (KeepFramedInside).
int DetailsViewHeight(int textHeight, int minHeight, int dialogHeight, const TRect& workArea);
// How high a toolkit's view of the details asks to be before it lays them
// out (which it does later, a part at a time): the lines its line breaks
// make (LF, CR, CRLF), each lineHeight high, frame around them; never more
// than any screen has.
int DetailsTextHeight(std::string_view details, int lineHeight, int frame);

// A native dialog's details view as it opens, and where the dialog grown
// by it goes: the view as wide as the message, at least a readable width
// the dialog may have (widthLimit less what the dialog takes beside its
// message), and DetailsViewHeight high with three lines at the least; the
// grown dialog (at `at`, `dialog` big before it, `gap` above the view)
// kept inside the work area.
struct TDetailsView {
  TSize Size;
  TRect Grown;
};
struct TDetailsMeasure {
  int TextHeight = 0;  // DetailsTextHeight's
  int LineHeight = 0;
  int Frame = 0;  // the view's around its lines
  int ReadingMeasure = 0;
};
TDetailsView PlanDetailsView(const TDetailsMeasure& text, int messageWidth, TPoint at, TSize dialog, int gap,
                             int widthLimit, const TRect& workArea);

// Distances in pixels on the screen in use.
struct TDialogMetrics {
  int Margin = 0;      // around everything; the icon sits at (Margin, Margin)
  int IconGap = 0;     // from the icon to the message
  int ButtonsGap = 0;  // from the icon or the message to the first row of buttons
  int ButtonGap = 0;   // between two buttons, and between two rows
  int RowEndGap = 0;   // kept free after the widest row, before the margin
  int MessageMinHeight = 0;
  int MinWidth = 0;
  int TitleBarReserve = 0;   // TitleBarReserve on the screen in use
  bool RowsAtRight = false;  // the rows end at the right margin; else they start at the left one
};

// The room the message may take, and the line length at which it wraps
// when it has to wrap at all.
struct TMessageRoom {
  int MaxWidth = 0;
  int MaxHeight = 0;
  int Measure = 0;
};

// The message as fitted into a room: its size, and whether text had to be
// left out (cut with an ellipsis).
struct TFittedMessage {
  TSize Extent;
  bool Cut = false;
};

struct TDialogParts {
  TDialogMetrics Metrics;
  TSize Icon;                  // the icon's room; 0 by 0 for a dialog without one
  std::vector<TSize> Buttons;  // each button's size, in row order
  TRect WorkArea;
  int ReadingMeasure = 0;  // a comfortable line length in the message's font
  int TitleWidth = 0;      // the title's text as wide as the title bar shows it; 0 without a title
  // A part under the message (a check box), aligned with it; 0 by 0 for none.
  TSize UnderMessage;
  // Breaks the message into what fits the room and answers its size. Called
  // more than once when a message is cut at the reading measure; the last
  // call is the one laid out.
  std::function<TFittedMessage(const TMessageRoom&)> FitMessage;
};

struct TDialogLayout {
  TRect Icon;
  TRect Message;
  TRect UnderMessage;  // empty without one
  std::vector<TRect> Buttons;
  TSize ClientSize;
};

// The widest a button may be: alone on its row, the dialog as wide as the
// work area. A caption that would make it wider is cut to fit.
int MaxButtonWidth(const TDialogMetrics& metrics, const TRect& workArea);

// A message that does not fit the height limit at the reading measure is
// wrapped wider, up to the width limit, before it is cut: the dialog takes
// the narrowest width at which the whole message shows, else all it may.
// Parts under the message one above the other (a check box, the details'
// toggle), a gap between them: the size of their block, and each part's
// bounds in the block as laid out.
TSize StackedSize(const std::vector<TSize>& parts, int gap);
std::vector<TRect> StackedBounds(const TRect& block, const std::vector<TSize>& parts, int gap);

// How wide the details' view is under a laid-out dialog: as wide as the
// dialog's content beside the icon, at least a readable width (the
// parts' reading measure), at most what the widest dialog leaves.
int DetailsViewWidth(const TDialogLayout& layout, const TDialogParts& parts);
// The details' view of that size placed under what is under the message
// (aligned with it, a gap above), the rows moved down below it and the
// dialog grown around it; answers the view's bounds.
TRect PlaceDetailsView(TDialogLayout& layout, const TDialogParts& parts, TSize view);

TDialogLayout LayOutDialog(const TDialogParts& parts);
