// The condition-book and web-link lists under the offscreen platform, with
// a recording shell in place of the user's: what is listed, what is
// opened by key and mouse, what gives up, and what the user is told.
#include "views/resource_lists_view.h"

#include <filesystem>
#include <fstream>

#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include "test_environment.h"
#include "testing/recording_shell.h"
#include "testing/spoken_name.h"
#include "testing/view_fixture.h"
#include "ui/choice_list.h"
#include "ui/settings_file.h"
#include "views/pdf_books_form.h"
#include "views/web_link_form.h"

using namespace racelens;
using namespace racelens::workstation;
using racelens::workstation::testing::RecordingShell;
using racelens::workstation::testing::ViewFixture;
namespace fs = std::filesystem;

using ListAction = std::function<void(ChoiceList& list, QDialog& window)>;
// Lets a ListAction travel through the QVariant cells of a Qt Test data table, which addColumn and
// QFETCH need for a type Qt does not know.
Q_DECLARE_METATYPE(ListAction)

namespace {

// The row texts from top to bottom; an empty list gives an empty QStringList.
QStringList Rows(const QListWidget& list) {
    QStringList rows;
    for (int r = 0; r < list.count(); ++r)
        rows << list.item(r)->text();
    return rows;
}

// Runs act once window shows, from inside its modal loop.
void WhenShown(QWidget& window, std::function<void()> act) {
    // Call this before the command that shows the window: exec() blocks its caller, so only a
    // timer already running can act inside the modal loop. The timer is the window's child and
    // goes with it if the window is never shown.
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, act] {
        if (!window.isVisible()) return;
        // Stopped before act runs, so that an act which processes events cannot be started a
        // second time. The deletion is deferred because the timer is still emitting its signal.
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(5);
}

// A press without a release, since these lists choose on the press. The row must exist; its
// rectangle is in viewport coordinates, so the viewport gets the event and not the list.
void PressOnRow(QListWidget& list, int row) {
    QTest::mousePress(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

}  // namespace

// Drives the view through its commands, as the user would, and checks what the shell and the
// messages recorded. Qt Test runs init before and cleanup after each test function and each data
// row, so files, settings and selections do not carry over. A slot ending in _data fills the table
// for the slot of the same name.
class ResourceListsTest : public QObject {
    Q_OBJECT

  private slots:
    // The order matters: the environment needs the fixture's root path, and the view takes its
    // context from the fixture once the owner window is on screen.
    void init() {
        fixture = std::make_unique<ViewFixture>();
        environment = std::make_unique<racelens::testing::TestEnvironment>(fixture->root.path());
        fixture->owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture->owner));
        lists = std::make_unique<ResourceListsView>(fixture->context(), shell);
        resources = fixture->folders.resources;
        // Assigned in place, not replaced: the view holds a reference to this object. This clears
        // what the last test recorded and undoes its opens = false.
        shell = {};
    }
    void cleanup() {
        // The view keeps references taken from the fixture's context, so it goes first and the
        // fixture last.
        lists.reset();
        environment.reset();
        fixture.reset();
    }

    void booksListedWithoutRegardToCase();
    void booksChosenByKeyAndMouse_data();
    void booksChosenByKeyAndMouse();
    void booksRereadAtEachShowing();
    void anEmptyBookListConfirmedOpensNothing();
    void aBookThatCannotBeOpenedIsReported();
    void aBookWhoseNameIsNotTextIsReported();
    void bookWindowLooks();

    void webEntriesAndTheFirstShowing();
    void webPagesOpen_data();
    void webPagesOpen();
    void updatePageClosesTheWorkstationLater();
    void anEntryWithoutAnAddressNamesItsSetting();
    void aSettingThatIsNotOneAddressIsNamed_data();
    void aSettingThatIsNotOneAddressIsNamed();
    void aSettingsFileThatIsAFolderIsToldOnce();
    void aPageThatCannotBeOpenedIsReported();
    void webListGivesUp_data();
    void webListGivesUp();

