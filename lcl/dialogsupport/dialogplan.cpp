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

}  // namespace

int ButtonRowWidth(const std::vector<int>& row, const std::vector<TSize>& sizes, const TDialogFrame& frame) {
  if (row.empty()) return 0;
  int sum = 0, widest = 0;
  for (int i : row) {
    sum += sizes[static_cast<size_t>(i)].cx;
    widest = std::max(widest, sizes[static_cast<size_t>(i)].cx);
  }
  const int spacing = frame.ButtonSpacing * static_cast<int>(row.size() - 1);
  return (frame.EqualButtons ? widest * static_cast<int>(row.size()) : sum) + spacing;
}

namespace {

// The rows in the order they fill, each in the order of the buttons.
std::vector<std::vector<int>> FilledRows(const std::vector<int>& order, const std::vector<TSize>& sizes,
                                         const TDialogFrame& frame, int room, TRowFill fill) {
  std::vector<std::vector<int>> rows;
  std::vector<int> row;
  const bool fromEnd = fill == TRowFill::FromTheEnd;
  const auto add = [&](int i) {
    std::vector<int> wider = row;
    wider.insert(fromEnd ? wider.begin() : wider.end(), i);
    if (!row.empty() && ButtonRowWidth(wider, sizes, frame) > room) {
      rows.push_back(std::move(row));
      row = {i};
    } else {
      row = std::move(wider);
    }
  };
  if (fromEnd)
    std::for_each(order.rbegin(), order.rend(), add);
  else
    std::for_each(order.begin(), order.end(), add);
  if (!row.empty()) rows.push_back(std::move(row));
  if (fromEnd) std::reverse(rows.begin(), rows.end());
  return rows;
}

}  // namespace

TButtonRows ArrangeButtonRows(const std::vector<int>& order, const std::vector<TSize>& sizes, const TDialogFrame& frame,
                              int room, TRowFill fill) {
  TButtonRows shape;
  shape.Rows = FilledRows(order, sizes, frame, room, fill);
  for (const std::vector<int>& r : shape.Rows) {
    shape.Width = std::max(shape.Width, ButtonRowWidth(r, sizes, frame));
    int height = 0;
    for (int i : r) height = std::max(height, sizes[static_cast<size_t>(i)].cy);
    shape.Height += height;
  }
  if (shape.Rows.size() > 1) shape.Height += frame.RowSpacing * static_cast<int>(shape.Rows.size() - 1);
  return shape;
}

TSize UnderMessage(const TDialogFrame& frame) { return frame.CheckBox; }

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

namespace {

// The buttons' sizes and rows; buttons too many for one row are made
// compact first, where the toolkit can.
TButtonRows PlanRows(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures,
                     TDialogFrame& frame, TDialogPlan& plan) {
  for (bool compacted = false;; compacted = true) {
    const int rowRoom = std::max(1, workArea.Width() - frame.BesideRow);
    plan.ButtonSizes.clear();
    plan.CutCaptions.clear();
    for (const TPromptButton& b : request.Buttons) {
      plan.ButtonSizes.push_back(measures.ButtonSize(b));
      plan.CutCaptions.push_back(CutCaption(b, plan.ButtonSizes.back(), rowRoom, measures));
    }
    TButtonRows rows = ArrangeButtonRows(ButtonsInOrder(request, frame.Order), plan.ButtonSizes, frame, rowRoom);
    const bool fits = rows.Rows.size() < 2 && std::all_of(plan.CutCaptions.begin(), plan.CutCaptions.end(),
                                                          [](const std::string& cut) { return cut.empty(); });
    if (fits || compacted || !measures.CompactButtons()) return rows;
    frame = measures.Frame();
  }
}

}  // namespace

TDialogPlan PlanButtons(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures) {
  TDialogFrame frame = measures.Frame();
  TDialogPlan plan;
  plan.DefaultIndex = request.DefaultIndex();
  plan.Rows = PlanRows(request, workArea, measures, frame, plan).Rows;
  return plan;
}

TDialogPlan MakeDialogPlan(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures) {
  TDialogFrame frame = measures.Frame();
  TDialogPlan plan;
  plan.DefaultIndex = request.DefaultIndex();
  const TButtonRows rows = PlanRows(request, workArea, measures, frame, plan);
  plan.Rows = rows.Rows;
  plan.UnderMessage = UnderMessage(frame);

  const int widthLimit = std::min(std::max(request.SizeLimit.cx, rows.Width + frame.BesideRow), workArea.Width());
  const int messageWidth = std::max(1, widthLimit - frame.BesideMessage);
  const int messageHeight =
      std::max(1, request.SizeLimit.cy - frame.AroundContent - rows.Height - plan.UnderMessage.cy);
  const int measure =
      std::clamp(std::max(frame.ReadingMeasure, rows.Width + frame.BesideRow - frame.BesideMessage), 1, messageWidth);
  const TBrokenText text = FitAtNarrowestWhole(measure, messageWidth, [&](int width) {
                             return BreakIntoLines(request.Message.str(), measures, width, messageHeight);
                           }).Text;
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

  const int width = std::min(workArea.Width(),
                             std::max({plan.TitleWidth, std::max(plan.MessageSize.cx, plan.UnderMessage.cx) + frame.BesideMessage,
                                       rows.Width + frame.BesideRow}));
  const int height =
      std::min(workArea.Height(), frame.AroundContent + plan.MessageSize.cy + plan.UnderMessage.cy + rows.Height);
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
