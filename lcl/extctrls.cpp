/*
 * Builds framed groups of radio or check items and a picture control on GTK widgets. SetItems
 * rebuilds a group's rows through the subclass's CreateItemWidget, and a row's position in FItems
 * is the index the other methods use. Selection, ticks and enabled states are kept in the
 * toolkit's widgets and read back from there. A radio group adds a hidden member that is active
 * while no item is selected. The picture control draws its bitmap when its area is exposed.
 */
#include "lcl/extctrls.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <stdexcept>

#include "lcl/graphics.h"
#include "lcl/ownedhandle.h"
#include "lcl/guardedsignal.h"
#include "lcl/targetimages.h"
#include "lcl/interfaces/gtk2/gtk2customarea.h"
#include "lcl/screen.h"
#include "lcl/stdctrls.h"

namespace {
// Items keep this many pixels from the frame's inner edges.
constexpr int ITEM_GROUP_SPACING = 6;

// A homogeneous box hands all leftover pixels to its last child; this spreads
// them so that item heights differ by at most one pixel.
void SpreadItemsEvenly(GtkWidget* box, GtkAllocation* allocation, gpointer) {
  const TGListPtr children(gtk_container_get_children(GTK_CONTAINER(box)));
  const int count = static_cast<int>(g_list_length(children.get()));
  const int border = static_cast<int>(gtk_container_get_border_width(GTK_CONTAINER(box)));
  // The border is taken off both ends. A box 112 pixels high with a border of 6 leaves 100 for the
  // items.
  const int height = std::max(0, allocation->height - 2 * border);
  int i = 0;
  for (GList* l = children.get(); l; l = l->next, ++i) {
    // Multiplying before dividing carries the remainder along, and each bottom equals the next
    // top, so there are no gaps. With 100 pixels and 3 items the edges are 0, 33, 66 and 100,
    // giving heights of 33, 33 and 34. An empty box never reaches the division.
    const int top = i * height / count;
    const int bottom = (i + 1) * height / count;
    GtkAllocation a{allocation->x + border, allocation->y + border + top, std::max(1, allocation->width - 2 * border),
                    std::max(1, bottom - top)};
    gtk_widget_size_allocate(GTK_WIDGET(l->data), &a);
  }
}
}  // namespace

// ---- TCustomItemGroup

TCustomItemGroup::TCustomItemGroup(TComponent* AOwner) : TWinControl(AOwner) {
  GtkWidget* frame = gtk_frame_new(nullptr);
  FBox = gtk_vbox_new(TRUE, 0);
  gtk_container_set_border_width(GTK_CONTAINER(FBox), Screen->ScaleDesign(ITEM_GROUP_SPACING));
  gtk_container_add(GTK_CONTAINER(frame), FBox);
  // Connected to run after the box's own allocation, whose result it replaces; run earlier, its
  // even heights would be overwritten.
  ConnectSignal<&SpreadItemsEvenly>(FBox, "size-allocate", nullptr, G_CONNECT_AFTER);
  gtk_widget_show(FBox);
  SetWidget(frame);
  SetTabStop(true);
  SetBounds(0, 0, 185, 105);
}

TCustomItemGroup::~TCustomItemGroup() = default;

void TCustomItemGroup::RealSetText(const std::string& text) {
  TWinControl::RealSetText(text);
  // Null removes the label altogether, so a group without a caption has no title in its frame.
  gtk_frame_set_label(GTK_FRAME(Widget()), text.empty() ? nullptr : text.c_str());
}

void TCustomItemGroup::SetItems(const std::vector<std::string>& texts) {
  // Destroying a widget also takes it out of the box. The new rows start unselected and enabled,
  // so selection, ticks and enabled states have to be set again after every call.
  for (GtkWidget* w : FItems) gtk_widget_destroy(w);
  FItems.clear();
  FItemTexts = texts;
  for (const std::string& t : texts) {
    GtkWidget* item = CreateItemWidget(t);
    gtk_box_pack_start(GTK_BOX(FBox), item, TRUE, TRUE, 0);
    gtk_widget_show(item);
    FItems.push_back(item);
  }
}

// ---- TRadioGroup

namespace {

// The toolkit lets the focus into a radio group only at its active member,
// which is the hidden one while no item is selected: the group could not be
// reached from the keyboard at all. Then the first item takes the focus from
// either direction, without being selected; Space or the arrows select.
gboolean OnRadioItemFocus(GtkWidget* item, GtkDirectionType, gpointer self) {
  auto* group = static_cast<TRadioGroup*>(self);
  // FALSE leaves the move to the toolkit's own handling. That matters when this item already has
  // the focus, since otherwise Tab could not leave it.
  if (gtk_widget_is_focus(item) || group->ItemIndex() != -1 || item != group->EntryItem()) return FALSE;
  gtk_widget_grab_focus(item);
  // TRUE reports the focus as taken and keeps the toolkit's default handler from running.
  return TRUE;
}

}  // namespace

TRadioGroup::TRadioGroup(TComponent* AOwner) : TCustomItemGroup(AOwner) {
  // The button is never put into a container, so the group takes over the floating reference and
  // has to release it itself.
  FNoSelection = GTK_WIDGET(g_object_ref_sink(gtk_radio_button_new(nullptr)));
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(FNoSelection), TRUE);
}

