# The 32-bit Windows toolchain with Qt for MinGW, as scripts/build-qt-mingw.sh
# builds it: Qt's own toolchain file, chain-loading ours. The Qt folder comes
# from RACELENS_QT_MINGW (scripts/build.sh sets it) and is kept in the cache.
if(DEFINED ENV{RACELENS_QT_MINGW} AND NOT "$ENV{RACELENS_QT_MINGW}" STREQUAL "")
    set(RACELENS_QT_MINGW "$ENV{RACELENS_QT_MINGW}" CACHE PATH "Qt for MinGW" FORCE)
endif()
if(NOT RACELENS_QT_MINGW OR NOT EXISTS "${RACELENS_QT_MINGW}/lib/cmake/Qt6/qt.toolchain.cmake")
    message(FATAL_ERROR "No Qt for MinGW in '${RACELENS_QT_MINGW}': "
                        "configure through scripts/build.sh windows-32, which builds it")
endif()
set(QT_CHAINLOAD_TOOLCHAIN_FILE ${CMAKE_CURRENT_LIST_DIR}/mingw-w64-i686.cmake)
include("${RACELENS_QT_MINGW}/lib/cmake/Qt6/qt.toolchain.cmake")
