/*
 * Connects one ruler widget to its owner's style, canvas and document, and paints it. A refresh or
 * a canvas scroll asks the virtual range method for the visible stretch and hands it, with a fresh
 * label context, to the shared label set; painting later reads label positions from that set and
 * spaces the ticks between them. The soft updates alter only the font or colour of existing
 * labels. The owner pointer can be cleared while the widget lives on, so the methods that need it
 * test it first. Mouse presses start drags, and double clicks toggle the style palette.
 */
#include "ui/ruler/CLVRulerView.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/CLVDocument.h"
#include "model/page/CLVPagesSpec.h"
#include "platform/EventTracking.h"
#include "platform/GraphicsContextColor.h"
#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/ruler/CLVRulerPanel.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

namespace velloran {

namespace {

// Ticks are drawn thinner than the border.
constexpr double kRulerTickWidthShare = 0.6;

} // namespace

QColor rulerQColor(const std::optional<Color> &color, const QColor &fallback)
{
    return color ? toQColor(graphicsColorFromColor(*color)) : fallback;
}

QColor rulerWindowColor() { return QGuiApplication::palette().color(QPalette::Window); }

QColor rulerSystemGreyColor() { return rulerQColor(kRulerSystemGrey, Qt::gray); }

CLVRulerView::CLVRulerView(CLVDocumentRuler &owner, QWidget *parent)
    : QWidget(parent), owner_(&owner)
{
    // Qt does not erase an opaque widget before painting, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QString::fromUtf8(kRulerViewToolTip));
}

RulerLabelContext CLVRulerView::labelContext() const
{
    RulerLabelContext context;
    if (!owner_)
        return context;
    context.activeLayer = owner_->activeLayer();
    if (const CanvasContext *canvas = owner_->canvasContext())
        context.zoomPercent = canvas->geometry().zoomPercent();
    const CLVRulerStyle &style = owner_->rulerStyle();
    context.font = style.rulerFont();
    // In automatic mode the system grey overrides the stored text colour, which stays untouched in
    // the style.
    context.textColor = style.autoLightMode() ? std::optional<Color>(kRulerSystemGrey) : style.rulerTextColor();
    context.makesFontKey = makesFontKey();
    return context;
}

bool CLVRulerView::rulerRangeInDocUnits(double &start, double &end) const
{
    // This fixed range serves rulers that do not override the method; it has no relation to the
    // canvas.
    start = 0;
    end = 10;
    return true;
}

void CLVRulerView::refreshRulerView()
{
    double start = 0;
    double end = 0;
    if (rulerRangeInDocUnits(start, end))
        labels_.refreshRulerLabels(start, end, labelContext());
    else
        labels_.cleanRulerText();
    if (owner_)
        owner_->checkGrids();
    update();
}

void CLVRulerView::targetViewMoved()
{
    double start = 0;
    double end = 0;
    // The range is tested first, so without one the old labels stay and nothing is redrawn.
    // Otherwise a repaint follows only when the label set answers true.
    if (rulerRangeInDocUnits(start, end) && labels_.targetViewMoved(start, end, labelContext()))
        update();
}

void CLVRulerView::softUpdateRulerView()
{
    if (!owner_)
        return;
    labels_.softUpdateRulerFont(owner_->rulerStyle().rulerFont());
    update();
}

void CLVRulerView::softUpdateRulerTextColor()
{
    if (!owner_)
        return;
    // The colour goes through labelContext so that automatic mode still yields grey here.
    labels_.softUpdateRulerTextColor(labelContext().textColor);
    update();
}

// Starts from the window colour, which automatic mode keeps. Otherwise the style's own background
// wins, then the document's page background, with white if that is unset.
QColor CLVRulerView::rulerBackgroundColor() const
{
    QColor color = rulerWindowColor();
    if (owner_ && !owner_->rulerStyle().autoLightMode()) {
        const CLVRulerStyle &style = owner_->rulerStyle();
        if (style.rulerHasBackgroundColor())
            color = rulerQColor(style.rulerBackgroundColor(), color);
        else if (const CLVDocument *document = owner_->graphicDocument())
            color = rulerQColor(document->pagesSpec().backgroundNSColor(), Qt::white);
    }
    if (!isActiveWindow()) {
        const QColor window = rulerWindowColor();
        // Each channel moves 0.4 of the way to the window colour: from 1.0 towards 0.5 gives 0.8.
        const auto blend = [](double from, double to) { return from + kRulerInactiveBlend * (to - from); };
        color = QColor::fromRgbF(float(blend(color.redF(), window.redF())), float(blend(color.greenF(), window.greenF())),
                                 float(blend(color.blueF(), window.blueF())), float(blend(color.alphaF(), window.alphaF())));
    }
    return color;
}

QColor CLVRulerView::rulerTickColor() const
{
    if (!owner_ || owner_->rulerStyle().autoLightMode())
        return rulerSystemGreyColor();
    return rulerQColor(owner_->rulerStyle().rulerBorderColor(), rulerSystemGreyColor());
}

QColor CLVRulerView::rulerLabelColor() const
{
    if (!owner_ || owner_->rulerStyle().autoLightMode())
        return rulerSystemGreyColor();
    return rulerQColor(owner_->rulerStyle().rulerTextColor(), rulerSystemGreyColor());
}

void CLVRulerView::paintEvent(QPaintEvent *event)
{
    // While optimising, a redraw caused by scrolling along the other axis is skipped and the
    // pixels already there remain. RulerUpdateOther is excluded, so a ruler that names no such
    // cause never skips.
    if (shouldLiveResizeOptimize_ && owner_ && owner_->rulerUpdateCause() == otherAxisScrollCause()
        && otherAxisScrollCause() != RulerUpdateOther)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), rulerBackgroundColor());
    if (!owner_)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    if (owner_->rulerStyle().rulerHasBorder())
        drawBorder(painter);
    drawTicksInRect(painter, event->rect());
    drawRulerLabels(painter);
    drawMarkers(painter);
}

