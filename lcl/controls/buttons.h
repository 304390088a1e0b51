// The bitmap button: a push button with an image, configured by its kind.
#pragma once
#include <functional>
#include <memory>

#include "lcl/controls/stdctrls.h"
#include "lcl/dialogsupport/dialogvocabulary.h"

class TBitmap;
class TForm;

// An application-wide source of button images, asked first (not set by default).
using TGetDefaultBitBtnGlyph = std::function<std::unique_ptr<TBitmap>(TBitBtnKind Kind)>;
extern TGetDefaultBitBtnGlyph GetDefaultBitBtnGlyph;

// A click on a button of the Close kind closes its form instead of clicking
// when the button has no modal result, or mrClose on a form not shown modally.
bool ClickClosesForm(TBitBtnKind Kind, TModalResult ModalResult, const TForm* Form);

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* AOwner);
  ~TBitBtn() override;

  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind k);
  // A stored design marks the caption as the kind's default; once loading
  // ends an empty caption then becomes the kind's caption.
  void SetCaptionIsKindDefault(bool v) { FCaptionIsKindDefault = v; }
  // The toolkit stock icon shown, or empty when the image came from elsewhere.
  const std::string& StockIcon() const { return FStockIcon; }
  const TBitmap* Glyph() const { return FGlyph.get(); }

  // A close button on a form that is not modal closes the form.
  void Click() override;
  void Loaded() override;

 private:
  void ApplyKindImage();

  TBitBtnKind FKind = bkCustom;
  bool FCaptionIsKindDefault = false;
  std::string FStockIcon;
  std::unique_ptr<TBitmap> FGlyph;
};
