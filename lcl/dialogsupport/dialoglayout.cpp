/*
 * Computes the geometry of a message dialog from the measured sizes of its parts. LayOutDialog
 * arranges the buttons in rows first, because their extent decides how much room the message gets,
 * then fits the message and places everything from the top margin down. Details text is added to a
 * finished dialog: PlaceDetailsView changes an existing layout, while PlanDetailsView works out
 * the view's size and the grown dialog's place on the screen.
 */
#include "lcl/dialogsupport/dialoglayout.h"

#include <algorithm>

#include "lcl/components/controls.h"
#include "lcl/components/screen.h"
#include "lcl/dialogsupport/dialogplan.h"

// Multiplies before dividing to lose less to rounding: a width of 1366 gives 1024, where dividing
// first would give 1023.
TSize DialogSizeLimit(const TRect& workArea) { return {workArea.Width() * 3 / 4, workArea.Height() * 3 / 4}; }

// Takes off the larger of the two gaps because ArrangeRows reserves ButtonGap and LayOutDialog
// adds RowEndGap; a button of this width, alone in its row, satisfies both. The result is at least
// 1 on a tiny work area.
int MaxButtonWidth(const TDialogMetrics& m, const TRect& workArea) {
  return std::max(1,
                  std::min(workArea.Width() - 2 * m.Margin - std::max(m.ButtonGap, m.RowEndGap), MAX_CONTROL_EXTENT));
}

int DetailsViewHeight(int textHeight, int minHeight, int dialogHeight, const TRect& workArea) {
  const TFrameAllowance frame = ScaledWindowFrameAllowance();
  const int left = workArea.Height() - frame.Top - frame.Bottom - dialogHeight;
  // The space left may be small or negative, so the minimum wins over it, but never beyond the
  // text's own height. For a text of 500 and a minimum of 80, 300 left gives 300 and 40 left gives
  // 80; a text of 50 gets 50.
  return std::max(std::min(textHeight, left), std::min(textHeight, minHeight));
}

// Counts line breaks, not wrapped lines. A CR followed by LF counts once, at the LF, and a lone CR
// counts too: "a\r\nb\rc" has three lines, an empty text one. The product is made in 64 bits and
// capped before it is narrowed, so long texts cannot overflow.
int DetailsTextHeight(std::string_view details, int lineHeight, int frame) {
  int64_t lines = 1;
  for (size_t i = 0; i < details.size(); ++i)
    if (details[i] == '\n' || (details[i] == '\r' && (i + 1 == details.size() || details[i + 1] != '\n'))) ++lines;
  return static_cast<int>(std::min<int64_t>(lines * std::max(1, lineHeight), MAX_CONTROL_EXTENT)) + frame;
}

TDetailsView PlanDetailsView(const TDetailsMeasure& text, int messageWidth, TPoint at, TSize dialog, int gap,
                             int widthLimit, const TRect& workArea) {
  const int beside = std::max(0, dialog.cx - messageWidth);
  // What lies beside the message keeps its width, so only the rest of the limit is open to the
  // view. With a dialog of 400, a message of 300, a reading measure of 500 and a limit of 550, 100
  // lies beside and the view gets 450. It is never narrower than the message.
  const int width = std::max(messageWidth, std::min(text.ReadingMeasure, widthLimit - beside));
  const int height =
      DetailsViewHeight(text.TextHeight, 3 * text.LineHeight + text.Frame, dialog.cy + gap, workArea);
  const TRect grown{at.X, at.Y, at.X + std::max(dialog.cx, width + beside), at.Y + dialog.cy + height};
  return {{width, height}, KeepFramedInside(grown, workArea, ScaledWindowFrameAllowance())};
}

TSize StackedSize(const std::vector<TSize>& parts, int gap) {
  TSize size;
  // The gap is added only once there is height above it: 100x20 over 80x30 with a gap of 5 makes
  // 100x55.
  for (const TSize& p : parts) size = {std::max(size.cx, p.cx), size.cy + (size.cy > 0 ? gap : 0) + p.cy};
  return size;
}

