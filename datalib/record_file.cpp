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
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace racelens {

namespace {

const char kNotOpen[] = "file not open";
const char kBeyondEnd[] = "read beyond end of file";
const char kNotRegular[] = "not a regular file";
const char kTooLong[] = "damaged file: longer than its format can address";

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
        recordCount_ = std::exchange(other.recordCount_, 0);
        region_ = std::exchange(other.region_, nullptr);
        regionBlocks_ = std::exchange(other.regionBlocks_, 0);
        held_ = std::move(other.held_);
        other.held_.clear();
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

void RecordFile::Open(const std::string& path, size_t recordSize, uint64_t maxRecords) {
    Close();
    path_ = path;
    recordSize_ = recordSize;
#ifdef _WIN32
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw IoError(path, std::nullopt, SystemMessage(GetLastError()));
    handle_ = h;
    // A device or a pipe under a file's name is no record file.
    if (GetFileType(h) != FILE_TYPE_DISK) {
        Close();
        throw IoError(path, std::nullopt, kNotRegular);
    }
    LARGE_INTEGER size;
    if (!GetFileSizeEx(h, &size)) {
        const DWORD code = GetLastError();
        Close();
        throw IoError(path, std::nullopt, SystemMessage(code));
    }
    CheckSize(static_cast<uint64_t>(size.QuadPart), maxRecords);
    Reserve(static_cast<uint64_t>(size.QuadPart));
#else
    // Without blocking: opening a FIFO would wait for a writer that never
    // comes. Whatever is not a regular file is refused before it is read.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw IoError(path, std::nullopt, SystemMessage(errno));
    fd_ = fd;
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const int code = errno;
        Close();
        throw IoError(path, std::nullopt, SystemMessage(code));
    }
    if (!S_ISREG(status.st_mode)) {
        Close();
        throw IoError(path, std::nullopt,
                      S_ISDIR(status.st_mode) ? SystemMessage(EISDIR) : kNotRegular);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int code = errno;
        Close();
        throw IoError(path, std::nullopt, SystemMessage(code));
    }
    CheckSize(static_cast<uint64_t>(status.st_size), maxRecords);
    Reserve(static_cast<uint64_t>(status.st_size));
#endif
}

void RecordFile::CheckSize(uint64_t fileSize, uint64_t maxRecords) {
    if (maxRecords == 0 || recordSize_ == 0) return;
    // A last record cut short counts: its bytes lie past the ones before.
    const uint64_t records = fileSize / recordSize_ + (fileSize % recordSize_ != 0 ? 1 : 0);
    if (records <= maxRecords) return;
    Close();
    throw IoError(path_, std::nullopt, kTooLong);
}

void RecordFile::Reserve(uint64_t fileSize) {
    if (recordSize_ != 0) recordCount_ = static_cast<int64_t>(fileSize / recordSize_);
    const uint64_t blocks = (fileSize + kBlockSize - 1) >> kBlockShift;
    // Records past 2^40 bytes are refused anyway; and where the address
    // space has no room (a huge file in a 32-bit program) records are read
    // one by one.
    if (blocks == 0 || fileSize > (uint64_t{1} << 40) || blocks > (SIZE_MAX >> (kBlockShift + 1)))
        return;
    const size_t bytes = static_cast<size_t>(blocks) << kBlockShift;
#ifdef _WIN32
    void* region = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
    if (!region) return;
#else
    void* region = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) return;
#endif
    region_ = static_cast<uint8_t*>(region);
    regionBlocks_ = static_cast<size_t>(blocks);
    held_.assign(regionBlocks_, kNotRead);
}

void RecordFile::Release() {
    if (region_) {
#ifdef _WIN32
        VirtualFree(region_, 0, MEM_RELEASE);
#else
        ::munmap(region_, regionBlocks_ << kBlockShift);
#endif
    }
    region_ = nullptr;
    regionBlocks_ = 0;
    held_.clear();
}

void RecordFile::Close() {
    Release();
    recordCount_ = 0;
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

size_t RecordFile::LoadBlock(size_t index, int64_t record) const {
    uint8_t* block = region_ + (index << kBlockShift);
#ifdef _WIN32
    if (!VirtualAlloc(block, kBlockSize, MEM_COMMIT, PAGE_READWRITE)) return 0;
#elif defined(MADV_POPULATE_WRITE)
    // The read fills a whole block (all but the last one of the file as it
    // was opened): its pages are given in one step rather than a fault each.
    // In the last block, and where the system cannot, the read faults in
    // just the pages it fills.
    if (index + 1 < regionBlocks_) (void)::madvise(block, kBlockSize, MADV_POPULATE_WRITE);
#endif
    const size_t length = ReadAt(uint64_t{index} << kBlockShift, block, kBlockSize, record);
    held_[index] = static_cast<int32_t>(length);
    return length;
}

size_t RecordFile::ReadPassing(int64_t first, size_t count, uint8_t* out) const {
    if (!IsOpen()) throw IoError(path_, first, kNotOpen);
    if (first < 0) throw IoError(path_, first, "negative record number");
    if (recordSize_ == 0 || static_cast<uint64_t>(first) > (uint64_t{1} << 40) / recordSize_)
        return 0;
    const uint64_t offset = static_cast<uint64_t>(first) * recordSize_;
    return ReadAt(offset, out, count * recordSize_, first) / recordSize_;
}

void RecordFile::ReadFromFile(int64_t n, uint8_t* out) const {
    if (!IsOpen()) throw IoError(path_, n, kNotOpen);
    if (n < 0) throw IoError(path_, n, "negative record number");
    // Records past 2^40 bytes are past the end of any file the readers open
    // (compared without the multiplication, which could wrap).
    if (recordSize_ != 0 && static_cast<uint64_t>(n) > (uint64_t{1} << 40) / recordSize_)
        throw IoError(path_, n, kBeyondEnd);
    const uint64_t offset = static_cast<uint64_t>(n) * recordSize_;
    const uint64_t index = offset >> kBlockShift;
    const size_t within = static_cast<size_t>(offset & (kBlockSize - 1));
    if (index < regionBlocks_ && within + recordSize_ <= kBlockSize) {
        const int32_t held = held_[static_cast<size_t>(index)];
        const size_t length =
            held == kNotRead ? LoadBlock(static_cast<size_t>(index), n) : static_cast<size_t>(held);
        if (within + recordSize_ <= length) {
            std::memcpy(out, region_ + (index << kBlockShift) + within, recordSize_);
            return;
        }
    }
    // Past what the block held (the end of the file, or a file that has
    // grown since it was opened), or a record across two blocks: read it
    // directly.
    if (ReadAt(offset, out, recordSize_, n) < recordSize_) throw IoError(path_, n, kBeyondEnd);
}

}  // namespace racelens
