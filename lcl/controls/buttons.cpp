/*
 * Derives a button's picture, caption, modal result and default or cancel role from a single kind,
 * and lets a close button close its form. SetKind sets them together, but during loading it
 * applies only the picture. Loaded can then supply a caption that is still empty.
 */
#include "lcl/controls/buttons.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "lcl/components/forms.h"
#include "lcl/dialogs.h"
#include "lcl/graphics/graphics.h"
#include "lcl/port/interfacebase.h"
#include "lcl/support/ownedhandle.h"

namespace {

// The toolkit wants a pixbuf; the bitmap keeps straight-alpha pixels one by one.
GdkPixbuf* BitmapToPixbuf(const TBitmap& bmp) {
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, bmp.Width(), bmp.Height());
  guchar* pixels = gdk_pixbuf_get_pixels(pb);
  const int stride = gdk_pixbuf_get_rowstride(pb);
  for (int y = 0; y < bmp.Height(); ++y)
    for (int x = 0; x < bmp.Width(); ++x) {
      // Reorders ARGB into the RGBA bytes of a pixbuf: 0x80FF0000 becomes FF 00 00 80. Rows may be
      // padded, hence the stride.
      const uint32_t argb = bmp.GetPixel(x, y);
      guchar* p = pixels + y * stride + x * 4;
      p[0] = (argb >> 16) & 0xFF;
      p[1] = (argb >> 8) & 0xFF;
      p[2] = argb & 0xFF;
      p[3] = argb >> 24;
    }
  return pb;
}

}  // namespace

TGetDefaultBitBtnGlyph GetDefaultBitBtnGlyph;

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

TBitBtn::~TBitBtn() = default;

void TBitBtn::SetKind(TBitBtnKind k) {
  if (k == FKind) return;
  FKind = k;
  if (k == bkCustom) return;
  ApplyKindImage();
  // While loading, the kind's defaults are held back so they cannot overwrite values from the
  // design.
  if (IsLoading()) return;
  SetCaption(GetKindCaption(k));
  SetModalResult(BitBtnModalResults[k]);
  SetDefault(k == bkOK || k == bkYes);
  SetCancel(k == bkCancel || k == bkNo);
}

void TBitBtn::Loaded() {
  TButton::Loaded();
  if (FCaptionIsKindDefault && Caption().empty() && FKind != bkCustom) SetCaption(GetKindCaption(FKind));
}

// Image sources in order: the application-wide hook, the theme's stock icon
// for the kind's button, the embedded glyph.
void TBitBtn::ApplyKindImage() {
  FStockIcon.clear();
  FGlyph = GetDefaultBitBtnGlyph ? GetDefaultBitBtnGlyph(FKind) : nullptr;
  if (!FGlyph) {
    const char* stock = GetButtonStockIcon(BitBtnImages[FKind]);
    if (stock && WidgetSet->WSButton().SetStockImage(Widget(), stock)) {
      FStockIcon = stock;
      return;
    }
    FGlyph = GetLCLDefaultBtnGlyph(FKind);
  }
  if (FGlyph) WidgetSet->WSButton().SetImage(Widget(), TGObjectPtr<GdkPixbuf>(BitmapToPixbuf(*FGlyph)).get());
}

bool ClickClosesForm(TBitBtnKind Kind, TModalResult ModalResult, const TForm* Form) {
  // In a modal form mrClose is left to TButton::Click, because Close would make ShowModal return
  // mrCancel instead.
  return Kind == bkClose && Form &&
         (ModalResult == mrNone || (ModalResult == mrClose && !(Form->FormState() & fsModal)));
}

void TBitBtn::Click() {
  TForm* form = GetParentForm();
  if (ClickClosesForm(FKind, ModalResult(), form)) {
    form->Close();
    // A close handler may have freed the form and this button with it, so nothing is touched
    // afterwards.
    return;
  }
  TButton::Click();
}
