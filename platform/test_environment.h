// Test support: a profile, a desktop, a runtime and a configuration folder
// of the test's own below root, made and set in the environment for the
// object's life (USERPROFILE, XDG_DESKTOP_DIR, XDG_RUNTIME_DIR,
// XDG_CONFIG_HOME, and on Windows LOCALAPPDATA for the settings), so that a
// program under test touches none of the user's files, shortcuts, settings
// or single-instance locks. What was set before is put back.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scoped_variable.h"

namespace racelens::testing {

class TestEnvironment {
  public:
    // root: a folder path ending in its separator, such as a TempFolder's.
    explicit TestEnvironment(const std::string& root)
        : profile(root + "profile"),
          desktop(root + "desktop"),
          runtime(root + "run"),
          config(root + "config") {
        namespace fs = std::filesystem;
        for (const std::string& folder : {profile, desktop, runtime, config})
            fs::create_directories(folder);
        // The runtime folder is the user's own, as the lock file needs it.
        fs::permissions(runtime, fs::perms::owner_all);
        Set("USERPROFILE", profile);
        Set("XDG_DESKTOP_DIR", desktop);
        Set("XDG_RUNTIME_DIR", runtime);
        Set("XDG_CONFIG_HOME", config);
#ifdef _WIN32
        Set("LOCALAPPDATA", config);
#endif
    }
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    const std::string profile;
    const std::string desktop;
    const std::string runtime;
    const std::string config;

  private:
    void Set(const char* name, const std::string& value) {
        variables_.push_back(std::make_unique<ScopedVariable>(name, value));
    }

    std::vector<std::unique_ptr<ScopedVariable>> variables_;
};

}  // namespace racelens::testing
