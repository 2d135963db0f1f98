/*
 * Lists the PDF names of a folder in an order that ignores case, and joins a chosen name to the
 * resources folder.
 */
#include "core/condition_books.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace racelens::workstation {

namespace {

// Changes only A to Z, whatever the locale.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lowered(std::string text) {
    for (char& c : text)
        c = Lower(c);
    return text;
}

}  // namespace

bool IsConditionBook(const std::string& fileName) {
    const std::string extension = ".pdf";
    // The length test comes first because size() is unsigned: for "pdf", 3 - 4 would wrap round to
    // a huge start position.
    return fileName.size() >= extension.size() &&
           Lowered(fileName.substr(fileName.size() - extension.size())) == extension;
}

std::vector<std::string> ConditionBooks(const std::string& folder) {
    std::vector<std::string> books;
    std::error_code error;
    // With the error code overloads a missing folder ends the loop at once instead of throwing,
    // and a failure midway keeps the names found so far.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (IsConditionBook(name)) books.push_back(name);
    }
    // Names that differ only in case keep one order on every run.
    std::sort(books.begin(), books.end(), [](const std::string& a, const std::string& b) {
        const std::string la = Lowered(a);
        const std::string lb = Lowered(b);
        return la != lb ? la < lb : a < b;
    });
    return books;
}

std::string ConditionBookPath(const Folders& folders, const std::string& name) {
    return folders.resources + kFolderSeparator + name;
}

}  // namespace racelens::workstation
