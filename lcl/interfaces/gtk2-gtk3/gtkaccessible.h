// Accessibility of the controls that paint themselves: the widget type they
// live in and the accessible object screen readers read for it. The toolkit's
// bridge knows nothing of what such a widget shows, so its accessible asks the
// control: role, name, text, the pressed state and the click action.
#pragma once
#include <gtk/gtk.h>

#include <string>

#include "lcl/port/accessibility.h"
#include "lcl/text/utf8text.h"

class TCustomControl;

// The library's words for a role and a state in ATK's.
AtkRole AtkRoleOf(TAccessibleRole role);
AtkStateType AtkStateOf(TAccessibleState state);

// A drawing area whose accessible object describes `control`.
GtkWidget* NewCustomControlWidget(TCustomControl* control);
// The control is going away: from now on its accessible answers without it.
void DetachCustomControlWidget(GtkWidget* widget);

// Tell listeners that the control's name or one of its states changed. Does
// nothing while no accessible object exists for the widget (nobody listens).
void NotifyAccessibleNameChanged(GtkWidget* widget);
void NotifyAccessibleStateChanged(GtkWidget* widget, TAccessibleState state, bool value);
void NotifyAccessibleValueChanged(GtkWidget* widget);

// A window's activation reaches screen readers before the focus its
// control gets with it, so that they name the window first.
void AnnounceActivationFirst(GtkWindow* window);

// Names and roles for widgets the toolkit describes too vaguely (two entries
// that both read "text", an image that is the dialog's icon); nothing visible
// changes.
void SetAccessibleName(GtkWidget* widget, const TUtf8Text& name);
void SetAccessibleRole(GtkWidget* widget, TAccessibleRole role);
void SetAccessibleDescription(GtkWidget* widget, const TUtf8Text& description);
// ATK's pair of relations: the widget described by `describer`, which is
// the description for it.
void SetAccessibleDescribedBy(GtkWidget* widget, GtkWidget* describer);
// Screen readers present a live region's text changes as they happen, as
// they do a web page's status line; the toolkit's own accessibles already
// report the changes, only the attributes saying so are missing.
void SetAccessibleLive(GtkWidget* widget, TAccessibleLive live);
