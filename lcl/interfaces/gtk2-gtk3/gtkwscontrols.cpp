// The GTK side (GTK+ 2 and GTK 3) of each kind of control: widgets made, placed, shown and
// described, and the toolkit's signals handed on to the controls.
#include "lcl/interfaces/gtk2-gtk3/gtkwscontrols.h"

#include <algorithm>

#include "lcl/components/forms.h"
#include "lcl/components/screen.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawn/customcontrol.h"
#include "lcl/interfaces/gtk2-gtk3/gtkaccessible.h"
#include "lcl/interfaces/gtk2-gtk3/gtkcustomarea.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/interfaces/gtk2-gtk3/gtkpresent.h"
#include "lcl/interfaces/gtk2-gtk3/gtkscreen.h"
#include "lcl/interfaces/gtk2-gtk3/gtktheme.h"
#include "lcl/interfaces/gtk2-gtk3/gtkwidgets.h"
#include "lcl/support/guardedsignal.h"
#include "lcl/support/ownedhandle.h"
#include "lcl/text/textfit.h"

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
gboolean OnPaint(GtkWidget* w, TPaintEvent* ev, gpointer self) {
  const TCairoPtr cr = PaintContext(w, ev);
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
  Self(self)->HandleMouseRelease(b, GdkStateToShiftState(ev->state), static_cast<int>(ev->x), static_cast<int>(ev->y));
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

// Every key reaches the control's key events; the keys it keeps stop
// there, the rest go on to the toolkit.
gboolean OnKey(GtkWidget*, GdkEventKey* ev, gpointer self) {
  const uint16_t key = KeyValToVirtualKey(ev->keyval);
  const TShiftState shift = GdkStateToShiftState(ev->state);
  return ev->type == GDK_KEY_PRESS ? Self(self)->HandleKeyPress(key, shift) : Self(self)->HandleKeyRelease(key, shift);
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* ev, gpointer self) {
  Self(self)->HandleMouseMove(GdkStateToShiftState(ev->state), static_cast<int>(ev->x), static_cast<int>(ev->y));
  return FALSE;
}

// A notch of the wheel; GTK 3's smooth scrolling is not asked for, so each
// notch comes as one step up or down.
gboolean OnScroll(GtkWidget*, GdkEventScroll* ev, gpointer self) {
  if (ev->direction != GDK_SCROLL_UP && ev->direction != GDK_SCROLL_DOWN) return FALSE;
  Self(self)->HandleMouseWheel(ev->direction == GDK_SCROLL_DOWN ? 1 : -1, GdkStateToShiftState(ev->state));
  return TRUE;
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
    &guarded_signal::TThunk<&OnPaint, TRUE>::Call,         &guarded_signal::TThunk<&OnButtonPress, TRUE>::Call,
    &guarded_signal::TThunk<&OnButtonRelease, TRUE>::Call, &guarded_signal::TThunk<&OnCrossing, FALSE>::Call,
    &guarded_signal::TThunk<&OnKey, FALSE>::Call,          &guarded_signal::TThunk<&OnFocus, FALSE>::Call,
    &guarded_signal::TThunk<&OnScroll, TRUE>::Call,        &guarded_signal::TThunk<&OnMotion, FALSE>::Call,
};

}  // namespace

// ---- TGtkWSControl

