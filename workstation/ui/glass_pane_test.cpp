// The text pane GLASS: rows as it shows them (code page 437 bytes become the
// characters of the code page, unknown persons, characters 127, a row of
// house symbols), appended pages, and the oldest lines let go once the pane
// holds more than it keeps.
#include "ui/glass_pane.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include "core/text_screen.h"

using namespace racelens::workstation;

class GlassPaneTest : public QObject {
    Q_OBJECT

  private slots:
    void paneText_data();
    void paneText();
    void replacingLeavesTheScreenAlone();
    void theOldestLinesGoInOneStep_data();
    void theOldestLinesGoInOneStep();
    void appendedPagesStayInViewWithNothingToUndo();
};

namespace {

QString Repeated(char16_t c, int count) {
    return QString(count, QChar(c));
}

QStringList Lines(QPlainTextEdit& pane) {
    QStringList lines;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

std::vector<std::string> Numbered(int from, int count) {
    std::vector<std::string> lines;
    for (int i = from; i < from + count; ++i)
        lines.push_back("LINE " + std::to_string(i));
    return lines;
}

}  // namespace

void GlassPaneTest::paneText_data() {
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("shown");
    const char16_t house = 0x2302;
    QTest::newRow("an unknown trainer, 14 characters 127")
        << QByteArray(14, '\x7F') << Repeated(house, 14);
    QTest::newRow("an unknown jockey, 24 characters 127")
        << QByteArray(24, '\x7F') << Repeated(house, 24);
    QTest::newRow("an unknown jockey between a box line and the race class")
        << QByteArray("\xB3") + QByteArray(14, '\x7F') + QByteArray("  MSW ")
        << QString(QChar(0x2502)) + Repeated(house, 14) + QString("  MSW ");
    QTest::newRow("control characters show as spaces, one row stays one line")
        << QByteArray("ab\ncd\tef\0gh\x7F", 12) << QString::fromUtf16(u"ab cd ef gh\u2302");
}

void GlassPaneTest::paneText() {
    QFETCH(QByteArray, row);
    QFETCH(QString, shown);
    QCOMPARE(PaneText(row.toStdString()), shown);
}

void GlassPaneTest::replacingLeavesTheScreenAlone() {
    QPlainTextEdit pane;
    pane.resize(400, 200);
    pane.show();
    TextScreen screen;
    screen.Clear();
    for (int r = 1; r <= TextScreen::kPageRows; ++r)
        screen.WriteAt(r, 1, "ROW " + std::to_string(r));
    // Two pages appended, the pane scrolled down to the second.
    AppendScreen(pane, screen);
    AppendScreen(pane, screen);
    QVERIFY(pane.verticalScrollBar()->value() > 0);

    screen.WriteAt(1, 1, "\xC4\xC4 CHART");
    ReplaceWithScreen(pane, screen);
    QStringList lines;
    for (QTextBlock b = pane.document()->begin(); b.isValid(); b = b.next())
        lines << b.text().trimmed();
    QCOMPARE(lines.size(), 24);
    QCOMPARE(lines.front(), QString::fromUtf16(u"\u2500\u2500 CHART"));
    QCOMPARE(lines.back(), QString("ROW 24"));  // row 25 is not shown
    QCOMPARE(pane.verticalScrollBar()->value(), 0);
    // Nothing of what the pane showed before is kept to be undone.
    QVERIFY(!pane.document()->isUndoAvailable());
}

void GlassPaneTest::theOldestLinesGoInOneStep_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("first");
    QTest::newRow("fewer than kept") << 8 << 8 << "LINE 0";
    QTest::newRow("kept and all that may pile up") << 15 << 15 << "LINE 0";
    QTest::newRow("one more: back to the newest kept") << 16 << 10 << "LINE 6";
    QTest::newRow("many more") << 40 << 10 << "LINE 30";
}

void GlassPaneTest::theOldestLinesGoInOneStep() {
    QFETCH(int, held);
    QFETCH(int, left);
    QFETCH(QString, first);
    QPlainTextEdit pane;
    QStringList texts;
    for (const std::string& line : Numbered(0, held))
        texts << QString::fromStdString(line);
    pane.setPlainText(texts.join('\n'));
    KeepNewestLines(pane, 10, 5);
    const QStringList lines = Lines(pane);
    QCOMPARE(lines.size(), left);
    QCOMPARE(lines.front(), first);
    QCOMPARE(lines.back(), QString("LINE %1").arg(held - 1));
}

void GlassPaneTest::appendedPagesStayInViewWithNothingToUndo() {
    QPlainTextEdit pane;
    pane.resize(400, 200);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    for (int page = 0; page < 5; ++page)
        AppendLines(pane, Numbered(page * 24, 24));
    QCOMPARE(Lines(pane).size(), 5 * 24);
    QCOMPARE(Lines(pane).back(), QString("LINE 119"));
    QCOMPARE(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
    QVERIFY(!pane.document()->isUndoRedoEnabled());
}

QTEST_MAIN(GlassPaneTest)
#include "glass_pane_test.moc"
