// The GTK 4 side of each kind of control: widgets made, placed, shown and
// described, and the toolkit's signals and event controllers handed on to
// the controls.
#include "lcl/interfaces/gtk4/gtk4wscontrols.h"

#include <algorithm>
#include <string>

#include "lcl/components/forms.h"
#include "lcl/components/screen.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawn/customcontrol.h"
#include "lcl/interfaces/gtk-shared/gtkkeys.h"
#include "lcl/interfaces/gtk4/gtk4announce.h"
#include "lcl/interfaces/gtk4/gtk4handles.h"
#include "lcl/interfaces/gtk4/gtk4input.h"
#include "lcl/interfaces/gtk4/gtk4screen.h"
#include "lcl/interfaces/gtk4/gtk4theme.h"
#include "lcl/interfaces/gtk4/gtk4widgets.h"
#include "lcl/interfaces/gtk4/gtk4x11.h"
#include "lcl/support/guardedsignal.h"
#include "lcl/text/textfit.h"

TShiftState ModifiersToShiftState(GdkModifierType state) {
  TShiftState s = 0;
  if (state & GDK_SHIFT_MASK) s |= ssShift;
  if (state & GDK_CONTROL_MASK) s |= ssCtrl;
  if (state & GDK_ALT_MASK) s |= ssAlt;
  if (state & GDK_BUTTON1_MASK) s |= ssLeft;
  if (state & GDK_BUTTON2_MASK) s |= ssMiddle;
  if (state & GDK_BUTTON3_MASK) s |= ssRight;
  return s;
}

