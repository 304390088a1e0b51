#include "lcl/forms.h"

#include <gtk/gtk.h>

#include "lcl/application.h"
#include "lcl/guardedsignal.h"
#include "lcl/formdesigns.h"
#include "lcl/interfacebase.h"
#include "lcl/interfaces/gtk2/gtk2present.h"
#include "lcl/interfaces/gtk2/gtk2stylekeeper.h"
#include "lcl/screen.h"
#include "lcl/sysutils.h"

bool RequireDerivedFormResource = false;

namespace {

gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
  // The close box asks the form; the form decides whether and how it closes.
  static_cast<TForm*>(self)->Close();
  return TRUE;
}

GtkWindow* MainWindowExcept(const TForm* form) {
  TForm* main = Application ? Application->MainForm() : nullptr;
  return main && main != form ? main->Window() : nullptr;
}

}  // namespace

TForm* GetParentForm(const TControl* control) {
  const TControl* top = control;
  while (top && top->Parent()) top = top->Parent();
  return const_cast<TForm*>(dynamic_cast<const TForm*>(top));
}

TForm* TControl::GetParentForm() const { return ::GetParentForm(this); }

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) { CreateWindow(); }

TForm::TForm(TComponent* AOwner, int /*Num*/) : TWinControl(AOwner) { CreateWindow(); }

void TForm::CreateWindow() {
  FFormState |= fsCreating;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  SetWidgetWithClientArea(window);
  TControl::SetVisible(false);
  // Whatever happens, the toolkit never destroys the window itself.
  ConnectSignal<&OnDeleteEvent, TRUE>(window, "delete-event", this);
  TrackWindowMapping(GTK_WINDOW(window));
  KeepStyleOfWindow(GTK_WINDOW(window));
  SetBounds(0, 0, 320, 240);
  FFormState &= ~fsCreating;
}

TForm::~TForm() {
  // The window's X resources go in one request, its children's with them;
  // otherwise each control leaving it would unrealize its part on its own.
  if (gtk_widget_get_realized(Widget())) gtk_widget_unrealize(Widget());
  // Controls go first, while the window they live in still exists.
  DestroyComponents();
  if (Application) Application->FormDestroyed(this);
}

void TForm::InitInheritedComponent() {
  const std::string name = ClassName();
  const TFormDesign* design = FindFormDesign(name);
  if (!design) {
    if (RequireDerivedFormResource)
      throw EResNotFound("Form resource " + name +
                         " not found. For resourceless forms CreateNew constructor must be used. See the global "
                         "variable RequireDerivedFormResource.");
    return;
  }
  TDesignReader reader(*this);
  (*design)(*this);
  FitDesignToScreen();
  reader.Finish();
}

// A design is laid out in pixels at 96 dpi; on a finer screen the text
// grows with the resolution, and so must every length of the design.
void TForm::FitDesignToScreen() {
  const int dpi = Screen->DesignTargetResolution();
  if (dpi == DESIGN_PIXELS_PER_INCH) return;
  ChangeResolution(DESIGN_PIXELS_PER_INCH, dpi);
  for (int i = 0; i < ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(Components(i))) control->ChangeResolution(DESIGN_PIXELS_PER_INCH, dpi);
}

TNotifyEvent TForm::MethodAddress(const std::string&) { return {}; }

GtkWindow* TForm::Window() const { return GTK_WINDOW(Widget()); }

void TForm::SetFormStyle(TFormStyle s) {
  FFormStyle = s;
  gtk_window_set_keep_above(Window(), s == fsStayOnTop || s == fsSystemStayOnTop);
}

void TForm::RealSetText(const std::string& text) {
  TWinControl::RealSetText(text);
  gtk_window_set_title(Window(), text.c_str());
}

void TForm::ApplyBoundsToWidget() {
  gtk_window_move(Window(), Left(), Top());
  gtk_window_set_default_size(Window(), Width(), Height());
  gtk_window_resize(Window(), std::max(1, Width()), std::max(1, Height()));
}

void TForm::ApplyPosition() {
  int x = Left(), y = Top();
  GtkWindow* main = MainWindowExcept(this);
  if (FPosition == poMainFormCenter && main && gtk_widget_get_visible(GTK_WIDGET(main)) && GTK_WIDGET(main)->window) {
    // Where the main window's last configure event put it: asking the
    // toolkit for its position asks the server for the window manager's
    // frame, four round trips before every dialog shows.
    int mx, my, mw, mh;
    gdk_window_get_position(GTK_WIDGET(main)->window, &mx, &my);
    gtk_window_get_size(main, &mw, &mh);
    x = mx + (mw - Width()) / 2;
    y = my + (mh - Height()) / 2;
  } else if (FPosition == poScreenCenter || FPosition == poDesktopCenter || FPosition == poMainFormCenter) {
    GdkScreen* screen = gtk_window_get_screen(Window());
    x = (gdk_screen_get_width(screen) - Width()) / 2;
    y = (gdk_screen_get_height(screen) - Height()) / 2;
  }
  // Wherever the position puts it, the window stays wholly on the screen.
  const TRect placed = KeepInside(TRect{x, y, x + Width(), y + Height()}, Screen->WorkAreaRect());
  SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
}

void TForm::SetVisible(bool v) {
  if (v == Visible() && (!v || gtk_widget_get_visible(Widget()))) return;
  if (v) {
    ApplyPosition();
    TControl::SetVisible(true);
    FFormState |= fsVisible;
    if (OnShow) OnShow(this);
  } else {
    TControl::SetVisible(false);
    FFormState &= ~fsVisible;
  }
}

TModalResult TForm::ShowModal() {
  if (FFormState & fsModal) throw EInvalidOperation("Form is already shown modally");
  if (WidgetSet) WidgetSet->ReleaseCapture();
  FModalResult = mrNone;
  FFormState |= fsModal;
  if (GtkWindow* main = MainWindowExcept(this)) gtk_window_set_transient_for(Window(), main);
  gtk_window_set_modal(Window(), TRUE);
  // Any handler run from here on may free the form; a freed form has been
  // cancelled, and nothing of it is touched again.
  const TLiveness alive = Liveness();
  Show();
  if (!alive) return mrCancel;
  PresentWindow(Window());
  if (TWinControl* first = FindNextControl(nullptr)) first->SetFocus();
  if (!alive) return mrCancel;
  while (FModalResult == mrNone) {
    if (Application && Application->Terminated()) {
      FModalResult = mrCancel;
      break;
    }
    gtk_main_iteration();
    if (!alive) return mrCancel;
  }
  gtk_window_set_modal(Window(), FALSE);
  Hide();
  FFormState &= ~fsModal;
  return FModalResult;
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::Close() {
  const TLiveness alive = Liveness();
  if (!CloseQuery() || !alive) return;
  const bool isMain = Application && Application->MainForm() == this;
  TCloseAction action = (isMain && !(FFormState & fsModal)) ? caFree : caHide;
  if (OnClose) OnClose(this, action);
  if (!alive || action == caNone) return;
  if (FFormState & fsModal) {
    FModalResult = mrCancel;
  } else if (isMain) {
    Hide();
    Application->Terminate();
  } else if (action == caFree) {
    Release();
  } else {
    Hide();
  }
}

void TForm::Release() {
  if (Application) Application->ReleaseComponent(this);
}
