/*
 * Joins file, optional record and system message into the what() text, keeping each part
 * separately.
 */
#include "io_error.h"

namespace racelens {

namespace {

std::string Describe(const std::string& file, const std::optional<int64_t>& record,
                     const std::string& osMessage) {
    std::string text = file;
    // Tests presence, not value, so record 0 is named too.
    if (record) text += ", record " + std::to_string(*record);
    text += ": " + osMessage;
    return text;
}

}  // namespace

// The base is initialized first, so Describe reads both strings before they are moved from.
IoError::IoError(std::string file, std::optional<int64_t> record, std::string osMessage)
    : std::runtime_error(Describe(file, record, osMessage)),
      file_(std::move(file)),
      record_(record),
      osMessage_(std::move(osMessage)) {}

}  // namespace racelens
