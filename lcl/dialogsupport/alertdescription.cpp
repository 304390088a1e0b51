#include "lcl/dialogsupport/alertdescription.h"

TUtf8Text AlertDescription(const TUtf8Text& message, const TTextBlock& shown) {
  return shown.Cut ? TUtf8Text(shown.Text) : message;
}
