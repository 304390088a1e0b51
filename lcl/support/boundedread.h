// Reading outside files whole, but never more than a caller can use: a
// device or a huge file is refused instead of filling the memory.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

class EBoundedReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Everything the open descriptor gives until its end. Throws
// EBoundedReadError with the system's reason when reading fails, or when
// there is more than `limit` bytes.
std::string ReadAtMost(int fd, size_t limit);

// Opens the file without waiting for a writer (a pipe in its place) and
// reads it when it is a regular file of at most `limit` bytes.
std::string ReadRegularFile(const std::string& path, size_t limit);
