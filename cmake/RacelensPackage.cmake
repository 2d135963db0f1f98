# The Debian package "racelens" of an installed tree: cpack -G DEB in the
# build folder (scripts/package.sh). Its dependencies are read from the
# programs themselves (dpkg-shlibdeps), besides what they load at run time.

set(CPACK_PACKAGE_NAME racelens)
set(CPACK_PACKAGE_VENDOR "Brackwater")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(RACELENS_MAINTAINER "Racelens developers <racelens@example.org>"
    CACHE STRING "Maintainer named in the Debian package")
set(CPACK_PACKAGE_CONTACT ${RACELENS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horse-racing handicapping workstation")
set(CPACK_PACKAGE_DESCRIPTION
    "Racelens reads the binary racing database that a data service delivers\n"
    "into the user's profile folder (race charts, horses, jockeys, trainers) and\n"
    "shows it as an 80 by 25 text screen driven from the keyboard: a horse's\n"
    "recent races with speed figures, the result chart of any race and the\n"
    "other races of its card, the horses of a trainer or a jockey, the race\n"
    "dates of the database and the tracks that raced on each.\n"
    "\n"
    "The package holds the workstation Racelens32, the console lookup Quickie,\n"
    "which prints a horse's record at a prompt, and make_sample, which writes a\n"
    "sample database to try them on.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no library link names them: the window system
# plugins of Qt, and a monospaced font with the box-drawing characters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-dejavu-core | fonts-liberation | fonts-noto-mono")

include(CPack)
