// The Qt 6 toolkit layer: the library's active TWidgetSet, on Qt Widgets,
// under X11 or Wayland, with Qt's message box as its native prompt.
#include "lcl/interfaces/qt6/qt6int.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>
#include <pango/pangocairo.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sysexits.h>
#include <unistd.h>
#include <wayland-client-core.h>
#include <xcb/xcb.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "lcl/components/screen.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/dialogsupport/alertdescription.h"
#include "lcl/dialogsupport/dialoglayout.h"
#include "lcl/dialogsupport/dialogoptions.h"
#include "lcl/dialogsupport/dialogplan.h"
#include "lcl/dialogsupport/dialogvocabulary.h"
#include "lcl/dialogsupport/promptrequest.h"
#include "lcl/interfaces/qt6/qt6widgets.h"
#include "lcl/interfaces/qt6/qt6wscontrols.h"
#include "lcl/interfaces/qt6/qt6xlib.h"
#include "lcl/support/exceptionhandling.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/text/accelerators.h"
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
  std::string named =
      PlatformOption ? PlatformOption : (g_getenv("QT_QPA_PLATFORM") ? g_getenv("QT_QPA_PLATFORM") : "");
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

// ---- Start: the scale asked for

// Qt multiplies every size by QT_SCALE_FACTOR: one no screen can show is
// brought into range, and what is no number is left out, as if unset.
void KeepScaleFactorUsable() {
  const char* value = g_getenv("QT_SCALE_FACTOR");
  if (!value) return;
  char* end = nullptr;
  const double factor = g_ascii_strtod(value, &end);
  if (end == value || *end != '\0' || !std::isfinite(factor)) {
    g_unsetenv("QT_SCALE_FACTOR");
    return;
  }
  const double usable = UsableWindowScale(factor);
  if (usable == factor) return;
  char text[G_ASCII_DTOSTR_BUF_SIZE];
  g_setenv("QT_SCALE_FACTOR", g_ascii_dtostr(text, sizeof text, usable), TRUE);
}

// ---- Qt's messages

QtMessageHandler QtDefaultHandler = nullptr;

// Qt's platform plugins say that the connection to the display broke, then
// end the process with status 1 themselves: the message is the last chance
// to end it otherwise.
// The display was open a moment before Qt tried it (ChoosePlatform), so
// Qt not reaching it is a loss too, not a missing display.
constexpr std::array<const char*, 6> LOSS_MESSAGES = {"The X11 connection broke",
                                                      "The Wayland connection broke",
                                                      "The Wayland connection experienced a fatal error",
                                                      "Wayland display got fatal error",
                                                      "could not connect to display",
                                                      "Failed to create wl_display"};

// The platform Qt was started on.
std::string ChosenPlatform;

[[noreturn]] void Lost(bool x11) {
  const char* name = x11 ? (DisplayOption ? DisplayOption : g_getenv("DISPLAY")) : g_getenv("WAYLAND_DISPLAY");
  std::string what = x11 ? "the X display" : "the Wayland display";
  if (name && *name) what += " \"" + std::string(name) + "\"";
  if (WidgetSet) WidgetSet->ConnectionLost(what);
  std::_Exit(EX_IOERR);
}

// Qt's X11 plugin meets a server that went away in many places of its
// start-up, each saying something of its own (a bad atom, no keymap, a
// failed RANDR request) before it gives up or crashes: whatever it says,
// an X server no longer there is the news.
bool XServerGone() {
  if (ChosenPlatform.rfind("xcb", 0) != 0) return false;
  return !CanOpenX11(DisplayOption ? DisplayOption : g_getenv("DISPLAY"));
}

// ---- A crash of Qt's while it opens an X display that went away

// Qt's X11 plugin reads some replies of its first requests without looking
// whether they came: a server gone at that moment is a crash there. The
// fault handler asks the server's socket (what a handler may do) and tells
// the loss when nobody answers; any other fault ends the program as it
// would have.
char LocalXSocket[sizeof(sockaddr_un::sun_path)] = "";

