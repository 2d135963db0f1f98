// The combination browser's window over a browser of made-up lines, under
// the offscreen platform: what it shows, and what keys, clicks and the
// mouse do to the lines and the selection.
#include "views/combo_browser_form.h"
#include "charts.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/combo_browser.h"
#include "core/person_lookup.h"
#include "temp_folder.h"
#include "testing/recording_messages.h"
#include "testing/spoken_name.h"

using namespace racelens;
using namespace racelens::workstation;

namespace {

// One browser line laid out like a row of the list: 60 blanks with the name written over from
// column 4, the person from 26 and the track from 54. Each replace swaps as many characters as it
// puts in, so the text stays 60 long as long as a name is at most 22 characters; a longer one
// would run into the person's column.
ComboLine Line(uint32_t horse, const std::string& name, const std::string& person, uint16_t day) {
    ComboLine line;
    line.horseNumber = horse;
    line.horseName = name;
    line.text = std::string(60, ' ');
    line.text.replace(4, name.size(), name);
    line.text.replace(26, person.size(), person);
    line.text.replace(54, 3, "Aqu");
    // The day alone tells these lines' keys apart, so the sort by date depends on it.
    line.lastRace = MakeChartKey(day, 0x0420);
    return line;
}

// count lines, named in reverse order of their numbers, persons alternating,
// the odd-numbered horses colts; each horse started twice for the person
// and won once when its number is 3, 7, 11 and so on.
ComboTable Lines(int count, int selected) {
    // Line i is horse i + 1 throughout, and the tests count on that: row 0 is horse 1, a colt, and
    // selected is a row, not a horse number.
    ComboTable table;
    for (int i = 0; i < count; ++i) {
        // Different in the first 7 letters, which the sort by person takes.
        const std::string name =
            std::string(1, char('Z' - i / 26)) + std::string(1, char('Z' - i % 26)) + " HORSE";
        // i = 0 gives "ZZ HORSE", i = 25 "ZA HORSE" and i = 26 "YZ HORSE". Names therefore fall as
        // numbers rise, while the days passed here rise with them. The first letter stays within A
        // to Z up to 676 lines.
        table.lines.push_back(Line(static_cast<uint32_t>(i + 1), name,
                                   i % 2 == 0 ? "adams john" : "baker tom",
                                   static_cast<uint16_t>(1000 + i)));
        table.lines.back().sexMark = i % 2 == 0;
        // Since 3, 7, 11 and so on are all odd, each winner is a colt. Narrowing to colts
        // therefore halves the starts but leaves the wins as they were.
        const uint16_t won = (i + 1) % 4 == 3 ? 1 : 0;
        table.lines.back().figures = {won, 2, won, won};
    }
    // The person's whole record: two horses on turf, a win among them,
    // and one on dirt.
    auto start = [](uint32_t horse, uint8_t surface, uint8_t place) {
        // The distance is the same for all of these starts, so within the record they differ by
        // horse, surface and place alone.
        ComboStart s;
        s.horseNumber = horse;
        s.surfaceByte = surface;
        s.distance = 1320;
        s.place = place;
        return s;
    };
    // The dirt start is horse 1 again, so the whole record counts two horses, three starts and one
    // win. The turf starts alone still have two horses, with one win in two starts.
    table.record.starts = {start(1, 1, 1), start(2, 1, 4), start(1, 0, 2)};
    table.selectedRow = selected;
    return table;
}

// The horse numbers in the browser's present order. It reads the browser and not the list, so a
// test can hold the list's current row against it.
std::vector<uint32_t> Order(const ComboBrowser& browser) {
    std::vector<uint32_t> horses;
    for (const ComboLine& line : browser.lines())
        horses.push_back(line.horseNumber);
    return horses;
}

}  // namespace

