// The colours the windows are drawn in, by the names the system gives them
// (the Windows system colours as Windows gives them by default).
#pragma once

#include <QColor>

namespace racelens::workstation {

inline const QColor kBlack(0, 0, 0);
inline const QColor kYellow(255, 255, 0);
inline const QColor kAqua(0, 255, 255);
inline const QColor kTeal(0, 128, 128);
inline const QColor kGrey(128, 128, 128);
inline const QColor kDarkGrey(64, 64, 64);
inline const QColor kMoneyGreen(192, 220, 192);
inline const QColor kFormBackground(255, 253, 248);
inline const QColor kInactiveCaptionText(67, 78, 84);
inline const QColor kGrayText(109, 109, 109);

}  // namespace racelens::workstation
