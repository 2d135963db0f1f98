// A fresh folder under the system's temporary folder, open to the user
// alone, removed with its contents when the object goes. Fixtures live here,
// never in a user's folders.
#pragma once

#include <string>

namespace racelens::testing {

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder with a trailing separator, ready for file names.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace racelens::testing