// Each test fills a browser with made-up lines, opens the window on it through Run, and notes what
// it sees in local variables while the window is open. Most checks come after Run has returned: a
// failed check inside the steps would leave just the steps, not the test.
class ComboBrowserFormTest : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test, and before each data row of a test that has them, so that no box,
    // sort or selection is carried over from an earlier one.
    void init() {
        owner = std::make_unique<QWidget>();
        owner->setGeometry(100, 100, 970, 557);
        owner->show();
        // The owner is the window's parent and deletes it; nothing here may delete the window
        // itself.
        window = new TNoSuchCOMBO(owner.get(), messages, folder.path());
    }
    // The window goes first, with its owner, because it holds a reference to messages. Assigning
    // an empty value clears the recorded questions, errors and prepared answers while the object
    // stays where it is.
    void cleanup() {
        owner.reset();
        messages = {};
    }

    void controlsAreNamedAndTheFiltersTakeClicks();
    void boxesNarrowTheListAndResetClearsThem();
    void theWholeRecordFollowsTheRaceBoxes();
    void enterOnAFilteredList();
    void saveListWritesTheShownList();
    void saveListNamesALinksTargetAndRefusesDevices();
    void recordsThatCannotBeSavedAreTold();
    void captionsAreTheCallers();
    void theSelectedLineShowsWithTheLinesAfterIt_data();
    void theSelectedLineShowsWithTheLinesAfterIt();
    void keysAndClicksSort();
    void waysOut_data();
    void waysOut();
    void rowsAreExposed();
    void theBottomRowIsWhole();
    void placedOverTheMainWindow();

  private:
    // Opens the window on browser and runs steps once its loop runs; the
    // last step is expected to close it. Gives Browse's answer.
    bool Run(ComboBrowser& browser, const std::function<void()>& steps) {
        // Browse blocks until the window closes, so the steps are queued beforehand and run from
        // the event loop that Browse starts. The steps are copied into the timer's call; the
        // test's locals they refer to outlive it because Run has not returned yet.
        QTimer::singleShot(0, this, [this, steps] {
            steps();
            // Steps that merely look leave the window open, and without this Browse would never
            // return. A window already closed by Enter or a press is left alone, so that its
            // answer stands.
            if (window->isVisible()) window->reject();
        });
        // The name is padded with four blanks, as the captions must show it. The file name
        // suggested by Save List is expected without them.
        return window->Browse(browser, CaptionsOf(PersonKind::kTrainer, "ASHBY THOMAS    "));
    }
    // True when the whole row lies inside the viewport. A row cut off at an edge counts as not
    // shown.
    bool RowShown(int row) const {
        ComboListView& list = window->comboList();
        const QRect rect = list.visualRect(list.model()->index(row, 0));
        return list.viewport()->rect().contains(rect);
    }

    std::unique_ptr<QWidget> owner;
    // One folder for the whole run: cleanup does not empty it. Tests that save must use file names
    // of their own, or a file left by an earlier test would bring up a question about replacing
    // it.
    racelens::testing::TempFolder folder;
    workstation::testing::RecordingMessages messages;
    TNoSuchCOMBO* window = nullptr;
};

