// The text pane GLASS: rows as it shows them (code page 437 bytes become the
// characters of the code page, unknown persons, characters 127, a row of
// house symbols), appended and replaced pages, the pixels a text layout of
// the same rows gives, the text screen readers get, and selecting, copying
// and scrolling as a read-only text pane does.
#include "ui/glass_pane.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "core/banner.h"
#include "core/text_screen.h"
#include "ui/fonts.h"

using namespace racelens::workstation;

// Qt Test runs the private slots as tests in the order declared, but a slot ending in _data fills
// a table first, and the slot of the same name without the ending then runs once for each row. No
// test leaves a pane to the next; the pane tests build their own.
class GlassPaneTest : public QObject {
    Q_OBJECT

  private slots:
    void paneText_data();
    void paneText();
    void replacingLeavesTheScreenAlone();
    void appendedPagesStayInView();
    void pixelsAreThoseOfATextLayout_data();
    void pixelsAreThoseOfATextLayout();
    void screenReadersReadTheLines();
    void mouseSelectsAndCopyGivesUtf8();
    void keysAndWheelScroll_data();
    void keysAndWheelScroll();
};

namespace {

QString Repeated(char16_t c, int count) {
    return QString(count, QChar(c));
}

// Reads the rows back through LineText, so that tests compare the characters the pane shows, not
// the bytes given to it.
QStringList Lines(const GlassPane& pane) {
    QStringList lines;
    for (int i = 0; i < pane.lineCount(); ++i)
        lines << pane.LineText(i);
    return lines;
}

std::vector<std::string> Numbered(int from, int count) {
    std::vector<std::string> lines;
    for (int i = from; i < from + count; ++i)
        lines.push_back("LINE " + std::to_string(i));
    return lines;
}

// The pane as the main window has it.
void LikeGlass(QAbstractScrollArea& pane) {
    // The same cell size, policies and size as the main window gives its pane. 80 cells of 12
    // pixels take 960 of the 972, and 25 rows of 16 take 400 of the 411; the scroll positions
    // expected further down rest on those 25 rows.
    pane.setFont(ScreenFont(16, 12));
    pane.setFrameShape(QFrame::NoFrame);
    pane.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane.resize(972, 411);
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
    // The length 12 is given because the row holds a zero byte: without it the array would end
    // after "ef".
    QTest::newRow("control characters show as spaces, one row stays one line")
        << QByteArray("ab\ncd\tef\0gh\x7F", 12) << QString::fromUtf16(u"ab cd ef gh\u2302");
}

void GlassPaneTest::paneText() {
    QFETCH(QByteArray, row);
    QFETCH(QString, shown);
    // toStdString keeps the zero byte, so the whole row reaches PaneText.
    QCOMPARE(PaneText(row.toStdString()), shown);
}

void GlassPaneTest::replacingLeavesTheScreenAlone() {
    GlassPane pane;
    pane.resize(400, 200);
    pane.show();
    TextScreen screen;
    screen.Clear();
    for (int r = 1; r <= TextScreen::kPageRows; ++r)
        screen.WriteAt(r, 1, "ROW " + std::to_string(r));
    // Two pages appended, the pane scrolled down to the second.
    AppendScreen(pane, screen);
    AppendScreen(pane, screen);
    // The check that the bar ends at 0 proves something only if the pane has first left the top.
    QVERIFY(pane.verticalScrollBar()->value() > 0);

    screen.WriteAt(1, 1, "\xC4\xC4 CHART");
    ReplaceWithScreen(pane, screen);
    QStringList lines;
    // Trimmed, so that blanks around a row's text do not count in the comparison.
    for (const QString& line : Lines(pane))
        lines << line.trimmed();
    // One page of 24, not 24 more after the two appended: replacing drops what the pane held.
    QCOMPARE(lines.size(), 24);
    QCOMPARE(lines.front(), QString::fromUtf16(u"\u2500\u2500 CHART"));
    QCOMPARE(lines.back(), QString("ROW 24"));  // row 25 is not shown
    QCOMPARE(pane.verticalScrollBar()->value(), 0);
}

void GlassPaneTest::appendedPagesStayInView() {
    GlassPane pane;
    pane.resize(400, 200);
    pane.show();
    // The pane has its final viewport size once the window is exposed, and the scroll range and
    // line rectangles checked below depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    for (int page = 0; page < 5; ++page)
        pane.AppendLines(Numbered(page * 24, 24));
    QCOMPARE(Lines(pane).size(), 5 * 24);
    QCOMPARE(Lines(pane).back(), QString("LINE 119"));
    QCOMPARE(pane.verticalScrollBar()->value(), pane.verticalScrollBar()->maximum());
    // The scroll value alone would not show that the last line is whole: its rectangle must lie
    // fully inside the viewport, while the first line's must not touch it.
    QVERIFY(pane.viewport()->rect().contains(pane.LineRect(119)));
    QVERIFY(!pane.viewport()->rect().intersects(pane.LineRect(0)));
}

void GlassPaneTest::pixelsAreThoseOfATextLayout_data() {
    QTest::addColumn<bool>("chart");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("inWindow");
    QTest::newRow("past performances, the newest page") << false << false << false;
    QTest::newRow("past performances, scrolled to the banner") << false << true << false;
    QTest::newRow("a chart's colours, the newest page") << true << false << false;
    // As the window shows it: painted into the window's own image.
    QTest::newRow("in the window, the newest page") << false << false << true;
    QTest::newRow("in the window, a chart's colours at the start") << true << true << true;
}

void GlassPaneTest::pixelsAreThoseOfATextLayout() {
    QFETCH(bool, chart);
    QFETCH(bool, atStart);
    QFETCH(bool, inWindow);
    // The banner's double box and a page of every character the code page
    // has above the space, a box of single lines among them.
    std::vector<std::string> lines = StartupBanner("Mon 16-Mar-2020");
    // The bytes run from 33 to 255 and start again: 223 values. Each row begins 80 further on, row
    // 1 with 33 + 80 = 113 and row 3 with 33 + 240 % 223 = 50, so a character comes back in other
    // columns, where its cell may start at another fraction of a pixel.
    for (int i = 0; i < 24; ++i) {
        std::string line(80, ' ');
        for (int c = 0; c < 80; ++c)
            line[static_cast<size_t>(c)] = static_cast<char>(33 + (i * 80 + c) % 223);
        lines.push_back(line);
    }
    // Shorter than 80 characters, so the page also has a row that ends early. Index 30 puts it
    // among the rows appended below, not those replaced.
    lines[30] = "    \xDA\xC4\xC4\xC4\xC2\xC4\xC4\xBF  \xB3 12 \xB3 BRASS \x7F\x7F\x7F";
    const PaneColours colours = chart ? kRaceChartColours : kPastPerformanceColours;

    // The oracle: a plain text pane of Qt's own, which lays the rows out as
    // text, with the margin the workstation's pane had.
    QPlainTextEdit text;
    LikeGlass(text);
    text.setReadOnly(true);
    // Without wrapping each row stays one line, which the comparison of the scroll ranges needs.
    text.setLineWrapMode(QPlainTextEdit::NoWrap);
    text.document()->setDocumentMargin(2);
    QPalette palette = text.palette();
    palette.setColor(QPalette::Base, QColorOf(colours.background));
    palette.setColor(QPalette::Text, QColorOf(colours.text));
    text.setPalette(palette);
    QStringList shown;
    // The oracle gets its characters from PaneText, so this test compares only the painting;
    // paneText checks the translation itself.
    for (const std::string& line : lines)
        shown << PaneText(line);
    text.setPlainText(shown.join('\n'));
    text.show();

    GlassPane pane;
    LikeGlass(pane);
    SetPaneColours(pane, colours);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    // Filled in two steps so that rows from both ReplaceLines and AppendLines are compared.
    pane.ReplaceLines({lines.begin(), lines.begin() + 24});
    pane.AppendLines({lines.begin() + 24, lines.end()});
    // Both bars count in lines. Equal ranges mean that one value brings the same row to the top of
    // both, without which the pixels could not be compared.
    QCOMPARE(pane.verticalScrollBar()->maximum(), text.verticalScrollBar()->maximum());
    const int at = atStart ? 0 : text.verticalScrollBar()->maximum();
    text.verticalScrollBar()->setValue(at);
    pane.verticalScrollBar()->setValue(at);

    // Gives the area's pixels in one of two ways: the viewport rendered into an image apart from
    // the window, or the window read back from the screen. The second repaints and runs the event
    // loop first, so that the new scroll position is what gets read. Both end as RGB32, so that
    // alpha plays no part in the comparison.
    auto image = [inWindow](QAbstractScrollArea& area) {
        if (!inWindow) return area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        area.repaint();
        QCoreApplication::processEvents();
        return area.screen()->grabWindow(area.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage expected = image(text);
    const QImage painted = image(pane);
    // The loops take their bounds from expected, so painted must be as large before its pixels are
    // read.
    QCOMPARE(painted.size(), expected.size());
    int differing = 0;
    QPoint firstDifference;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (painted.pixel(x, y) == expected.pixel(x, y)) continue;
            // Counting goes on after the first difference: the message then tells a stray pixel
            // from a shifted page. Rows are scanned from the top, so the point kept is the topmost
            // one, and the leftmost in its row.
            if (differing++ == 0) firstDifference = {x, y};
        }
    }
    QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ, the first at %2, %3")
                                            .arg(differing)
                                            .arg(firstDifference.x())
                                            .arg(firstDifference.y())));
}

