#include "record_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include "byte_order.h"
#include "io_error.h"
#include "system_messages.h"
#include "temp_folder.h"
#include "writer.h"

namespace racelens {
namespace {

// Record n of a numbered file holds Numbered(n) in its first four bytes:
// records that differ everywhere, so that one read from the wrong place shows.
uint32_t Numbered(uint32_t n) {
    return n * 2654435761u;
}

void WriteNumberedFile(const std::string& path, uint32_t records) {
    std::vector<uint8_t> bytes(size_t{32} * records);
    for (uint32_t n = 0; n < records; ++n)
        WriteLE32(&bytes[size_t{32} * n], Numbered(n));
    dbwriter::WriteFile(path, bytes);
}

TEST(RecordFile, ReadsRecordsByNumber) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "T.MAP";
    dbwriter::WriteFile(path, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    RecordFile file;
    file.Open(path, 4);
    uint8_t record[4];
    file.Read(2, record);
    EXPECT_EQ(ReadLE32(record), 0x0C0B0A09u);
    file.Read(0, record);
    EXPECT_EQ(ReadBE32(record), 0x01020304u);
}

TEST(RecordFile, CountsTheWholeRecordsItWasOpenedWith) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "T.IDX";
    dbwriter::WriteFile(path, std::vector<uint8_t>(3 * 32 + 10, 0x55));  // a record cut short
    RecordFile file;
    EXPECT_EQ(file.recordCount(), 0);
    file.Open(path, 32);
    EXPECT_EQ(file.recordCount(), 3);
    dbwriter::WriteFile(path, std::vector<uint8_t>(8 * 32, 0x55));
    EXPECT_EQ(file.recordCount(), 3);
    file.Close();
    EXPECT_EQ(file.recordCount(), 0);
    dbwriter::WriteFile(path, {});
    file.Open(path, 32);
    EXPECT_EQ(file.recordCount(), 0);
}

TEST(RecordFile, EveryRecordIsTheFilesBytesAtItsPlaceReadFirstOrAgain) {
    // Three and a half blocks of bytes of every value; record sizes that
    // divide a block and some whose records cross from one block to the next.
    testing::TempFolder folder;
    const std::string path = folder.path() + "ANY.IDX";
    std::vector<uint8_t> bytes(3 * 65536 + 32768);
    uint32_t seed = 7;
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 23);
    }
    dbwriter::WriteFile(path, bytes);
    for (const size_t size :
         {size_t{2}, size_t{4}, size_t{32}, size_t{3}, size_t{24}, size_t{1000}}) {
        RecordFile file;
        file.Open(path, size);
        const size_t records = bytes.size() / size;
        // Forwards, so that a record across two blocks meets the second one
        // unread, then backwards again from the blocks already read.
        std::vector<uint8_t> record(size);
        for (int pass = 0; pass < 2; ++pass) {
            for (size_t i = 0; i < records; ++i) {
                const size_t n = pass == 0 ? i : records - 1 - i;
                file.Read(static_cast<int64_t>(n), record.data());
                ASSERT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + n * size))
                    << size << "-byte record " << n << ", pass " << pass;
            }
        }
    }
}

TEST(RecordFile, BlocksReadInAnyOrderKeepTheirBytesPastTheFirstPieceOfMemory) {
    // Five megabytes: the blocks read fill more than two of the pieces of
    // memory that hold them, in the order they are read.
    testing::TempFolder folder;
    const std::string path = folder.path() + "WIDE.IDX";
    const uint32_t records = 5 * 32768;
    WriteNumberedFile(path, records);
    RecordFile file;
    file.Open(path, 32);
    uint8_t record[32];
    uint32_t n = 12345;
    for (uint32_t i = 0; i < 2 * records; ++i) {
        n = (n + 40503u) % records;
        file.Read(n, record);
        ASSERT_EQ(ReadLE32(record), Numbered(n)) << "record " << n;
    }
    for (uint32_t m = records; m-- > 0;) {
        file.Read(m, record);
        ASSERT_EQ(ReadLE32(record), m * 2654435761u) << "record " << m;
    }
}

