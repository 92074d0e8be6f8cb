/*
 * Draws a check box from two cached outlines, which a change of size drops and the next paint
 * makes again.
 */
#include "ui/attributebar/CLVAttributedCheckBox.h"

#include "ui/WidgetTheme.h"
#include "ui/attributebar/AttributeBarPaths.h"

#include <QPainter>

namespace velloran {

CLVAttributedCheckBox::CLVAttributedCheckBox(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
}

void CLVAttributedCheckBox::cleanAndDeactivate()
{
    framePath_ = QPainterPath();
    checkMarkPath_ = QPainterPath();
}

void CLVAttributedCheckBox::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    cleanAndDeactivate();
}

void CLVAttributedCheckBox::paintEvent(QPaintEvent *)
{
    // Both outlines are cleared and made together, so testing the frame alone is enough.
    if (framePath_.isEmpty()) {
        // The 14-point box centred in the view, as the bar's check box segments place theirs.
        const QPointF box(width() / 2.0 - 7, height() / 2.0 - 6.5);
        // At the 16 by 16 size hint the box starts at (1, 1.5).
        framePath_ = checkBoxSquarePath(box);
        checkMarkPath_ = checkMarkPath(box);
    }
    QPainter painter(this);
    drawCheckBox(painter, widgetTheme(this), framePath_, checkMarkPath_, isChecked(), windowIsMain_);
}

} // namespace velloran
