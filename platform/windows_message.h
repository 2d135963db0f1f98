// The system's text for a Windows error code or HRESULT.
#pragma once

#include <string>

namespace racelens {

std::string WindowsMessage(unsigned long code);

}  // namespace racelens