TEST(RecordFile, ARunReadPassingIsTheFilesBytesAndItsEndIsWhereTheFileEnds) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "RUN.IDX";
    std::vector<uint8_t> bytes(2 * 65536 + 32 * 5 + 7);  // a record cut short at the end
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    dbwriter::WriteFile(path, bytes);
    RecordFile file;
    file.Open(path, 32);
    const size_t whole = bytes.size() / 32;
    struct Case {
        const char* what;
        int64_t first;
        size_t count;
        size_t got;
    };
    const Case cases[] = {
        {"from record 0", 0, 3, 3},
        {"across a block's end", 2040, 16, 16},
        {"up to the last whole record", static_cast<int64_t>(whole) - 4, 4, 4},
        {"past the end: the whole records there", static_cast<int64_t>(whole) - 2, 10, 2},
        {"from the end on: none", static_cast<int64_t>(whole), 4, 0},
        {"far past the end: none", int64_t{1} << 45, 4, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> run(c.count * 32, 0xEE);
        ASSERT_EQ(file.ReadPassing(c.first, c.count, run.data()), c.got) << c.what;
        for (size_t i = 0; i < c.got * 32; ++i)
            ASSERT_EQ(run[i], bytes[static_cast<size_t>(c.first) * 32 + i]) << c.what << ", byte " << i;
    }
    EXPECT_THROW(file.ReadPassing(-1, 1, std::vector<uint8_t>(32).data()), IoError);
    file.Close();
    EXPECT_THROW(file.ReadPassing(0, 1, std::vector<uint8_t>(32).data()), IoError);
}

TEST(RecordFile, FailuresNameTheFileRecordAndReason) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "T.IDX";
    dbwriter::WriteFile(path, std::vector<uint8_t>(32 + 10, 0x55));  // record 1 cut short
    RecordFile file;
    file.Open(path, 32);
    uint8_t record[32];
    std::memset(record, 0xEE, sizeof record);
    struct Case {
        int64_t n;
    };
    for (const int64_t n : {int64_t{1}, int64_t{2}, int64_t{1} << 40, int64_t{-1}}) {
        try {
            file.Read(n, record);
            FAIL() << "record " << n << " read";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_EQ(e.record(), n);
            EXPECT_FALSE(e.osMessage().empty());
            EXPECT_NE(std::string(e.what()).find("T.IDX"), std::string::npos);
        }
    }

    try {
        RecordFile missing;
        missing.Open(folder.path() + "NONE.IDX", 32);
        FAIL() << "opened a missing file";
    } catch (const IoError& e) {
        EXPECT_EQ(e.osMessage(), testing::FileNotFoundMessage());
        EXPECT_FALSE(e.record());
    }

#ifndef _WIN32
    // A device error: the program's own memory, a regular file that opens
    // but whose record 0 (address 0) cannot be read.
    RecordFile memory;
    memory.Open("/proc/self/mem", 32);
    try {
        memory.Read(0, record);
        FAIL() << "read address 0";
    } catch (const IoError& e) {
        EXPECT_EQ(e.osMessage(), std::strerror(EIO));
        EXPECT_EQ(e.record(), 0);
    }
#endif
}