// The socket of a local display name (":N", ":N.S", "unix:N"), "" for others.
void NoteLocalXSocket(const char* display) {
  LocalXSocket[0] = '\0';
  if (!display) return;
  const char* colon = std::strrchr(display, ':');
  if (!colon || !(colon == display || std::strncmp(display, "unix:", 5) == 0) || !g_ascii_isdigit(colon[1])) return;
  const size_t digits = std::strspn(colon + 1, "0123456789");
  g_snprintf(LocalXSocket, sizeof LocalXSocket, "/tmp/.X11-unix/X%.*s", static_cast<int>(digits), colon + 1);
}

bool LocalXServerAnswers() {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, LocalXSocket, sizeof LocalXSocket);
  // The abstract name first, as Xlib tries it.
  sockaddr_un abstract = address;
  std::memmove(abstract.sun_path + 1, abstract.sun_path, sizeof abstract.sun_path - 1);
  abstract.sun_path[0] = '\0';
  const socklen_t abstractLength =
      static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + std::strlen(LocalXSocket));
  bool answers = connect(fd, reinterpret_cast<sockaddr*>(&abstract), abstractLength) == 0;
  close(fd);
  if (answers) return true;
  const int fd2 = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd2 < 0) return true;
  answers = connect(fd2, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd2);
  return answers;
}

void OnFaultWhileOpening(int signum) {
  if (LocalXSocket[0] && !LocalXServerAnswers()) Lost(true);
  // The handler was reset on entry: the fault now ends the process as usual.
  raise(signum);
}

// Installed while Qt opens its platform, the handler before restored after.
class TFaultWhileOpening {
 public:
  TFaultWhileOpening() {
    if (ChosenPlatform.rfind("xcb", 0) != 0) return;
    NoteLocalXSocket(DisplayOption ? DisplayOption : g_getenv("DISPLAY"));
    struct sigaction action {};
    action.sa_handler = &OnFaultWhileOpening;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    FInstalled = sigaction(SIGSEGV, &action, &FBefore) == 0;
  }
  ~TFaultWhileOpening() {
    if (FInstalled) sigaction(SIGSEGV, &FBefore, nullptr);
  }
  TFaultWhileOpening(const TFaultWhileOpening&) = delete;
  TFaultWhileOpening& operator=(const TFaultWhileOpening&) = delete;

 private:
  struct sigaction FBefore {};
  bool FInstalled = false;
};

void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QByteArray text = message.toUtf8();
  for (const char* loss : LOSS_MESSAGES)
    if (text.startsWith(loss))
      Lost(std::strstr(loss, "X11") != nullptr || std::strstr(loss, "connect to display") != nullptr);
  if (XServerGone()) Lost(true);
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
        std::memcpy(pixels + static_cast<ptrdiff_t>(y) * stride, image.constScanLine(y),
                    static_cast<size_t>(image.width()) * 3);
    }
    const QPointer<QWidget> window = FWindow;
    // The handler may end the watch: nothing of it is touched afterwards.
    const TWindowCapturedEvent captured = FCaptured;
    captured(image.isNull() ? nullptr : picture.get());
    if (window)
      QMetaObject::invokeMethod(
          window,
          [window] {
            if (window) window->close();
          },
          Qt::QueuedConnection);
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

// The measures of Qt's message box, in the font and the style its label
// and buttons use: text by Qt's own metrics, tabs expanded as its label
// expands them.
class TQtDialogMeasures : public TDialogMeasures {
 public:
  TQtDialogMeasures(const QFont& font, TDialogFrame frame,
                    const std::vector<std::pair<QAbstractButton*, int32_t>>& buttons)
      : FMetrics(font), FFrame(frame), FButtons(buttons) {}
  // The box's label lets its text be selected, so a text document lays it
  // out, whose tab stops are 80 pixels apart.
  TSize TextExtent(std::string_view text) override {
    constexpr int DocumentTabStop = 80;
    const QSize size = FMetrics.size(
        Qt::TextExpandTabs, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), DocumentTabStop);
    return {size.width(), size.height()};
  }
  int LineHeight() override { return std::max(1, FMetrics.height()); }
  TSize ButtonSize(const TPromptButton& button) override {
    for (const auto& [b, id] : FButtons)
      if (id == button.Id) return {b->sizeHint().width(), b->sizeHint().height()};
    return {};
  }
  TDialogFrame Frame() override { return FFrame; }

 private:
  QFontMetrics FMetrics;
  TDialogFrame FFrame;
  const std::vector<std::pair<QAbstractButton*, int32_t>>& FButtons;
};

