// The text pane GLASS and the two ways the text screen is handed to it: its
// rows 1 to 24 appended after what the pane holds, or put in place of it.
// The pane is a terminal's: rows of code page 437 cells, the newest 100,000
// lines kept (PaneLines), and only the rows in view painted, by copying each
// cell from a drawing of the font's characters (GlyphAtlas). Its lines, the
// selection and the caret are read by screen readers through Qt's accessible
// text interface (ui/glass_accessible.h). The bytes become Unicode only when
// painted, read or copied.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QString>

#include "core/glass.h"
#include "core/pane_lines.h"
#include "core/pane_scroll.h"
#include "core/pane_selection.h"
#include "core/text_screen.h"
#include "ui/glyph_atlas.h"

namespace racelens::workstation {

QColor QColorOf(const Rgb& rgb);

// One row as the pane shows it; control characters show as spaces.
QString PaneText(const std::string& cp437);

class GlassPane : public QAbstractScrollArea {
  public:
    explicit GlassPane(QWidget* parent = nullptr);
    ~GlassPane() override;

    // Adds the lines after the pane's lines and scrolls them into view; the
    // oldest go once more than kPaneLinesKept are held.
    void AppendLines(const std::vector<std::string>& lines);
    // The lines in place of the pane's, from the top.
    void ReplaceLines(const std::vector<std::string>& lines);

    const PaneLines& lines() const { return lines_; }
    int lineCount() const { return static_cast<int>(lines_.size()); }
    // Line index (0 the oldest held) as it is shown and read.
    QString LineText(int index) const;
    // Where the line stands in the viewport; above or below it when out of view.
    QRect LineRect(int index) const;
    const PaneGeometry& geometry() const { return geometry_; }

    // The selection, its ends kept on the lines held.
    const PaneSelection& selection() const { return selection_; }
    void SetSelection(const PaneSelection& selection);
    QString SelectedText() const;
    // The selected text to the clipboard, as Ctrl+C and Ctrl+Insert do.
    void Copy() const;
    // The place at a viewport point, kept on the lines held.
    PanePosition PositionAt(const QPoint& point) const;
    // Scrolls the least that brings the line into view.
    void ScrollToLine(uint64_t number);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    size_t top() const;
    void FontChanged();
    void UpdateScrollRange();
    // The font's characters and the rows' places in the pixels of a screen
    // that has ratio of them to each pixel of the pane.
    GlyphAtlas& Atlas(qreal ratio);
    PaneGeometry DeviceGeometry(qreal ratio) const;
    void PaintRows(QImage& frame, qreal ratio);
    // Tells screen readers that text went and came.
    void TellRemoved(size_t position, const QString& text);
    void TellInserted(size_t position, const QString& text);

    PaneLines lines_;
    PaneGeometry geometry_;
    qreal ascent_ = 0;
    PaneSelection selection_;
    bool selecting_ = false;
    std::unique_ptr<GlyphAtlas> atlas_;
    qreal atlasRatio_ = 1;
    QImage frame_;
};

// The pane's colours, or a window's that shows text in the same colours.
void SetPaneColours(QWidget& pane, const PaneColours& colours);
void AppendScreen(GlassPane& pane, const TextScreen& screen);
void ReplaceWithScreen(GlassPane& pane, const TextScreen& screen);

}  // namespace racelens::workstation
