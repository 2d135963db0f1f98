// The one failure the readers raise: a file that cannot be opened or read.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace racelens {

class IoError : public std::runtime_error {
  public:
    IoError(std::string file, std::optional<int64_t> record, std::string osMessage);

    const std::string& file() const { return file_; }
    // The record being read when the failure happened; none for an open.
    const std::optional<int64_t>& record() const { return record_; }
    // The operating system's text for the failure.
    const std::string& osMessage() const { return osMessage_; }

  private:
    std::string file_;
    std::optional<int64_t> record_;
    std::string osMessage_;
};

}  // namespace racelens
