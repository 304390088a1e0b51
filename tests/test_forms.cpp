// Component ownership, form life cycle, modal loops and stored designs.
// Xlib's macros (None, Bool) break the test framework's own headers, which
// therefore come first.
// clang-format off
#include <gtest/gtest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
// clang-format on

#include <memory>
#include <stdexcept>

#include "lcl/components/application.h"
#include "lcl/components/formdesigns.h"
#include "lcl/components/forms.h"
#include "lcl/controls/stdctrls.h"
#include "lcl/interfaces/gtk2-gtk3/gtkhandles.h"
#include "lcl/support/sysutils.h"
#include "support/gdk_input.h"
#include "support/modal_helper.h"

namespace {

// Collects one "name:caption" entry per Loaded call of a logging button. The log lasts for the
// whole program, so a test clears it before building the form it looks at.
std::vector<std::string>& LoadLog() {
  static std::vector<std::string> log;
  return log;
}

class TLoggingButton : public TButton {
 public:
  using TButton::TButton;
  // Recorded after the inherited step. The caption in the entry shows that the design had set its
  // properties before Loaded ran.
  void Loaded() override {
    TButton::Loaded();
    LoadLog().push_back(Name() + ":" + Caption().str());
  }
};

class TDesignedForm : public TForm {
 public:
  // The design is read in this constructor's body and not in TForm's, because the button pointers
  // get their null defaults only after TForm is built; set earlier, they would be wiped again.
  explicit TDesignedForm(TComponent* AOwner) : TForm(AOwner) { InitInheritedComponent(); }
  TLoggingButton* First = nullptr;
  TLoggingButton* Second = nullptr;
};

class TUndesignedForm : public TForm {
 public:
  explicit TUndesignedForm(TComponent* AOwner) : TForm(AOwner) { InitInheritedComponent(); }
  // Passes the number on to TForm and reads no design, so this way works for a class that has
  // none.
  TUndesignedForm(TComponent* AOwner, int Num) : TForm(AOwner, Num) {}
};

// Runs during static initialisation, before main and so before a test can build the form. The
// comma expression only gives the call a value to initialise the constant with.
const bool DesignRegistered = (RegisterFormDesign("TDesignedForm",
                                                  [](TForm& f) {
                                                    // The cast holds because the design is registered
                                                    // under this very class's name.
                                                    auto& form = static_cast<TDesignedForm&>(f);
                                                    form.SetCaption("Designed");
                                                    // The form as owner frees the button, and SetParent
                                                    // places it on the form. The order of creation also
                                                    // decides the order of the Loaded calls and of the
                                                    // tab stops.
                                                    form.First = new TLoggingButton(&form);
                                                    form.First->SetName("First");
                                                    form.First->SetParent(&form);
                                                    form.First->SetCaption("one");
                                                    form.Second = new TLoggingButton(&form);
                                                    form.Second->SetName("Second");
                                                    form.Second->SetParent(&form);
                                                    form.Second->SetCaption("two");
                                                  }),
                               true);

// Switches the global requirement on for one scope. The destructor resets it on an early return or
// an exception as well, so forms in later tests aren't affected.
struct RequireDesign {
  RequireDesign() { RequireDerivedFormResource = true; }
  ~RequireDesign() { RequireDerivedFormResource = false; }
};

}  // namespace

TEST(Components, OwnerFreesOwnedInReverseOrderAndChildLeavesOwner) {
  // Declared outside the block below because the components still write to it while their owner is
  // being destroyed.
  std::vector<std::string> destroyed;
  struct TNoisy : TComponent {
    TNoisy(TComponent* o, std::string n, std::vector<std::string>& log) : TComponent(o), FLog(log) { SetName(n); }
    // The name is still readable here, since the TComponent part is destroyed after this body.
    ~TNoisy() override { FLog.push_back(Name()); }
    std::vector<std::string>& FLog;
  };
  {
    TComponent owner(nullptr);
    new TNoisy(&owner, "a", destroyed);
    auto* b = new TNoisy(&owner, "b", destroyed);
    new TNoisy(&owner, "c", destroyed);
    // An owned component may be deleted by hand: it leaves the owner's list, so the owner doesn't
    // free it a second time. The log then reads b, followed by the rest in reverse, c and a.
    delete b;
    EXPECT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.FindComponent("b"), nullptr);
  }
  EXPECT_EQ(destroyed, (std::vector<std::string>{"b", "c", "a"}));
}