#ifndef _WIN32
TEST(RecordFile, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    testing::TempFolder folder;
    const std::string fifo = folder.path() + "FIFO.IDX";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
    // Held open at both ends, so that an open which waits for a writer goes
    // on at once and shows as a file that opened.
    const int held = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0) << std::strerror(errno);
    const std::string device = folder.path() + "DEVICE.IDX";
    std::filesystem::create_symlink("/dev/zero", device);
    struct Case {
        const char* what;
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"a FIFO", fifo, "not a regular file"},
        {"a link to a device", device, "not a regular file"},
        {"a folder", folder.path(), std::strerror(EISDIR)},
    };
    for (const Case& c : cases) {
        RecordFile file;
        try {
            file.Open(c.path, 32);
            ADD_FAILURE() << c.what << " opened";
        } catch (const IoError& e) {
            EXPECT_EQ(e.file(), c.path) << c.what;
            EXPECT_FALSE(e.record()) << c.what;
            EXPECT_EQ(e.osMessage(), c.reason) << c.what;
        }
        EXPECT_FALSE(file.IsOpen()) << c.what;
    }
    ::close(held);

    // A link to a regular file is the file.
    const std::string real = folder.path() + "REAL.IDX";
    dbwriter::WriteFile(real, std::vector<uint8_t>(32, 0x44));
    std::filesystem::create_symlink(real, folder.path() + "LINK.IDX");
    RecordFile linked;
    linked.Open(folder.path() + "LINK.IDX", 32);
    uint8_t record[32];
    linked.Read(0, record);
    EXPECT_EQ(record[31], 0x44);
}
#endif

TEST(RecordFile, AFileLongerThanItsFormatAddressesIsRefused) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "LONG.IDX";
    struct Case {
        const char* what;
        size_t bytes;
        bool opens;
    };
    const Case cases[] = {
        {"all the records the format addresses", 4 * 100, true},
        {"one record more", 4 * 101, false},
        {"part of a record more", 4 * 100 + 1, false},
        {"a record cut short within them", 4 * 99 + 2, true},
        {"empty", 0, true},
    };
    for (const Case& c : cases) {
        dbwriter::WriteFile(path, std::vector<uint8_t>(c.bytes, 0x66));
        RecordFile file;
        try {
            file.Open(path, 4, 100);
            EXPECT_TRUE(c.opens) << c.what;
        } catch (const IoError& e) {
            EXPECT_FALSE(c.opens) << c.what;
            EXPECT_EQ(e.file(), path) << c.what;
            EXPECT_NE(e.osMessage().find("damaged file"), std::string::npos) << c.what;
        }
        EXPECT_EQ(file.IsOpen(), c.opens) << c.what;
    }
    // A sparse file of 4 GB is refused at once.
    std::filesystem::resize_file(path, uint64_t{1} << 32);
    RecordFile huge;
    EXPECT_THROW(huge.Open(path, 32, 0x400100), IoError);
}

TEST(RecordFile, AFileThatShrinksUnderTheReaderFailsPastItsNewEnd) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "BIG.IDX";
    // 192 blocks' worth of 32-byte records (32 a block), record n holding n.
    std::vector<uint8_t> bytes(32 * 6144);
    for (uint32_t n = 0; n < 6144; ++n)
        WriteLE32(&bytes[32 * n], n);
    dbwriter::WriteFile(path, bytes);
    RecordFile file;
    file.Open(path, 32);
    uint8_t record[32];
    file.Read(10, record);  // the first block is read and kept
    std::filesystem::resize_file(path, 32 * 16);
    file.Read(20, record);  // past the new end, still in the block read before
    EXPECT_EQ(ReadLE32(record), 20u);
    EXPECT_THROW(file.Read(5000, record), IoError);  // a block not read before
    EXPECT_THROW(file.Read(40, record), IoError);    // the next block, not read before
    file.Read(15, record);
    EXPECT_EQ(ReadLE32(record), 15u);

    // Records past a short last block are read from the file as it is now.
    std::filesystem::resize_file(path, 32 * 6144);
    RecordFile grown;
    grown.Open(path, 32);
    grown.Read(2047, record);
    dbwriter::WriteFile(path, std::vector<uint8_t>(32 * 2050, 0x11));
    grown.Read(2049, record);  // another block, read now
    EXPECT_EQ(record[0], 0x11);
}

