/*
 * Checks the path and plan functions against exact strings, mostly through tables of cases. Each
 * call names its system, so the Windows cases give the same results on any host. Where a table is
 * used, a failure prints the case's description and the loop goes on to the next case. The plan
 * tests compare the parameter text and the argument list side by side, because the second is split
 * from the first.
 */
#include "core/launch_plan.h"

#include <gtest/gtest.h>

namespace racelens::launcher {
namespace {

TEST(LaunchPlanTest, WorkstationBesideTheLauncher) {
    struct Case {
        const char* what;
        System system;
        const char* ownPath;
        std::optional<std::string> workstation;
    };
    // Folder names that hold the text show that the search begins after the last separator. In the
    // third case the match at the start of the file name wins, so its "16" changes and the later
    // "Racelens16." stays. Elsewhere "Racelens160" has neither the dot nor the exact name, and
    // "a\Racelens16" is one whole file name that differs from "Racelens16".
    const Case cases[] = {
        {"the launcher's file", System::kWindows, "C:\\Users\\ann\\Exec\\Racelens16.EXE",
         "C:\\Users\\ann\\Exec\\Racelens32.EXE"},
        {"forward slashes on Windows", System::kWindows, "C:/Racelens/Racelens16.exe",
         "C:/Racelens/Racelens32.exe"},
        {"the first match of the file name only", System::kWindows,
         "D:\\Racelens16.old\\Racelens16.Racelens16.EXE",
         "D:\\Racelens16.old\\Racelens32.Racelens16.EXE"},
        {"a match in a folder name only", System::kWindows, "D:\\Racelens16.old\\Launcher.EXE",
         std::nullopt},
        {"lower case is another name", System::kWindows, "C:\\Exec\\racelens16.exe", std::nullopt},
        {"no match", System::kWindows, "C:\\Exec\\Starter.EXE", std::nullopt},
        {"without the dot on Windows", System::kWindows, "C:\\Exec\\Racelens16", std::nullopt},
        {"a Linux program has no extension", System::kOther, "/opt/racelens/Exec/Racelens16",
         "/opt/racelens/Exec/Racelens32"},
        {"an extension elsewhere too", System::kOther, "/opt/Racelens16.bin",
         "/opt/Racelens32.bin"},
        {"a match in a folder name elsewhere", System::kOther, "/opt/Racelens16/launcher",
         std::nullopt},
        {"a longer name elsewhere", System::kOther, "/opt/Racelens160", std::nullopt},
        {"a backslash is no folder elsewhere", System::kOther, "/opt/a\\Racelens16", std::nullopt},
        {"no folder at all", System::kOther, "Racelens16", "Racelens32"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorkstationPath(c.ownPath, c.system), c.workstation) << c.what;
}

TEST(LaunchPlanTest, InstallationFolder) {
    // The profile is joined as it stands, with one separator put after it.
    EXPECT_EQ(InstallationFolder("C:\\Users\\ann", System::kWindows),
              "C:\\Users\\ann\\BrackwaterData\\Racelens");
    EXPECT_EQ(InstallationFolder("/home/ann", System::kOther), "/home/ann/BrackwaterData/Racelens");
    // An unset profile: the paths start at the root.
    EXPECT_EQ(InstallationFolder("", System::kWindows), "\\BrackwaterData\\Racelens");
}

TEST(LaunchPlanTest, PlanByBitness) {
    struct Case {
        const char* what;
        System system;
        const char* profile;
        bool is64;
        const char* program;
        std::vector<std::string> arguments;
        const char* parameterText;
        LaunchPlan::Show show;
    };
    const Case cases[] = {
        {"64-bit Windows: the workstation, shown",
         System::kWindows,
         "C:\\P",
         true,
         "C:\\P\\BrackwaterData\\Racelens\\Exec\\Racelens32.EXE",
         {},
         "",
         LaunchPlan::Show::kNormal},
        {"32-bit Windows: the older program, maximized",
         System::kWindows,
         "C:\\P",
         false,
         "C:\\P\\BrackwaterData\\Racelens\\Code\\Dunmarsh.EXE",
         {"Data\\"},
         "Data\\ ",
         LaunchPlan::Show::kMaximized},
        {"elsewhere, 64-bit: the workstation",
         System::kOther,
         "/home/p",
         true,
         "/home/p/BrackwaterData/Racelens/Exec/Racelens32",
         {},
         "",
         LaunchPlan::Show::kNormal},
        {"elsewhere, 32-bit: still the workstation",
         System::kOther,
         "/home/p",
         false,
         "/home/p/BrackwaterData/Racelens/Exec/Racelens32",
         {},
         "",
         LaunchPlan::Show::kNormal},
    };
    for (const Case& c : cases) {
        // Builds the folder from the profile as the Launcher's constructor does, so the expected
        // program is the full path from the profile down.
        const LaunchPlan plan =
            PlanLaunch(InstallationFolder(c.profile, c.system), c.is64, "", c.system);
        EXPECT_EQ(plan.program, c.program) << c.what;
        EXPECT_EQ(plan.arguments, c.arguments) << c.what;
        EXPECT_EQ(plan.parameterText, c.parameterText) << c.what;
        EXPECT_EQ(plan.show, c.show) << c.what;
    }
}

TEST(LaunchPlanTest, OlderProgramParameters) {
    struct Case {
        const char* what;
        const char* word;
        const char* text;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"no word: the trailing space stays", "", "Data\\ ", {"Data\\"}},
        {"a word", "FULL", "Data\\ FULL", {"Data\\", "FULL"}},
        {"cut to 21 characters",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
         "Data\\ ABCDEFGHIJKLMNO",
         {"Data\\", "ABCDEFGHIJKLMNO"}},
        {"two words", "A B", "Data\\ A B", {"Data\\", "A", "B"}},
    };
    for (const Case& c : cases) {
        // 32-bit Windows is the one combination that fills parameterText, so the cut and the split
        // are both seen through the plan.
        const LaunchPlan plan = PlanLaunch("C:\\P", false, c.word, System::kWindows);
        EXPECT_EQ(plan.parameterText, c.text) << c.what;
        EXPECT_EQ(plan.arguments, c.arguments) << c.what;
    }
}

}  // namespace
}  // namespace racelens::launcher
