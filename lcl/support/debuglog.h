// The component library's debug log: one sink for diagnostic lines.
#pragma once
#include <functional>
#include <string>

// Log domain of every diagnostic line the library writes.
constexpr const char* DEBUG_LOG_DOMAIN = "dialogtest";

// Writes one diagnostic line through GLib's structured logging.
// Called by the library's start-up, before anything is logged.
void SendDiagnosticsToStderr();
void DebugLn(const std::string& line);

// Tests capture the lines written while the returned object lives.
class TDebugLogCapture {
 public:
  TDebugLogCapture();
  ~TDebugLogCapture();
  TDebugLogCapture(const TDebugLogCapture&) = delete;
  TDebugLogCapture& operator=(const TDebugLogCapture&) = delete;
  const std::string& Text() const { return FText; }
  void Append(const std::string& line) { FText += line + "\n"; }

 private:
  TDebugLogCapture* FPrevious;
  std::string FText;
};
