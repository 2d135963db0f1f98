// Lists show whole rows only: a list's height is its frame and a whole
// number of rows, so that no row is cut in half at its bottom edge.
#pragma once

#include <QFrame>

namespace racelens::workstation {

// The height for list within room pixels: its frame and as many rows of
// rowHeight as fit.
inline int WholeRowsHeight(const QFrame& list, int room, int rowHeight) {
    const int frame = 2 * list.frameWidth();
    if (rowHeight < 1 || room <= frame) return room;
    return frame + (room - frame) / rowHeight * rowHeight;
}

}  // namespace racelens::workstation
