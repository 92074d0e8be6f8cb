/*
 * Feeds canvas events through take() into the creation steps and ends the session once a step
 * reports that it is done. The steps call back through Host, which forwards to the canvas but
 * keeps the numeric entry and the periodic ticks in the session. entry_ only borrows the entry,
 * and Host sets and clears it. The viewport's mouse tracking is changed at the start and put back
 * once, by finish() or by the destructor.
 */
#include "canvas/creation/CanvasPolylineCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/creation/CanvasCreationEvents.h"
#include "canvas/creation/CanvasPenPressure.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/PathCreationSteps.h"
#include "model/shapes/NumericInputEntry.h"
#include "platform/GraphicsContext.h"
#include "platform/EventTracking.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

// The entry's look: a translucent salmon box with a violet edge, 9-point text, its size from the
// text's natural width with some slack and the margins around it.
constexpr GraphicsColor kEntryFill{255.0 / 256, 113.0 / 128, 115.0 / 256, 0.5};
constexpr GraphicsColor kEntryLine{61.0 / 256, 25.0 / 256, 161.0 / 256, 0.75};
constexpr double kEntryLineWidth = 1.5;
constexpr double kEntryFontSize = 9;
constexpr double kEntryWidthSlack = 1.2;
constexpr double kEntryMarginWidth = 6;
constexpr double kEntryMarginHeight = 10;

// Used both to measure the entry in entryRect() and to draw it; two different fonts would let the
// text outgrow its box.
QFont numericEntryFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kEntryFontSize);
    return font;
}

} // namespace

// The canvas's creation host as the steps see it, with what the session owns in place of the
// canvas's: the caret's ticks and the numeric entry.
class CanvasPolylineCreateSession::Host final : public ShapeCreationHost {
public:
    Host(CanvasPolylineCreateSession &session, ShapeCreationHost &canvas) : session_(session), canvas_(canvas) {}

    [[nodiscard]] CLVDocument *graphicDocument() const override { return canvas_.graphicDocument(); }
    [[nodiscard]] Point convertPointFromWindow(Point p) const override { return canvas_.convertPointFromWindow(p); }
    [[nodiscard]] Point checkEdgesAndGetPointFromEvent(const CreationEvent &event) override
    {
        return canvas_.checkEdgesAndGetPointFromEvent(event);
    }
    [[nodiscard]] Point pointSnap(Point p, CLVGraphic &graphic) override { return canvas_.pointSnap(p, graphic); }
    [[nodiscard]] Rect viewBounds() const override { return canvas_.viewBounds(); }
    [[nodiscard]] Point convertWindowPointToScreen(Point p) const override
    {
        return canvas_.convertWindowPointToScreen(p);
    }
    [[nodiscard]] std::optional<Rect> enclosingScrollViewFrameOnScreen() const override
    {
        return canvas_.enclosingScrollViewFrameOnScreen();
    }
    [[nodiscard]] bool showCursorTape() const override { return canvas_.showCursorTape(); }
    void loadCursorTapePoint(Point p) override { canvas_.loadCursorTapePoint(p); }
    void checkAndUpdateCursor(Point p) override { canvas_.checkAndUpdateCursor(p); }
    [[nodiscard]] CreationTablet *documentTablet() const override { return canvas_.documentTablet(); }

    // The entry is the session's: drawn over the canvas, never part of the drawing. None without
    // a drawing, so that a letter keeps its other meaning there.
    [[nodiscard]] std::unique_ptr<CLVNumericInput> openNumericInput(Point location) override
    {
        CLVDocument *document = canvas_.graphicDocument();
        if (!document)
            return nullptr;
        auto entry = std::make_unique<NumericInputEntry>(document, location);
        // The caller owns the entry and the session keeps a plain pointer for drawing, so
        // removeNumericInput has to clear it before the entry is destroyed.
        session_.entry_ = entry.get();
        return entry;
    }
    void removeNumericInput(CLVNumericInput &input) override
    {
        // Compared first, so that removing some other input leaves the shown entry in place.
        if (session_.entry_ == &input)
            session_.entry_ = nullptr;
        // A session released after the canvas let it go (the view going away) repaints nothing.
        if (!session_.releasing_)
            session_.context_.setNeedsDisplay();
    }
    void startPeriodicEvents(double delay, double period) override
    {
        // Only the delay starts the timer; the period is stored for the first timeout to apply.
        // Both are in seconds and QTimer counts milliseconds, so 0.5 becomes 500. The minimum of 1
        // keeps a tiny delay from becoming a zero interval, which would fire on every pass of the
        // event loop.
        session_.caretPeriodSeconds_ = period;
        session_.caret_.start(std::max(1, int(delay * 1000)));
    }
    void stopPeriodicEvents() override { session_.caret_.stop(); }
    [[nodiscard]] const CLVUnits *activeLayerUnits() const override { return canvas_.activeLayerUnits(); }

