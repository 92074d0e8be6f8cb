#include "ui/preferences/CLVHijackedBackdropView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace velloran {

namespace {

constexpr double kVeilCornerRadius = 14;

} // namespace

CLVHijackedBackdropView::CLVHijackedBackdropView(QWidget *parent) : QWidget(parent)
{
    // The first click counts even when the window is not active.
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    setAttribute(Qt::WA_NoMousePropagation);
}

void CLVHijackedBackdropView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath veil;
    veil.addRoundedRect(QRectF(rect()), kVeilCornerRadius, kVeilCornerRadius);
    painter.fillPath(veil, QColor::fromRgbF(0.8F, 0.8F, 0.8F, 0.84F));
}

void CLVHijackedBackdropView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // The call may take the veil down: copy the action first.
    if (std::function<void()> close = close_)
        close();
}

} // namespace velloran