  private:
    // Creates or overwrites a file in the resources folder, making the folder if needed. The
    // temporary stream closes at the end of the statement, so the file is complete when the list
    // is next read.
    void Touch(const char* name) {
        fs::create_directories(resources);
        std::ofstream(resources + kFolderSeparator + name) << "%PDF-1.4\n";
    }
    // The QSettings object writes its change to the file at the latest when it is destroyed here.
    // The view opens the file anew for each chosen link, so the site counts from the next choice
    // on.
    void SetSite(const char* key, const char* site) {
        QSettings settings(SettingsFilePath(), QSettings::IniFormat);
        settings.setValue(QString("WebLinks/") + key, site);
    }
    ChoiceList& bookList() { return lists->books().bookList(); }
    ChoiceList& webList() { return lists->webLinks().webList(); }
    // Shows the web links, acts in the list, and waits for the result.
    void ChooseWebLink(std::function<void()> act) {
        // The action is queued first because Run returns only after the modal loop has ended. For
        // the same reason act may capture the test's locals by reference.
        WhenShown(lists->webLinks(), std::move(act));
        QVERIFY(fixture->commands.Run(Command::kWebLinks));
    }

    std::unique_ptr<ViewFixture> fixture;
    std::unique_ptr<racelens::testing::TestEnvironment> environment;
    RecordingShell shell;
    std::unique_ptr<ResourceListsView> lists;
    std::string resources;
};

void ResourceListsTest::booksListedWithoutRegardToCase() {
    // Compared without case, "b.pdf" comes before "B2.pdf" because '.' sorts before '2'. Plain
    // byte order would put "B2.pdf" ahead of "b.pdf". The text file is left out, while "c.PDF"
    // counts as a PDF.
    for (const char* name : {"b.pdf", "A.pdf", "c.PDF", "B2.pdf", "notes.txt"})
        Touch(name);
    QStringList shown;
    WhenShown(lists->books(), [&] {
        shown = Rows(bookList());
        lists->books().reject();
    });
    QVERIFY(fixture->commands.Run(Command::kConditionBooks));
    QCOMPARE(shown, (QStringList{"A.pdf", "b.pdf", "B2.pdf", "c.PDF"}));
    QVERIFY(shell.documents.empty());
}

// Each row acts on the list A.pdf, b.pdf, c.PDF, which are rows 0, 1 and 2. An empty "opened"
// means that no document may reach the shell.
void ResourceListsTest::booksChosenByKeyAndMouse_data() {
    QTest::addColumn<ListAction>("act");
    QTest::addColumn<QString>("opened");
    QTest::newRow("Enter opens the first, selected at showing")
        << ListAction([](ChoiceList& list, QDialog&) { QTest::keyClick(&list, Qt::Key_Return); })
        << "A.pdf";
    // Row 0 is already selected at the showing, so one Down reaches row 1.
    QTest::newRow("Down then Enter") << ListAction([](ChoiceList& list, QDialog&) {
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Return);
    }) << "b.pdf";
    QTest::newRow("a mouse button on a row opens it at once")
        << ListAction([](ChoiceList& list, QDialog&) { PressOnRow(list, 2); }) << "c.PDF";
    QTest::newRow("the right button too") << ListAction([](ChoiceList& list, QDialog&) {
        QTest::mousePress(list.viewport(), Qt::RightButton, {},
                          list.visualItemRect(list.item(1)).center());
    }) << "b.pdf";
    QTest::newRow("a press below the rows chooses nothing, Enter then does")
        << ListAction([](ChoiceList& list, QDialog& window) {
               // Three rows of 37 pixels end at 111, so y = 500 is inside the 596 pixel list but
               // below its last row. The window must stay open with row 0 still selected for the
               // Enter that follows.
               QTest::mousePress(list.viewport(), Qt::LeftButton, {}, QPoint(10, 500));
               QVERIFY(window.isVisible());
               QTest::keyClick(&list, Qt::Key_Return);
           })
        << "A.pdf";
    QTest::newRow("Tab leaves the list: nothing")
        << ListAction([](ChoiceList& list, QDialog&) { QTest::keyClick(&list, Qt::Key_Tab); })
        << "";
    // Takes the focus without any key, so giving up has to follow from the loss of focus itself
    // and not from Tab.
    QTest::newRow("the focus taken away: nothing")
        << ListAction([](ChoiceList& list, QDialog&) { list.clearFocus(); }) << "";
    QTest::newRow("the close box: nothing")
        << ListAction([](ChoiceList&, QDialog& window) { window.close(); }) << "";
}

