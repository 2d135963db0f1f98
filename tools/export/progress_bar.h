// The export's progress on a terminal: one line on standard error redrawn
// in place, a phase name and a bar, erased when the export ends. When
// standard error is no terminal nothing is written at all, so that logs
// and scripts see only real messages.
#pragma once

#include <cstdint>
#include <string>

namespace racelens::exporter {

class ProgressBar {
  public:
    // fd is written only when shown.
    ProgressBar(int fd, bool shown) : fd_(fd), shown_(shown) {}
    ~ProgressBar() { Erase(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // The bar of standard error, shown when it is a terminal.
    static bool StandardErrorIsTerminal();

    // A new phase of steps steps, drawn empty.
    void Phase(const std::string& name, uint64_t steps);
    void Advance(uint64_t steps = 1) {
        done_ += steps;
        if (done_ >= nextDraw_) Draw();
    }
    // Clears the line, so that what follows starts at its beginning.
    void Erase();

    bool shown() const { return shown_; }

  private:
    void Draw();
    void Write(const std::string& text);

    int fd_;
    bool shown_;
    bool drawn_ = false;
    std::string name_;
    uint64_t steps_ = 0;
    uint64_t done_ = 0;
    uint64_t nextDraw_ = 0;
};

}  // namespace racelens::exporter
