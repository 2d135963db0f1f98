/*
 * Cuts a fuzz input at its markers into file contents and query bytes, and joins such parts again.
 */
#include "fuzz_input.h"

namespace racelens::fuzz {

std::vector<std::string_view> SplitInput(std::string_view input) {
    std::vector<std::string_view> parts;
    while (parts.size() < kFileNames.size()) {
        const size_t at = input.find(kMarker);
        if (at == std::string_view::npos) break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + kMarker.size());
    }
    // An input with two markers gives two files, ten empty views and the rest as query at index
    // 12.
    parts.resize(kFileNames.size());
    parts.push_back(input);
    return parts;
}

std::string JoinInput(const std::vector<std::string>& files, const std::string& query) {
    std::string joined;
    for (const std::string& file : files) {
        joined += file;
        joined += kMarker;
    }
    return joined + query;
}

}  // namespace racelens::fuzz
