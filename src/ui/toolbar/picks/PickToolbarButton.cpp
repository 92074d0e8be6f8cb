#include "ui/toolbar/picks/PickToolbarButton.h"

#include "ui/toolbar/ToolbarHoldClock.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace velloran {

PickToolbarButton::~PickToolbarButton()
{
    if (holdPending_)
        toolbarHoldClock().cancel(holdToken_);
}

void PickToolbarButton::setButtonImage(const QImage &image)
{
    image_ = image;
    update();
}

void PickToolbarButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted), image_);
}

void PickToolbarButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    willPressPickButton();
    pressed_ = true;
    holdPending_ = true;
    QPointer<PickToolbarButton> self(this);
    holdToken_ = toolbarHoldClock().schedule(kToolbarHoldDelay, [self] {
        if (self)
            self->endHold();
    });
}

void PickToolbarButton::endHold()
{
    holdPending_ = false;
    pressed_ = false;
    holdPickButton();
}

void PickToolbarButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    if (holdPending_) {
        holdPending_ = false;
        toolbarHoldClock().cancel(holdToken_);
        clickPickButton();
    }
}

void PickToolbarButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        appearanceDidChange();
    QWidget::changeEvent(event);
}

} // namespace velloran
