// The Qt 6 toolkit layer: the library's active TWidgetSet, on Qt Widgets,
// under X11 or Wayland, with Qt's message box as its native prompt.
#include "lcl/interfaces/qt6/qt6int.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <sysexits.h>
#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lcl/text/accelerators.h"
#include "lcl/dialogsupport/alertdescription.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/support/exceptionhandling.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "lcl/interfaces/qt6/qt6wscontrols.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/components/screen.h"
#include "lcl/text/textfit.h"
#include "lcl/text/translations.h"

// ---- Queued calls: run from a posted event of their own

constexpr QEvent::Type QueuedCallsEvent = QEvent::Type(QEvent::User + 31);

class TQueuedCallsReceiver : public QObject {
 public:
  explicit TQueuedCallsReceiver(std::function<void()> run) : FRun(std::move(run)) {}
  bool Pending = false;

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QueuedCallsEvent) return QObject::event(event);
    Pending = false;
    GuardedCall(FRun);
    return true;
  }

 private:
  std::function<void()> FRun;
};

namespace {

// ---- Start: which display Qt opens

// Qt's own options, taken by the program's option parser and handed to Qt
// as its command line.
gchar* DisplayOption = nullptr;
gchar* PlatformOption = nullptr;
gchar* StyleOption = nullptr;

bool CanOpenX11(const char* display) {
  int screen = 0;
  xcb_connection_t* connection = xcb_connect(display, &screen);
  const bool open = connection && !xcb_connection_has_error(connection);
  if (connection) xcb_disconnect(connection);
  return open;
}

bool CanOpenWayland() {
  if (!g_getenv("WAYLAND_DISPLAY") && !g_getenv("WAYLAND_SOCKET")) return false;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  wl_display_disconnect(display);
  return true;
}

// Qt ends the process when its platform cannot start; the display is tried
// first, so that a missing one is said in the program's own words. The
// platform named (by -platform or QT_QPA_PLATFORM, "wayland;xcb" trying
// each in turn) is the one opened; without a name X11 first, then Wayland.
std::string ChoosePlatform() {
  std::string named = PlatformOption ? PlatformOption : (g_getenv("QT_QPA_PLATFORM") ? g_getenv("QT_QPA_PLATFORM") : "");
  const char* display = DisplayOption ? DisplayOption : g_getenv("DISPLAY");
  if (named.empty()) {
    if (display && *display && CanOpenX11(display)) return "xcb";
    if (CanOpenWayland()) return "wayland";
    return "";
  }
  const TGStrv names(g_strsplit(named.c_str(), ";", -1));
  for (gchar** n = names.get(); *n; ++n) {
    const std::string name = *n;
    const std::string plugin = name.substr(0, name.find(':'));
    if (plugin == "xcb" && display && *display && CanOpenX11(display)) return name;
    if ((plugin == "wayland" || plugin.rfind("wayland-", 0) == 0) && CanOpenWayland()) return name;
    if (plugin == "offscreen" || plugin == "minimal") return name;
  }
  return "";
}

// ---- Qt's messages

QtMessageHandler QtDefaultHandler = nullptr;

// Qt's platform plugins say that the connection to the display broke, then
// end the process with status 1 themselves: the message is the last chance
// to end it otherwise.
constexpr std::array<const char*, 3> LOSS_MESSAGES = {"The X11 connection broke", "The Wayland connection broke",
                                                      "Wayland display got fatal error"};

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QByteArray text = message.toUtf8();
  for (const char* loss : LOSS_MESSAGES)
    if (text.startsWith(loss)) {
      const bool x11 = std::strstr(loss, "X11") != nullptr;
      const char* name = x11 ? (DisplayOption ? DisplayOption : g_getenv("DISPLAY")) : g_getenv("WAYLAND_DISPLAY");
      std::string what = x11 ? "the X display" : "the Wayland display";
      if (name && *name) what += " \"" + std::string(name) + "\"";
      if (WidgetSet) WidgetSet->ConnectionLost(what);
      std::_Exit(EX_IOERR);
    }
  if (QtDefaultHandler) QtDefaultHandler(type, context, message);
}

// ---- Theme