// The scrolled view of a message too tall for the box: Qt's own scroll
// area, its bar always shown, a stop of Tab's whose keys scroll it by the
// core's rule (in the bar's own steps).
class TQtMessageView : public QScrollArea {
 public:
  explicit TQtMessageView(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("dt_message_view"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    setWidgetResizable(false);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QScrollBar* bar = verticalScrollBar();
    const std::optional<double> to =
        ScrolledByKey(QtKeyToVirtualKey(event->key()), QtShiftState(event->modifiers()), bar->value(),
                      {double(bar->minimum()), double(bar->maximum() + bar->pageStep()), double(bar->pageStep()),
                       double(bar->singleStep()), double(bar->pageStep())});
    if (!to) return QScrollArea::keyPressEvent(event);
    bar->setValue(static_cast<int>(*to));
    event->accept();
  }
};

class TQtPrompt : public QMessageBox, public TWSPrompt {
 public:
  TQtPrompt(const TPromptRequest& request, const TPromptEvents& events) : FEvents(events) {
    setTextFormat(Qt::PlainText);
    const TQtPromptType type = TypeOfDialog(request.DialogType);
    setIcon(type.Icon);
    // Screen readers name a message box by its type, as a title may be
    // anything (and Qt never leaves a window's title empty).
    setAccessibleName(QtText(DeleteAmpersands(type.Name->Value())));
    for (const TPromptButton& b : request.Buttons) {
      if (!PromptButtons.Contains(b.Id)) continue;
      const TQtPromptButton& kind = PromptButtons[b.Id];
      QAbstractButton* button = nullptr;
      // Qt's own label, in the user's language, while the caption is still
      // the built-in one; another caption keeps Qt's button, its icon and role.
      if (kind.Standard != QMessageBox::NoButton) {
        button = addButton(kind.Standard);
        if (!b.BuiltInCaption) button->setText(QtMnemonicText(CaptionToMnemonicLabel(b.Caption)));
      } else {
        button = addButton(QtMnemonicText(CaptionToMnemonicLabel(b.Caption)), kind.Role);
      }
      FButtons.emplace_back(button, b.Id);
      // The identifier it answers, for those who look at the box.
      button->setProperty("modal_result", b.Id);
      if (b.Default) setDefaultButton(qobject_cast<QPushButton*>(button));
      if (b.Id == request.CloseAnswer()) {
        setEscapeButton(button);
        FEscapeButton = button;
      }
    }
    AddCheckBox(request);
    AddDetails(request);
    MapPlan(request);
    QCoreApplication::instance()->installEventFilter(this);
    QObject::connect(this, &QMessageBox::buttonClicked, this, [this](QAbstractButton* button) {
      for (const auto& [b, id] : FButtons)
        if (b == button) {
          GuardedCall([&, id = id] { FEvents.ButtonClicked(id); });
          return;
        }
    });
  }

