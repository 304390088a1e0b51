// The desktop clipboard: the copy shortcut and putting text on it.
#pragma once
#include <string>

#include "lcl/toolkittypes.h"

// Ctrl+C, whatever the keyboard's case state.
bool IsCopyShortcut(const GdkEventKey* event);
// Puts the text on the clipboard, invalid UTF-8 shown as U+FFFD.
void CopyToClipboard(const std::string& text);
