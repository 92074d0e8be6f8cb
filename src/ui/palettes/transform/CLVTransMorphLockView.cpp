// The morph palette's padlock. Its geometry is worked out upwards from the view's bottom edge
// (y up), as the padlock sits at the view's top and the bracket hangs below it; drawing and hit
// testing flip into the widget's top-down coordinates at the end.
#include "ui/palettes/transform/CLVTransMorphPanel.h"

#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContextColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velloran {

namespace {

constexpr double kMorphLockX = 8;
// The padlock's top stands this far below the view's top edge.
constexpr double kMorphLockTopInset = 4.8;
// How far around the padlock a click still counts.
constexpr double kMorphLockClickReach = 2.5;

QColor morphLockColor(bool active)
{
    const char *name = active ? "CLV_Morph_Lock_Active" : "CLV_Morph_Lock_Inactive";
    const GraphicsColor fallback = active ? GraphicsColor{0.2, 0.35, 0.6, 1} : GraphicsColor{0.6, 0.6, 0.62, 1};
    const GraphicsColor color = appNamedColor(QString::fromLatin1(name)).value_or(fallback);
    return QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

} // namespace

CLVTransMorphLockView::CLVTransMorphLockView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QRectF CLVTransMorphLockView::lockRect() const
{
    return {kMorphLockX, kMorphLockTopInset, kLockSide, kLockSide};
}

void CLVTransMorphLockView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // y up from the bottom edge, as the padlock's measures run.
    painter.translate(0, height());
    painter.scale(1, -1);
    const double w = kLockSide;
    const double x = kMorphLockX;
    const double y = height() - kLockSide - kMorphLockTopInset;
    const QColor color = morphLockColor(scaleActive_);
    const QRectF body(x + 0.15 * w, y + 0.1 * w, 0.7 * w, 0.4 * w);
    painter.fillRect(body, color);

    QPainterPath shackle;
    const double right = body.right() - 0.12 * w;
    const double top = body.bottom() + 0.25 * w; // y up: the body's top edge is its larger y
    const double left = right - 0.45 * w;
    shackle.moveTo(right, body.bottom());
    shackle.lineTo(right, top);
    shackle.cubicTo(right - 0.15 * w, top + 0.15 * w, left + 0.15 * w, top + 0.15 * w, left, top);
    if (indicateLocked_)
        shackle.lineTo(left, top - 0.3 * w);
    painter.setPen(QPen(color, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shackle);

    if (scaleDisclosed_) {
        QPainterPath bracket;
        const double bx = x + 0.7 * w;
        const double by = y - 3;
        bracket.moveTo(bx, by);
        bracket.lineTo(bx, by - 42);
        bracket.lineTo(bx - 12, by - 42);
        bracket.moveTo(bx, by - 16);
        bracket.lineTo(bx - 12, by - 16);
        painter.setPen(QPen(color, 1.4));
        painter.drawPath(bracket);
    }
}

void CLVTransMorphLockView::mousePressEvent(QMouseEvent *event)
{
    if (!scaleActive_ || !host_) {
        event->ignore();
        return;
    }
    const QRectF reach = lockRect().adjusted(-kMorphLockClickReach, -kMorphLockClickReach, kMorphLockClickReach,
                                             kMorphLockClickReach);
    if (reach.contains(event->position()))
        host_->uniformLockClicked();
    event->accept();
}

} // namespace velloran
