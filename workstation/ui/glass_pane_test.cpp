// The text pane under the offscreen platform: appended pages, and the
// oldest lines let go once the pane holds more than it keeps.
#include "ui/glass_pane.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using namespace racelens::workstation;

namespace {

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

class GlassPaneTest : public QObject {
    Q_OBJECT

  private slots:
    void theOldestLinesGoInOneStep_data();
    void theOldestLinesGoInOneStep();
    void appendedPagesStayInViewWithNothingToUndo();
};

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
