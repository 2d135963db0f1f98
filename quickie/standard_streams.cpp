/*
 * Puts two stream buffers over C streams whose own buffering is turned off, so one 64 KB block per
 * object is all that is held. Input refills its block when the last one is used up; output gathers
 * bytes until the block is full, the stream is flushed or the object goes. Failures leave as
 * exceptions, and the first failed write is remembered for all later ones.
 */
#include "standard_streams.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace racelens::quickie {

bool IsTerminal(std::FILE* file) {
#ifdef _WIN32
    return _isatty(_fileno(file)) != 0;
#else
    return ::isatty(::fileno(file)) != 0;
#endif
}

namespace {

constexpr size_t kBlock = 64 * 1024;

// The system's reason for the failure that left errno so, or a general one
// where the C library set none.
std::string Reason(int code, const char* otherwise) {
    return code != 0 ? std::strerror(code) : otherwise;
}

}  // namespace

StandardInput::StandardInput(std::FILE* file) : file_(file), buffer_(kBlock) {
    // The blocks read here are the only buffer.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

StandardInput::int_type StandardInput::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Cleared first, so that a value left by an earlier call is not reported as this read's
    // reason.
    errno = 0;
    const size_t got = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    // A short read still delivers its bytes; only an empty one is sorted into failure or end of
    // input.
    if (got == 0) {
        if (std::ferror(file_)) throw InputError(Reason(errno, "input/output error"));
        return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
    return traits_type::to_int_type(*gptr());
}

StandardOutput::StandardOutput(std::FILE* file) : file_(file), buffer_(kBlock) {
    std::setvbuf(file_, nullptr, _IONBF, 0);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

StandardOutput::~StandardOutput() {
    try {
        Drain();
    } catch (const OutputError&) {
    }
}

void StandardOutput::Write(const char* bytes, size_t size) {
    // Checked before the size, so that even a flush with nothing held reports the earlier failure.
    if (!failure_.empty()) throw OutputError(failure_);
    if (size == 0) return;
    errno = 0;
    if (std::fwrite(bytes, 1, size, file_) < size) {
        failure_ = Reason(errno, "input/output error");
        throw OutputError(failure_);
    }
}

void StandardOutput::Drain() {
    const size_t held = static_cast<size_t>(pptr() - pbase());
    // The buffer is emptied even when the write fails: what failed is lost,
    // and the next write fails again.
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    Write(buffer_.data(), held);
}

StandardOutput::int_type StandardOutput::overflow(int_type c) {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    // An eof argument asks only for the drain, and must not come back as eof, which would mean
    // failure.
    return traits_type::not_eof(c);
}

std::streamsize StandardOutput::xsputn(const char* s, std::streamsize n) {
    const auto size = static_cast<size_t>(n);
    const auto room = static_cast<size_t>(epptr() - pptr());
    if (size <= room) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
        return n;
    }
    Drain();
    // With 6 bytes held, 200000 more exceed the room of 65530: the 6 go out first, keeping the
    // order, then the 200000 directly.
    if (size < buffer_.size()) {
        std::memcpy(pptr(), s, size);
        pbump(static_cast<int>(size));
    } else {
        Write(s, size);
    }
    return n;
}

int StandardOutput::sync() {
    Drain();
    return 0;
}

}  // namespace racelens::quickie
