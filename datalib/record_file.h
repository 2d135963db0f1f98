// A read-only file of fixed-size records addressed by record number,
// record 0 being the first. Every open and read is checked at once and a
// failure throws IoError; a record beyond the end is a failure, never
// zero-filled data. Only a regular file opens (a FIFO, a device or a folder
// is refused without waiting on it), and no longer than the records its
// format can address.
//
// Records are served from 4 KB blocks read on first use and kept while the
// file is open, so that the searches, which probe the same records over and
// over, touch the disk once per block, and a single lookup reads little. A
// block holds what the file held when it was read: a file that shrinks while
// open keeps serving the blocks read before, and a record past its new end
// is an IoError (no memory map of the file, so no fault on a shrunk file).
//
// The blocks lie in one region of address space reserved at open for the
// file's size and given memory block by block as they are read, so that the
// program grows by the blocks it reads and no more, and a whole file read
// block by block costs one reservation instead of an allocation per block.
//
// A program that will read most of a file (the console tool fed a list of
// names) can have one other thread load it ahead, in file order and in 2 MB
// chunks (a huge page each where the system has them), while this one reads
// records: each block is claimed by whichever thread reads it first, and a
// record of a block the other thread is still reading is read from the file
// directly meanwhile, so that neither thread ever waits for the other. Once
// the file is being loaded ahead, a record not read yet brings in its whole
// chunk, so that the chunk can still sit in one huge page. Nothing else of
// a RecordFile is for two threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <atomic>
#include <memory>
#include <stop_token>
#include <string>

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
        // Inline for a record of a block already read, what nearly every
        // probe of a search finds; everything else goes the long way.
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

    // From now on a record not read yet brings in its whole chunk, in huge
    // pages where there are any; called by the reading thread before the
    // other one starts LoadAhead, so that no later read of its own breaks a
    // chunk into small pages. The blocks read before may be read again.
    void PrepareLoadAhead() const;
    // Loads every block not read yet, in file order, until stop is
    // requested; for one other thread while this one reads records. A block
    // it cannot read is left to the reader of its records, who gets the
    // error. The file must stay open until it returns.
    void LoadAhead(std::stop_token stop) const;

    size_t recordSize() const { return recordSize_; }
    // Whole records the file held when it was opened; 0 when it is not open.
    int64_t recordCount() const { return recordCount_; }
    const std::string& path() const { return path_; }

  private:
    static constexpr unsigned kBlockShift = 12;
    static constexpr size_t kBlockSize = size_t{1} << kBlockShift;
    static constexpr int32_t kNotRead = -1;
    static constexpr int32_t kLoading = -2;  // claimed by a thread that is reading it
    // Blocks of a chunk loaded ahead: 2 MB, a huge page where there are any.
    static constexpr size_t kChunkBlocks = 512;
    // Record numbers below this, times a record size below 2^24, stay in 64 bits.
    static constexpr uint64_t kFastRecords = uint64_t{1} << 40;

    // Closes the file and throws when it is longer than maxRecords records.
    void CheckSize(uint64_t fileSize, uint64_t maxRecords);
    // Read when the record is not in a block already read.
    void ReadFromFile(int64_t n, uint8_t* out) const;

    // Reads up to size bytes at offset; gives how many the file held.
    size_t ReadAt(uint64_t offset, uint8_t* out, size_t size, int64_t record) const;
    // Bytes block index holds: read now when no thread has, 0 while the
    // other thread is reading it.
    size_t HeldBytes(size_t index, int64_t record) const;
    // Gives memory to blocks first to end - 1 and reads them; gives the
    // bytes the file held there.
    size_t LoadBlocks(size_t first, size_t end, int64_t record) const;
    // Claims the blocks of chunk that no thread has read and reads them, in
    // as few reads as they allow. A read that fails leaves its blocks to be
    // read again, and throws.
    void LoadChunk(size_t chunk, int64_t record) const;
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
    // Asks for huge pages under the region, where the system has them,
    // giving back the blocks read so far; false when it could not.
    bool PreferLargePages() const;

    std::string path_;
    size_t recordSize_ = 0;
    int64_t recordCount_ = 0;
    // The reserved region: room for the blocks of the file as it was opened.
    // Without one (an empty file, or no address space for it) every record
    // is read from the file.
    uint8_t* region_ = nullptr;
    size_t regionBlocks_ = 0;
    // Per block of the region: the bytes the file held there when it was
    // read, kNotRead before, kLoading while a thread reads it.
    std::unique_ptr<std::atomic<int32_t>[]> held_;
    // Set once the file is being loaded ahead.
    mutable std::atomic<bool> wholeFile_{false};
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace racelens
