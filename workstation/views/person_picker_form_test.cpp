// The trainer and jockey pickers' windows over a person index written into
// a temporary folder, under the offscreen platform.
#include "views/person_picker_form.h"

#include <functional>
#include <memory>
#include <string>

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "core/person_picker.h"
#include "testing/spoken_name.h"
#include "persons.h"
#include "temp_folder.h"
#include "writer.h"

using namespace racelens;
using namespace racelens::workstation;

// Each test runs a real picker window over small trainer and jockey files, steering it from a
// timer while Choose waits for the user. The lists have 15 rows, and the position a picker opens
// at lands on row 7, so the expected names can be worked out from the position.
class PersonPickerFormTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        folder = std::make_unique<racelens::testing::TempFolder>();
        dbwriter::DatabaseDescription db;
        // The numbers follow the alphabet, so a trainer's place in the index equals the number
        // expected from chosen().
        db.trainers = {{"ABBOT KATE", 1}, {"ABEL MARK", 2},     {"ADAMS JOHN", 3},
                       {"BAKER TOM", 4},  {"BELL MARGARET", 5}, {"CARTER JOAN", 6},
                       {"DUNN ELLEN", 7}, {"EVANS FRANK", 8}};
        db.jockeys = {{"CROSS DANIEL", 1}, {"DUNN ELLEN", 2}};
        dbwriter::WritePersonFiles(folder->path(), db);
        trainers.OpenTrainerFiles(folder->path(), true);
        jockeys.OpenJockeyFiles(folder->path(), true);
        owner = std::make_unique<QWidget>();
        owner->setGeometry(100, 200, 970, 557);
        owner->show();
    }
    void cleanup() {
        // Deletes the forms made with new as the owner's children, while the files they were shown
        // over are still open; the folder goes last, once its files are closed.
        owner.reset();
        trainers.CloseTrainerFiles();
        jockeys.CloseJockeyFiles();
        folder.reset();
    }

    void namesColoursAndRows();
    void typingNarrowsTheList();
    void waysOut_data();
    void waysOut();
    void placedAcrossTheScreenBelowTheMainWindowsTop();

  private:
    // Shows picker over table and runs steps once its loop runs.
    bool Run(PersonPickerForm& form, PersonPicker& table, const std::function<void()>& steps) {
        // Queued before Choose blocks, so the steps run inside the window's own event loop.
        QTimer::singleShot(0, this, [&form, steps] {
            steps();
            // Steps that leave the window open would keep Choose waiting for ever.
            if (form.isVisible()) form.reject();
        });
        return form.Choose(table);
    }
    static QString Row(PersonPickerForm& form, int row) { return form.list().item(row)->text(); }

    std::unique_ptr<racelens::testing::TempFolder> folder;
    Trainers trainers;
    Jockeys jockeys;
    std::unique_ptr<QWidget> owner;
};

void PersonPickerFormTest::namesColoursAndRows() {
    struct Case {
        PersonPickerForm* form;
        PersonFiles* persons;
        QString name;
        QString list;
        QString listWords;
        QColor background;
    };
    auto* trainerForm = new TNoSuchTRAINER(owner.get());
    auto* jockeyForm = new TNoSuchJockey(owner.get());
    const Case cases[] = {
        {trainerForm, &trainers, "NoSuchTRAINER", "TrainerList", "Trainer list",
         QColor(109, 109, 109)},
        {jockeyForm, &jockeys, "NoSuchJockey", "JockeyList", "Jockey list", QColor(67, 78, 84)},
    };
    for (const Case& c : cases) {
        PersonPicker picker(*c.persons);
        picker.Open(1);
        QCOMPARE(c.form->objectName(), c.name);
        QCOMPARE(workstation::testing::SpokenName(*c.form), c.name);  // its caption
        QCOMPARE(c.form->windowTitle(), c.name);
        QCOMPARE(c.form->list().objectName(), c.list);
        QCOMPARE(workstation::testing::SpokenName(c.form->list()), c.listWords);
        QCOMPARE(c.form->list().palette().color(QPalette::Active, QPalette::Base), c.background);
        QCOMPARE(c.form->list().palette().color(QPalette::Active, QPalette::Text),
                 QColor(255, 255, 0));
        // The -1 stays if the steps never ran, and the comparison with 15 then fails.
        int rows = -1;
        QString row7;
        QString accessibleRow7;
        // The steps only take notes: a failing QCOMPARE returns from the function it stands in,
        // which here would be just the lambda.
        Run(*c.form, picker, [&] {
            rows = c.form->list().count();
            row7 = Row(*c.form, 7);
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&c.form->list());
            // Without 15 children the name stays empty and the comparison below fails, rather than
            // reading a child that may not exist.
            if (list != nullptr && list->childCount() == 15)
                accessibleRow7 = list->child(7)->text(QAccessible::Name);
        });
        QCOMPARE(rows, 15);
        QCOMPARE(row7.size(), 16);
        QCOMPARE(accessibleRow7, row7);
    }
    // The form opened at position 1, so row 7 is the first name, its 10 characters filled out with
    // blanks to 16, and row 6 lies before the index.
    QCOMPARE(Row(*trainerForm, 7), QString("ABBOT KATE      "));
    QCOMPARE(Row(*trainerForm, 6), QString(16, '@'));
}

