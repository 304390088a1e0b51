// The pointer is wherever the test that ran before left it on the shared
// display, maybe where this program's windows appear, where it would make
// controls hover. Each toolkit's test program parks it in the screen's far
// corner before its first test.
#pragma once

void ParkPointer();
