/*
 * Builds the check box's square and mark when the segment is laid out, and paints from those
 * stored outlines with the current selected and main-window flags.
 */
#include "ui/attributebar/CLVSegmentedCellKinds.h"

#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/attributebar/AttributeBarColors.h"
#include "ui/attributebar/AttributeBarPaths.h"

#include <QPainter>

namespace velloran {

void CLVSegmentedCell_Checkbox::layoutWithFrame(const QRectF &frame)
{
    CLVSegmentedCell::layoutWithFrame(frame);
    const QPointF box = checkBoxOrigin(frame);
    framePath_ = checkBoxSquarePath(box);
    // The namespace must be spelled out: the plain name would find the member getter, which takes
    // no argument.
    checkMarkPath_ = velloran::checkMarkPath(box);
}

void CLVSegmentedCell_Checkbox::drawCell(QPainter &painter, const QPalette &, const UserInterfaceTheme &theme) const
{
    drawCheckBox(painter, theme, framePath_, checkMarkPath_, selected(), windowIsMain());
}

void CLVSegmentedCell_Checkbox::cleanAndDeactivate()
{
    framePath_ = QPainterPath();
    checkMarkPath_ = QPainterPath();
    CLVSegmentedCell::cleanAndDeactivate();
}

} // namespace velloran
