// The application object: toolkit start-up, forms, the event loop and the
// last stop for exceptions.
#pragma once
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "lcl/components/classes.h"

class TForm;

using TExceptionEvent = std::function<void(TObject* Sender, const std::exception& E)>;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Binds the library to the toolkit; exits with status 69 (EX_UNAVAILABLE)
  // and a one-line message when no display can be opened.
  void Initialize();
  template <class T>
  void CreateForm(T*& Reference) {
    Reference = nullptr;
    T* form = new T(this);  // owned by the application from here on
    Reference = form;
    if (!FMainForm) FMainForm = form;
  }
  // Shows the main form and dispatches events until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Dispatches the events waiting now, without blocking.
  void ProcessMessages();

  TForm* MainForm() const { return FMainForm; }
  std::string Title;
  // The program file's name without directory and extension.
  std::string ExeBaseName() const;
  // The title, or the program file's name when no title is set.
  std::string ApplicationName() const { return Title.empty() ? ExeBaseName() : Title; }

  // The connection to the display is gone (`what` names it): no dialog can
  // be answered any more. Says so in one line and ends the process at once
  // with status 74 (EX_IOERR), which no modal result shares; nothing that
  // would talk to the lost display runs.
  [[noreturn]] void ConnectionLost(const std::string& what);

  // An exception that escaped an event handler: OnException when set,
  // otherwise an error message shown to the user.
  void HandleException(const std::exception& E);
  TExceptionEvent OnException;

  // Frees the component once the event loop regains control.
  void ReleaseComponent(TComponent* c);
  // Whether the component is queued for release and not yet freed.
  bool IsReleasePending(const TComponent* c) const;
  void FormDestroyed(TForm* f);

 private:
  struct TReleased {
    TComponent* Component;
    TLiveness Alive;
  };
  void FreeReleased();
  void ShowExceptionMessage(const std::string& message);

  TForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::vector<TReleased> FReleased;
};

extern TApplication* Application;
