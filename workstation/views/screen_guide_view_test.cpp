// F4's window under the offscreen platform: the guide's text whole and in
// view, Escape closing it, and the help window of the pane left alone.
#include "views/screen_guide_view.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "core/screen_guide.h"
#include "cp437.h"
#include "testing/view_fixture.h"
#include "views/screen_guide_form.h"

using namespace racelens;
using namespace racelens::workstation;
using racelens::workstation::testing::ViewFixture;

namespace {

// Runs act once window shows, from inside its modal loop.
void WhenShown(QWidget& window, std::function<void()> act) {
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, act] {
        if (!window.isVisible()) return;
        poll->stop();
        poll->deleteLater();
        act();
    });
    poll->start(5);
}

}  // namespace

class ScreenGuideViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        fixture = std::make_unique<ViewFixture>();
        fixture->owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fixture->owner));
        view = std::make_unique<ScreenGuideView>(fixture->context());
    }
    void cleanup() {
        view.reset();
        fixture.reset();
    }

    void f4ShowsTheGuideUntilEscape();
    void everyColumnIsInView();

  private:
    std::unique_ptr<ViewFixture> fixture;
    std::unique_ptr<ScreenGuideView> view;
};

void ScreenGuideViewTest::f4ShowsTheGuideUntilEscape() {
    QString shown;
    bool focused = false;
    QString title;
    bool closedByEscape = false;
    WhenShown(view->window(), [&] {
        QPlainTextEdit& text = view->window().guideText();
        shown = text.toPlainText();
        // The text has the focus within its window; when the window becomes
        // the active one is the platform's matter, late under a loaded Wine.
        focused = view->window().focusWidget() == &text;
        title = view->window().windowTitle();
        QTest::keyClick(&text, Qt::Key_Escape);
        closedByEscape = !view->window().isVisible();
        // Never left waiting, whatever Escape did.
        if (!closedByEscape) view->window().reject();
    });
    QVERIFY(fixture->commands.Run(Command::kScreenGuide));
    QVERIFY(closedByEscape);
    QVERIFY(focused);
    QCOMPARE(title, "Keys and marks");
    QStringList expected;
    for (const std::string& line : GuideLines())
        expected << QString::fromStdString(Cp437ToUtf8(line));
    QCOMPARE(shown.split(u'\n'), expected);
    QVERIFY(shown.contains(u'\u2302'));  // the house of an unknown person
    // Nothing else was told or drawn.
    QVERIFY(fixture->messages.messages.empty());
    QVERIFY(fixture->messages.errors.empty());
}

void ScreenGuideViewTest::everyColumnIsInView() {
    // Measured inside the window's modal loop, checked once it has ended.
    int horizontalRange = -1;
    int verticalRange = 0;
    int bottom = 0;
    QList<QRect> lines;
    WhenShown(view->window(), [&] {
        QPlainTextEdit& text = view->window().guideText();
        QCoreApplication::processEvents();
        horizontalRange = text.horizontalScrollBar()->maximum();
        verticalRange = text.verticalScrollBar()->maximum();
        bottom = text.viewport()->height();
        for (QTextBlock block = text.document()->firstBlock(); block.isValid();
             block = block.next())
            lines << text.cursorRect(QTextCursor(block));
        view->window().reject();
    });
    QVERIFY(fixture->commands.Run(Command::kScreenGuide));
    // 80 columns side by side: no line runs out of sight; the rest scrolls.
    QCOMPARE(horizontalRange, 0);
    QVERIFY(verticalRange > 0);
    // No line is cut by the pane's bottom edge, and 30 are whole.
    int whole = 0;
    for (const QRect& line : lines) {
        QVERIFY2(!(line.top() < bottom && line.bottom() >= bottom),
                 qPrintable(QString("a line from %1 to %2 in a pane %3 high")
                                .arg(line.top())
                                .arg(line.bottom())
                                .arg(bottom)));
        if (line.top() >= 0 && line.bottom() < bottom) ++whole;
    }
    QCOMPARE(whole, 30);
}

QTEST_MAIN(ScreenGuideViewTest)
#include "screen_guide_view_test.moc"
