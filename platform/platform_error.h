// The failure the desktop helpers raise when the operating system refuses a
// service they cannot do without (the shell link object, a lock).
#pragma once

#include <stdexcept>
#include <string>

namespace racelens {

class PlatformError : public std::runtime_error {
  public:
    PlatformError(std::string operation, std::string osMessage)
        : std::runtime_error(operation + ": " + osMessage),
          operation_(std::move(operation)),
          osMessage_(std::move(osMessage)) {}

    // What was being done, e.g. "creating the shell link object".
    const std::string& operation() const { return operation_; }
    // The operating system's text for the failure.
    const std::string& osMessage() const { return osMessage_; }

  private:
    std::string operation_;
    std::string osMessage_;
};

}  // namespace racelens
