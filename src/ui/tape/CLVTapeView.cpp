/*
 * Finds the point of the selected graphics near the pointer and draws a mark there, with the
 * measuring tape over it during a drag. Each setMousePoint searches first and loads the result
 * into the CLVTape; syncTapeView then reads state, point and mark back from it to build markPath_.
 * That order matters, because the path is made from what the tape holds and not from the search
 * result directly. drawBounds_ remembers the area of the current mark so that the old one can be
 * repainted when it moves. The controller pointers may be cleared at any time through
 * cleanControllerTriad, after which searching and syncing do nothing.
 */
#include "ui/tape/CLVTapeView.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "canvas/onscreen/CanvasOnScreenLists.h"
#include "foundation/Angles.h"
#include "model/roles/TapeSearch.h"
#include "ui/tape/CLVMeasuringTape.h"
#include "ui/tape/CLVTape.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The search reaches this many half handle widths from the pointer.
constexpr double kTapeSearchRadiusHalfHandles = 4;
constexpr double kTapeMarkLineWidth = 0.8;
constexpr double kTapeMarkNotMainTowardsWhite = 0.6;
constexpr double kTapeMarkBoundsOutset = 2;
constexpr double kTapeMarkSquareSide = 7;
constexpr double kTapeMarkTangentReach = 24;
constexpr double kTapeMarkBarHalfLength = 10.5;

// Passes painting on to the CLVTapeView it refers to, which therefore has to outlive it; the
// view's destructor deletes the widget.
class TapeViewWidget final : public QWidget {
public:
    explicit TapeViewWidget(CLVTapeView &view) : view_(view)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setAttribute(Qt::WA_TranslucentBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        view_.paint(painter, event->rect());
    }

private:
    CLVTapeView &view_;
};

// The three-dash bar of the cursor cross through k, along x (horizontal) or along y.
void appendDashedBar(QPainterPath &path, QPointF k, bool horizontal)
{
    // Offsets from k: dashes 7, 6 and 7 long with gaps of 2 between them, 24 from end to end.
    const double pieces[3][2] = {{-12, -5}, {-3, 3}, {5, 12}};
    for (const auto &piece : pieces) {
        const QPointF a = horizontal ? QPointF(k.x() + piece[0], k.y()) : QPointF(k.x(), k.y() + piece[0]);
        const QPointF b = horizontal ? QPointF(k.x() + piece[1], k.y()) : QPointF(k.x(), k.y() + piece[1]);
        path.moveTo(a);
        path.lineTo(b);
    }
}

// A line from k to r and a bar 21 long across its end.
void appendReferenceLine(QPainterPath &path, QPointF k, QPointF r)
{
    path.moveTo(k);
    path.lineTo(r);
    // A quarter turn from the line's direction; b and b + pi give the two ends of the bar. For k
    // (0, 0) and r (100, 0) it runs between (100, 10.5) and (100, -10.5).
    const double b = normalizeAngle(angleBetweenPoints({k.x(), k.y()}, {r.x(), r.y()}) + kPi / 2);
    path.moveTo(r + kTapeMarkBarHalfLength * QPointF(std::cos(b), std::sin(b)));
    path.lineTo(r + kTapeMarkBarHalfLength * QPointF(std::cos(b + kPi), std::sin(b + kPi)));
}

} // namespace

CLVTapeView::CLVTapeView(CLVDocument &document, CanvasContext &canvas, CLVTape &tape, RulerStyleSource rulerStyle)
    : document_(&document), canvas_(&canvas), tape_(&tape), rulerStyle_(std::move(rulerStyle))
{
    widget_ = new TapeViewWidget(*this);
    widget_->hide();
    clearTapeView();
}

CLVTapeView::~CLVTapeView()
{
    delete widget_.data();
}

// Once the pointers are null, viewPointOf returns its point unchanged and makeMeasuringTape
// returns null.
void CLVTapeView::cleanControllerTriad()
{
    document_ = nullptr;
    canvas_ = nullptr;
    tape_ = nullptr;
}

Point CLVTapeView::viewPointOf(Point canvasPoint) const
{
    return canvas_ ? canvas_->geometry().documentToDevice(canvasPoint) : canvasPoint;
}

void CLVTapeView::setNeedsDisplayInRect(const QRect &rect)
{
    if (widget_)
        widget_->update(rect);
}

void CLVTapeView::setMousePoint(Point documentPoint, std::uint64_t modifierFlags)
{
    mousePoint_ = documentPoint;
    modifierFlags_ = modifierFlags;
    checkTapePoints();
    if (onScreen_) {
        // The old area has to be invalidated before clearTapeView empties drawBounds_, or the
        // previous mark would stay on screen.
        setNeedsDisplayInRect(drawBounds_);
        clearTapeView();
        syncTapeView();
    }
}

void CLVTapeView::checkTapePoints()
{
    if (!canvas_ || !tape_)
        return;
    rebuildInspectingGraphics();
    // A half handle width of 3 gives a radius of 12.
    const double radius = kTapeSearchRadiusHalfHandles * canvas_->halfKnobWidth();
    const TapeSearchResult result = searchTapePoints(inspecting_, mousePoint_, radius, modifierFlags_);
    tape_->loadCursorTapePoint(result.point, result.state, result.markInfo);
}

// A selection up to the limit is searched whole. A larger one is cut down to its graphics that are
// also visible, in the visible list's order, which bounds the search made on each pointer move.
void CLVTapeView::rebuildInspectingGraphics()
{
    inspecting_.clear();
    if (!canvas_)
        return;
    CanvasContext &context = *canvas_;
    const CLVGraphic::GraphicList &selected = context.orderedSelectedGraphics();
    if (selected.size() <= kTapeInspectedSelectionLimit) {
        inspecting_ = selected;
        return;
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : canvas_->onScreen().visibleGraphics()) {
        if (graphic && std::find(selected.begin(), selected.end(), graphic) != selected.end())
            inspecting_.push_back(graphic);
    }
}