// Comparing the whole vector also catches a book opened twice, for example by the press and again
// as the window closes. However the window was left, it must be hidden and no error told.
void ResourceListsTest::booksChosenByKeyAndMouse() {
    QFETCH(ListAction, act);
    QFETCH(QString, opened);
    for (const char* name : {"b.pdf", "A.pdf", "c.PDF"})
        Touch(name);
    WhenShown(lists->books(), [&] { act(bookList(), lists->books()); });
    QVERIFY(fixture->commands.Run(Command::kConditionBooks));
    const std::vector<std::string> expected =
        opened.isEmpty() ? std::vector<std::string>{}
                         : std::vector<std::string>{resources + kFolderSeparator + opened.toStdString()};
    QCOMPARE(shell.documents, expected);
    QVERIFY(!lists->books().isVisible());
    QVERIFY(fixture->messages.errors.empty());
}

void ResourceListsTest::booksRereadAtEachShowing() {
    // Removes the resources folder itself, so that the first showing has to make it before it can
    // list it.
    fs::remove_all(fixture->root.path() + "profile/BrackwaterData/Racelens/Resources");
    QStringList shown;
    // Shows the same window object again at each call and gives it up. Rows kept from an earlier
    // showing would therefore turn up in shown.
    auto look = [&] {
        WhenShown(lists->books(), [&] {
            shown = Rows(bookList());
            lists->books().reject();
        });
        fixture->commands.Run(Command::kConditionBooks);
    };
    look();
    // The missing folder is made, empty.
    QVERIFY(fs::is_directory(resources));
    QCOMPARE(shown, QStringList{});
    Touch("Spring.pdf");
    look();
    QCOMPARE(shown, QStringList{"Spring.pdf"});
    // One book goes and another comes, so the list has to be replaced: appending would show two
    // rows, and a check of the count alone would notice nothing.
    fs::remove(resources + kFolderSeparator + "Spring.pdf");
    Touch("Autumn.pdf");
    look();
    QCOMPARE(shown, QStringList{"Autumn.pdf"});
}

// The resources folder holds no book here. Enter still closes the window, but there is no chosen
// book, so the view returns before it reaches the shell or any message.
void ResourceListsTest::anEmptyBookListConfirmedOpensNothing() {
    WhenShown(lists->books(), [&] { QTest::keyClick(&bookList(), Qt::Key_Return); });
    QVERIFY(fixture->commands.Run(Command::kConditionBooks));
    QVERIFY(shell.documents.empty());
    QVERIFY(fixture->messages.errors.empty());
    QVERIFY(fixture->messages.messages.empty());
}

void ResourceListsTest::aBookThatCannotBeOpenedIsReported() {
    Touch("Spring.pdf");
    // The shell now reports failure, which the view turns into exactly one error naming the full
    // path.
    shell.opens = false;
    WhenShown(lists->books(), [&] { QTest::keyClick(&bookList(), Qt::Key_Return); });
    fixture->commands.Run(Command::kConditionBooks);
    QCOMPARE(fixture->messages.errors,
             std::vector<std::string>{"The condition book " + resources + kFolderSeparator +
                                      "Spring.pdf could not be opened."});
}

