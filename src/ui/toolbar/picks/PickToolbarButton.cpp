/*
 * Tells a quick click from a hold and keeps the button's size in step with its label. A left press
 * starts a timer on the hold clock: if it fires first the hold action runs, and if the release
 * comes first the timer is cancelled and the click action runs, so one press gives at most one of
 * the two. The size is the image area fixed at the first label, plus room for text while the
 * toolbar's style shows it.
 */
#include "ui/toolbar/picks/PickToolbarButton.h"

#include "ui/toolbar/ToolbarHoldClock.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolBar>

#include <algorithm>

namespace velloran {

PickToolbarButton::~PickToolbarButton()
{
    if (holdPending_ && holdClock_)
        holdClock_->cancel(holdToken_);
}

void PickToolbarButton::setButtonImage(const QImage &image)
{
    image_ = image;
    update();
}

void PickToolbarButton::setLabel(const QString &label)
{
    // Taken once, before the label enlarges the widget; reading size() again on a later label
    // would count the old label's height as image.
    if (!imageArea_.isValid())
        imageArea_ = size();
    label_ = label;
    updateLabelSize();
}

void PickToolbarButton::updateLabelSize()
{
    if (!imageArea_.isValid())
        return;
    if (!showsLabel()) {
        setFixedSize(imageArea_);
    } else {
        const QFontMetrics metrics(font());
        // With a 32 by 32 image area, a text 50 wide and a font 14 high give 58 by 48; a text 10
        // wide keeps the width at 32.
        setFixedSize(std::max(imageArea_.width(), metrics.horizontalAdvance(label_) + 8),
                     imageArea_.height() + metrics.height() + 2);
    }
    update();
}

void PickToolbarButton::followToolbarStyle()
{
    auto *toolbar = qobject_cast<QToolBar *>(parentWidget());
    if (!toolbar)
        return;
    // Unique, since the button can be given the same parent again and would then be told of each
    // change twice.
    connect(toolbar, &QToolBar::toolButtonStyleChanged, this, &PickToolbarButton::toolbarStyleChanged,
            Qt::UniqueConnection);
    toolbarStyleChanged(toolbar->toolButtonStyle());
}

void PickToolbarButton::toolbarStyleChanged(Qt::ToolButtonStyle style)
{
    showsLabel_ = style != Qt::ToolButtonIconOnly;
    updateLabelSize();
}

void PickToolbarButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const QRect imageRect(0, 0, width(), imageArea_.isValid() && showsLabel() ? imageArea_.height() : height());
    if (!image_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // A 64 by 32 image in a 32 by 32 area is fitted to 32 by 16 and drawn 8 below the top.
        const QSizeF fitted = QSizeF(image_.size()).scaled(QSizeF(imageRect.size()), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(QPointF((imageRect.width() - fitted.width()) / 2, (imageRect.height() - fitted.height()) / 2),
                                 fitted),
                          image_);
    }
    if (showsLabel()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(QRect(0, imageRect.bottom() + 1, width(), height() - imageRect.height()),
                         Qt::AlignHCenter | Qt::AlignTop, label_);
    }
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
    holdClock_ = &toolbarHoldClockFor(pickChoiceHost());
    holdToken_ = holdClock_->schedule(kToolbarHoldDelay, [self] {
        if (self)
            self->endHold();
    });
}

void PickToolbarButton::endHold()
{
    // Cleared before the hold action, so the release that follows is not taken for a click, even
    // if it arrives while that action is still running.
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
        if (holdClock_)
            holdClock_->cancel(holdToken_);
        clickPickButton();
    }
}

bool PickToolbarButton::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        followToolbarStyle();
    return QWidget::event(event);
}

void PickToolbarButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        appearanceDidChange();
    else if (event->type() == QEvent::FontChange)
        updateLabelSize();
    QWidget::changeEvent(event);
}

} // namespace velloran
