// The list files on disk. A write goes into a new file beside the old one,
// which it replaces in one step once every byte is written and on the disk
// (ui/replacing_file.h), so that a crash, a kill or a full disk during a
// save leaves the old file whole. A list file is a regular file of its
// own: a link, a device or a FIFO in its place is neither read (nor waited
// on) nor written over. Paths are in the local 8-bit encoding, as the
// folders are.
#pragma once

#include <QtGlobal>

#include "core/list_files.h"

namespace racelens::workstation {

class SafeListFiles : public ListFiles {
  public:
    // No list file is larger than this; a larger file is not read.
    static constexpr qint64 kLargestFile = 1 << 20;

    ListFileRead Read(const std::string& path) override;
    std::string Write(const std::string& path, const std::string& bytes) override;
    bool Exists(const std::string& path) override;
    std::vector<std::string> FileNames(const std::string& folder) override;
};

}  // namespace racelens::workstation
