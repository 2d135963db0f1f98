/*
 * Holds the lock as a named Windows mutex: a successful wait keeps the handle for Release, and a
 * failed one closes it.
 */
#include "instance_lock.h"

#include <algorithm>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform_error.h"
#include "windows_message.h"

namespace racelens {

bool SingleInstanceLock::Acquire(std::chrono::milliseconds timeout) {
    // Another wait would raise the owner's count, which the single ReleaseMutex in Release would
    // not undo.
    if (held_) return true;
    // Created (or opened) without asking for ownership; the wait takes it.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, name_.c_str());
    if (mutex == nullptr)
        throw PlatformError("creating the lock \"" + name_ + "\"", WindowsMessage(GetLastError()));
    // A timeout of -5 becomes 0, a single try; the cap stays one below INFINITE, which would wait
    // forever.
    const auto wait = static_cast<DWORD>(
        std::clamp<long long>(timeout.count(), 0, static_cast<long long>(INFINITE) - 1));
    switch (WaitForSingleObject(mutex, wait)) {
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:  // the holder ended without releasing: ours now
            mutex_ = mutex;
            held_ = true;
            return true;
        case WAIT_TIMEOUT:
            CloseHandle(mutex);
            return false;
        default: {
            // Read first, since CloseHandle may overwrite the last error.
            const DWORD error = GetLastError();
            CloseHandle(mutex);
            throw PlatformError("waiting for the lock \"" + name_ + "\"", WindowsMessage(error));
        }
    }
}

void SingleInstanceLock::Release() {
    if (mutex_ == nullptr) return;
    // Works only on the thread that acquired; closing the handle alone would not give up
    // ownership.
    ReleaseMutex(static_cast<HANDLE>(mutex_));
    CloseHandle(static_cast<HANDLE>(mutex_));
    mutex_ = nullptr;
    held_ = false;
}

}  // namespace racelens
