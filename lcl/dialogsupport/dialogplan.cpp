#include "lcl/dialogsupport/dialogplan.h"

#include <algorithm>
#include <numeric>

#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/text/accelerators.h"

namespace {

// Qt's order by role: the affirmative answers, then the negative ones, Help
// last; anything else after them.
int RoleRank(int32_t id) {
  static constexpr int32_t ranked[] = {idButtonYes,    idButtonYesToAll, idButtonOK,    idButtonRetry,
                                       idButtonIgnore, idButtonAll,      idButtonNo,    idButtonNoToAll,
                                       idButtonCancel, idButtonAbort,    idButtonClose, idButtonHelp};
  const auto at = std::find(std::begin(ranked), std::end(ranked), id);
  return static_cast<int>(at - std::begin(ranked));
}

struct TRowsShape {
  std::vector<std::vector<int>> Rows;
  int Width = 0;   // the widest row
  int Height = 0;  // all rows and the spacing between them
};

int RowWidth(const std::vector<int>& row, const std::vector<TSize>& sizes, const TDialogFrame& frame) {
  if (row.empty()) return 0;
  int sum = 0, widest = 0;
  for (int i : row) {
    sum += sizes[static_cast<size_t>(i)].cx;
    widest = std::max(widest, sizes[static_cast<size_t>(i)].cx);
  }
  const int spacing = frame.ButtonSpacing * static_cast<int>(row.size() - 1);
  return (frame.EqualButtons ? widest * static_cast<int>(row.size()) : sum) + spacing;
}

// Rows that fit `room`, filled from the end of the order: the request's
// first answers stay on the bottom row at the toolkit's place for them, the
// rest go on rows above. Every button keeps its whole caption; only one
// wider than the room alone stands on a row wider than it.
TRowsShape ArrangeRows(const std::vector<int>& order, const std::vector<TSize>& sizes, const TDialogFrame& frame,
                       int room) {
  TRowsShape shape;
  std::vector<int> row;
  for (auto i = order.rbegin(); i != order.rend(); ++i) {
    std::vector<int> wider{*i};
    wider.insert(wider.end(), row.begin(), row.end());
    if (!row.empty() && RowWidth(wider, sizes, frame) > room) {
      shape.Rows.insert(shape.Rows.begin(), row);
      row = {*i};
    } else {
      row = std::move(wider);
    }
  }
  if (!row.empty()) shape.Rows.insert(shape.Rows.begin(), row);
  for (const std::vector<int>& r : shape.Rows) {
    shape.Width = std::max(shape.Width, RowWidth(r, sizes, frame));
    int height = 0;
    for (int i : r) height = std::max(height, sizes[static_cast<size_t>(i)].cy);
    shape.Height += height;
  }
  if (shape.Rows.size() > 1) shape.Height += frame.RowSpacing * static_cast<int>(shape.Rows.size() - 1);
  return shape;
}

// The message at the reading measure; when that cuts it, at the whole
// room's width, and when that shows it whole, at the narrowest measure in
// between that still does (the gap halved to a sixty-fourth of it).
TBrokenText FitMessage(const std::string& message, TDialogMeasures& measures, int measure, int maxWidth,
                       int maxHeight) {
  measure = std::clamp(measure, 1, std::max(1, maxWidth));
  TBrokenText text = BreakIntoLines(message, measures, measure, maxHeight);
  if (!text.Cut || measure >= maxWidth) return text;
  TBrokenText widest = BreakIntoLines(message, measures, maxWidth, maxHeight);
  if (widest.Cut) return widest;
  int cut = measure, whole = maxWidth;
  const int close = std::max(1, (whole - cut) / 64);
  while (whole - cut > close) {
    const int middle = cut + (whole - cut) / 2;
    TBrokenText tried = BreakIntoLines(message, measures, middle, maxHeight);
    if (tried.Cut) {
      cut = middle;
    } else {
      whole = middle;
      widest = std::move(tried);
    }
  }
  return widest;
}

}  // namespace

std::vector<int> ButtonsInOrder(const TPromptRequest& request, TButtonOrder order) {
  std::vector<int> shown(request.Buttons.size());
  std::iota(shown.begin(), shown.end(), 0);
  const auto id = [&](int i) { return request.Buttons[static_cast<size_t>(i)].Id; };
  switch (order) {
    case TButtonOrder::AsRequested: break;
    case TButtonOrder::FirstAtRight: std::reverse(shown.begin(), shown.end()); break;
    case TButtonOrder::FirstAtRightHelpLeft:
      std::reverse(shown.begin(), shown.end());
      std::stable_partition(shown.begin(), shown.end(), [&](int i) { return id(i) == idButtonHelp; });
      break;
    case TButtonOrder::ByRole:
      std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) { return RoleRank(id(a)) < RoleRank(id(b)); });
      break;
  }
  return shown;
}

