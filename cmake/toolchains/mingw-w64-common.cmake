# Debian's MinGW-w64 cross compilers, posix thread model (std::thread and
# std::mutex work; GoogleTest builds). Included by the per-architecture files,
# which set RACELENS_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR first.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${RACELENS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${RACELENS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${RACELENS_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${RACELENS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One self-contained .exe per program: no MinGW runtime DLLs to ship.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
