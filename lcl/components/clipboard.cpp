/*
 * Passes text to the widget set's clipboard and tests for Ctrl+C, ignoring further modifiers.
 */
#include "lcl/components/clipboard.h"

#include "lcl/port/interfacebase.h"
#include "lcl/text/utf8text.h"

bool IsCopyShortcut(uint16_t Key, TShiftState Shift) { return Key == 'C' && (Shift & ssCtrl); }

void CopyToClipboard(const TUtf8Text& text) { WidgetSet->ClipboardSetText(text); }