void ResourceListsTest::aBookWhoseNameIsNotTextIsReported() {
#ifdef _WIN32
    QSKIP("Windows keeps names as UTF-16 text: these bytes make a name of its code page");
#endif
    // In UTF-8 the byte E9 must be followed by continuation bytes, and 'n' is none. Decoding and
    // encoding the name again thus gives other bytes, and the view stops before the shell. As 'n'
    // is no hex digit either, the C++ escape ends after E9.
    Touch("Spr\xE9ng.pdf");  // a Latin-1 letter, no UTF-8
    WhenShown(lists->books(), [&] { QTest::keyClick(&bookList(), Qt::Key_Return); });
    fixture->commands.Run(Command::kConditionBooks);
    QVERIFY(shell.documents.empty());
    QCOMPARE(fixture->messages.errors.size(), size_t{1});
    QVERIFY2(fixture->messages.errors[0].starts_with("The condition book " + resources +
                                                     "/Spr\xE9ng.pdf could not be opened: its "
                                                     "name is not text"),
             fixture->messages.errors[0].c_str());
}

void ResourceListsTest::bookWindowLooks() {
    Touch("Spring.pdf");
    QRect place;
    WhenShown(lists->books(), [&] {
        // Taken while the window is shown, since its place over the owner is what the user sees;
        // the sizes and colours below can be read after it has closed.
        place = lists->books().frameGeometry();
        lists->books().reject();
    });
    fixture->commands.Run(Command::kConditionBooks);
    const QRect owner = fixture->owner.frameGeometry();
    QCOMPARE(place.top(), owner.top() + 24);
    // QRect::center rounds to whole pixels, so two centred windows, one of odd and one of even
    // width, may differ by one.
    QVERIFY(qAbs(place.center().x() - owner.center().x()) <= 1);

    TPDFbooks& window = lists->books();
    QCOMPARE(window.windowTitle(), "Condition Book Resource Files");
    QCOMPARE(window.size(), QSize(600, 596));
    ChoiceList& list = bookList();
    QCOMPARE(list.geometry(), QRect(0, 0, 600, 596));
    QCOMPARE(list.palette().color(QPalette::Base), QColor(255, 251, 240));
    QCOMPARE(list.palette().color(QPalette::Text), QColor(0, 128, 0));
    QVERIFY(list.font().bold());
    QCOMPARE(list.font().pixelSize(), 37);
    // A row is as high as the font's pixel size; the press below the rows in the mouse test relies
    // on this height.
    QCOMPARE(list.visualItemRect(list.item(0)).height(), 37);
    QCOMPARE(workstation::testing::SpokenName(list), QString("Condition books"));
}

void ResourceListsTest::webEntriesAndTheFirstShowing() {
    QStringList shown;
    // Neither a row nor the -1 for no selection, so the check below cannot pass if the action
    // never ran.
    int selected = -2;
    ChooseWebLink([&] {
        shown = Rows(webList());
        selected = webList().chosenRow();
        QTest::keyClick(&webList(), Qt::Key_Return);
    });
    QCOMPARE(shown,
             (QStringList{"Brackwater Data updates", "Equibase Horsemen", "Daily Racing Form"}));
    // Nothing selected at the first showing: Enter opens nothing.
    QCOMPARE(selected, -1);
    QVERIFY(shell.webPages.empty());
    QVERIFY(fixture->messages.messages.empty());

    TWebLinkForm& window = lists->webLinks();
    QCOMPARE(window.windowTitle(), "WebLinkForm");
    QCOMPARE(window.size(), QSize(440, 151));
    auto* menu = window.findChild<QLabel*>("WebMenu");
    QVERIFY(menu != nullptr);
    QCOMPARE(menu->text(), "Select Website");
    QCOMPARE(menu->geometry(), QRect(0, 0, 440, 60));
    // The label's 60 pixels and the list's 91 fill the window's 151, and three rows of 29 take 87
    // of those 91, so all three entries fit without scrolling.
    QCOMPARE(webList().geometry(), QRect(0, 60, 440, 91));
    QCOMPARE(webList().visualItemRect(webList().item(0)).height(), 29);
}