TEST(Controls, DestroyingParentKeepsChildrenOwnedElsewhere) {
  TForm form(nullptr, 0);
  auto* box = new TGroupBox(&form);
  box->SetParent(&form);
  TComponent otherOwner(nullptr);
  // Owner and parent differ here: otherOwner frees the edit, the box merely holds it. Deleting the
  // box must clear the edit's parent and leave the edit alive.
  auto* edit = new TEdit(&otherOwner);
  edit->SetParent(box);
  EXPECT_EQ(box->ControlCount(), 1);
  delete box;
  EXPECT_EQ(edit->Parent(), nullptr);
  EXPECT_EQ(otherOwner.ComponentCount(), 1);
}

TEST(Controls, TabOrderFollowsCreationAndCanBeMoved) {
  TForm form(nullptr, 0);
  auto* a = new TButton(&form);
  a->SetParent(&form);
  auto* b = new TButton(&form);
  b->SetParent(&form);
  auto* c = new TEdit(&form);
  c->SetParent(&form);
  EXPECT_EQ(a->TabOrder(), 0);
  EXPECT_EQ(c->TabOrder(), 2);
  // Moving the last control to the front pushes the others back by one: a goes from 0 to 1.
  c->SetTabOrder(0);
  EXPECT_EQ(c->TabOrder(), 0);
  EXPECT_EQ(a->TabOrder(), 1);
}

TEST(Controls, MinimumSizeRaisesAtOnceAndWidgetSizeIsClamped) {
  TForm form(nullptr, 0);
  auto* b = new TButton(&form);
  b->SetBounds(0, 0, 40, 10);
  // A new minimum applies at once, so the width goes from 40 to 75 without another SetBounds.
  b->Constraints().SetMinWidth(75);
  b->Constraints().SetMinHeight(25);
  EXPECT_EQ(b->Width(), 75);
  EXPECT_EQ(b->Height(), 25);
  b->SetWidth(50);
  EXPECT_EQ(b->Width(), 75);
  // Sizes are cut to a largest extent as well, not only raised to the minimum.
  b->SetWidth(100000);
  EXPECT_EQ(b->Width(), MAX_CONTROL_EXTENT);
}

TEST(Forms, StoredDesignIsReadAndLoadedRunsInCreationOrder) {
  LoadLog().clear();
  TDesignedForm form(nullptr);
  ASSERT_NE(form.First, nullptr);
  EXPECT_EQ(form.Caption(), "Designed");
  EXPECT_FALSE(form.IsLoading());
  EXPECT_FALSE(form.First->IsLoading());
  // One entry per button shows that Loaded ran just once for each.
  EXPECT_EQ(LoadLog(), (std::vector<std::string>{"First:one", "Second:two"}));
  EXPECT_EQ(form.First->TabOrder(), 0);
  EXPECT_EQ(form.Second->TabOrder(), 1);
}

TEST(Forms, FormWithoutDesignFailsWhenDesignsAreRequired) {
  RequireDesign require;
  TComponent owner(nullptr);
  try {
    TUndesignedForm form(&owner);
    FAIL() << "no exception";
  } catch (const EResNotFound& e) {
    EXPECT_STREQ(e.what(),
                 "Form resource TUndesignedForm not found. For resourceless forms CreateNew constructor "
                 "must be used. See the global variable RequireDerivedFormResource.");
  }
  // The exception leaves the form's constructor, so only its finished base parts are destroyed.
  // That has to be enough to take it off the owner's list.
  EXPECT_EQ(owner.ComponentCount(), 0) << "the failed form left its owner";
  TUndesignedForm made(&owner, 0);
  EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST(Forms, ShowModalRunsUntilModalResultAndHides) {
  TForm form(nullptr, 0);
  bool sawModalState = false;
  // Set up before ShowModal, which blocks: the answer has to be given from inside the modal loop.
  TModalAnswer answer(WhenModal(&form), [&] {
    sawModalState = (form.FormState() & fsModal) != 0;
    form.SetModalResult(mrRetry);
  });
  EXPECT_EQ(form.ShowModal(), mrRetry);
  EXPECT_TRUE(sawModalState);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.FormState() & fsModal);
}

