#include "record_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "io_error.h"

namespace racelens {

namespace {

const char kNotOpen[] = "file not open";
const char kBeyondEnd[] = "read beyond end of file";
const char kTooLong[] = "damaged file: longer than its format can address";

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
        TakeSystemFile(other);
    }
    return *this;
}

void RecordFile::Open(const std::string& path, size_t recordSize, uint64_t maxRecords) {
    Close();
    path_ = path;
    recordSize_ = recordSize;
    const uint64_t size = OpenSystemFile(path);
    CheckSize(size, maxRecords);
    Reserve(size);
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
    uint8_t* region = ReserveRegion(bytes);
    if (region == nullptr) return;
    region_ = region;
    regionBlocks_ = static_cast<size_t>(blocks);
    held_ = std::make_unique<std::atomic<int32_t>[]>(regionBlocks_);
    for (size_t i = 0; i < regionBlocks_; ++i)
        held_[i].store(kNotRead, std::memory_order_relaxed);
}

void RecordFile::Release() {
    if (region_) FreeRegion(region_, regionBlocks_ << kBlockShift);
    region_ = nullptr;
    regionBlocks_ = 0;
    held_.reset();
    wholeFile_.store(false);
}

void RecordFile::Close() {
    Release();
    recordCount_ = 0;
    CloseSystemFile();
}

size_t RecordFile::LoadBlocks(size_t first, size_t end, int64_t record) const {
    uint8_t* block = region_ + (first << kBlockShift);
    const size_t bytes = (end - first) << kBlockShift;
    if (!CommitRegion(block, bytes)) return 0;
    return ReadAt(uint64_t{first} << kBlockShift, block, bytes, record);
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
