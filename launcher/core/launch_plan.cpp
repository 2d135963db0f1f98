/*
 * Works out paths and start plans from strings alone, without looking at the file system. The
 * system is a parameter, so the Windows results can be computed on any host. PlanLaunch extends
 * the folder it is given; for the older program it cuts the parameter text first and then splits
 * that text into arguments, so both forms carry the same words.
 */
#include "core/launch_plan.h"

namespace racelens::launcher {

namespace {

constexpr size_t kParameterCapacity = 21;

char Separator(System system) {
    return system == System::kWindows ? '\\' : '/';
}

// Where the file name starts: after the last separator.
size_t FileNameStart(const std::string& path, System system) {
    const size_t last =
        system == System::kWindows ? path.find_last_of("\\/") : path.find_last_of('/');
    // A bare file name has no separator and starts at 0.
    return last == std::string::npos ? 0 : last + 1;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ') {
            // Runs of spaces and a trailing space give no empty words.
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

}  // namespace

std::optional<std::string> WorkstationPath(const std::string& ownPath, System system) {
    const size_t name = FileNameStart(ownPath, system);
    const std::string fileName = ownPath.substr(name);
    size_t found = fileName.find("Racelens16.");
    if (found == std::string::npos && system != System::kWindows && fileName == "Racelens16")
        found = 0;
    if (found == std::string::npos) return std::nullopt;
    std::string path = ownPath;
    // found counts from the file name, so name is added back; 8 skips "Racelens". In
    // "/opt/Racelens16.bin" name is 5 and found is 0, so characters 13 and 14 change.
    path.replace(name + found + 8, 2, "32");
    return path;
}

std::string InstallationFolder(const std::string& userProfile, System system) {
    const char separator = Separator(system);
    return userProfile + separator + "BrackwaterData" + separator + "Racelens";
}

std::string OlderProgramParameters(const std::string& dataWord) {
    std::string text = "Data\\ " + dataWord;
    if (text.size() > kParameterCapacity) text.resize(kParameterCapacity);
    return text;
}

LaunchPlan PlanLaunch(const std::string& installationFolder, bool is64BitWindows,
                      const std::string& dataWord, System system) {
    LaunchPlan plan;
    const std::string folder = installationFolder + Separator(system);
    if (system != System::kWindows) {
        plan.program = folder + "Exec/Racelens32";
    } else if (is64BitWindows) {
        plan.program = folder + "Exec\\Racelens32.EXE";
    } else {
        plan.program = folder + "Code\\Dunmarsh.EXE";
        plan.parameterText = OlderProgramParameters(dataWord);
        plan.arguments = Words(plan.parameterText);
        plan.show = LaunchPlan::Show::kMaximized;
    }
    return plan;
}

}  // namespace racelens::launcher