namespace {

void DisconnectTree(GtkWidget* w, gpointer data) {
  g_signal_handlers_disconnect_matched(w, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
  if (GTK_IS_CONTAINER(w))
    gtk_container_forall(
        GTK_CONTAINER(w), [](GtkWidget* child, gpointer d) { DisconnectTree(child, d); }, data);
}

// Handlers are connected with the control as their data, so that the
// control's teardown finds every one of them.
gpointer DataOf(TControl* control) { return control; }

// A new widget owned by the control that asked for it.
TWidgetHandle Owned(GtkWidget* widget) {
  StyleDesignedWidget(widget);
  return HandleOf(GTK_WIDGET(g_object_ref_sink(widget)));
}

GtkFixed* FixedOf(TWidgetHandle clientArea) { return GTK_FIXED(GtkOf(clientArea)); }

bool PlacedAt(GtkFixed* fixed, GtkWidget* child, int x, int y) {
  if (gtk_widget_get_parent(child) != GTK_WIDGET(fixed)) return false;
  gint placedX = 0, placedY = 0;
  gtk_container_child_get(GTK_CONTAINER(fixed), child, "x", &placedX, "y", &placedY, nullptr);
  return placedX == x && placedY == y;
}

gboolean OnFocusIn(GtkWidget*, GdkEvent*, gpointer control) {
  static_cast<TWinControl*>(control)->HandleFocusChange(true);
  return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer control) {
  static_cast<TWinControl*>(control)->HandleFocusChange(false);
  return FALSE;
}

}  // namespace

void TGtkWSControl::DisconnectHandlers(TWidgetHandle widget, TControl* control) {
  DisconnectTree(GtkOf(widget), DataOf(control));
}

void TGtkWSControl::DestroyHandle(TWidgetHandle widget) {
  gtk_widget_destroy(GtkOf(widget));
  g_object_unref(GtkOf(widget));
}

void TGtkWSControl::SetVisible(TWidgetHandle widget, bool visible) {
  if (visible)
    gtk_widget_show(GtkOf(widget));
  else
    gtk_widget_hide(GtkOf(widget));
}

bool TGtkWSControl::IsVisible(TWidgetHandle widget) { return gtk_widget_get_visible(GtkOf(widget)); }

void TGtkWSControl::SetEnabled(TWidgetHandle widget, bool enabled) { gtk_widget_set_sensitive(GtkOf(widget), enabled); }

bool TGtkWSControl::IsEnabled(TWidgetHandle widget) { return gtk_widget_get_sensitive(GtkOf(widget)); }

bool TGtkWSControl::IsEnabledUpToTop(TWidgetHandle widget) { return gtk_widget_is_sensitive(GtkOf(widget)); }

void TGtkWSControl::SetFont(TWidgetHandle widget, const PangoFontDescription* font) {
#if GTK_MAJOR_VERSION == 2
  gtk_widget_modify_font(GtkOf(widget), const_cast<PangoFontDescription*>(font));
#else
  // Still the one call that gives a widget a font description as it is;
  // the style sheet way would go through text and back.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_widget_override_font(GtkOf(widget), font);
  G_GNUC_END_IGNORE_DEPRECATIONS
#endif
}

void TGtkWSControl::Invalidate(TWidgetHandle widget) { gtk_widget_queue_draw(GtkOf(widget)); }

void TGtkWSControl::SetAccessibleName(TWidgetHandle widget, const TUtf8Text& name) {
  ::SetAccessibleName(GtkOf(widget), name);
}

void TGtkWSControl::SetAccessibleRole(TWidgetHandle widget, TAccessibleRole role) {
  ::SetAccessibleRole(GtkOf(widget), role);
}

void TGtkWSControl::SetAccessibleDescription(TWidgetHandle widget, const TUtf8Text& description) {
  ::SetAccessibleDescription(GtkOf(widget), description);
}

void TGtkWSControl::SetAccessibleDescribedBy(TWidgetHandle widget, TWidgetHandle describer) {
  ::SetAccessibleDescribedBy(GtkOf(widget), GtkOf(describer));
}

void TGtkWSControl::SetAccessibleLive(TWidgetHandle widget, TAccessibleLive live) {
  ::SetAccessibleLive(GtkOf(widget), live);
}

void TGtkWSControl::SetTooltip(TWidgetHandle widget, const TUtf8Text& text) {
#if GTK_MAJOR_VERSION >= 3
  // A tooltip shows where the pointer rests; a compositor without an input
  // seat has no pointer, and GTK would ask the missing device where it is.
  GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GtkOf(widget)));
  if (!seat || !gdk_seat_get_pointer(seat)) return;
#endif
  gtk_widget_set_tooltip_text(GtkOf(widget), text.empty() ? nullptr : text.c_str());
}

TWidgetHandle TGtkWSControl::CreateClientArea(TWidgetHandle container) {
  GtkWidget* fixed = NewClientArea();
  gtk_container_add(GTK_CONTAINER(GtkOf(container)), fixed);
  gtk_widget_show(fixed);
  return HandleOf(fixed);
}

void TGtkWSControl::PutChild(TWidgetHandle clientArea, TWidgetHandle child, int left, int top) {
  gtk_fixed_put(FixedOf(clientArea), GtkOf(child), left, top);
}

