// Drives the toolkit's native message dialog from inside its own modal loop:
// finds it among the top-level windows, reads it and answers it the way a
// user would (a click, Enter, Escape or the window's close control).
#pragma once
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

// The message dialog that is on screen now, or null.
GtkWidget* FindShownMessageDialog();

// What one button of the dialog's action area shows.
struct TDialogButtonInfo {
  std::string Label;  // the stock id for a stock button
  bool IsStockItem = false;
  bool UseUnderline = false;
  int ModalResult = 0;  // "modal_result" object data
  gint Response = 0;
  bool IsDefault = false;  // the window's default widget (not just focused)
  int X = 0;               // left edge within the dialog
};

// The action area's buttons in the order the container lists them.
std::vector<TDialogButtonInfo> DialogButtons(GtkWidget* dialog);
GtkWidget* DialogButtonWithModalResult(GtkWidget* dialog, int id);
int DialogModalResult(GtkWidget* dialog);
std::string DialogMessageText(GtkWidget* dialog);
std::string DialogTitle(GtkWidget* dialog);
GtkMessageType DialogMessageType(GtkWidget* dialog);

// User actions.
void ClickButtonWithModalResult(GtkWidget* dialog, int id);
void PressEnter(GtkWidget* dialog);
void PressEscape(GtkWidget* dialog);
void ClickCloseBox(GtkWidget* dialog);

// Runs `steps` one per poll once a message dialog is shown, while `run`
// (which shows the dialog modally) is running. A dialog still open a while
// after the last step is ended with GTK_RESPONSE_NONE and counts as stuck.
class TMessageDialogScript {
 public:
  using TStep = std::function<void(GtkWidget* dialog)>;
  explicit TMessageDialogScript(std::vector<TStep> steps, int timeoutMs = 5000);
  ~TMessageDialogScript();
  TMessageDialogScript(const TMessageDialogScript&) = delete;
  TMessageDialogScript& operator=(const TMessageDialogScript&) = delete;

  bool AllStepsRan() const { return FNext == FSteps.size(); }
  bool Stuck() const { return FStuck; }

 private:
  static gboolean Poll(gpointer self);
  std::vector<TStep> FSteps;
  size_t FNext = 0;
  gint64 FDeadline;
  unsigned FSource = 0;
  bool FStuck = false;
};
