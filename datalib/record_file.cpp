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
        nextChunk_.store(other.nextChunk_.exchange(0));
        small_ = std::exchange(other.small_, nullptr);
        smallBlocks_ = std::exchange(other.smallBlocks_, 0);
        pieces_ = std::move(other.pieces_);
        other.pieces_.clear();
        lastPieceSlots_ = std::exchange(other.lastPieceSlots_, kPieceSlots);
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
    const size_t smallBlocks = static_cast<size_t>((fileSize + kSmallSize - 1) >> kSmallShift);
    const size_t tableBytes = smallBlocks * sizeof(uint32_t);
    uint8_t* table = ReserveRegion(tableBytes);
    if (table == nullptr) return;
    if (!CommitRegion(table, tableBytes)) {
        FreeRegion(table, tableBytes);
        return;
    }
    small_ = reinterpret_cast<uint32_t*>(table);
    smallBlocks_ = smallBlocks;
    // The region only takes address space until the file is loaded ahead;
    // where that is scarce (a limit on it), the region is left out unless
    // room for the program's other memory remains beside it.
    const size_t bytes = static_cast<size_t>(blocks) << kBlockShift;
    uint8_t* region = ReserveRegion(bytes);
    if (region == nullptr) return;
    uint8_t* room = ReserveRegion(kRoomBesideRegion);
    if (room == nullptr) {
        FreeRegion(region, bytes);
        return;
    }
    FreeRegion(room, kRoomBesideRegion);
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
    nextChunk_.store(0);
    if (small_) FreeRegion(reinterpret_cast<uint8_t*>(small_), smallBlocks_ * sizeof(uint32_t));
    small_ = nullptr;
    smallBlocks_ = 0;
    for (uint8_t* piece : pieces_)
        FreeRegion(piece, kPieceBytes);
    pieces_.clear();
    lastPieceSlots_ = kPieceSlots;
}

void RecordFile::Close() {
    Release();
    recordCount_ = 0;
    CloseSystemFile();
}

void RecordFile::LoadChunk(size_t chunk) const {
    const size_t first = chunk * kChunkBlocks;
    const size_t end = std::min(regionBlocks_, first + kChunkBlocks);
    uint8_t* block = region_ + (first << kBlockShift);
    const size_t bytes = (end - first) << kBlockShift;
    if (!CommitRegion(block, bytes)) return;
    const size_t length = ReadAt(uint64_t{first} << kBlockShift, block, bytes, -1);
    for (size_t b = first; b < end; ++b) {
        const size_t start = (b - first) << kBlockShift;
        const size_t held = std::min(kBlockSize, length - std::min(length, start));
        held_[b].store(static_cast<int32_t>(held), std::memory_order_release);
    }
}

void RecordFile::PrepareLoadAhead() const {
    if (wholeFile_.load()) return;
    if (region_) PreferLargePages(region_, regionBlocks_ << kBlockShift);
    // Without a region too: no block goes into the pool from now on, so
    // that the records may be read on several threads at once.
    wholeFile_.store(true);
}

void RecordFile::LoadAhead(std::stop_token stop) const {
    if (!region_) return;
    PrepareLoadAhead();
    const size_t chunks = (regionBlocks_ + kChunkBlocks - 1) / kChunkBlocks;
    while (!stop.stop_requested()) {
        const size_t chunk = nextChunk_.fetch_add(1, std::memory_order_relaxed);
        if (chunk >= chunks) return;
        try {
            LoadChunk(chunk);
        } catch (const std::exception&) {
            // Left to the reader of its records, who gets the error.
            return;
        }
    }
}

uint32_t RecordFile::LoadSmallBlock(size_t index, int64_t record) const {
    if (lastPieceSlots_ == kPieceSlots) {
        // Past what an entry can number, blocks are read each time.
        if ((pieces_.size() + 1) * kPieceSlots >= (size_t{1} << (32 - kHeldBits))) return 0;
        pieces_.reserve(pieces_.size() + 1);
        uint8_t* piece = ReserveRegion(kPieceBytes);
        if (piece == nullptr) return 0;
        if (!CommitRegion(piece, kPieceBytes)) {
            FreeRegion(piece, kPieceBytes);
            return 0;
        }
        pieces_.push_back(piece);
        lastPieceSlots_ = 0;
    }
    uint8_t* slot = pieces_.back() + (lastPieceSlots_ << kSmallShift);
    const size_t length = ReadAt(uint64_t{index} << kSmallShift, slot, kSmallSize, record);
    if (length == 0) return 0;  // past the end: the slot is left for the next block
    const size_t number = (pieces_.size() - 1) * kPieceSlots + lastPieceSlots_;
    ++lastPieceSlots_;
    return static_cast<uint32_t>(((number + 1) << kHeldBits) | length);
}

bool RecordFile::ReadFromSmallBlock(uint64_t offset, uint8_t* out, int64_t record) const {
    const uint64_t index = offset >> kSmallShift;
    const size_t within = static_cast<size_t>(offset & (kSmallSize - 1));
    if (index >= smallBlocks_ || within + recordSize_ > kSmallSize) return false;
    uint32_t& entry = small_[static_cast<size_t>(index)];
    if (entry == 0) {
        // While the file is loaded ahead, a block the loader will bring in
        // is not read twice.
        if (wholeFile_.load(std::memory_order_relaxed)) return false;
        entry = LoadSmallBlock(static_cast<size_t>(index), record);
        if (entry == 0) return false;
    }
    if (within + recordSize_ > (entry & kHeldMask)) return false;
    const size_t number = (entry >> kHeldBits) - 1;
    const uint8_t* slot = pieces_[number / kPieceSlots] + ((number % kPieceSlots) << kSmallShift);
    std::memcpy(out, slot + within, recordSize_);
    return true;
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
    if (ReadFromSmallBlock(offset, out, n)) return;
    // Past what the block held (the end of the file, or a file that has
    // grown since it was opened), a record across two blocks, or a block
    // the loader has not reached yet: read it directly.
    if (ReadAt(offset, out, recordSize_, n) < recordSize_) throw IoError(path_, n, kBeyondEnd);
}

}  // namespace racelens
