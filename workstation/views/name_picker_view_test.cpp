// The horse name picker in the running workstation, under the offscreen
// platform: opened by a near miss, its rows, keys and mouse, what it hands
// back, and where and how it stands.
#include <QListWidget>
#include <QTest>

#include "testing/running_workstation.h"
#include "testing/spoken_name.h"
#include "views/person_picker_form.h"

using namespace racelens;
using namespace racelens::workstation;
using namespace racelens::workstation::testing;

namespace {

// The small database and fifty horses that never raced, HORSE AA to HORSE BX,
// at index positions 4 to 53.
dbwriter::DatabaseDescription ManyHorses() {
    dbwriter::DatabaseDescription db = SmallDatabase();
    for (uint32_t i = 0; i < 50; ++i) {
        // Counts in two letters: i = 0 gives AA, 25 gives AZ, 26 gives BA and 49 gives BX.
        const std::string name = std::string("HORSE ") + static_cast<char>('A' + i / 26) +
                                 static_cast<char>('A' + i % 26);
        db.horses.push_back({name, 100 + i, 1, 1, 35});
    }
    return db;
}

QListWidget& HorseList(QWidget& picker) {
    return *picker.findChild<QListWidget*>("HorseList");
}

// Takes off only the padding at the end; QString::trimmed would also remove leading blanks.
QString Trimmed(const QString& text) {
    QString t = text;
    while (t.endsWith(' '))
        t.chop(1);
    return t;
}

// The point is in the viewport's coordinates, so clicks must be sent to list.viewport() and not to
// the list.
QPoint RowCentre(QListWidget& list, int row) {
    return list.visualItemRect(list.item(row)).center();
}

// Page rows count from 1, so the loop runs from 1 to 24.
bool PageIsBlank(RunningWorkstation& w) {
    for (int r = 1; r <= 24; ++r)
        if (!w.PageRow(r).trimmed().isEmpty()) return false;
    return true;
}

}  // namespace

// Each test, and each data row of a test, runs in a workstation of its own over the fifty added
// horses. The tests prepare a WhenModal, start a lookup that misses, and check afterwards what its
// handler noted while the picker was open.
class NamePickerViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // The profile with its database must exist before the workstation starts on it.
        profile = std::make_unique<TestProfile>(ManyHorses());
        running = std::make_unique<RunningWorkstation>();
        QVERIFY(running->Start());
    }
    void cleanup() {
        // Reverse order of init: the workstation ends before its profile is removed.
        running.reset();
        profile.reset();
    }

    void aNearMissShowsTheNearestNames();
    void thePickedHorseIsShownAndRecordedWithoutSpaces();
    void closingAnyOtherWayShowsNothing_data();
    void closingAnyOtherWayShowsNothing();
    void aFillerRowCannotBeChosen();
    void theMouseChoosesARow();
    void keysPageTheWindow();
    void typedLettersDoNotMoveTheSelection();
    void placementAndLook();

  private:
    std::unique_ptr<TestProfile> profile;
    std::unique_ptr<RunningWorkstation> running;
};