// An empty key leaves the settings alone, so the entry's default site is used. "page" is the
// complete address the shell must get.
void ResourceListsTest::webPagesOpen_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("page");
    QTest::newRow("the horsemen's page on its public site")
        << 1 << ""
        << ""
        << "https://www.equibase.com/static/horsemen/horsemenarea.html";
    QTest::newRow("the racing form's home page") << 2 << ""
                                                 << ""
                                                 << "https://www.drf.com";
    // The slash at the end of the configured site is dropped from the address that is opened.
    QTest::newRow("a site from the settings") << 2 << "RacingFormSite"
                                              << "https://forms.example.org/"
                                              << "https://forms.example.org";
}

void ResourceListsTest::webPagesOpen() {
    QFETCH(int, row);
    QFETCH(QString, key);
    QFETCH(QString, site);
    QFETCH(QString, page);
    // The temporary byte arrays live until the end of this statement, so both pointers stay valid
    // throughout the call.
    if (!key.isEmpty()) SetSite(key.toLatin1().constData(), site.toLatin1().constData());
    ChooseWebLink([&] { PressOnRow(webList(), row); });
    QCOMPARE(shell.webPages, std::vector<std::string>{page.toStdString()});
    // The selection stays for the next showing.
    int selected = -1;
    // Escape opens nothing, so this second showing only reads the selection, which lasts because
    // the view keeps one window for all showings.
    ChooseWebLink([&] {
        selected = webList().chosenRow();
        QTest::keyClick(&webList(), Qt::Key_Escape);
    });
    QCOMPARE(selected, row);
    // These pages leave the workstation open.
    QTest::qWait(50);
    QVERIFY(fixture->owner.isVisible());
}

void ResourceListsTest::updatePageClosesTheWorkstationLater() {
    SetSite("UpdateSite", "https://updates.example.net");
    // Nothing is selected at the first showing, so Down goes to row 0, the updates entry, and not
    // to row 1.
    ChooseWebLink([&] {
        QTest::keyClick(&webList(), Qt::Key_Down);
        QTest::keyClick(&webList(), Qt::Key_Return);
    });
    QCOMPARE(shell.webPages, std::vector<std::string>{"https://updates.example.net/index.htm"});
    // Not at once, but about 3 seconds later; the program runs on meanwhile.
    QTest::qWait(2000);
    // The closing timer of 3000 ms starts when the page is opened, so the owner must still be
    // there after 2000 ms. The next check then waits up to 4000 ms more and ends as soon as the
    // window is gone. Both waits process events, without which the timer could not fire.
    QVERIFY(fixture->owner.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!fixture->owner.isVisible(), 4000);
}

// The updates entry has no default site, so with no setting the view can only tell the user what
// to fill in: the message must name the setting, its section and the file.
void ResourceListsTest::anEntryWithoutAnAddressNamesItsSetting() {
    ChooseWebLink([&] { PressOnRow(webList(), 0); });
    QVERIFY(shell.webPages.empty());
    QCOMPARE(fixture->messages.messages.size(), size_t{1});
    const QString message = QString::fromStdString(fixture->messages.messages[0]);
    QVERIFY2(message.contains("UpdateSite") && message.contains("[WebLinks]") &&
                 message.contains(SettingsFilePath()),
             qPrintable(message));
    // Longer than the 3000 ms closing delay, so a timer started by mistake would have closed the
    // owner by now.
    QTest::qWait(3200);
    QVERIFY(fixture->owner.isVisible());
}

