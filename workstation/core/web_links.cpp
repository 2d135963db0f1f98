/*
 * Makes the address that a chosen web link opens, or the message saying why it opens nothing.
 * ChooseWebLink checks the site from the settings with IsWebAddress, cuts its trailing slashes and
 * appends the link's path. Messages about a link's setting share SettingText, so they name key,
 * section and file alike.
 */
#include "core/web_links.h"

namespace racelens::workstation {

namespace {

// Only text is lowered, so start has to be given in lower case.
bool StartsWithIgnoringCase(const std::string& text, const std::string& start) {
    if (text.size() < start.size()) return false;
    for (size_t i = 0; i < start.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != start[i]) return false;
    }
    return true;
}

// http or https, a host, and nothing that could end the address early.
bool IsWebAddress(const std::string& site) {
    size_t host = 0;
    if (StartsWithIgnoringCase(site, "https://"))
        host = 8;
    else if (StartsWithIgnoringCase(site, "http://"))
        host = 7;
    else
        return false;
    if (host >= site.size() || site[host] == '/') return false;
    // The cast keeps bytes above 127 from counting as negative, and so as below the space, where
    // char is signed.
    for (const char c : site)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>') return false;
    return true;
}

std::string SettingText(const WebLink& link, const std::string& settingsFile) {
    return std::string(link.setting) + " in the [" + kWebLinkSection + "] section of " +
           settingsFile;
}

}  // namespace

std::string NotOneAddressText(size_t entry, const std::string& settingsFile) {
    // An entry out of range falls back to the first link, so the array is not read past its end.
    const WebLink& link = kWebLinks[entry < kWebLinks.size() ? entry : 0];
    return std::string("The site of \"") + link.text + "\" is not one address: " +
           SettingText(link, settingsFile) +
           " holds a list or a stored value. Give one address there (such as "
           "https://www.example.com), in quotes if it holds a comma.";
}

std::string SettingsFolderText(const std::string& settingsFile) {
    return "The settings file " + settingsFile +
           " is a folder, not a file: the web pages' default sites are used.";
}

WebLinkChoice ChooseWebLink(size_t entry, const std::string& site,
                            const std::string& settingsFile) {
    WebLinkChoice choice;
    // Address and problem both stay empty here, so a caller cannot count on one of them being set.
    if (entry >= kWebLinks.size()) return choice;
    const WebLink& link = kWebLinks[entry];
    if (site.empty()) {
        choice.problem = std::string("No address is set for \"") + link.text +
                         "\": give its site (such as https://www.example.com) as " +
                         SettingText(link, settingsFile) + ".";
        return choice;
    }
    if (!IsWebAddress(site)) {
        choice.problem = std::string("\"") + site + "\", the site of \"" + link.text +
                         "\", is no web address (http or https): see " +
                         SettingText(link, settingsFile) + ".";
        return choice;
    }
    std::string address = site;
    while (address.back() == '/')
        address.pop_back();
    choice.address = address + link.path;
    // Copied only on success: a refused link leaves the workstation open.
    choice.closesWorkstation = link.closesWorkstation;
    return choice;
}

}  // namespace racelens::workstation
