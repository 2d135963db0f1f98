// What screen readers and other tools read of the text pane GLASS, through
// Qt's accessible text interface: its lines as one text, a line feed between
// each two, the text at an offset by character or by line, the selection and
// the caret, and where each character stands on the screen.
#pragma once

#include <QAccessibleWidget>

namespace racelens::workstation {

class GlassPane;

class GlassAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit GlassAccessible(GlassPane* pane);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    GlassPane& pane() const;
    // The line (its index among those held) that holds offset, and
    // the text of the line index with its offsets; empty out of range.
    int LineOfOffset(int offset) const;
    QString LineAt(int index, int* startOffset, int* endOffset) const;
};

// Has Qt give every GlassPane a GlassAccessible; once is enough.
void InstallGlassAccessible();

}  // namespace racelens::workstation
