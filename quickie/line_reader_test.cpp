#include "line_reader.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

namespace racelens::quickie {
namespace {

std::vector<std::string> LinesOf(const std::string& input, size_t kept) {
    std::stringbuf in(input);
    LineReader reader(in, kept);
    std::vector<std::string> lines;
    for (std::string line; reader.Next(line);)
        lines.push_back(line);
    return lines;
}

// Input that arrives in pieces of a few characters, one piece at each read.
class Pieces : public std::streambuf {
  public:
    Pieces(const std::string& input, size_t size) : input_(input), size_(size) {}
    int reads = 0;

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (at_ == input_.size()) return traits_type::eof();
        ++reads;
        const size_t n = std::min(size_, input_.size() - at_);
        setg(input_.data() + at_, input_.data() + at_, input_.data() + at_ + n);
        at_ += n;
        return traits_type::to_int_type(*gptr());
    }

  private:
    std::string input_;
    size_t size_;
    size_t at_ = 0;
};

struct LinesCase {
    const char* what;
    std::string input;
    size_t kept;
    std::vector<std::string> lines;
};

const LinesCase kLinesCases[] = {
    {"line feeds", "ABC\nDEF\n", 255, {"ABC", "DEF"}},
    {"CR LF", "ABC\r\nDEF\r\n", 255, {"ABC", "DEF"}},
    {"CR CR LF", "ABC\r\r\n", 255, {"ABC"}},
    {"a CR within a line is part of it", "A\rB\n", 255, {"A\rB"}},
    {"the last line without its end", "ABC\nDEF", 255, {"ABC", "DEF"}},
    {"CRs at the end of input", "ABC\r\r", 255, {"ABC"}},
    {"empty lines", "\n\r\n\r\r\n", 255, {"", "", ""}},
    {"no input", "", 255, {}},
    {"a long line keeps its first characters", "ABCDEFGH\nXY\n", 5, {"ABCDE", "XY"}},
    {"CRs before the cut are characters", "ABC\r\rDEF\n", 5, {"ABC\r\r"}},
    {"CRs past the cut are skipped", "ABCDE\r\rF\n", 5, {"ABCDE"}},
};

TEST(LineReader, LinesAndTheirEnds) {
    for (const LinesCase& c : kLinesCases)
        EXPECT_EQ(LinesOf(c.input, c.kept), c.lines) << c.what;
}

// The lines at hand are taken without a read, and a line cut by the end of
// what is at hand is finished by the next wait for a line: the same lines
// either way, however the input arrives.
TEST(LineReader, LinesAtHandAreTheLinesReadOneByOne) {
    for (const LinesCase& c : kLinesCases) {
        for (const size_t piece : {1u, 2u, 3u, 5u, 100u}) {
            Pieces in(c.input, piece);
            LineReader reader(in, c.kept);
            std::vector<std::string> lines;
            std::string line;
            for (;;) {
                const int reads = in.reads;
                while (reader.NextAtHand(line))
                    lines.push_back(line);
                EXPECT_EQ(in.reads, reads) << c.what << ", pieces of " << piece;
                if (!reader.Next(line)) break;
                lines.push_back(line);
            }
            EXPECT_EQ(lines, c.lines) << c.what << ", pieces of " << piece;
        }
    }
}

TEST(LineReader, WhatIsAtHand) {
    Pieces in("ABC\nDE", 6);
    LineReader reader(in, 255);
    std::string line;
    EXPECT_FALSE(reader.AtHand());  // nothing read yet
    EXPECT_FALSE(reader.NextAtHand(line));
    EXPECT_EQ(in.reads, 0);
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "ABC");
    EXPECT_EQ(in.reads, 1);
    EXPECT_TRUE(reader.AtHand());  // "DE" is in the buffer
    line = "KEPT";
    EXPECT_FALSE(reader.NextAtHand(line));  // the buffer ends before the line does
    EXPECT_EQ(line, "KEPT");
    EXPECT_TRUE(reader.AtHand());  // the part read is held
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "DE");
    EXPECT_FALSE(reader.AtHand());
    EXPECT_FALSE(reader.Next(line));
}

// A line of count characters and then a short one, made as they are read:
// nothing holds the long line but the reader.
class LongLine : public std::streambuf {
  public:
    explicit LongLine(uint64_t count) : left_(count), chunk_(4096, 'A') {}

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (left_ > 0) {
            const size_t n = left_ < chunk_.size() ? static_cast<size_t>(left_) : chunk_.size();
            left_ -= n;
            setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
        } else if (!tailDone_) {
            tailDone_ = true;
            setg(tail_, tail_, tail_ + sizeof tail_ - 1);
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

  private:
    uint64_t left_;
    std::string chunk_;
    char tail_[7] = "\nNEXT\n";
    bool tailDone_ = false;
};

TEST(LineReader, ALongLineTakesTheRoomOfWhatIsKept) {
    LongLine in(16 * 1024 * 1024);
    LineReader reader(in, 255);
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, std::string(255, 'A'));
    EXPECT_LT(line.capacity(), 4096u);
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "NEXT");
    EXPECT_FALSE(reader.Next(line));
}

struct DeviceError {};

// Gives a few characters, then fails as a device would.
class FailingInput : public std::streambuf {
  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (given_) throw DeviceError{};
        given_ = true;
        setg(text_, text_, text_ + 6);
        return traits_type::to_int_type(*gptr());
    }

  private:
    char text_[7] = "ONE\nTW";
    bool given_ = false;
};

TEST(LineReader, AFailedReadIsNoEndOfInput) {
    FailingInput in;
    LineReader reader(in, 255);
    std::string line;
    ASSERT_TRUE(reader.Next(line));
    EXPECT_EQ(line, "ONE");
    EXPECT_THROW(reader.Next(line), DeviceError);
}

}  // namespace
}  // namespace racelens::quickie