std::vector<TRect> StackedBounds(const TRect& block, const std::vector<TSize>& parts, int gap) {
  std::vector<TRect> bounds;
  int top = block.Top;
  for (const TSize& p : parts) {
    // Each part keeps its own width and is aligned left. In a block starting at 0, parts of height
    // 20 and 30 with a gap of 5 take 0 to 20 and 25 to 55.
    bounds.push_back({block.Left, top, block.Left + p.cx, top + p.cy});
    top += p.cy + gap;
  }
  return bounds;
}

int DetailsViewWidth(const TDialogLayout& layout, const TDialogParts& parts) {
  const TDialogMetrics& m = parts.Metrics;
  const int left = layout.Message.Left;
  const int widest = std::max(1, DialogSizeLimit(parts.WorkArea).cx - left - m.Margin);
  // The view fills the dialog up to its right margin, or takes the reading measure if that is
  // wider; the dialog's size limit wins over both.
  return std::min(widest, std::max(layout.ClientSize.cx - left - m.Margin, parts.ReadingMeasure));
}

// Expects a layout made by LayOutDialog from the same parts and changes it in place: the buttons
// move down and the client size grows just as far as the view needs.
TRect PlaceDetailsView(TDialogLayout& layout, const TDialogParts& parts, TSize view) {
  const TDialogMetrics& m = parts.Metrics;
  const int above = layout.UnderMessage.Height() > 0 ? layout.UnderMessage.Bottom : layout.Message.Bottom;
  const TRect bounds{layout.Message.Left, above + m.IconGap, layout.Message.Left + view.cx,
                     above + m.IconGap + view.cy};
  int contentBottom = layout.ClientSize.cy - m.Margin;
  for (const TRect& b : layout.Buttons) contentBottom = std::min(contentBottom, b.Top - m.ButtonsGap);
  // Only the missing height is added, as a tall icon may already have left some room. If the view
  // ends at 200 and the content may reach 110 above the first button row, buttons and client
  // height both move by 90.
  const int pushed = std::max(0, bounds.Bottom - contentBottom);
  for (TRect& b : layout.Buttons) b = {b.Left, b.Top + pushed, b.Right, b.Bottom + pushed};
  layout.ClientSize = {std::max(layout.ClientSize.cx, bounds.Right + m.Margin), layout.ClientSize.cy + pushed};
  return bounds;
}