// Both lines make QSettings return something other than a QString, which the view's type check
// refuses before any address is built. In an INI file an unquoted comma separates the items of a
// string list.
void ResourceListsTest::aSettingThatIsNotOneAddressIsNamed_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("an unquoted comma makes a list")
        << "HorsemenSite=https://a.example.net, https://b.example.net";
    QTest::newRow("a stored value") << "HorsemenSite=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)";
}

void ResourceListsTest::aSettingThatIsNotOneAddressIsNamed() {
    QFETCH(QString, line);
    // The line is written by hand because QSettings would quote the comma and escape the
    // backslashes, and so read back one plain string. An ofstream makes no folders, hence the
    // parent is created first.
    fs::create_directories(fs::path(SettingsFilePath().toStdString()).parent_path());
    std::ofstream(SettingsFilePath().toStdString()) << "[WebLinks]\n" << line.toStdString() << "\n";
    ChooseWebLink([&] { PressOnRow(webList(), 1); });
    QVERIFY(shell.webPages.empty());
    QCOMPARE(fixture->messages.messages.size(), size_t{1});
    const QString message = QString::fromStdString(fixture->messages.messages[0]);
    QVERIFY2(message.contains("is not one address") && message.contains("HorsemenSite") &&
                 message.contains(SettingsFilePath()),
             qPrintable(message));
}

void ResourceListsTest::aSettingsFileThatIsAFolderIsToldOnce() {
    // With a folder in the file's place there are no settings to read, so each choice falls back
    // on the default site.
    fs::create_directories(SettingsFilePath().toStdString());
    ChooseWebLink([&] { PressOnRow(webList(), 1); });
    // The same view object serves both choices, and it is the view that remembers having told the
    // user.
    ChooseWebLink([&] { PressOnRow(webList(), 1); });
    // The default site, each time; the word about the folder, once.
    QCOMPARE(shell.webPages.size(), size_t{2});
    QCOMPARE(fixture->messages.messages.size(), size_t{1});
    const QString message = QString::fromStdString(fixture->messages.messages[0]);
    QVERIFY2(message.contains(SettingsFilePath()) && message.contains("is a folder"),
             qPrintable(message));
}

void ResourceListsTest::aPageThatCannotBeOpenedIsReported() {
    SetSite("UpdateSite", "https://updates.example.net");
    shell.opens = false;
    // The view returns after the error, before it would start the closing timer.
    ChooseWebLink([&] { PressOnRow(webList(), 0); });
    QCOMPARE(fixture->messages.errors,
             std::vector<std::string>{
                 "The web page https://updates.example.net/index.htm could not be opened."});
    // Nothing was opened, so the workstation stays.
    QTest::qWait(3200);
    QVERIFY(fixture->owner.isVisible());
}

// Each action first moves Down onto the updates entry, so that there is a selected row which
// leaving the list must not open.
void ResourceListsTest::webListGivesUp_data() {
    QTest::addColumn<ListAction>("act");
    QTest::newRow("Escape") << ListAction([](ChoiceList& list, QDialog&) {
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Escape);
    });
    QTest::newRow("Tab") << ListAction([](ChoiceList& list, QDialog&) {
        QTest::keyClick(&list, Qt::Key_Down);
        QTest::keyClick(&list, Qt::Key_Tab);
    });
    QTest::newRow("the focus taken away") << ListAction([](ChoiceList& list, QDialog&) {
        QTest::keyClick(&list, Qt::Key_Down);
        list.clearFocus();
    });
}

void ResourceListsTest::webListGivesUp() {
    QFETCH(ListAction, act);
    // Without a site the updates entry would open no page even if it were chosen, and the test
    // would prove nothing. With one, a wrong choice shows up in the shell's record.
    SetSite("UpdateSite", "https://updates.example.net");
    ChooseWebLink([&] { act(webList(), lists->webLinks()); });
    QVERIFY(shell.webPages.empty());
    QVERIFY(!lists->webLinks().isVisible());
}

// Supplies main with a QApplication and runs the slots. The moc file is included after it because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ResourceListsTest)
#include "resource_lists_view_test.moc"
