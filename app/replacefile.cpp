#include "app/replacefile.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "lcl/support/ownedhandle.h"
#include "lcl/text/utf8text.h"

namespace {

// A rename would put the file in place of a device or pipe that someone
// else relies on: only files and links are ever replaced.
void RefuseSpecialFile(const std::string& path) {
  GStatBuf status;
  if (g_lstat(path.c_str(), &status) != 0) return;  // nothing there yet, or rename will tell
  if (S_ISREG(status.st_mode) || S_ISLNK(status.st_mode)) return;
  throw EFileReplaceError("cannot write \"" + ValidUtf8(path) + "\": not a regular file");
}

// Why a write failed, as ": reason". GLib's message names the new file
// beside the path, which the user never gave; its reason (the system's
// error text) ends the message, after the last colon.
std::string Reason(const GError* error) {
  if (!error || !error->message) return "";
  const std::string message = error->message;
  const size_t colon = message.rfind(": ");
  return ": " + ValidUtf8(colon == std::string::npos ? message : message.substr(colon + 2));
}

}  // namespace

void ReplaceFile(const std::string& path, std::string_view bytes) {
  RefuseSpecialFile(path);
  GError* raw = nullptr;
  const auto flags = static_cast<GFileSetContentsFlags>(G_FILE_SET_CONTENTS_CONSISTENT | G_FILE_SET_CONTENTS_DURABLE);
  if (g_file_set_contents_full(path.c_str(), bytes.data(), static_cast<gssize>(bytes.size()), flags, 0666, &raw))
    return;
  const TGErrorPtr error(raw);
  throw EFileReplaceError("cannot write \"" + ValidUtf8(path) + "\"" + Reason(error.get()));
}