// Where no window manager takes activation requests, a modal form takes
// the X focus itself once the server has mapped it. One gone before that
// asks for nothing: the request would fail on the unmapped window, and an X
// error ends the program.
Window XFocus() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), &focus, &revert);
  return focus;
}

TEST(Forms, AModalFormTakesTheFocusOnceMappedAndNotWhenGoneBefore) {
  {
    TForm form(nullptr, 0);
    bool focused = false;
    // The focus comes from the X server some time after the window is shown, so it is waited for
    // and not read once.
    TModalAnswer answer(WhenModal(&form), [&] {
      focused = WaitFor([&] { return XFocus() == GDK_WINDOW_XID(GtkOf(form.Widget())->window); });
      form.SetModalResult(mrOK);
    });
    EXPECT_EQ(form.ShowModal(), mrOK);
    EXPECT_TRUE(focused);
  }
  TForm form(nullptr, 0);
  // Ends the dialog while it is still being shown, before the server has mapped the window.
  form.OnShow = [&](TObject*) { form.SetModalResult(mrCancel); };
  EXPECT_EQ(form.ShowModal(), mrCancel);
  for (int i = 0; i < 3; ++i) {  // the map and unmap events arrive, and any error with them
    // The round trip makes the server handle what was sent so far; ProcessEvents then works
    // through the replies. Handling them can send new requests, so it is repeated.
    gdk_display_sync(gdk_display_get_default());
    ProcessEvents();
  }
  EXPECT_NE(XFocus(), GDK_WINDOW_XID(GtkOf(form.Widget())->window));
}

// A window manager that redirects maps but takes no activation requests:
// the focus comes once the manager has mapped the window, and asking for it
// earlier would be an X error.
class TRedirectingManager {
 public:
  // Needs its own connection: X redirects a map request only if another client has selected for
  // it, so GDK's connection could not intercept its own windows.
  TRedirectingManager() : FDisplay(XOpenDisplay(DisplayString(GDK_DISPLAY_XDISPLAY(gdk_display_get_default())))) {
    // X grants this selection on the root window to one client at a time, so it fails while a real
    // window manager is running.
    XSelectInput(FDisplay, DefaultRootWindow(FDisplay), SubstructureRedirectMask);
    XSync(FDisplay, False);
  }
  // Closing the connection ends the selection, and windows are mapped directly again.
  ~TRedirectingManager() { XCloseDisplay(FDisplay); }
  TRedirectingManager(const TRedirectingManager&) = delete;
  TRedirectingManager& operator=(const TRedirectingManager&) = delete;

  // Maps what was asked to be mapped; answers how many windows that was.
  int MapRequested() {
    int mapped = 0;
    // XPending doesn't wait, so the call returns at once when nothing was asked and can be polled.
    while (XPending(FDisplay)) {
      XEvent event;
      XNextEvent(FDisplay, &event);
      if (event.type != MapRequest) continue;
      // Coming from the client that holds the redirection, this request isn't redirected again but
      // carried out.
      XMapWindow(FDisplay, event.xmaprequest.window);
      ++mapped;
    }
    XFlush(FDisplay);
    return mapped;
  }

 private:
  Display* FDisplay;
};

TEST(Forms, UnderAManagerThatRedirectsMapsAModalFormTakesTheFocusOnceMapped) {
  // Declared before the form, so it is in place when the form asks to be mapped and goes after it.
  TRedirectingManager manager;
  TForm form(nullptr, 0);
  int mapped = 0;
  bool focused = false;
  TModalAnswer answer(WhenModal(&form), [&] {
    focused = WaitFor([&] {
      // Each poll first plays the manager's part, then looks at the focus; without the mapping the
      // wait could not succeed. The sum ends at 1 because the form asks once.
      mapped += manager.MapRequested();
      return XFocus() == GDK_WINDOW_XID(GtkOf(form.Widget())->window);
    });
    form.SetModalResult(mrOK);
  });
  EXPECT_EQ(form.ShowModal(), mrOK);
  EXPECT_EQ(mapped, 1);
  EXPECT_TRUE(focused);
}

