/*
 * Whole-file writing, reading at an offset and patching in place, with each stream failure turned
 * into a std::runtime_error that names the path.
 */
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "writer.h"

namespace racelens::dbwriter {

namespace {

[[noreturn]] void Fail(const std::string& path) {
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteFile(path, bytes.data(), bytes.size());
}

void WriteFile(const std::string& path, const uint8_t* bytes, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) Fail(path);
    out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    // Buffered bytes may reach the disk only here, so the stream is tested after closing, not
    // before.
    out.close();
    if (!out) Fail(path);
}

void ReadFileAt(const std::string& path, uint64_t offset, uint8_t* out, size_t size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(size));
    // Reading fewer than size bytes also sets the fail state, so a range running past the end
    // throws; out may be partly filled by then.
    if (!in) throw std::runtime_error("cannot read " + path + " at byte " + std::to_string(offset));
}

void PatchFile(const std::string& path, uint64_t offset, const std::vector<uint8_t>& bytes) {
    // Opening for both input and output keeps the existing bytes and fails when the file does not
    // exist.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) Fail(path);
    out.seekp(static_cast<std::streamoff>(offset));
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) Fail(path);
}

}  // namespace racelens::dbwriter
