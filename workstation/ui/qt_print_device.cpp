#include "ui/qt_print_device.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPrinter>

#include "core/print_layout.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"

namespace racelens::workstation {

namespace {

bool PrintsToFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

// Whether the file is a whole PDF: readers refuse one cut short, which a
// full disk leaves without any error of the printer's.
bool IsWholePdf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const size_t end = bytes.rfind("%%EOF");
    return bytes.starts_with("%PDF-") && end != std::string::npos &&
           bytes.find_first_not_of("\r\n", end + 5) == std::string::npos;
}

}  // namespace

QtPrintDevice::QtPrintDevice(QPrinter& printer) : printer_(printer) {}

QtPrintDevice::~QtPrintDevice() {
    UseChosenFile();
}

void QtPrintDevice::UseChosenFile() {
    if (!file_) return;
    printer_.setOutputFileName(chosen_);
    file_.reset();
}

bool QtPrintDevice::HasPrinter() const {
    return PrintsToFile(printer_) ? !printer_.outputFileName().isEmpty()
                                  : !printer_.printerName().isEmpty();
}

std::string QtPrintDevice::Name() const {
    if (file_) return "the file " + QFile::encodeName(chosen_).toStdString();
    if (PrintsToFile(printer_))
        return "the file " + printer_.outputFileName().toLocal8Bit().toStdString();
    return "the printer \"" + printer_.printerName().toLocal8Bit().toStdString() + "\"";
}

bool QtPrintDevice::BeginDocument() {
    reason_.clear();
    if (PrintsToFile(printer_)) {
        chosen_ = printer_.outputFileName();
        // A link the user chose is printed through to its real target, as
        // the printer would; the file replaced is never the link itself.
        const QFileInfo info(chosen_);
        QString target = chosen_;
        if (info.isSymLink())
            target = info.canonicalFilePath().isEmpty() ? info.symLinkTarget()
                                                         : info.canonicalFilePath();
        file_ = std::make_unique<ReplacingFile>(QFile::encodeName(target).toStdString());
        reason_ = file_->Create();
        if (!reason_.empty()) {
            file_.reset();
            return false;
        }
        printer_.setOutputFileName(QFile::decodeName(QByteArray::fromStdString(file_->temporaryPath())));
    }
    if (painter_.begin(&printer_)) return true;
    UseChosenFile();
    return false;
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
    const bool ended = painter_.end();
    if (!file_) return ended;
    if (!ended || !IsWholePdf(file_->temporaryPath())) {
        reason_ = "the file was not written whole (is the disk full?)";
        UseChosenFile();
        return false;
    }
    reason_ = file_->Commit();
    UseChosenFile();
    return reason_.empty();
}

void QtPrintDevice::Abort() {
    printer_.abort();
    if (painter_.isActive()) painter_.end();
    UseChosenFile();
}

int64_t QtPrintDevice::Dots(int64_t pageDots) const {
    return pageDots * printer_.resolution() / kDotsPerInch;
}

}  // namespace racelens::workstation
