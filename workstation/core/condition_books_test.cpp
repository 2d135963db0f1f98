/*
 * Checks the listing, the name test and the path of condition books, the listings against real
 * files in a temporary folder that each of those tests makes for itself.
 */
#include "core/condition_books.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace racelens::workstation {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is closed and complete when the statement ends.
void Touch(const std::string& path) {
    std::ofstream(path) << "%PDF-1.4\n";
}

TEST(ConditionBooksTest, PdfFilesOfAnyCaseSortedWithoutRegardToCase) {
    racelens::testing::TempFolder folder;
    // The name is added straight to the path, so folder.path() has to end with a separator.
    for (const char* name : {"b.pdf", "A.pdf", "c.PDF", "B2.pdf", "notes.txt", "pdf", "x.pdf.bak"})
        Touch(folder.path() + name);
    // b.pdf comes before B2.pdf because both are compared in lower case and '.' sorts before '2'.
    EXPECT_EQ(ConditionBooks(folder.path()),
              (std::vector<std::string>{"A.pdf", "b.pdf", "B2.pdf", "c.PDF"}));
}

#ifndef _WIN32
// Windows holds such names as one file.
TEST(ConditionBooksTest, NamesThatDifferOnlyInCaseKeepOneOrder) {
    racelens::testing::TempFolder folder;
    for (const char* name : {"rules.pdf", "RULES.pdf", "Rules.Pdf"})
        Touch(folder.path() + name);
    // All three are equal in lower case, so the plain comparison decides: 'U' sorts before 'u' in
    // the second letter, then 'R' before 'r' in the first.
    EXPECT_EQ(ConditionBooks(folder.path()),
              (std::vector<std::string>{"RULES.pdf", "Rules.Pdf", "rules.pdf"}));
}
#endif

TEST(ConditionBooksTest, AnEmptyOrMissingFolderHasNoBooks) {
    racelens::testing::TempFolder folder;
    EXPECT_TRUE(ConditionBooks(folder.path()).empty());
    EXPECT_TRUE(ConditionBooks(folder.path() + "missing").empty());
}

TEST(ConditionBooksTest, WhatCountsAsABook) {
    struct Case {
        const char* what;
        const char* name;
        bool book;
    };
    const Case cases[] = {
        {"lower case", "spring.pdf", true},
        {"upper case", "SPRING.PDF", true},
        {"mixed case", "Spring.pDf", true},
        {"nothing before the extension", ".pdf", true},
        {"another extension", "spring.txt", false},
        {"pdf as the whole name", "pdf", false},
        {"pdf inside the name", "spring.pdf.txt", false},
        {"no dot", "springpdf", false},
    };
    // The row's label goes into the failure message, since all rows share this one check.
    for (const Case& c : cases)
        EXPECT_EQ(IsConditionBook(c.name), c.book) << c.what;
}

TEST(ConditionBooksTest, PathInTheResourcesFolder) {
    const Folders folders = FoldersOfProfile("profile");
    const std::string path = ConditionBookPath(folders, "A.pdf");
#ifdef _WIN32
    EXPECT_EQ(path, "profile\\BrackwaterData\\Racelens\\Resources\\A.pdf");
#else
    EXPECT_EQ(path, "profile/BrackwaterData/Racelens/Resources/A.pdf");
#endif
}

}  // namespace
}  // namespace racelens::workstation
