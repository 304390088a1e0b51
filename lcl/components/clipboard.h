// The desktop clipboard: the copy shortcut and putting text on it.
#pragma once
#include <string>

#include "lcl/support/lcltype.h"
#include "lcl/text/utf8text.h"

// Ctrl+C, whatever the keyboard's case state.
bool IsCopyShortcut(uint16_t Key, TShiftState Shift);
// Puts the text on the clipboard.
void CopyToClipboard(const TUtf8Text& text);
