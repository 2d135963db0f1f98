// Printing the screen to PDF files under the offscreen platform, read back
// with pdftotext: the title, the rows, the hyphens, the pages, the places
// on the page at two resolutions, and the failures the user is told of.
#include "views/printing_view.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <vector>

#include <QApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include "core/screen_print.h"
#include "small_disk.h"
#include "temp_folder.h"
#include "testing/pdf_text.h"
#include "testing/view_fixture.h"
#include "ui/qt_print_device.h"

using namespace racelens;
using namespace racelens::workstation;
using racelens::workstation::testing::Pages;
using racelens::workstation::testing::PdfToText;
using racelens::workstation::testing::ViewFixture;
namespace fs = std::filesystem;

namespace {

struct Word {
    QString text;
    double left = 0;
    double top = 0;
    double bottom = 0;
};

// Every word of the first page with its place, in points from the page's
// top left corner.
QList<Word> Words(const QString& pdf) {
    // The four groups come in the order left, top, bottom, text, while Word begins with the text,
    // hence group 4 first below. xMax is matched but not captured.
    static const QRegularExpression word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
    QList<Word> words;
    const QString html = PdfToText(pdf, {"-bbox", "-f", "1", "-l", "1"});
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        words << Word{m.captured(4), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble()};
    }
    return words;
}

// Gives the first match in the order pdftotext lists the words. A missing word ends the whole test
// program through qFatal, as there is no Word to return.
Word Find(const QList<Word>& words, const QString& text) {
    for (const Word& w : words)
        if (w.text == text) return w;
    qFatal("no word %s", qPrintable(text));
}

// A page as the views leave it: box lines, a race line, the last row.
void DrawScreen(TextScreen& screen) {
    screen.Empty();
    screen.Clear();
    screen.SetPrintTitle("TRIPLE-STRIKE");
    screen.WriteAt(1, 1, "\xDA\xC4\xC4\xC2\xC4\xBF FIRST ROW");
    // The text is split before burton because a hex escape takes in every hex digit that follows:
    // \xB3 and b in one literal would read as \xB3b, which does not fit a char.
    screen.WriteAt(2, 1,
                   " 36 12Dec26- 1Tam fast  8.5   4- 9.1 \xB3        |   40~      \xB3"
                   "burton kevin");
    screen.WriteAt(3, 1, "  .42 +   '38 \xC8\xCD\xBC");
    screen.WriteAt(25, 1, "LAST ROW 25");
}

// Prints on a letter page without margins, 11 inches of printable height.
QString PrintWithDevice(const TextScreen& screen, const QString& pdf, int resolution,
                        int linesPerPage) {
    // Zero margins put the printable area's corner at the page's corner, so places can be checked
    // from there. An empty string as the result means that the print worked.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(pdf);
    printer.setResolution(resolution);
    printer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QtPrintDevice device(printer);
    const std::optional<std::string> failure = PrintScreen(screen, device, linesPerPage);
    return failure ? QString::fromStdString(*failure) : QString();
}

// The child: --print-on-full-disk FOLDER. On a small disk of its own over
// FOLDER, with screen.pdf holding "OLD" and the rest filled, prints a
// screen to screen.pdf; prints the failure, the file's content and the
// names in the folder, one a line.
int PrintOnFullDiskChild(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string folder = argv[2];
    // Without a small disk the reason goes to the output and kNoSmallDisk to the exit code; the
    // parent test then skips instead of failing.
    if (const std::optional<std::string> problem =
            racelens::testing::MountSmallDisk(folder, 64 * 1024)) {
        std::cout << *problem << std::endl;
        return racelens::testing::kNoSmallDisk;
    }
    const std::string pdf = folder + "/screen.pdf";
    // The temporary stream closes at the end of this statement, so OLD is on the disk before
    // FillDisk takes the rest.
    std::ofstream(pdf) << "OLD";
    if (const std::optional<std::string> problem = racelens::testing::FillDisk(folder, "filler")) {
        std::cout << *problem << std::endl;
        return racelens::testing::kNoSmallDisk;
    }
    QApplication application(argc, argv);
    TextScreen screen;
    DrawScreen(screen);
    std::cout << PrintWithDevice(screen, QString::fromStdString(pdf), 600, 64).toStdString()
              << "\n";
    std::ifstream in(pdf);
    std::cout << std::string(std::istreambuf_iterator<char>(in), {}) << "\n";
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, and the parent compares the names in sequence.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names)
        std::cout << name << "\n";
    return 0;
}

}  // namespace