QColor PaletteColor(TThemeColor color, const QPalette& p) {
  switch (color) {
    case TThemeColor::Unthemed: break;
    case TThemeColor::Background: return p.color(QPalette::Active, QPalette::Window);
    case TThemeColor::ActiveBackground: return p.color(QPalette::Active, QPalette::Mid);
    case TThemeColor::HoverBackground: return p.color(QPalette::Active, QPalette::Button);
    case TThemeColor::SelectedBackground: return p.color(QPalette::Active, QPalette::Highlight);
    case TThemeColor::DisabledBackground: return p.color(QPalette::Disabled, QPalette::Window);
    case TThemeColor::Base: return p.color(QPalette::Active, QPalette::Base);
    case TThemeColor::SelectedBase: return p.color(QPalette::Active, QPalette::Highlight);
    case TThemeColor::Foreground: return p.color(QPalette::Active, QPalette::WindowText);
    case TThemeColor::SelectedForeground: return p.color(QPalette::Active, QPalette::HighlightedText);
    case TThemeColor::DisabledForeground: return p.color(QPalette::Disabled, QPalette::WindowText);
    case TThemeColor::Text: return p.color(QPalette::Active, QPalette::Text);
    case TThemeColor::DisabledText: return p.color(QPalette::Disabled, QPalette::Text);
    case TThemeColor::Light: return p.color(QPalette::Active, QPalette::Light);
    case TThemeColor::Mid: return p.color(QPalette::Active, QPalette::Mid);
    case TThemeColor::Shadow: return p.color(QPalette::Active, QPalette::Dark);
    case TThemeColor::DarkShadow: return p.color(QPalette::Active, QPalette::Shadow);
    case TThemeColor::TooltipText: return p.color(QPalette::Active, QPalette::ToolTipText);
    case TThemeColor::TooltipBackground: return p.color(QPalette::Active, QPalette::ToolTipBase);
  }
  return {};
}

PangoFontDescription* PangoFontOf(const QFont& font) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, font.family().toUtf8().constData());
  if (font.pointSizeF() > 0)
    pango_font_description_set_size(d, static_cast<int>(font.pointSizeF() * PANGO_SCALE + 0.5));
  else if (font.pixelSize() > 0)
    pango_font_description_set_absolute_size(d, font.pixelSize() * PANGO_SCALE);
  if (font.weight() != QFont::Normal) pango_font_description_set_weight(d, static_cast<PangoWeight>(font.weight()));
  if (font.italic()) pango_font_description_set_style(d, PANGO_STYLE_ITALIC);
  return d;
}

// ---- Window capture

// Once the first window shown from now on has been painted and nothing has
// been painted for a moment, its inside is painted again into a picture
// (at its device pixels: there is no server to read back from under
// Wayland), handed on, and the window is asked to close as by its close box.
class TQtWindowCapture : public QObject, public TWSWindowCapture {
 public:
  explicit TQtWindowCapture(TWindowCapturedEvent captured) : FCaptured(std::move(captured)) {
    FSettle.setSingleShot(true);
    FSettle.setInterval(60);
    QObject::connect(&FSettle, &QTimer::timeout, this, [this] { Capture(); });
    qApp->installEventFilter(this);
  }
  ~TQtWindowCapture() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (FDone || (event->type() != QEvent::Paint && event->type() != QEvent::Show) || !watched->isWidgetType())
      return false;
    QWidget* top = static_cast<QWidget*>(watched)->window();
    if (!FWindow) {
      if (!top->isVisible()) return false;
      FWindow = top;
    }
    if (top == FWindow) FSettle.start();
    return false;
  }

 private:
  void Capture() {
    if (FDone || !FWindow) return;
    FDone = true;
    const QImage image = FWindow->grab().toImage().convertToFormat(QImage::Format_RGB888);
    const TGObjectPtr<GdkPixbuf> picture(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, std::max(1, image.width()), std::max(1, image.height())));
    if (picture && !image.isNull()) {
      const int stride = gdk_pixbuf_get_rowstride(picture.get());
      guchar* pixels = gdk_pixbuf_get_pixels(picture.get());
      for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels + static_cast<ptrdiff_t>(y) * stride, image.constScanLine(y), static_cast<size_t>(image.width()) * 3);
    }
    const QPointer<QWidget> window = FWindow;
    // The handler may end the watch: nothing of it is touched afterwards.
    const TWindowCapturedEvent captured = FCaptured;
    captured(image.isNull() ? nullptr : picture.get());
    if (window) QMetaObject::invokeMethod(window, [window] { if (window) window->close(); }, Qt::QueuedConnection);
  }

  TWindowCapturedEvent FCaptured;
  QPointer<QWidget> FWindow;
  QTimer FSettle;
  bool FDone = false;
};

// ---- The native prompt

// How Qt's message box shows a button identifier 1..12: its standard
// button, when it has one, and the role a button with our caption takes.
struct TQtPromptButton {
  QMessageBox::StandardButton Standard;
  QMessageBox::ButtonRole Role;
};

