#include "record_file.h"

#include <algorithm>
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

#ifndef _WIN32
// Huge pages are this size and alignment on the systems that have them.
constexpr size_t kLargePage = size_t{2} << 20;

#endif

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
        wholeFile_.store(other.wholeFile_.exchange(false));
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
    // Aligned to a huge page, so that a file loaded ahead can sit in them:
    // a larger reservation, its ends given back.
    const size_t span = bytes + kLargePage;
    void* reserved = ::mmap(nullptr, span, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) return;
    const auto start = reinterpret_cast<uintptr_t>(reserved);
    const uintptr_t aligned = (start + kLargePage - 1) & ~(uintptr_t{kLargePage} - 1);
    if (aligned > start) ::munmap(reserved, aligned - start);
    const size_t tail = span - (aligned - start) - bytes;
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    void* region = reinterpret_cast<void*>(aligned);
#endif
    region_ = static_cast<uint8_t*>(region);
    regionBlocks_ = static_cast<size_t>(blocks);
    held_ = std::make_unique<std::atomic<int32_t>[]>(regionBlocks_);
    for (size_t i = 0; i < regionBlocks_; ++i)
        held_[i].store(kNotRead, std::memory_order_relaxed);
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
    held_.reset();
    wholeFile_.store(false);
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

size_t RecordFile::LoadBlocks(size_t first, size_t end, int64_t record) const {
    uint8_t* block = region_ + (first << kBlockShift);
    const size_t bytes = (end - first) << kBlockShift;
#ifdef _WIN32
    if (!VirtualAlloc(block, bytes, MEM_COMMIT, PAGE_READWRITE)) return 0;
#endif
    return ReadAt(uint64_t{first} << kBlockShift, block, bytes, record);
}

bool RecordFile::PreferLargePages() const {
#if defined(MADV_HUGEPAGE)
    // Small pages already in a chunk would keep all of it in small pages.
    const size_t bytes = regionBlocks_ << kBlockShift;
    if (::madvise(region_, bytes, MADV_DONTNEED) != 0) return false;
    (void)::madvise(region_, bytes, MADV_HUGEPAGE);
    return true;
#else
    return false;
#endif
}

void RecordFile::LoadChunk(size_t chunk, int64_t record) const {
    const size_t end = std::min(regionBlocks_, (chunk + 1) * kChunkBlocks);
    auto claim = [this](size_t b) {
        int32_t expected = kNotRead;
        return held_[b].compare_exchange_strong(expected, kLoading, std::memory_order_acquire);
    };
    for (size_t first = chunk * kChunkBlocks; first < end;) {
        if (!claim(first)) {
            ++first;
            continue;
        }
        size_t last = first + 1;
        while (last < end && claim(last))
            ++last;
        size_t length = 0;
        try {
            length = LoadBlocks(first, last, record);
        } catch (...) {
            for (size_t b = first; b < last; ++b) {
                held_[b].store(kNotRead, std::memory_order_release);
            }
            throw;
        }
        for (size_t b = first; b < last; ++b) {
            const size_t start = (b - first) << kBlockShift;
            const size_t held = std::min(kBlockSize, length - std::min(length, start));
            held_[b].store(static_cast<int32_t>(held), std::memory_order_release);
        }
        first = last;
    }
}

size_t RecordFile::HeldBytes(size_t index, int64_t record) const {
    std::atomic<int32_t>& state = held_[index];
    int32_t held = state.load(std::memory_order_acquire);
    while (held < 0) {
        if (held == kLoading) {
            // The other thread is reading it, for a millisecond or so: the
            // caller reads its record from the file meanwhile, and no thread
            // ever waits for another.
            return 0;
        } else if (wholeFile_.load(std::memory_order_relaxed)) {
            LoadChunk(index / kChunkBlocks, record);
        } else if (state.compare_exchange_strong(held, kLoading, std::memory_order_acquire)) {
            size_t length = 0;
            try {
                length = LoadBlocks(index, index + 1, record);
            } catch (...) {
                state.store(kNotRead, std::memory_order_release);
                throw;
            }
            state.store(static_cast<int32_t>(length), std::memory_order_release);
        }
        held = state.load(std::memory_order_acquire);
    }
    return static_cast<size_t>(held);
}

void RecordFile::PrepareLoadAhead() const {
    if (!region_ || wholeFile_.load()) return;
    // No other thread reads the file yet: the blocks given back are read
    // again with their chunks.
    if (PreferLargePages()) {
        for (size_t b = 0; b < regionBlocks_; ++b)
            held_[b].store(kNotRead, std::memory_order_relaxed);
    }
    wholeFile_.store(true);
}

void RecordFile::LoadAhead(std::stop_token stop) const {
    if (!region_) return;
    PrepareLoadAhead();
    const size_t chunks = (regionBlocks_ + kChunkBlocks - 1) / kChunkBlocks;
    for (size_t chunk = 0; chunk < chunks && !stop.stop_requested(); ++chunk) {
        try {
            LoadChunk(chunk, -1);
        } catch (const std::exception&) {
            // Left to the reader of its records, who gets the error.
            return;
        }
    }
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
        const size_t length = HeldBytes(static_cast<size_t>(index), n);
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
