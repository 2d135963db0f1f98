// The notes on horses in the running workstation, under the offscreen
// platform: F6 opens the current horse's note and closing its window saves
// it, the history window and the horse picker mark the names with a note,
// and a note that cannot be saved stays in its window.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "core/folders.h"
#include "testing/running_workstation.h"
#include "testing/spoken_name.h"

using namespace racelens;
using namespace racelens::workstation;
using namespace racelens::workstation::testing;
namespace fs = std::filesystem;

namespace {

// The window must hold a NoteEdit: the result of findChild is dereferenced unchecked.
QPlainTextEdit& NoteEdit(QWidget& window) {
    return *window.findChild<QPlainTextEdit*>("NoteEdit");
}

QStringList Rows(QListWidget& list) {
    QStringList rows;
    for (int r = 0; r < list.count(); ++r)
        rows << list.item(r)->text();
    return rows;
}

// Reads in binary, so that the bytes compare exactly; a file that cannot be opened gives an empty
// string.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Each test gets a new profile from init and starts the workstation itself, so no note carries
// over from one test to the next.
class HorseNoteViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { profile = std::make_unique<TestProfile>(); }
    void cleanup() {
        // The workstation goes first, while the profile it runs on still exists.
        running.reset();
        profile.reset();
    }

    void f6OpensTheCurrentHorsesNoteAndClosingSavesIt();
    void theHistoryWindowAndTheHorsePickerMarkNamesWithANote();
    void aNoteThatCannotBeSavedStaysInItsWindow();
    void aNoteThatCannotBeReadDoesNotOpen();

  private:
    // Kept out of init so that a test can start a second workstation on the same profile.
    void Start() {
        running = std::make_unique<RunningWorkstation>();
        QVERIFY(running->Start());
    }
    // F6 in the name field, and act in the note window once it is open.
    bool InNote(std::function<void(QWidget&)> act) {
        // The watcher must stand before the key press, because F6 returns only after the note
        // window has closed; act runs in between. The result is false when no such window opened.
        const WhenModal when("NoteForm", std::move(act));
        running->PressInNameEdit(Qt::Key_F6);
        return when.ran();
    }
    std::string NotesFile() const {
        return profile->resources() + kFolderSeparator + "Notes.sqlite";
    }

    std::unique_ptr<TestProfile> profile;
    std::unique_ptr<RunningWorkstation> running;
};

void HorseNoteViewTest::f6OpensTheCurrentHorsesNoteAndClosingSavesIt() {
    Start();
    running->LookUp("BRASS LANTERN");
    QString title;
    QString accessible;
    QString windowSpoken;
    // The values are carried out and compared after the window has closed: a QCOMPARE failing in
    // the lambda would leave only the lambda, with the window still open.
    QVERIFY(InNote([&](QWidget& window) {
        title = window.windowTitle();
        accessible = SpokenName(NoteEdit(window));
        windowSpoken = SpokenName(window);
        QTest::keyClicks(&NoteEdit(window), "Wants the rail.");
        // Return belongs to the text here and starts a new line, which the second run finds as \n.
        QTest::keyClick(&NoteEdit(window), Qt::Key_Return);
        QTest::keyClicks(&NoteEdit(window), "Blinkers on.");
        QTest::keyClick(&window, Qt::Key_Escape);
    }));
    QCOMPARE(title, QString("Note on BRASS LANTERN"));
    QCOMPARE(accessible, QString("Note"));
    QCOMPARE(windowSpoken, title);
    QVERIFY(fs::exists(NotesFile()));
    QVERIFY(running->messages.errors.empty());

    // The next run shows it again.
    running.reset();
    Start();
    running->LookUp("BRASS LANTERN");
    QString shown;
    QVERIFY(InNote([&](QWidget& window) {
        shown = NoteEdit(window).toPlainText();
        // Closes by the close box, where the first visit used Escape, so both ways out are
        // covered.
        window.close();
    }));
    QCOMPARE(shown, QString("Wants the rail.\nBlinkers on."));

    // Another horse has a note of its own.
    running->LookUp("ARCTIC WREN");
    // shown still holds the other horse's note, so the empty result proves that it was replaced.
    QVERIFY(InNote([&](QWidget& window) {
        shown = NoteEdit(window).toPlainText();
        QTest::keyClick(&window, Qt::Key_Escape);
    }));
    QCOMPARE(shown, QString());
}

