/*
 * Checks the names a lock is kept under by calling the two functions directly, without making a
 * file or socket. Plain file names are compared byte for byte, while shortened names and socket
 * names are held only to properties: a length limit, printable bytes and no clashes. The sets
 * gather results so that two equal names show up as a smaller count.
 */
#include "lock_name.h"

#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace racelens {
namespace {

TEST(LockFileNameTest, EncodesEveryByteAFileNameMightNotHold) {
    const struct {
        std::string name;
        std::string file;
    } cases[] = {
        {"!Racelens32@@@", "%21Racelens32%40%40%40.lock"},
        {"!Prnozhri@@@", "%21Prnozhri%40%40%40.lock"},
        {"plain-name_1", "plain-name_1.lock"},
        {"../../etc/passwd", "%2E%2E%2F%2E%2E%2Fetc%2Fpasswd.lock"},
        {"..", "%2E%2E.lock"},
        {std::string("a\0b", 3), "a%00b.lock"},
        {"a\\b c", "a%5Cb%20c.lock"},
        {"\xC3\xA9", "%C3%A9.lock"},
        {"100%", "100%25.lock"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LockFileName(c.name), c.file) << c.name;
}

TEST(LockFileNameTest, DistinctNamesGiveDistinctFiles) {
    // The literal "a%2Fb" is the trap: "a/b" encodes to "a%2Fb.lock", so the percent sign must
    // itself be encoded, giving "a%252Fb.lock".
    const std::string names[] = {"a_b", "a b", "a/b", "a%2Fb", "a.b", "A_B"};
    std::set<std::string> files;
    for (const auto& name : names)
        files.insert(LockFileName(name));
    EXPECT_EQ(files.size(), std::size(names));
}

TEST(LockFileNameTest, LongNamesStayShortAndDistinct) {
    const std::string longA(300, 'a');
    // Both names share their first 299 bytes, so a kept first part alone could not tell them
    // apart.
    const std::string longB = std::string(299, 'a') + "b";
    EXPECT_NE(LockFileName(longA), LockFileName(longB));
    // Encoded names of 300 bytes, their cut falling on each place of a %XX:
    // the kept part never ends in half of one.
    for (const std::string prefix : {"", "x", "xy"}) {
        const std::string file = LockFileName(prefix + std::string(100, '@'));
        EXPECT_LE(file.size(), 210u) << prefix;
        // An encoded "~" would read %7E, so the first bare one marks the cut.
        const std::string kept = file.substr(0, file.find('~'));
        ASSERT_LT(kept.size(), file.size()) << prefix;
        // Each "@" takes three bytes (%40); a remainder of 1 or 2 would mean a split one.
        EXPECT_EQ((kept.size() - prefix.size()) % 3, 0u) << prefix;
    }
}

TEST(LockSocketNameTest, FitsAnAbstractAddressAndIsPrintable) {
    const std::string longFolder = "/" + std::string(4000, 'f');
    const std::string longName(300, '@');
    for (const auto& name : {LockSocketName("/run/user/1000", "!Racelens32@@@"),
                             LockSocketName(longFolder, longName)}) {
        // sun_path holds 108 bytes, the first of them the 0 of an abstract name.
        EXPECT_LE(name.size(), 107u) << name;
        for (const char c : name)
            EXPECT_TRUE(c > ' ' && c < 127) << name;
    }
}

TEST(LockSocketNameTest, DistinctFoldersAndLocksGiveDistinctNames) {
    // The last pair joins to the same text as the first, so plain concatenation of folder and lock
    // would clash.
    const std::pair<std::string, std::string> locks[] = {
        {"/run/user/1000", "!Racelens32@@@"}, {"/run/user/1001", "!Racelens32@@@"},
        {"/run/user/1000", "!Prnozhri@@@"},   {"/tmp/racelens-1000", "!Racelens32@@@"},
        {"/run/user/10", "00!Racelens32@@@"},
    };
    std::set<std::string> names;
    for (const auto& [folder, lock] : locks)
        names.insert(LockSocketName(folder, lock));
    EXPECT_EQ(names.size(), std::size(locks));
}

}  // namespace
}  // namespace racelens
