// The Qt 6 start-up reference: a plain Qt Widgets program with the widgets
// of the tool's main window, the Close glyph on a button and the same PNG,
// decoded from memory, painted beside a caption. Nothing of the component
// library.
//
// Built with DT_CAPTION_THROUGH_PANGO, the drawn button's caption is painted
// as the tool's drawer paints on Qt: Pango lays it out and cairo draws it
// into an image that Qt shows. That is the least any program drawing as the
// tool does loads beside Qt's own text stack.
#include <gio/gio.h>  // before Qt: its "signals" keyword would break GLib's headers
#ifdef DT_CAPTION_THROUGH_PANGO
#include <pango/pangocairo.h>
#endif

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

const char* const kTypes[] = {"&Warning", "&Error", "&Information", "C&onfirmation", "C&ustom"};
const char* const kButtons[] = {"&Yes",    "&No",  "&OK",      "&Cancel",   "&Abort", "&Retry",
                                "&Ignore", "&All", "No&ToAll", "&YesToAll", "&Help",  "&Close"};

template <class W>
W* Put(QWidget* parent, W* child, int x, int y, int w, int h) {
  child->setParent(parent);
  child->setGeometry(x, y, w, h);
  return child;
}

QImage DecodePng(const char* path) {
  GBytes* bytes = g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
  if (!bytes) return {};
  gsize size = 0;
  const auto* data = static_cast<const uchar*>(g_bytes_get_data(bytes, &size));
  QImage image = QImage::fromData(data, static_cast<int>(size), "PNG");
  g_bytes_unref(bytes);
  return image;
}

#ifdef DT_CAPTION_THROUGH_PANGO
struct TCairoRelease {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct TGObjectRelease {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct TFontRelease {
  void operator()(PangoFontDescription* font) const { pango_font_description_free(font); }
};

void DrawCaption(QPainter& painter, const QSize& size, int x, int y) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    const std::unique_ptr<cairo_surface_t, TCairoRelease> surface(cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, image.width(), image.height(), static_cast<int>(image.bytesPerLine())));
    const std::unique_ptr<cairo_t, TCairoRelease> cr(cairo_create(surface.get()));
    const std::unique_ptr<PangoLayout, TGObjectRelease> layout(pango_cairo_create_layout(cr.get()));
    const std::unique_ptr<PangoFontDescription, TFontRelease> font(pango_font_description_from_string("Sans 9"));
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), "Close", -1);
    cairo_move_to(cr.get(), x, y);
    pango_cairo_show_layout(cr.get(), layout.get());
  }
  painter.drawImage(0, 0, image);
}
#endif

// The drawn button: face, glyph and caption on every paint.
class TDrawnButton : public QWidget {
 public:
  explicit TDrawnButton(QImage glyph) : FGlyph(std::move(glyph)) { setFocusPolicy(Qt::TabFocus); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgbF(0.925f, 0.914f, 0.847f));
    painter.drawImage(6, 4, FGlyph);
#ifdef DT_CAPTION_THROUGH_PANGO
    DrawCaption(painter, size(), 28, 4);
#else
    painter.setPen(Qt::black);
    painter.drawText(28, 4 + fontMetrics().ascent(), QStringLiteral("Close"));
#endif
  }

 private:
  QImage FGlyph;
};

// The dialog options as the tool's window places them in their group: a
// caption above one field, or above two (the timeout's), and the check box's
// state in a frame of its own beside the last field.
struct TOptionCell {
  const char* Caption;
  int Row, Column, Columns, Fields;
};
const TOptionCell kOptions[] = {{"Button", 0, 0, 1, 1},   {"Its label", 0, 1, 3, 1},           {"Default", 1, 0, 1, 1},
                                {"Escape", 1, 1, 1, 1},   {"Timeout (s), answer", 1, 2, 2, 2}, {"Details", 2, 0, 4, 1},
                                {"Check box", 3, 0, 2, 1}};
constexpr int OptionLeft(int column) { return 6 + column * 69; }
constexpr int OptionWidth(int columns) { return columns * 63 + (columns - 1) * 6; }
constexpr int OptionTop(int row) { return 2 + row * 46; }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("DialogTest"));
  window.move(349, 317);
  window.resize(640, 480);

  auto* types = Put(&window, new QGroupBox(QStringLiteral("Dialog Type")), 8, 8, 185, 140);
  auto* group = new QButtonGroup(&window);
  // A radio button never shown holds the group's choice, so none shows checked.
  auto* none = new QRadioButton;
  group->addButton(none);
  none->setChecked(true);
  QRadioButton* firstType = nullptr;
  for (int i = 0; i < 5; ++i) {
    auto* radio = Put(types, new QRadioButton(QString::fromUtf8(kTypes[i])), 6, 16 + 22 * i, 170, 22);
    group->addButton(radio);
    if (!firstType) firstType = radio;
  }
  auto* buttons = Put(&window, new QGroupBox(QStringLiteral("Dialog Buttons")), 16, 152, 185, 280);
  for (int i = 0; i < 12; ++i) Put(buttons, new QCheckBox(QString::fromUtf8(kButtons[i])), 6, 16 + 21 * i, 170, 21);
  auto* texts = Put(&window, new QGroupBox(QStringLiteral("Caption and Text")), 216, 16, 393, 120);
  Put(texts, new QLineEdit, 12, 21, 360, 25);
  Put(texts, new QLineEdit(QStringLiteral("Message text here")), 12, 67, 360, 25);

  Put(&window, new QPushButton(QStringLiteral("Message")), 233, 190, 75, 25);
  Put(&window, new QPushButton(QStringLiteral("LazMsg")), 235, 232, 75, 25);
  Put(&window, new QLabel(QStringLiteral("mr=")), 335, 196, 28, 17);
  Put(&window, new QLabel(QStringLiteral("mr=")), 335, 232, 28, 17);
  auto* options = Put(&window, new QGroupBox(QStringLiteral("Dialog Options")), 216, 262, 288, 212);
  for (const TOptionCell& o : kOptions) {
    Put(options, new QLabel(QString::fromUtf8(o.Caption)), OptionLeft(o.Column), 14 + OptionTop(o.Row),
        OptionWidth(o.Columns), 18);
    const int columns = o.Columns / o.Fields;
    for (int f = 0; f < o.Fields; ++f)
      Put(options, new QLineEdit, OptionLeft(o.Column + f * columns), 32 + OptionTop(o.Row), OptionWidth(columns), 25);
  }
  auto* state = Put(options, new QGroupBox, OptionLeft(2), 14 + OptionTop(3), OptionWidth(2), 43);
  Put(state, new QCheckBox(QStringLiteral("Ticked")), 6, 8, OptionWidth(2) - 16, 27);
  const QImage glyph = DecodePng("/dialogtest/images/btn_close.png");
  auto* close = Put(&window, new QPushButton(QStringLiteral("&Close")), 536, 416, 75, 30);
  close->setIcon(QIcon(QPixmap::fromImage(glyph)));
  Put(&window, new TDrawnButton(glyph), 537, 369, 75, 25);

  window.show();
  firstType->setFocus();
  const int status = app.exec();
  delete none;
  return status;
}
