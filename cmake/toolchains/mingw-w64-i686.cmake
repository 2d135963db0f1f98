# 32-bit Windows programs (the system's programs are 32-bit).
set(CMAKE_SYSTEM_PROCESSOR x86)
set(RACELENS_MINGW_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
