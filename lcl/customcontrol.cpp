#include "lcl/customcontrol.h"

#include <gdk/gdkkeysyms.h>

#include "lcl/ownedhandle.h"
#include "lcl/guardedsignal.h"
#include "lcl/interfacebase.h"
#include "lcl/interfaces/gtk2/gtk2accessible.h"
#include "lcl/interfaces/gtk2/gtk2customarea.h"

uint16_t KeyValToVirtualKey(guint keyval) {
  switch (keyval) {
    case GDK_space: return VK_SPACE;
    case GDK_Return:
    case GDK_KP_Enter: return VK_RETURN;
    case GDK_Escape: return VK_ESCAPE;
    case GDK_Tab:
    case GDK_ISO_Left_Tab: return VK_TAB;
    case GDK_BackSpace: return VK_BACK;
    case GDK_Shift_L:
    case GDK_Shift_R: return VK_SHIFT;
    case GDK_Control_L:
    case GDK_Control_R: return VK_CONTROL;
    case GDK_Alt_L:
    case GDK_Alt_R: return VK_MENU;
    case GDK_Page_Up: return VK_PRIOR;
    case GDK_Page_Down: return VK_NEXT;
    case GDK_End: return VK_END;
    case GDK_Home: return VK_HOME;
    case GDK_Left: return VK_LEFT;
    case GDK_Up: return VK_UP;
    case GDK_Right: return VK_RIGHT;
    case GDK_Down: return VK_DOWN;
    case GDK_Insert: return VK_INSERT;
    case GDK_Delete: return VK_DELETE;
    default:
      if (keyval >= GDK_F1 && keyval <= GDK_F12) return static_cast<uint16_t>(VK_F1 + (keyval - GDK_F1));
      if (keyval >= GDK_a && keyval <= GDK_z) return static_cast<uint16_t>('A' + (keyval - GDK_a));
      if (keyval >= GDK_A && keyval <= GDK_Z) return static_cast<uint16_t>(keyval);
      if (keyval >= GDK_0 && keyval <= GDK_9) return static_cast<uint16_t>(keyval);
      return VK_UNKNOWN;
  }
}

TShiftState GdkStateToShiftState(guint state) {
  TShiftState s = 0;
  if (state & GDK_SHIFT_MASK) s |= ssShift;
  if (state & GDK_CONTROL_MASK) s |= ssCtrl;
  if (state & GDK_MOD1_MASK) s |= ssAlt;
  if (state & GDK_BUTTON1_MASK) s |= ssLeft;
  if (state & GDK_BUTTON2_MASK) s |= ssMiddle;
  if (state & GDK_BUTTON3_MASK) s |= ssRight;
  return s;
}

namespace {

bool ToMouseButton(guint button, TMouseButton& out) {
  switch (button) {
    case 1: out = TMouseButton::mbLeft; return true;
    case 2: out = TMouseButton::mbMiddle; return true;
    case 3: out = TMouseButton::mbRight; return true;
    default: return false;
  }
}

TCustomControl* Self(gpointer p) { return static_cast<TCustomControl*>(p); }

// The widget has no window of its own: it paints at its place in the
// parent's, and never beyond its allocation.
gboolean OnExpose(GtkWidget* w, GdkEventExpose* ev, gpointer self) {
  const TCairoPtr cr = WindowlessPaintContext(w, ev);
  Self(self)->PaintTo(cr.get());
  return TRUE;
}

gboolean OnButtonPress(GtkWidget*, GdkEventButton* ev, gpointer self) {
  TMouseButton b;
  if (ev->type != GDK_BUTTON_PRESS || !ToMouseButton(ev->button, b)) return FALSE;
  Self(self)->HandleMousePress(b, GdkStateToShiftState(ev->state), static_cast<int>(ev->x), static_cast<int>(ev->y));
  return TRUE;
}

gboolean OnButtonRelease(GtkWidget*, GdkEventButton* ev, gpointer self) {
  TMouseButton b;
  if (!ToMouseButton(ev->button, b)) return FALSE;
  Self(self)->HandleMouseRelease(b, GdkStateToShiftState(ev->state), static_cast<int>(ev->x),
                                 static_cast<int>(ev->y));
  return TRUE;
}

gboolean OnCrossing(GtkWidget*, GdkEventCrossing* ev, gpointer self) {
  // Crossings caused by grabs are not the pointer moving over the control.
  if (ev->mode != GDK_CROSSING_NORMAL || ev->detail == GDK_NOTIFY_INFERIOR) return FALSE;
  if (ev->type == GDK_ENTER_NOTIFY)
    Self(self)->HandleMouseEnter();
  else
    Self(self)->HandleMouseLeave();
  return FALSE;
}

// Every key reaches the control's key events; only the keys a control
// acts on stop there, the rest go on to the toolkit (Tab moves the focus,
// Alt+letter finds mnemonics, Escape reaches the window).
gboolean OnKey(GtkWidget*, GdkEventKey* ev, gpointer self) {
  const uint16_t key = KeyValToVirtualKey(ev->keyval);
  if (ev->type == GDK_KEY_PRESS)
    Self(self)->HandleKeyPress(key, GdkStateToShiftState(ev->state));
  else
    Self(self)->HandleKeyRelease(key, GdkStateToShiftState(ev->state));
  return key == VK_SPACE || key == VK_RETURN;
}

// The toolkit's own handling follows: it repaints the focus mark.
gboolean OnFocus(GtkWidget*, GdkEventFocus* ev, gpointer self) {
  Self(self)->HandleFocusChange(ev->in != 0);
  return FALSE;
}

// Each handler runs guarded: an exception ends at the application's
// handler, and the toolkit hears that the event was taken when it was an
// expose or a button event of this control.
constexpr TCustomAreaHandlers CONTROL_EVENTS{
    &guarded_signal::TThunk<&OnExpose, TRUE>::Call,
    &guarded_signal::TThunk<&OnButtonPress, TRUE>::Call,
    &guarded_signal::TThunk<&OnButtonRelease, TRUE>::Call,
    &guarded_signal::TThunk<&OnCrossing, FALSE>::Call,
    &guarded_signal::TThunk<&OnKey, FALSE>::Call,
    &guarded_signal::TThunk<&OnFocus, FALSE>::Call,
};

}  // namespace

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  GtkWidget* area = NewCustomControlWidget(this);
  gtk_widget_set_can_focus(area, TRUE);
  gtk_widget_set_app_paintable(area, TRUE);
  gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK |
                                  GDK_LEAVE_NOTIFY_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                  GDK_FOCUS_CHANGE_MASK | GDK_POINTER_MOTION_MASK);
  SetWidget(area);
  SetCustomAreaTarget(area, &CONTROL_EVENTS, this);
  FCanvas.Font.Assign(Font());
}