// Each test drives a PrintingView, mostly through the commands behind F1 and F2, with a fake
// dialog in place of the printer window. The drawn screen and the folder for the files come from a
// fresh fixture, and messages are read from its recorded lists.
class PrintingTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
#ifdef _WIN32
        QSKIP("Reads the printed pages back with pdftotext, a Linux program");
#endif
        fixture = std::make_unique<ViewFixture>();
        DrawScreen(fixture->screen);
        pdf = QString::fromStdString(fixture->root.path() + "screen.pdf");
        chosenFile.clear();
        dialogs = 0;
        printing =
            std::make_unique<PrintingView>(fixture->context(), [this](QPrinter& printer, QWidget*) {
                ++dialogs;
                // An empty chosenFile plays a cancelled dialog; otherwise the file name is set on
                // the printer and the dialog counts as accepted. dialogs counts both.
                if (!chosenFile.isEmpty()) printer.setOutputFileName(chosenFile);
                return !chosenFile.isEmpty();
            });
        // As on a machine without printers, whatever this one has.
        printing->printer().setPrinterName({});
        // With neither printer name nor file, HasPrinter is false until a test chooses a file.
        printing->printer().setOutputFileName({});
    }
    void cleanup() {
        // The view refers to the fixture's screen and messages, so it goes first.
        printing.reset();
        fixture.reset();
    }

    void printsTheScreenOnThePdfChosenWithF1();
    void pagesBreakUnderTheTitle();
    void samePageAtEveryResolution();
    void noPrinterIsReportedAndF1StillChooses();
    void aDocumentThatCannotStartIsReported();
    void aFullDiskKeepsTheOldFileAndIsReported();
    void aFileThatIsNotAFileIsNotPrintedOn();
    void aCancelledDialogNamesThePrinter();

  private:
    std::unique_ptr<ViewFixture> fixture;
    std::unique_ptr<PrintingView> printing;
    QString pdf;
    QString chosenFile;
    int dialogs = 0;
};

void PrintingTest::printsTheScreenOnThePdfChosenWithF1() {
    chosenFile = pdf;
    QVERIFY(fixture->commands.Run(Command::kPrinterSetup));
    QCOMPARE(dialogs, 1);
    QVERIFY(fixture->commands.Run(Command::kPrint));
    QCOMPARE(fixture->messages.errors, std::vector<std::string>{});

    const QList<QStringList> pages = Pages(pdf);
    QCOMPARE(pages.size(), 1);
    // The page is compared with runs of blanks collapsed and empty rows gone: rows 4 to 24 leave
    // no line. Each box-drawing byte has become a hyphen, so \xB3 before burton gives -burton,
    // while | and ~ stay.
    QCOMPARE(pages[0], (QStringList{
                           "TRIPLE-STRIKE",
                           "------ FIRST ROW",
                           "36 12Dec26- 1Tam fast 8.5 4- 9.1 - | 40~ -burton kevin",
                           ".42 + '38 ---",
                           "LAST ROW 25",
                       }));
    // The screen is only read.
    QCOMPARE(fixture->screen.Row(1).substr(0, 3), std::string("\xDA\xC4\xC4"));
}

void PrintingTest::pagesBreakUnderTheTitle() {
    fixture->screen.SetRow(48, "ROW 48");
    fixture->screen.SetRow(49, "ROW 49");
    // With 48 rows to a page, row 48 still ends the first page and row 49 alone goes on the
    // second; the title is printed on both and does not count as a row.
    QCOMPARE(PrintWithDevice(fixture->screen, pdf, 600, 48), QString());
    const QList<QStringList> pages = Pages(pdf);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages[0].front(), "TRIPLE-STRIKE");
    QCOMPARE(pages[0].back(), "ROW 48");
    QCOMPARE(pages[1], (QStringList{"TRIPLE-STRIKE", "ROW 49"}));
}

