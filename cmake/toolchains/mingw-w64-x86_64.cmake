# 64-bit Windows programs.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(RACELENS_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
