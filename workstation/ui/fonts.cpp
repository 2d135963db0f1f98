#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QtMath>

namespace racelens::workstation {

namespace {

const QStringList& MonospacedStandIns() {
    static const QStringList families = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono",
                                         "Courier New"};
    return families;
}

QFont Monospaced(const QString& wanted, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(QStringList{wanted} + MonospacedStandIns());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The characters a screen draws its boxes and lines with.
bool HasLineCharacters(const QFont& font) {
    const QFontMetrics metrics(font);
    for (char32_t c : {U'\u2550', U'\u2551', U'\u2554', U'\u2557', U'\u255A', U'\u255D', U'\u2500',
                       U'\u2502', U'\u250C', U'\u2510', U'\u2514', U'\u2518', U'\u253C', U'\u2302'})
        if (!metrics.inFontUcs4(c)) return false;
    return true;
}

// The height of a line as a text pane lays it out, which can be a pixel more
// than the font's line spacing (its ascent and descent are not whole pixels).
int LaidOutLineHeight(const QFont& font) {
    QTextLayout layout(QStringLiteral("M\u2502g"), font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return qCeil(line.height());
}

}  // namespace

QFont ConsoleFont(int pixelSize, bool bold) {
    return Monospaced("Lucida Console", pixelSize, bold);
}

QFont ConsoleFontForRows(int rowHeight, bool bold) {
    QFont font = ConsoleFont(rowHeight, bold);
    for (int size = rowHeight; size > 6; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= rowHeight) break;
    }
    return font;
}

QFont EntryFont(int pixelSize) {
    return Monospaced("Consolas", pixelSize, false);
}

QFont PrinterFont(int points) {
    QFont font = Monospaced("Courier New", points, true);
    // Points, not pixels: the printer's resolution sets the size in dots.
    font.setPointSize(points);
    return font;
}

QFont ScreenFont(int cellHeight, int cellWidth) {
    const QStringList installed = QFontDatabase::families();
    QFont chosen = Monospaced(MonospacedStandIns().front(), cellHeight, false);
    for (const QString& family : QStringList{"Terminal"} + MonospacedStandIns()) {
        if (!installed.contains(family) || !QFontDatabase::isFixedPitch(family)) continue;
        QFont candidate(family);
        candidate.setStyleHint(QFont::TypeWriter);
        candidate.setPixelSize(cellHeight);
        if (HasLineCharacters(candidate)) {
            chosen = candidate;
            break;
        }
    }
    // A screen's cells hold one character each, which needs no shaping:
    // laid out without it a row costs far less, and shows the same pixels.
    chosen.setStyleStrategy(QFont::PreferNoShaping);
    for (int size = cellHeight; size > 6; --size) {
        chosen.setPixelSize(size);
        if (QFontMetrics(chosen).lineSpacing() <= cellHeight &&
            LaidOutLineHeight(chosen) <= cellHeight)
            break;
    }
    // Stretched rather than spaced out, so that the horizontal lines of the
    // boxes stay unbroken.
    const qreal advance = QFontMetricsF(chosen).horizontalAdvance(QLatin1Char('M'));
    if (advance > 0) {
        for (int stretch = qFloor(100 * cellWidth / advance); stretch > 100; --stretch) {
            chosen.setStretch(stretch);
            if (QFontMetricsF(chosen).horizontalAdvance(QLatin1Char('M')) <= cellWidth) break;
        }
    }
    return chosen;
}

}  // namespace racelens::workstation