void TGtkWSControl::RemoveChild(TWidgetHandle clientArea, TWidgetHandle child) {
  if (gtk_widget_get_parent(GtkOf(child)) == GtkOf(clientArea))
    gtk_container_remove(GTK_CONTAINER(GtkOf(clientArea)), GtkOf(child));
}

// Controls are placed one property at a time, and every move or size request
// makes the toolkit lay the window out again even when nothing changed: so
// only what changed is passed on.
void TGtkWSControl::SetChildBounds(TWidgetHandle clientArea, TWidgetHandle child, int left, int top, int width,
                                   int height) {
  GtkFixed* fixed = FixedOf(clientArea);
  GtkWidget* widget = GtkOf(child);
  if (!PlacedAt(fixed, widget, left, top)) gtk_fixed_move(fixed, widget, left, top);
  int requestedWidth = 0, requestedHeight = 0;
  gtk_widget_get_size_request(widget, &requestedWidth, &requestedHeight);
  if (requestedWidth != width || requestedHeight != height) gtk_widget_set_size_request(widget, width, height);
}

void TGtkWSControl::SetFocusChain(TWidgetHandle clientArea, const std::vector<TWidgetHandle>& chain) {
  GList* list = nullptr;
  for (TWidgetHandle w : chain) list = g_list_append(list, GtkOf(w));
  const TGListPtr owned(list);
  // GTK 3 keeps the call without a replacement that takes an order.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_container_set_focus_chain(GTK_CONTAINER(GtkOf(clientArea)), list);
  G_GNUC_END_IGNORE_DEPRECATIONS
}

void TGtkWSControl::ConnectFocusEvents(TWidgetHandle widget, TWinControl* control) {
  ConnectSignal<&OnFocusIn>(GtkOf(widget), "focus-in-event", DataOf(control));
  ConnectSignal<&OnFocusOut>(GtkOf(widget), "focus-out-event", DataOf(control));
}

bool TGtkWSControl::HasFocus(TWidgetHandle widget) { return gtk_widget_has_focus(GtkOf(widget)); }

void TGtkWSControl::SetFocus(TWidgetHandle widget) { gtk_widget_grab_focus(GtkOf(widget)); }

// ---- TGtkWSButton

namespace {

void OnClicked(GtkButton*, gpointer button) { static_cast<TButton*>(button)->Click(); }

}  // namespace

// What the widget asks for by itself, whatever size the control set.
TSize NaturalSize(GtkWidget* w) {
  int oldW, oldH;
  gtk_widget_get_size_request(w, &oldW, &oldH);
  gtk_widget_set_size_request(w, -1, -1);
  const GtkRequisition natural = RequestedSize(w);
  gtk_widget_set_size_request(w, oldW, oldH);
  return TSize{natural.width, natural.height};
}

TWidgetHandle TGtkWSButton::Create(TButton* button) {
  GtkWidget* widget = NewPushButton();
  gtk_button_set_use_underline(GTK_BUTTON(widget), TRUE);
  ConnectSignal<&OnClicked>(widget, "clicked", DataOf(button));
  return Owned(widget);
}

void TGtkWSButton::SetLabel(TWidgetHandle button, const TUtf8Text& label) {
  gtk_button_set_label(GTK_BUTTON(GtkOf(button)), label.c_str());
}

void TGtkWSButton::SetDefault(TWidgetHandle button, bool isDefault) {
  gtk_widget_set_can_default(GtkOf(button), isDefault);
}

// The toolkit knows a default button only inside a window.
void TGtkWSButton::GrabDefault(TWidgetHandle button) {
  GtkWidget* widget = GtkOf(button);
  if (GTK_IS_WINDOW(gtk_widget_get_toplevel(widget))) gtk_widget_grab_default(widget);
}

namespace {

void SetButtonImage(GtkWidget* button, GtkWidget* image) {
  gtk_button_set_image(GTK_BUTTON(button), image);
#if GTK_MAJOR_VERSION >= 3
  // GTK 3 hides button images unless told.
  gtk_button_set_always_show_image(GTK_BUTTON(button), TRUE);
#endif
  gtk_widget_show(image);
}

}  // namespace

