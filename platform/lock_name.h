// The file name under which a single-instance lock is kept where locks are
// files. Lock names are chosen for another system ("!Racelens32@@@") and may
// hold characters that file names must not.
#pragma once

#include <string>
#include <string_view>

namespace racelens {

// lockName + ".lock", every byte outside A-Z, a-z, 0-9, "-" and "_" written
// as %XX, so that distinct names give distinct files and no name reaches
// outside its folder (no "/", "..", NUL). A name too long for a file name
// keeps its first part and a hash of the whole.
std::string LockFileName(std::string_view lockName);

}  // namespace racelens
