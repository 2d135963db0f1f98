// Printing into a PDF file without leaving half of one: while it lives, the
// printer writes into a temporary file beside the file the user chose, which
// takes the chosen name only once the document is complete. Given up (or
// destroyed before Commit), the temporary file goes and the chosen file,
// if there was one, stays as it was.
#pragma once

#include <optional>
#include <string>

#include <QString>

class QPrinter;

namespace racelens::workstation {

class PdfFileAside {
  public:
    // printer prints to the file chosen; it is turned to the temporary file.
    explicit PdfFileAside(QPrinter& printer);
    ~PdfFileAside();
    PdfFileAside(const PdfFileAside&) = delete;
    PdfFileAside& operator=(const PdfFileAside&) = delete;

    // Why no temporary file could be made beside the chosen one; none when
    // the printer now prints into one.
    const std::optional<std::string>& failure() const { return failure_; }

    // After the document ended: the complete file takes the chosen name.
    // Gives why it could not.
    std::optional<std::string> Commit();

  private:
    QPrinter& printer_;
    QString chosen_;
    QString aside_;
    std::optional<std::string> failure_;
    bool committed_ = false;
};

}  // namespace racelens::workstation
