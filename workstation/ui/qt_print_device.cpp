#include "ui/qt_print_device.h"

#include <cmath>

#include <QFontMetrics>
#include <QPrinter>

#include "core/print_layout.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

bool QtPrintDevice::HasPrinter() const {
    return PrintsToFile() ? !printer_.outputFileName().isEmpty()
                          : !printer_.printerName().isEmpty();
}

bool QtPrintDevice::PrintsToFile() const {
    return printer_.outputFormat() == QPrinter::PdfFormat || !printer_.outputFileName().isEmpty();
}

std::string QtPrintDevice::Name() const {
    if (PrintsToFile()) return "the file " + printer_.outputFileName().toLocal8Bit().toStdString();
    return "the printer \"" + printer_.printerName().toLocal8Bit().toStdString() + "\"";
}

bool QtPrintDevice::BeginDocument() {
    return painter_.begin(&printer_);
}

int64_t QtPrintDevice::PageHeight() const {
    const double dots = printer_.pageRect(QPrinter::DevicePixel).height();
    return std::llround(dots * kDotsPerInch / printer_.resolution());
}

void QtPrintDevice::SelectFont(PrintFont font) {
    painter_.setFont(PrinterFont(font == PrintFont::kTitle ? 24 : 12));
}

int64_t QtPrintDevice::LineSpacing() const {
    // Measured at the size the font has on a 600-dpi page, unhinted, so that
    // every printer resolution gets the same page; rounded up, lines a dot
    // further apart rather than touching.
    QFont font = painter_.font();
    font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * kDotsPerInch / 72)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return static_cast<int64_t>(std::ceil(QFontMetricsF(font).lineSpacing()));
}

void QtPrintDevice::DrawText(int64_t x, int64_t y, const std::string& text) {
    if (text.empty()) return;
    // The position is the text's top; Qt draws from the baseline.
    const int ascent = painter_.fontMetrics().ascent();
    painter_.drawText(static_cast<int>(Dots(x)), static_cast<int>(Dots(y)) + ascent,
                      PaneText(text));
}

bool QtPrintDevice::NewPage() {
    return printer_.newPage();
}

bool QtPrintDevice::EndDocument() {
    return painter_.end();
}

void QtPrintDevice::Abort() {
    printer_.abort();
    if (painter_.isActive()) painter_.end();
}

int64_t QtPrintDevice::Dots(int64_t pageDots) const {
    return pageDots * printer_.resolution() / kDotsPerInch;
}

}  // namespace racelens::workstation