#if GTK_MAJOR_VERSION == 2
bool TGtkWSButton::SetStockImage(TWidgetHandle button, const std::string& stockName) {
  GtkWidget* widget = GtkOf(button);
  if (!gtk_style_lookup_icon_set(gtk_widget_get_style(widget), stockName.c_str())) return false;
  const TGObjectPtr<GdkPixbuf> icon(gtk_widget_render_icon(widget, stockName.c_str(), GTK_ICON_SIZE_BUTTON, nullptr));
  if (icon && Screen->ScaleDesign(gdk_pixbuf_get_width(icon.get())) != gdk_pixbuf_get_width(icon.get())) {
    SetImage(button, icon.get());
    return true;
  }
  SetButtonImage(widget, gtk_image_new_from_stock(stockName.c_str(), GTK_ICON_SIZE_BUTTON));
  return true;
}
#else
// GTK 3 themes have no stock icons for buttons: the library's own glyphs show.
bool TGtkWSButton::SetStockImage(TWidgetHandle, const std::string&) { return false; }
#endif

// Images are made for 96 dpi, as designs are; on a finer screen they grow
// with the text beside them.
void TGtkWSButton::SetImage(TWidgetHandle button, GdkPixbuf* image) {
  const int width = image ? gdk_pixbuf_get_width(image) : 0, height = image ? gdk_pixbuf_get_height(image) : 0;
  if (width > 0 && height > 0 && Screen->ScaleDesign(width) != width) {
    const TGObjectPtr<GdkPixbuf> scaled(
        gdk_pixbuf_scale_simple(image, Screen->ScaleDesign(width), Screen->ScaleDesign(height), GDK_INTERP_BILINEAR));
    if (scaled) {
      SetButtonImage(GtkOf(button), gtk_image_new_from_pixbuf(scaled.get()));
      return;
    }
  }
  SetButtonImage(GtkOf(button), gtk_image_new_from_pixbuf(image));
}

// A button's own request does not depend on the size set for it: asked
// directly, it needs no size change and no new layout of the window.
TSize TGtkWSButton::PreferredSize(TWidgetHandle button) {
#if GTK_MAJOR_VERSION == 2
  GtkRequisition natural{0, 0};
  g_signal_emit_by_name(GtkOf(button), "size-request", &natural);
  return TSize{natural.width, natural.height};
#else
  GtkWidget* w = GtkOf(button);
  GtkWidgetClass* klass = GTK_WIDGET_GET_CLASS(w);
  int minimum = 0, width = 0, height = 0;
  klass->get_preferred_width(w, &minimum, &width);
  klass->get_preferred_height(w, &minimum, &height);
  return TSize{width, height};
#endif
}

// ---- TGtkWSLabel

TWidgetHandle TGtkWSLabel::Create() {
  GtkWidget* label = gtk_label_new("");
#if GTK_MAJOR_VERSION == 2
  gtk_misc_set_alignment(GTK_MISC(label), 0.0f, 0.0f);
#else
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
#endif
  return Owned(label);
}

void TGtkWSLabel::SetText(TWidgetHandle label, const TUtf8Text& mnemonicText) {
  gtk_label_set_text_with_mnemonic(GTK_LABEL(GtkOf(label)), mnemonicText.c_str());
}

// Without a single font the toolkit sizes a label from what the text engine
// leaves unset: the text's nominal size stands in.
TSize TGtkWSLabel::PreferredSize(TWidgetHandle label) {
  GtkWidget* w = GtkOf(label);
  PangoContext* context = gtk_widget_get_pango_context(w);
  if (FontsAvailable(context)) return NaturalSize(w);
  return NominalTextExtent(gtk_label_get_text(GTK_LABEL(w)), pango_context_get_font_description(context),
                           Screen->PixelsPerInch());
}

// ---- TGtkWSEdit

namespace {

// Keeps the caption in step with what the user types.
void OnChanged(GtkEditable*, gpointer edit) { static_cast<TEdit*>(edit)->HandleTextChanged(); }

}  // namespace

TWidgetHandle TGtkWSEdit::Create(TEdit* edit) {
  GtkWidget* entry = NewEntry();
  ConnectSignal<&OnChanged>(entry, "changed", DataOf(edit));
  return Owned(entry);
}

std::string TGtkWSEdit::GetText(TWidgetHandle edit) { return gtk_entry_get_text(GTK_ENTRY(GtkOf(edit))); }