TEST(RecordFile, AFileThatGrowsUnderTheReaderServesItsNewRecords) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "NEW.IDX";
    dbwriter::WriteFile(path, std::vector<uint8_t>(32 * 100, 0x22));
    RecordFile file;
    file.Open(path, 32);
    uint8_t record[32];
    file.Read(99, record);
    EXPECT_THROW(file.Read(100, record), IoError);
    // Beyond the blocks the file had when it was opened, past its first
    // block's end, and in its first block after what was read there.
    std::vector<uint8_t> bytes(32 * 5000);
    for (uint32_t n = 0; n < 5000; ++n)
        WriteLE32(&bytes[32 * n], n);
    dbwriter::WriteFile(path, bytes);
    for (const uint32_t n : {4999u, 3000u, 2047u, 100u}) {
        file.Read(n, record);
        EXPECT_EQ(ReadLE32(record), n);
    }
    file.Read(99, record);  // from the block read before the file grew
    EXPECT_EQ(record[0], 0x22);
    EXPECT_THROW(file.Read(5000, record), IoError);

    // An empty file has no blocks; every record is past its end until it grows.
    dbwriter::WriteFile(path, {});
    RecordFile empty;
    empty.Open(path, 32);
    EXPECT_THROW(empty.Read(0, record), IoError);
    dbwriter::WriteFile(path, std::vector<uint8_t>(64, 0x33));
    empty.Read(1, record);
    EXPECT_EQ(record[31], 0x33);
}

TEST(RecordFile, LoadedAheadByAnotherThreadEveryRecordIsTheFilesBytes) {
    // Five and a half 2 MB chunks; the reading thread starts in the middle,
    // at the end and at the start, where the loader is or will be.
    testing::TempFolder folder;
    const std::string path = folder.path() + "AHEAD.IDX";
    const uint32_t records = 11 * 32768;
    WriteNumberedFile(path, records);
    struct Case {
        const char* what;
        bool readFirst;  // a record read before the loading was prepared
    };
    for (const Case c : {Case{"nothing read before", false}, Case{"a block read before", true}}) {
        RecordFile file;
        file.Open(path, 32);
        uint8_t record[32];
        if (c.readFirst) file.Read(70000, record);
        file.PrepareLoadAhead();
        std::jthread loader([&file](std::stop_token stop) { file.LoadAhead(stop); });
        uint32_t n = static_cast<uint32_t>(records / 2);
        for (size_t i = 0; i < records; ++i) {
            n = static_cast<uint32_t>((n + 40503u * (i + 1)) % records);
            file.Read(n, record);
            ASSERT_EQ(ReadLE32(record), Numbered(n)) << c.what << ", record " << n;
        }
        loader.join();
        for (uint32_t m = 0; m < records; ++m) {
            file.Read(m, record);
            ASSERT_EQ(ReadLE32(record), m * 2654435761u) << c.what << ", record " << m;
        }
        EXPECT_THROW(file.Read(static_cast<int64_t>(records), record), IoError) << c.what;
    }
}

TEST(RecordFile, AFileThatShrinksBeforeItIsLoadedAheadFailsPastItsNewEnd) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "SHRUNK.IDX";
    std::vector<uint8_t> bytes(32 * 200000);
    for (uint32_t n = 0; n < 200000; ++n)
        WriteLE32(&bytes[32 * n], n);
    dbwriter::WriteFile(path, bytes);
    RecordFile file;
    file.Open(path, 32);
    uint8_t record[32];
    file.Read(50000, record);
    EXPECT_EQ(ReadLE32(record), 50000u);
    file.PrepareLoadAhead();
    std::filesystem::resize_file(path, 32 * 100000);
    file.LoadAhead(std::stop_token());
    for (const uint32_t n : {0u, 50000u, 99999u}) {
        file.Read(n, record);
        EXPECT_EQ(ReadLE32(record), n);
    }
    // Past the new end, in a chunk loaded short and in one loaded empty.
    EXPECT_THROW(file.Read(100000, record), IoError);
    EXPECT_THROW(file.Read(197000, record), IoError);
}