  TShownPrompt Shown() const override {
    std::vector<TPlacedPromptButton> placed;
    for (const auto& [button, id] : FButtons) {
      const auto* push = qobject_cast<const QPushButton*>(button);
      const QPoint p = button->mapTo(this, QPoint(0, 0));
      placed.push_back({{p.x(), p.y()},
                        {.Id = id,
                         .Caption = TUtf8Text(Utf8Of(WithoutMnemonic(button->text()))),
                         .Accelerator = TUtf8Text(Utf8Of(MnemonicOf(button->text()))),
                         .Default = push && push->isDefault(),
                         .Focused = button->hasFocus()}});
    }
    TShownPrompt shown;
    shown.Buttons = InReadingOrder(std::move(placed));
    shown.EscapeIsCloseRequest = false;
    if (QAbstractButton* escape = EscapeButtonOfQt())
      for (const auto& [button, id] : FButtons)
        if (button == escape) shown.EscapeButton = id;
    shown.Size = {width(), height()};
    // Qt shows the application's name where a window has no title.
    const QString title = windowTitle().isEmpty() ? QGuiApplication::applicationDisplayName() : windowTitle();
    shown.Title = TUtf8Text(Utf8Of(title));
    if (const auto* label = findChild<const QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      shown.MessageText = TUtf8Text(Utf8Of(label->text()));
      shown.MessageLines = static_cast<int>(label->text().count(u'\n')) + 1;
    }
    if (const QCheckBox* box = checkBox()) {
      shown.CheckBoxCaption = TUtf8Text(Utf8Of(WithoutMnemonic(box->text())));
      shown.CheckBoxChecked = box->isChecked();
    }
    if (const QTextEdit* details = DetailsView()) {
      shown.HasDetails = true;
      shown.DetailsExpanded = details->isVisible();  // its frame, not the view, is what Qt hides
    }
    shown.MessageScrolls = findChild<const TQtMessageView*>() != nullptr;
    return shown;
  }

 protected:
  // Whether it closes, and with which answer, is the prompt's to say.
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    GuardedCall(FEvents.CloseRequested);
  }
  // The box hides itself on a click; it goes when the library frees it.
  // What it was asked to answer is told, with the button it names: the
  // one clicked, else the one of that standard button.
  void done(int result) override {
    int32_t named = 0;
    for (const auto& [b, id] : FButtons)
      if (b == clickedButton() || (!clickedButton() && result != NoButton && standardButton(b) == result)) named = id;
    GuardedCall([&] { FEvents.Responded(named); });
  }

