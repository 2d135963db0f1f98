#include "temp_folder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace racelens::testing {

TempFolder::TempFolder() {
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937_64 random(
        seed() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (;;) {
        const fs::path candidate =
            fs::temp_directory_path() / ("racelens-test-" + std::to_string(random()));
        if (fs::create_directory(candidate)) {
            // The user's alone, as a runtime folder is, whatever the umask:
            // the single-instance lock refuses a folder others can write.
            fs::permissions(candidate, fs::perms::owner_all);
            path_ = (candidate / "").string();
            return;
        }
    }
}

std::string TempFolder::LongPath(size_t length) const {
    if (length < path_.size() + 2) throw std::invalid_argument("no room below the temporary folder");
    // Folder names of at most 100 characters, which every file system takes,
    // shared out evenly.
    const size_t more = length - path_.size();
    const size_t folders = (more + 100) / 101;
    std::string path = path_;
    for (size_t i = 0; i < folders; ++i) {
        const size_t part = more / folders + (i < more % folders ? 1 : 0);
        path += std::string(part - 1, 'd');
        path += path_.back();
    }
    return path;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace racelens::testing
