// The web links: three pages, each on a site whose address is a setting of
// the workstation. The first is the data service's update page, after which
// the workstation closes so that the update can replace its files.
#pragma once

#include <array>
#include <string>

namespace racelens::workstation {

struct WebLink {
    const char* text;         // as the list shows it
    const char* setting;      // the site's key in the settings file
    const char* defaultSite;  // empty: none, the user has to give it
    const char* path;         // the page on the site
    bool closesWorkstation;
};

inline constexpr char kWebLinkSection[] = "WebLinks";

inline constexpr std::array<WebLink, 3> kWebLinks = {{
    {"Brackwater Data updates", "UpdateSite", "", "/index.htm", true},
    {"Equibase Horsemen", "HorsemenSite", "https://www.equibase.com",
     "/static/horsemen/horsemenarea.html", false},
    {"Daily Racing Form", "RacingFormSite", "https://www.drf.com", "", false},
}};

// What choosing an entry comes to: the page to open, or why nothing opens.
struct WebLinkChoice {
    std::string address;  // empty when nothing is to be opened
    std::string problem;  // for the user, when nothing is opened
    bool closesWorkstation = false;
};

// The page of entry (0 to 2) on site, the address the settings give for it;
// settingsFile names the file in the message for a site that is missing or
// is no web address (http or https).
WebLinkChoice ChooseWebLink(size_t entry, const std::string& site, const std::string& settingsFile);

// What the user is told when the entry's setting holds something other
// than one text (a list, where a comma stands unquoted; a stored value).
std::string NotOneAddressText(size_t entry, const std::string& settingsFile);

// Told once a run when the settings file is a folder: the defaults apply.
std::string SettingsFolderText(const std::string& settingsFile);

}  // namespace racelens::workstation
