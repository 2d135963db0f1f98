// The record file on Windows: a handle read at offsets, and the region
// reserved with VirtualAlloc and committed block by block as it is read.
#include "record_file.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>
#include <utility>

#include "io_error.h"

namespace racelens {

namespace {

// FormatMessageA returns 0 when it has no text for the code, and the number is given instead.
// Trailing dots and line breaks are trimmed.
std::string SystemMessage(DWORD code) {
    char buffer[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buffer, sizeof buffer, nullptr);
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r' || buffer[n - 1] == '.'))
        --n;
    if (n == 0) return "system error " + std::to_string(code);
    return std::string(buffer, n);
}

}  // namespace

bool RecordFile::IsOpen() const {
    return handle_ != nullptr;
}

uint64_t RecordFile::OpenSystemFile(const std::string& path) {
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Failure is INVALID_HANDLE_VALUE, not null, so it must be caught before the store: IsOpen
    // would take it for an open file.
    if (h == INVALID_HANDLE_VALUE) throw IoError(path, std::nullopt, SystemMessage(GetLastError()));
    handle_ = h;
    // A device or a pipe under a file's name is no record file.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        Close();
        throw IoError(path, std::nullopt, kNotRegular);
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(h, &size)) {
        // Read before Close, which may replace the thread's last error.
        const DWORD code = GetLastError();
        Close();
        throw IoError(path, std::nullopt, SystemMessage(code));
    }
    return static_cast<uint64_t>(size.QuadPart);
}

void RecordFile::CloseSystemFile() {
    // The field is cleared as the handle is taken out, so a second call closes nothing.
    if (handle_) CloseHandle(static_cast<HANDLE>(std::exchange(handle_, nullptr)));
}

// Takes ownership and leaves other without a handle. One already held here is overwritten, so the
// caller must close it first.
void RecordFile::TakeSystemFile(RecordFile& other) {
    handle_ = std::exchange(other.handle_, nullptr);
}

uint8_t* RecordFile::ReserveRegion(size_t bytes) {
    return static_cast<uint8_t*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS));
}

// MEM_RELEASE demands a size of 0 and the address that VirtualAlloc returned.
void RecordFile::FreeRegion(uint8_t* region, size_t) {
    VirtualFree(region, 0, MEM_RELEASE);
}

bool RecordFile::CommitRegion(uint8_t* block, size_t bytes) {
    return VirtualAlloc(block, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

// Loops because one ReadFile may deliver less than asked. Returns the bytes read, fewer than size
// when the file ends first.
size_t RecordFile::ReadAt(uint64_t offset, uint8_t* out, size_t size, int64_t record) const {
    size_t done = 0;
    while (done < size) {
        OVERLAPPED at{};
        const uint64_t pos = offset + done;
        // The offset goes in two halves: 0x100000010 gives Offset 0x10 and OffsetHigh 1.
        at.Offset = static_cast<DWORD>(pos);
        at.OffsetHigh = static_cast<DWORD>(pos >> 32);
        DWORD got = 0;
        if (!ReadFile(static_cast<HANDLE>(handle_), out + done, static_cast<DWORD>(size - done),
                      &got, &at)) {
            const DWORD code = GetLastError();
            // With an OVERLAPPED offset, a read that starts at the end fails with this code
            // instead of returning 0 bytes.
            if (code == ERROR_HANDLE_EOF) break;
            throw IoError(path_, record, SystemMessage(code));
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void RecordFile::PreferLargePages(uint8_t*, size_t) {
    // Large pages need a privilege that users' accounts lack.
}

}  // namespace racelens
