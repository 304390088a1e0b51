// The Xft.dpi resource of the X server. Kept apart from the screen object
// because Xlib declares a type of the same name as the global Screen.
#pragma once

// The resource's value rounded, or 0 when there is no display or no resource.
int XftResolution();