// Requests no repaint, so a caller that needs the old mark erased must invalidate its area first.
void CLVTapeView::clearTapeView()
{
    inspecting_.clear();
    markPath_ = QPainterPath();
    drawBounds_ = QRect();
}

void CLVTapeView::invalidateTapeView()
{
    setNeedsDisplayInRect(drawBounds_);
}

// Invalidates both the old bounds and the new ones, so the mark is erased where it was and drawn
// where it is now.
void CLVTapeView::syncTapeView()
{
    if (!canvas_ || !tape_)
        return;
    setNeedsDisplayInRect(drawBounds_);
    markPath_ = QPainterPath();
    drawBounds_ = QRect();
    rebuildInspectingGraphics();
    appendCursorMark();
    if (!markPath_.isEmpty()) {
        // The path's bounds leave out the pen's width, hence the outset. A square mark at (50, 50)
        // spans 46.5 to 53.5, grows to 44.5 to 55.5 and is rounded outwards to 44 to 56.
        const QRectF bounds = markPath_.boundingRect().adjusted(-kTapeMarkBoundsOutset, -kTapeMarkBoundsOutset,
                                                               kTapeMarkBoundsOutset, kTapeMarkBoundsOutset);
        drawBounds_ = bounds.toAlignedRect();
    }
    setNeedsDisplayInRect(drawBounds_);
}

// Uses tape_ and canvas_ unchecked; syncTapeView has tested both before calling. A state without a
// case adds nothing, which leaves the path and the bounds empty.
void CLVTapeView::appendCursorMark()
{
    const std::int64_t state = tape_->tapeCursorState();
    const Point kPoint = viewPointOf(tape_->cursorTapePoint());
    const QPointF k(kPoint.x, kPoint.y);
    const TapeMarkInfo &mark = tape_->markInfo();
    switch (state) {
    case 99322:
    case 99325:
        appendDashedBar(markPath_, k, true);
        appendDashedBar(markPath_, k, false);
        break;
    case 99326:
    case 99332:
    case 99333:
    case 99335:
    case 99336:
    case 99337:
    case 99338:
    case 99339:
        markPath_.addRect(QRectF(k.x() - kTapeMarkSquareSide / 2, k.y() - kTapeMarkSquareSide / 2, kTapeMarkSquareSide,
                                 kTapeMarkSquareSide));
        break;
    case 99329:
    case 99330: {
        // The mark's width and height serve only as a direction here; the solid line reaches 24 to
        // either side of k whatever their size.
        const double a = angleOfVector(mark.width, mark.height);
        const QPointF along(std::cos(a), std::sin(a));
        markPath_.moveTo(k - kTapeMarkTangentReach * along);
        markPath_.lineTo(k + kTapeMarkTangentReach * along);
        // One dashed bar crosses the line: vertical in octants 0, 3, 4 and 7, horizontal in the
        // others.
        const int octant = angleOctant(a);
        appendDashedBar(markPath_, k, !(octant == 0 || octant == 3 || octant == 4 || octant == 7));
        break;
    }
    case 99331: {
        const double zoom = canvas_->geometry().zoomFactor();
        markPath_.moveTo(k);
        markPath_.lineTo(k - QPointF(mark.width, mark.height) * zoom);
        break;
    }
    case 99334:
    case 99340: {
        const Point r = viewPointOf({mark.xPoint, mark.yPoint});
        appendReferenceLine(markPath_, k, {r.x, r.y});
        if (state == 99340) {
            const Point r2 = viewPointOf({mark.xPoint2, mark.yPoint2});
            appendReferenceLine(markPath_, k, {r2.x, r2.y});
        }
        break;
    }
    default:
        break;
    }
}

void CLVTapeView::paint(QPainter &painter, const QRect &dirty)
{
    painter.setRenderHint(QPainter::Antialiasing);
    if (!markPath_.isEmpty()) {
        QColor red(Qt::red);
        const bool main = canvas_ && canvas_->canvasWidget() && canvas_->canvasWidget()->window()->isActiveWindow();
        if (!main) {
            // Each channel moves 0.6 of the way to white, so in an inactive window red (1, 0, 0)
            // becomes (1, 0.6, 0.6).
            const double f = kTapeMarkNotMainTowardsWhite;
            red = QColor::fromRgbF(red.redF() + (1 - red.redF()) * f, red.greenF() + (1 - red.greenF()) * f,
                                   red.blueF() + (1 - red.blueF()) * f);
        }
        painter.setPen(QPen(red, kTapeMarkLineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(markPath_);
    }
    // Drawn after the mark and so on top of it, and skipped when the dirty area does not touch the
    // band.
    if (measuringTape_ && measuringTape_->tapeViewBounds().intersects(QRectF(dirty)))
        measuringTape_->draw(painter);
}

// The caller owns the tape and the view keeps just a plain pointer for painting, so
// measuringTapeGone must be called before the tape is destroyed. Making another tape replaces the
// remembered one.
std::unique_ptr<CanvasMeasuringTape> CLVTapeView::makeMeasuringTape()
{
    if (!canvas_ || !document_ || !tape_)
        return nullptr;
    auto tape = std::make_unique<CLVMeasuringTape>(*this);
    measuringTape_ = tape.get();
    return tape;
}

void CLVTapeView::measuringTapeGone(const CLVMeasuringTape *tape)
{
    // The comparison keeps an older tape's departure from clearing the pointer to a newer one.
    if (measuringTape_ == tape)
        measuringTape_ = nullptr;
}

} // namespace velloran
