#include "ui/glass_pane.h"
#include "ui/colours.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "cp437.h"

namespace racelens::workstation {

namespace {

std::vector<std::string> ShownRows(const TextScreen& screen) {
    std::vector<std::string> rows;
    for (int r = 1; r <= TextScreen::kShownRows; ++r)
        rows.push_back(screen.Row(r));
    return rows;
}

QString Joined(const std::vector<std::string>& lines) {
    QStringList texts;
    for (const std::string& line : lines)
        texts << PaneText(line);
    return texts.join('\n');
}

}  // namespace

QColor QColorOf(const Rgb& rgb) {
    return QColor(rgb.red, rgb.green, rgb.blue);
}

void SetPaneColours(QPlainTextEdit& pane, const PaneColours& colours) {
    SetWidgetColours(pane, {{QPalette::Base, QColorOf(colours.background)},
                            {QPalette::Text, QColorOf(colours.text)}});
}

QString PaneText(const std::string& cp437) {
    QString text = QString::fromStdString(Cp437ToUtf8(cp437));
    // A control character would break the row into two lines of the pane.
    for (QChar& c : text)
        if (c.unicode() < 32) c = u' ';
    return text;
}

void KeepNewestLines(QPlainTextEdit& pane, int kept, int trimmed) {
    QTextDocument* document = pane.document();
    const int excess = document->blockCount() - kept;
    if (excess <= trimmed) return;
    // One edit for all of them, its end found by number: line by line, as
    // the document's own limit goes, or by moving a cursor over them, costs
    // many times the lookup itself.
    QTextCursor cursor(document);
    cursor.setPosition(0);
    cursor.setPosition(document->findBlockByNumber(excess).position(), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void AppendLines(QPlainTextEdit& pane, const std::vector<std::string>& lines) {
    // A read-only pane has nothing to undo, and the record of it grows.
    if (pane.document()->isUndoRedoEnabled()) pane.document()->setUndoRedoEnabled(false);
    // One paragraph per line, all in one step: the pane never shows half a page.
    pane.appendPlainText(Joined(lines));
    KeepNewestLines(pane);
    QScrollBar* bar = pane.verticalScrollBar();
    bar->setValue(bar->maximum());
}

void AppendScreen(QPlainTextEdit& pane, const TextScreen& screen) {
    AppendLines(pane, ShownRows(screen));
}

void ReplaceWithScreen(QPlainTextEdit& pane, const TextScreen& screen) {
    // The document's text replaced in one edit: setPlainText would rebuild
    // the document's layout too, which costs several times a whole chart.
    // A read-only pane keeps no undo history of what it showed.
    pane.document()->setUndoRedoEnabled(false);
    QTextCursor all(pane.document());
    all.select(QTextCursor::Document);
    all.insertText(Joined(ShownRows(screen)));
    pane.verticalScrollBar()->setValue(0);
}

}  // namespace racelens::workstation