void PrintingTest::samePageAtEveryResolution() {
    const QString coarse = QString::fromStdString(fixture->root.path() + "300.pdf");
    const QString fine = QString::fromStdString(fixture->root.path() + "1200.pdf");
    // 300 and 1200 dots to the inch: a layout counted in raw dots would come out four times larger
    // on the first.
    QCOMPARE(PrintWithDevice(fixture->screen, coarse, 300, 64), QString());
    QCOMPARE(PrintWithDevice(fixture->screen, fine, 1200, 64), QString());
    const QList<Word> atCoarse = Words(coarse);
    const QList<Word> atFine = Words(fine);
    QCOMPARE(atCoarse.size(), atFine.size());
    for (qsizetype i = 0; i < atCoarse.size(); ++i) {
        QCOMPARE(atCoarse[i].text, atFine[i].text);
        // A dot at 300 to the inch is 72 / 300 = 0.24 points, so half a point allows for about two
        // dots of rounding.
        QVERIFY2(qAbs(atCoarse[i].left - atFine[i].left) < 0.5, qPrintable(atFine[i].text));
        QVERIFY2(qAbs(atCoarse[i].top - atFine[i].top) < 0.5, qPrintable(atFine[i].text));
    }
    // The title at 525, 75 and the first line at 336, in points (72 to the
    // inch) of 600-dpi dots.
    struct Place {
        const char* word;
        double left;
        double top;
    };
    // One 600-dpi dot is 72 / 600 = 0.12 points, so the title is expected 63 points from the left
    // and 9 from the top, and the first row 40.32 from the top.
    const Place places[] = {
        {"TRIPLE-STRIKE", 525 * 0.12, 75 * 0.12},
        {"------", 0, 336 * 0.12},
    };
    for (const Place& place : places) {
        const Word word = Find(atFine, place.word);
        QVERIFY2(qAbs(word.left - place.left) < 0.5, place.word);
        QVERIFY2(qAbs(word.top - place.top) < 0.5, place.word);
    }
    // Rows evenly spaced, at least the 90 dots of 64 a page, and never
    // closer than the printed letters are high: lines do not touch.
    const Word first = Find(atFine, "------");
    // 36 is the first word of row 2, so this is the distance from one row to the next.
    const double spacing = (Find(atFine, "36").top - first.top);
    // 90 dots are 10.8 points; 64 such rows take 5760 dots, which with the 336 above them stay
    // within the 6600 dots of an 11 inch page.
    QVERIFY2(spacing >= 90 * 0.12 - 0.01, qPrintable(QString::number(spacing)));
    QVERIFY2(spacing >= first.bottom - first.top, qPrintable(QString::number(spacing)));
    // Row 25 lies 24 steps below row 1. An error in spacing counts 24 times here, so this catches
    // rows that drift by little more than 0.02 points each.
    QVERIFY(qAbs(Find(atFine, "LAST").top - (first.top + 24 * spacing)) < 0.5);
}

void PrintingTest::noPrinterIsReportedAndF1StillChooses() {
    QVERIFY(fixture->commands.Run(Command::kPrint));
    QCOMPARE(fixture->messages.errors,
             std::vector<std::string>{
                 "The screen was not printed: there is no printer. Choose one with F1."});
    chosenFile = pdf;
    fixture->commands.Run(Command::kPrinterSetup);
    fixture->commands.Run(Command::kPrint);
    QCOMPARE(fixture->messages.errors.size(), size_t{1});
    QCOMPARE(Pages(pdf).size(), 1);
}

void PrintingTest::aDocumentThatCannotStartIsReported() {
    // The folder missing is never created, so the file cannot be opened.
    const std::string missing = fixture->root.path() + "missing/screen.pdf";
    chosenFile = QString::fromStdString(missing);
    fixture->commands.Run(Command::kPrinterSetup);
    fixture->commands.Run(Command::kPrint);
    QCOMPARE(fixture->messages.errors,
             std::vector<std::string>{"The screen was not printed: the file " + missing +
                                      " could not start the document: No such file or "
                                      "directory."});
    // The printer takes the next choice, and prints.
    chosenFile = pdf;
    fixture->commands.Run(Command::kPrinterSetup);
    fixture->commands.Run(Command::kPrint);
    QCOMPARE(fixture->messages.errors.size(), size_t{1});
    QVERIFY(fs::exists(pdf.toStdString()));
}