void GlassPaneTest::screenReadersReadTheLines() {
    GlassPane pane;
    LikeGlass(pane);
    pane.show();
    // A box, an accented letter, an empty line and a character 127: each byte must count as one
    // character, or the offsets below would shift.
    pane.ReplaceLines({"\xC9\xCD\xCD\xBB", "caf\x82 BRASS", "", "\x7F end"});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
    QVERIFY(accessible != nullptr);
    QVERIFY(accessible->state().readOnly);
    QVERIFY(accessible->state().multiLine);
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text != nullptr);
    // The lines are joined by line feeds with none after the last: 4 + 1 + 10 + 1 + 0 + 1 + 5 = 22
    // characters.
    const QString whole = QString::fromUtf16(u"╔══╗\ncafé BRASS\n\n⌂ end");
    QCOMPARE(text->characterCount(), whole.size());
    QCOMPARE(text->text(0, text->characterCount()), whole);
    QCOMPARE(accessible->text(QAccessible::Value), whole);

    // The offsets picked below are the edge cases: 4 is a line feed and belongs to the line it
    // ends, 16 is the empty line, which is only its feed, and 22 is the end of the text, which
    // still gives the last line.
    struct Line {
        int offset;
        const char16_t* text;
        int start;
        int end;
    };
    // Each line with its line feed, as a line of text is read.
    const Line lines[] = {{0, u"╔══╗\n", 0, 5},      {4, u"╔══╗\n", 0, 5},
                          {5, u"café BRASS\n", 5, 16}, {16, u"\n", 16, 17},
                          {17, u"⌂ end", 17, 22},    {22, u"⌂ end", 17, 22}};
    for (const Line& line : lines) {
        // No row expects -2, so an offset that the call leaves unset fails the comparison.
        int start = -2;
        int end = -2;
        QCOMPARE(text->textAtOffset(line.offset, QAccessible::LineBoundary, &start, &end),
                 QString::fromUtf16(line.text));
        QCOMPARE(start, line.start);
        QCOMPARE(end, line.end);
    }
    int start = 0;
    int end = 0;
    QCOMPARE(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end),
             QString::fromUtf16(u"café BRASS\n"));
    QCOMPARE(text->textBeforeOffset(6, QAccessible::LineBoundary, &start, &end),
             QString::fromUtf16(u"╔══╗\n"));
    QCOMPARE(text->textAtOffset(8, QAccessible::CharBoundary, &start, &end), QString("é"));

    // A selection set through the interface is the pane's, and back.
    text->setSelection(0, 5, 9);
    // The end is exclusive: 5 to 9 covers the characters 5 to 8, and the cursor stands at 9, after
    // the last of them.
    QCOMPARE(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    QCOMPARE(start, 5);
    QCOMPARE(end, 9);
    QCOMPARE(pane.SelectedText(), QString::fromUtf16(u"café"));
    QCOMPARE(text->cursorPosition(), 9);
    text->setCursorPosition(12);
    // Placing the cursor drops the selection.
    QCOMPARE(text->selectionCount(), 0);
    QCOMPARE(text->cursorPosition(), 12);
    // Where a character stands, and which character stands at a point.
    const QRect cell = text->characterRect(7);
    QVERIFY(cell.isValid());
    // The round trip starts one pixel inside the cell, clear of its border with the neighbours.
    QCOMPARE(text->offsetAtPoint(cell.topLeft() + QPoint(1, 1)), 7);
}

