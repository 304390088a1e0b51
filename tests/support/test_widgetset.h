// A toolkit layer without a toolkit: widgets are plain records of what the
// library asked of them, nothing is shown and no display is needed. Unit
// tests of the library's own logic run against it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lcl/port/interfacebase.h"

// What the library set on a widget of the test layer.
struct TNativeWidget {
  bool Visible = false;
  bool Enabled = true;
  bool Checked = false;
  bool Focused = false;
  std::string Text;
  TRect Bounds;
  TNativeWidget* Parent = nullptr;
  // Radio items: the hidden item of their group; that one: the box of items.
  TNativeWidget* Group = nullptr;
  std::vector<std::unique_ptr<TNativeWidget>> Children;
};

class TTestWidgetSet : public TWidgetSet {
 public:
  TTestWidgetSet();
  ~TTestWidgetSet() override;

  bool AppInitToolkit() override { return true; }
  const char* AppDisplayName() override { return nullptr; }
  // A modal loop's turn: runs OnHandleMessage, which stands in for the user.
  void AppHandleMessage() override {
    if (OnHandleMessage) OnHandleMessage();
  }
  void AppProcessMessages() override {}
  void AppShowErrorMessage(const TUtf8Text&, const TUtf8Text&) override {}
  GOptionGroup* ToolkitOptionGroup() override;

  TWSControl& WSControl() override;
  TWSButton& WSButton() override;
  TWSLabel& WSLabel() override;
  TWSEdit& WSEdit() override;
  TWSGroupBox& WSGroupBox() override;
  TWSItemGroup& WSItemGroup() override;
  TWSImage& WSImage() override;
  TWSCustomControl& WSCustomControl() override;
  TWSForm& WSForm() override;

  // No theme: the library's fallback colours and font.
  PangoFontDescription* NewDefaultFontDescription() override { return nullptr; }
  int ScreenPixelsPerInch() override { return PixelsPerInch; }
  bool GetWorkArea(TRect& area) override {
    area = TRect{0, 0, 1280, 1024};
    return true;
  }
  const void* ScreenOfSurface(cairo_surface_t*) override { return nullptr; }
  void ClipboardSetText(const TUtf8Text& text) override { Clipboard = text; }
  std::unique_ptr<TWSWindowCapture> StartWindowCapture(TWindowCapturedEvent) override { return nullptr; }

  std::string Clipboard;
  // The screen's resolution; tests may change it.
  int PixelsPerInch = 96;
  std::function<void()> OnHandleMessage;

 private:
  struct TKinds;
  std::unique_ptr<TKinds> FKinds;
};

// The active widgetset, which in a test program is the test layer.
inline TTestWidgetSet& TestWidgetSet() { return static_cast<TTestWidgetSet&>(*WidgetSet); }

// The test layer's widget behind a handle.
inline TNativeWidget& TestWidget(TWidgetHandle handle) { return *handle; }