void TGtkWSEdit::SetText(TWidgetHandle edit, const TUtf8Text& text) {
  gtk_entry_set_text(GTK_ENTRY(GtkOf(edit)), text.c_str());
}

// ---- TGtkWSGroupBox

TWidgetHandle TGtkWSGroupBox::Create() { return Owned(gtk_frame_new(nullptr)); }

void TGtkWSGroupBox::SetCaption(TWidgetHandle frame, const TUtf8Text& caption) {
  gtk_frame_set_label(GTK_FRAME(GtkOf(frame)), caption.empty() ? nullptr : caption.c_str());
}

// ---- TGtkWSItemGroup

namespace {

// The items' distance from the box's edges: GTK+ 2 puts it in the box's
// border; a GTK 3 box would shrink itself by its border, so there it is the
// box's padding.
#if GTK_MAJOR_VERSION == 2
void SetItemSpacing(GtkWidget* box, int spacing) { gtk_container_set_border_width(GTK_CONTAINER(box), spacing); }
int ItemSpacing(GtkWidget* box) { return static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(box))); }
#else
// Groups mostly share one spacing: its style is parsed once.
void SetItemSpacing(GtkWidget* box, int spacing) {
  static TGObjectPtr<GtkCssProvider> provider;
  static int parsedSpacing = -1;
  if (!provider || parsedSpacing != spacing) {
    const std::string css = "box { padding: " + std::to_string(spacing) + "px; }";
    provider.reset(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), css.c_str(), -1, nullptr);
    parsedSpacing = spacing;
  }
  gtk_style_context_add_provider(gtk_widget_get_style_context(box), GTK_STYLE_PROVIDER(provider.get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
int ItemSpacing(GtkWidget* box) {
  GtkStyleContext* style = gtk_widget_get_style_context(box);
  GtkBorder padding;
  gtk_style_context_get_padding(style, gtk_style_context_get_state(style), &padding);
  return padding.top;
}
#endif

// A homogeneous box hands all leftover pixels to its last child: the
// items take the lines the core gives them.
void SpreadItemsEvenly(GtkWidget* box, GtkAllocation* allocation, gpointer) {
  const TGListPtr children(gtk_container_get_children(GTK_CONTAINER(box)));
  const int count = static_cast<int>(g_list_length(children.get()));
  int i = 0;
  for (GList* l = children.get(); l; l = l->next, ++i) {
    const TRect line = ItemLine(i, count, {allocation->width, allocation->height}, ItemSpacing(box));
    GtkAllocation a{allocation->x + line.Left, allocation->y + line.Top, line.Width(), line.Height()};
    gtk_widget_size_allocate(GTK_WIDGET(l->data), &a);
  }
}

// The toolkit lets the focus into a radio group only at its active member,
// which is the hidden one while no item is selected: the group could not be
// reached from the keyboard at all. Then the first item takes the focus from
// either direction, without being selected; Space or the arrows select.
gboolean OnRadioItemFocus(GtkWidget* item, GtkDirectionType, gpointer self) {
  auto* group = static_cast<TRadioGroup*>(self);
  if (gtk_widget_is_focus(item) || group->ItemIndex() != -1) return FALSE;
  if (HandleOf(item) != group->EntryItem()) {
#if GTK_MAJOR_VERSION >= 3
    // GTK 3 lets every item of a group take the focus while the checked one
    // is hidden: Tab would stop at each. The focus passes them by.
    g_signal_stop_emission_by_name(item, "focus");
#endif
    return FALSE;
  }
  gtk_widget_grab_focus(item);
  return TRUE;
}

GtkToggleButton* ToggleOf(TWidgetHandle item) { return GTK_TOGGLE_BUTTON(GtkOf(item)); }

}  // namespace

TWidgetHandle TGtkWSItemGroup::Create(int spacing, TWidgetHandle& box) {
  GtkWidget* frame = gtk_frame_new(nullptr);
#if GTK_MAJOR_VERSION == 2
  GtkWidget* items = gtk_vbox_new(TRUE, 0);
#else
  GtkWidget* items = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_set_homogeneous(GTK_BOX(items), TRUE);
#endif
  SetItemSpacing(items, spacing);
  gtk_container_add(GTK_CONTAINER(frame), items);
  ConnectSignal<&SpreadItemsEvenly>(items, "size-allocate", nullptr, G_CONNECT_AFTER);
  gtk_widget_show(items);
  box = HandleOf(items);
  return Owned(frame);
}

void TGtkWSItemGroup::AddItem(TWidgetHandle box, TWidgetHandle item) {
  gtk_box_pack_start(GTK_BOX(GtkOf(box)), GtkOf(item), TRUE, TRUE, 0);
  gtk_widget_show(GtkOf(item));
}

void TGtkWSItemGroup::DestroyItem(TWidgetHandle item) { gtk_widget_destroy(GtkOf(item)); }

TWidgetHandle TGtkWSItemGroup::CreateRadioAnchor() {
  const TWidgetHandle anchor = Owned(gtk_radio_button_new(nullptr));
  gtk_toggle_button_set_active(ToggleOf(anchor), TRUE);
  return anchor;
}

TWidgetHandle TGtkWSItemGroup::CreateRadioItem(TWidgetHandle anchor, const TUtf8Text& mnemonicText,
                                               TRadioGroup* group) {
  GtkWidget* item =
      gtk_radio_button_new_with_mnemonic_from_widget(GTK_RADIO_BUTTON(GtkOf(anchor)), mnemonicText.c_str());
  ConnectSignal<&OnRadioItemFocus>(item, "focus", DataOf(group));
  StyleDesignedWidget(item);
  ScaleIndicator(item);
  return HandleOf(item);
}

TWidgetHandle TGtkWSItemGroup::CreateCheckItem(const TUtf8Text& mnemonicText) {
  GtkWidget* item = gtk_check_button_new_with_mnemonic(mnemonicText.c_str());
  StyleDesignedWidget(item);
  ScaleIndicator(item);
  return HandleOf(item);
}

bool TGtkWSItemGroup::IsChecked(TWidgetHandle item) { return gtk_toggle_button_get_active(ToggleOf(item)); }

void TGtkWSItemGroup::SetChecked(TWidgetHandle item, bool checked) {
  gtk_toggle_button_set_active(ToggleOf(item), checked);
}

// ---- TGtkWSImage

namespace {

gboolean OnImagePaint(GtkWidget* w, TPaintEvent* ev, gpointer image) {
  TImage& control = *static_cast<TImage*>(image);
  if (control.Picture().Empty()) return TRUE;
  const TCairoPtr cr = PaintContext(w, ev);
  control.PaintTo(cr.get());
  return TRUE;
}

}  // namespace

// Windowless: the picture is painted in the parent's window, in the same
// pass as the form's other controls.
TWidgetHandle TGtkWSImage::Create(TImage* image) {
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_has_window(area, FALSE);
  ConnectSignal<&OnImagePaint, TRUE>(area, PAINT_SIGNAL, DataOf(image));
  return Owned(area);
}

// ---- TGtkWSCustomControl

TWidgetHandle TGtkWSCustomControl::Create(TCustomControl* control) {
  GtkWidget* area = NewCustomControlWidget(control);
  gtk_widget_set_can_focus(area, TRUE);
  gtk_widget_set_app_paintable(area, TRUE);
  gtk_widget_add_events(area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_ENTER_NOTIFY_MASK |
                                  GDK_LEAVE_NOTIFY_MASK | GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK |
                                  GDK_FOCUS_CHANGE_MASK | GDK_POINTER_MOTION_MASK);
  gtk_widget_add_events(area, GDK_SCROLL_MASK);  // the wheel, for a control that scrolls
  const TWidgetHandle handle = Owned(area);
  SetCustomAreaTarget(area, &CONTROL_EVENTS, control);
  return handle;
}

// The accessible object may outlive the control; it must not ask a control
// that is half destroyed.
void TGtkWSCustomControl::Detach(TWidgetHandle widget) {
  SetCustomAreaTarget(GtkOf(widget), nullptr, nullptr);
  DetachCustomControlWidget(GtkOf(widget));
}

void TGtkWSCustomControl::NotifyAccessibleValueChanged(TWidgetHandle widget) {
  ::NotifyAccessibleValueChanged(GtkOf(widget));
}

void TGtkWSCustomControl::NotifyAccessibleNameChanged(TWidgetHandle widget) {
  ::NotifyAccessibleNameChanged(GtkOf(widget));
}

void TGtkWSCustomControl::NotifyAccessibleStateChanged(TWidgetHandle widget, TAccessibleState state, bool value) {
  ::NotifyAccessibleStateChanged(GtkOf(widget), state, value);
}

// ---- TGtkWSForm

namespace {

gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer form) {
  // The close box asks the form; the form decides whether and how it closes.
  static_cast<TForm*>(form)->Close();
  return TRUE;
}

gboolean OnFormKeyPress(GtkWidget*, GdkEventKey* event, gpointer form) {
  const uint16_t key = KeyValToVirtualKey(event->keyval);
  if (key == VK_UNKNOWN) return FALSE;
  return static_cast<TForm*>(form)->HandleShortCut(key, GdkStateToShiftState(event->state));
}

}  // namespace

