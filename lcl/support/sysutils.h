// Exception classes of the library.
#pragma once
#include <stdexcept>
#include <string>

// The general exception class; its message is what the user is shown.
class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  std::string Message() const { return what(); }
};

class EResNotFound : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};
