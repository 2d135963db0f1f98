// Rows as GLASS shows them: code page 437 bytes become the characters of the
// code page, unknown persons (characters 127) a row of house symbols.
#include "ui/glass_pane.h"

#include <QTest>

using namespace racelens::workstation;

class GlassPaneTest : public QObject {
    Q_OBJECT

  private slots:
    void paneText_data();
    void paneText();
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

QTEST_MAIN(GlassPaneTest)
#include "glass_pane_test.moc"