TWidgetHandle TGtkWSForm::Create() { return Owned(gtk_window_new(GTK_WINDOW_TOPLEVEL)); }

void TGtkWSForm::Attach(TWidgetHandle window, TForm* form) {
  // Whatever happens, the toolkit never destroys the window itself.
  ConnectSignal<&OnDeleteEvent, TRUE>(GtkOf(window), "delete-event", DataOf(form));
  ConnectSignal<&OnFormKeyPress, TRUE>(GtkOf(window), "key-press-event", DataOf(form));
  AnnounceActivationFirst(GtkWindowOf(window));
  TrackWindowMapping(GtkWindowOf(window));
  KeepStyleOfWindow(GtkWindowOf(window));
}

void TGtkWSForm::Unrealize(TWidgetHandle window) {
  if (gtk_widget_get_realized(GtkOf(window))) gtk_widget_unrealize(GtkOf(window));
}

void TGtkWSForm::SetTitle(TWidgetHandle window, const TUtf8Text& title) {
  gtk_window_set_title(GtkWindowOf(window), title.c_str());
}

void TGtkWSForm::SetKeepAbove(TWidgetHandle window, bool above) {
  gtk_window_set_keep_above(GtkWindowOf(window), above);
}

void TGtkWSForm::SetDialogFrame(TWidgetHandle window, bool dialog) {
  GtkWindow* w = GtkWindowOf(window);
  gtk_window_set_type_hint(w, dialog ? GDK_WINDOW_TYPE_HINT_DIALOG : GDK_WINDOW_TYPE_HINT_NORMAL);
  gtk_window_set_resizable(w, !dialog);
}

