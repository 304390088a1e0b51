// Writing a file the way an editor saves: whatever stood at the path before
// stays untouched until the new contents are complete on disk.
#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

class EFileReplaceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` to a new file beside `path`, syncs it and renames it over
// `path`. A symbolic link at `path` is replaced itself, as rename does; its
// target is left alone. Anything there that is not a regular file or a link
// (a device, a pipe, a directory) is refused. On any failure only the new
// file is removed, and EFileReplaceError says why.
void ReplaceFile(const std::string& path, std::string_view bytes);
