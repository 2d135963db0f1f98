/*
 * Moves the history list between memory and files, and asks or tells the user when something
 * stands in the way. Load runs before SaveAtClose and leaves it a flag: after a failed read the
 * file is not written at close. Named lists use the same text format under a name the user gives.
 * ListNameProblem decides both which names may be saved and which files are offered for loading,
 * so the two sides agree.
 */
#include "core/history_store.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace racelens::workstation {

namespace {

std::string Lower(std::string s) {
    // tolower is undefined for negative values other than EOF, and a plain char above 127 can be
    // negative, so each one goes through unsigned char.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string TrimSpaces(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // For two spaces, "Spring meet" and one space, first is 2 and the last letter is at 12, so 11
    // characters are kept.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool IsDeviceName(const std::string& name) {
    static constexpr std::array<const char*, 4> kDevices = {"con", "prn", "aux", "nul"};
    const std::string lower = Lower(name);
    for (const char* device : kDevices)
        if (lower == device) return true;
    // Only the whole name counts: "lpt1" is taken as a device, while "lpt0", "com10" and "console"
    // are not.
    return lower.size() == 4 && (lower.starts_with("com") || lower.starts_with("lpt")) &&
           lower[3] >= '1' && lower[3] <= '9';
}

std::string FailureText(const std::string& what, const std::string& path,
                        const std::string& reason) {
    return what + "\n\nFile: " + path + "\nSystem message: " + reason;
}

}  // namespace

std::optional<std::string> ListNameProblem(const std::string& name) {
    if (name.empty()) return "A list needs a name.";
    if (name.size() > kListNameCapacity)
        return "A list name has at most " + std::to_string(kListNameCapacity) + " characters.";
    for (char c : name) {
        const bool allowed =
            std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '-' || c == '_';
        // isalnum follows the locale and may accept bytes above 127, so those are refused
        // separately.
        if (!allowed || static_cast<unsigned char>(c) > 127)
            return "A list name holds letters, digits, spaces, \"-\" and \"_\" only.";
    }
    // Compared without letter case, since "HISTORY.Lst" is the same file as History.Lst where file
    // names ignore case.
    if (Lower(name) == "history")
        return "\"History\" is the horse history list's own file. Choose another name.";
    if (IsDeviceName(name)) return "\"" + name + "\" names a device. Choose another name.";
    return std::nullopt;
}

// Keeps references only, so the list, files, messages and folders must outlive the store.
HistoryStore::HistoryStore(HistoryList& list, ListFiles& files, Messages& messages,
                           const Folders& folders)
    : list_(list), files_(files), messages_(messages), folders_(folders) {}

std::string HistoryStore::historyPath() const {
    return folders_.resources + kFolderSeparator + kHistoryFileName;
}

std::string HistoryStore::ListPath(const std::string& name) const {
    return folders_.resources + kFolderSeparator + name + kListFileSuffix;
}

void HistoryStore::Load() {
    const ListFileRead read = files_.Read(historyPath());
    switch (read.status) {
        // No flag is set here, so SaveAtClose will still write the file.
        case ListFileRead::Status::kMissing:
            return;
        case ListFileRead::Status::kFailed:
            // Nothing clears this again; it holds for the life of the store, even if a named list
            // is loaded later.
            unreadable_ = true;
            messages_.Error(FailureText(
                "The horse history list cannot be read. It starts empty, and the file is left "
                "as it is when Racelens32 closes.",
                historyPath(), read.reason));
            return;
        case ListFileRead::Status::kRead:
            list_.Load(ParseHistoryText(read.bytes));
            return;
    }
}

bool HistoryStore::SaveAtClose() {
    // What could not be read is not written over.
    if (unreadable_) return true;
    // An empty reason means the write worked. Otherwise the user's answer is the result, and a yes
    // lets the program close.
    const std::string reason = files_.Write(historyPath(), HistoryText(list_));
    if (reason.empty()) return true;
    return messages_.Ask(
        FailureText("The horse history list cannot be saved.", historyPath(), reason) +
        "\n\nClose Racelens32 without saving it? The file keeps the list it "
        "held before.");
}

void HistoryStore::SaveNamedList(ListNameDialogs& dialogs) {
    const std::optional<std::string> answer = dialogs.AskListName();
    if (!answer) return;
    // Trimmed before the check, so an answer of spaces alone is refused as an empty name.
    const std::string name = TrimSpaces(*answer);
    if (const std::optional<std::string> problem = ListNameProblem(name)) {
        messages_.Message(*problem);
        return;
    }
    const std::string path = ListPath(name);
    if (files_.Exists(path) &&
        !messages_.Ask("A list named \"" + name + "\" is saved already. Replace it?"))
        return;
    const std::string reason = files_.Write(path, HistoryText(list_));
    if (!reason.empty()) messages_.Error(FailureText("The list cannot be saved.", path, reason));
}

bool HistoryStore::LoadNamedList(ListNameDialogs& dialogs) {
    const std::vector<std::string> names = SavedListNames();
    if (names.empty()) {
        messages_.Message("No lists are saved in " + folders_.resources + ".");
        return false;
    }
    const std::optional<std::string> name = dialogs.ChooseList(names);
    if (!name) return false;
    const std::string path = ListPath(*name);
    const ListFileRead read = files_.Read(path);
    // A missing file is an error here, unlike in Load, because its name was listed just before.
    if (read.status != ListFileRead::Status::kRead) {
        messages_.Error(FailureText("The list cannot be read.", path,
                                    read.status == ListFileRead::Status::kMissing
                                        ? "The file is no longer there."
                                        : read.reason));
        return false;
    }
    // Replace and not Load, or a file of fewer than 30 lines would leave the tail of the old list
    // below the new names.
    list_.Replace(ParseHistoryText(read.bytes));
    return true;
}

bool HistoryStore::ClearList() {
    // Only the list in memory is emptied; History.Lst follows when SaveAtClose writes.
    if (!messages_.Ask("Empty the horse history list?")) return false;
    list_.Clear();
    return true;
}

std::vector<std::string> HistoryStore::SavedListNames() {
    // Only what LOAD finds again under the name + ".Lst" it reads: where
    // file names keep their letter case, "x.lst" is another file.
#ifdef _WIN32
    auto asCompared = [](const std::string& name) { return Lower(name); };
#else
    auto asCompared = [](const std::string& name) { return name; };
#endif
    const std::string suffix = asCompared(kListFileSuffix);
    std::vector<std::string> names;
    for (const std::string& file : files_.FileNames(folders_.resources)) {
        const std::string compared = asCompared(file);
        // A file called just ".Lst" is skipped, as no name would be left.
        if (compared.size() <= suffix.size() || !compared.ends_with(suffix)) continue;
        const std::string name = file.substr(0, file.size() - suffix.size());
        // This drops History itself and names SAVE would refuse, such as "odd.name".
        if (!ListNameProblem(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return Lower(a) < Lower(b); });
    return names;
}

}  // namespace racelens::workstation
