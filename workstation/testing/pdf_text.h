// Test support: printed PDF files read back with pdftotext (Debian's
// poppler-utils).
#pragma once

#include <QFile>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace racelens::workstation::testing {

// Runs pdftotext on pdf with the options; its output.
inline QString PdfToText(const QString& pdf, const QStringList& options) {
    const QString program = QStandardPaths::findExecutable("pdftotext");
    if (program.isEmpty()) qFatal("pdftotext (Debian's poppler-utils) is needed by this test");
    QProcess process;
    process.start(program, options + QStringList{pdf, "-"});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdf));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages as pdftotext lays them out, each a list of lines with runs of
// spaces made one.
inline QList<QStringList> Pages(const QString& pdf) {
    QStringList pages = PdfToText(pdf, {"-layout"}).split(u'\f');
    // pdftotext ends every page with a form feed.
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    QList<QStringList> result;
    for (const QString& page : pages) {
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            if (!line.trimmed().isEmpty()) lines << line.simplified();
        result << lines;
    }
    return result;
}

// The number of pages of a PDF file as Qt writes it, counted from its page
// objects: on Windows, where no pdftotext reads the pages back.
inline int PageCount(const QString& pdf) {
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression page(R"(/Type\s*/Page\b(?!s))");
    return static_cast<int>(QString::fromLatin1(file.readAll()).count(page));
}

}  // namespace racelens::workstation::testing