namespace {

// On a widget: the library gave it its accessible name.
constexpr const char* NAME_GIVEN_KEY = "lcl-accessible-name-given";

// Handlers are connected with the control as their data, so that the
// control's teardown finds every one of them.
gpointer DataOf(TControl* control) { return control; }

// A new widget owned by the control that asked for it.
TWidgetHandle Owned(GtkWidget* widget) {
  StyleDesignedWidget(widget);
  return HandleOf(GTK_WIDGET(g_object_ref_sink(widget)));
}

void DisconnectTree(GtkWidget* w, gpointer data) {
  g_signal_handlers_disconnect_matched(w, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
  GListModel* controllers = gtk_widget_observe_controllers(w);
  for (guint i = 0, n = g_list_model_get_n_items(controllers); i < n; ++i) {
    const TGObjectPtr<GObject> controller(static_cast<GObject*>(g_list_model_get_item(controllers, i)));
    g_signal_handlers_disconnect_matched(controller.get(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, data);
  }
  g_object_unref(controllers);
  for (GtkWidget* c = gtk_widget_get_first_child(w); c; c = gtk_widget_get_next_sibling(c)) DisconnectTree(c, data);
}

// The focus coming and going, whether at the widget or inside it.
void OnFocusEnter(GtkEventControllerFocus*, gpointer control) {
  static_cast<TWinControl*>(control)->HandleFocusChange(true);
}
void OnFocusLeave(GtkEventControllerFocus*, gpointer control) {
  static_cast<TWinControl*>(control)->HandleFocusChange(false);
}

// GTK 4.8's window keeps its default widget past the widget's removal from
// it, and its end then touches a widget long gone.
void ForgetAsDefault(GtkWidget* widget) {
  GtkRoot* root = gtk_widget_get_root(widget);
  if (!root || !GTK_IS_WINDOW(root)) return;
  GtkWidget* defaultWidget = gtk_window_get_default_widget(GTK_WINDOW(root));
  if (defaultWidget && (defaultWidget == widget || gtk_widget_is_ancestor(defaultWidget, widget)))
    gtk_window_set_default_widget(GTK_WINDOW(root), nullptr);
}

// What the widget asks for by itself, whatever size the control set.
TSize NaturalSize(GtkWidget* w) {
  int oldW, oldH;
  gtk_widget_get_size_request(w, &oldW, &oldH);
  gtk_widget_set_size_request(w, -1, -1);
  int minimum = 0, width = 0, height = 0;
  gtk_widget_measure(w, GTK_ORIENTATION_HORIZONTAL, -1, &minimum, &width, nullptr, nullptr);
  gtk_widget_measure(w, GTK_ORIENTATION_VERTICAL, width, &minimum, &height, nullptr, nullptr);
  gtk_widget_set_size_request(w, oldW, oldH);
  return TSize{width, height};
}

}  // namespace

// ---- TGtk4WSControl

void TGtk4WSControl::DisconnectHandlers(TWidgetHandle widget, TControl* control) {
  DisconnectTree(GtkOf(widget), DataOf(control));
}

void TGtk4WSControl::DestroyHandle(TWidgetHandle widget) {
  GtkWidget* w = GtkOf(widget);
  ForgetAsDefault(w);
  if (GTK_IS_WINDOW(w))
    gtk_window_destroy(GTK_WINDOW(w));
  else if (gtk_widget_get_parent(w))
    gtk_widget_unparent(w);
  g_object_unref(w);
}

void TGtk4WSControl::SetVisible(TWidgetHandle widget, bool visible) {
  GtkWidget* w = GtkOf(widget);
  if (!GTK_IS_WINDOW(w)) return gtk_widget_set_visible(w, visible);
  if (visible) return ShowWindowOnceKnown(GTK_WINDOW(w), false);
  StopHoldingWindow(GTK_WINDOW(w));
  gtk_widget_set_visible(w, FALSE);
}

bool TGtk4WSControl::IsVisible(TWidgetHandle widget) { return gtk_widget_get_visible(GtkOf(widget)); }

void TGtk4WSControl::SetEnabled(TWidgetHandle widget, bool enabled) {
  gtk_widget_set_sensitive(GtkOf(widget), enabled);
}

bool TGtk4WSControl::IsEnabled(TWidgetHandle widget) { return gtk_widget_get_sensitive(GtkOf(widget)); }

bool TGtk4WSControl::IsEnabledUpToTop(TWidgetHandle widget) { return gtk_widget_is_sensitive(GtkOf(widget)); }

void TGtk4WSControl::SetFont(TWidgetHandle widget, const PangoFontDescription* font) {
  SetWidgetFont(GtkOf(widget), font);
}

void TGtk4WSControl::Invalidate(TWidgetHandle widget) { gtk_widget_queue_draw(GtkOf(widget)); }

void TGtk4WSControl::SetAccessibleName(TWidgetHandle widget, const TUtf8Text& name) {
  g_object_set_data(G_OBJECT(GtkOf(widget)), NAME_GIVEN_KEY, GINT_TO_POINTER(1));
  gtk_accessible_update_property(GTK_ACCESSIBLE(GtkOf(widget)), GTK_ACCESSIBLE_PROPERTY_LABEL, name.c_str(), -1);
}

// GTK 4 takes a widget's role until the toolkit first describes it.
void TGtk4WSControl::SetAccessibleRole(TWidgetHandle widget, TAccessibleRole role) {
  g_object_set(GtkOf(widget), "accessible-role", AccessibleRoleOf(role), nullptr);
}

void TGtk4WSControl::SetAccessibleDescription(TWidgetHandle widget, const TUtf8Text& description) {
  gtk_accessible_update_property(GTK_ACCESSIBLE(GtkOf(widget)), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                 description.c_str(), -1);
}

void TGtk4WSControl::SetAccessibleDescribedBy(TWidgetHandle widget, TWidgetHandle describer) {
  DescribeBy(GtkOf(widget), GtkOf(describer));
}

void TGtk4WSControl::SetTooltip(TWidgetHandle widget, const TUtf8Text& text) {
  gtk_widget_set_tooltip_text(GtkOf(widget), text.empty() ? nullptr : text.c_str());
}

TWidgetHandle TGtk4WSControl::CreateClientArea(TWidgetHandle container) {
  GtkWidget* area = NewClientArea();
  GtkWidget* parent = GtkOf(container);
  if (GTK_IS_WINDOW(parent)) {
    gtk_window_set_child(GTK_WINDOW(parent), area);
    ApplyWindowSize(GTK_WINDOW(parent));
  } else if (IsGroupBox(parent)) {
    GroupBoxSetInside(parent, area);
  } else {
    gtk_widget_set_parent(area, parent);
  }
  return HandleOf(area);
}

void TGtk4WSControl::PutChild(TWidgetHandle clientArea, TWidgetHandle child, int left, int top) {
  ClientAreaPut(GtkOf(clientArea), GtkOf(child), left, top);
}

void TGtk4WSControl::RemoveChild(TWidgetHandle clientArea, TWidgetHandle child) {
  if (gtk_widget_get_parent(GtkOf(child)) != GtkOf(clientArea)) return;
  ForgetAsDefault(GtkOf(child));
  gtk_widget_unparent(GtkOf(child));
}

// Controls are placed one property at a time: only what changed makes the
// toolkit lay the window out again.
void TGtk4WSControl::SetChildBounds(TWidgetHandle clientArea, TWidgetHandle child, int left, int top, int width,
                                    int height) {
  GtkWidget* widget = GtkOf(child);
  ClientAreaMove(GtkOf(clientArea), widget, left, top);
  int requestedWidth = 0, requestedHeight = 0;
  gtk_widget_get_size_request(widget, &requestedWidth, &requestedHeight);
  if (requestedWidth != width || requestedHeight != height) gtk_widget_set_size_request(widget, width, height);
}

void TGtk4WSControl::SetFocusChain(TWidgetHandle clientArea, const std::vector<TWidgetHandle>& chain) {
  std::vector<GtkWidget*> widgets;
  for (TWidgetHandle w : chain) widgets.push_back(GtkOf(w));
  ClientAreaSetFocusChain(GtkOf(clientArea), widgets);
}

void TGtk4WSControl::ConnectFocusEvents(TWidgetHandle widget, TWinControl* control) {
  GtkEventController* focus = gtk_event_controller_focus_new();
  ConnectSignal<&OnFocusEnter>(focus, "enter", DataOf(control));
  ConnectSignal<&OnFocusLeave>(focus, "leave", DataOf(control));
  gtk_widget_add_controller(GtkOf(widget), focus);
}

bool TGtk4WSControl::HasFocus(TWidgetHandle widget) { return gtk_widget_has_focus(GtkOf(widget)); }

void TGtk4WSControl::SetFocus(TWidgetHandle widget) { gtk_widget_grab_focus(GtkOf(widget)); }

// ---- TGtk4WSButton

namespace {

constexpr const char* LABEL_KEY = "lcl-button-label";

void OnClicked(GtkButton*, gpointer button) { static_cast<TButton*>(button)->Click(); }

// A button with a picture holds a box of the picture and a label of its own.
GtkLabel* OwnLabel(GtkWidget* button) { return static_cast<GtkLabel*>(g_object_get_data(G_OBJECT(button), LABEL_KEY)); }

}  // namespace

// The button shows a label of its own, which the bus does not show beside
// it (GTK 3's buttons have no label of their own on the bus), and is named
// by its caption: GTK 4.8 would name a button whose label it made twice
// over. The label's mnemonic activates the button inside which it is.
TWidgetHandle TGtk4WSButton::Create(TButton* button) {
  GtkWidget* widget = gtk_button_new();
  GtkWidget* label = GTK_WIDGET(g_object_new(GTK_TYPE_LABEL, "accessible-role", GTK_ACCESSIBLE_ROLE_NONE, nullptr));
  gtk_label_set_use_underline(GTK_LABEL(label), TRUE);
  PaintTextOnlyWithFonts(label);
  gtk_button_set_child(GTK_BUTTON(widget), label);
  g_object_set_data(G_OBJECT(widget), LABEL_KEY, label);
  ConnectSignal<&OnClicked>(widget, "clicked", DataOf(button));
  return Owned(widget);
}

void TGtk4WSButton::SetLabel(TWidgetHandle button, const TUtf8Text& label) {
  GtkLabel* own = OwnLabel(GtkOf(button));
  gtk_label_set_text_with_mnemonic(own, label.c_str());
  // A name given to the button stays: GTK names it by its label otherwise.
  if (!g_object_get_data(G_OBJECT(GtkOf(button)), NAME_GIVEN_KEY))
    gtk_accessible_update_property(GTK_ACCESSIBLE(GtkOf(button)), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   gtk_label_get_text(own), -1);
}

// GTK 4 activates a window's default widget on Return.
void TGtk4WSButton::SetDefault(TWidgetHandle button, bool isDefault) {
  GtkWidget* widget = GtkOf(button);
  GtkRoot* root = gtk_widget_get_root(widget);
  if (!isDefault && root && GTK_IS_WINDOW(root) && gtk_window_get_default_widget(GTK_WINDOW(root)) == widget)
    gtk_window_set_default_widget(GTK_WINDOW(root), nullptr);
}

void TGtk4WSButton::GrabDefault(TWidgetHandle button) {
  GtkWidget* widget = GtkOf(button);
  if (GtkRoot* root = gtk_widget_get_root(widget); root && GTK_IS_WINDOW(root))
    gtk_window_set_default_widget(GTK_WINDOW(root), widget);
}

namespace {

// GTK 4's image widget takes its baseline from the font's metrics, which
// are nonsense without a single font (it warns then); a picture, which has
// none, stands in there.
GtkWidget* NewButtonImage(GtkWidget* button, GdkTexture* texture, int size) {
  if (!FontsAvailable(gtk_widget_get_pango_context(button))) {
    GtkWidget* picture = gtk_picture_new_for_paintable(GDK_PAINTABLE(texture));
    gtk_picture_set_can_shrink(GTK_PICTURE(picture), FALSE);
    gtk_widget_set_valign(picture, GTK_ALIGN_CENTER);
    return picture;
  }
  GtkWidget* image = gtk_image_new_from_paintable(GDK_PAINTABLE(texture));
  gtk_image_set_pixel_size(GTK_IMAGE(image), size);
  return image;
}

}  // namespace

// Images are made for 96 dpi, as designs are; on a finer screen they grow
// with the text beside them. GTK 4 themes have no stock icons: the
// library's own glyphs show.
void TGtk4WSButton::SetImage(TWidgetHandle button, GdkPixbuf* image) {
  GtkWidget* widget = GtkOf(button);
  if (!image) return;
  const int width = gdk_pixbuf_get_width(image), height = gdk_pixbuf_get_height(image);
  TGObjectPtr<GdkPixbuf> scaled;
  if (width > 0 && height > 0 && Screen->ScaleDesign(width) != width)
    scaled.reset(
        gdk_pixbuf_scale_simple(image, Screen->ScaleDesign(width), Screen->ScaleDesign(height), GDK_INTERP_BILINEAR));
  GdkPixbuf* shown = scaled ? scaled.get() : image;
  const TGObjectPtr<GdkTexture> texture(gdk_texture_new_for_pixbuf(shown));
  GtkWidget* picture =
      NewButtonImage(widget, texture.get(), std::max(gdk_pixbuf_get_width(shown), gdk_pixbuf_get_height(shown)));
  GtkWidget* label = GTK_WIDGET(OwnLabel(widget));
  GtkWidget* box = GTK_WIDGET(g_object_new(GTK_TYPE_BOX, "orientation", GTK_ORIENTATION_HORIZONTAL, "spacing", 2,
                                           "accessible-role", GTK_ACCESSIBLE_ROLE_NONE, nullptr));
  g_object_set(picture, "accessible-role", GTK_ACCESSIBLE_ROLE_NONE, nullptr);
  gtk_widget_set_halign(box, GTK_ALIGN_CENTER);
  gtk_box_append(GTK_BOX(box), picture);
  g_object_ref(label);
  if (GtkWidget* old = gtk_widget_get_parent(label); old && GTK_IS_BOX(old))
    gtk_box_remove(GTK_BOX(old), label);
  else
    gtk_button_set_child(GTK_BUTTON(widget), nullptr);
  gtk_box_append(GTK_BOX(box), label);
  g_object_unref(label);
  gtk_button_set_child(GTK_BUTTON(widget), box);
}

TSize TGtk4WSButton::PreferredSize(TWidgetHandle button) { return NaturalSize(GtkOf(button)); }

// ---- TGtk4WSLabel

TWidgetHandle TGtk4WSLabel::Create() {
  GtkWidget* label = gtk_label_new("");
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
  PaintTextOnlyWithFonts(label);
  return Owned(label);
}

void TGtk4WSLabel::SetText(TWidgetHandle label, const TUtf8Text& mnemonicText) {
  gtk_label_set_text_with_mnemonic(GTK_LABEL(GtkOf(label)), mnemonicText.c_str());
}

// Without a single font the toolkit sizes a label from what the text engine
// leaves unset: the text's nominal size stands in.
TSize TGtk4WSLabel::PreferredSize(TWidgetHandle label) {
  GtkWidget* w = GtkOf(label);
  PangoContext* context = gtk_widget_get_pango_context(w);
  if (FontsAvailable(context)) return NaturalSize(w);
  return NominalTextExtent(gtk_label_get_text(GTK_LABEL(w)), pango_context_get_font_description(context),
                           Screen->PixelsPerInch());
}

// ---- TGtk4WSEdit

namespace {

void OnChanged(GtkEditable*, gpointer edit) { static_cast<TEdit*>(edit)->HandleTextChanged(); }

}  // namespace

TWidgetHandle TGtk4WSEdit::Create(TEdit* edit) {
  GtkWidget* entry = gtk_entry_new();
  PaintTextOnlyWithFonts(entry);
  ConnectSignal<&OnChanged>(entry, "changed", DataOf(edit));
  return Owned(entry);
}

std::string TGtk4WSEdit::GetText(TWidgetHandle edit) { return gtk_editable_get_text(GTK_EDITABLE(GtkOf(edit))); }

void TGtk4WSEdit::SetText(TWidgetHandle edit, const TUtf8Text& text) {
  gtk_editable_set_text(GTK_EDITABLE(GtkOf(edit)), text.c_str());
}

// ---- TGtk4WSGroupBox

TWidgetHandle TGtk4WSGroupBox::Create() { return Owned(NewGroupBox()); }

void TGtk4WSGroupBox::SetCaption(TWidgetHandle frame, const TUtf8Text& caption) {
  GroupBoxSetCaption(GtkOf(frame), caption.c_str());
}

// ---- TGtk4WSItemGroup

namespace {

// On a radio item: the group it belongs to, for the box it goes in.
constexpr const char* RADIO_GROUP_KEY = "lcl-radio-group";

}  // namespace

TWidgetHandle TGtk4WSItemGroup::Create(int spacing, TWidgetHandle& box) {
  GtkWidget* frame = NewGroupBox();
  GtkWidget* items = NewItemBox(spacing);
  GroupBoxSetInside(frame, items);
  box = HandleOf(items);
  return Owned(frame);
}

void TGtk4WSItemGroup::AddItem(TWidgetHandle box, TWidgetHandle item) {
  if (auto* group = static_cast<TRadioGroup*>(g_object_get_data(G_OBJECT(GtkOf(item)), RADIO_GROUP_KEY)))
    ItemBoxSetRadioGroup(GtkOf(box), group);
  gtk_widget_set_parent(GtkOf(item), GtkOf(box));
  gtk_widget_set_visible(GtkOf(item), TRUE);
}

void TGtk4WSItemGroup::DestroyItem(TWidgetHandle item) {
  if (gtk_widget_get_parent(GtkOf(item))) gtk_widget_unparent(GtkOf(item));
}

TWidgetHandle TGtk4WSItemGroup::CreateRadioAnchor() {
  const TWidgetHandle anchor = Owned(gtk_check_button_new());
  gtk_check_button_set_active(GTK_CHECK_BUTTON(GtkOf(anchor)), TRUE);
  return anchor;
}

TWidgetHandle TGtk4WSItemGroup::CreateRadioItem(TWidgetHandle anchor, const TUtf8Text& mnemonicText,
                                                TRadioGroup* group) {
  GtkWidget* item = NewGroupItem(mnemonicText.c_str());
  gtk_check_button_set_group(GTK_CHECK_BUTTON(item), GTK_CHECK_BUTTON(GtkOf(anchor)));
  // GTK 4.8 describes every check button as a check box.
  g_object_set(item, "accessible-role", GTK_ACCESSIBLE_ROLE_RADIO, nullptr);
  g_object_set_data(G_OBJECT(item), RADIO_GROUP_KEY, group);
  StyleDesignedWidget(item);
  ScaleIndicator(item);
  return HandleOf(item);
}

TWidgetHandle TGtk4WSItemGroup::CreateCheckItem(const TUtf8Text& mnemonicText) {
  GtkWidget* item = NewGroupItem(mnemonicText.c_str());
  StyleDesignedWidget(item);
  ScaleIndicator(item);
  return HandleOf(item);
}

bool TGtk4WSItemGroup::IsChecked(TWidgetHandle item) {
  return gtk_check_button_get_active(GTK_CHECK_BUTTON(GtkOf(item)));
}

void TGtk4WSItemGroup::SetChecked(TWidgetHandle item, bool checked) {
  gtk_check_button_set_active(GTK_CHECK_BUTTON(GtkOf(item)), checked);
}

// ---- TGtk4WSImage

namespace {

void PaintImage(cairo_t* cr, gpointer image) {
  TImage& control = *static_cast<TImage*>(image);
  if (!control.Picture().Empty()) control.PaintTo(cr);
}

}  // namespace

TWidgetHandle TGtk4WSImage::Create(TImage* image) { return Owned(NewPaintedWidget(PaintImage, image)); }

// ---- TGtk4WSCustomControl

TWidgetHandle TGtk4WSCustomControl::Create(TCustomControl* control) {
  return HandleOf(GTK_WIDGET(g_object_ref_sink(NewCustomControlWidget(control))));
}

void TGtk4WSCustomControl::Detach(TWidgetHandle widget) { DetachCustomControlWidget(GtkOf(widget)); }

void TGtk4WSCustomControl::NotifyAccessibleNameChanged(TWidgetHandle widget) {
  NotifyCustomControlNameChanged(GtkOf(widget));
}

void TGtk4WSCustomControl::NotifyAccessibleValueChanged(TWidgetHandle widget) {
  NotifyCustomControlValueChanged(GtkOf(widget));
}

void TGtk4WSCustomControl::NotifyAccessibleStateChanged(TWidgetHandle widget, TAccessibleState state, bool value) {
  NotifyCustomControlStateChanged(GtkOf(widget), state, value);
}

// ---- TGtk4WSForm

namespace {

constexpr const char* WIDTH_KEY = "lcl-window-width";
constexpr const char* HEIGHT_KEY = "lcl-window-height";
constexpr const char* LEFT_KEY = "lcl-window-left";
constexpr const char* TOP_KEY = "lcl-window-top";

int WindowData(GtkWindow* window, const char* key) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(window), key)); }