namespace {

// A button wider than any row may be (a caption of thousands of
// characters, from a catalogue or a script) is cut to the row, its padding
// kept; the size is the cut one's.
std::string CutCaption(const TPromptButton& button, TSize& size, int room, TTextMeasure& measure) {
  if (size.cx <= room) return {};
  const std::string caption = DeleteAmpersands(button.Caption.str());
  const int padding = std::max(0, size.cx - measure.TextExtent(caption).cx);
  std::string cut = CutToWidth(caption, measure, std::max(1, room - padding));
  size.cx = std::min(room, measure.TextExtent(cut).cx + padding);
  return cut;
}

}  // namespace

TScrolledMessage ScrollMessage(std::string_view message, TTextMeasure& measure, TSize room, int scrollBarWidth,
                               size_t maxLines) {
  const int lineHeight = std::max(1, measure.LineHeight());
  TScrolledMessage scrolled;
  scrolled.Text = BreakEveryLine(message, measure, std::max(1, room.cx - scrollBarWidth), maxLines);
  scrolled.View = {std::max(1, room.cx), std::max(lineHeight, room.cy / lineHeight * lineHeight)};
  return scrolled;
}

TPlannedTitle PlanTitle(const TPromptRequest& request, TTextMeasure& measure) {
  if (request.Title.empty()) return {};
  const int room = std::max(1, request.SizeLimit.cx - request.TitleBarReserve);
  TPlannedTitle title;
  title.Text = CutToWidth(request.Title.str(), measure, room);
  // A title that had to be cut takes all the room it may.
  title.Width = title.Text == request.Title.str()
                    ? std::min(measure.TextExtent(title.Text).cx + request.TitleBarReserve, request.SizeLimit.cx)
                    : request.SizeLimit.cx;
  return title;
}

TDialogPlan MakeDialogPlan(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures) {
  const TDialogFrame frame = measures.Frame();
  TDialogPlan plan;
  plan.DefaultIndex = request.DefaultIndex();
  const int rowRoom = std::max(1, workArea.Width() - frame.BesideRow);
  for (const TPromptButton& b : request.Buttons) {
    plan.ButtonSizes.push_back(measures.ButtonSize(b));
    plan.CutCaptions.push_back(CutCaption(b, plan.ButtonSizes.back(), rowRoom, measures));
  }
  const TRowsShape rows = ArrangeRows(ButtonsInOrder(request, frame.Order), plan.ButtonSizes, frame, rowRoom);
  plan.Rows = rows.Rows;

  const int widthLimit = std::min(std::max(request.SizeLimit.cx, rows.Width + frame.BesideRow), workArea.Width());
  const int messageWidth = std::max(1, widthLimit - frame.BesideMessage);
  const int messageHeight = std::max(1, request.SizeLimit.cy - frame.AroundContent - rows.Height);
  const int measure = std::max(frame.ReadingMeasure, rows.Width + frame.BesideRow - frame.BesideMessage);
  const TBrokenText text = FitMessage(request.Message, measures, measure, messageWidth, messageHeight);
  plan.Lines = text.Lines;
  plan.Cut = text.Cut;
  plan.MessageSize = text.Extent;
  if (text.Cut) {
    // As wide as the lines that were cut, and the bar beside them.
    const int viewWidth = std::min(messageWidth, text.Extent.cx + frame.ScrollBarWidth);
    TScrolledMessage scrolled =
        ScrollMessage(request.Message.str(), measures, {viewWidth, messageHeight}, frame.ScrollBarWidth);
    plan.Lines = std::move(scrolled.Text.Lines);
    plan.Cut = scrolled.Text.Cut;
    plan.MessageSize = scrolled.View;
    plan.Scrolls = true;
    plan.ViewHeight = scrolled.View.cy;
  }

  const TPlannedTitle title = PlanTitle(request, measures);
  plan.Title = title.Text;
  plan.TitleWidth = title.Width;

  const int width =
      std::min(workArea.Width(),
               std::max({plan.TitleWidth, plan.MessageSize.cx + frame.BesideMessage, rows.Width + frame.BesideRow}));
  const int height = std::min(workArea.Height(), frame.AroundContent + plan.MessageSize.cy + rows.Height);
  const int left = workArea.Left + std::max(0, (workArea.Width() - width) / 2);
  const int top = workArea.Top + std::max(0, (workArea.Height() - height) / 2);
  plan.Bounds = {left, top, left + width, top + height};
  return plan;
}

std::optional<double> ScrolledByKey(uint16_t key, TShiftState shift, double value, const TScrollRange& range) {
  if (shift != TShiftState{}) return std::nullopt;
  const double last = std::max(range.Lower, range.Upper - range.PageSize);
  double to = value;
  switch (key) {
    case VK_UP: to = value - range.Step; break;
    case VK_DOWN: to = value + range.Step; break;
    case VK_PRIOR: to = value - range.Page; break;
    case VK_NEXT: to = value + range.Page; break;
    case VK_HOME: to = range.Lower; break;
    case VK_END: to = last; break;
    default: return std::nullopt;
  }
  return std::clamp(to, range.Lower, last);
}
