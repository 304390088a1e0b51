// How a control describes itself to assistive technology, in words of the
// library's own; the toolkit layer tells a screen reader the same in its
// toolkit's terms.
#pragma once

enum class TAccessibleRole {
  Unknown,  // the toolkit's own description stands
  PushButton,
  Label,
  Alert,
  Icon,
  RadioItem,
  CheckItem,
  Text,
  ToggleButton,  // shows and hides a part of its window: expandable, expanded or not
  ScrollBar,
};

enum class TAccessibleState {
  Pressed,
  Armed,
  Focused,
  Checked,
  Expanded,
};

// How a screen reader presents a change of the control's text: not at all
// unless it is focused, or as a status line once it has said what it was
// saying.
enum class TAccessibleLive {
  Off,
  Polite,
};
