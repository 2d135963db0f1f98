#include "ui/pdf_file_aside.h"

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>

namespace racelens::workstation {

namespace {

std::string Local(const QString& path) {
    return path.toLocal8Bit().toStdString();
}

// A PDF that was written to its end: the header, and the end-of-file
// marker in its last bytes.
bool IsWholePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) return false;
    if (!file.read(5).startsWith("%PDF-")) return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

}  // namespace

PdfFileAside::PdfFileAside(QPrinter& printer)
    : printer_(printer), chosen_(printer.outputFileName()) {
    const QFileInfo chosen(chosen_);
    // Beside the chosen file, so that the rename stays on its file system.
    QTemporaryFile aside(chosen.absolutePath() + "/." + chosen.completeBaseName() + "-XXXXXX.pdf");
    aside.setAutoRemove(false);
    if (!aside.open()) {
        failure_ =
            "the file " + Local(chosen_) + " cannot be written: " + Local(aside.errorString());
        return;
    }
    aside_ = aside.fileName();
    // A temporary file is the owner's alone; the PDF is read as any new file.
    aside.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
    aside.close();
    printer_.setOutputFileName(aside_);
}

PdfFileAside::~PdfFileAside() {
    if (!aside_.isEmpty() && !committed_) QFile::remove(aside_);
    printer_.setOutputFileName(chosen_);
}

std::optional<std::string> PdfFileAside::Commit() {
    if (aside_.isEmpty()) return failure_;
    if (!IsWholePdf(aside_)) return "the file " + Local(chosen_) + " could not be written whole";
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(aside_).toStdString(),
                            QFile::encodeName(chosen_).toStdString(), error);
    if (error) return "the file " + Local(chosen_) + " cannot be replaced: " + error.message();
    committed_ = true;
    return std::nullopt;
}

}  // namespace racelens::workstation
