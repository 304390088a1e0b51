// The key table compiles unchanged against every GTK version: the key
// values have kept their names since GTK+ 2.
#include "lcl/interfaces/gtk-shared/gtkkeys.h"

#include <gdk/gdkkeysyms.h>

// Turns one GDK key value into a virtual key code, by a switch for the named keys and range checks
// for function keys, letters and digits. Left and right modifiers give the same code, and keypad
// Enter gives that of Return, so callers can't tell them apart.
uint16_t KeyValToVirtualKey(guint keyval) {
  switch (keyval) {
    case GDK_KEY_space: return VK_SPACE;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return VK_RETURN;
    case GDK_KEY_Escape: return VK_ESCAPE;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab: return VK_TAB;
    case GDK_KEY_BackSpace: return VK_BACK;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R: return VK_SHIFT;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R: return VK_CONTROL;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R: return VK_MENU;
    case GDK_KEY_Page_Up: return VK_PRIOR;
    case GDK_KEY_Page_Down: return VK_NEXT;
    case GDK_KEY_End: return VK_END;
    case GDK_KEY_Home: return VK_HOME;
    case GDK_KEY_Left: return VK_LEFT;
    case GDK_KEY_Up: return VK_UP;
    case GDK_KEY_Right: return VK_RIGHT;
    case GDK_KEY_Down: return VK_DOWN;
    case GDK_KEY_Insert: return VK_INSERT;
    case GDK_KEY_Delete: return VK_DELETE;
    default:
      // Both sets of codes run consecutively, so the offset carries over: F5 is GDK_KEY_F1 + 4 and
      // becomes VK_F1 + 4.
      if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return static_cast<uint16_t>(VK_F1 + (keyval - GDK_KEY_F1));
      // Small letters give the capital's code, so Shift doesn't change it: c becomes 'A' + 2, 'C'.
      if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) return static_cast<uint16_t>('A' + (keyval - GDK_KEY_a));
      if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) return static_cast<uint16_t>(keyval);
      if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) return static_cast<uint16_t>(keyval);
      return VK_UNKNOWN;
  }
}
