// The debug log: captured lines, and what reaches stderr.
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "lcl/support/debuglog.h"

namespace {

TEST(DebugLog, CapturesNestLikeAStack) {
  DebugLn("before any capture");
  TDebugLogCapture outer;
  DebugLn("one");
  {
    TDebugLogCapture inner;
    DebugLn("two");
    EXPECT_EQ(inner.Text(), "two\n");
  }
  DebugLn("three");
  EXPECT_EQ(outer.Text(), "one\nthree\n");
}

// In a child process: writes one line with warnings and criticals made fatal
// (as G_DEBUG=fatal-warnings does), then exits with 1 when the line reached
// stderr and 0 when it did not.
void WriteLineAndReport(const char* messagesDebug) {
  if (messagesDebug)
    g_setenv("G_MESSAGES_DEBUG", messagesDebug, TRUE);
  else
    g_unsetenv("G_MESSAGES_DEBUG");
  g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL));
  std::FILE* sink = std::tmpfile();
  if (!sink || dup2(fileno(sink), STDERR_FILENO) < 0) std::_Exit(2);
  DebugLn("a diagnostic line");
  std::fflush(stderr);
  std::rewind(sink);
  char buffer[4096] = {};
  const size_t n = std::fread(buffer, 1, sizeof buffer - 1, sink);
  std::_Exit(std::string(buffer, n).find("a diagnostic line") != std::string::npos ? 1 : 0);
}

TEST(DebugLogDeathTest, SilentOnStderrUnlessAskedFor) {
  EXPECT_EXIT(WriteLineAndReport(nullptr), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(WriteLineAndReport("other-domain"), testing::ExitedWithCode(0), "");
}

TEST(DebugLogDeathTest, VisibleWhenTheDomainIsAskedForAndNeverFatal) {
  for (const char* domains : {DEBUG_LOG_DOMAIN, "all"})
    EXPECT_EXIT(WriteLineAndReport(domains), testing::ExitedWithCode(1), "") << domains;
}

}  // namespace
