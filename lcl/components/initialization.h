// Start-up and teardown of the component library, in a fixed order. One
// instance lives in main (and in every test and benchmark main) for the
// whole run; nothing of the library works before it or after it.
#pragma once
#include <initializer_list>
#include <memory>

class TApplication;
class TWidgetSet;

class TLibraryInitialization {
 public:
  using TRegistration = void (*)();
  // Sends diagnostics to stderr, installs the toolkit layer the program is
  // linked with and the prompt form, registers the common drawer, creates
  // Application and then runs the program's own registrations (such as its
  // stored form designs).
  explicit TLibraryInitialization(std::initializer_list<TRegistration> registrations = {});
  // Frees Application and its forms first, then the drawers, the designs and
  // the toolkit layer.
  ~TLibraryInitialization();
  TLibraryInitialization(const TLibraryInitialization&) = delete;
  TLibraryInitialization& operator=(const TLibraryInitialization&) = delete;

 private:
  std::unique_ptr<TWidgetSet> FWidgetSet;
  std::unique_ptr<TApplication> FApplication;
};