void CLVRulerView::drawTicksInRect(QPainter &painter, const QRect &rect) const
{
    const std::vector<RulerLabelSet::Label> labels = rulerTextArray();
    const int n = static_cast<int>(labels.size());
    // The second test protects labels[1] below, even if an override permits fewer labels.
    if (n < minLabelsForTicks() || n < 2)
        return;
    // The spacing is signed. With labels at 300 and 250 it is -50, so first - d is 350, still on
    // the outer side of the first label.
    const double d = labels[1]->pointInNativeUnits() - labels[0]->pointInNativeUnits();
    const bool vertical = runsVertically();
    const int low = vertical ? rect.top() : rect.left();
    // QRect's bottom and right are the last pixel inside, hence the 1: top 0 and height 20 give
    // bottom 19 and an edge of 20.
    const int high = vertical ? rect.bottom() + 1 : rect.right() + 1;
    // Only the intervals that meet the area to draw.
    const auto meets = [low = double(low), high = double(high)](double a, double b) {
        return std::max(a, b) >= low && std::min(a, b) <= high;
    };
    const double first = labels[0]->pointInNativeUnits();
    if (n == 2) {
        // The vertical ruler with two labels: before the first and after the second.
        if (meets(first - d, first))
            drawTicksFrom(painter, first - d, first);
        const double second = labels[1]->pointInNativeUnits();
        if (meets(second, second + d))
            drawTicksFrom(painter, second, second + d);
        return;
    }
    if (meets(first - d, first))
        drawTicksFrom(painter, first - d, first);
    // With labels at 0, 50, 100 and 150, this loop covers 0 to 50 and 50 to 100; the step after it
    // adds 100 to 150 from the spacing, without reading the last label's position.
    for (int k = 0; k <= n - 3; ++k) {
        const double a = labels[k]->pointInNativeUnits();
        const double b = labels[k + 1]->pointInNativeUnits();
        if (meets(a, b))
            drawTicksFrom(painter, a, b);
    }
    const double last = labels[n - 2]->pointInNativeUnits();
    if (meets(last, last + d))
        drawTicksFrom(painter, last, last + d);
}

// Pattern positions are fractions of the interval: from 200 to 100, a position of 0.25 lands at
// 175, so descending intervals work too. Lengths are shares of the base tick height, and need an
// entry for each position. The owner is not tested here, because paintEvent returns before drawing
// ticks when there is none.
void CLVRulerView::drawTicksFrom(QPainter &painter, double a, double b) const
{
    const CLVTickPattern &pattern = owner_->rulerStyle().tickPattern();
    const double base = baseTickHeight();
    QPen pen(rulerTickColor(), kRulerTickWidthShare * owner_->rulerStyle().rulerWeight());
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const std::vector<double> &positions = pattern.tickPositions();
    const std::vector<double> &lengths = pattern.tickLengths();
    for (std::size_t k = 0; k < positions.size(); ++k) {
        const QPointF start = tickStartPointForPoint(a + positions[k] * (b - a));
        painter.drawLine(start, tickEndPointForPoint(start, lengths[k] * base));
    }
}

void CLVRulerView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click opens the ruler palette on this window's rulers, or closes it.
    if (event->button() != Qt::LeftButton || !rulerAxis() || !owner_) {
        // QWidget's default handler forwards to mousePressEvent, so other buttons and the corner
        // ruler are treated there as a plain press.
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    CLVRulerPanel &panel = CLVRulerPanel::sharedPanelController();
    QWidget *palette = panel.window();
    if (panel.isPanelVisible()) {
        palette->hide();
        return;
    }
    // The palette gets this ruler's document before it is shown and synced, so its controls are
    // filled for that document. shared_from_this requires the document to be held by a shared_ptr.
    if (CLVDocument *document = owner_->graphicDocument())
        panel.setMainWindowDocument(document->shared_from_this());
    palette->show();
    panel.syncPanel();
}

void CLVRulerView::mousePressEvent(QMouseEvent *event)
{
    // Runs before the button and axis tests, so any press on any ruler, the corner included, ends
    // the style editing.
    if (owner_)
        owner_->clearRulerStyleEditing();
    if (event->button() != Qt::LeftButton || !rulerAxis() || !owner_) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The tracking source is local to this call, so mouseDragged must not keep a reference to it
    // after returning.
    WindowMouseTrackingSource source(this);
    mouseDragged(event->position(), modifierFlagsFromQtModifiers(int(event->modifiers())), source);
}

} // namespace velloran
