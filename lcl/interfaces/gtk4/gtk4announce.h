// GTK 4.8 joins the accessibility bus's desktop asynchronously, and tells a
// window's first focus and activation before the program is known there: a
// screen reader drops what comes from a program it does not know, and a
// window shown at start went unannounced. The bus's registry tells when the
// program has joined; the focused control of the active window then tells
// its focus again.
#pragma once

// Starts watching for the program to join the bus's desktop, once; does
// nothing where there is no accessibility bus.
void AnnounceWindowsOnceKnown();