    [[nodiscard]] bool snappingGuidelines() const override { return canvas_.snappingGuidelines(); }
    [[nodiscard]] double snapRadius() const override { return canvas_.snapRadius(); }
    void clearSnaps() override { canvas_.clearSnaps(); }
    void loadCursorTapeState(std::int64_t state, double first, double second) override
    {
        canvas_.loadCursorTapeState(state, first, second);
    }
    void checkAndUpdateCursorMark(int mark, Point point) override { canvas_.checkAndUpdateCursorMark(mark, point); }
    void checkAndUpdateCursors(Point point, const Rect &bounds) override { canvas_.checkAndUpdateCursors(point, bounds); }
    void clearCursorMark(int mark) override { canvas_.clearCursorMark(mark); }
    [[nodiscard]] Point currentMouseLocation() const override { return canvas_.currentMouseLocation(); }
    [[nodiscard]] double zoomPercent() const override { return canvas_.zoomPercent(); }
    [[nodiscard]] ShapeCreationHost *canvasHost() const { return &canvas_; }

private:
    CanvasPolylineCreateSession &session_;
    ShapeCreationHost &canvas_;
};

// The canvas, its host and the graphic class are held by reference and must outlive the session.
// Host is made before the steps because they are built on it.
CanvasPolylineCreateSession::CanvasPolylineCreateSession(CanvasContext &context, ShapeCreationHost &canvasHost,
                                                         std::shared_ptr<CLVBezier> graphic,
                                                         const CLVGraphicClass &graphicClass,
                                                         FinishedFunction finished)
    : context_(context), graphic_(std::move(graphic)), graphicClass_(graphicClass),
      finishedFunction_(std::move(finished)), host_(std::make_unique<Host>(*this, canvasHost))
{
    // A CLVPath gets its own steps and any other Bezier the general ones; from here on both are
    // driven through the BezierCreationSteps interface.
    if (auto *path = dynamic_cast<CLVPath *>(graphic_.get()))
        steps_ = std::make_unique<PathCreationSteps>(*path, *host_);
    else
        steps_ = std::make_unique<BezierCreationSteps>(*graphic_, *host_);
    // After the first delay the caret blinks every period.
    QObject::connect(&caret_, &QTimer::timeout, [this] {
        // With a delay of 0.5 and a period of 0.1, the first tick comes after 500 ms and the later
        // ones every 100 ms. The connection has no context object, but it ends with caret_, a
        // member, so the captured session outlives it.
        caret_.setInterval(std::max(1, int(caretPeriodSeconds_ * 1000)));
        steps_->tick();
        context_.setNeedsDisplay();
    });
}

CanvasPolylineCreateSession::~CanvasPolylineCreateSession()
{
    // Set before the steps go, because destroying them can close an open entry through
    // removeNumericInput, which would otherwise ask the context to repaint.
    releasing_ = true;
    caret_.stop();
    // The entry goes before the host it reports to.
    steps_.reset();
    // Null when finish() has already restored the tracking or when the widget itself is gone.
    if (eventWidget_)
        eventWidget_->setMouseTracking(savedMouseTracking_);
}

void CanvasPolylineCreateSession::beginWithEvent(const CanvasEvent &event)
{
    eventWidget_ = context_.eventWidget();
    if (eventWidget_) {
        // Saved so that the widget gets its own setting back. Tracking has to be on because the
        // creation also follows moves between clicks, when no button is down.
        savedMouseTracking_ = eventWidget_->hasMouseTracking();
        eventWidget_->setMouseTracking(true);
    }
    pressure_ = std::make_unique<CanvasPenPressureWatch>(eventWidget_);
    // Held until finish() or the destructor, so it spans all the clicks of the creation and not
    // just one drag.
    trackingGuard_ = std::make_unique<TrackingInProgressGuard>();
    // The opening press goes to begin() with only its location and modifiers; later events pass
    // through take(), which adds the pen pressure.
    CreationEvent press;
    press.locationInWindow = event.locationInWindow;
    press.modifierFlags = event.modifierFlags;
    steps_->begin(press);
}

