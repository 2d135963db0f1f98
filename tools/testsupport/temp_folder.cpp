#include "temp_folder.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>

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

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace racelens::testing