// The boxes and buttons are checked before Browse, since they must be complete once the window is
// constructed. The texts that depend on the person are gathered while it browses.
void ComboBrowserFormTest::controlsAreNamedAndTheFiltersTakeClicks() {
    using workstation::testing::SpokenName;
    // Each box and button is heard by its caption.
    const char* filters[][2] = {{"ColtsCheckBox", "COLTS +"},  {"FilliesCheckBox", "FILLIES +"},
                                {"Year2CheckBox", "2 yr-old"}, {"Year3CheckBox", "3 yr-old"},
                                {"Year4CheckBox", "4 and up"}, {"DirtCheckBox", "DIRT"},
                                {"TurfCheckBox", "TURF"},      {"ShortFilter", "SHORT"},
                                {"LongFilter", "LONG"},        {"TrackCheckBox", "Track"},
                                {"HumanCheckBox", "Human"},    {"WIN0filter", "Maiiden"},
                                {"WIN1filter", "1 WIN"},       {"WIN2filter", "2  WINS"},
                                {"WIN3filter", "OPEN"}};
    // The object names are how these tests find the controls, so renaming one in the window breaks
    // the lookup here. HumanCheckBox still says "Human" at this point; browsing a trainer's horses
    // turns it into "Jockey".
    for (const auto& [name, caption] : filters) {
        auto* box = window->findChild<QCheckBox*>(name);
        QVERIFY2(box != nullptr, name);
        QCOMPARE(SpokenName(*box), QString(caption));
        QVERIFY2(box->isEnabled(), name);
        QVERIFY2(!box->isChecked(), name);
    }
    const char* buttons[][2] = {{"SaveButton", "Save List"}, {"CheckAllButton", "RESET"}};
    for (const auto& [name, caption] : buttons) {
        auto* button = window->findChild<QPushButton*>(name);
        QVERIFY2(button != nullptr, name);
        QCOMPARE(SpokenName(*button), QString(caption));
        QVERIFY2(button->isEnabled(), name);
    }
    // The rest as heard while the window browses a trainer's horses: the
    // labels by what they show, the list by a description, the window by
    // its caption.
    ComboBrowser browser;
    browser.Fill(Lines(3, 0));
    QStringList spoken;
    Run(browser, [&] {
        for (const char* name :
             {"HumanLabel", "HumanName", "RadioSort", "RadioSortHorse", "RadioSortHuman",
              "RadioSortTrack", "RadioSortDate", "ComboList"}) {
            QWidget* control = window->findChild<QWidget*>(name);
            // A missing control is noted as "no " and its name, so the comparison below fails by
            // naming it instead of the steps crashing on a null pointer.
            spoken << (control != nullptr ? SpokenName(*control) : QString("no ") + name);
        }
        // These two texts are long and made of figures, so what is compared is a short marker. It
        // requires a text that is not empty and that is spoken exactly as it is shown.
        for (const char* name : {"SummaryLabel", "RecordLabel"}) {
            auto* label = window->findChild<QLabel*>(name);
            spoken << (label != nullptr && !label->text().isEmpty() &&
                               SpokenName(*label) == label->text()
                           ? "its text"
                           : QString("not its text: ") + name);
        }
        spoken << SpokenName(*window);
    });
    // Entries stand in the order they were gathered: eight controls, the two record labels, then
    // the window. For a trainer the other person on a line is the jockey, hence "Jockey" on the
    // sort item.
    QCOMPARE(spoken, (QStringList{"Trainer Combos", "ASHBY THOMAS    ", "Sort", "Horse", "Jockey",
                                  "Track", "Date", "Horse list", "its text", "its text",
                                  "Trainer =  ASHBY THOMAS    "}));
    QCOMPARE(window->objectName(), QString("NoSuchCOMBO"));
    QCOMPARE(window->size(), QSize(808, 751));
}

void ComboBrowserFormTest::captionsAreTheCallers() {
    ComboBrowser browser;
    browser.Fill(Lines(3, 0));
    QString title, label, name, item, box;
    // The texts are read while the window browses, because Browse is what puts the captions in.
    Run(browser, [&] {
        title = window->windowTitle();
        label = window->findChild<QLabel*>("HumanLabel")->text();
        name = window->findChild<QLabel*>("HumanName")->text();
        item = window->findChild<QRadioButton*>("RadioSortHuman")->text();
        box = window->findChild<QCheckBox*>("HumanCheckBox")->text();
    });
    QCOMPARE(title, QString("Trainer =  ASHBY THOMAS    "));
    QCOMPARE(label, QString("Trainer Combos"));
    QCOMPARE(name, QString("ASHBY THOMAS    "));
    QCOMPARE(item, QString("Jockey"));
    QCOMPARE(box, QString("Jockey"));
}