void GlassPaneTest::mouseSelectsAndCopyGivesUtf8() {
    GlassPane pane;
    LikeGlass(pane);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.ReplaceLines({"  \xDA\xC4\xC4\xBF caf\x82", "  \xB3 BRASS \xB3"});
    // Here geometry() gives the pane's cell measures, not the rectangle of QWidget::geometry().
    const PaneGeometry& g = pane.geometry();
    auto at = [&](int line, size_t column) {
        // A little right of the boundary before column.
        return QPoint(CellLeft(g, column) + 2, pane.LineRect(line).center().y());
    };
    QWidget* view = pane.viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, at(0, 2));
    QTest::mouseMove(view, at(1, 5));
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(1, 5));
    // Row 0 is taken from column 2, the box's corner, to its end, and row 1 up to but not
    // including column 5, the R.
    QCOMPARE(pane.SelectedText(), QString::fromUtf16(u"┌──┐ café\n  │ B"));

    pane.setFocus();
    QApplication::clipboard()->clear();
    QTest::keyClick(&pane, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf16(u"┌──┐ café\n  │ B"));
    // Emptied again, so that the text left by Ctrl+C cannot pass for a copy made by Ctrl+Insert.
    QApplication::clipboard()->clear();
    QTest::keyClick(&pane, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf16(u"┌──┐ café\n  │ B"));

    // Shift and a press carry the selection on from where it began.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(0, 8));
    // The start is still row 0, column 2 from the first press, so columns 2 to 7 remain.
    QCOMPARE(pane.SelectedText(), QString::fromUtf16(u"┌──┐ c"));

    // A double click takes the word under the pointer.
    QTest::mouseDClick(view, Qt::LeftButton, {}, at(1, 6));
    // Column 6 is the A; the word stops at the spaces on both sides.
    QCOMPARE(pane.SelectedText(), QString("BRASS"));
}

