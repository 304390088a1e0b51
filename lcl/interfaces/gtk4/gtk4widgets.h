// The GTK 4 widgets behind the library's containers and custom-drawn
// controls.
#pragma once
#include <gtk/gtk.h>

#include <vector>

#include "lcl/port/accessibility.h"

class TCustomControl;
class TRadioGroup;

// A client area: its children keep the places and the sizes the library
// gives them. GTK 4 would grow a child to its theme's minimum and place it
// by its own rules; here each child is allocated the size set for it, and
// the area asks for just the room they take. Tab visits the children in
// the order the library sets (GTK 4 has no focus chain of its own and
// would go by their places on the screen).
GtkWidget* NewClientArea();
void ClientAreaPut(GtkWidget* area, GtkWidget* child, int x, int y);
// Moves a child; false when it is there already.
bool ClientAreaMove(GtkWidget* area, GtkWidget* child, int x, int y);
void ClientAreaSetFocusChain(GtkWidget* area, const std::vector<GtkWidget*>& chain);

// A caption on an etched frame, the inside (a client area or the items of
// a group) below the caption and two pixels in from the other sides. GTK
// 4's frame puts its caption inside its border and tells the bus only the
// inside of that border.
GtkWidget* NewGroupBox();
// An empty caption shows none.
void GroupBoxSetCaption(GtkWidget* group, const char* caption);
void GroupBoxSetInside(GtkWidget* group, GtkWidget* inside);
bool IsGroupBox(GtkWidget* widget);

// The column of a radio or check group's items, the items' heights
// differing by at most one pixel. While a radio group has no selection its
// entry item takes the focus from either direction (GTK lets the focus
// into a group only at its checked member, the hidden one then).
GtkWidget* NewItemBox(int spacing);
void ItemBoxSetRadioGroup(GtkWidget* box, TRadioGroup* group);

// A check button for a radio or check group, whose click the bus can ask
// for ("button.click").
GtkWidget* NewGroupItem(const char* mnemonicText);

// GTK 4 cannot paint text without a single font (it reports a critical for
// every run of text): where there is none, the labels and text fields in
// the widget are left unpainted, as the other toolkits' text engine leaves
// their text then; their frames and indicators still show.
void PaintTextOnlyWithFonts(GtkWidget* widget);

// A widget that paints itself through `control` (a cairo node of its
// snapshot) and hands it the pointer, keys and focus through event
// controllers; its accessible tells the control's role, name and states and
// offers its click as the widget's action "button.click".
GtkWidget* NewCustomControlWidget(TCustomControl* control);
// The control is going away: nothing reaches it any more.
void DetachCustomControlWidget(GtkWidget* widget);
void NotifyCustomControlNameChanged(GtkWidget* widget);
void NotifyCustomControlStateChanged(GtkWidget* widget, TAccessibleState state, bool value);
void NotifyCustomControlValueChanged(GtkWidget* widget);

// A widget painting a picture through `paint` on each snapshot.
using TPaintFunction = void (*)(cairo_t* cr, gpointer target);
GtkWidget* NewPaintedWidget(TPaintFunction paint, gpointer target);

// The library's roles in GTK 4's words.
GtkAccessibleRole AccessibleRoleOf(TAccessibleRole role);
// The widget is described by what `describer` shows (GTK 4 tells the
// relation from the described side only).
void DescribeBy(GtkWidget* widget, GtkWidget* describer);
