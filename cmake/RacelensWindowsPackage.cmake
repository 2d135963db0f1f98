# The Windows installer (CPack's NSIS generator, Debian's nsis package) and a
# portable zip of the same files: the three programs, a Start-menu entry and
# a desktop shortcut for the workstation, an uninstaller, the licence texts
# and Qt's notices. scripts/package.sh windows-32 makes both.

install(TARGETS Racelens16 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The licences: Racelens's own, and what a program with Qt linked in must
# carry (the LGPL, where Qt's source comes from, the bundled libraries').
set(licences ${RACELENS_QT_MINGW}/licenses)
if(NOT EXISTS ${licences}/SOURCES)
    message(FATAL_ERROR "Qt for MinGW in ${RACELENS_QT_MINGW} has no licence notices "
                        "(built by an older scripts/build-qt-mingw.sh?)")
endif()
file(READ ${licences}/SOURCES RACELENS_QT_SOURCES)
string(REGEX REPLACE "([^\n]+)\n" "    \\1\n" RACELENS_QT_SOURCES "${RACELENS_QT_SOURCES}")
set(RACELENS_QT_VERSION ${Qt6_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/qt-notice.txt.in
               ${CMAKE_BINARY_DIR}/packaging/QT-NOTICE.txt @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CMAKE_BINARY_DIR}/packaging/QT-NOTICE.txt DESTINATION licenses)
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION licenses RENAME LGPL-3.0.txt)
install(DIRECTORY ${licences}/ DESTINATION licenses PATTERN SOURCES EXCLUDE)

set(CPACK_PACKAGE_NAME Racelens)
set(CPACK_PACKAGE_VENDOR "Brackwater")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Racelens horse-racing handicapping workstation")
set(CPACK_PACKAGE_FILE_NAME Racelens-${PROJECT_VERSION}-win32)
# The installation folder the programs expect, in the user's profile: the
# launcher starts Exec\Racelens32.EXE there, and the workstation reads the
# database from its Data folder, which the uninstaller leaves.
set(CPACK_NSIS_INSTALL_ROOT "$PROFILE")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "BrackwaterData\\Racelens")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Racelens)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_STRIP_FILES ON)

# The Start-menu entry of the workstation; the desktop shortcut is made and
# removed by hand, as the generator makes one only when asked in a dialog
# that a silent install never shows.
set(CPACK_PACKAGE_EXECUTABLES Racelens32 Racelens)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
set(CPACK_NSIS_DISPLAY_NAME Racelens)
set(CPACK_NSIS_PACKAGE_NAME Racelens)
set(CPACK_NSIS_INSTALLED_ICON_NAME ${CMAKE_INSTALL_BINDIR}\\\\Racelens32.exe)
set(CPACK_NSIS_MUI_ICON ${RACELENS_ICO})
set(CPACK_NSIS_MUI_UNIICON ${RACELENS_ICO})
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "CreateShortCut \\\"$DESKTOP\\\\Racelens.lnk\\\" \\\"$INSTDIR\\\\${CMAKE_INSTALL_BINDIR}\\\\Racelens32.exe\\\"")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "Delete \\\"$DESKTOP\\\\Racelens.lnk\\\"")

set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
