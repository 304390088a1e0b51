// The native dialog's plan without a toolkit: for screens from 640x480 to
// 1920x1200 at 96, 144 and 192 dpi, English and German captions, one, three
// and twelve buttons, texts from one word to a megabyte and each toolkit's
// order, the dialog lies inside the work area with every caption whole, the
// text is cut only when the room's width is used, and the rows keep the
// toolkit's order with the default button among them. Then the line
// breaking itself, on a real text engine, for texts it must not mangle.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "lcl/dialogsupport/dialoglayout.h"
#include "lcl/dialogsupport/dialogplan.h"
#include "lcl/dialogsupport/dialogvocabulary.h"

namespace {

// A font of fixed advances: every character CharWidth wide, a combining
// mark nothing, a tab up to the next stop of eight characters, as the text
// engine shows one.
class TFixedMeasures : public TDialogMeasures {
 public:
  TFixedMeasures(int dpi, TDialogFrame frame) : FScale(dpi), FFrame(frame) {}
  int CharWidth() const { return 7 * FScale / 96; }
  TSize TextExtent(std::string_view text) override {
    int lines = 1, x = 0, widest = 0;
    for (const char* p = text.data(); p < text.data() + text.size(); p = g_utf8_next_char(p)) {
      const gunichar c = g_utf8_get_char(p);
      if (c == '\n') {
        ++lines;
        x = 0;
        continue;
      }
      if (c == '\t')
        x = (x / (8 * CharWidth()) + 1) * 8 * CharWidth();
      else if (!g_unichar_ismark(c))
        x += CharWidth();
      widest = std::max(widest, x);
    }
    ++FMeasured;
    return {widest, lines * LineHeight()};
  }
  int LineHeight() override { return 17 * FScale / 96; }
  TSize ButtonSize(const TPromptButton& b) override {
    return {TextExtent(b.Caption.str()).cx + 2 * Padding(), 30 * FScale / 96};
  }
  int Padding() const { return 12 * FScale / 96; }
  TDialogFrame Frame() override { return FFrame; }
  long Measured() const { return FMeasured; }