void ComboBrowserFormTest::boxesNarrowTheListAndResetClearsThem() {
    ComboBrowser browser;
    browser.Fill(Lines(12, 0));
    std::vector<int> rows;
    std::vector<QString> summaries;
    bool cleared = false;
    // Takes the row count from the list's model and the summary from its label, so that both are
    // seen to follow each click.
    auto note = [&] {
        rows.push_back(window->comboList().model()->rowCount());
        summaries.push_back(window->findChild<QLabel*>("SummaryLabel")->text());
    };
    Run(browser, [&] {
        note();
        QTest::mouseClick(window->findChild<QCheckBox*>("ColtsCheckBox"), Qt::LeftButton);
        note();
        // The Colts box is still checked here, so the two filters apply together: 12 lines, then
        // 6, then the 3 winning colts.
        QTest::mouseClick(window->findChild<QCheckBox*>("WIN1filter"), Qt::LeftButton);
        note();
        QTest::mouseClick(window->findChild<QPushButton*>("CheckAllButton"), Qt::LeftButton);
        note();
        cleared = true;
        // Goes through all the check boxes the window has, not just the two clicked, so a box
        // added later is covered too.
        for (QCheckBox* box : window->findChildren<QCheckBox*>())
            cleared = cleared && !box->isChecked();
    });
    // Twelve horses; six colts (the odd numbers); of those, 3, 7 and 11 won.
    QCOMPARE(rows, (std::vector<int>{12, 6, 3, 12}));
    QVERIFY(cleared);
    // Figures are padded to a fixed width, and the blanks are part of what is looked for: "Horses
    // 12" and "Horses    6" are equally long.
    const auto has = [&](size_t at, const char* text) { return summaries[at].contains(text); };
    QVERIFY2(has(0, "Horses   12") && has(0, "Starts    24") && has(0, "Wins    3"),
             qPrintable(summaries[0]));
    QVERIFY2(has(1, "Horses    6") && has(1, "Starts    12") && has(1, "Wins    3"),
             qPrintable(summaries[1]));
    // Three horses with two starts and one win each make 3 wins in 6 starts, 50.0 per cent.
    QVERIFY2(has(2, "Horses    3") && has(2, "Win %  50.0"), qPrintable(summaries[2]));
    QCOMPARE(summaries[3], summaries[0]);
    QVERIFY2(summaries[0].startsWith("Listed horses, 30 newest races"), qPrintable(summaries[0]));
}

void ComboBrowserFormTest::theWholeRecordFollowsTheRaceBoxes() {
    ComboBrowser browser;
    browser.Fill(Lines(12, 0));
    std::vector<QString> records;
    auto note = [&] { records.push_back(window->findChild<QLabel*>("RecordLabel")->text()); };
    Run(browser, [&] {
        note();
        QTest::mouseClick(window->findChild<QCheckBox*>("ColtsCheckBox"), Qt::LeftButton);
        note();
        // Colts stays checked, so the third note shows the race box narrowing the record while the
        // horse box still has no effect on it.
        QTest::mouseClick(window->findChild<QCheckBox*>("TurfCheckBox"), Qt::LeftButton);
        note();
    });
    QCOMPARE(records.size(), size_t{3});
    QVERIFY2(records[0].startsWith("All starts with this trainer") &&
                 records[0].contains("Horses    2") && records[0].contains("Starts     3") &&
                 records[0].contains("Wins    1"),
             qPrintable(records[0]));
    QCOMPARE(records[1], records[0]);  // a horse box leaves the record alone
    // Turf drops horse 1's dirt start: 3 starts become 2. Both horses remain, as horse 1 also
    // started on turf, and 1 win in 2 gives 50.0.
    QVERIFY2(records[2].contains("Horses    2") && records[2].contains("Starts     2") &&
                 records[2].contains("Win %  50.0"),
             qPrintable(records[2]));
}

void ComboBrowserFormTest::enterOnAFilteredList() {
    ComboBrowser browser;
    browser.Fill(Lines(12, 0));
    const bool ok = Run(browser, [&] {
        QTest::mouseClick(window->findChild<QCheckBox*>("FilliesCheckBox"), Qt::LeftButton);
        ComboListView& list = window->comboList();
        // The fillies 2, 4, ... 12: the selected colt is hidden, so the
        // middle of the six (horse 8) is selected; Down and Enter take 10.
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Return);
    });
    QVERIFY(ok);
    QVERIFY(browser.chosen() != nullptr);
    // The chosen row is counted in the filtered list: row 4 there is horse 10, while row 4 of the
    // full list is horse 5.
    QCOMPARE(browser.chosen()->horseNumber, 10u);
}

