// The condition books: the PDF files that the user keeps in the resources
// folder, listed afresh at each showing of their list.
#pragma once

#include <string>
#include <vector>

#include "core/folders.h"

namespace racelens::workstation {

// Whether a file name matches "*.pdf", letters compared without regard to case.
bool IsConditionBook(const std::string& fileName);

// The names (no folder) of the folder's entries that match "*.pdf", sorted
// alphabetically without regard to case. A missing or unreadable folder
// gives an empty list.
std::vector<std::string> ConditionBooks(const std::string& folder);

// The full path of the book name in the resources folder.
std::string ConditionBookPath(const Folders& folders, const std::string& name);

}  // namespace racelens::workstation
