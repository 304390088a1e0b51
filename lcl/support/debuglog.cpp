// The debug log. Lines go out at GLib's debug level under the library's log
// domain: the default writer prints them only when G_MESSAGES_DEBUG names the
// domain (or "all"), and the debug level is never made fatal by G_DEBUG.
#include "lcl/support/debuglog.h"

#include <glib.h>

namespace {

// The innermost live capture; captures nest like a stack.
TDebugLogCapture* ActiveCapture = nullptr;

}  // namespace

// GLib's default writer sends debug lines to stdout; diagnostics belong on
// stderr.
void SendDiagnosticsToStderr() { g_log_writer_default_set_use_stderr(TRUE); }

void DebugLn(const std::string& line) {
  g_log_structured(DEBUG_LOG_DOMAIN, G_LOG_LEVEL_DEBUG, "MESSAGE", "%s", line.c_str());
  if (ActiveCapture) ActiveCapture->Append(line);
}

TDebugLogCapture::TDebugLogCapture() : FPrevious(ActiveCapture) { ActiveCapture = this; }

TDebugLogCapture::~TDebugLogCapture() { ActiveCapture = FPrevious; }
