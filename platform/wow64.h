// Whether the programs run on 64-bit Windows: the workstation removes the
// launcher's shortcut there, and the launcher starts the workstation there
// (on 32-bit Windows it starts the older program instead).
#pragma once

#include <string_view>

namespace racelens {

class Wow64 {
  public:
    // Asks the operating system once.
    //   Windows: true when this 32-bit program runs under the WOW64 layer;
    //   a 64-bit build, or a Windows without IsWow64Process, gives false.
    //   Elsewhere: true on a 64-bit operating system.
    Wow64();
    // Fixed flags, for callers that already know (and for their tests).
    explicit Wow64(bool on64BitWindows) : on64BitWindows_(on64BitWindows) {}

    bool Is64BitWindows() const { return on64BitWindows_; }
    bool Is32BitWindows() const { return !on64BitWindows_; }

  private:
    bool on64BitWindows_;
};

#ifdef _WIN32
// Looks functionName up in the loaded kernel32.dll and calls it as
// IsWow64Process for the current process; false when there is no such
// function or the call fails.
bool QueryWow64(const char* functionName);
#else
// Whether a kernel's machine name, as uname gives it, is a 64-bit one.
bool MachineIs64Bit(std::string_view machine);
#endif

}  // namespace racelens