void CanvasPolylineCreateSession::take(const CanvasEvent &event)
{
    // Events that still arrive after the end must not change a graphic that has been handed over.
    if (finished_)
        return;
    // An event that has no creation step gives an empty value and is dropped.
    const std::optional<CreationEvent> step = creationEventOf(event, pressure_ ? pressure_->pressure() : 0);
    if (!step)
        return;
    // Read before the step, which may open or close the entry. If it was open and the step closes
    // it, entry_ is null afterwards, yet a repaint is needed to erase the box.
    const bool showedEntry = entry_ != nullptr;
    if (steps_->step(*step)) {
        // The steps decide whether the graphic is accepted. The return keeps the code below from
        // running once the finished callback has been called.
        finish(steps_->finish());
        return;
    }
    if (showedEntry || entry_)
        context_.setNeedsDisplay();
}

void CanvasPolylineCreateSession::mouseDown(const CanvasEvent &event)
{
    take(event);
}

void CanvasPolylineCreateSession::mouseDragged(const CanvasEvent &event)
{
    take(event);
}

void CanvasPolylineCreateSession::mouseUp(const CanvasEvent &event)
{
    take(event);
}

void CanvasPolylineCreateSession::mouseMoved(const CanvasEvent &event)
{
    take(event);
}

bool CanvasPolylineCreateSession::keyDown(const CanvasEvent &event)
{
    take(event);
    // Reports the key as handled even when it led to no step or the session has ended.
    return true;
}

void CanvasPolylineCreateSession::flagsChanged(const CanvasEvent &event)
{
    take(event);
}

void CanvasPolylineCreateSession::abandonSession()
{
    if (finished_)
        return;
    // The steps wind down first, while the host and the session are still active; the result is
    // then a refusal, whatever was drawn.
    steps_->abandon();
    finish(false);
}

Rect CanvasPolylineCreateSession::entryRect() const
{
    if (!entry_)
        return {};
    // Text measuring 50 by 12 gives a box 50 * 1.2 + 6 = 66 wide and 12 + 10 = 22 high, with its
    // origin at the entry's location. Without an entry the rectangle is empty.
    const QFontMetricsF metrics(numericEntryFont());
    const QString text = entry_->numericInputString();
    // As wide as the longest line with some slack, as tall as the lines, and the margins.
    const QRectF natural = metrics.boundingRect(QRectF(0, 0, 1000000, 1000000), Qt::AlignLeft | Qt::AlignTop, text);
    const Point at = entry_->location();
    return {at.x, at.y, natural.width() * kEntryWidthSlack + kEntryMarginWidth,
            natural.height() + kEntryMarginHeight};
}

void CanvasPolylineCreateSession::drawOverlayWithRect(const Rect &rect)
{
    (void)rect;
    GraphicsContext *context = GraphicsContext::current();
    if (!context || !entry_)
        return;
    const Rect box = entryRect();
    BezierPath outline;
    outline.appendRect(box);
    outline.setLineWidth(kEntryLineWidth);
    context->setFillColor(kEntryFill);
    context->fillPath(outline);
    context->setStrokeColor(kEntryLine);
    context->strokePath(outline);
    const QString text = entry_->numericInputString();
    context->drawWithPainter(box, [&](QPainter &painter) {
        painter.setFont(numericEntryFont());
        painter.setPen(QColor::fromRgbF(20.0 / 255, 20.0 / 255, 20.0 / 255));
        // Half of each margin shifts the text in from the left and top. For a 66 by 22 box at the
        // origin the text area starts at (3, 5) and measures 63 by 17, reaching the right and
        // bottom edges.
        const QRectF inside(box.minX() + kEntryMarginWidth / 2, box.minY() + kEntryMarginHeight / 2,
                            box.width() - kEntryMarginWidth / 2, box.height() - kEntryMarginHeight / 2);
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignTop, text);
    });
}

void CanvasPolylineCreateSession::finish(bool accepted)
{
    if (finished_)
        return;
    // Marked first, so that a call to abandonSession() or a further event from inside the callback
    // returns at once.
    finished_ = true;
    caret_.stop();
    if (eventWidget_)
        eventWidget_->setMouseTracking(savedMouseTracking_);
    // Cleared so that the destructor doesn't restore the tracking again, perhaps over a value set
    // since then.
    eventWidget_ = nullptr;
    trackingGuard_.reset();
    // Comes last: the caret, the tracking and the drag mark are already given up when the owner
    // hears of the end.
    if (finishedFunction_)
        finishedFunction_(accepted);
}

} // namespace velloran