// The close box asks the form; the form decides whether and how it closes.
gboolean OnCloseRequest(GtkWindow*, gpointer form) {
  static_cast<TForm*>(form)->Close();
  return TRUE;
}

// The window hears its keys before any control does.
gboolean OnFormKeyPressed(GtkEventControllerKey*, guint keyval, guint, GdkModifierType state, gpointer form) {
  const uint16_t key = KeyValToVirtualKey(keyval);
  if (key == VK_UNKNOWN) return FALSE;
  return static_cast<TForm*>(form)->HandleShortCut(key, ModifiersToShiftState(state));
}

// GTK 4 places no window itself: on an X server the window goes where the
// library put it as soon as it exists there.
void PlaceOnRealize(GtkWidget* window, gpointer) {
  X11MoveWindow(GTK_WINDOW(window), WindowData(GTK_WINDOW(window), LEFT_KEY), WindowData(GTK_WINDOW(window), TOP_KEY));
}

}  // namespace

void ApplyWindowSize(GtkWindow* window) {
  const int width = WindowData(window, WIDTH_KEY), height = WindowData(window, HEIGHT_KEY);
  if (width <= 0 || height <= 0) return;
  gtk_window_set_default_size(window, width, height);
  // The window is as large as its inside asks: the inside asks for the
  // size set, which the user can grow only where the window is resizable.
  if (GtkWidget* inside = gtk_window_get_child(window)) {
    int w = 0, h = 0;
    gtk_widget_get_size_request(inside, &w, &h);
    if (w != width || h != height) gtk_widget_set_size_request(inside, width, height);
  }
}