// Several loaders take the chunks in turn while several threads read: each
// record is the file's bytes, whoever brought its chunk in or none yet.
TEST(RecordFile, LoadedAheadByThreadsWhileThreadsReadEveryRecordIsTheFilesBytes) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "AHEAD.IDX";
    const uint32_t records = 11 * 32768;
    WriteNumberedFile(path, records);
    RecordFile file;
    file.Open(path, 32);
    uint8_t first[32];
    file.Read(70000, first);  // a block read before, in the pool
    file.PrepareLoadAhead();
    std::atomic<size_t> wrong{0};
    {
        std::vector<std::jthread> threads;
        for (uint32_t t = 0; t < 3; ++t) {
            threads.emplace_back([&, t] {
                uint8_t record[32];
                uint32_t n = static_cast<uint32_t>(t * records / 3);
                for (size_t i = 0; i < records / 2; ++i) {
                    n = static_cast<uint32_t>((n + 40503u * (i + 1)) % records);
                    file.Read(n, record);
                    if (ReadLE32(record) != Numbered(n)) ++wrong;
                }
            });
        }
        for (int loader = 0; loader < 3; ++loader)
            threads.emplace_back([&file](std::stop_token stop) { file.LoadAhead(stop); });
    }
    EXPECT_EQ(wrong.load(), 0u);
    uint8_t record[32];
    for (uint32_t m = 0; m < records; ++m) {
        file.Read(m, record);
        ASSERT_EQ(ReadLE32(record), m * 2654435761u) << "record " << m;
    }
    EXPECT_THROW(file.Read(static_cast<int64_t>(records), record), IoError);
}

// A file cut while loaders are at it: every record below the new end is
// its bytes; one past it is an IoError, or what a chunk loaded before the
// cut holds; never a fault.
TEST(RecordFile, AFileThatShrinksWhileItIsLoadedAheadFailsPastItsNewEnd) {
    testing::TempFolder folder;
    const std::string path = folder.path() + "SHRINKING.IDX";
    const uint32_t records = 8 * 65536;  // 16 MB, eight chunks
    const uint32_t kept = records / 4;
    std::vector<uint8_t> bytes(size_t{32} * records);
    for (uint32_t n = 0; n < records; ++n)
        WriteLE32(&bytes[size_t{32} * n], n);
    dbwriter::WriteFile(path, bytes);
    RecordFile file;
    file.Open(path, 32);
    file.PrepareLoadAhead();
    size_t wrong = 0;
    {
        std::vector<std::jthread> loaders;
        for (int loader = 0; loader < 2; ++loader)
            loaders.emplace_back([&file](std::stop_token stop) { file.LoadAhead(stop); });
        std::filesystem::resize_file(path, size_t{32} * kept);
        uint8_t record[32];
        for (uint32_t n = 0; n < records; n += 997) {
            try {
                file.Read(n, record);
                if (ReadLE32(record) != n) ++wrong;
            } catch (const IoError&) {
                if (n < kept) ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0u);
    uint8_t record[32];
    file.Read(kept - 1, record);
    EXPECT_EQ(ReadLE32(record), kept - 1);
}

TEST(ByteOrder, BothOrders) {
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(ReadBE16(bytes), 0x1234);
    EXPECT_EQ(ReadLE16(bytes), 0x3412);
    EXPECT_EQ(ReadBE32(bytes), 0x12345678u);
    EXPECT_EQ(ReadLE32(bytes), 0x78563412u);
    const uint8_t negative[] = {0xFE, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(ReadLE32Signed(negative), -2);
    uint8_t out[4];
    WriteBE32(out, 0x12345678u);
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
    WriteLE32(out, 0x78563412u);
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
}

}  // namespace
}  // namespace racelens