TEST(Forms, CloseAndCloseBoxEndModalLoopWithCancel) {
  struct Case {
    const char* name;
    std::function<void(TForm&)> close;
  } cases[] = {
      {"Close", [](TForm& f) { f.Close(); }},
      {"close box",
       [](TForm& f) {
         GdkEvent* ev = gdk_event_new(GDK_DELETE);
         // The event owns a reference to its window, which gdk_event_free gives back. Without the
         // extra one here the form's window would lose a reference it still needs.
         ev->any.window = GDK_WINDOW(g_object_ref(GtkOf(f.Widget())->window));
         gtk_main_do_event(ev);
         gdk_event_free(ev);
       }},
  };
  for (const Case& c : cases) {
    TForm form(nullptr, 0);
    TModalAnswer answer(WhenModal(&form), [&] { c.close(form); });
    EXPECT_EQ(form.ShowModal(), mrCancel) << c.name;
  }
}

TEST(Forms, CloseQueryCanRefuse) {
  TForm form(nullptr, 0);
  form.OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
  int attempts = 0;
  TModalAnswer answer(WhenModal(&form), [&] {
    // The refused close leaves the loop running, so the explicit result on the last line of the
    // step ends it with mrOK.
    form.Close();
    attempts++;
    form.SetModalResult(mrOK);
  });
  EXPECT_EQ(form.ShowModal(), mrOK);
  EXPECT_EQ(attempts, 1);
}

TEST(Forms, ReleaseFreesOnceTheEventLoopRegainsControl) {
  // Must be on the heap, as Release deletes it.
  auto* form = new TForm(Application, 0);  // owned by the application
  bool destroyed = false;
  struct TWatch : TComponent {
    TWatch(TComponent* o, bool& flag) : TComponent(o), FFlag(flag) {}
    ~TWatch() override { FFlag = true; }
    bool& FFlag;
  };
  // Owned by the form, so its destructor reports the moment the form is freed. The form pointer
  // must not be used after that.
  new TWatch(form, destroyed);
  form->Release();
  EXPECT_FALSE(destroyed);
  EXPECT_TRUE(Application->IsReleasePending(form));
  EXPECT_TRUE(WaitFor([&] { return destroyed; }));
}

TEST(Forms, ButtonModalResultEndsModalLoop) {
  TForm form(nullptr, 0);
  auto* b = new TButton(&form);
  b->SetParent(&form);
  b->SetModalResult(mrYes);
  int clicks = 0;
  b->OnClick = [&](TObject*) { clicks++; };
  // Emits GTK's own clicked signal, so the whole path from the widget to OnClick and the modal
  // result is covered.
  TModalAnswer answer(WhenModal(&form), [&] { gtk_button_clicked(GTK_BUTTON(GtkOf(b->Widget()))); });
  EXPECT_EQ(form.ShowModal(), mrYes);
  EXPECT_EQ(clicks, 1);
}

TEST(Application, ExceptionFromHandlerReachesApplicationAndLoopGoesOn) {
  TForm form(nullptr, 0);
  auto* b = new TButton(&form);
  b->SetParent(&form);
  // The exception must not travel through GTK's C code. It is caught on the way and handed to
  // OnException, and the step goes on to set the modal result.
  b->OnClick = [](TObject*) { throw Exception("boom"); };
  std::string seen;
  Application->OnException = [&](TObject*, const std::exception& e) { seen = e.what(); };
  TModalAnswer answer(WhenModal(&form), [&] {
    gtk_button_clicked(GTK_BUTTON(GtkOf(b->Widget())));
    form.SetModalResult(mrOK);
  });
  EXPECT_EQ(form.ShowModal(), mrOK);
  // The handler refers to a local variable, and Application outlives the test.
  Application->OnException = nullptr;
  EXPECT_EQ(seen, "boom");
}

TEST(Application, NameIsTitleOrProgramFileName) {
  // With no title set the name comes from the executable, so this line depends on the test program
  // being called test_forms.
  EXPECT_EQ(Application->ApplicationName(), "test_forms");
  Application->Title = "Tool";
  EXPECT_EQ(Application->ApplicationName(), "Tool");
  // The title is shared state: left set, it would stand in for the program name from then on.
  Application->Title.clear();
}