// Notes the selected row and the prefix after each of six steps; the six entries of both lists
// below line up with them.
void PersonPickerFormTest::typingNarrowsTheList() {
    TNoSuchTRAINER form(owner.get());
    PersonPicker picker(trainers);
    picker.Open(8);  // EVANS FRANK
    QStringList row7;
    QStringList prefixes;
    Run(form, picker, [&] {
        QListWidget& list = form.list();
        auto note = [&] {
            row7 << Row(form, list.currentRow());
            prefixes << QString::fromStdString(picker.prefix());
        };
        // Both letters are lower case, yet they find BAKER TOM.
        QTest::keyClicks(&list, "ba");
        note();
        QTest::keyClick(&list, Qt::Key_X);  // no BAX: dropped, the list as it was
        note();
        // One Backspace empties the whole prefix and leaves the selection on BAKER TOM.
        QTest::keyClick(&list, Qt::Key_Backspace);
        note();
        // No name begins with Q: neither the prefix nor the list's own
        // search by letters moves the selection.
        QTest::keyClick(&list, Qt::Key_Q);
        note();
        // With the prefix empty again, c starts a new search and finds CARTER JOAN.
        QTest::keyClick(&list, Qt::Key_C);
        note();
        QTest::keyClick(&list, Qt::Key_Down);  // paging empties the prefix
        note();
    });
    QCOMPARE(row7, QStringList({"BAKER TOM       ", "BAKER TOM       ", "BAKER TOM       ",
                                "BAKER TOM       ", "CARTER JOAN     ", "DUNN ELLEN      "}));
    QCOMPARE(prefixes, QStringList({"ba", "ba", "", "", "c", ""}));
}

void PersonPickerFormTest::waysOut_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("chosen");  // the person chosen; 0 for none
    QTest::newRow("Enter") << "enter" << true << 3;
    // Cancelling leaves position 3 selected, so the picker still reports a person: only Choose's
    // answer tells a choice from a cancel.
    QTest::newRow("Escape") << "escape" << false << 3;
    QTest::newRow("Enter on a filler row keeps the picker open") << "filler" << false << 0;
    // Row 9 is two below row 7, so it holds position 3 + 2 = 5.
    QTest::newRow("left press on a row chooses it") << "left" << true << 5;
    QTest::newRow("right press keeps the selection") << "right" << true << 3;
}

void PersonPickerFormTest::waysOut() {
    QFETCH(QString, how);
    QFETCH(bool, ok);
    QFETCH(int, chosen);
    TNoSuchTRAINER form(owner.get());
    PersonPicker picker(trainers);
    picker.Open(3);  // ADAMS JOHN at position 3, row 7
    bool stillOpen = false;
    const bool answer = Run(form, picker, [&] {
        QListWidget& list = form.list();
        const QPoint row9 = list.visualItemRect(list.item(9)).center();
        if (how == "enter") QTest::keyClick(&list, Qt::Key_Return);
        if (how == "escape") QTest::keyClick(&list, Qt::Key_Escape);
        if (how == "filler") {
            QTest::keyClick(&list, Qt::Key_PageUp);  // row 0: before the first position
            // Enter on a filler row must not close the window, so the helper's reject ends this
            // showing and the answer is false.
            QTest::keyClick(&list, Qt::Key_Return);
            stillOpen = form.isVisible();
        }
        if (how == "left") QTest::mousePress(list.viewport(), Qt::LeftButton, {}, row9);
        if (how == "right") QTest::mousePress(list.viewport(), Qt::RightButton, {}, row9);
    });
    QCOMPARE(answer, ok);
    if (how == "filler") QVERIFY(stillOpen);
    // No person chosen reads as 0, a number none of the trainers has.
    QCOMPARE(picker.chosen().value_or(0), chosen);
}

void PersonPickerFormTest::placedAcrossTheScreenBelowTheMainWindowsTop() {
    TNoSuchJockey form(owner.get());
    PersonPicker picker(jockeys);
    picker.Open(1);
    QRect place;
    Run(form, picker, [&] { place = form.frameGeometry(); });
    const QRect screen = form.screen()->geometry();
    QCOMPARE(place.top(), owner->pos().y() + 24);
    // Halving whole pixels can put the two centres one pixel apart.
    QVERIFY(std::abs(place.center().x() - screen.center().x()) <= 1);
}

QTEST_MAIN(PersonPickerFormTest)
#include "person_picker_form_test.moc"