void ComboBrowserFormTest::saveListWritesTheShownList() {
    // The name is joined straight onto the folder's path, so that path has to end in a separator.
    const QString path = QString::fromStdString(folder.path()) + "ashby.csv";
    std::vector<QString> folders;
    std::vector<QString> suggested;
    // Stands in for the save dialog, which would otherwise wait for a user. It notes what the
    // window asked for and gives the same path each time.
    window->askFileName = [&](const QString& in, const QString& name) {
        folders.push_back(in);
        suggested.push_back(name);
        return std::optional<QString>(path);
    };
    // A file that cannot be opened reads as empty. Comparing kept with first would not notice that
    // by itself; the count of rows in first does.
    auto read = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ComboBrowser browser;
    browser.Fill(Lines(12, 0));
    // Answers for the questions in the order they come. The first save asks nothing, so "no" meets
    // the second save and "yes" the third.
    messages.answers = {false, true};
    QByteArray first;
    QByteArray kept;
    Run(browser, [&] {
        auto* save = window->findChild<QPushButton*>("SaveButton");
        QTest::mouseClick(window->findChild<QCheckBox*>("ColtsCheckBox"), Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);  // a new file: no question
        first = read();
        // The list goes back to 12 lines before the second save, so a file written in spite of the
        // "no" would differ from the first one.
        QTest::mouseClick(window->findChild<QPushButton*>("CheckAllButton"), Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);  // "no": the file stays
        kept = read();
        QTest::mouseClick(save, Qt::LeftButton);  // "yes": replaced
    });
    const QList<QByteArray> firstRows = first.split('\n');
    QCOMPARE(firstRows.size(), 1 + 6 + 1);  // header, six colts, the empty rest after the end
    QVERIFY(firstRows[0].startsWith("horse,age,sex,jockey,"));
    QVERIFY2(firstRows[1].startsWith("ZZ HORSE,"), firstRows[1].constData());
    QCOMPARE(kept, first);
    QCOMPARE(read().split('\n').size(), 1 + 12 + 1);
    // Three saves, two questions: the records file also exists by the second save, yet the one
    // question covers both files.
    QCOMPARE(messages.questions.size(), size_t{2});
    QVERIFY(messages.errors.empty());
    QCOMPARE(folders.front(), QString::fromStdString(folder.path()));
    // The two summary lines' records beside the list, replaced with it.
    QFile records(QString::fromStdString(folder.path()) + "ashby-records.csv");
    QVERIFY(records.open(QIODevice::ReadOnly));
    const QList<QByteArray> recordRows = records.readAll().split('\n');
    // A header, the listed horses' record, the person's whole record, and the empty piece after
    // the last line's end.
    QCOMPARE(recordRows.size(), 3 + 1);
    QVERIFY(recordRows[0].startsWith("counts,boxes,horses,starts,"));
    // The counts 12, 24 and 3 belong to the third save, after RESET; the first, of six colts,
    // would have had 6 and 12. This name is quoted because it contains a comma, and "none" stands
    // for no box checked.
    QVERIFY2(recordRows[1].startsWith("\"starts with this trainer of the listed horses, 30 newest "
                                      "races\",none,12,24,3,"),
             recordRows[1].constData());
    QVERIFY2(recordRows[2].startsWith("all starts with this trainer in the database,none,2,3,1,"),
             recordRows[2].constData());
    QCOMPARE(suggested.front(), QString("ASHBY THOMAS.csv"));
}

