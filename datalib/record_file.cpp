#include "record_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "io_error.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace racelens {

namespace {

const char kNotOpen[] = "file not open";
const char kBeyondEnd[] = "read beyond end of file";

#ifdef _WIN32
std::string SystemMessage(DWORD code) {
    char buffer[512];
    DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                             code, 0, buffer, sizeof buffer, nullptr);
    while (n > 0 && (buffer[n - 1] == '\n' || buffer[n - 1] == '\r' || buffer[n - 1] == '.'))
        --n;
    if (n == 0) return "system error " + std::to_string(code);
    return std::string(buffer, n);
}
#else
std::string SystemMessage(int code) {
    return std::strerror(code);
}
#endif

}  // namespace

RecordFile::~RecordFile() {
    Close();
}

RecordFile::RecordFile(RecordFile&& other) noexcept {
    *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
    if (this != &other) {
        Close();
        path_ = std::move(other.path_);
        recordSize_ = other.recordSize_;
        blocks_ = std::move(other.blocks_);
#ifdef _WIN32
        handle_ = std::exchange(other.handle_, nullptr);
#else
        fd_ = std::exchange(other.fd_, -1);
#endif
    }
    return *this;
}

bool RecordFile::IsOpen() const {
#ifdef _WIN32
    return handle_ != nullptr;
#else
    return fd_ >= 0;
#endif
}

void RecordFile::Open(const std::string& path, size_t recordSize) {
    Close();
    path_ = path;
    recordSize_ = recordSize;
#ifdef _WIN32
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw IoError(path, std::nullopt, SystemMessage(GetLastError()));
    handle_ = h;
#else
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw IoError(path, std::nullopt, SystemMessage(errno));
    fd_ = fd;
#endif
}

void RecordFile::Close() {
    blocks_.clear();
#ifdef _WIN32
    if (handle_) CloseHandle(static_cast<HANDLE>(std::exchange(handle_, nullptr)));
#else
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
#endif
}

size_t RecordFile::ReadAt(uint64_t offset, uint8_t* out, size_t size, int64_t record) const {
    size_t done = 0;
    while (done < size) {
#ifdef _WIN32
        OVERLAPPED at{};
        const uint64_t pos = offset + done;
        at.Offset = static_cast<DWORD>(pos);
        at.OffsetHigh = static_cast<DWORD>(pos >> 32);
        DWORD got = 0;
        if (!ReadFile(static_cast<HANDLE>(handle_), out + done, static_cast<DWORD>(size - done),
                      &got, &at)) {
            const DWORD code = GetLastError();
            if (code == ERROR_HANDLE_EOF) break;
            throw IoError(path_, record, SystemMessage(code));
        }
#else
        const ssize_t got =
            ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            throw IoError(path_, record, SystemMessage(errno));
        }
#endif
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

const RecordFile::Block& RecordFile::BlockAt(uint64_t index, int64_t record) const {
    // Offsets stop at 2^40 (see Read), so block numbers fit any size_t.
    const size_t slot = static_cast<size_t>(index);
    if (slot >= blocks_.size()) blocks_.resize(slot + 1);
    Block& block = blocks_[slot];
    if (!block.bytes) {
        auto bytes = std::make_unique<uint8_t[]>(kBlockSize);
        block.length = ReadAt(index << kBlockShift, bytes.get(), kBlockSize, record);
        block.bytes = std::move(bytes);
    }
    return block;
}

void RecordFile::Read(int64_t n, uint8_t* out) const {
    if (!IsOpen()) throw IoError(path_, n, kNotOpen);
    if (n < 0) throw IoError(path_, n, "negative record number");
    const uint64_t offset = static_cast<uint64_t>(n) * recordSize_;
    if (offset > (uint64_t{1} << 40)) throw IoError(path_, n, kBeyondEnd);
    const uint64_t index = offset >> kBlockShift;
    const size_t within = static_cast<size_t>(offset & (kBlockSize - 1));
    if (within + recordSize_ <= kBlockSize) {
        const Block& block = BlockAt(index, n);
        if (within + recordSize_ <= block.length) {
            std::memcpy(out, block.bytes.get() + within, recordSize_);
            return;
        }
    }
    // Past what the block held (the end of the file, or a file that has
    // grown since), or a record across two blocks: read it directly.
    if (ReadAt(offset, out, recordSize_, n) < recordSize_) throw IoError(path_, n, kBeyondEnd);
}

}  // namespace racelens
