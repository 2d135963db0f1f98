// A read-only file of fixed-size records addressed by record number,
// record 0 being the first. Every open and read is checked at once and a
// failure throws IoError; a record beyond the end is a failure, never
// zero-filled data.
#pragma once

#include <cstddef>
#include <cstdint>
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

    // Opens path for reading; closes any file held before.
    void Open(const std::string& path, size_t recordSize);
    void Close();
    bool IsOpen() const;

    // Reads record n into out, which holds recordSize() bytes.
    void Read(int64_t n, uint8_t* out) const;

    size_t recordSize() const { return recordSize_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    size_t recordSize_ = 0;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace racelens