void NamePickerViewTest::aNearMissShowsTheNearestNames() {
    QStringList rows;
    int current = -1;
    // Must be set up before the lookup, which opens the picker; the handler has to close it, or
    // the lookup would not return.
    const WhenModal opened("NoSuchHORSE", [&](QWidget& picker) {
        QListWidget& list = HorseList(picker);
        for (int r = 0; r < list.count(); ++r)
            rows << Trimmed(list.item(r)->text());
        current = list.currentRow();
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    // HORSE BAX is not in the index and sorts between HORSE BA and HORSE BB, so both must be among
    // the rows.
    running->LookUp("HORSE BAX");
    QCOMPARE(rows.size(), 15);
    // Row 7 is the middle of rows 0 to 14, with seven names on each side.
    QCOMPARE(current, 7);
    // Fifteen index neighbours in order, with the place of HORSE BAX among them.
    for (int r = 1; r < rows.size(); ++r)
        QVERIFY2(rows[r - 1] < rows[r], qPrintable(rows.join(',')));
    QVERIFY(rows.contains("HORSE BA"));
    QVERIFY(rows.contains("HORSE BB"));
}

void NamePickerViewTest::thePickedHorseIsShownAndRecordedWithoutSpaces() {
    QString picked;
    const WhenModal opened("NoSuchHORSE", [&](QWidget& picker) {
        QListWidget& list = HorseList(picker);
        // Moves off the row selected at the start, from 7 to 8, so that the choice is shown to
        // follow the keys.
        QTest::keyClick(&list, Qt::Key_Down);
        // Read before Return, which closes the picker.
        picked = list.currentItem()->text();
        QTest::keyClick(&list, Qt::Key_Return);
    });
    running->LookUp("HORSE BAX");
    QVERIFY(picked.startsWith("HORSE "));
    QVERIFY(running->PageRow(3).contains(Trimmed(picked)));
    // The same horse typed in full is the same history entry.
    running->LookUp(Trimmed(picked));
    // The main window is closed before the history file is read, so that the file is complete.
    running->form()->close();
    QVERIFY(!running->form()->isVisible());
    QFile history(QString::fromStdString(profile->historyFile()));
    QVERIFY(history.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = history.readAll().split('\n');
    // The lines end in CR LF; splitting at LF leaves the CR on each. The name stands without the
    // padding of its row.
    QCOMPARE(lines[0], Trimmed(picked).toLatin1() + "\r");
    // The second line holds no name, so the lookup by full name added no second entry.
    QCOMPARE(lines[1], QByteArray("@@@@@@@@@@@@@@@@@@@@\r"));
}

// Qt Test runs the test below once for each row here, with init and cleanup around each run.
void NamePickerViewTest::closingAnyOtherWayShowsNothing_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Escape") << 0;
    QTest::newRow("the close box") << 1;
}

void NamePickerViewTest::closingAnyOtherWayShowsNothing() {
    QFETCH(int, how);
    // Puts a horse on the page first; otherwise a blank page at the end would prove nothing.
    running->LookUp("ARCTIC WREN");
    int openings = 0;
    const WhenModal opened("NoSuchHORSE", [&](QWidget& picker) {
        ++openings;
        if (how == 0)
            QTest::keyClick(&HorseList(picker), Qt::Key_Escape);
        else
            picker.close();
    });
    running->LookUp("ARCTIC WRENX");
    // Shows that the picker did open, and that closing it did not bring it up again.
    QCOMPARE(openings, 1);
    QVERIFY(PageIsBlank(*running));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void NamePickerViewTest::aFillerRowCannotBeChosen() {
    // Near the start of the index the top rows lie before record 1.
    bool openAfterEnter = false;
    // Enter and the press are noted apart, because each must leave the picker open.
    bool openAfterPress = false;
    int rowAfterPress = -1;
    QString topRow;
    const WhenModal opened("NoSuchHORSE", [&](QWidget& picker) {
        QListWidget& list = HorseList(picker);
        topRow = list.item(0)->text();
        // Home goes to row 0, a filler row, where Return must then have no effect.
        QTest::keyClick(&list, Qt::Key_Home);
        QTest::keyClick(&list, Qt::Key_Return);
        openAfterEnter = picker.isVisible();
        // Row 1 is filler too: the press moves the selection there but chooses nothing.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, 1));
        openAfterPress = picker.isVisible();
        rowAfterPress = list.currentRow();
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    running->LookUp("ARCTIC WRENX");
    // U+2302 is the sign that code page 437 shows for character 127.
    QCOMPARE(topRow, QString(31, QChar(0x2302)));  // 31 characters 127
    QVERIFY(openAfterEnter);
    QVERIFY(openAfterPress);
    QCOMPARE(rowAfterPress, 1);
    QVERIFY(PageIsBlank(*running));
}

void NamePickerViewTest::theMouseChoosesARow() {
    struct Case {
        Qt::MouseButton button;
        int pressedRow;
        int chosenRow;  // the row selected before a press of another button stays
    };
    // A left press selects the row under it and chooses that. A right press on row 10 chooses row
    // 7, where the selection stood when the picker opened.
    const Case cases[] = {{Qt::LeftButton, 10, 10}, {Qt::RightButton, 10, 7}};
    for (const Case& c : cases) {
        QString expected;
        const WhenModal opened("NoSuchHORSE", [&](QWidget& picker) {
            QListWidget& list = HorseList(picker);
            // Read before the click, which closes the picker.
            expected = Trimmed(list.item(c.chosenRow)->text());
            QTest::mouseClick(list.viewport(), c.button, {}, RowCentre(list, c.pressedRow));
        });
        running->LookUp("HORSE BAX");
        QVERIFY2(running->PageRow(3).contains(expected), qPrintable(running->PageRow(3)));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
}

// Tells moving within the rows from scrolling the names: Page Up goes from row 7 to row 0 over the
// same names, and Up at row 0 brings in the name before them.
void NamePickerViewTest::keysPageTheWindow() {
    QStringList before;
    QStringList afterUp;
    int rowAfterUp = -1;
    const WhenModal opened("NoSuchHORSE", [&](QWidget& picker) {
        QListWidget& list = HorseList(picker);
        QTest::keyClick(&list, Qt::Key_PageUp);  // to the top row, no scrolling
        for (int r = 0; r < 15; ++r)
            before << list.item(r)->text();
        QTest::keyClick(&list, Qt::Key_Up);  // scrolls by one
        for (int r = 0; r < 15; ++r)
            afterUp << list.item(r)->text();
        rowAfterUp = list.currentRow();
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    running->LookUp("HORSE BAX");
    QCOMPARE(rowAfterUp, 0);
    // After scrolling by one, the old rows 0 to 13 stand in rows 1 to 14 and the old row 14 is
    // gone.
    QCOMPARE(afterUp.mid(1), before.mid(0, 14));
    // The new top name sorts before the old one, so the list moved towards the start of the index.
    QVERIFY(afterUp[0] < before[0]);
}

// A plain QListWidget searches its rows for typed letters, and H would match the HORSE names; the
// picker must keep both row and names.
void NamePickerViewTest::typedLettersDoNotMoveTheSelection() {
    QStringList before;
    QStringList after;
    int row = -1;
    const WhenModal opened("NoSuchHORSE", [&](QWidget& picker) {
        QListWidget& list = HorseList(picker);
        for (int r = 0; r < 15; ++r)
            before << list.item(r)->text();
        QTest::keyClicks(&list, "HA");
        for (int r = 0; r < 15; ++r)
            after << list.item(r)->text();
        row = list.currentRow();
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    running->LookUp("HORSE BAX");
    QCOMPARE(row, 7);
    QCOMPARE(after, before);
}

void NamePickerViewTest::placementAndLook() {
    // Where the picker fits on the test's screen beside the main window.
    running->form()->move(20, 30);
    QPoint offset;
    QString accessible;
    QString listAccessible;
    QColor text;
    bool bold = false;
    bool wholeRows = false;
    const WhenModal opened("NoSuchHORSE", [&](QWidget& picker) {
        QListWidget& list = HorseList(picker);
        // Both positions include the window frame, so the difference does not depend on where the
        // main window stands.
        offset = picker.pos() - running->form()->pos();
        accessible = SpokenName(picker);
        listAccessible = SpokenName(list);
        text = list.palette().color(QPalette::Text);
        bold = list.font().bold();
        // bottom() is the row's last pixel, counted from 0, so in a viewport 300 high it may be
        // 299 at most. If row 14 fits whole, so do the rows above it.
        wholeRows = list.visualItemRect(list.item(14)).bottom() < list.viewport()->height();
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    running->LookUp("HORSE BAX");
    QCOMPARE(offset, QPoint(4, 24));
    QCOMPARE(accessible, QString("NoSuchHORSE"));
    QCOMPARE(listAccessible, QString("Horse list"));
    QCOMPARE(text, QColor(255, 255, 0));
    QVERIFY(bold);
    QVERIFY(wholeRows);
}

// Supplies main with a QApplication, which the widgets need; the .moc file follows because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(NamePickerViewTest)
#include "name_picker_view_test.moc"
