/*
 * Builds the paths of the data and resources folders from a profile folder by joining text,
 * without touching the disk; only CreateResourcesFolder does that.
 */
#include "core/folders.h"

#include <filesystem>
#include <system_error>

namespace racelens::workstation {

namespace {

// A separator goes before each part, so a profile that already ends in one would get two in a row.
std::string Below(const std::string& profile, std::initializer_list<const char*> parts) {
    std::string path = profile;
    for (const char* part : parts) {
        path += kFolderSeparator;
        path += part;
    }
    return path;
}

}  // namespace

Folders FoldersOfProfile(const std::string& userProfile) {
    Folders folders;
    folders.userProfile = userProfile;
    folders.data = Below(userProfile, {"BrackwaterData", "Racelens", "Data"}) + kFolderSeparator;
    folders.resources = Below(userProfile, {"BrackwaterData", "Racelens", "Resources"});
    return folders;
}

void CreateResourcesFolder(const Folders& folders) {
    // Passing an error code keeps a failed creation from throwing a filesystem error.
    std::error_code ignored;
    std::filesystem::create_directories(folders.resources, ignored);
}

}  // namespace racelens::workstation
