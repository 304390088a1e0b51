// The stored design of the main window: its components in creation order
// (which is the Tab order) with their properties in the order they are read.
#include <glib.h>

#include <deque>
#include <utility>

#include "app/dialogtestform.h"
#include "lcl/components/formdesigns.h"
#include "lcl/controls/buttons.h"
#include "lcl/controls/extctrls.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/customdrawncontrols.h"
#include "lcl/support/sysutils.h"
#include "lcl/text/accelerators.h"
#include "lcl/text/resstrings.h"

namespace {

// The items are named as the vocabulary names their type and button.
std::vector<std::string> DialogTypeItems() {
  std::vector<std::string> items;
  for (TMsgDlgType t : MtList) items.emplace_back(DialogTypes[t].Name);
  return items;
}

std::vector<std::string> DialogButtonItems() {
  std::vector<std::string> items;
  for (TMsgDlgBtn b : BtnList) items.emplace_back(StandardButton(b).Name);
  return items;
}

// The one item of the check box's state.
std::vector<std::string> CheckBoxStateItems() { return {"Ticked"}; }

// The window's texts are translatable under keys that name the form, the
// component and the property ("tdialogtest.gbcaption.caption"; an item
// adds its English name: "tdialogtest.rgdlgtype.items.warning"). The
// window's title and the result labels are no words to translate, and
// "LazMsg" is a name.
constexpr const char* DesignKeyPrefix = "tdialogtest.";

struct TDesignText {
  const char* Component;
  const char* Property;
  const char* English;
};
constexpr TDesignText DesignTexts[] = {
    {"rgDlgType", "Caption", "Dialog Type"},
    {"cgButtons", "Caption", "Dialog Buttons"},
    {"gbCaption", "Caption", "Caption and Text"},
    {"edText", "Text", StartMessageText},
    {"btnMsg", "Caption", "Message"},
    // What a listener hears after each Close button's caption, to tell the
    // two apart.
    {"BitBtn2", "AccessibleName", "the toolkit's button"},
    {"CDButton1", "AccessibleName", "drawn by the tool"},
    // The options of the two dialogs: short captions above their fields.
    {"gbOptions", "Caption", "Dialog Options"},
    {"lbLabelButton", "Caption", "Button"},
    {"lbLabel", "Caption", "Its label"},
    {"lbDefault", "Caption", "Default"},
    {"lbEscape", "Caption", "Escape"},
    // One caption above the timeout's two fields, each named on its own.
    {"lbTimeout", "Caption", "Timeout (s), answer"},
    {"edTimeout", "AccessibleName", "Timeout in seconds"},
    {"edTimeoutButton", "AccessibleName", "Button answering at the timeout"},
    {"lbDetails", "Caption", "Details"},
    {"lbCheckBox", "Caption", "Check box"},
};

std::string DesignKey(const std::string& component, const std::string& property) {
  std::string key = DesignKeyPrefix + component + "." + property;
  for (char& c : key) c = g_ascii_tolower(c);
  return key;
}

// Made while the program starts, before the catalogues are applied.
std::deque<TResourceString>& TranslatableTexts() {
  static std::deque<TResourceString> texts;
  return texts;
}

void MakeTranslatableTexts() {
  std::deque<TResourceString>& texts = TranslatableTexts();
  if (!texts.empty()) return;
  for (const TDesignText& t : DesignTexts)
    texts.emplace_back(TResourceKey{DesignKey(t.Component, t.Property)}, t.English);
  for (const auto& [component, items] : {std::pair{"rgDlgType", DialogTypeItems()},
                                         {"cgButtons", DialogButtonItems()},
                                         {"cgCheckBoxState", CheckBoxStateItems()}})
    for (const std::string& item : items)
      texts.emplace_back(TResourceKey{DesignKey(component, "Items." + item)}, item.c_str());
}

// The current text of a design property.
const std::string& Translated(const std::string& component, const std::string& property) {
  const std::string key = DesignKey(component, property);
  for (const TResourceString& text : TranslatableTexts())
    if (text.Key() == key) return text.Value();
  throw EResNotFound("No design text " + key);
}

std::vector<std::string> TranslatedItems(const std::string& component, const std::vector<std::string>& names) {
  std::vector<std::string> items;
  for (const std::string& name : names) items.push_back(Translated(component, "Items." + name));
  return items;
}

// Twelve items, each unchecked (bit 0 clear) and enabled (bit 1 set).
std::vector<uint8_t> CheckGroupItemState() {
  std::vector<uint8_t> data = {12, 0, 0, 0};
  data.insert(data.end(), 12, 2);
  return data;
}

template <class T>
T* Place(TForm& owner, TWinControl* parent, const char* name, int l, int t, int w, int h) {
  T* c = new T(&owner);  // owned by the form
  c->SetName(name);
  c->SetBounds(l, t, w, h);
  c->SetParent(parent);
  return c;
}

// The caption as shown, then what sets this button apart.
void NameApart(TControl& button, const std::string& caption) {
  button.SetAccessibleName(DeleteAmpersands(caption) + ", " + Translated(button.Name(), "AccessibleName"));
}

// The options' grid inside their group: four columns, each cell a caption
// above its field.
constexpr int OptionColumn = 63, OptionGap = 6, OptionRow = 46, OptionCaptionHeight = 18, OptionFieldHeight = 25;
constexpr int OptionLeft(int column) { return OptionGap + column * (OptionColumn + OptionGap); }
constexpr int OptionWidth(int columns) { return columns * OptionColumn + (columns - 1) * OptionGap; }
constexpr int OptionTop(int row) { return 2 + row * OptionRow; }

TLabel* PlaceOptionCaption(TDialogTest& form, const char* name, int row, int column, int columns) {
  auto* label = Place<TLabel>(form, form.gbOptions, name, OptionLeft(column), OptionTop(row), OptionWidth(columns),
                              OptionCaptionHeight);
  label->SetCaption(Translated(name, "Caption"));
  return label;
}

TEdit* PlaceOptionField(TDialogTest& form, const char* name, int row, int column, int columns,
                        const std::string& accessibleName) {
  auto* edit = Place<TEdit>(form, form.gbOptions, name, OptionLeft(column), OptionTop(row) + OptionCaptionHeight,
                            OptionWidth(columns), OptionFieldHeight);
  edit->SetAccessibleName(DeleteAmpersands(accessibleName));
  return edit;
}

// A field with its caption above it, named by that caption.
TEdit* PlaceOption(TDialogTest& form, const char* caption, const char* name, int row, int column, int columns) {
  const TLabel* label = PlaceOptionCaption(form, caption, row, column, columns);
  return PlaceOptionField(form, name, row, column, columns, label->Caption());
}

// Read after the designed controls, whose places and Tab order it keeps:
// the group goes in the Tab order after "LazMsg", as it is read, and its
// fields by rows.
void ReadOptionsDesign(TDialogTest& form) {
  form.gbOptions = Place<TGroupBox>(form, &form, "gbOptions", 216, 262, 288, 212);
  form.gbOptions->SetCaption(Translated("gbOptions", "Caption"));
  form.gbOptions->SetTabOrder(5);
  form.edLabelButton = PlaceOption(form, "lbLabelButton", "edLabelButton", 0, 0, 1);
  form.edLabel = PlaceOption(form, "lbLabel", "edLabel", 0, 1, 3);
  form.edDefault = PlaceOption(form, "lbDefault", "edDefault", 1, 0, 1);
  form.edEscape = PlaceOption(form, "lbEscape", "edEscape", 1, 1, 1);
  PlaceOptionCaption(form, "lbTimeout", 1, 2, 2);
  form.edTimeout = PlaceOptionField(form, "edTimeout", 1, 2, 1, Translated("edTimeout", "AccessibleName"));
  form.edTimeoutButton =
      PlaceOptionField(form, "edTimeoutButton", 1, 3, 1, Translated("edTimeoutButton", "AccessibleName"));
  form.edDetails = PlaceOption(form, "lbDetails", "edDetails", 2, 0, 4);
  form.edCheckBox = PlaceOption(form, "lbCheckBox", "edCheckBox", 3, 0, 2);
  form.cgCheckBoxState = Place<TCheckGroup>(form, form.gbOptions, "cgCheckBoxState", OptionLeft(2), OptionTop(3),
                                            OptionWidth(2), OptionCaptionHeight + OptionFieldHeight);
  form.cgCheckBoxState->SetItems(TranslatedItems("cgCheckBoxState", CheckBoxStateItems()));
}

void ReadDialogTestDesign(TForm& f) {
  auto& form = static_cast<TDialogTest&>(f);
  form.SetName("DialogTest");
  form.SetBounds(349, 317, 640, 480);
  form.SetCaption(AppTitle);
  form.SetPosition(poDesigned);

  form.rgDlgType = Place<TRadioGroup>(form, &form, "rgDlgType", 8, 8, 185, 140);
  form.rgDlgType->SetCaption(Translated("rgDlgType", "Caption"));
  form.rgDlgType->SetItems(TranslatedItems("rgDlgType", DialogTypeItems()));
  form.rgDlgType->SetTabOrder(0);

  form.cgButtons = Place<TCheckGroup>(form, &form, "cgButtons", 16, 152, 185, 280);
  form.cgButtons->SetCaption(Translated("cgButtons", "Caption"));
  form.cgButtons->SetItems(TranslatedItems("cgButtons", DialogButtonItems()));
  form.cgButtons->ReadItemState(CheckGroupItemState());
  form.cgButtons->SetTabOrder(1);

  form.gbCaption = Place<TGroupBox>(form, &form, "gbCaption", 216, 16, 393, 120);
  form.gbCaption->SetCaption(Translated("gbCaption", "Caption"));
  form.gbCaption->SetTabOrder(2);

  form.edCaption = Place<TEdit>(form, form.gbCaption, "edCaption", 12, 7, 360, 25);
  form.edCaption->SetTabOrder(0);
  form.edCaption->SetAccessibleName("Caption");
  form.edText = Place<TEdit>(form, form.gbCaption, "edText", 12, 53, 360, 25);
  form.edText->SetText(Translated("edText", "Text"));
  form.edText->SetTabOrder(1);
  form.edText->SetAccessibleName("Text");

  form.btnMsg = Place<TButton>(form, &form, "btnMsg", 233, 190, 75, 25);
  form.btnMsg->SetCaption(Translated("btnMsg", "Caption"));
  form.btnMsg->SetTabOrder(3);
  form.btnMsg->OnClick = form.MethodAddress("btnMsgClick");

  form.btnLaz = Place<TButton>(form, &form, "btnLaz", 235, 232, 75, 25);
  form.btnLaz->SetCaption("LazMsg");
  form.btnLaz->SetTabOrder(4);
  form.btnLaz->OnClick = form.MethodAddress("btnLazClick");

  form.Label1 = Place<TLabel>(form, &form, "Label1", 335, 196, 28, 17);
  form.Label1->SetCaption("mr=");
  form.Label2 = Place<TLabel>(form, &form, "Label2", 335, 232, 28, 17);
  form.Label2->SetCaption("mr=");
  // A screen reader is on the button that opened the dialog when the answer
  // appears here: it must hear it without going to look.
  form.Label1->SetAccessibleLive(TAccessibleLive::Polite);
  form.Label2->SetAccessibleLive(TAccessibleLive::Polite);

  form.BitBtn2 = Place<TBitBtn>(form, &form, "BitBtn2", 536, 416, 75, 30);
  form.BitBtn2->SetCaptionIsKindDefault(true);
  form.BitBtn2->SetKind(bkClose);
  form.BitBtn2->SetModalResult(mrClose);
  form.BitBtn2->SetTabOrder(5);
  // Its caption comes from its kind once the design is read.
  NameApart(*form.BitBtn2, GetKindCaption(form.BitBtn2->Kind()));

  // The kind comes after the stored caption and image and replaces both.
  form.CDButton1 = TCDControl::Create<TCDButton>(&form);
  form.CDButton1->SetName("CDButton1");
  form.CDButton1->SetParent(&form);
  form.CDButton1->SetBounds(537, 369, 75, 25);
  form.CDButton1->SetCaption("Chiudi");
  form.CDButton1->SetDrawStyle(dsDefault);
  TBitmap storedGlyph;
  storedGlyph.LoadFromResourceName("design_cdbutton1");
  form.CDButton1->SetGlyph(&storedGlyph);
  form.CDButton1->SetKind(bkClose);
  form.CDButton1->SetModalResult(mrClose);
  form.CDButton1->SetTabOrder(6);
  form.CDButton1->SetTabStop(true);
  NameApart(*form.CDButton1, form.CDButton1->Caption());

  ReadOptionsDesign(form);
}

}  // namespace

const std::string& StartMessage() { return Translated("edText", "Text"); }

std::string ButtonItemCaption(TMsgDlgBtn button) {
  return Translated("cgButtons", std::string("Items.") + StandardButton(button).Name);
}

void RegisterDialogTestDesign() {
  MakeTranslatableTexts();
  RegisterFormDesign("TDialogTest", ReadDialogTestDesign);
}
