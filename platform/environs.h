// The user's profile folder, below which the programs find the racing
// database ("BrackwaterData/Racelens/Data") and their resources.
#pragma once

#include <cstddef>
#include <string>

namespace racelens {

class DesktopEnvironment {
  public:
    // The profile folder is a short string: longer values are cut to this.
    static constexpr size_t kFolderCapacity = 255;

    // Reads the environment once; the object keeps what it read.
    //   Windows: USERPROFILE, empty when it is not set.
    //   Elsewhere: USERPROFILE when it is set and not empty, otherwise HOME.
    DesktopEnvironment();

    const std::string& UserProfileFolder() const { return userProfileFolder_; }

  private:
    std::string userProfileFolder_;
};

}  // namespace racelens