const TIdTable<TQtPromptButton, idButtonOK, idButtonNoToAll> PromptButtons = {{{
    {QMessageBox::Ok, QMessageBox::AcceptRole},
    {QMessageBox::Cancel, QMessageBox::RejectRole},
    {QMessageBox::Help, QMessageBox::HelpRole},
    {QMessageBox::Yes, QMessageBox::YesRole},
    {QMessageBox::No, QMessageBox::NoRole},
    {QMessageBox::Close, QMessageBox::RejectRole},
    {QMessageBox::Abort, QMessageBox::RejectRole},
    {QMessageBox::Retry, QMessageBox::AcceptRole},
    {QMessageBox::Ignore, QMessageBox::AcceptRole},
    {QMessageBox::NoButton, QMessageBox::AcceptRole},  // All: Qt has no such button
    {QMessageBox::YesToAll, QMessageBox::YesRole},
    {QMessageBox::NoToAll, QMessageBox::NoRole},
}}};

// A prompt of no type of its own, or of one Qt has no icon for, is an
// information, as on the other toolkits.
struct TQtPromptType {
  QMessageBox::Icon Icon;
  const TResourceString* Name;  // what screen readers call the box
};

TQtPromptType TypeOfDialog(int32_t type) {
  switch (type) {
    case idDialogWarning: return {QMessageBox::Warning, &rsMtWarning};
    case idDialogError: return {QMessageBox::Critical, &rsMtError};
    case idDialogConfirm: return {QMessageBox::Question, &rsMtConfirmation};
    default: return {QMessageBox::Information, &rsMtInformation};
  }
}

// A text layout in the font and resolution Qt's labels use, for fitting
// the message before Qt lays it out.
TPangoLayoutPtr MessageLayout(const QFont& font) {
  const TGObjectPtr<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
  pango_cairo_context_set_resolution(context.get(), Screen->PixelsPerInch());
  const TPangoFontDescriptionPtr description(PangoFontOf(font));
  pango_context_set_font_description(context.get(), description.get());
  return TPangoLayoutPtr(pango_layout_new(context.get()));
}