void TCustomControl::FontChanged() {
  FCanvas.Font.Assign(Font());
  TWinControl::FontChanged();
}

// The accessible object may outlive the control; it must not ask a control
// that is half destroyed.
TCustomControl::~TCustomControl() {
  SetCustomAreaTarget(Widget(), nullptr, nullptr);
  DetachCustomControlWidget(Widget());
  if (FMouseCaptured && WidgetSet) WidgetSet->ReleaseCapture();
}

std::string TCustomControl::AccessibleName() const { return DeleteAmpersands(Caption()); }

void TCustomControl::RealSetText(const std::string& text) {
  TWinControl::RealSetText(text);
  NotifyAccessibleNameChanged(Widget());
}

void TCustomControl::NotifyAccessibleState(AtkStateType state, bool value) {
  NotifyAccessibleStateChanged(Widget(), state, value);
}

void TCustomControl::HandleFocusChange(bool focused) {
  if (focused)
    DoEnter();
  else
    DoExit();
}

void TCustomControl::PaintTo(cairo_t* cr) {
  // A paint handler may free the control: the canvas is let go only while
  // it still exists.
  struct TPaintScope {
    TCustomControl& Control;
    TLiveness Alive;
    ~TPaintScope() {
      if (Alive) Control.FCanvas.SetHandle(nullptr);
    }
  } scope{*this, Liveness()};
  FCanvas.SetHandle(cr);
  EraseBackground(cr);
  Paint();
}

void TCustomControl::EraseBackground(cairo_t* cr) {
  TColor c = GetRGBColorResolvingParent();
  cairo_set_source_rgb(cr, Red(c) / 255.0, Green(c) / 255.0, Blue(c) / 255.0);
  cairo_paint(cr);
}

void TCustomControl::Paint() {
  if (OnPaint) OnPaint(this);
}

// A left press captures the mouse and marks the control clicked; the click
// comes on the release, inside the client area, before MouseUp.
void TCustomControl::HandleMousePress(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::mbLeft && (ControlStyle() & csCaptureMouse)) {
    FMouseCaptured = true;
    FClicked = (ControlStyle() & csClickEvents) != 0;
  }
  MouseDown(Button, Shift, X, Y);
}

void TCustomControl::HandleMouseRelease(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == TMouseButton::mbLeft && FMouseCaptured) {
    FMouseCaptured = false;
    if (WidgetSet) WidgetSet->ReleaseCapture();
    if (FClicked) {
      FClicked = false;
      const TLiveness alive = Liveness();
      if (GetClientRect().Contains(X, Y)) Click();
      if (!alive) return;  // the click handler freed the control
    }
  }
  MouseUp(Button, Shift, X, Y);
}

void TCustomControl::HandleKeyPress(uint16_t Key, TShiftState Shift) { KeyDown(Key, Shift); }

void TCustomControl::HandleKeyRelease(uint16_t Key, TShiftState Shift) { KeyUp(Key, Shift); }

void TCustomControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TCustomControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TCustomControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TCustomControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}