void TGtkWSForm::SetBounds(TWidgetHandle window, int left, int top, int width, int height) {
  GtkWindow* w = GtkWindowOf(window);
  width = std::max(1, width);
  height = std::max(1, height);
  gtk_window_move(w, left, top);
  gtk_window_set_default_size(w, width, height);
  if (!gtk_window_get_resizable(w)) {
    // A window the user cannot resize is otherwise held to what its
    // children ask for; its size is the one set, and the window manager
    // is told it stays so.
    GdkGeometry fixed{};
    fixed.min_width = fixed.max_width = width;
    fixed.min_height = fixed.max_height = height;
    gtk_window_set_geometry_hints(w, nullptr, &fixed,
                                  static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
  }
  gtk_window_resize(w, width, height);
}

// Where the window's last configure event put it: asking the toolkit for its
// position asks the server for the window manager's frame, four round trips
// before every dialog shows.
bool TGtkWSForm::GetShownBounds(TWidgetHandle window, TRect& bounds) {
  GtkWidget* w = GtkOf(window);
  GdkWindow* shown = gtk_widget_get_window(w);
  if (!gtk_widget_get_visible(w) || !shown) return false;
  int x, y, width, height;
  gdk_window_get_position(shown, &x, &y);
  gtk_window_get_size(GTK_WINDOW(w), &width, &height);
  bounds = TRect{x, y, x + width, y + height};
  return true;
}

TSize TGtkWSForm::ScreenSize(TWidgetHandle window) { return ScreenSizeOf(GtkOf(window)); }

void TGtkWSForm::SetTransientFor(TWidgetHandle window, TWidgetHandle parent) {
  gtk_window_set_transient_for(GtkWindowOf(window), GtkWindowOf(parent));
}

void TGtkWSForm::SetModal(TWidgetHandle window, bool modal) { gtk_window_set_modal(GtkWindowOf(window), modal); }

void TGtkWSForm::Present(TWidgetHandle window) { PresentWindow(GtkWindowOf(window)); }
