/*
 * Turns finished runs into a report. TilesOf reads a run's JSON description and screenshot into a
 * tile, and a run that cannot be read keeps a failure text instead. DifferingFacts compares the
 * tiles' facts as displayed text, custom and native dialogs apart. WriteReport draws each sheet as
 * a PNG and gathers the tiles into compare.json and compare.html, while TerminalTable builds a
 * plain text table from the same facts. WriteSheet has to run before AddTileJson, because the
 * layout step inside it fills in the tile positions that go into the JSON.
 */
#include "app/compare/report.h"

#include <cairo.h>
#include <glib.h>
#include <json-glib/json-glib.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "app/replacefile.h"
#include "app/shown.h"
#include "lcl/support/lcltype.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/text/utf8text.h"

DT_OWNED_BY(JsonNode, json_node_unref);
DT_OWNED_GOBJECT(JsonBuilder);
DT_OWNED_GOBJECT(JsonGenerator);

namespace {

// In pixels: the space around the sheet's edge and between heading, columns and rows.
constexpr int Margin = 16;
constexpr int CaptionGap = 6;
// The box for a run without a picture. LayOut gives the tile this size, so a failed run keeps its
// cell and has a rectangle in the JSON too.
constexpr int FailedWidth = 260, FailedHeight = 80;
constexpr const char* CaptionFont = "Sans Bold 10";
constexpr const char* HeadingFont = "Sans Bold 12";

using TJsonNodePtr = TOwned<JsonNode>;
using TSurfacePtr = TCairoSurfacePtr;

// A run as the report shows it: its facts, read once, and its tile's place
// on the sheet.
struct TTile {
  // Borrowed from the sheet, so the run must outlive the tile. It is not const because TilesOf
  // records read failures in it.
  TRun* Run = nullptr;
  TJsonNodePtr Facts;  // an object; null for a run that failed
  // Once TilesOf is done, Picture and Facts are either both set or both null.
  TSurfacePtr Picture;
  int X = 0, Y = 0, Width = 0, Height = 0;  // the picture's place (or the failure's box)
  int CaptionY = 0;

