// Rows as GLASS shows them: code page 437 bytes become the characters of the
// code page, unknown persons (characters 127) a row of house symbols.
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
};

namespace {

QString Repeated(char16_t c, int count) {
    return QString(count, QChar(c));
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

QTEST_MAIN(GlassPaneTest)
#include "glass_pane_test.moc"
