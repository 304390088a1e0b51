// Dialog types, buttons, kinds and their captions, results and images.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lcl/dialogs.h"
#include "lcl/graphics/graphics.h"
#include "lcl/graphics/resources.h"
#include "lcl/support/sysutils.h"
#include "support/resource_strings.h"

namespace {

// For tests that translate the global resource strings. The destructor puts the English texts back
// even when an assertion ends the test early.
struct ResetStringsAfterTest : testing::Test {
  ~ResetStringsAfterTest() override { ResetResourceStrings(); }
};

// A button's bit is 1 shifted by its enum value. Yes and No are 0 and 1, giving 0x003; Help and
// Close are 10 and 11, giving 0xC00.
TEST(ButtonSet, MaskBitsFollowButtonValues) {
  EXPECT_EQ(MsgDlgButtons({}), 0u);
  EXPECT_EQ(MsgDlgButtons({mbYes, mbNo}), 0x003u);
  EXPECT_EQ(MsgDlgButtons({mbHelp, mbClose}), 0xC00u);
  TMsgDlgButtons all = NoMsgDlgButtons;
  // Counts through the enum, so it relies on the values from mbYes to mbClose having no gap.
  // Twelve buttons fill twelve bits: 4095.
  for (int b = mbYes; b <= mbClose; ++b) all = WithButton(all, static_cast<TMsgDlgBtn>(b));
  EXPECT_EQ(all, AllMsgDlgButtons);
  EXPECT_EQ(all, 4095u);
  EXPECT_TRUE(HasButton(all, mbClose));
  EXPECT_FALSE(HasButton(WithoutButton(all, mbOK), mbOK));
  // WithoutButton returns a new set and leaves its argument alone, so the full set can be used
  // again. OK is bit 2, and 4095 - 4 is 0xFFB.
  EXPECT_EQ(WithoutButton(all, mbOK), 0xFFBu);
}

// Identifiers 1 to 15 have a caption, and everything else gives "?". The extremes of int32_t show
// that the identifier is checked before it is used to find a row.
TEST(ButtonCaption, EveryIdentifierAndTheOnesAround) {
  const struct {
    int32_t id;
    const char* caption;
  } cases[] = {
      {-1, "?"},      {0, "?"},        {1, "&OK"},          {2, "Cancel"},     {3, "&Help"},
      {4, "&Yes"},    {5, "&No"},      {6, "&Close"},       {7, "Abort"},      {8, "&Retry"},
      {9, "&Ignore"}, {10, "&All"},    {11, "Yes to &All"}, {12, "No to all"}, {13, "&Open"},
      {14, "&Save"},  {15, "&Unlock"}, {16, "?"},           {INT32_MIN, "?"},  {INT32_MAX, "?"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetButtonCaption(c.id), c.caption) << "id " << c.id;
}

// The kind leads to an identifier, and the identifier to the image name. Two images serve twice:
// No to all uses btn_no, and Yes to all uses btn_all. Help has a caption and an image but the
// result mrNone, so pressing it gives the dialog no answer.
TEST(BitBtnKind, CaptionResultIdentifierAndImage) {
  const struct {
    TBitBtnKind kind;
    int32_t id;
    const char* caption;
    TModalResult result;
    const char* image;  // null: none
    const char* resultName;
  } cases[] = {
      {bkCustom, idButtonBase, "", mrNone, nullptr, "mrNone"},
      {bkOK, idButtonOK, "&OK", mrOK, "btn_ok", "mrOK"},
      {bkCancel, idButtonCancel, "Cancel", mrCancel, "btn_cancel", "mrCancel"},
      {bkHelp, idButtonHelp, "&Help", mrNone, "btn_help", "mrNone"},
      {bkYes, idButtonYes, "&Yes", mrYes, "btn_yes", "mrYes"},
      {bkNo, idButtonNo, "&No", mrNo, "btn_no", "mrNo"},
      {bkClose, idButtonClose, "&Close", mrClose, "btn_close", "mrClose"},
      {bkAbort, idButtonAbort, "Abort", mrAbort, "btn_abort", "mrAbort"},
      {bkRetry, idButtonRetry, "&Retry", mrRetry, "btn_retry", "mrRetry"},
      {bkIgnore, idButtonIgnore, "&Ignore", mrIgnore, "btn_ignore", "mrIgnore"},
      {bkAll, idButtonAll, "&All", mrAll, "btn_all", "mrAll"},
      {bkNoToAll, idButtonNoToAll, "No to all", mrNoToAll, "btn_no", "mrNoToAll"},
      {bkYesToAll, idButtonYesToAll, "Yes to &All", mrYesToAll, "btn_all", "mrYesToAll"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind);
    // The same identifier is the key for the image checks below, so a wrong one here would make
    // those fail too.
    EXPECT_EQ(BitBtnImages[c.kind], c.id);
    EXPECT_EQ(GetKindCaption(c.kind), c.caption);
    EXPECT_EQ(BitBtnModalResults[c.kind], c.result);
    EXPECT_EQ(GetModalResultName(c.result), c.resultName);
    if (c.image) {
      EXPECT_STREQ(BitBtnResNames[BitBtnImages[c.kind]], c.image);
      const auto glyph = GetLCLDefaultBtnGlyph(c.kind);
      // ASSERT, since the size checks go through the pointer.
      ASSERT_TRUE(glyph);
      EXPECT_EQ(glyph->Width(), 16);
      EXPECT_EQ(glyph->Height(), 16);
    } else {
      // Asked with Contains because indexing a table with an identifier it lacks throws
      // std::out_of_range.
      EXPECT_FALSE(BitBtnResNames.Contains(BitBtnImages[c.kind]));
      EXPECT_EQ(GetLCLDefaultBtnGlyph(c.kind), nullptr);
    }
  }
}

// Results no standard button gives have no name.
TEST(ModalResultName, NoneOutsideTheButtonsResults) {
  // Covers the values just below and just above the range of results, and one far outside it. The
  // answer is an empty name, not an error.
  for (TModalResult mr : {-1, mrLast + 1, 100}) EXPECT_EQ(GetModalResultName(mr), "") << mr;
}

// The one table's rows must not share what tells them apart: a copied row
// would give two buttons one identifier or one place in the custom dialog.
TEST(StandardButtons, EveryButtonKindIdentifierAndPlaceOnce) {
  std::set<int> kinds, ids, places, names;
  for (size_t i = 0; i < StandardButtons.size(); ++i) {
    const TStandardButton& b = StandardButtons[i];
    // Row i must describe the button with value i, so that the enum value can serve directly as an
    // index.
    EXPECT_EQ(b.Button, static_cast<TMsgDlgBtn>(i)) << "rows follow TMsgDlgBtn";
    kinds.insert(b.Kind);
    ids.insert(b.Id);
    places.insert(b.CustomDialogPosition);
    EXPECT_TRUE(b.Caption && b.ImageName && b.StockItem && b.Name) << b.Name;
  }
  // A set drops duplicates, so it is as large as the table only when no two rows share a kind; the
  // identifiers are checked the same way.
  EXPECT_EQ(kinds.size(), StandardButtons.size());
  EXPECT_EQ(ids.size(), StandardButtons.size());
  // Stricter than a count: the places must be exactly 0 to 11, with neither a gap nor a repeat.
  EXPECT_EQ(places, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(kinds.count(bkCustom), 0u);
  // The dialog types follow the same rule, with each row at the index of its enum value.
  for (size_t t = 0; t < DialogTypes.size(); ++t) EXPECT_EQ(DialogTypes[t].Type, static_cast<TMsgDlgType>(t));
}

TEST(DefaultButtonIcon, OnlyIdentifiersOneToTwelveHaveOne) {
  // Identifiers 13 to 15 are Open, Save and Unlock. They have captions but no default icon, so
  // null is a normal answer there.
  for (int32_t id : {-1, 0, 13, 14, 15, 16}) EXPECT_EQ(GetDefaultButtonIcon(id), nullptr) << "id " << id;
  for (int32_t id = idButtonOK; id <= idButtonNoToAll; ++id) EXPECT_NE(GetDefaultButtonIcon(id), nullptr) << id;
}

TEST(DefaultButtonIcon, BitmapCarriesTheImagePixels) {
  // The OK glyph is a check mark: transparent corners, some opaque stroke.
  const auto icon = GetDefaultButtonIcon(idButtonOK);
  ASSERT_TRUE(icon);
  // Alpha is the top byte of the pixel value, so shifting by 24 leaves 0 for fully transparent and
  // 0xFF for fully opaque.
  EXPECT_EQ(icon->GetPixel(0, 0) >> 24, 0u);
  bool opaque = false;
  // One opaque pixel anywhere is enough; the exact drawing may change without breaking the test.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) opaque |= (icon->GetPixel(x, y) >> 24) == 0xFF;
  EXPECT_TRUE(opaque);
}

// Both identifiers lie directly outside the range 1 to 12 that has image names. The cast to void
// discards a result that is not meant to be used.
TEST(TableBounds, ReadingOutsideAnIdentifierTableThrows) {
  EXPECT_THROW((void)BitBtnResNames[0], std::out_of_range);
  EXPECT_THROW((void)BitBtnResNames[13], std::out_of_range);
}

TEST(StockIcons, NamesOfTheToolkitTheme) {
  EXPECT_EQ(GetButtonStockIcon(0), nullptr);
  EXPECT_EQ(GetButtonStockIcon(16), nullptr);
  EXPECT_STREQ(GetButtonStockIcon(idButtonAbort), "gtk-stop");
  // The toolkit's names are a separate choice from the embedded images: Yes to all shares the icon
  // of Yes here but has btn_all there.
  EXPECT_STREQ(GetButtonStockIcon(idButtonYesToAll), "gtk-yes");
  EXPECT_STREQ(GetButtonStockIcon(idButtonNoToAll), "gtk-no");
  EXPECT_STREQ(GetButtonStockIcon(idButtonShield), "gtk-dialog-authentication");
}

// A caption can be reached from the type or from the dialog identifier, and both ways must agree.
// The custom type has neither caption nor image name, and both come back empty.
TEST(DialogType, CaptionsImagesAndIdentifiers) {
  const struct {
    TMsgDlgType type;
    int32_t id;
    const char* caption;
    const char* image;
  } cases[] = {
      {mtWarning, idDialogWarning, "Warning", "dialog_warning"},
      {mtError, idDialogError, "Error", "dialog_error"},
      {mtInformation, idDialogInfo, "Information", "dialog_information"},
      {mtConfirmation, idDialogConfirm, "Confirmation", "dialog_confirmation"},
      {mtCustom, idDialogBase, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    EXPECT_EQ(DialogIds[c.type], c.id);
    EXPECT_EQ(GetMsgDlgTypeCaption(c.type), c.caption);
    EXPECT_EQ(GetDialogCaption(c.id), c.caption);
    EXPECT_EQ(GetMsgDlgTypeImageName(c.type), c.image);
  }
  // An identifier without a caption gives an empty string here, unlike button captions, which fall
  // back to "?".
  EXPECT_EQ(GetDialogCaption(idDialogShield), "");
  EXPECT_EQ(GetDialogCaption(0), "");
}

// Four dialog images of 32 pixels and ten button images of 16. The twelve buttons with an image
// need only ten, as two of them share one.
TEST(EmbeddedImages, AllFourteenArePresentWithSizeAndAlpha) {
  const struct {
    const char* name;
    int size;
  } images[] = {
      {"dialog_warning", 32}, {"dialog_error", 32}, {"dialog_information", 32}, {"dialog_confirmation", 32},
      {"btn_ok", 16},         {"btn_cancel", 16},   {"btn_help", 16},           {"btn_yes", 16},
      {"btn_no", 16},         {"btn_close", 16},    {"btn_abort", 16},          {"btn_retry", 16},
      {"btn_ignore", 16},     {"btn_all", 16},
  };
  for (const auto& image : images) {
    SCOPED_TRACE(image.name);
    // Loading an unknown name throws, so the check comes first and reports the missing image by
    // name.
    ASSERT_TRUE(HasEmbeddedImage(image.name));
    GdkPixbuf* pixbuf = LoadEmbeddedImage(image.name);
    EXPECT_EQ(gdk_pixbuf_get_width(pixbuf), image.size);
    EXPECT_EQ(gdk_pixbuf_get_height(pixbuf), image.size);
    EXPECT_TRUE(gdk_pixbuf_get_has_alpha(pixbuf));
    // Four channels of 8 bits make 4 bytes a pixel, red, green, blue and alpha.
    EXPECT_EQ(gdk_pixbuf_get_n_channels(pixbuf), 4);
    EXPECT_EQ(gdk_pixbuf_get_bits_per_sample(pixbuf), 8);
    // The caller owns the reference it was given and must release it.
    g_object_unref(pixbuf);
  }
}

TEST(EmbeddedImages, UnknownNamesAreNotFound) {
  // Names match exactly: no file extension, no path, and upper case differs from lower case.
  for (const char* name : {"", "btn_nothing", "btn_ok.png", "../btn_ok", "BTN_OK"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(HasEmbeddedImage(name));
    EXPECT_THROW(LoadEmbeddedImage(name), EResNotFound);
  }
}

// Keys are in lower case even where the constant's name is not, and a callback has to compare
// against that form.
TEST_F(ResetStringsAfterTest, TranslationReplacesCurrentValuesByKey) {
  EXPECT_EQ(rsMbOK.Key(), "lclstrconsts.rsmbok");
  EXPECT_EQ(rsMtConfirmation.Key(), "lclstrconsts.rsmtconfirmation");
  // The callback is asked by key. A returned text replaces the current value, and nullopt leaves
  // that string as it is, as Cancel shows below.
  TranslateResourceStrings([](const std::string& key) -> std::optional<std::string> {
    if (key == "lclstrconsts.rsmbok") return "&Bene";
    if (key == "lclstrconsts.rsmtwarning") return "Attenzione";
    if (key == "lclstrconsts.rsmbyestoall") return "";
    return std::nullopt;
  });
  EXPECT_EQ(GetButtonCaption(idButtonOK), "&Bene");
  // Captions by identifier and by kind read the same resource string, so one translation changes
  // both.
  EXPECT_EQ(GetKindCaption(bkOK), "&Bene");
  EXPECT_EQ(GetDialogCaption(idDialogWarning), "Attenzione");
  EXPECT_EQ(GetButtonCaption(idButtonYesToAll), "");  // an empty translation is still a translation
  EXPECT_EQ(GetButtonCaption(idButtonCancel), "Cancel");
  // Translating replaces the current value only. The default stays, which is what allows the reset
  // below to bring "&OK" back.
  EXPECT_EQ(rsMbOK.Default(), "&OK");

  ResetResourceStrings();
  EXPECT_EQ(GetButtonCaption(idButtonOK), "&OK");
  EXPECT_EQ(GetDialogCaption(idDialogWarning), "Warning");
}

}  // namespace
