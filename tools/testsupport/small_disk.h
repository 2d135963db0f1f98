// A full file system for tests of what a program does when the disk fills:
// a small tmpfs mounted over a folder of the test's own, in a mount
// namespace of the calling process alone (as root, or as an unprivileged
// user in a user namespace of its own). Nobody else sees it, and it goes
// with the process: call it in a child the test starts. Linux only.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace racelens::testing {

// The exit status of a child that could not have a small disk; the test
// skips with the child's reason.
inline constexpr int kNoSmallDisk = 77;

// Mounts a tmpfs of about bytes over folder; the reason when it cannot.
std::optional<std::string> MountSmallDisk(const std::string& folder, size_t bytes);

// Fills the file system of folder with the file folder + name until a write
// fails; the reason when the disk did not fill.
std::optional<std::string> FillDisk(const std::string& folder, const std::string& name);

}  // namespace racelens::testing
