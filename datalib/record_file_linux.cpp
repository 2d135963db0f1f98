// The record file on POSIX systems: a descriptor read with pread, and the
// region in anonymous private memory that may sit in huge pages.
#include "record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "io_error.h"

namespace racelens {

namespace {

// Huge pages are this size and alignment on the systems that have them.
constexpr size_t kLargePage = size_t{2} << 20;

std::string SystemMessage(int code) {
    return std::strerror(code);
}

}  // namespace

bool RecordFile::IsOpen() const {
    return fd_ >= 0;
}

uint64_t RecordFile::OpenSystemFile(const std::string& path) {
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
    return static_cast<uint64_t>(status.st_size);
}

void RecordFile::CloseSystemFile() {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void RecordFile::TakeSystemFile(RecordFile& other) {
    fd_ = std::exchange(other.fd_, -1);
}

uint8_t* RecordFile::ReserveRegion(size_t bytes) {
    // Aligned to a huge page, so that a file loaded ahead can sit in them:
    // a larger reservation, its ends given back.
    const size_t span = bytes + kLargePage;
    void* reserved = ::mmap(nullptr, span, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<uintptr_t>(reserved);
    const uintptr_t aligned = (start + kLargePage - 1) & ~(uintptr_t{kLargePage} - 1);
    if (aligned > start) ::munmap(reserved, aligned - start);
    const size_t tail = span - (aligned - start) - bytes;
    if (tail > 0) ::munmap(reinterpret_cast<void*>(aligned + bytes), tail);
    return reinterpret_cast<uint8_t*>(aligned);
}

void RecordFile::FreeRegion(uint8_t* region, size_t bytes) {
    ::munmap(region, bytes);
}

bool RecordFile::CommitRegion(uint8_t*, size_t) {
    return true;  // anonymous memory gets its pages as they are written
}

size_t RecordFile::ReadAt(uint64_t offset, uint8_t* out, size_t size, int64_t record) const {
    size_t done = 0;
    while (done < size) {
        const ssize_t got =
            ::pread(fd_, out + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) continue;
            throw IoError(path_, record, SystemMessage(errno));
        }
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

void RecordFile::PreferLargePages(uint8_t* region, size_t bytes) {
#if defined(MADV_HUGEPAGE)
    // Advice only: without it the pages are small ones.
    (void)::madvise(region, bytes, MADV_HUGEPAGE);
#else
    (void)region;
    (void)bytes;
#endif
}

}  // namespace racelens