  bool Ok() const { return Facts != nullptr; }
  // Needs Ok(). The object belongs to Facts and goes away with it.
  JsonObject* Object() const { return json_node_get_object(Facts.get()); }
};

std::string Caption(const TRun& run) {
  return std::string(run.Toolkit->Title) + " \u2014 " + (run.Custom ? "custom" : "native");
}

// Returns null and sets `failure` when there are no usable facts. TilesOf passes the run's own
// Failure as `failure`, so the first assignment there copies the string onto itself, which is
// harmless.
TJsonNodePtr ParsedFacts(const TRun& run, std::string& failure) {
  if (!run.Failure.empty()) {
    failure = run.Failure;
    return nullptr;
  }
  GError* error = nullptr;
  TJsonNodePtr node(json_from_string(run.Description.c_str(), &error));
  if (!node || !JSON_NODE_HOLDS_OBJECT(node.get())) {
    // `error` can be null here: text such as [1] parses well but is no object, so a parser message
    // is added only when there is one.
    failure = "its description is no JSON object" + (error ? ": " + Shown(error->message) : std::string());
    g_clear_error(&error);
    return nullptr;
  }
  return node;
}

// ---- Facts as shown

std::string StringMember(JsonObject* o, const char* key) {
  // A member that is missing, null or of another type, such as the number 5, reads as the empty
  // string.
  JsonNode* n = json_object_get_member(o, key);
  return n && JSON_NODE_HOLDS_VALUE(n) && json_node_get_value_type(n) == G_TYPE_STRING ? json_node_get_string(n) : "";
}

std::string AnswerText(JsonObject* o, const char* key) {
  JsonNode* n = json_object_get_member(o, key);
  if (!n || !JSON_NODE_HOLDS_OBJECT(n)) return "nothing";
  std::string name = StringMember(json_node_get_object(n), "name");
  // A name "mrOk" with result 1 is shown as "Ok (1)".
  if (name.starts_with("mr")) name.erase(0, 2);
  return name + " (" + std::to_string(json_object_get_int_member(json_node_get_object(n), "result")) + ")";
}

template <class F>
std::string EachButton(JsonObject* o, F text) {
  // The separator goes in only once `s` holds something, so "yes" and "no" become "yes, no".
  // Without a buttons array the result is empty.
  std::string s;
  JsonArray* buttons = json_object_get_array_member(o, "buttons");
  for (guint i = 0; buttons && i < json_array_get_length(buttons); ++i)
    s += (s.empty() ? "" : ", ") + text(json_array_get_object_element(buttons, i));
  return s;
}

// A caption with its accelerator marked: "_" before it, or as `open` and
// `close` around it.
std::string MarkedCaption(JsonObject* b, const std::string& open, const std::string& close) {
  // The accelerator is looked up in a lowercased copy, but the pieces are cut from the original,
  // so its case is kept: "Close" with "l" and "_" gives "C_lose".
  const std::string caption = StringMember(b, "caption"), key = StringMember(b, "accelerator");
  if (key.empty()) return caption;
  const TGCharPtr lowered(g_utf8_strdown(caption.c_str(), -1));
  const std::string lower = lowered.get();
  const size_t at = lower.find(key);
  // Lowercasing can change a letter's length in UTF-8, and then an offset into `lower` would not
  // fit `caption`. In that case, or when the key does not occur, it is appended: "OK" with "x"
  // gives "OK (x)".
  if (at == std::string::npos || lower.size() != caption.size()) return caption + " (" + key + ")";
  return caption.substr(0, at) + open + caption.substr(at, key.size()) + close + caption.substr(at + key.size());
}

std::string FactText(JsonObject* o, const std::string& key) {
  // Each key in ComparedFacts needs a branch here. A key without one gives an empty text for every
  // tile, so it shows empty cells and is never marked as differing.
  if (key == "size")
    return std::to_string(json_object_get_int_member(o, "width")) + "x" +
           std::to_string(json_object_get_int_member(o, "height"));
  if (key == "title") return StringMember(o, "title");
  if (key == "buttons") return EachButton(o, [](JsonObject* b) { return StringMember(b, "id"); });
  if (key == "captions") return EachButton(o, [](JsonObject* b) { return MarkedCaption(b, "_", ""); });
  if (key == "default") {
    const std::string d = StringMember(o, "default");
    return d.empty() ? "none" : d;
  }
  if (key == "return" || key == "escape" || key == "close") return AnswerText(o, key.c_str());
  if (key == "lines") return std::to_string(json_object_get_int_member(o, "message_lines"));
  if (key == "cut") return json_object_get_boolean_member(o, "message_cut") ? "yes" : "no";
  // A description may leave this member out, which counts as "no".
  if (key == "scrolls") return json_object_get_boolean_member_with_default(o, "message_scrolls", FALSE) ? "yes" : "no";
  return "";
}

// The facts whose value is not the same on every toolkit, for each path
// (the custom dialog is the same everywhere by design; the native ones are
// each the toolkit's own): by path (custom or not) and fact.
using TDiffering = std::set<std::pair<bool, std::string>>;

// Collects the distinct texts of a fact in a set; more than one means it differs. Native sizes
// "400x200", "400x200" and "420x190" leave two values, so {false, "size"} is inserted. Failed
// tiles take no part, and a kind with a single good tile cannot differ.
TDiffering DifferingFacts(const std::vector<TTile>& tiles) {
  TDiffering differing;
  for (const bool custom : {true, false})
    for (const TFact& f : ComparedFacts()) {
      std::set<std::string> values;
      for (const TTile& t : tiles)
        if (t.Ok() && t.Run->Custom == custom) values.insert(FactText(t.Object(), f.Key));
      if (values.size() > 1) differing.insert({custom, f.Key});
    }
  return differing;
}

// For column headings, which the custom and native rows share.
bool AnyDiffers(const TDiffering& differing, const std::string& key) {
  return differing.count({true, key}) || differing.count({false, key});
}

// ---- The sheet

TPangoLayoutPtr TextLayout(cairo_t* cr, const char* font, const std::string& text, int width = -1) {
  TPangoLayoutPtr layout(pango_cairo_create_layout(cr));
  const TPangoFontDescriptionPtr description(pango_font_description_from_string(font));
  // Pango copies the description, so it may be freed when this function returns.
  pango_layout_set_font_description(layout.get(), description.get());
  if (width > 0) {
    // Pango counts in units of 1/1024 pixel, so 244 pixels become 249856. Without a positive width
    // the text is not wrapped.
    pango_layout_set_width(layout.get(), width * PANGO_SCALE);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_text(layout.get(), ValidUtf8(text).c_str(), -1);
  return layout;
}

TSize TextSize(const char* font, const std::string& text, int width = -1) {
  // One pixel is enough, as the text is only measured and nothing is drawn.
  const TSurfacePtr scratch(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  const TCairoPtr cr(cairo_create(scratch.get()));
  int w = 0, h = 0;
  pango_layout_get_pixel_size(TextLayout(cr.get(), font, text, width).get(), &w, &h);
  return {w, h};
}

// The resolution the dialogs were shown at, as the programs tell it.
int ShownDpi(const TSheet& sheet) {
  // Takes the first run that has not failed and whose description is an object, and falls back to
  // the requested value when there is none. A description without "dpi" gives 0, which
  // SheetHeading words as the display's resolution.
  for (const TRun* run : sheet.Runs) {
    if (!run->Failure.empty()) continue;
    const TOwned<JsonNode> facts(json_from_string(run->Description.c_str(), nullptr));
    if (facts && JSON_NODE_HOLDS_OBJECT(facts.get()))
      return static_cast<int>(json_object_get_int_member_with_default(json_node_get_object(facts.get()), "dpi", 0));
  }
  return sheet.Dpi;
}

std::string SheetHeading(const TSheet& sheet) {
  const int dpi = ShownDpi(sheet);
  return (sheet.Language.empty() ? std::string("The user's language") : "Language " + sheet.Language) + ", " +
         (dpi ? std::to_string(dpi) + " dpi" : std::string("the display's resolution"));
}

// Toolkits as rows in the order run, the custom dialog left, the native
// one right; every tile placed, its caption above it.
TSize LayOut(std::vector<TTile>& tiles, const TSheet& sheet) {
  // Works in two passes, because a native tile's X needs the final width of the custom column and
  // a tile's Y needs the final heights of the rows above it. The first pass collects sizes, the
  // second places the tiles. Rows follow the first appearance of each toolkit in `tiles`.
  std::vector<const TToolkit*> rows;
  for (const TTile& t : tiles)
    if (std::find(rows.begin(), rows.end(), t.Run->Toolkit) == rows.end()) rows.push_back(t.Run->Toolkit);
  int columnWidth[2] = {0, 0};
  std::vector<int> rowHeight(rows.size(), 0);
  const int captionHeight = TextSize(CaptionFont, "Ag").cy;
  for (TTile& t : tiles) {
    t.Width = t.Picture ? cairo_image_surface_get_width(t.Picture.get()) : FailedWidth;
    t.Height = t.Picture ? cairo_image_surface_get_height(t.Picture.get()) : FailedHeight;
    const int column = t.Run->Custom ? 0 : 1;
    const size_t row = std::find(rows.begin(), rows.end(), t.Run->Toolkit) - rows.begin();
    // The caption counts too, so that a long one over a narrow picture does not run into the next
    // column.
    columnWidth[column] = std::max({columnWidth[column], t.Width, TextSize(CaptionFont, Caption(*t.Run)).cx});
    rowHeight[row] = std::max(rowHeight[row], t.Height);
  }
  const int headingHeight = TextSize(HeadingFont, SheetHeading(sheet)).cy;
  for (TTile& t : tiles) {
    const int column = t.Run->Custom ? 0 : 1;
    const size_t row = std::find(rows.begin(), rows.end(), t.Run->Toolkit) - rows.begin();
    // With a custom column 400 wide, custom tiles start at 16 and native ones at 16 + 400 + 16 =
    // 432.
    t.X = Margin + (column ? columnWidth[0] + Margin : 0);
    int y = Margin + headingHeight + Margin;
    // With captions 16 high and a first row of 200, the second row starts 16 + 6 + 200 + 16 = 238
    // pixels below the first.
    for (size_t r = 0; r < row; ++r) y += captionHeight + CaptionGap + rowHeight[r] + Margin;
    t.CaptionY = y;
    t.Y = y + captionHeight + CaptionGap;
  }
  int height = Margin + headingHeight + Margin;
  for (const int h : rowHeight) height += captionHeight + CaptionGap + h + Margin;
  // Narrow tiles must not cut off the heading, so its width plus both margins is the least the
  // sheet gets.
  const int width = std::max(Margin + columnWidth[0] + Margin + columnWidth[1] + Margin,
                             2 * Margin + TextSize(HeadingFont, SheetHeading(sheet)).cx);
  return {width, height};
}

void DrawText(cairo_t* cr, const char* font, const std::string& text, double x, double y, int width = -1) {
  // The text is drawn in the context's current source colour, so callers set that first; x and y
  // are its top left corner.
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, TextLayout(cr, font, text, width).get());
}

void DrawTile(cairo_t* cr, const TTile& t) {
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  DrawText(cr, CaptionFont, Caption(*t.Run), t.X, t.CaptionY);
  if (t.Picture) {
    // Outside its own area an image source is transparent, so painting the whole context changes
    // just the picture's rectangle.
    cairo_set_source_surface(cr, t.Picture.get(), t.X, t.Y);
    cairo_paint(cr);
    return;
  }
  cairo_set_source_rgb(cr, 1.0, 0.92, 0.92);
  cairo_rectangle(cr, t.X, t.Y, t.Width, t.Height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.55, 0.0, 0.0);
  // The text is inset by 8 pixels on each side, so it wraps at 260 - 16 = 244.
  DrawText(cr, "Sans 9", "Not shown: " + t.Run->Failure, t.X + 8, t.Y + 8, t.Width - 16);
}

std::string WriteSheet(const std::string& path, std::vector<TTile>& tiles, const TSheet& sheet) {
  // Fills in the tiles' positions as well as the sheet's size, which is why `tiles` is not const.
  // The function returns an empty string on success and the reason otherwise.
  const TSize size = LayOut(tiles, sheet);
  // A new surface of this format starts out black, so the background is painted before anything
  // else.
  const TSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.cx, size.cy));
  const TCairoPtr cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0.93, 0.93, 0.93);
  cairo_paint(cr.get());
  cairo_set_source_rgb(cr.get(), 0.1, 0.1, 0.1);
  DrawText(cr.get(), HeadingFont, SheetHeading(sheet), Margin, Margin);
  for (const TTile& t : tiles) DrawTile(cr.get(), t);
  cairo_surface_flush(surface.get());
  std::string png;
  // The PNG is first encoded into memory. ReplaceFile is reached only with a complete image, so a
  // failed encoding leaves the file at `path` alone.
  const cairo_status_t status = cairo_surface_write_to_png_stream(
      surface.get(),
      [](void* out, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  if (status != CAIRO_STATUS_SUCCESS) return "cannot encode " + path + ": " + cairo_status_to_string(status);
  try {
    ReplaceFile(path, png);
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

std::vector<TTile> TilesOf(const TSheet& sheet) {
  std::vector<TTile> tiles;
  for (TRun* run : sheet.Runs) {
    TTile t;
    t.Run = run;
    // The reason lands in the run itself, where the drawing, the JSON and the tables later find
    // it.
    t.Facts = ParsedFacts(*run, run->Failure);
    if (t.Ok()) {
      t.Picture.reset(cairo_image_surface_create_from_png(run->Picture.c_str()));
      // Cairo reports a bad file through an error surface, not a null pointer, so the status has
      // to be asked. Dropping the facts as well makes Ok() false, which keeps the tile out of the
      // comparison and has it drawn as a failure.
      if (cairo_surface_status(t.Picture.get()) != CAIRO_STATUS_SUCCESS) {
        run->Failure = "its screenshot cannot be read";
        t.Picture.reset();
        t.Facts.reset();
      }
    }
    tiles.push_back(std::move(t));
  }
  return tiles;
}

// ---- compare.json

void AddTileJson(JsonBuilder* b, const TTile& t, const TSheet& sheet, const std::string& dir) {
  json_builder_begin_object(b);
  if (t.Ok()) {
    // In the order the program gave them.
    GList* names = json_object_get_members(t.Object());
    for (GList* n = names; n; n = n->next) {
      const auto* name = static_cast<const gchar*>(n->data);
      json_builder_set_member_name(b, name);
      // The builder takes ownership of the node it is given, while the original stays with the
      // tile's facts, hence the copy.
      json_builder_add_value(b, json_node_copy(json_object_get_member(t.Object(), name)));
    }
    // Frees the list alone; the names in it belong to the object.
    g_list_free(names);
  } else {
    // Without a description, the toolkit and the path must come from the run.
    json_builder_set_member_name(b, "toolkit");
    json_builder_add_string_value(b, t.Run->Toolkit->Name);
    json_builder_set_member_name(b, "toolkit_title");
    json_builder_add_string_value(b, t.Run->Toolkit->Title);
    json_builder_set_member_name(b, "path");
    json_builder_add_string_value(b, t.Run->Custom ? "custom" : "native");
  }
  json_builder_set_member_name(b, "shown");
  json_builder_add_boolean_value(b, t.Ok());
  json_builder_set_member_name(b, "failure");
  if (t.Ok())
    json_builder_add_null_value(b);
  else
    json_builder_add_string_value(b, ValidUtf8(t.Run->Failure).c_str());
  json_builder_set_member_name(b, "language");
  if (sheet.Language.empty())
    json_builder_add_null_value(b);
  else
    json_builder_add_string_value(b, sheet.Language.c_str());
  json_builder_set_member_name(b, "sheet");
  json_builder_add_string_value(b, sheet.File.c_str());
  json_builder_set_member_name(b, "picture");
  // Cuts `dir` and one separator off the front: with "out", "out/a.png" becomes "a.png". The
  // minimum keeps the offset within the string when Picture is shorter than that, for instance
  // empty.
  const TGCharPtr relative(g_strdup(t.Run->Picture.c_str() + std::min(t.Run->Picture.size(), dir.size() + 1)));
  if (t.Picture)
    json_builder_add_string_value(b, relative.get());
  else
    json_builder_add_null_value(b);
  // The rectangle of the picture or failure box in sheet pixels, without the caption above it.
  json_builder_set_member_name(b, "tile");
  json_builder_begin_object(b);
  for (const auto& [key, v] :
       {std::pair("x", t.X), std::pair("y", t.Y), std::pair("width", t.Width), std::pair("height", t.Height)}) {
    json_builder_set_member_name(b, key);
    json_builder_add_int_value(b, v);
  }
  json_builder_end_object(b);
  json_builder_end_object(b);
}

std::string JsonText(JsonBuilder* b) {
  // The caller must have closed the outer array by now. The root is handed over with ownership, so
  // it is released here.
  const TJsonNodePtr root(json_builder_get_root(b));
  TOwned<JsonGenerator> generator(json_generator_new());
  json_generator_set_pretty(generator.get(), TRUE);
  json_generator_set_root(generator.get(), root.get());
  const TGCharPtr text(json_generator_to_data(generator.get(), nullptr));
  return std::string(text.get()) + "\n";
}

// ---- compare.html

std::string Html(const std::string& text) {
  std::string out;
  // Going byte by byte works because the escaped characters are ASCII, which never occurs inside a
  // multibyte UTF-8 sequence. With the double quote escaped, the result also fits a double-quoted
  // attribute.
  for (const char c : ValidUtf8(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlFact(JsonObject* o, const std::string& key) {
  if (key != "captions") return Html(FactText(o, key));
  return EachButton(o, [](JsonObject* b) {
    // Marks only after escaping: a caption may hold any character.
    const std::string marked = MarkedCaption(b, "\x01", "\x02");
    std::string html = Html(marked);
    // Each step removes one mark and inserts none, so the loops end. "Yes" with "y" comes out as
    // <u>Y</u>es.
    for (size_t at; (at = html.find('\x01')) != std::string::npos;) html.replace(at, 1, "<u>");
    for (size_t at; (at = html.find('\x02')) != std::string::npos;) html.replace(at, 1, "</u>");
    return html;
  });
}

std::string HtmlSheet(const TSheet& sheet, const std::vector<TTile>& tiles) {
  // A heading is marked when its fact differs in either kind, a cell only when it differs within
  // its own row's kind.
  const TDiffering differing = DifferingFacts(tiles);
  std::string s = "<h2>" + Html(SheetHeading(sheet)) + "</h2>\n<p><img src=\"" + Html(sheet.File) +
                  "\" alt=\"The dialog on every toolkit, " + Html(SheetHeading(sheet)) +
                  "\"></p>\n<table>\n<tr><th>dialog</th>";
  for (const TFact& f : ComparedFacts())
    s += std::string("<th") + (AnyDiffers(differing, f.Key) ? " class=\"differs\"" : "") + ">" + f.Heading + "</th>";
  s += "</tr>\n";
  for (const TTile& t : tiles) {
    s += "<tr><th>" + Html(Caption(*t.Run)) + "</th>";
    if (!t.Ok()) {
      // One cell spans all fact columns, so the row keeps the table's width.
      s += "<td class=\"failed\" colspan=\"" + std::to_string(ComparedFacts().size()) +
           "\">not shown: " + Html(t.Run->Failure) + "</td></tr>\n";
      continue;
    }
    for (const TFact& f : ComparedFacts())
      s += std::string("<td") + (differing.count({t.Run->Custom, f.Key}) ? " class=\"differs\"" : "") + ">" +
           HtmlFact(t.Object(), f.Key) + "</td>";
    s += "</tr>\n";
  }
  return s + "</table>\n";
}

std::string HtmlPage(const std::vector<std::pair<const TSheet*, const std::vector<TTile>*>>& sheets) {
  std::string s =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>The dialog on every toolkit</title>\n<style>\n"
      "body { font-family: sans-serif; margin: 1em 2em; }\n"
      "table { border-collapse: collapse; margin-bottom: 2em; }\n"
      "th, td { border: 1px solid #999; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }\n"
      ".differs { background: #ffe08a; font-weight: bold; }\n"
      ".failed { background: #f8d0d0; }\n</style>\n</head>\n<body>\n"
      "<h1>The dialog on every toolkit</h1>\n"
      "<p>Facts that differ between the toolkits' dialogs of one kind (custom or native) are "
      "<span class=\"differs\">marked</span>.</p>\n";
  for (const auto& [sheet, tiles] : sheets) s += HtmlSheet(*sheet, *tiles);
  return s + "</body>\n</html>\n";
}

// ---- The terminal

size_t Columns(const std::string& text) { return g_utf8_strlen(text.c_str(), -1); }

std::string Padded(const std::string& text, size_t width) {
  // Widths count characters, not bytes, so the dash in a caption counts as one. The comparison
  // keeps the unsigned subtraction from wrapping when the text is already wider.
  return text + std::string(width > Columns(text) ? width - Columns(text) : 0, ' ');
}

}  // namespace

const std::vector<TFact>& ComparedFacts() {
  // Key selects the branch in FactText, and the order here is the column order in both tables. The
  // list is built on the first call and lives until the program ends, so the reference stays
  // valid.
  static const std::vector<TFact> facts = {
      {"size", "size"},
      {"title", "title"},
      {"buttons", "buttons in screen order"},
      {"captions", "captions"},
      {"default", "default"},
      {"return", "Return"},
      {"escape", "Escape"},
      {"close", "close box"},
      {"lines", "message lines"},
      {"cut", "message cut"},
      {"scrolls", "message scrolls"},
  };
  return facts;
}

std::string TerminalTable(const TSheet& sheet) {
  // Must come before the rows are built, since it may add failures to the runs.
  std::vector<TTile> tiles = TilesOf(sheet);
  const TDiffering differing = DifferingFacts(tiles);
  std::vector<std::vector<std::string>> rows = {{"dialog"}};
  for (const TFact& f : ComparedFacts()) rows[0].push_back(f.Heading);
  for (const TTile& t : tiles) {
    std::vector<std::string> row = {Caption(*t.Run)};
    if (!t.Ok())
      row.push_back("not shown: " + Shown(t.Run->Failure));
    else
      for (const TFact& f : ComparedFacts())
        row.push_back(Shown(FactText(t.Object(), f.Key)) + (differing.count({t.Run->Custom, f.Key}) ? " *" : ""));
    rows.push_back(row);
  }
  std::vector<size_t> widths(rows[0].size(), 0);
  // A failed row has just two cells, and its long message would stretch the first fact's column,
  // so only its caption counts towards the widths.
  for (const auto& row : rows)
    for (size_t i = 0; i < row.size() && (row.size() == rows[0].size() || i == 0); ++i)
      widths[i] = std::max(widths[i], Columns(row[i]));
  std::string s = SheetHeading(sheet) + " (" + sheet.File + ")" +
                  (differing.empty() ? "" : "; * differs between the toolkits") + "\n";
  for (const auto& row : rows) {
    std::string line;
    // The last cell is not padded, which avoids trailing blanks and lets a failure message run on
    // freely.
    for (size_t i = 0; i < row.size(); ++i)
      line += (i ? " | " : "") + (i + 1 < row.size() ? Padded(row[i], widths[i]) : row[i]);
    s += line + "\n";
  }
  return s;
}

std::string WriteReport(const std::string& dir, const std::vector<TSheet>& sheets) {
  std::vector<std::vector<TTile>> tiles;
  std::string failure;
  for (const TSheet& sheet : sheets) {
    tiles.push_back(TilesOf(sheet));
    const TGCharPtr path(g_build_filename(dir.c_str(), sheet.File.c_str(), nullptr));
    const std::string written = WriteSheet(path.get(), tiles.back(), sheet);
    // The first failure is the one returned; later sheets are still written.
    if (failure.empty()) failure = written;
  }
  TOwned<JsonBuilder> builder(json_builder_new());
  json_builder_begin_array(builder.get());
  std::vector<std::pair<const TSheet*, const std::vector<TTile>*>> pages;
  // Starts only after `tiles` has its final size, since `pages` keeps pointers to its elements and
  // a growing vector would move them.
  for (size_t i = 0; i < sheets.size(); ++i) {
    for (const TTile& t : tiles[i]) AddTileJson(builder.get(), t, sheets[i], dir);
    pages.emplace_back(&sheets[i], &tiles[i]);
  }
  json_builder_end_array(builder.get());
  try {
    // Both files share one try block: when writing the first throws, the second is not attempted.
    ReplaceFile(TGCharPtr(g_build_filename(dir.c_str(), "compare.json", nullptr)).get(), JsonText(builder.get()));
    ReplaceFile(TGCharPtr(g_build_filename(dir.c_str(), "compare.html", nullptr)).get(), HtmlPage(pages));
  } catch (const std::exception& e) {
    if (failure.empty()) failure = e.what();
  }
  return failure;
}
