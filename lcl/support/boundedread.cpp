/*
 * Reads a descriptor or a regular file whole into a string, up to a byte limit. ReadRegularFile
 * checks type and size first, then leaves the reading to ReadAtMost. That one counts the bytes
 * again as they arrive, since a file can grow after fstat.
 */
#include "lcl/support/boundedread.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "lcl/support/scopeguard.h"

namespace {

std::string SizeText(size_t bytes) {
  // 2097152 gives "2 MiB", 1000 gives "1000 bytes".
  return bytes % (1024 * 1024) == 0 ? std::to_string(bytes / (1024 * 1024)) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

std::string ReadAtMost(int fd, size_t limit) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EBoundedReadError(g_strerror(errno));
    if (n == 0) return bytes;
    // Checked before appending, so the result never exceeds the limit; exactly the limit is
    // accepted.
    if (bytes.size() + static_cast<size_t>(n) > limit) throw EBoundedReadError("larger than " + SizeText(limit));
    bytes.append(buffer, static_cast<size_t>(n));
  }
}

std::string ReadRegularFile(const std::string& path, size_t limit) {
  const int fd = g_open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0);
  if (fd < 0) throw EBoundedReadError(g_strerror(errno));
  // Closes the descriptor on every way out below, throws included.
  const TScopeGuard closeFile([fd] { g_close(fd, nullptr); });
  GStatBuf status;
  if (fstat(fd, &status) != 0) throw EBoundedReadError(g_strerror(errno));
  if (!S_ISREG(status.st_mode)) throw EBoundedReadError("not a regular file");
  if (static_cast<unsigned long long>(status.st_size) > limit)
    throw EBoundedReadError("larger than " + SizeText(limit));
  return ReadAtMost(fd, limit);
}