TWidgetHandle TGtk4WSForm::Create() {
  GtkWidget* window = gtk_window_new();
  g_object_ref_sink(window);
  ConnectSignal<&PlaceOnRealize>(window, "realize", nullptr, G_CONNECT_AFTER);
  return HandleOf(window);
}

void TGtk4WSForm::Attach(TWidgetHandle window, TForm* form) {
  // Whatever happens, the toolkit never destroys the window itself.
  ConnectSignal<&OnCloseRequest, TRUE>(GtkOf(window), "close-request", DataOf(form));
  GtkEventController* keys = gtk_event_controller_key_new();
  gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
  ConnectSignal<&OnFormKeyPressed, TRUE>(keys, "key-pressed", DataOf(form));
  gtk_widget_add_controller(GtkOf(window), keys);
}

void TGtk4WSForm::SetTitle(TWidgetHandle window, const TUtf8Text& title) {
  gtk_window_set_title(GtkWindowOf(window), title.c_str());
}

void TGtk4WSForm::SetDialogFrame(TWidgetHandle window, bool dialog) {
  gtk_window_set_resizable(GtkWindowOf(window), !dialog);
}

void TGtk4WSForm::SetBounds(TWidgetHandle window, int left, int top, int width, int height) {
  GtkWindow* w = GtkWindowOf(window);
  g_object_set_data(G_OBJECT(w), WIDTH_KEY, GINT_TO_POINTER(std::max(1, width)));
  g_object_set_data(G_OBJECT(w), HEIGHT_KEY, GINT_TO_POINTER(std::max(1, height)));
  const bool moved = WindowData(w, LEFT_KEY) != left || WindowData(w, TOP_KEY) != top;
  g_object_set_data(G_OBJECT(w), LEFT_KEY, GINT_TO_POINTER(left));
  g_object_set_data(G_OBJECT(w), TOP_KEY, GINT_TO_POINTER(top));
  ApplyWindowSize(w);
  if (moved && gtk_widget_get_realized(GTK_WIDGET(w))) X11MoveWindow(w, left, top);
}

bool TGtk4WSForm::GetShownBounds(TWidgetHandle window, TRect& bounds) {
  GtkWidget* w = GtkOf(window);
  int x = 0, y = 0;
  if (!gtk_widget_get_visible(w) || !X11WindowOrigin(GTK_WINDOW(w), x, y)) return false;
  bounds = TRect{x, y, x + gtk_widget_get_width(w), y + gtk_widget_get_height(w)};
  return true;
}

TSize TGtk4WSForm::ScreenSize(TWidgetHandle window) { return ScreenSizeOf(GtkOf(window)); }

void TGtk4WSForm::SetTransientFor(TWidgetHandle window, TWidgetHandle parent) {
  gtk_window_set_transient_for(GtkWindowOf(window), GtkWindowOf(parent));
}

void TGtk4WSForm::SetModal(TWidgetHandle window, bool modal) { gtk_window_set_modal(GtkWindowOf(window), modal); }

void TGtk4WSForm::Present(TWidgetHandle window) { ShowWindowOnceKnown(GtkWindowOf(window), true); }
