// The standard controls of the main window and the bitmap button's kind rules.
#include <gtest/gtest.h>

#include "lcl/components/application.h"
#include "lcl/components/formdesigns.h"
#include "lcl/components/forms.h"
#include "lcl/controls/buttons.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/graphics/graphics.h"
#include "lcl/port/interfacebase.h"
#include "support/modal_helper.h"
#include "support/test_widgetset.h"

// Sets properties on single controls and reads back what they make of them, mostly without showing
// a window. Controls are created with a form as owner, which deletes them, so the tests hold plain
// pointers. Most of the work goes to TBitBtn, whose kind decides its caption, result, roles and
// image, and whose click acts differently on a modal form. Two things reach beyond a single test:
// the global glyph hook, which must be reset after use, and the form design registered at program
// start.
TEST(RadioGroup, StartsWithNoItemSelectedAndCanReturnToNone) {
  TForm form(nullptr, 0);
  auto* rg = new TRadioGroup(&form);
  rg->SetParent(&form);
  rg->SetItems({"a", "b", "c"});
  EXPECT_EQ(rg->ItemIndex(), -1);
  rg->SetItemIndex(2);
  EXPECT_EQ(rg->ItemIndex(), 2);
  rg->SetItemIndex(-1);
  EXPECT_EQ(rg->ItemIndex(), -1);
}

TEST(CheckGroup, StoredItemStateSetsCheckedAndEnabledBits) {
  TForm form(nullptr, 0);
  auto* cg = new TCheckGroup(&form);
  cg->SetItems({"a", "b", "c", "d"});
  // The data is a four-byte count, low byte first, then one byte per item. Bit 0 means checked and
  // bit 1 enabled, so 2 is enabled but unchecked, 3 is both, and 1 is checked but disabled.
  cg->ReadItemState({4, 0, 0, 0, /*a*/ 2, /*b*/ 3, /*c*/ 1, /*d*/ 0});
  EXPECT_FALSE(cg->Checked(0));
  EXPECT_TRUE(cg->CheckEnabled(0));
  EXPECT_TRUE(cg->Checked(1));
  EXPECT_TRUE(cg->CheckEnabled(1));
  EXPECT_TRUE(cg->Checked(2));
  EXPECT_FALSE(cg->CheckEnabled(2));
  EXPECT_FALSE(cg->Checked(3));
  EXPECT_FALSE(cg->CheckEnabled(3));
  // Announces nine items but carries a single state byte, and must be rejected.
  EXPECT_THROW(cg->ReadItemState({9, 0, 0, 0, 2}), std::invalid_argument);
}

TEST(Label, SizesItselfToItsText) {
  TForm form(nullptr, 0);
  auto* l = new TLabel(&form);
  l->SetParent(&form);
  l->SetCaption("mr=");
  const int shortWidth = l->Width();
  // The bounds are loose because the real size depends on the font.
  EXPECT_GT(shortWidth, 10);
  EXPECT_GT(l->Height(), 8);
  l->SetCaption("mr= 10");
  EXPECT_GT(l->Width(), shortWidth);
}

TEST(Captions, AmpersandsBecomeMnemonicsOrDisappear) {
  // A doubled ampersand stands for a literal one, and only the first single one becomes a
  // mnemonic: "&a&b" gives "_ab". In "&&&x" the first pair is literal and the third marks the x.
  struct {
    const char* in;
    const char* mnemonic;
    const char* plain;
  } cases[] = {
      {"&OK", "_OK", "OK"},
      {"Yes to &All", "Yes to _All", "Yes to All"},
      {"A&&B", "A&B", "A&B"},
      {"&a&b", "_ab", "ab"},
      {"No to all", "No to all", "No to all"},
      {"a_b&", "a_b_", "a_b"},
      {"&&&x", "&_x", "&x"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TTestWidgetSet().Ampersands2Underscore(c.in), c.mnemonic) << c.in;
    EXPECT_EQ(DeleteAmpersands(c.in), c.plain) << c.in;
  }
  // Underscores stay literal; a single "&" at the end marks nothing.
  for (const auto& [in, label] : std::initializer_list<std::pair<const char*, const char*>>{
           {"a_b&c", "a__b_c"}, {"J_a", "J__a"}, {"&", ""}, {"a_b&", "a__b"}, {"a&&", "a&"}, {"&&&", "&"}, {"_", "__"}})
    EXPECT_EQ(CaptionToMnemonicLabel(in), label) << in;
}