TRadioGroup::~TRadioGroup() {
  // Destroying takes the button out of the radio group while the items still exist; the unref then
  // gives up the reference taken in the constructor.
  gtk_widget_destroy(FNoSelection);
  g_object_unref(FNoSelection);
}

GtkWidget* TRadioGroup::CreateItemWidget(const std::string& text) {
  // Joining the hidden button's group makes the items exclude one another and the hidden button
  // too.
  GtkWidget* item = gtk_radio_button_new_with_mnemonic_from_widget(GTK_RADIO_BUTTON(FNoSelection),
                                                                   CaptionToMnemonicLabel(text).c_str());
  ConnectSignal<&OnRadioItemFocus>(item, "focus", this);
  return item;
}

GtkWidget* TRadioGroup::EntryItem() const {
  for (int i = 0; i < ItemCount(); ++i) {
    GtkWidget* item = ItemWidget(i);
    // Sensitivity here includes the parents', so a disabled group has no entry item, whereas
    // CheckEnabled reads only an item's own flag.
    if (gtk_widget_get_visible(item) && gtk_widget_is_sensitive(item)) return item;
  }
  return nullptr;
}

int TRadioGroup::ItemIndex() const {
  for (int i = 0; i < ItemCount(); ++i)
    if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(ItemWidget(i)))) return i;
  // No item is active, as when the hidden button holds the selection.
  return -1;
}

void TRadioGroup::SetItemIndex(int i) {
  // Any index outside the list clears the selection: with 3 items, both -1 and 3 activate the
  // hidden button, and the toolkit then turns the selected item off.
  GtkWidget* target = (i >= 0 && i < ItemCount()) ? ItemWidget(i) : FNoSelection;
  gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(target), TRUE);
}

// ---- TCheckGroup

TCheckGroup::TCheckGroup(TComponent* AOwner) : TCustomItemGroup(AOwner) {}

GtkWidget* TCheckGroup::CreateItemWidget(const std::string& text) {
  return gtk_check_button_new_with_mnemonic(CaptionToMnemonicLabel(text).c_str());
}

bool TCheckGroup::Checked(int i) const { return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(ItemWidget(i))); }

void TCheckGroup::SetChecked(int i, bool v) { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(ItemWidget(i)), v); }

bool TCheckGroup::CheckEnabled(int i) const { return gtk_widget_get_sensitive(ItemWidget(i)); }

void TCheckGroup::SetCheckEnabled(int i, bool v) { gtk_widget_set_sensitive(ItemWidget(i), v); }

// Reads a little-endian 32-bit count followed by one byte per item, where bit 0 is the tick and
// bit 1 the enabled state. The bytes 2, 0, 0, 0, 3, 2 tick and enable the first item and leave the
// second enabled but unticked. Both length checks come before the first change, so data that is
// too short alters nothing.
void TCheckGroup::ReadItemState(const std::vector<uint8_t>& data) {
  if (data.size() < 4) throw std::invalid_argument("check group item state too short");
  // The top byte is widened to unsigned first, because shifting it as an int could reach the sign
  // bit.
  const uint32_t count = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<uint32_t>(data[3]) << 24);
  // Subtracting from the size, known to be at least 4, cannot wrap, while adding 4 to a huge count
  // could.
  if (data.size() - 4 < count) throw std::invalid_argument("check group item state too short");
  // The items must exist already: surplus states are ignored, and items beyond the count keep
  // their state.
  for (uint32_t i = 0; i < count && static_cast<int>(i) < ItemCount(); ++i) {
    const uint8_t state = data[4 + i];
    SetChecked(static_cast<int>(i), (state & 1) != 0);
    SetCheckEnabled(static_cast<int>(i), (state & 2) != 0);
  }
}

// ---- TImage

TImage::TImage(TComponent* AOwner) : TControl(AOwner), FPicture(std::make_unique<TBitmap>()) {
  // Windowless: the picture is painted in the parent's window, in the same
  // pass as the form's other controls.
  GtkWidget* area = gtk_drawing_area_new();
  gtk_widget_set_has_window(area, FALSE);
  SetWidget(area);
  SetBounds(0, 0, 90, 90);
  ConnectSignal<&TImage::OnExpose, TRUE>(Widget(), "expose-event", this);
}

gboolean TImage::OnExpose(GtkWidget* w, GdkEventExpose* ev, gpointer self) {
  const TBitmap& pic = static_cast<TImage*>(self)->Picture();
  // Without a picture nothing is drawn, and the parent's background stays visible.
  if (pic.Empty()) return TRUE;
  const TCairoPtr cr = WindowlessPaintContext(w, ev);
  SetSourceImage(cr.get(), pic.Surface(), 0, 0);
  cairo_paint(cr.get());
  return TRUE;
}

TImage::~TImage() = default;

void TImage::LoadPictureFromResourceName(const std::string& name) {
  FPicture->LoadFromResourceName(name);
  // The bitmap reaches the screen only through OnExpose, so a new picture needs a repaint request.
  Invalidate();
}
