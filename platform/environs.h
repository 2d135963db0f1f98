// The user's profile folder, below which the programs find the racing
// database ("BrackwaterData/Racelens/Data") and their resources.
#pragma once

#include <cstddef>
#include <string>

namespace racelens {

class DesktopEnvironment {
  public:
    // Reads the environment once; the object keeps what it read.
    //   Windows: USERPROFILE, empty when it is not set.
    //   Elsewhere: USERPROFILE when it is set and not empty, otherwise HOME.
    // The value is kept whole, however long: a part of it would name
    // another folder, and the programs would read and write there.
    DesktopEnvironment();

    const std::string& UserProfileFolder() const { return userProfileFolder_; }
    // Where the programs keep their settings files on Windows: LOCALAPPDATA,
    // empty when it is not set. Empty elsewhere, where the toolkit's
    // configuration folder is used.
    const std::string& LocalApplicationDataFolder() const { return localApplicationData_; }

  private:
    std::string userProfileFolder_;
    std::string localApplicationData_;
};

}  // namespace racelens
