#include "progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace racelens::exporter {

namespace {

constexpr uint64_t kBarWidth = 30;
constexpr size_t kNameWidth = 9;
// Room for the name, the bar and the per cent figure.
constexpr size_t kLineWidth = 16 + kNameWidth + kBarWidth + 7;

}  // namespace

bool ProgressBar::StandardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

void ProgressBar::Phase(const std::string& name, uint64_t steps) {
    name_ = name;
    steps_ = steps;
    done_ = 0;
    nextDraw_ = 0;
    Draw();
}

void ProgressBar::Draw() {
    const uint64_t done = std::min(done_, steps_);
    const uint64_t percent = steps_ == 0 ? 100 : done * 100 / steps_;
    // Drawn again when the next per cent is reached, not on every step.
    nextDraw_ = steps_ == 0 ? UINT64_MAX : ((percent + 1) * steps_ + 99) / 100;
    if (!shown_) return;
    std::string line = "\rracelens-export: ";
    line += name_;
    line.append(kNameWidth - std::min(kNameWidth, name_.size()), ' ');
    line += '[';
    const uint64_t filled = steps_ == 0 ? kBarWidth : done * kBarWidth / steps_;
    line.append(filled, '#');
    line.append(kBarWidth - filled, '.');
    line += "] ";
    const std::string figure = std::to_string(percent);
    line.append(3 - std::min<size_t>(3, figure.size()), ' ');
    line += figure + "%";
    Write(line);
    drawn_ = true;
}

void ProgressBar::Erase() {
    if (!shown_ || !drawn_) return;
    Write("\r" + std::string(kLineWidth, ' ') + "\r");
    drawn_ = false;
}

void ProgressBar::Write(const std::string& text) {
    const char* at = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd_, at, left);
        if (written < 0 && errno == EINTR) continue;
        // A terminal that takes no more output gets no bar; the export goes on.
        if (written <= 0) {
            shown_ = false;
            return;
        }
        at += written;
        left -= static_cast<size_t>(written);
    }
}

}  // namespace racelens::exporter