void PrintingTest::aFullDiskKeepsTheOldFileAndIsReported() {
    const std::string folder = fixture->root.path() + "disk";
    fs::create_directory(folder);
    QProcess child;
    // The test program starts itself again with the argument that main looks for, so the small
    // disk is mounted and filled in a process other than this one.
    child.start(QCoreApplication::applicationFilePath(),
                {"--print-on-full-disk", QString::fromStdString(folder)});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    if (child.exitCode() == racelens::testing::kNoSmallDisk)
        QSKIP(qPrintable("no small disk of the test's own: " + output));
    QCOMPARE(child.exitCode(), 0);
    // The child's lines are the failure, the old content and then the sorted names; its last
    // newline leaves one empty string at the end.
    const QStringList lines = output.split('\n');
    QVERIFY2(lines.size() >= 3, qPrintable(output));
    QVERIFY2(lines[0].startsWith(QString::fromStdString(
                 "The screen was not printed: the file " + folder + "/screen.pdf could not ")),
             qPrintable(output));
    // The old file whole, and no temporary file beside it.
    QCOMPARE(lines.mid(1), (QStringList{"OLD", "filler", "screen.pdf", ""}));
}

void PrintingTest::aFileThatIsNotAFileIsNotPrintedOn() {
#ifdef _WIN32
    QSKIP("Links, FIFOs and device nodes are the Linux file system's");
#else
    racelens::testing::TempFolder elsewhere;
    const std::string fifo = elsewhere.path() + "fifo";
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    // make sets up what the chosen name points at just before printing. reason is the expected end
    // of the error, and an empty one means the print must succeed.
    struct Case {
        const char* what;
        std::string chosen;
        std::function<void()> make;
        std::string reason;  // none: printed
    };
    const std::string link = fixture->root.path() + "link.pdf";
    const std::string other = elsewhere.path() + "other.pdf";
    const Case cases[] = {
        {"a link to a device", link, [&] { fs::create_symlink("/dev/null", link); },
         "It is not a regular file."},
        {"a link to a FIFO", link, [&] { fs::create_symlink(fifo, link); },
         "It is not a regular file."},
        {"a link to a file elsewhere, printed there", link,
         [&] {
             std::ofstream(other) << "OTHER";
             fs::create_symlink(other, link);
         },
         ""},
    };
    for (const Case& c : cases) {
        // All three cases use the same link name. remove takes away the link itself and not what
        // it points at, so other.pdf and the FIFO stay.
        fs::remove(link);
        c.make();
        fixture->messages.errors.clear();
        chosenFile = QString::fromStdString(c.chosen);
        fixture->commands.Run(Command::kPrinterSetup);
        fixture->commands.Run(Command::kPrint);
        QCOMPARE(fixture->messages.errors,
                 c.reason.empty() ? std::vector<std::string>{}
                                  : std::vector<std::string>{
                                        "The screen was not printed: the file " + c.chosen +
                                        " could not start the document: " + c.reason});
        // The chosen name must still be a link: writing a new file and renaming it over the link
        // would have replaced it.
        QVERIFY2(fs::is_symlink(c.chosen), c.what);
    }
    QCOMPARE(Pages(QString::fromStdString(other)).size(), 1);
    QCOMPARE(fs::status(fifo).type(), fs::file_type::fifo);
#endif
}

void PrintingTest::aCancelledDialogNamesThePrinter() {
    // Three dialogs: cancelled with no printer yet, accepted with the file, cancelled again. Only
    // the cancelled ones give a message, and the second of these names the file still in use.
    fixture->commands.Run(Command::kPrinterSetup);
    chosenFile = pdf;
    fixture->commands.Run(Command::kPrinterSetup);
    chosenFile.clear();
    fixture->commands.Run(Command::kPrinterSetup);
    QCOMPARE(fixture->messages.messages,
             (std::vector<std::string>{
                 "No printer was chosen: the screen cannot be printed until one is.",
                 "No printer was chosen: the screen prints on the file " + pdf.toStdString() +
                     " as before."}));
    QCOMPARE(dialogs, 3);
}

int main(int argc, char** argv) {
    // Taken before QApplication and the tests are made, because the child makes its own
    // application and must run no tests. QTEST_MAIN would leave no place for this.
    if (argc > 1 && std::string(argv[1]) == "--print-on-full-disk")
        return PrintOnFullDiskChild(argc, argv);
    QApplication application(argc, argv);
    PrintingTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "printing_view_test.moc"
