/*
 * Checks what ChooseWebLink makes of a site: an address ending in the link's path, or a problem
 * and no address. The later tests pick links by index and so rely on the order that the first one
 * pins. Sites are handed in directly and the settings file's name only appears in messages, so no
 * file is read and no page opened.
 */
#include "core/web_links.h"

#include <gtest/gtest.h>

namespace racelens::workstation {
namespace {

TEST(WebLinksTest, EntriesInTheirOrder) {
    ASSERT_EQ(kWebLinks.size(), 3u);
    EXPECT_STREQ(kWebLinks[0].text, "Brackwater Data updates");
    EXPECT_STREQ(kWebLinks[1].text, "Equibase Horsemen");
    EXPECT_STREQ(kWebLinks[2].text, "Daily Racing Form");
    // The data service's address has no default; the public sites have theirs.
    EXPECT_STREQ(kWebLinks[0].defaultSite, "");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // site begins with https.
    EXPECT_EQ(std::string(kWebLinks[1].defaultSite).rfind("https://", 0), 0u);
    EXPECT_EQ(std::string(kWebLinks[2].defaultSite).rfind("https://", 0), 0u);
}

TEST(WebLinksTest, PagesOnTheirSites) {
    struct Case {
        const char* what;
        size_t entry;
        const char* site;
        const char* address;
        bool closes;
    };
    // The second site's slash must not be doubled before the path. Entry 2 has an empty path, so
    // its address is the site itself; capitals in the scheme are accepted and kept as given.
    const Case cases[] = {
        {"the update page, then the workstation closes", 0, "https://updates.example.net",
         "https://updates.example.net/index.htm", true},
        {"a site given with a slash", 0, "http://updates.example.net/",
         "http://updates.example.net/index.htm", true},
        {"the horsemen's page", 1, "https://www.equibase.com",
         "https://www.equibase.com/static/horsemen/horsemenarea.html", false},
        {"the home page", 2, "https://www.drf.com", "https://www.drf.com", false},
        {"the scheme in capitals", 2, "HTTPS://www.drf.com", "HTTPS://www.drf.com", false},
    };
    for (const Case& c : cases) {
        const WebLinkChoice choice = ChooseWebLink(c.entry, c.site, "/c/Racelens32.ini");
        EXPECT_EQ(choice.address, c.address) << c.what;
        EXPECT_EQ(choice.closesWorkstation, c.closes) << c.what;
        EXPECT_EQ(choice.problem, "") << c.what;
    }
}

TEST(WebLinksTest, AnEntryWithoutAnAddressNamesItsSetting) {
    // Entry 0 is the link without a default site, so an empty address is to be expected for it.
    const WebLinkChoice choice = ChooseWebLink(0, "", "/c/Racelens32.ini");
    EXPECT_EQ(choice.address, "");
    // The link itself does close the workstation, but its flag is passed on only along with an
    // address.
    EXPECT_FALSE(choice.closesWorkstation);
    EXPECT_EQ(choice.problem,
              "No address is set for \"Brackwater Data updates\": give its site (such as "
              "https://www.example.com) as UpdateSite in the [WebLinks] section of "
              "/c/Racelens32.ini.");
}

TEST(WebLinksTest, WhatIsNoWebAddressOpensNothing) {
    struct Case {
        const char* what;
        const char* site;
    };
    // The first three fail on the scheme, the next two on the missing host, and the last two on a
    // character that is not allowed anywhere in the address.
    const Case cases[] = {
        {"a local program", "C:\\Windows\\notepad.exe"},
        {"a file address", "file:///etc/passwd"},
        {"another scheme", "javascript:alert(1)"},
        {"no host", "https://"},
        {"a path for a host", "https:///index.htm"},
        {"a space inside", "https://www.drf.com /x"},
        {"a quote inside", "https://www.drf.com\"x"},
    };
    for (const Case& c : cases) {
        const WebLinkChoice choice = ChooseWebLink(1, c.site, "/c/Racelens32.ini");
        EXPECT_EQ(choice.address, "") << c.what;
        EXPECT_NE(choice.problem.find("is no web address"), std::string::npos) << c.what;
        // The message has to name the key of entry 1, so that the user knows which setting to
        // change.
        EXPECT_NE(choice.problem.find("HorsemenSite"), std::string::npos) << c.what;
    }
}

TEST(WebLinksTest, NoEntryOpensNothing) {
    // 3 is one past the last entry; the site is a valid one, so only the index can be the reason
    // that nothing opens.
    const WebLinkChoice choice = ChooseWebLink(3, "https://www.drf.com", "/c/Racelens32.ini");
    EXPECT_EQ(choice.address, "");
    EXPECT_EQ(choice.problem, "");
}

}  // namespace
}  // namespace racelens::workstation