class TQtPrompt : public QMessageBox, public TWSPrompt {
 public:
  TQtPrompt(const TPromptRequest& request, const TPromptEvents& events) : FEvents(events) {
    setTextFormat(Qt::PlainText);
    const TQtPromptType type = TypeOfDialog(request.DialogType);
    setIcon(type.Icon);
    // Screen readers name a message box by its type, as a title may be
    // anything (and Qt never leaves a window's title empty).
    setAccessibleName(QtText(DeleteAmpersands(type.Name->Value())));
    setWindowTitle(QtText(request.Title));
    if (!request.Title.empty())
      FTitleWidth = std::min(QFontMetrics(QApplication::font()).horizontalAdvance(QtText(request.Title)) +
                                 request.TitleBarReserve,
                             request.SizeLimit.cx);
    const TTextBlock shown = FittedMessage(request);
    setText(QtText(shown.Text));
    setAccessibleDescription(QtText(AlertDescription(request.Message, shown)));
    for (const TPromptButton& b : request.Buttons) {
      if (!PromptButtons.Contains(b.Id)) continue;
      const TQtPromptButton& kind = PromptButtons[b.Id];
      QAbstractButton* button = nullptr;
      // Qt's own label, in the user's language, while the caption is still the built-in one.
      if (kind.Standard != QMessageBox::NoButton && b.BuiltInCaption)
        button = addButton(kind.Standard);
      else
        button = addButton(QtText(b.Caption), kind.Role);
      FButtons.emplace_back(button, b.Id);
      if (b.Default) setDefaultButton(qobject_cast<QPushButton*>(button));
      if (b.Id == request.CloseAnswer()) setEscapeButton(button);
    }
    QObject::connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* button) {
      for (const auto& [b, id] : FButtons)
        if (b == button) {
          GuardedCall([&, id = id] { FEvents.ButtonClicked(id); });
          return;
        }
    });
  }

 protected:
  // Whether it closes, and with which answer, is the prompt's to say.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    GuardedCall(FEvents.CloseRequested);
  }
  // Ctrl+C copies the message as the library has it, unless part of it is
  // selected (Qt's own copies the title and the captions as well).
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Copy)) {
      auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
      if (!label || !label->hasSelectedText()) {
        GuardedCall(FEvents.CopyRequested);
        return;
      }
    }
    QMessageBox::keyPressEvent(event);
  }
  // The box hides itself on a click; it goes when the library frees it.
  void done(int) override {}
  void hideEvent(QHideEvent* event) override {
    QMessageBox::hideEvent(event);
    ActivateWindowAfterModal(this);
  }
  // Qt sizes the box as it is shown, its title counted up to its own
  // limit: the box is as wide as its title and the title bar's buttons,
  // up to the prompt's limit, as on the other toolkits.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    KeepTitleWhole();
  }
  // Qt sizes the box again whenever its layout asks.
  bool event(QEvent* event) override {
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest) KeepTitleWhole();
    return handled;
  }
  // At least as wide as the title, and as the lines of a message that
  // had to be widened; as tall as the label then needs.
  void KeepTitleWhole() {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    int wanted = FTitleWidth;
    // What the box has beside its label, as Qt laid it out first.
    if (label && FChrome < 0) FChrome = width() - label->width();
    if (label && FLabelWidth > 0) wanted = std::max(wanted, FLabelWidth + FChrome);
    if (width() >= wanted || FSizing) return;
    FSizing = true;
    if (label && FLabelWidth > 0) label->setMinimumWidth(FLabelWidth);
    layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted) : this->height();
    setFixedSize(wanted, std::max(height, this->height()));
    // Qt placed the box for the size it had chosen: it stays on the screen.
    if (QScreen* shown = screen()) {
      const QRect area = shown->availableGeometry();
      QRect placed = geometry();
      placed.moveCenter(area.center());
      move(placed.topLeft());
    }
    FSizing = false;
  }

 private:
  // The message as much of it can show: wrapped where Qt would wrap it
  // when it fits so; a text too tall for that is given the width the box
  // may have (past Qt's own limit, as on the other toolkits) before it is
  // cut at the last whole line that fits, with an ellipsis. Lines are
  // broken here, in the label's font, and only what can show reaches Qt:
  // its label lays a long text out again for every size it is asked.
  TTextBlock FittedMessage(const TPromptRequest& request) {
    const TPangoLayoutPtr layout = MessageLayout(font());
    const QSize screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry().size();
    constexpr int chrome = 100;  // the icon, the margins and the spacing beside the label
    const int natural = std::max(1, std::min(screen.width() / 2, 500) - chrome);
    const int widest = std::max(natural, request.SizeLimit.cx - chrome);
    const int tallest = std::max(1, request.SizeLimit.cy - 120);
    TTextBlock block = FitLayoutText(layout.get(), request.Message, natural, tallest);
    if (block.Cut) {
      block = FitLayoutText(layout.get(), request.Message, widest, tallest);
      FLabelWidth = block.Extent.cx;
    }
    return block;
  }

  TPromptEvents FEvents;
  std::vector<std::pair<QAbstractButton*, int32_t>> FButtons;
  int FTitleWidth = 0;
  int FLabelWidth = 0;
  int FChrome = -1;
  bool FSizing = false;
};

}  // namespace

// ---- The layer

TQtWidgetSet::TQtWidgetSet() = default;

TQtWidgetSet::~TQtWidgetSet() {
  if (WidgetSet == this) WidgetSet = nullptr;
}

bool TQtWidgetSet::AppInitToolkit() {
  const std::string platform = ChoosePlatform();
  if (platform.empty()) return false;
  QtDefaultHandler = qInstallMessageHandler(OnQtMessage);
  // Qt would make the resolution a scale of its own, and round it: the
  // library scales by the resolution itself, as on every toolkit. Only
  // the scale asked for (QT_SCALE_FACTOR) stays, and whole.
  if (!g_getenv("QT_ENABLE_HIGHDPI_SCALING")) g_setenv("QT_ENABLE_HIGHDPI_SCALING", "0", TRUE);
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FArguments = {g_get_prgname() ? g_get_prgname() : "dialogtest", "-platform", platform};
  if (DisplayOption) FArguments.insert(FArguments.end(), {"-display", DisplayOption});
  if (StyleOption) FArguments.insert(FArguments.end(), {"-style", StyleOption});
  for (std::string& a : FArguments) FArgv.push_back(a.data());
  FArgv.push_back(nullptr);
  FArgc = static_cast<int>(FArguments.size());
  FApplication = std::make_unique<QApplication>(FArgc, FArgv.data());
  QApplication::setQuitOnLastWindowClosed(false);
  LoadQtTranslations();
  FQueuedCalls = std::make_unique<TQueuedCallsReceiver>([this] { RunQueuedCalls(); });
  if (QScreen* screen = QGuiApplication::primaryScreen())
    QObject::connect(screen, &QScreen::availableGeometryChanged, FQueuedCalls.get(),
                     [] { if (Screen) Screen->WorkAreaChanged(); });
  return true;
}

