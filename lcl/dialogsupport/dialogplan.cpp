/*
 * Decides a dialog's lines, rows, title, size and place from a toolkit's measures, without showing
 * anything. MakeDialogPlan settles the button rows first, because their height is taken from the
 * message and their width may widen the dialog; then it fits the message, then the title, and last
 * the bounds. Buttons are handled as indices into the request throughout, so sizes, cut captions
 * and rows stay matched whatever the toolkit's order. The frame may be replaced while the rows are
 * planned, and later steps must use the new one.
 */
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
  // An id not in the list gets the array's length, 12, and so sorts after Help at 11.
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
  // Three buttons 80, 100 and 60 wide, 6 apart, take 240 + 12 = 252, or 300 + 12 = 312 when all
  // must be as wide as the widest.
  const int spacing = frame.ButtonSpacing * static_cast<int>(row.size() - 1);
  return (frame.EqualButtons ? widest * static_cast<int>(row.size()) : sum) + spacing;
}

namespace {

// The rows in the order they fill, each in the order of the buttons.
std::vector<std::vector<int>> FilledRows(const std::vector<int>& order, const std::vector<TSize>& sizes,
                                         const TDialogFrame& frame, int room, TRowFill fill) {
  // Three buttons of 80, 6 apart, in a room of 200: from the end, 1 and 2 share a row (166) and 0
  // would make it 252, so the rows are {0}, {1, 2}; from the start they are {0, 1}, {2}.
  std::vector<std::vector<int>> rows;
  std::vector<int> row;
  const bool fromEnd = fill == TRowFill::FromTheEnd;
  const auto add = [&](int i) {
    std::vector<int> wider = row;
    wider.insert(fromEnd ? wider.begin() : wider.end(), i);
    // The whole row is measured again because with equal buttons one wide newcomer widens the
    // others too. The test for an empty row lets a button wider than the room stand alone instead
    // of leaving an empty row before it.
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
  // Filling from the end produces the bottom row first, so the rows are turned to run top to
  // bottom.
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
  // Without the test, a dialog with no buttons would get a negative spacing added to its height.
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
      // The partition is stable, so the others keep their reversed order: Yes, Help, No becomes
      // No, Help, Yes and then Help, No, Yes.
      std::stable_partition(shown.begin(), shown.end(), [&](int i) { return id(i) == idButtonHelp; });
      break;
    case TButtonOrder::ByRole:
      // Stability keeps buttons of equal rank, such as several unlisted ids, in the request's
      // order.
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
  // An empty answer means the caption shows whole, and the size is left as measured.
  if (size.cx <= room) return {};
  const std::string caption = DeleteAmpersands(button.Caption.str());
  // The padding is whatever the button measures beyond its caption. A button of 500 with a caption
  // of 470 has 30, so in a room of 200 the caption is cut to 170.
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
  // The bar's width comes off before breaking, so that no line runs under the scroll bar.
  scrolled.Text = BreakEveryLine(message, measure, std::max(1, room.cx - scrollBarWidth), maxLines);
  // The height is rounded down to whole lines: 205 with lines of 20 gives 200. A room lower than
  // one line still gets one.
  scrolled.View = {std::max(1, room.cx), std::max(lineHeight, room.cy / lineHeight * lineHeight)};
  return scrolled;
}

TSizedButtons SizeButtons(const std::vector<TPromptButton>& buttons, int room, TDialogMeasures& measures) {
  TSizedButtons sized;
  for (const TPromptButton& b : buttons) {
    sized.Sizes.push_back(measures.ButtonSize(b));
    // CutCaption narrows the size just stored, so both lists describe the button as it will show,
    // one entry per button in the request's order.
    sized.CutCaptions.push_back(CutCaption(b, sized.Sizes.back(), room, measures));
  }
  return sized;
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
  // Runs at most twice: the second pass returns its rows whether or not they fit, so a toolkit
  // that keeps answering true cannot loop forever.
  for (bool compacted = false;; compacted = true) {
    // Worked out anew on each pass, since the compact frame may take a different width beside the
    // row.
    const int rowRoom = std::max(1, workArea.Width() - frame.BesideRow);
    TSizedButtons sized = SizeButtons(request.Buttons, rowRoom, measures);
    plan.ButtonSizes = std::move(sized.Sizes);
    plan.CutCaptions = std::move(sized.CutCaptions);
    TButtonRows rows = ArrangeButtonRows(ButtonsInOrder(request, frame.Order), plan.ButtonSizes, frame, rowRoom);
    // A single row with a cut caption counts as not fitting too, because compact buttons may leave
    // room for the whole caption.
    const bool fits = rows.Rows.size() < 2 && std::all_of(plan.CutCaptions.begin(), plan.CutCaptions.end(),
                                                          [](const std::string& cut) { return cut.empty(); });
    if (fits || compacted || !measures.CompactButtons()) return rows;
    // The caller's frame is replaced through the reference, so its later sums match the buttons as
    // now measured.
    frame = measures.Frame();
  }
}

}  // namespace

TDialogPlan PlanButtons(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures) {
  TDialogFrame frame = measures.Frame();
  TDialogPlan plan;
  plan.DefaultIndex = request.DefaultIndex();
  // PlanRows fills the sizes and cut captions in the plan itself; the message, title and bounds
  // keep their defaults.
  plan.Rows = PlanRows(request, workArea, measures, frame, plan).Rows;
  return plan;
}

namespace {

// A message of more bytes than twice the characters of average width that
// the room holds at the measure is cut there by any count.
bool LongerThanTheRoomHolds(size_t bytes, int measure, int height, const TDialogFrame& frame, TTextMeasure& text) {
  constexpr int ReadableCharacters = 70;  // in a reading measure
  // With a reading measure of 490, a measure of 490 gives 70 characters a line; a height of 400
  // with lines of 20 gives 20 lines, so the limit is 2 * 70 * 20 = 2800 bytes.
  const long long perLine = std::max(1, measure * ReadableCharacters / std::max(1, frame.ReadingMeasure));
  const long long lines = std::max(1, height / std::max(1, text.LineHeight()));
  return static_cast<long long>(bytes) > 2 * perLine * lines;
}

}  // namespace

TDialogPlan MakeDialogPlan(const TPromptRequest& request, const TRect& workArea, TDialogMeasures& measures) {
  TDialogFrame frame = measures.Frame();
  TDialogPlan plan;
  plan.DefaultIndex = request.DefaultIndex();
  const TButtonRows rows = PlanRows(request, workArea, measures, frame, plan);
  plan.Rows = rows.Rows;
  plan.UnderMessage = UnderMessage(frame);

  // A wide button row may push the dialog past the requested limit, but never past the work area.
  const int widthLimit = std::min(std::max(request.SizeLimit.cx, rows.Width + frame.BesideRow), workArea.Width());
  const int messageWidth = std::max(1, widthLimit - frame.BesideMessage);
  const int messageHeight =
      std::max(1, request.SizeLimit.cy - frame.AroundContent - rows.Height - plan.UnderMessage.cy);
  // The message wraps no earlier than the rows make the dialog wide anyway: a reading measure of
  // 400 with rows of 600, 24 beside the row and 80 beside the message gives 544. messageWidth is
  // at least 1, which keeps the clamp's bounds in order.
  const int measure =
      std::clamp(std::max(frame.ReadingMeasure, rows.Width + frame.BesideRow - frame.BesideMessage), 1, messageWidth);
  const TBrokenText text =
      FitAtNarrowestWhole(
          measure, messageWidth,
          [&](int width) { return BreakIntoLines(request.Message.str(), measures, width, messageHeight); },
          LongerThanTheRoomHolds(request.Message.size(), measure, messageHeight, frame, measures))
          .Text;
  plan.Lines = text.Lines;
  plan.Cut = text.Cut;
  plan.MessageSize = text.Extent;
  if (text.Cut) {
    // As wide as the message may be: the lines past those the cut fit
    // measured may be wider (a log's numbers grow), and a view as narrow
    // as the first ones broke each of them in two.
    TScrolledMessage scrolled =
        ScrollMessage(request.Message.str(), measures, {messageWidth, messageHeight}, frame.ScrollBarWidth);
    plan.Lines = std::move(scrolled.Text.Lines);
    // From here Cut no longer means that the message is too tall for the dialog, only that it has
    // more lines than a scrolled message may hold.
    plan.Cut = scrolled.Text.Cut;
    plan.MessageSize = scrolled.View;
    // The view no wider than its widest line and the bar beside it.
    int widest = 0;
    for (const std::string& line : plan.Lines) widest = std::max(widest, measures.TextExtent(line).cx);
    plan.MessageSize.cx = std::min(plan.MessageSize.cx, widest + frame.ScrollBarWidth);
    plan.Scrolls = true;
    plan.ViewHeight = scrolled.View.cy;
  }

  const TPlannedTitle title = PlanTitle(request, measures);
  plan.Title = title.Text;
  plan.TitleWidth = title.Width;

  const int width = std::min(workArea.Width(),
                             std::max({plan.TitleWidth, std::max(plan.MessageSize.cx, plan.UnderMessage.cx) + frame.BesideMessage,
                                       rows.Width + frame.BesideRow}));
  // The message and the controls under it share one column, so their heights add up before the
  // minimum is applied.
  const int content = std::max(plan.MessageSize.cy + plan.UnderMessage.cy, frame.ContentMinHeight);
  const int height = std::min(workArea.Height(), frame.AroundContent + content + rows.Height);
  plan.Bounds = DialogBounds({width, height}, workArea);
  return plan;
}

std::optional<double> ScrolledByKey(uint16_t key, TShiftState shift, double value, const TScrollRange& range) {
  if (shift != TShiftState{}) return std::nullopt;
  // The furthest start that still fills the view: 800 for a range of 0 to 1000 and a page size of
  // 200. Content shorter than the view gives Lower, which keeps the clamp below valid.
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
  // At either end a scrolling key still answers a value, the unchanged one, and not none: from 790
  // a step of 20 stops at 800.
  return std::clamp(to, range.Lower, last);
}

TRect DialogBounds(TSize size, const TRect& workArea, const std::optional<TRect>& over) {
  const TRect& centre = over ? *over : workArea;
  const auto place = [](int start, int length, int extent, int areaStart, int areaLength) {
    // The far edge is limited first and the near edge last, so a dialog larger than the area keeps
    // its top left corner inside. In an area of 0 to 1000, an extent of 300 centred over 900 to
    // 1000 would start at 800 and is moved to 700.
    return std::max(areaStart, std::min(start + (length - extent) / 2, areaStart + areaLength - extent));
  };
  const int left = place(centre.Left, centre.Width(), size.cx, workArea.Left, workArea.Width());
  const int top = place(centre.Top, centre.Height(), size.cy, workArea.Top, workArea.Height());
  return {left, top, left + size.cx, top + size.cy};
}
