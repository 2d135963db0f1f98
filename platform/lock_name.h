// The names under which a single-instance lock is kept where locks are files
// and sockets. Lock names are chosen for another system ("!Racelens32@@@")
// and may hold characters that file names must not.
#pragma once

#include <string>
#include <string_view>

namespace racelens {

// lockName + ".lock", every byte outside A-Z, a-z, 0-9, "-" and "_" written
// as %XX, so that distinct names give distinct files and no name reaches
// outside its folder (no "/", "..", NUL). A name too long for a file name
// keeps its first part and a hash of the whole.
std::string LockFileName(std::string_view lockName);

// The name of the abstract socket that a holder binds beside its lock file,
// for the lock lockName in the lock folder at folderPath (its real path, so
// that a folder removed and made anew keeps its name): short enough for a
// socket address, printable, distinct for distinct folders and locks.
std::string LockSocketName(std::string_view folderPath, std::string_view lockName);

}  // namespace racelens
