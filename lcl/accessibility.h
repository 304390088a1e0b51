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
};

enum class TAccessibleState {
  Pressed,
  Armed,
  Focused,
  Checked,
};