namespace {

// The height a part under the message takes from the message's room, its
// gap above it included.
int UnderMessageBlock(const TDialogParts& parts) {
  return parts.UnderMessage.cy > 0 ? parts.Metrics.IconGap + parts.UnderMessage.cy : 0;
}

// The buttons placed in rows from (0, 0), left to right, by the rows'
// rule of every dialog (lcl/dialogsupport/dialogplan.h): a row that would
// make the dialog wider than the work area goes on below. One row is all
// any ordinary screen needs.
struct TRows {
  // Indexed as the parts' buttons are, whatever row each one lands in.
  std::vector<TRect> Buttons;
  TSize Extent;  // the widest row's width, the bottom of the last row
};

TRows ArrangeRows(const TDialogParts& parts) {
  const TDialogMetrics& m = parts.Metrics;
  const TDialogFrame spacing{
      .ButtonSpacing = m.ButtonGap, .RowSpacing = m.ButtonGap, .Order = TButtonOrder::AsRequested};
  std::vector<int> order(parts.Buttons.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  const int room = parts.WorkArea.Width() - 2 * m.Margin - m.ButtonGap;
  const TButtonRows shape = ArrangeButtonRows(order, parts.Buttons, spacing, room, TRowFill::FromTheStart);
  TRows rows;
  rows.Buttons.resize(parts.Buttons.size());
  int top = 0;
  for (const std::vector<int>& row : shape.Rows) {
    int x = 0, height = 0;
    for (int i : row) {
      const TSize size = parts.Buttons[static_cast<size_t>(i)];
      rows.Buttons[static_cast<size_t>(i)] = {x, top, x + size.cx, top + size.cy};
      x += size.cx + m.ButtonGap;
      height = std::max(height, size.cy);
    }
    top += height + m.ButtonGap;
  }
  // Taken from the shape because x and top have run one gap past the last button and the last row.
  rows.Extent = {shape.Width, shape.Height};
  return rows;
}

// As much as the dialog's limit leaves beside the icon and above the rows;
// a button row wider than the limit widens the room and the wrapping
// measure with it.
TMessageRoom RoomForMessage(const TDialogParts& parts, const TRows& rows, int left) {
  const TDialogMetrics& m = parts.Metrics;
  const TSize limit = DialogSizeLimit(parts.WorkArea);
  const int rowsRight = m.Margin + rows.Extent.cx + m.RowEndGap;
  // With a limit of 750, margins of 10, rows 800 wide and a RowEndGap of 5, the right edge is 815
  // instead of 740, so the message may use the width that the buttons force on the dialog anyway.
  const int right = std::min(std::max(limit.cx, rowsRight + m.Margin) - m.Margin, MAX_CONTROL_EXTENT);
  const int rowsBlock = rows.Buttons.empty() ? 0 : m.ButtonsGap + rows.Extent.cy;
  return {std::max(1, right - left), std::max(1, limit.cy - 2 * m.Margin - rowsBlock - UnderMessageBlock(parts)),
          std::max(parts.ReadingMeasure, m.Margin + rows.Extent.cx - left)};
}

// Fits the message by the widening rule of every dialog; the last fit made
// is the one laid out, so the chosen one is made again when it was not.
TFittedMessage FitMessageWidening(const TDialogParts& parts, TMessageRoom room) {
  int last = 0;
  const TWidenedFit<TFittedMessage> chosen = FitAtNarrowestWhole(room.Measure, room.MaxWidth, [&](int measure) {
    last = measure;
    room.Measure = measure;
    return parts.FitMessage(room);
  });
  // The callback must have run last with the chosen measure. If 400 and then 500 were tried and
  // 400 was chosen, the fit is repeated at 400.
  if (chosen.Measure == last) return chosen.Text;
  room.Measure = chosen.Measure;
  return parts.FitMessage(room);
}

TRect Moved(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

}  // namespace

TDialogLayout LayOutDialog(const TDialogParts& parts) {
  const TDialogMetrics& m = parts.Metrics;
  const bool hasIcon = parts.Icon.cx > 0 || parts.Icon.cy > 0;
  TDialogLayout layout;
  if (hasIcon) layout.Icon = {m.Margin, m.Margin, m.Margin + parts.Icon.cx, m.Margin + parts.Icon.cy};
  const int left = hasIcon ? layout.Icon.Right + m.IconGap : m.Margin;

  const TRows rows = ArrangeRows(parts);
  const TSize text = FitMessageWidening(parts, RoomForMessage(parts, rows, left)).Extent;
  layout.Message = {left, m.Margin, left + std::min(text.cx, MAX_CONTROL_EXTENT - left),
                    m.Margin + std::max(m.MessageMinHeight, text.cy)};

  if (parts.UnderMessage.cy > 0) {
    const int top = layout.Message.Bottom + m.IconGap;
    layout.UnderMessage = {left, top, left + std::min(parts.UnderMessage.cx, MAX_CONTROL_EXTENT - left),
                           top + parts.UnderMessage.cy};
  }
  // The rows go below whichever part ends lowest; an icon can reach further down than a short
  // message.
  const int contentBottom = std::max({layout.Icon.Bottom, layout.Message.Bottom, layout.UnderMessage.Bottom});
  // Capped, so that a long title alone cannot widen the dialog past its limit.
  const int titleWidth =
      parts.TitleWidth > 0 ? std::min(parts.TitleWidth + m.TitleBarReserve, DialogSizeLimit(parts.WorkArea).cx) : 0;
  // With rows 180 wide, margins of 10, a RowEndGap of 5, a message ending at 260 and a MinWidth of
  // 200, the message decides and the width is 270.
  const int width =
      std::max({m.MinWidth, titleWidth,
                std::max({m.Margin + rows.Extent.cx + m.RowEndGap, layout.Message.Right, layout.UnderMessage.Right}) +
                    m.Margin});
  const int rowsLeft = m.RowsAtRight ? width - m.Margin - rows.Extent.cx : m.Margin;
  const int rowsTop = contentBottom + m.ButtonsGap;
  // One shift for all the buttons keeps the arrangement made from (0, 0).
  for (const TRect& r : rows.Buttons) layout.Buttons.push_back(Moved(r, rowsLeft, rowsTop));
  layout.ClientSize = {width, (rows.Buttons.empty() ? contentBottom : rowsTop + rows.Extent.cy) + m.Margin};
  return layout;
}
