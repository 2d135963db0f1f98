// A read-only file of fixed-size records addressed by record number,
// record 0 being the first. Every open and read is checked at once and a
// failure throws IoError; a record beyond the end is a failure, never
// zero-filled data. Only a regular file opens (a FIFO, a device or a folder
// is refused without waiting on it), and no longer than the records its
// format can address.
//
// Records are served from blocks read on first use and kept while the file
// is open, so that the searches, which probe the same records over and over,
// read each block once. A block holds what the file held when it was read:
// a file that shrinks while open keeps serving the blocks read before, and a
// record past its new end is an IoError (no memory map of the file, so no
// fault on a shrunk file).
//
// A lookup reads 1 KB blocks into a pool of pieces of 2 MB, packed in the
// order they are read: a system call costs about the same for 1 KB as for
// 4 KB, while each page the blocks land in costs more than the call, so that
// a hundred names typed (some 3,400 blocks) stay at a few megabytes.
//
// A program that will read most of a file (the console tool fed a list of
// names) can have other threads load it ahead into a region reserved at
// open for the file's size, in file order, in 2 MB chunks (a huge page each
// where the system has them; each loader takes the next chunk not taken),
// while records are read: each 4 KB block
// of the region says how many of its bytes are loaded, so that a record the
// loader has not reached yet comes from a block read before, or straight
// from the file. The lookup never waits for the loader and never loads a
// chunk itself, which would spend its time clearing the chunk's memory.
// Once the loading ahead is prepared no block goes into the pool any more,
// so that records may then be read on several threads at once; nothing
// else of a RecordFile is for two threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

namespace racelens {

class RecordFile {
  public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;

    // Opens path for reading; closes any file held before. A file of more
    // than maxRecords records (0: no bound) is damaged and refused.
    void Open(const std::string& path, size_t recordSize, uint64_t maxRecords = 0);
    void Close();
    bool IsOpen() const;

    // Reads record n into out, which holds recordSize() bytes.
    void Read(int64_t n, uint8_t* out) const {
        // Inline for a record of a block loaded ahead, what nearly every
        // probe of a search finds then; everything else goes the long way.
        if (n >= 0 && static_cast<uint64_t>(n) < kFastRecords) {
            const uint64_t offset = static_cast<uint64_t>(n) * recordSize_;
            const uint64_t index = offset >> kBlockShift;
            const size_t within = static_cast<size_t>(offset & (kBlockSize - 1));
            if (index < regionBlocks_) {
                const int32_t held =
                    held_[static_cast<size_t>(index)].load(std::memory_order_acquire);
                if (held >= 0 && within + recordSize_ <= static_cast<size_t>(held)) {
                    std::memcpy(out, region_ + (index << kBlockShift) + within, recordSize_);
                    return;
                }
            }
        }
        ReadFromFile(n, out);
    }

    // Reads up to count records from record first on straight into out,
    // which holds count * recordSize() bytes, and keeps none of them: for a
    // walk through a whole file, which would otherwise stay in memory.
    // Gives the whole records the file held there (fewer at its end).
    size_t ReadPassing(int64_t first, size_t count, uint8_t* out) const;

    // From now on a record the loader has not reached yet and no block read
    // before holds is read from the file alone, and Read may run on several
    // threads at once; called by the reading thread before the others start.
    void PrepareLoadAhead() const;
    // Loads the chunks of the file no other loader has taken, in file order,
    // until stop is requested; for other threads, any number of them, while
    // records are read. A chunk it cannot read is left to the reader of its
    // records, who gets the error. The file must stay open until it returns.
    void LoadAhead(std::stop_token stop) const;

    size_t recordSize() const { return recordSize_; }
    // Whole records the file held when it was opened; 0 when it is not open.
    int64_t recordCount() const { return recordCount_; }
    const std::string& path() const { return path_; }

