// A read-only file of fixed-size records addressed by record number,
// record 0 being the first. Every open and read is checked at once and a
// failure throws IoError; a record beyond the end is a failure, never
// zero-filled data.
//
// Records are served from 64 KB blocks read on first use and kept while the
// file is open, so that the searches, which probe the same records over and
// over, touch the disk once per block. A block holds what the file held when
// it was read: a file that shrinks while open keeps serving the blocks read
// before, and a record past its new end is an IoError (no memory map, so no
// fault on a shrunk file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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

    // Opens path for reading; closes any file held before.
    void Open(const std::string& path, size_t recordSize);
    void Close();
    bool IsOpen() const;

    // Reads record n into out, which holds recordSize() bytes.
    void Read(int64_t n, uint8_t* out) const;

    size_t recordSize() const { return recordSize_; }
    const std::string& path() const { return path_; }

  private:
    struct Block {
        std::unique_ptr<uint8_t[]> bytes;
        size_t length = 0;  // bytes the file held there when it was read
    };
    static constexpr unsigned kBlockShift = 16;
    static constexpr size_t kBlockSize = size_t{1} << kBlockShift;

    // Reads up to size bytes at offset; gives how many the file held.
    size_t ReadAt(uint64_t offset, uint8_t* out, size_t size, int64_t record) const;
    const Block& BlockAt(uint64_t index, int64_t record) const;

    std::string path_;
    mutable std::vector<Block> blocks_;
    size_t recordSize_ = 0;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace racelens
