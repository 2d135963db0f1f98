/*
 * Runs both stream buffers on files in a temporary folder, comparing the bytes that pass through
 * and forcing failures by opening a file in the wrong mode. The C stream is declared before the
 * buffer over it, so that it is still open when the buffer's destructor writes what is held.
 */
#include "standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "temp_folder.h"
#include "writer.h"

namespace racelens::quickie {
namespace {

struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, Closer>;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(StandardOutput, WritesWhatItIsGivenInOrder) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "out";
    // Larger than the 64 KB block, so it takes the path that writes directly.
    const std::string big(200000, 'x');
    {
        File file(std::fopen(path.c_str(), "wb"));
        ASSERT_TRUE(file);
        StandardOutput output(file.get());
        std::ostream out(&output);
        out.exceptions(std::ios::badbit);
        out << "first\n" << big << '\n' << 42;
        out.flush();
        // Read back while the file is still open: the flush must have left nothing in the C
        // stream.
        EXPECT_EQ(Slurp(path), "first\n" + big + "\n42");
        out << "\nheld";  // written when the buffer goes
    }
    EXPECT_EQ(Slurp(path), "first\n" + big + "\n42\nheld");
}

TEST(StandardOutput, AFailedWriteIsAnErrorAndSoIsEveryWriteAfterIt) {
    // A stream that cannot be written: the library's write fails at once.
    testing::TempFolder folder;
    const std::string path = folder.path() + "read-only";
    dbwriter::WriteFile(path, {});
    File file(std::fopen(path.c_str(), "rb"));
    ASSERT_TRUE(file);
    StandardOutput output(file.get());
    std::ostream out(&output);
    out.exceptions(std::ios::badbit);
    // Fits in the block, so nothing fails before the flush.
    out << "lost";
    try {
        out.flush();
        FAIL() << "the write went unnoticed";
    } catch (const OutputError& e) {
        EXPECT_EQ(std::string(e.what()), std::strerror(EBADF));
    }
    // The failure set badbit, which would keep the next flush from reaching the buffer. Nothing is
    // held by then, so the error comes from the remembered reason.
    out.clear();
    EXPECT_THROW(out.flush(), OutputError);
    out.clear();
    EXPECT_THROW(out << std::string(100000, 'y'), OutputError);
}

TEST(StandardInput, ReadsTheFileAndSaysWhyAReadFails) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "in";
    // 100012 bytes, more than one block, so the read has to refill.
    const std::string text = "GALLANT FOX\n" + std::string(100000, 'z');
    dbwriter::WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    {
        File file(std::fopen(path.c_str(), "rb"));
        ASSERT_TRUE(file);
        StandardInput input(file.get());
        const std::string read(std::istreambuf_iterator<char>(&input), {});
        EXPECT_EQ(read, text);
    }
#ifndef _WIN32
    // A stream that cannot be read (the Windows C library takes a read of a
    // write-only stream for its end).
    File file(std::fopen(path.c_str(), "ab"));
    ASSERT_TRUE(file);
    StandardInput input(file.get());
    try {
        // Called on the buffer itself, with no istream between to catch the exception.
        input.sgetc();
        FAIL() << "the read went unnoticed";
    } catch (const InputError& e) {
        EXPECT_EQ(std::string(e.what()), std::strerror(EBADF));
    }
#endif
}

}  // namespace
}  // namespace racelens::quickie