  private:
    // The region's blocks, what the fast read looks at.
    static constexpr unsigned kBlockShift = 12;
    static constexpr size_t kBlockSize = size_t{1} << kBlockShift;
    static constexpr int32_t kNotRead = -1;
    // Blocks of a chunk loaded ahead: 2 MB, a huge page where there are any.
    static constexpr size_t kChunkBlocks = 512;
    // The blocks a lookup reads, and the pool's pieces that hold them.
    static constexpr unsigned kSmallShift = 10;
    static constexpr size_t kSmallSize = size_t{1} << kSmallShift;
    static constexpr size_t kPieceBytes = size_t{2} << 20;
    static constexpr size_t kPieceSlots = kPieceBytes >> kSmallShift;
    // A small block's entry: its slot in the pool plus one, shifted past the
    // count of bytes it holds (up to kSmallSize); 0 before it is read.
    static constexpr unsigned kHeldBits = kSmallShift + 1;
    static constexpr uint32_t kHeldMask = (uint32_t{1} << kHeldBits) - 1;
    // Address space a region leaves beside it at least.
    static constexpr size_t kRoomBesideRegion = size_t{32} << 20;
    // Record numbers below this, times a record size below 2^24, stay in 64 bits.
    static constexpr uint64_t kFastRecords = uint64_t{1} << 40;

    // Closes the file and throws when it is longer than maxRecords records.
    void CheckSize(uint64_t fileSize, uint64_t maxRecords);
    // Read when the record is not in a block loaded ahead.
    void ReadFromFile(int64_t n, uint8_t* out) const;
    // Copies the record at offset from its small block, reading the block
    // first unless the file is being loaded ahead; false when the block
    // cannot hold it (the file's end, a record across two blocks, no memory).
    bool ReadFromSmallBlock(uint64_t offset, uint8_t* out, int64_t record) const;
    // Reads small block index into the pool; gives its entry, 0 when it
    // holds nothing or there is no memory for it.
    uint32_t LoadSmallBlock(size_t index, int64_t record) const;

    // Reads up to size bytes at offset; gives how many the file held.
    size_t ReadAt(uint64_t offset, uint8_t* out, size_t size, int64_t record) const;
    // Gives memory to the region's chunk and reads it; a read that fails
    // leaves it not loaded, and throws.
    void LoadChunk(size_t chunk) const;
    void Reserve(uint64_t fileSize);
    void Release();

    // What each system does its own way, in record_file_linux.cpp and
    // record_file_windows.cpp.
    static constexpr const char* kNotRegular = "not a regular file";
    // Opens path for reading, refusing what is not a regular file, and
    // gives its size; throws IoError naming it.
    uint64_t OpenSystemFile(const std::string& path);
    void CloseSystemFile();
    void TakeSystemFile(RecordFile& other);
    // Address space for bytes, aligned for huge pages where there are any;
    // nullptr when there is no room.
    static uint8_t* ReserveRegion(size_t bytes);
    static void FreeRegion(uint8_t* region, size_t bytes);
    // Gives memory to the reserved bytes at block; false when it could not.
    static bool CommitRegion(uint8_t* block, size_t bytes);
    // Asks for huge pages under the reserved bytes, where the system has them.
    static void PreferLargePages(uint8_t* region, size_t bytes);

    std::string path_;
    size_t recordSize_ = 0;
    int64_t recordCount_ = 0;
    // The region loaded ahead: room for the blocks of the file as it was
    // opened. Without one (an empty file, or no address space for it) no
    // block is loaded ahead.
    uint8_t* region_ = nullptr;
    size_t regionBlocks_ = 0;
    // Per block of the region: the bytes the file held there when it was
    // loaded, kNotRead before.
    std::unique_ptr<std::atomic<int32_t>[]> held_;
    // Set once the loading ahead is prepared (with a region or without):
    // from then on no block goes into the pool.
    mutable std::atomic<bool> wholeFile_{false};
    // The next chunk for a loader to take.
    mutable std::atomic<size_t> nextChunk_{0};
    // Per small block of the file as it was opened, its entry; reserved
    // address space whose pages are given memory as they are written.
    uint32_t* small_ = nullptr;
    size_t smallBlocks_ = 0;
    // The pool's pieces, and the slots used in the last one.
    mutable std::vector<uint8_t*> pieces_;
    mutable size_t lastPieceSlots_ = kPieceSlots;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace racelens
