/*
 * Paints the rounded frame behind the settings controls through a free function that needs only a
 * painter and a widget.
 */
#include "ui/panels/hexpicker/CLVHexSettingsView.h"

#include <QPainter>
#include <QPainterPath>

namespace velloran {

namespace {
constexpr double kHexPageFrameRadius = 8;
} // namespace

CLVHexSettingsView::CLVHexSettingsView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hexSettingsView"));
}

void CLVHexSettingsView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawHexPageFrame(painter, *this);
}

void drawHexPageFrame(QPainter &painter, const QWidget &view)
{
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // The 1-point outline is centred on the path, so the inset keeps it inside the widget: a view
    // of 100 × 60 gets a frame from (1, 1) to (99, 59).
    frame.addRoundedRect(QRectF(view.rect()).adjusted(1, 1, -1, -1), kHexPageFrameRadius, kHexPageFrameRadius);
    painter.fillPath(frame, view.palette().button());
    painter.setPen(QPen(view.palette().buttonText().color(), 1));
    painter.drawPath(frame);
}

} // namespace velloran