TEST(BitBtn, KindSetsCaptionResultAndRolesWhenNotLoading) {
  // OK and Yes take the default role, Cancel and No the cancel role, and the others neither. Help
  // has the result mrNone.
  struct {
    TBitBtnKind kind;
    const char* caption;
    TModalResult result;
    bool isDefault, isCancel;
  } cases[] = {
      {bkOK, "&OK", mrOK, true, false},
      {bkYes, "&Yes", mrYes, true, false},
      {bkCancel, "Cancel", mrCancel, false, true},
      {bkNo, "&No", mrNo, false, true},
      {bkClose, "&Close", mrClose, false, false},
      {bkYesToAll, "Yes to &All", mrYesToAll, false, false},
      {bkNoToAll, "No to all", mrNoToAll, false, false},
      {bkHelp, "&Help", mrNone, false, false},
  };
  for (const auto& c : cases) {
    TForm form(nullptr, 0);
    auto* b = new TBitBtn(&form);
    b->SetParent(&form);
    b->SetKind(c.kind);
    EXPECT_EQ(b->Caption(), c.caption);
    EXPECT_EQ(b->ModalResult(), c.result);
    EXPECT_EQ(b->Default(), c.isDefault) << c.caption;
    EXPECT_EQ(b->Cancel(), c.isCancel) << c.caption;
  }
}

TEST(BitBtn, ImageComesFromHookThenStockIconThenEmbeddedGlyph) {
  TForm form(nullptr, 0);
  auto* stock = new TBitBtn(&form);
  stock->SetKind(bkClose);
  EXPECT_EQ(stock->StockIcon(), "gtk-close");

  // The hook has to be in place before SetKind. It is cleared before the checks, so the image they
  // find was already fetched by that call.
  GetDefaultBitBtnGlyph = [](TBitBtnKind) {
    auto b = std::make_unique<TBitmap>();
    b->SetSize(3, 3);
    return b;
  };
  auto* hooked = new TBitBtn(&form);
  hooked->SetKind(bkOK);
  GetDefaultBitBtnGlyph = nullptr;
  EXPECT_EQ(hooked->StockIcon(), "");
  ASSERT_NE(hooked->Glyph(), nullptr);
  // Width 3 identifies the bitmap made by the hook.
  EXPECT_EQ(hooked->Glyph()->Width(), 3);
}

namespace {
class TBitBtnForm : public TForm {
 public:
  // Loading the design from this constructor's body matters: the initializer of Btn has run by
  // then and cannot overwrite the pointer the design stores.
  explicit TBitBtnForm(TComponent* o) : TForm(o) { InitInheritedComponent(); }
  TBitBtn* Btn = nullptr;
};
// The comma expression turns the registration into an initializer, so it runs before main. The
// name must match the class whose design it is.
const bool Registered = (RegisterFormDesign("TBitBtnForm",
                                            [](TForm& f) {
                                              // The cast holds only as long as this design is
                                              // applied to a TBitBtnForm.
                                              auto& form = static_cast<TBitBtnForm&>(f);
                                              form.Btn = new TBitBtn(&form);
                                              form.Btn->SetParent(&form);
                                              form.Btn->SetCaptionIsKindDefault(true);
                                              form.Btn->SetKind(bkClose);
                                              form.Btn->SetModalResult(mrClose);
                                            }),
                         true);
}  // namespace

TEST(BitBtn, DesignCaptionMarkedAsKindDefaultIsAppliedAfterLoading) {
  TBitBtnForm form(nullptr);
  // The design never sets a caption; it comes from the kind.
  EXPECT_EQ(form.Btn->Caption(), "&Close");
  EXPECT_FALSE(form.Btn->Default());
  EXPECT_FALSE(form.Btn->Cancel());
  EXPECT_EQ(form.Btn->ModalResult(), mrClose);
}

TEST(BitBtn, CloseKindClosesNonModalFormAndEndsModalOne) {
  TForm form(nullptr, 0);
  auto* b = new TBitBtn(&form);
  b->SetParent(&form);
  b->SetKind(bkClose);
  int clicks = 0;
  b->OnClick = [&](TObject*) { clicks++; };

  form.Show();
  // On a form that is not modal the click closes the form itself: OnClick is not called and the
  // modal result stays untouched.
  b->Click();
  EXPECT_FALSE(form.Visible()) << "closed (hidden)";
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(form.ModalResult(), mrNone);

  // The same form, now modal, takes the other path: OnClick runs once and the button's result ends
  // ShowModal.
  TModalAnswer answer(WhenModal(&form), [&] { b->Click(); });
  EXPECT_EQ(form.ShowModal(), mrClose);
  EXPECT_EQ(clicks, 1);
}