// Qt's own labels (the standard buttons of the message box) follow the
// same language as the program's texts: in a language the program has no
// catalogue for they stay in English too.
void TQtWidgetSet::LoadQtTranslations() {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  for (const std::string& language : TranslationLanguages()) {
    bool ours = false;
    for (const std::string& dir : CatalogueDirs()) {
      const TGCharPtr path(g_build_filename(dir.c_str(), language.c_str(), "LC_MESSAGES", "dialogtest.mo", nullptr));
      ours = ours || g_file_test(path.get(), G_FILE_TEST_IS_REGULAR);
    }
    if (!ours) continue;
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_") + QString::fromStdString(language), folder)) {
      QCoreApplication::installTranslator(translator.get());
      FTranslator = std::move(translator);
    }
    return;
  }
}

const char* TQtWidgetSet::AppDisplayName() { return DisplayOption; }

TDisplayKinds TQtWidgetSet::DisplayKinds() { return TDisplayKinds::X11OrWayland; }

void TQtWidgetSet::AppHandleMessage() {
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TQtWidgetSet::AppProcessMessages() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TQtWidgetSet::AppShowErrorMessage(const TUtf8Text& title, const TUtf8Text& message) {
  QMessageBox box(QMessageBox::Critical, QtText(title), QtText(message), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void TQtWidgetSet::AppTerminate() {
  FTranslator.reset();
  FQueuedCalls.reset();
}

GOptionGroup* TQtWidgetSet::ToolkitOptionGroup() {
  static const GOptionEntry entries[] = {
      {"display", 0, 0, G_OPTION_ARG_STRING, &DisplayOption, "X display to use", "DISPLAY"},
      {"platform", 0, 0, G_OPTION_ARG_STRING, &PlatformOption, "Qt platform plugin (xcb, wayland)", "NAME"},
      {"style", 0, 0, G_OPTION_ARG_STRING, &StyleOption, "Qt widget style", "STYLE"},
      {nullptr, 0, 0, G_OPTION_ARG_NONE, nullptr, nullptr, nullptr},
  };
  GOptionGroup* group = g_option_group_new("qt", "Qt Options", "Show Qt Options", nullptr, nullptr);
  g_option_group_add_entries(group, entries);
  return group;
}

void TQtWidgetSet::WakeMainLoop() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

// A posted event of high priority: before the events waiting.
void TQtWidgetSet::ScheduleQueuedCalls() {
  if (!FQueuedCalls || FQueuedCalls->Pending) return;
  FQueuedCalls->Pending = true;
  QCoreApplication::postEvent(FQueuedCalls.get(), new QEvent(QueuedCallsEvent), Qt::HighEventPriority);
}

bool TQtWidgetSet::GetThemeColor(TThemeColor color, TColor& rgb) {
  if (!qApp || color == TThemeColor::Unthemed) return false;
  const QColor c = PaletteColor(color, QApplication::palette());
  if (!c.isValid()) return false;
  rgb = static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
  return true;
}

PangoFontDescription* TQtWidgetSet::NewDefaultFontDescription() {
  if (!qApp) return nullptr;
  return PangoFontOf(QApplication::font());
}

int TQtWidgetSet::ScreenPixelsPerInch() {
  QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
  return screen ? static_cast<int>(screen->logicalDotsPerInch() + 0.5) : 0;
}

bool TQtWidgetSet::GetWorkArea(TRect& area) {
  QScreen* screen = qApp ? QGuiApplication::primaryScreen() : nullptr;
  if (!screen) return false;
  const QRect r = screen->availableGeometry();
  area = TRect{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
  return true;
}

void TQtWidgetSet::ClipboardSetText(const TUtf8Text& text) {
  if (qApp) QGuiApplication::clipboard()->setText(QtText(text));
}

std::unique_ptr<TWSWindowCapture> TQtWidgetSet::StartWindowCapture(TWindowCapturedEvent captured) {
  return std::make_unique<TQtWindowCapture>(std::move(captured));
}

std::unique_ptr<TWSPrompt> TQtWidgetSet::ShowPrompt(const TPromptRequest& request, const TPromptEvents& events) {
  auto prompt = std::make_unique<TQtPrompt>(request, events);
  prompt->setWindowModality(Qt::ApplicationModal);
  prompt->show();
  prompt->raise();
  prompt->activateWindow();
  return prompt;
}

void TQtWidgetSet::ReleaseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

TWidgetHandle TQtWidgetSet::GetActiveWindow() { return qApp ? HandleOf(QApplication::activeWindow()) : nullptr; }

// ---- Binding

std::unique_ptr<TWidgetSet> CreateWidgetSet() { return std::make_unique<TQtWidgetSet>(); }
