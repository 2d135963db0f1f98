#include "line_reader.h"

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

TEST(LineReader, LinesAndTheirEnds) {
    struct Case {
        const char* what;
        std::string input;
        size_t kept;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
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
    for (const Case& c : cases)
        EXPECT_EQ(LinesOf(c.input, c.kept), c.lines) << c.what;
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
