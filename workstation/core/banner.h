// The start-up banner: 24 lines of code page 437 text that the main window
// shows until the first lookup, with the database's newest date.
#pragma once

#include <string>
#include <vector>

namespace racelens::workstation {

inline constexpr size_t kBannerLines = 24;

// lastChartDayText is the long date text of the chart map's newest date.
std::vector<std::string> StartupBanner(const std::string& lastChartDayText);

}  // namespace racelens::workstation
