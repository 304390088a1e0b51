// The window scale a user asks of GDK through its environment.
#pragma once

// GDK_SCALE as GDK reads it (a whole number), brought into the range a
// screen can show before GDK opens the display; GDK would take a negative
// scale as it is.
void KeepWindowScaleUsable();
