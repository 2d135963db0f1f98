// The colours the windows are drawn in, by the names the system gives them
// (the Windows system colours as Windows gives them by default), and the one
// way a widget is given its colours.
#pragma once

#include <initializer_list>

#include <QColor>
#include <QPalette>

class QWidget;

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
inline const QColor kGreen(0, 128, 0);
inline const QColor kCream(255, 251, 240);

struct RoleColour {
    QPalette::ColorRole role;
    QColor colour;
};

// Which of a widget's colour groups take its colours: the enabled ones (a
// disabled widget keeps the style's look), or the disabled one too.
enum class ColourGroups { kEnabled, kEnabledAndDisabled };

void SetWidgetColours(QWidget& widget, std::initializer_list<RoleColour> colours,
                      ColourGroups groups = ColourGroups::kEnabledAndDisabled);

}  // namespace racelens::workstation
