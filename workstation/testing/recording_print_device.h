// Test support: a printer that keeps what printing asked of it, one line a
// step, and fails where a test tells it to.
#pragma once

#include <string>
#include <vector>

#include "core/print_device.h"

namespace racelens::workstation::testing {

class RecordingDevice : public PrintDevice {
  public:
    std::vector<std::string> steps;
    int64_t pageHeight = 6600;
    int64_t lineSpacing = 0;  // of the body font; 0 leaves the page rule's
    bool failBegin = false;
    int failOnPage = 0;  // the page whose NewPage fails
    bool failEnd = false;

    std::string Name() const override { return "the printer \"Office\""; }
    bool BeginDocument() override {
        steps.push_back("begin");
        return !failBegin;
    }
    int64_t PageHeight() const override { return pageHeight; }
    int64_t LineSpacing() const override { return lineSpacing; }
    void SelectFont(PrintFont font) override {
        steps.push_back(font == PrintFont::kTitle ? "title font" : "body font");
    }
    void DrawText(int64_t x, int64_t y, const std::string& text) override {
        steps.push_back(std::to_string(x) + "," + std::to_string(y) + " " + text);
    }
    bool NewPage() override {
        ++page_;
        steps.push_back("new page");
        return page_ != failOnPage;
    }
    bool EndDocument() override {
        steps.push_back("end");
        return !failEnd;
    }
    void Abort() override { steps.push_back("abort"); }

  private:
    int page_ = 1;
};

}  // namespace racelens::workstation::testing
