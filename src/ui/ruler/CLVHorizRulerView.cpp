/*
 * Maps the canvas's visible width to a range in document units and draws the ticks' baseline, the
 * border and the labels along the bottom edge. Drawing and hit testing both take a label's frame
 * from rulerTextFrame, so a click lands where the highlight shows. A press on the font label opens
 * the font dialog; a font chosen there goes through changeFont into the owner's style, then into
 * the document, and then to a redraw. The dialog's finish takes the highlight away again.
 */
#include "ui/ruler/CLVHorizRulerView.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/layer/CLVLayer.h"
#include "ui/ruler/CLVDocumentRuler.h"

#include <QFontDialog>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace velloran {

namespace {

// Room around a label's text in its frame, and its distance from the bottom edge.
constexpr double kHorizLabelPadding = 12;
constexpr double kHorizLabelBottomGap = 3;
constexpr double kHorizLabelTextInset = 2;

} // namespace

CLVHorizRulerView::CLVHorizRulerView(CLVDocumentRuler &owner, QWidget *parent)
    : CLVRulerView(owner, parent)
{
}

CLVHorizRulerView::~CLVHorizRulerView()
{
    // The dialog is a child of the window and deletes itself on closing, so it may already be gone
    // here, or may otherwise outlive this view.
    if (fontDialog_)
        delete fontDialog_.data();
}

bool CLVHorizRulerView::rulerRangeInDocUnits(double &start, double &end) const
{
    const CLVLayer *layer = owner_ ? owner_->activeLayer() : nullptr;
    const CanvasContext *canvas = owner_ ? owner_->canvasContext() : nullptr;
    // On false, start and end are left untouched.
    if (!layer || !canvas)
        return false;
    const Rect visible = canvas->geometry().clipBounds();
    start = layer->docLengthFromNativeLength(layer->xNativePositionFromXScreenPosition(visible.origin.x));
    end = layer->docLengthFromNativeLength(
        layer->xNativePositionFromXScreenPosition(visible.origin.x + visible.size.width));
    return true;
}

QPointF CLVHorizRulerView::tickStartPointForPoint(double at) const
{
    // Ticks start on the centre line of the border that drawBorder paints: with height 20 and
    // weight 2 both lie at y 19, and the border covers 18 to 20.
    return {at, height() - owner_->rulerStyle().rulerWeight() / 2};
}

QPointF CLVHorizRulerView::tickEndPointForPoint(QPointF start, double length) const
{
    // The ticks rise from the bottom edge.
    return start - QPointF(0, length);
}

void CLVHorizRulerView::drawBorder(QPainter &painter) const
{
    const double weight = owner_->rulerStyle().rulerWeight();
    painter.setPen(QPen(rulerTickColor(), weight));
    const double y = height() - weight / 2;
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
}

QRectF CLVHorizRulerView::rulerTextFrame(const CLVRulerText &label) const
{
    const QFontMetricsF metrics(label.font());
    const double fitted = metrics.height();
    // On a low ruler the text keeps its top visible rather than its bottom gap: height 20 with 14
    // of text gives y 3, height 15 would give -2 and is held at 1.
    const double y = std::max(1.0, height() - fitted - kHorizLabelBottomGap);
    return {label.placedOffset(), y, metrics.horizontalAdvance(label.text()) + kHorizLabelPadding, fitted};
}

void CLVHorizRulerView::drawRulerLabels(QPainter &painter) const
{
    for (const RulerLabelSet::Label &label : labels_.labels()) {
        const QRectF frame = rulerTextFrame(*label);
        // The highlight has to be filled before the text, or it would cover it.
        if (label->isFontKey() && fontKeySelected_)
            painter.fillRect(frame, palette().color(QPalette::Highlight));
        painter.setFont(label->font());
        painter.setPen(rulerQColor(label->textColor(), rulerLabelColor()));
        painter.drawText(frame.translated(kHorizLabelTextInset, 0), Qt::AlignLeft | Qt::AlignTop, label->text());
    }
}

void CLVHorizRulerView::mousePressEvent(QMouseEvent *event)
{
    for (const RulerLabelSet::Label &label : labels_.labels()) {
        if (label->isFontKey() && rulerTextFrame(*label).contains(event->position())) {
            fontKeySelected_ = true;
            update();
            openFontDialog();
            return;
        }
    }
    CLVRulerView::mousePressEvent(event);
}

void CLVHorizRulerView::openFontDialog()
{
    if (!owner_)
        return;
    // A dialog that is still open is shown again rather than doubled, which also keeps its signals
    // connected once.
    if (!fontDialog_) {
        fontDialog_ = new QFontDialog(owner_->rulerStyle().rulerFont(), window());
        fontDialog_->setAttribute(Qt::WA_DeleteOnClose);
        // The font is applied as it changes in the dialog, without waiting for the dialog to be
        // accepted.
        connect(fontDialog_, &QFontDialog::currentFontChanged, this, [this](const QFont &font) { changeFont(font); });
        connect(fontDialog_, &QFontDialog::finished, this, [this] { clearRulerStyleEditing(); });
    }
    fontDialog_->setModal(false);
    fontDialog_->show();
}

void CLVHorizRulerView::changeFont(const QFont &font)
{
    if (!owner_)
        return;
    owner_->rulerStyle().setRulerFont(font);
    // Stored after the style has changed, so that the document gets the new font.
    owner_->storeRulerStyleInDocument();
    owner_->softUpdateRulers();
}

void CLVHorizRulerView::clearRulerStyleEditing()
{
    if (!fontKeySelected_)
        return;
    fontKeySelected_ = false;
    update();
}

} // namespace velloran
