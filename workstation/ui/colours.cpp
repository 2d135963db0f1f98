/*
 * Changes only the listed roles, starting from the widget's current palette so that its other
 * colours stay. With kEnabled the Disabled group is skipped and keeps what it had.
 */
#include "ui/colours.h"

#include <QWidget>

namespace racelens::workstation {

void SetWidgetColours(QWidget& widget, std::initializer_list<RoleColour> colours,
                      ColourGroups groups) {
    QPalette palette = widget.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (group == QPalette::Disabled && groups == ColourGroups::kEnabled) continue;
        for (const RoleColour& c : colours)
            palette.setColor(group, c.role, c.colour);
    }
    widget.setPalette(palette);
}

}  // namespace racelens::workstation