void ComboBrowserFormTest::saveListNamesALinksTargetAndRefusesDevices() {
    // A second folder, so that the link and its target lie apart and the questions must name both
    // paths in full.
    racelens::testing::TempFolder elsewhere;
    const std::string real = elsewhere.path() + "real.csv";
    const std::string fifo = elsewhere.path() + "fifo";
    QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
    // Never the system's own devices: a save that went wrong would replace
    // them. Without the right to make one, a second FIFO stands in.
    std::string device = elsewhere.path() + "null";
    // Making a character device needs a privilege that an ordinary user's run lacks, so failure
    // here is expected and does not fail the test.
    if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        qInfo("no device node of the test's own (%s): a FIFO stands in", std::strerror(errno));
        QCOMPARE(::mkfifo(device.c_str(), 0600), 0);
    }
    // One choice in the save dialog and what must come of it. An empty question or error means
    // that none may be recorded.
    struct Case {
        const char* what;
        std::string chosen;
        std::function<void()> make;
        std::string question;  // none: not asked
        std::string error;     // none: saved
        bool realReplaced;
    };
    const std::string link = folder.path() + "link.csv";
    const Case cases[] = {
        {"a link to an existing file", link,
         [&] {
             std::ofstream(real) << "old\n";
             std::filesystem::create_symlink(real, link);
         },
         "\"" + link + "\" is a link to \"" + real + "\", which exists already. Replace it?", "",
         true},
        {"a link to a new file", link, [&] { std::filesystem::create_symlink(real, link); },
         "\"" + link + "\" is a link to \"" + real + "\". Save the list there?", "", true},
        {"a FIFO", fifo, [] {}, "",
         "\"" + fifo + "\" is not a regular file; the list was not saved.", false},
        {"a link to a FIFO", link, [&] { std::filesystem::create_symlink(fifo, link); }, "",
         "\"" + fifo + "\" is not a regular file; the list was not saved.", false},
        {"a device node of the test's own", device, [] {}, "",
         "\"" + device + "\" is not a regular file; the list was not saved.", false},
    };
    for (const Case& c : cases) {
        // The last case's leftovers go first, since create_symlink throws when the link's name is
        // taken. Removing the link leaves its target alone, so the target is removed separately.
        std::filesystem::remove(link);
        std::filesystem::remove(real);
        c.make();
        window->askFileName = [&](const QString&, const QString&) {
            return std::optional<QString>(QString::fromStdString(c.chosen));
        };
        // The recorded questions and errors are compared as whole lists, so those of the case
        // before must not remain. In the refused cases the prepared "yes" stays unused.
        messages = {};
        messages.answers = {true};
        ComboBrowser browser;
        browser.Fill(Lines(3, 0));
        Run(browser, [&] {
            QTest::mouseClick(window->findChild<QPushButton*>("SaveButton"), Qt::LeftButton);
        });
        QCOMPARE(messages.questions, c.question.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.question});
        QCOMPARE(messages.errors,
                 c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
        std::ifstream in(real);
        const std::string first((std::istreambuf_iterator<char>(in)), {});
        // A saved list begins with the header's "horse,". The old content "old" does not, and in
        // the refused cases real.csv does not exist and reads as empty.
        QVERIFY2(first.starts_with("horse,") == c.realReplaced, c.what);
        // The link must survive: the save goes to the file it points to, and must not put a
        // regular file in the link's place.
        if (c.chosen == link) QVERIFY2(std::filesystem::is_symlink(link), c.what);
    }
    // Refused targets must still be what they were. The device is checked just for not being a
    // regular file, because it may be the FIFO that stands in.
    QCOMPARE(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    QVERIFY(!std::filesystem::is_regular_file(device));
}

void ComboBrowserFormTest::recordsThatCannotBeSavedAreTold() {
    // A folder stands where the records would go.
    const QString base = QString::fromStdString(folder.path());
    // A folder can be neither overwritten nor replaced as a file would be, so saving the records
    // fails while the list's own path is free.
    QVERIFY(QDir().mkpath(base + "barn-records.csv"));
    window->askFileName = [&](const QString&, const QString&) {
        return std::optional<QString>(base + "barn.csv");
    };
    ComboBrowser browser;
    browser.Fill(Lines(3, 0));
    messages.answers = {true};
    Run(browser,
        [&] { QTest::mouseClick(window->findChild<QPushButton*>("SaveButton"), Qt::LeftButton); });
    // barn.csv is new and needs no question; the one asked is about the name the folder occupies.
    // Even after "yes" the records cannot be written, and the error must say that the list itself
    // was saved.
    QCOMPARE(messages.questions.size(), size_t{1});
    QVERIFY2(messages.questions.front().find("barn-records.csv") != std::string::npos,
             messages.questions.front().c_str());
    QVERIFY(QFileInfo(base + "barn.csv").isFile());
    QCOMPARE(messages.errors.size(), size_t{1});
    QVERIFY2(messages.errors.front().find(
                 "The list was saved; its records could not be saved to") == 0 &&
                 messages.errors.front().find("barn-records.csv") != std::string::npos,
             messages.errors.front().c_str());
    // The folder is empty and could easily be deleted to make room; it must still be there.
    QVERIFY(QFileInfo(base + "barn-records.csv").isDir());
}