 private:
  int FScale;
  TDialogFrame FFrame;
  long FMeasured = 0;
};

struct TToolkitFrame {
  const char* Name;
  TDialogFrame Frame;  // at 96 dpi
};

const std::vector<TToolkitFrame> Toolkits = {
    {"GTK",
     {.BesideMessage = 84,
      .AroundContent = 60,
      .BesideRow = 24,
      .ButtonSpacing = 6,
      .RowSpacing = 6,
      .ReadingMeasure = 490,
      .EqualButtons = true,
      .Order = TButtonOrder::FirstAtRight}},
    {"GTK 4",
     {.BesideMessage = 60,
      .AroundContent = 70,
      .BesideRow = 0,
      .ButtonSpacing = 1,
      .RowSpacing = 1,
      .ReadingMeasure = 490,
      .EqualButtons = true,
      .Order = TButtonOrder::FirstAtRightHelpLeft}},
    {"Qt",
     {.BesideMessage = 90,
      .AroundContent = 50,
      .BesideRow = 22,
      .ButtonSpacing = 6,
      .RowSpacing = 6,
      .ReadingMeasure = 490,
      .EqualButtons = false,
      .Order = TButtonOrder::ByRole}},
    {"as requested",
     {.BesideMessage = 70,
      .AroundContent = 40,
      .BesideRow = 20,
      .ButtonSpacing = 8,
      .RowSpacing = 8,
      .ReadingMeasure = 490,
      .Order = TButtonOrder::AsRequested}},
};

TDialogFrame Scaled(TDialogFrame f, int dpi) {
  for (int* v : {&f.BesideMessage, &f.AroundContent, &f.BesideRow, &f.ButtonSpacing, &f.RowSpacing, &f.ReadingMeasure})
    *v = *v * dpi / 96;
  return f;
}

// The twelve buttons in MessageDlg's order, Yes the default.
const std::vector<int32_t> AllIds = {idButtonYes,     idButtonNo,       idButtonOK,     idButtonCancel,
                                     idButtonAbort,   idButtonRetry,    idButtonIgnore, idButtonAll,
                                     idButtonNoToAll, idButtonYesToAll, idButtonHelp,   idButtonClose};
const std::vector<const char*> English = {"&Yes",    "&No",  "&OK",       "Cancel",      "Abort", "&Retry",
                                          "&Ignore", "&All", "No to all", "Yes to &All", "&Help", "&Close"};
const std::vector<const char*> German = {"&Ja",           "&Nein",        "&OK",         "Abbrechen",
                                         "Abbrechen",     "&Wiederholen", "&Ignorieren", "&Alle",
                                         "Nein für alle", "Ja für &alle", "&Hilfe",      "&Schließen"};

TPromptRequest Request(const std::vector<const char*>& captions, size_t count, const std::string& message,
                       const TRect& workArea, int dpi) {
  TPromptRequest r;
  r.Title = "Warning";
  r.Message = message;
  for (size_t i = 0; i < count; ++i) r.Buttons.push_back({.Id = AllIds[i], .Caption = captions[i], .Default = i == 0});
  r.DefaultId = AllIds[0];
  r.SizeLimit = DialogSizeLimit(workArea);
  r.RowWidthLimit = workArea.Width();
  r.TitleBarReserve = 64 * dpi / 96;
  return r;
}

std::string Repeated(const std::string& part, size_t bytes) {
  std::string s;
  while (s.size() < bytes) s += part;
  return s;
}

std::string TabTable(int rows, int columns) {
  std::string s;
  for (int r = 0; r < rows; ++r) {
    if (r) s += '\n';
    for (int c = 0; c < columns; ++c) s += (c ? "\t" : "") + std::string("cell");
  }
  return s;
}

struct TText {
  const char* Name;
  std::string Value;
};

const std::vector<TText>& Texts() {
  static const std::vector<TText> texts = {
      {"one word", "Attention"},
      {"a sentence", "Do you want to save the changes you made to the document before closing it?"},
      {"60 kB of words", Repeated("lorem ipsum dolor sit amet ", 60'000)},
      {"1 MB of words", Repeated("attention be careful ", 1'000'000)},
      {"a 120 kB word", std::string(120'000, 'w')},
      {"a 5000-character word", std::string(5'000, 'x')},
      {"100 tabs", "a" + std::string(100, '\t') + "b"},
      {"a 20x30 table of tabs", TabTable(20, 30)},
      {"60000 line breaks", std::string(60'000, '\n')},
  };
  return texts;
}

std::string WithoutSpaces(std::string s) {
  std::erase_if(s, [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
  return s;
}

void ExpectInside(const TRect& inner, const TRect& outer) {
  EXPECT_GE(inner.Left, outer.Left);
  EXPECT_GE(inner.Top, outer.Top);
  EXPECT_LE(inner.Right, outer.Right);
  EXPECT_LE(inner.Bottom, outer.Bottom);
}

TEST(DialogPlan, FitsEveryScreenCaptionsWholeInTheToolkitsOrder) {
  const std::vector<TRect> screens = {{0, 0, 640, 480}, {0, 0, 1024, 768}, {0, 24, 1280, 1024}, {0, 0, 1920, 1200}};
  for (const TToolkitFrame& toolkit : Toolkits)
    for (const int dpi : {96, 144, 192})
      for (const TRect& work : screens)
        for (const auto* captions : {&English, &German})
          for (const size_t count : {1u, 3u, 12u})
            for (const TText& text : Texts()) {
              SCOPED_TRACE(testing::Message() << toolkit.Name << ", " << dpi << " dpi, " << work.Width() << "x"
                                              << work.Height() << ", " << (captions == &German ? "German" : "English")
                                              << ", " << count << " buttons, " << text.Name);
              TFixedMeasures m(dpi, Scaled(toolkit.Frame, dpi));
              const TPromptRequest r = Request(*captions, count, text.Value, work, dpi);
              const TDialogPlan plan = MakeDialogPlan(r, work, m);
              const TDialogFrame f = m.Frame();
              ExpectInside(plan.Bounds, work);
              // Every button once, in the toolkit's order, its caption whole
              // with its padding, every row on the screen.
              std::vector<int> shown;
              for (const auto& row : plan.Rows) {
                shown.insert(shown.end(), row.begin(), row.end());
                int width = 0, widest = 0;
                for (int i : row) {
                  const TSize size = plan.ButtonSizes[static_cast<size_t>(i)];
                  EXPECT_GE(size.cx,
                            m.TextExtent(r.Buttons[static_cast<size_t>(i)].Caption.str()).cx + 2 * m.Padding());
                  width += size.cx;
                  widest = std::max(widest, size.cx);
                }
                if (f.EqualButtons) width = widest * static_cast<int>(row.size());
                EXPECT_LE(width + f.ButtonSpacing * static_cast<int>(row.size() - 1) + f.BesideRow,
                          plan.Bounds.Width());
              }
              EXPECT_EQ(shown, ButtonsInOrder(r, f.Order));
              EXPECT_EQ(plan.DefaultIndex, 0);
              if (f.Order == TButtonOrder::FirstAtRight) {
                EXPECT_EQ(plan.Rows.back().back(), 0);
              }
              // Lines fit the dialog; a cut is made only once the width is used.
              const int room = plan.Bounds.Width() - f.BesideMessage;
              for (const std::string& line : plan.Lines) ASSERT_LE(m.TextExtent(line).cx, room) << line.substr(0, 80);
              if (plan.Cut) {
                // Not even all the width a dialog may take would show it in the height it has.
                const int rowsHeight = plan.Bounds.Height() - f.AroundContent - plan.MessageSize.cy;
                const int height = std::max(1, r.SizeLimit.cy - f.AroundContent - rowsHeight);
                const int widest = std::max(r.SizeLimit.cx, plan.Bounds.Width()) - f.BesideMessage;
                EXPECT_TRUE(BreakIntoLines(text.Value, m, widest, height).Cut);
              } else {
                EXPECT_EQ(WithoutSpaces(JoinedLines(plan.Lines)), WithoutSpaces(text.Value));
              }
              EXPECT_LE(plan.TitleWidth, r.SizeLimit.cx);
            }
}

// A dialog is centred over the window it is shown for, else over the work
// area, and moved wholly inside the work area wherever that lies.
TEST(DialogPlan, PlacesTheDialogInsideTheWorkArea) {
  const TRect work{100, 50, 1100, 850};
  struct Case {
    const char* name;
    TSize size;
    std::optional<TRect> over;
    TRect placed;
  } cases[] = {
      {"in the middle of the work area", {200, 100}, std::nullopt, {500, 400, 700, 500}},
      {"over its window", {200, 100}, TRect{200, 100, 600, 400}, {300, 200, 500, 300}},
      {"over a window at the far corner", {400, 300}, TRect{1000, 800, 1200, 1000}, {700, 550, 1100, 850}},
      {"over a window off the screen", {400, 300}, TRect{-500, -500, -100, -100}, {100, 50, 500, 350}},
      {"larger than the work area", {1200, 900}, TRect{0, 0, 10, 10}, {100, 50, 1300, 950}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DialogBounds(c.size, work, c.over), c.placed);
  }
}

// An icon taller than a short message keeps the dialog as tall as the icon
// needs; a message taller than the icon takes its own height.
TEST(DialogPlan, TheContentIsAtLeastAsTallAsTheFrameSays) {
  const TRect work{0, 0, 1280, 1024};
  TDialogFrame frame = Toolkits.front().Frame;
  frame.ContentMinHeight = 48;
  TFixedMeasures m(96, frame);
  const TDialogPlan one = MakeDialogPlan(Request(English, 1, "Attention", work, 96), work, m);
  EXPECT_EQ(one.Bounds.Height(), frame.AroundContent + 48 + 30);
  const TDialogPlan many = MakeDialogPlan(Request(English, 1, "a\nb\nc\nd\ne", work, 96), work, m);
  EXPECT_EQ(many.Bounds.Height(), frame.AroundContent + many.MessageSize.cy + 30);
  EXPECT_GT(many.MessageSize.cy, 48);
}

TEST(DialogPlan, OrdersEachToolkitsWay) {
  const TRect work{0, 0, 1920, 1200};
  const TPromptRequest r = Request(English, 12, "x", work, 96);
  const auto ids = [&](TButtonOrder order) {
    std::vector<int32_t> out;
    for (int i : ButtonsInOrder(r, order)) out.push_back(r.Buttons[static_cast<size_t>(i)].Id);
    return out;
  };
  std::vector<int32_t> reversed(AllIds.rbegin(), AllIds.rend());
  EXPECT_EQ(ids(TButtonOrder::AsRequested), AllIds);
  EXPECT_EQ(ids(TButtonOrder::FirstAtRight), reversed);
  EXPECT_EQ(ids(TButtonOrder::FirstAtRightHelpLeft).front(), idButtonHelp);
  EXPECT_EQ(ids(TButtonOrder::FirstAtRightHelpLeft).back(), idButtonYes);
  EXPECT_EQ(
      ids(TButtonOrder::ByRole),
      (std::vector<int32_t>{idButtonYes, idButtonYesToAll, idButtonOK, idButtonRetry, idButtonIgnore, idButtonAll,
                            idButtonNo, idButtonNoToAll, idButtonCancel, idButtonAbort, idButtonClose, idButtonHelp}));
}

TEST(DialogPlan, ShortTextsAndAFewButtonsTakeOneRowAndTheirNaturalWidth) {
  const TRect work{0, 0, 1280, 1024};
  TFixedMeasures m(96, Toolkits[0].Frame);
  const TDialogPlan plan = MakeDialogPlan(Request(English, 3, "Disk full", work, 96), work, m);
  ASSERT_EQ(plan.Rows.size(), 1u);
  EXPECT_EQ(plan.Lines, std::vector<std::string>{"Disk full"});
  EXPECT_FALSE(plan.Cut);
  EXPECT_EQ(plan.Title, "Warning");
  // Centred in the work area.
  EXPECT_EQ(plan.Bounds.Left + plan.Bounds.Right, 1280);
}

TEST(DialogPlan, ATitleWiderThanTheDialogMayBeIsCut) {
  const TRect work{0, 0, 1280, 1024};
  TFixedMeasures m(96, Toolkits[1].Frame);
  TPromptRequest r = Request(English, 1, "x", work, 96);
  r.Title = Repeated("title ", 5'000);
  const TDialogPlan plan = MakeDialogPlan(r, work, m);
  EXPECT_LE(m.TextExtent(plan.Title).cx + r.TitleBarReserve, r.SizeLimit.cx);
  EXPECT_TRUE(plan.Title.ends_with("\u2026"));
  EXPECT_EQ(plan.TitleWidth, r.SizeLimit.cx);
}

// A caption wider than any row may be (a catalogue's, thousands of
// characters) is cut to the row, its padding kept; the others stay whole.
TEST(DialogPlan, ACaptionWiderThanARowIsCutToIt) {
  const TRect work{0, 0, 640, 480};
  for (const TToolkitFrame& toolkit : Toolkits) {
    SCOPED_TRACE(toolkit.Name);
    TFixedMeasures m(96, toolkit.Frame);
    TPromptRequest r = Request(English, 3, "x", work, 96);
    r.Buttons[0].Caption = TUtf8Text("&" + Repeated("Ja ", 5'000));
    const TDialogPlan plan = MakeDialogPlan(r, work, m);
    const int room = work.Width() - toolkit.Frame.BesideRow;
    EXPECT_TRUE(plan.CutCaptions[0].ends_with("\u2026"));
    EXPECT_LE(plan.ButtonSizes[0].cx, room);
    EXPECT_LE(m.TextExtent(plan.CutCaptions[0]).cx + 2 * m.Padding(), room);
    EXPECT_TRUE(plan.CutCaptions[1].empty() && plan.CutCaptions[2].empty());
    EXPECT_LE(plan.Bounds.Width(), work.Width());
  }
}

// The check box under the message takes its height from the message's
// room, not past the size limit, and its width widens a short message's
// dialog, on every toolkit's frame.
TEST(DialogPlan, TheCheckBoxUnderTheMessageIsReserved) {
  const TRect work{0, 0, 1280, 1024};
  for (const TToolkitFrame& toolkit : Toolkits) {
    SCOPED_TRACE(toolkit.Name);
    TDialogFrame frame = toolkit.Frame;
    frame.CheckBox = {700, 40};
    TFixedMeasures m(96, frame);
    const TPromptRequest r = Request(German, 12, Repeated("lorem ipsum dolor sit amet ", 60'000), work, 96);
    const TDialogPlan plan = MakeDialogPlan(r, work, m);
    const int rowsHeight = plan.Bounds.Height() - frame.AroundContent - plan.MessageSize.cy - plan.UnderMessage.cy;
    EXPECT_EQ(plan.UnderMessage, frame.CheckBox);
    EXPECT_TRUE(plan.Scrolls);
    EXPECT_GT(rowsHeight, 0);
    EXPECT_LE(plan.Bounds.Height(), r.SizeLimit.cy);
    // The message gave up about the check box's height, not more.
    EXPECT_GT(plan.MessageSize.cy + frame.CheckBox.cy + m.LineHeight(),
              r.SizeLimit.cy - frame.AroundContent - rowsHeight);

    const TDialogPlan shortOne = MakeDialogPlan(Request(English, 1, "x", work, 96), work, m);
    EXPECT_GE(shortOne.Bounds.Width(), frame.CheckBox.cx + frame.BesideMessage);
  }
}

// A message taller than the dialog may be scrolls in a view inside the
// dialog's limits: every line of it (a line-limit's worth of a huge one, cut
// there), each narrow enough to leave the scroll bar room, the view whole
// lines high; a message that fits does not scroll.
TEST(DialogPlan, ATextTallerThanTheDialogScrollsInsideItsLimits) {
  struct TCase {
    const char* Name;
    std::string Text;
    bool Scrolls, Cut;
  };
  const std::vector<TCase> cases = {
      {"a sentence", "Do you want to save the changes?", false, false},
      {"200 lines", Repeated("Line of the log\n", 200 * 16), true, false},
      {"60 kB of words", Repeated("lorem ipsum dolor sit amet ", 60'000), true, false},
      {"a 20 kB word", std::string(20'000, 'w'), true, false},
      {"60000 line breaks", Repeated("short\n", 60'000 * 6), true, true},
  };
  for (const TRect& work : {TRect{0, 0, 640, 480}, TRect{0, 0, 1280, 1024}})
    for (const TToolkitFrame& toolkit : Toolkits)
      for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << toolkit.Name << ", " << work.Width() << "x" << work.Height() << ", "
                                        << c.Name);
        TDialogFrame frame = toolkit.Frame;
        frame.ScrollBarWidth = 15;
        TFixedMeasures m(96, frame);
        const TPromptRequest r = Request(English, 3, c.Text, work, 96);
        const TDialogPlan plan = MakeDialogPlan(r, work, m);
        EXPECT_EQ(plan.Scrolls, c.Scrolls);
        EXPECT_EQ(plan.Cut, c.Cut);
        ExpectInside(plan.Bounds, work);
        EXPECT_LE(plan.Bounds.Height(), r.SizeLimit.cy);
        if (!c.Scrolls) continue;
        EXPECT_EQ(plan.ViewHeight, plan.MessageSize.cy);
        EXPECT_EQ(plan.ViewHeight % m.LineHeight(), 0);
        EXPECT_LT(plan.ViewHeight / m.LineHeight(), static_cast<int>(plan.Lines.size()));
        EXPECT_LE(plan.MessageSize.cx + frame.BesideMessage, plan.Bounds.Width());
        for (const std::string& line : plan.Lines)
          ASSERT_LE(m.TextExtent(line).cx, plan.MessageSize.cx - frame.ScrollBarWidth) << line.substr(0, 80);
        if (c.Cut) {
          EXPECT_EQ(plan.Lines.size(), ScrolledLineLimit);
          EXPECT_TRUE(plan.Lines.back().ends_with("\u2026"));
        } else {
          EXPECT_EQ(WithoutSpaces(JoinedLines(plan.Lines)), WithoutSpaces(c.Text));
        }
      }
}

// The work follows what shows: a 120 kB word and a megabyte of words are
// measured about as often as a screenful of text needs.
TEST(DialogPlan, LongTextCostsWhatShows) {
  const TRect work{0, 0, 1280, 1024};
  for (const std::string& text : {std::string(120'000, 'w'), Repeated("attention be careful ", 1'000'000)}) {
    TFixedMeasures m(96, Toolkits[0].Frame);
    const TDialogPlan plan = MakeDialogPlan(Request(English, 1, text, work, 96), work, m);
    EXPECT_LT(m.Measured(), 40'000);
    ASSERT_TRUE(plan.Scrolls);
    // Beyond breaking the lines it scrolls, the fitting broke the text
    // once, at the widest, not first at the reading measure too.
    TFixedMeasures scrolled(96, Toolkits[0].Frame);
    ScrollMessage(text, scrolled, {1280 * 3 / 4 - Toolkits[0].Frame.BesideMessage, plan.ViewHeight},
                  Toolkits[0].Frame.ScrollBarWidth);
    // (and measuring each line for the view's width)
    const long fitting = m.Measured() - scrolled.Measured() - static_cast<long>(plan.Lines.size());
    TFixedMeasures twice(96, Toolkits[0].Frame);
    FitAtNarrowestWhole(490, 1200, [&](int width) { return BreakIntoLines(text, twice, width, 700); });
    EXPECT_LT(fitting * 4, twice.Measured() * 3) << fitting << " against " << twice.Measured();
  }
}

// ---- The line breaking on the real text engine ----

class LineBreaking : public testing::Test {
 protected:
  LineBreaking()
      : FContext(pango_font_map_create_context(pango_cairo_font_map_get_default())),
        FLayout(pango_layout_new(FContext)),
        FMeasure(FLayout) {}
  ~LineBreaking() override {
    g_object_unref(FLayout);
    g_object_unref(FContext);
  }
  TSize Extent(const std::string& s) { return FMeasure.TextExtent(s); }
  PangoContext* FContext;
  PangoLayout* FLayout;
  TPangoTextMeasure FMeasure;
};

bool IsDirectionOpener(gunichar c) {
  return c == 0x200E || c == 0x200F || c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E ||
         (c >= 0x2066 && c <= 0x2068);
}

// A wrapping layout aborts on the first of these at some widths; a cut
// between a letter and its mark, or a lone mark at a line's start, would
// show a mark on nothing.
TEST_F(LineBreaking, NeverSplitsAClusterNorStartsALineWithAMark) {
  const std::vector<std::string> texts = {
      "\u202e rtl \u0301\u05e9\u05dc\u05d5\u05dd\u0301",
      Repeated("e\u0301", 400),
      Repeated("\u05e9\u05dc\u05d5\u05dd \u202b\u05e9\u202c ", 200),
      Repeated("\U0001F469\u200D\U0001F4BB", 200),
      Repeated("a\u200Fb", 300),
  };
  const int full = Extent(texts[0]).cx;
  for (const std::string& text : texts)
    for (int width = 1; width <= std::max(full, 400); width += (width < 80 ? 1 : 37)) {
      SCOPED_TRACE(testing::Message() << "width " << width << ": " << text.substr(0, 40));
      const TBrokenText broken = BreakIntoLines(text, FMeasure, width, 100'000);
      ASSERT_FALSE(broken.Cut);
      std::string joined;
      for (const std::string& line : broken.Lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_FALSE(g_unichar_ismark(g_utf8_get_char(line.c_str()))) << line;
        EXPECT_FALSE(IsDirectionOpener(g_utf8_get_char(g_utf8_prev_char(line.c_str() + line.size())))) << line;
        EXPECT_NE(g_utf8_get_char(line.c_str()), 0x202Cu) << line;
        joined += line;
      }
      EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(text));
    }
}

TEST_F(LineBreaking, WrapsAtWordsBreaksOnlyOverlongWordsAndCountsTabs) {
  const int room = Extent("the quick brown fox").cx;
  const TBrokenText words = BreakIntoLines("the quick brown fox jumps over the lazy dog", FMeasure, room, 1000);
  EXPECT_EQ(words.Lines, (std::vector<std::string>{"the quick brown fox", "jumps over the lazy", "dog"}));
  const TBrokenText word = BreakIntoLines(std::string(200, 'm'), FMeasure, room, 1000);
  EXPECT_GT(word.Lines.size(), 1u);
  for (const std::string& line : word.Lines) EXPECT_LE(Extent(line).cx, room);
  // Blanks take room up to a line's end: a hundred tabs are no line wider
  // than the box, neither broken here nor where a layout wraps the rest.
  for (const std::string& text : {"a" + std::string(100, '\t') + "b", "a b" + std::string(100, '\t')}) {
    const TBrokenText tabs = BreakIntoLines(text, FMeasure, 500, 1000);
    for (const std::string& line : tabs.Lines) EXPECT_LE(Extent(line).cx, 500);
    const std::string words = BreakLongWords(text, FMeasure, 500);
    pango_layout_set_width(FLayout, 500 * PANGO_SCALE);
    pango_layout_set_wrap(FLayout, PANGO_WRAP_WORD);
    pango_layout_set_text(FLayout, words.data(), static_cast<int>(words.size()));
    int width = 0;
    pango_layout_get_pixel_size(FLayout, &width, nullptr);
    EXPECT_LE(width, 500);
  }
}

// Words of unlike characters one after the other: each piece of a broken
// word is the most of it that fits, whatever the previous piece held; for a
// box of some lines high only the lines it can show and one more are made,
// the same as without the limit.
TEST_F(LineBreaking, BreaksLongWordsAtTheWidestPieceAndOnlyWhatShows) {
  const std::string text = std::string(700, 'm') + " " + std::string(900, 'i') + " " + std::string(500, 'W') + "\n" +
                           std::string(20'000, 'w');
  const int room = 300;
  const std::string whole = BreakLongWords(text, FMeasure, room);
  std::vector<std::string> lines;
  for (size_t start = 0, end; start <= whole.size(); start = end + 1) {
    end = std::min(whole.find('\n', start), whole.size());
    lines.push_back(whole.substr(start, end - start));
  }
  for (const std::string& line : lines) {
    for (size_t start = 0, end; start < line.size(); start = end + 1) {
      end = std::min(line.find(' ', start), line.size());
      const std::string piece = line.substr(start, end - start);
      EXPECT_LE(Extent(piece).cx, room);
      // A piece that goes on on the next line took all the room.
      const std::string* next = &line + 1;
      if (end == line.size() && next <= &lines.back() && !next->empty() && next->front() == piece.back()) {
        EXPECT_GT(Extent(piece + piece.back()).cx, room) << piece.size();
      }
    }
  }
  const int line = Extent("X").cy;
  const std::string shown = BreakLongWords(text, FMeasure, room, 10 * line);
  EXPECT_TRUE(whole.starts_with(shown));
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 11);
}

// Lines of very unlike lengths one after the other: each holds as many
// words as fit, whatever the line before it held.
TEST_F(LineBreaking, EachLineHoldsAllTheWordsThatFit) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += std::string(static_cast<size_t>(1 + (i * 7919) % 37), "ilmW"[i % 4]) + " ";
  const int room = 320;
  const TBrokenText broken = BreakIntoLines(text, FMeasure, room, 1'000'000);
  ASSERT_GT(broken.Lines.size(), 20u);
  for (size_t i = 0; i < broken.Lines.size(); ++i) {
    EXPECT_LE(Extent(broken.Lines[i]).cx, room) << i;
    if (i + 1 == broken.Lines.size()) break;
    const std::string& next = broken.Lines[i + 1];
    EXPECT_GT(Extent(broken.Lines[i] + " " + next.substr(0, next.find(' '))).cx, room) << i;
  }
}

TEST_F(LineBreaking, CutsAtTheLastLineThatFitsWithAnEllipsis) {
  const int line = Extent("X").cy;
  const TBrokenText cut = BreakIntoLines(Repeated("lorem ipsum dolor ", 20'000), FMeasure, 300, 5 * line);
  EXPECT_TRUE(cut.Cut);
  EXPECT_LE(cut.Extent.cy, 5 * line);
  EXPECT_TRUE(cut.Lines.back().ends_with("\u2026"));
  EXPECT_LE(Extent(cut.Lines.back()).cx, 300);
  const TBrokenText lines = BreakIntoLines("a\r\nb\rc\nd\u2028e", FMeasure, 300, 100 * line);
  EXPECT_EQ(lines.Lines, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

}  // namespace