 public:
  void SetButtonCaption(int32_t id, const TUtf8Text& caption) override {
    for (const auto& [b, shownId] : FButtons)
      if (shownId == id) b->setText(QtMnemonicText(CaptionToMnemonicLabel(caption)));
  }
  ~TQtPrompt() override { QCoreApplication::instance()->removeEventFilter(this); }
  // Every key pressed in the box reaches the prompt first, whichever of
  // its widgets it goes to, with whether part of the message (or of the
  // details) is selected; the prompt may take it (Qt's own copy takes the
  // title and the captions as well).
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this)
      return QMessageBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QLabel* label = MessageLabel();
    const QTextEdit* details = DetailsView();
    const bool selected = (label && label->hasSelectedText()) || (details && details->textCursor().hasSelection());
    bool taken = false;
    GuardedCall([&] {
      taken = FEvents.KeyPressed(QtKeyToVirtualKey(key->key()), QtShiftState(key->modifiers()), selected);
    });
    return taken || QMessageBox::eventFilter(watched, event);
  }

 protected:
  void hideEvent(QHideEvent* event) override {
    QMessageBox::hideEvent(event);
    ActivateWindowAfterModal(this);
  }
  // Qt sizes the box as it is shown, by limits of its own (half the
  // screen, then the screen less 480 pixels), wrapping the label again and
  // squeezing the buttons: the box takes the planned size and place.
  // The label gets the planned lines only then: Qt's box lays its label
  // out again for each size it tries as it is shown, which for a long
  // message took most of its time.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    PlaceInPlannedRows();
    if (!FPlan.Scrolls) ShowPlannedMessage();
    KeepPlannedSize();
    if (FPlan.Scrolls) ShowPlannedMessage();
  }
  // Qt's box sizes itself again by its own limits whenever its layout
  // asks, and the two sizes would take turns: its layout is done as a
  // dialog's, at the planned size.
  bool event(QEvent* event) override {
    if (event->type() != QEvent::LayoutRequest) return QMessageBox::event(event);
    const bool handled = QDialog::event(event);
    KeepPlannedSize();
    return handled;
  }

 private:
  QLabel* MessageLabel() const { return findChild<QLabel*>(QStringLiteral("qt_msgbox_label")); }

  // What the box takes beside its label and its row, as its layout has it
  // with a one-line message: measured with the row and without it.
  TDialogFrame MeasureFrame(QLabel* label, QWidget* row) {
    label->setWordWrap(false);
    label->setText(QStringLiteral("X"));
    const auto hint = [this] {
      layout()->invalidate();
      layout()->activate();
      return layout()->totalSizeHint();
    };
    QCheckBox* box = checkBox();
    if (row) row->hide();
    const QSize withBox = hint();
    if (box) box->hide();
    const QSize bare = hint();
    if (box) box->show();
    if (row) row->show();
    const QSize full = hint();
    // The check box under the message, the layout's spacing above it.
    const TSize under = box ? TSize{box->sizeHint().width(), withBox.height() - bare.height()} : TSize{};
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(0, style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
    const int rowHeight = row ? full.height() - withBox.height() : 0;
    return {.BesideMessage = bare.width() - label->sizeHint().width(),
            .AroundContent = bare.height() - label->sizeHint().height() + (row ? rowHeight - RowHeight() : 0),
            .BesideRow = margins.left() + margins.right(),
            .ButtonSpacing = spacing,
            .RowSpacing = std::max(0, style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing)),
            .ReadingMeasure = QFontMetrics(label->font()).averageCharWidth() * 70,
            .EqualButtons = false,
            .CheckBox = under,
            .Order = TButtonOrder::ByRole,
            .ScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent)};
  }

  int RowHeight() const {
    int height = 0;
    for (const auto& [b, id] : FButtons) height = std::max(height, b->sizeHint().height());
    return height;
  }

  // The buttons in the planned rows, when Qt's one row does not fit: the
  // buttons stay Qt's (its clicks, default and escape hold), in rows of
  // our own where its row was.
  // A caption cut by the plan shows literally: it keeps no accelerator.
  void ShowCutCaptions(const TPromptRequest& request) {
    for (size_t i = 0; i < FPlan.CutCaptions.size() && i < request.Buttons.size(); ++i) {
      if (FPlan.CutCaptions[i].empty()) continue;
      for (const auto& [b, id] : FButtons)
        if (id == request.Buttons[i].Id) b->setText(QtText(FPlan.CutCaptions[i]).replace(u'&', QStringLiteral("&&")));
    }
  }
  void ArrangeRows(const TDialogPlan& plan, const TPromptRequest& request, QWidget* row) {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (plan.Rows.size() < 2 || !row || !grid) return;
    const int at = grid->indexOf(row);
    if (at < 0) return;
    int gridRow = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(at, &gridRow, &column, &rowSpan, &columnSpan);
    auto* rows = new QWidget(this);  // owned by the box
    auto* column_ = new QVBoxLayout(rows);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(plan.Rows.size() > 1 ? std::max(0, style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing)) : 0);
    for (const std::vector<int>& planned : plan.Rows) {
      auto* line = new QHBoxLayout;
      line->addStretch(1);
      std::vector<QPointer<QAbstractButton>> placed;
      for (int i : planned)
        for (const auto& [b, id] : FButtons)
          if (id == request.Buttons[static_cast<size_t>(i)].Id) placed.emplace_back(b);
      column_->addLayout(line);
      FPlannedRows.emplace_back(line, std::move(placed));
    }
    // Qt's button for the details goes with the answers, on the top row,
    // which holds what the rows below left over.
    if (FDetailsButton) FPlannedRows.front().second.emplace_back(FDetailsButton.data());
    PlaceInPlannedRows();
    row->hide();
    grid->addWidget(rows, gridRow, column, rowSpan, columnSpan);
  }

  // The buttons in the planned rows. Qt's row takes every button it ever
  // held back whenever it is given one more, as Qt's box gives it the
  // details' button as it shows: they are placed again then.
  void PlaceInPlannedRows() {
    for (auto& [line, buttons] : FPlannedRows)
      for (const QPointer<QAbstractButton>& b : buttons)
        if (b) line->addWidget(b);
  }

  // Qt's own check box of a message box, under the message.
  void AddCheckBox(const TPromptRequest& request) {
    if (!request.CheckBoxCaption) return;
    auto* box = new QCheckBox(QtMnemonicText(CaptionToMnemonicLabel(*request.CheckBoxCaption)));  // the box owns it
    box->setChecked(request.CheckBoxChecked);
    setCheckBox(box);
    QObject::connect(box, &QCheckBox::toggled, this, [this](bool on) {
      GuardedCall([&] {
        if (FEvents.CheckBoxToggled) FEvents.CheckBoxToggled(on);
      });
    });
  }

  // The details in Qt's own read-only view under the message, shown and
  // hidden by Qt's button for them, which bears our caption; the view as
  // high as the core's rule gives below the dialog as planned.
  void AddDetails(const TPromptRequest& request) {
    if (request.Details.empty()) return;
    setDetailedText(QtText(request.Details));
    for (QPushButton* b : findChildren<QPushButton*>()) {
      const bool ours = std::any_of(FButtons.begin(), FButtons.end(), [b](const auto& e) { return e.first == b; });
      if (ours || buttonRole(b) != QMessageBox::ActionRole) continue;
      FDetailsButton = b;
      b->setText(QtText(DeleteAmpersands(rsDetailsCaption.Value())));
      // Qt puts its own "Show"/"Hide" caption back on every click, first.
      QObject::connect(b, &QPushButton::clicked, this, [this] {
        if (FDetailsButton) FDetailsButton->setText(QtText(DeleteAmpersands(rsDetailsCaption.Value())));
        // Sized and placed again once Qt has laid the shown or hidden details out.
        QTimer::singleShot(0, this, [this] {
          GuardedCall([this] {
            if (FDetailsButton) FDetailsButton->setText(QtText(DeleteAmpersands(rsDetailsCaption.Value())));
            KeepPlannedSize();
          });
        });
      });
    }
    FDetails = request.Details;
  }
  QTextEdit* DetailsView() const { return findChild<QTextEdit*>(); }

  // The details' view as high as its lines, at most what the work area
  // leaves below the planned dialog, at least three lines.
  void SizeDetailsView(const QRect& area, const TDialogFrame& measured) {
    QTextEdit* view = DetailsView();
    if (!view) return;
    const int lineHeight = view->fontMetrics().lineSpacing();
    const int frame = 2 * view->frameWidth() + 2 * static_cast<int>(view->document()->documentMargin());
    const TDetailsView planned = PlanDetailsView(
        {DetailsTextHeight(FDetails.str(), lineHeight, frame), lineHeight, frame, measured.ReadingMeasure},
        FPlan.MessageSize.cx, {FPlan.Bounds.Left, FPlan.Bounds.Top}, {FPlan.Bounds.Width(), FPlan.Bounds.Height()}, 0,
        FRequestSizeLimit.cx, TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1});
    view->setMinimumWidth(planned.Size.cx);
    view->setFixedHeight(planned.Size.cy);
  }

  // The message as the planned lines, in a label that does not wrap; the
  // title as it fits; the rows; the size and place kept once Qt is done.
  void MapPlan(const TPromptRequest& request) {
    QLabel* label = MessageLabel();
    auto* row = findChild<QDialogButtonBox*>();
    if (!label || !layout()) {
      setText(QtText(request.Message));
      return;
    }
    const TDialogFrame measured = MeasureFrame(label, row);
    TQtDialogMeasures measures(label->font(), measured, FButtons);
    FRequestSizeLimit = request.SizeLimit;
    const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = shown ? shown->availableGeometry() : QRect(0, 0, 640, 480);
    FPlan = MakeDialogPlan(request, TRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1}, measures);
    FMessage = QtText(JoinedLines(FPlan.Lines));
    if (FPlan.Scrolls) {
      // In its view the label is as wide as its lines, and until the box is
      // shown it holds those of its view alone (the view's size is fixed).
      const auto inView = static_cast<size_t>(FPlan.ViewHeight / std::max(1, QFontMetrics(label->font()).height()) + 1);
      label->setText(
          QtText(JoinedLines({FPlan.Lines.begin(), FPlan.Lines.begin() + std::min(inView, FPlan.Lines.size())})));
    }
    setAccessibleDescription(QtText(AlertDescription(request.Message, FPlan.Lines, FPlan.Cut)));
    ShowCutCaptions(request);
    label->setWordWrap(false);
    if (FPlan.Scrolls) ScrollMessageLabel(label);
    setWindowTitle(QtText(FPlan.Title));
    ArrangeRows(FPlan, request, row);
    SizeDetailsView(area, measured);
  }

  // The label moves into a scrolled view as large as planned, where the
  // box's layout had it.
  void ScrollMessageLabel(QLabel* label) {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    const int at = grid ? grid->indexOf(label) : -1;
    if (at < 0) return;
    int gridRow = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(at, &gridRow, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    auto* view = new TQtMessageView(this);  // owned by the box
    label->adjustSize();
    view->setWidget(label);  // the view owns it from here on
    view->setFixedSize(FPlan.MessageSize.cx, FPlan.ViewHeight);
    grid->addWidget(view, gridRow, column, rowSpan, columnSpan);
  }

  // The planned lines, once, in the label that does not wrap.
  void ShowPlannedMessage() {
    QLabel* label = MessageLabel();
    if (!label || FMessageShown) return;
    FMessageShown = true;
    label->setText(FMessage);
    // In its scrolled view the label is as large as its text.
    if (FPlan.Scrolls) label->adjustSize();
  }

  void KeepPlannedSize() {
    QLabel* label = MessageLabel();
    if (FSizing || !label || !layout()) return;
    FSizing = true;
    // Qt's label asks for its layout again on every change of its wrap,
    // even to what it had.
    if (label->wordWrap()) label->setWordWrap(false);
    layout()->activate();
    QSize least = layout()->totalMinimumSize();
    // The details shown never take the box past the work area: their view
    // gives up what the frame Qt puts around it takes beyond the estimate.
    if (QTextEdit* view = DetailsView(); view && view->isVisible() && screen()) {
      const int over = least.height() + (frameGeometry().height() - height()) - screen()->availableGeometry().height();
      if (over > 0) {
        view->setFixedHeight(std::max(3 * view->fontMetrics().lineSpacing(), view->height() - over));
        layout()->activate();
        least = layout()->totalMinimumSize();
      }
    }
    const QSize wanted(std::max(FPlan.Bounds.Width(), least.width()), std::max(FPlan.Bounds.Height(), least.height()));
    if (size() != wanted) setFixedSize(wanted);
    // Inside the work area, where the plan put it.
    if (QScreen* shown = screen()) {
      const QRect area = shown->availableGeometry();
      const QRect frame = frameGeometry();
      const int extraX = frame.width() - width(), extraY = frame.height() - height();
      const int x = area.left() + std::max(0, (area.width() - wanted.width() - extraX) / 2);
      const int y = area.top() + std::max(0, (area.height() - wanted.height() - extraY) / 2);
      if (pos() != QPoint(x, y)) move(x, y);
    }
    FSizing = false;
  }

  // The button Qt answers Escape with, by Qt's own rule (its message box
  // does not tell the one it picks): the escape button set, else Cancel,
  // else the one button, else the one reject button, else the one No.
  QAbstractButton* EscapeButtonOfQt() const {
    if (FEscapeButton) return FEscapeButton;
    for (const auto& [button, id] : FButtons)
      if (standardButton(button) == QMessageBox::Cancel) return button;
    if (FButtons.size() == 1) return FButtons.front().first;
    for (const QMessageBox::ButtonRole role : {QMessageBox::RejectRole, QMessageBox::NoRole}) {
      QAbstractButton* only = nullptr;
      int count = 0;
      for (const auto& [button, id] : FButtons)
        if (buttonRole(button) == role) {
          only = button;
          ++count;
        }
      if (count == 1) return only;
    }
    return nullptr;
  }

  TPromptEvents FEvents;
  std::vector<std::pair<QAbstractButton*, int32_t>> FButtons;
  QPointer<QPushButton> FDetailsButton;  // Qt's, when there are details
  // The planned rows (each a line of the box's own layout) and their
  // buttons, when there are more than one; none: Qt's own row.
  std::vector<std::pair<QHBoxLayout*, std::vector<QPointer<QAbstractButton>>>> FPlannedRows;
  TUtf8Text FDetails;
  TSize FRequestSizeLimit;
  QAbstractButton* FEscapeButton = nullptr;
  TDialogPlan FPlan;
  QString FMessage;  // the planned lines, shown as the box is
  bool FMessageShown = false;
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
  ChosenPlatform = platform;
  QtDefaultHandler = qInstallMessageHandler(OnQtMessage);
  // Qt would make the resolution a scale of its own, and round it: the
  // library scales by the resolution itself, as on every toolkit. Only
  // the scale asked for (QT_SCALE_FACTOR) stays, and whole.
  if (!g_getenv("QT_ENABLE_HIGHDPI_SCALING")) g_setenv("QT_ENABLE_HIGHDPI_SCALING", "0", TRUE);
  KeepScaleFactorUsable();
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  FArguments = {g_get_prgname() ? g_get_prgname() : "dialogtest", "-platform", platform};
  if (DisplayOption) FArguments.insert(FArguments.end(), {"-display", DisplayOption});
  if (StyleOption) FArguments.insert(FArguments.end(), {"-style", StyleOption});
  for (std::string& a : FArguments) FArgv.push_back(a.data());
  FArgv.push_back(nullptr);
  FArgc = static_cast<int>(FArguments.size());
  WatchForXlibConnectionLoss([] { Lost(true); });
  {
    const TFaultWhileOpening watch;
    FApplication = std::make_unique<QApplication>(FArgc, FArgv.data());
  }
  QApplication::setQuitOnLastWindowClosed(false);
  LoadQtTranslations();
  FQueuedCalls = std::make_unique<TQueuedCallsReceiver>([this] { RunQueuedCalls(); });
  if (QScreen* screen = QGuiApplication::primaryScreen())
    QObject::connect(screen, &QScreen::availableGeometryChanged, FQueuedCalls.get(), [] {
      if (Screen) Screen->WorkAreaChanged();
    });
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

// A zero timer fires once Qt's bridge has answered the bus.
void TQtWidgetSet::QueueAccessibleAction(std::function<void()> call) {
  QTimer::singleShot(0, qApp, [call = std::move(call)] { GuardedCall(call); });
}

void TQtWidgetSet::WakeMainLoop() {
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) dispatcher->wakeUp();
}

namespace {

// The tick may free the timer: the QTimer goes once the event loop regains
// control, never inside its own signal.
class TQtTimer : public TWSTimer {
 public:
  TQtTimer(unsigned intervalMs, std::function<void()> tick) : FTimer(new QTimer(QCoreApplication::instance())) {
    QObject::connect(FTimer, &QTimer::timeout, FTimer, [tick = std::move(tick)] { GuardedCall(tick); });
    FTimer->start(static_cast<int>(intervalMs));
  }
  ~TQtTimer() override {
    FTimer->stop();
    FTimer->deleteLater();
  }

 private:
  QTimer* FTimer;
};

}  // namespace

std::unique_ptr<TWSTimer> TQtWidgetSet::StartTimer(unsigned intervalMs, std::function<void()> tick) {
  return std::make_unique<TQtTimer>(intervalMs, std::move(tick));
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