void GlassPaneTest::keysAndWheelScroll_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("top");
    // From line 100 of 200, 25 rows in view: as a read-only text pane.
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 101;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 99;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 125;
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << 75;
    QTest::newRow("Space") << int(Qt::Key_Space) << 0 << 125;
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << 75;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0;
    // The last top line is 200 - 25 = 175, which leaves the final 25 rows in view.
    QTest::newRow("End") << int(Qt::Key_End) << 0 << 175;
    QTest::newRow("Ctrl+Home does nothing") << int(Qt::Key_Home) << int(Qt::ControlModifier)
                                            << 100;
    // Key -1 marks the row that turns the wheel instead of pressing a key.
    QTest::newRow("the wheel a notch down: three lines") << -1 << 0 << 103;
}

void GlassPaneTest::keysAndWheelScroll() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, top);
    GlassPane pane;
    LikeGlass(pane);
    pane.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pane));
    pane.AppendLines(Numbered(0, 200));
    // Set after the append, which itself scrolls the pane to its end.
    pane.verticalScrollBar()->setValue(100);
    if (key < 0) {
        const QPoint middle = pane.viewport()->rect().center();
        // An angle of 120 is one notch, negative towards the user. The event goes to the viewport,
        // where a scroll area receives its wheel events.
        QWheelEvent wheel(middle, pane.viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pane.viewport(), &wheel);
    } else {
        QTest::keyClick(&pane, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    }
    QCOMPARE(pane.verticalScrollBar()->value(), top);
}

// Supplies main with a QApplication, which the widgets and the clipboard need. The moc output is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(GlassPaneTest)
#include "glass_pane_test.moc"
