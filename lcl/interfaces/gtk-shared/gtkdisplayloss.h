// Losing the X display while the program runs.
#pragma once

// From now on a broken connection to the default display ends the program
// through the application object's ConnectionLost, instead of the toolkit's
// own exit with status 1, which a script would read as the answer OK.
void WatchForDisplayLoss();

// The same while the display is being opened: a display lost before the
// toolkit is up ends the program the same way.
void WatchForDisplayLossWhileOpening();
