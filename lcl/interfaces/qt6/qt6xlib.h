// What the Qt layer asks of Xlib itself, kept apart: Xlib's macros collide
// with Qt's names.
#pragma once

// Qt's X11 plugin opens its connection through Xlib, whose own handler of
// a broken connection ends the program with status 1; from now on `lost`
// is called instead, and must not return.
void WatchForXlibConnectionLoss(void (*lost)());