void HorseNoteViewTest::theHistoryWindowAndTheHorsePickerMarkNamesWithANote() {
    Start();
    // The order matters: the horse looked up last stands first in the history, so BRASS LANTERN is
    // expected in row 0 and ARCTIC WREN in row 1.
    running->LookUp("ARCTIC WREN");
    running->LookUp("BRASS LANTERN");
    QVERIFY(InNote([&](QWidget& window) {
        QTest::keyClicks(&NoteEdit(window), "Bled in March.");
        QTest::keyClick(&window, Qt::Key_Escape);
    }));
    QStringList history;
    {
        // The rows are copied while the window is open, and Escape then leaves without picking an
        // entry.
        const WhenModal when("HorseHistoryForm", [&](QWidget& window) {
            history = Rows(*window.findChild<QListWidget*>("HorseHistoryMenu"));
            QTest::keyClick(window.findChild<QListWidget*>("HorseHistoryMenu"), Qt::Key_Escape);
        });
        running->PressInNameEdit(Qt::Key_Return);
        QVERIFY(when.ran());
    }
    // The star belongs to the one name with a note; the other checks that not every row is marked.
    QCOMPARE(history.mid(0, 2), (QStringList{"BRASS LANTERN*", "ARCTIC WREN"}));

    // A name the index lacks opens the horse picker on the names around it.
    QStringList picker;
    {
        const WhenModal when("NoSuchHORSE", [&](QWidget& window) {
            picker = Rows(*window.findChild<QListWidget*>("HorseList"));
            QTest::keyClick(window.findChild<QListWidget*>("HorseList"), Qt::Key_Escape);
        });
        // BRASS is only the start of a name, so the lookup misses and opens the picker near BRASS
        // LANTERN.
        running->LookUp("BRASS");
        QVERIFY(when.ran());
    }
    // The mark takes the place of a space and does not widen the row: 14 characters with the star,
    // then 10 spaces, make 24.
    QVERIFY2(picker.contains(QString("BRASS LANTERN*").leftJustified(24)),
             qPrintable(picker.join('|')));
    QVERIFY2(picker.contains(QString("ARCTIC WREN").leftJustified(24)),
             qPrintable(picker.join('|')));
}

// Two attempts to close are made in one opening: the first fails to save and keeps the window, the
// second drops the text after a question.
void HorseNoteViewTest::aNoteThatCannotBeSavedStaysInItsWindow() {
    Start();
    running->LookUp("BRASS LANTERN");
    const std::string garbage = "not a database: my notes from the sales";
    bool stayed = false;
    QString kept;
    size_t errors = 0;
    bool closed = false;
    // The file is spoilt inside the lambda, after the note has opened; spoilt earlier, it would
    // keep the window from opening, as the next test shows.
    QVERIFY(InNote([&](QWidget& window) {
        // Something else takes the file's place while the note is typed.
        std::ofstream(NotesFile(), std::ios::binary) << garbage;
        QTest::keyClicks(&NoteEdit(window), "Likes it wet.");
        QTest::keyClick(&window, Qt::Key_Escape);
        // These are taken between the two Escapes, so they show the state after the failed save
        // alone.
        stayed = window.isVisible();
        kept = NoteEdit(window).toPlainText();
        errors = running->messages.errors.size();
        // Asked again, the user lets it go.
        running->messages.answers = {true};
        // The answer set above lets this one close the window though the note is still not saved.
        QTest::keyClick(&window, Qt::Key_Escape);
        closed = !window.isVisible();
    }));
    QVERIFY(stayed);
    QCOMPARE(kept, QString("Likes it wet."));
    QCOMPARE(errors, size_t{1});
    // The count checked just before makes front() valid.
    const std::string& told = running->messages.errors.front();
    // A find result of 0 means the message begins with this text; what follows it is left open.
    QVERIFY2(told.find("The note on BRASS LANTERN could not be saved to \"" + NotesFile() + "\"") ==
                 0,
             told.c_str());
    QVERIFY(closed);
    QCOMPARE(running->messages.questions.size(), size_t{1});
    // Neither attempt may have written over the file that took the place of the notes.
    QCOMPARE(Contents(NotesFile()), garbage);
}

void HorseNoteViewTest::aNoteThatCannotBeReadDoesNotOpen() {
    Start();
    // Written before the note is asked for, so here the reading fails and not the saving.
    std::ofstream(NotesFile(), std::ios::binary) << "garbage, not notes";
    running->LookUp("BRASS LANTERN");
    // The lambda is not expected to run; should the window open after all, it closes it, so that
    // the test fails instead of hanging.
    QVERIFY(!InNote([](QWidget& window) { window.close(); }));
    QCOMPARE(running->messages.errors.size(), size_t{1});
    QVERIFY2(running->messages.errors.front().find(NotesFile()) != std::string::npos,
             running->messages.errors.front().c_str());
    QCOMPARE(Contents(NotesFile()), std::string("garbage, not notes"));
}

// The class with Q_OBJECT stands in this .cpp file, so the .moc file has to be included after it.
QTEST_MAIN(HorseNoteViewTest)
#include "horse_note_view_test.moc"
