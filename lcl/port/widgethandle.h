// What the library knows of a toolkit's widget: a handle it passes back to
// the toolkit layer and never looks into.
#pragma once

struct TNativeWidget;
using TWidgetHandle = TNativeWidget*;
