// Where the workstation finds its files, all below the user's profile folder.
#pragma once

#include <string>

namespace racelens::workstation {

#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
#else
inline constexpr char kFolderSeparator = '/';
#endif

struct Folders {
    std::string userProfile;
    std::string data;       // ends with the separator
    std::string resources;  // no trailing separator
};

// profile + "/BrackwaterData/Racelens/Data/" and ".../Resources" ("\" on Windows).
Folders FoldersOfProfile(const std::string& userProfile);

// Creates the resources folder and any missing parents. A folder that cannot
// be made stays missing; whoever reads or writes a file there meets that.
void CreateResourcesFolder(const Folders& folders);

}  // namespace racelens::workstation