void ComboBrowserFormTest::theSelectedLineShowsWithTheLinesAfterIt_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("lastShown");  // the last of the lines after it that must show
    QTest::newRow("short list, first line") << 10 << 0 << 9;
    QTest::newRow("short list, last line") << 10 << 9 << 9;
    // Up to 15 lines after the selected one must show: 23 + 15 = 38 and 40 + 15 = 55. Near the end
    // the list's last line is the limit, so row 59 of 60 has none after it.
    QTest::newRow("line 23 of 60") << 60 << 23 << 38;
    QTest::newRow("line 40 of 60") << 60 << 40 << 55;
    QTest::newRow("the last of 60") << 60 << 59 << 59;
}

void ComboBrowserFormTest::theSelectedLineShowsWithTheLinesAfterIt() {
    QFETCH(int, count);
    QFETCH(int, selected);
    QFETCH(int, lastShown);
    ComboBrowser browser;
    browser.Fill(Lines(count, selected));
    int current = -1;
    bool shown = false;
    bool afterShown = false;
    Run(browser, [&] {
        // Once the window has settled, as the user sees it.
        QTest::qWait(200);
        // The current row is noted along with what is in view, because scrolling to the right
        // place does not prove that the right line is selected.
        current = window->comboList().currentIndex().row();
        shown = RowShown(selected);
        afterShown = RowShown(lastShown);
    });
    QCOMPARE(current, selected);
    QVERIFY(shown);
    QVERIFY(afterShown);
}

void ComboBrowserFormTest::keysAndClicksSort() {
    ComboBrowser browser;
    // Row 3 is horse 4, the one followed through all the sorts below.
    browser.Fill(Lines(40, 3));
    std::vector<std::vector<uint32_t>> orders;
    std::vector<int> selected;
    auto note = [&] {
        orders.push_back(Order(browser));
        selected.push_back(window->comboList().currentIndex().row());
    };
    Run(browser, [&] {
        ComboListView& list = window->comboList();
        QTest::keyClick(&list, Qt::Key_Backspace);  // by person
        note();
        QTest::mouseClick(window->findChild<QRadioButton*>("RadioSortHorse"), Qt::LeftButton);
        note();
        QTest::keyClick(&list, Qt::Key_Backspace);  // toggle 0 + 1: by person again
        note();
        // The Horse item is still checked; a click on it sorts again.
        QTest::mouseClick(window->findChild<QRadioButton*>("RadioSortHorse"), Qt::LeftButton);
        note();
        QTest::mouseClick(window->findChild<QRadioButton*>("RadioSortDate"), Qt::LeftButton);
        note();
    });
    QCOMPARE(orders.size(), size_t{5});
    // Names run from Z down: horse 40 has the first name.
    std::vector<uint32_t> byName;
    // Horse 40 is "YM HORSE", 27 is "YZ HORSE", 26 is "ZA HORSE" and 1 is "ZZ HORSE", so ascending
    // names mean descending numbers.
    for (int h = 40; h >= 1; --h)
        byName.push_back(static_cast<uint32_t>(h));
    // adams john's horses (odd numbers), then baker tom's, each by name.
    std::vector<uint32_t> byPerson;
    for (int h = 39; h >= 1; h -= 2)
        byPerson.push_back(static_cast<uint32_t>(h));
    for (int h = 40; h >= 2; h -= 2)
        byPerson.push_back(static_cast<uint32_t>(h));
    QCOMPARE(orders[0], byPerson);
    QCOMPARE(orders[1], byName);
    QCOMPARE(orders[2], byPerson);
    QCOMPARE(orders[3], byName);
    QCOMPARE(orders[4], byName);  // newest first: the last horses have the latest days
    // Horse 4 stays selected wherever it goes.
    for (size_t i = 0; i < orders.size(); ++i) {
        // By name horse 4 is at row 40 - 4 = 36. By person it follows the 20 odd horses, then 18
        // even ones, and is at row 38.
        const auto at = std::find(orders[i].begin(), orders[i].end(), 4u) - orders[i].begin();
        QCOMPARE(selected[i], static_cast<int>(at));
    }
    QVERIFY(window->comboList().hasFocus() || !window->isVisible());
}

void ComboBrowserFormTest::waysOut_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("chosen");  // the selected row afterwards
    QTest::newRow("Enter") << "enter" << true << 5;
    QTest::newRow("Escape") << "escape" << false << 5;
    QTest::newRow("left press on row 2 chooses it") << "left" << true << 2;
    QTest::newRow("right press keeps the selection") << "right" << true << 5;
    QTest::newRow("Down then Enter") << "down" << true << 6;
}

