/*
 * Outlines the layers table while it is without the focus; this parent view draws the line, since
 * it falls just outside the table's own area.
 */
#include "ui/layers/CLVLayerContainerView.h"

#include "ui/WidgetTheme.h"
#include "ui/layers/CLVLayersTableView.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "ui/layers/LayersDrawerColors.h"

#include <QPainter>
#include <QPolygonF>

namespace velloran {

CLVLayerContainerView::CLVLayerContainerView(QWidget *parent)
    : QWidget(parent)
{
}

void CLVLayerContainerView::paintEvent(QPaintEvent *)
{
    if (!table_ || table_->isFirstResponder())
        return;
    // The table is a child of this view, so its geometry is already in the painter's coordinates.
    // A table at (10, 20) has its top edge drawn at y 19.5 and its left edge at x 9.5.
    const QRectF frame = table_->geometry();
    const double x = frame.x();
    const double y = frame.y();
    const double w = frame.width();
    const double h = frame.height();
    // Half a point outside the frame, the corners cut.
    const QPolygonF outline{{x, y - 0.5},         {x + w + 0.5, y - 0.5}, {x + w + 1, y},     {x + w + 1, y + h},
                            {x + w + 0.5, y + h + 0.5}, {x, y + h + 0.5},     {x - 0.5, y + h}, {x - 0.5, y}};
    const bool main = !windowIsMain_ || windowIsMain_();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(layersThemeColor(widgetTheme(this), kThemeSeparatorColor, main), 1);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPolygon(outline);
}

} // namespace velloran
