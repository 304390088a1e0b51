// Undoing what a test did to the library's captions.
#pragma once

// Every caption of the dialog vocabulary back to its default value.
void ResetResourceStrings();
