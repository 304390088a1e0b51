// What a program shows, as facts a script can compare: the one dialog on the
// screen, read from the widgets that show it.
#pragma once
#include <string>

enum class TDialogPath;

// The facts of the dialog on the screen now (the custom dialog or the
// native prompt, as `path` says) as one JSON object on one line; empty
// while no such dialog is shown.
std::string DescribeShownDialog(TDialogPath path);
