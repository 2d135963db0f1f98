// The launcher's decisions, without a window toolkit: where the workstation
// stands beside the launcher, where the installation is, and which program
// the launcher starts, with what.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace racelens::launcher {

// Paths and program names differ between the systems; both are decided here
// and tested on either.
enum class System {
    kWindows,
    kOther,
};

#ifdef _WIN32
inline constexpr System kThisSystem = System::kWindows;
#else
inline constexpr System kThisSystem = System::kOther;
#endif

// The workstation beside the launcher: ownPath with the "16" of the first
// "Racelens16." in its file name changed to "32" (on a system without file
// extensions, a file name "Racelens16" itself counts too). Letter case
// counts. Nothing when the file name holds no such text: a folder of that
// name is no launcher.
std::optional<std::string> WorkstationPath(const std::string& ownPath, System system = kThisSystem);

// userProfile + "\BrackwaterData\Racelens" ("/" elsewhere).
std::string InstallationFolder(const std::string& userProfile, System system = kThisSystem);

// The older program's parameter text: "Data\ " and dataWord, cut to 21
// characters.
std::string OlderProgramParameters(const std::string& dataWord);

struct LaunchPlan {
    enum class Show {
        kNormal,
        kMaximized,
    };

    std::string program;  // an absolute path
    std::vector<std::string> arguments;
    // The arguments as one command line, as the older program reads it.
    std::string parameterText;
    Show show = Show::kNormal;
};

// What the first tick starts: on 64-bit Windows, and on every other system,
// the workstation, "Exec\Racelens32.EXE" ("Exec/Racelens32" elsewhere),
// shown normally: started hidden it would hold its lock unseen, and every
// later start would be refused. On 32-bit Windows the older program
// "Code\Dunmarsh.EXE" with its parameter text, maximized.
LaunchPlan PlanLaunch(const std::string& installationFolder, bool is64BitWindows,
                      const std::string& dataWord, System system = kThisSystem);

}  // namespace racelens::launcher