// Each way out is tried on a fresh window over 20 lines with row 5 selected, and both Browse's
// answer and the row left in the browser are checked.
void ComboBrowserFormTest::waysOut() {
    QFETCH(QString, how);
    QFETCH(bool, ok);
    QFETCH(int, chosen);
    ComboBrowser browser;
    browser.Fill(Lines(20, 5));
    const bool answer = Run(browser, [&] {
        ComboListView& list = window->comboList();
        // Worked out before any input, while the list is open and laid out. Mouse events go to the
        // viewport, whose coordinates visualRect uses; keys go to the list itself.
        const QPoint row2 = list.visualRect(list.model()->index(2, 0)).center();
        if (how == "enter") QTest::keyClick(&list, Qt::Key_Return);
        if (how == "escape") QTest::keyClick(&list, Qt::Key_Escape);
        // A press without a release: the press alone must choose and close. The right button is
        // pressed on the same row 2, yet row 5 must remain chosen.
        if (how == "left") QTest::mousePress(list.viewport(), Qt::LeftButton, {}, row2);
        if (how == "right") QTest::mousePress(list.viewport(), Qt::RightButton, {}, row2);
        if (how == "down") {
            QTest::keyClick(&list, Qt::Key_Down);
            QTest::keyClick(&list, Qt::Key_Return);
        }
    });
    QCOMPARE(answer, ok);
    QCOMPARE(browser.selectedRow(), chosen);
}

// What a screen reader finds: one child for each line, named by the line's full text.
void ComboBrowserFormTest::rowsAreExposed() {
    ComboBrowser browser;
    browser.Fill(Lines(4, 0));
    int children = -1;
    QString first;
    Run(browser, [&] {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&window->comboList());
        // Leaves children at -1, so a list without an accessible interface fails the count below.
        if (list == nullptr) return;
        children = list->childCount();
        if (QAccessibleInterface* row = list->child(0)) first = row->text(QAccessible::Name);
    });
    QCOMPARE(children, 4);
    // Lines gives the same table for the same arguments, so a second one serves as the expected
    // text.
    QCOMPARE(first, QString::fromStdString(Lines(4, 0).lines[0].text));
}

void ComboBrowserFormTest::theBottomRowIsWhole() {
    ComboBrowser browser;
    browser.Fill(Lines(60, 0));
    int bottom = 0;
    QList<QRect> rows;
    Run(browser, [&] {
        ComboListView& list = window->comboList();
        bottom = list.viewport()->height();
        for (int r = 0; r < list.model()->rowCount(); ++r)
            rows << list.visualRect(list.model()->index(r, 0));
    });
    int whole = 0;
    for (const QRect& row : rows) {
        // No row may begin above the viewport's lower edge and end at or below it. QRect's bottom
        // is top + height - 1, so a 20 high row at 580 ends at 599 and just fits a list 600 high.
        QVERIFY2(!(row.top() < bottom && row.bottom() >= bottom),
                 qPrintable(QString("a row from %1 to %2 in a list %3 high")
                                .arg(row.top())
                                .arg(row.bottom())
                                .arg(bottom)));
        // Counts the rows in full view, so that a list too small to be of use cannot pass by
        // merely having no row cut.
        if (row.top() >= 0 && row.bottom() < bottom) ++whole;
    }
    QVERIFY(whole >= 20);
}

void ComboBrowserFormTest::placedOverTheMainWindow() {
    ComboBrowser browser;
    browser.Fill(Lines(3, 0));
    QRect place;
    Run(browser, [&] { place = window->frameGeometry(); });
    const QRect main = owner->frameGeometry();
    QCOMPARE(place.top(), main.top() + 24);
    // Halving widths in whole pixels can put the two centers one apart, hence the tolerance.
    QVERIFY(std::abs(place.center().x() - main.center().x()) <= 1);
}

// Runs the private slots as tests, with init and cleanup around each; a slot ending in _data
// supplies the rows for the one it is named after. The class is declared in a source file, so its
// moc output has to be included below.
QTEST_MAIN(ComboBrowserFormTest)
#include "combo_browser_form_test.moc"
