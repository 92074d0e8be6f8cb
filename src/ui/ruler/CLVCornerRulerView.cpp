/*
 * Paints the plain square where the rulers meet and, on each repaint, puts the tick stepper back
 * at its place in the owner's layout.
 */
#include "ui/ruler/CLVCornerRulerView.h"

#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/ruler/CLVTickStepper.h"

#include <QPainter>

namespace velloran {

CLVCornerRulerView::CLVCornerRulerView(CLVDocumentRuler &owner, QWidget *parent)
    : CLVRulerView(owner, parent)
{
    setToolTip(QString::fromUtf8(kCornerRulerToolTip));
}

void CLVCornerRulerView::paintEvent(QPaintEvent *event)
{
    (void)event;
    // No owner or no stepper skips the placing; the background is still filled.
    if (owner_ && owner_->tickStepper())
        owner_->tickStepper()->setGeometry(toQRectF(owner_->rulerRects().tickStepper).toRect());
    QPainter painter(this);
    painter.fillRect(rect(), rulerBackgroundColor());
}

} // namespace velloran
