/*
 * Draws a labelled line from the press to an end that follows either the pointer or typed numbers.
 * While entry_ is empty the pointer moves the end; a key that starts a number creates the entry,
 * and from then on pointer events leave the end alone and a release no longer finishes the line.
 * After the press, each change of the end passes through setEnd, which repaints and then refreshes
 * the tape and the corner cursor. All ways of finishing meet in finishLine, which closes the
 * entry, restores the widget and reports the verdict.
 */
#include "canvas/creation/CanvasLabelCreateSession.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/creation/CanvasPenPressure.h"
#include "foundation/Angles.h"
#include "model/graphic/TapeFoundCodes.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/path/BezierCreationHost.h"
#include "model/shapes/NumericInputEntry.h"
#include "model/shapes/ShapeCreationHost.h"
#include "platform/GraphicsContext.h"
#include "platform/ModifierFlags.h"
#include "text/labels/CLVLabelText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace velloran {

namespace {

// Repainted around the line so that its handles and antialiased labels are covered.
constexpr double kLabelCreateRepaintOutset = 2;

// The entry's look, as the path kinds draw theirs: a translucent salmon box with a violet edge.
constexpr GraphicsColor kLabelEntryFill{255.0 / 256, 113.0 / 128, 115.0 / 256, 0.5};
constexpr GraphicsColor kLabelEntryLine{61.0 / 256, 25.0 / 256, 161.0 / 256, 0.75};
constexpr double kLabelEntryLineWidth = 1.5;
constexpr double kLabelEntryFontSize = 9;
constexpr double kLabelEntryMargin = 6;

BezierCreationHost *labelCreationHostOf(CanvasContext &context)
{
    return context.graphicViewHost().asBezierCreationHost();
}

// Null when the view lacks the path or shape side; the entry is then given no units.
const CLVUnits *labelEntryUnits(CanvasContext &context)
{
    BezierCreationHost *host = labelCreationHostOf(context);
    ShapeCreationHost *shapes = host ? host->asShapeCreationHost() : nullptr;
    return shapes ? shapes->activeLayerUnits() : nullptr;
}

} // namespace

// The pointer is copied to the base, not moved, because it is dereferenced again for labels_. The
// base's share keeps that reference valid for the session's life.
CanvasLabelCreateSession::CanvasLabelCreateSession(CanvasContext &context, std::shared_ptr<CLVLabelText> labels,
                                                   const CLVGraphicClass &graphicClass, Finish finish)
    : CanvasGraphicCreateSession(context, labels, graphicClass, std::move(finish)), labels_(*labels)
{
    // After the first delay the caret blinks every period.
    QObject::connect(&caret_, &QTimer::timeout, [this] {
        // QTimer counts in milliseconds, so the period in seconds is multiplied by 1000. The floor
        // of 1 matters because an interval of 0 would fire on every pass of the event loop.
        caret_.setInterval(std::max(1, int(kNumericInputCaretPeriod * 1000)));
        if (entry_) {
            entry_->flashCursor();
            this->context().setNeedsDisplay();
        }
    });
}

CanvasLabelCreateSession::~CanvasLabelCreateSession()
{
    // Covers a session destroyed before its line was finished; finishLine clears eventWidget_, so
    // the tracking is not restored twice.
    caret_.stop();
    if (eventWidget_)
        eventWidget_->setMouseTracking(savedMouseTracking_);
}

void CanvasLabelCreateSession::beginWithEvent(const CanvasEvent &event)
{
    CanvasContext &canvas = context();
    eventWidget_ = canvas.eventWidget();
    if (eventWidget_) {
        savedMouseTracking_ = eventWidget_->hasMouseTracking();
        // Without tracking, a Qt widget reports moves only while a button is down, yet an open
        // entry keeps the session going after the release. The former setting is saved first so
        // that it can be put back.
        eventWidget_->setMouseTracking(true);
    }
    pressure_ = std::make_unique<CanvasPenPressureWatch>(eventWidget_);
    pointer_ = canvas.documentPointFromWindow(event.locationInWindow);
    modifierFlags_ = event.modifierFlags;
    (void)labels_.beginDragCreation(canvas.document(), &canvas.graphicViewHost(), pointer_,
                                    canvas.visibleDocumentRect(),
                                    [&canvas, this](Point point) { return canvas.snappedPoint(point, labels_); });
}

// Remembers the unsnapped point and the modifiers, so that flagsChanged and the Tab and Enter keys
// can place the end again without a new mouse position.
Point CanvasLabelCreateSession::pointerFromEvent(const CanvasEvent &event)
{
    modifierFlags_ = event.modifierFlags;
    pointer_ = context().trackedPointFromEvent(event);
    return pointer_;
}

void CanvasLabelCreateSession::mouseDown(const CanvasEvent &event)
{
    if (isFinished())
        return;
    const Point point = pointerFromEvent(event);
    // Such a press ends the line where it stands; the end is not moved to the press. With an entry
    // open, a single press inside the visible area changes nothing.
    if (event.clickCount >= 2 || !rectContainsPoint(context().visibleDocumentRect(), point)) {
        finishLine();
        return;
    }
    if (!entry_)
        moveEndTo(point, event.modifierFlags);
}

void CanvasLabelCreateSession::mouseDragged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    const Point point = pointerFromEvent(event);
    BezierCreationHost *host = labelCreationHostOf(context());
    // Pressure is applied even while an entry holds the end, and counts as 0 when there is no
    // watch.
    applyTabletPressure(labels_, host ? host->documentTablet() : nullptr, pressure_ ? pressure_->pressure() : 0);
    if (!entry_)
        moveEndTo(point, event.modifierFlags);
    else
        afterStep();
}

void CanvasLabelCreateSession::mouseMoved(const CanvasEvent &event)
{
    if (isFinished())
        return;
    (void)pointerFromEvent(event);
    // A move without a button never shifts the end; it only refreshes the tape and the corner
    // cursor there.
    afterStep();
}

void CanvasLabelCreateSession::flagsChanged(const CanvasEvent &event)
{
    if (isFinished())
        return;
    modifierFlags_ = event.modifierFlags;
    // Pressing or letting go of Shift takes effect at once, at the last known pointer position.
    if (!entry_)
        moveEndTo(pointer_, event.modifierFlags);
}

void CanvasLabelCreateSession::mouseUp(const CanvasEvent &event)
{
    // With an entry open the release is ignored, so typing can go on with the button up.
    if (isFinished() || entry_)
        return;
    // The release takes a last drag step, which brings in its point and pressure before the line
    // is closed.
    mouseDragged(event);
    finishLine();
}

bool CanvasLabelCreateSession::keyDown(const CanvasEvent &event)
{
    // Every path returns true, so keys are consumed here even when they do nothing.
    if (isFinished())
        return true;
    const QString &characters = event.charactersIgnoringModifiers;
    if (characters.isEmpty())
        return true;
    CanvasContext &canvas = context();
    const Point start = labels_.startLabelPoint();
    if (entry_) {
        const NumericInputState answer
            = entry_->processInputString(characters, start, labels_.endLabelPoint(), labelEntryUnits(canvas));
        // These three answers let the entry constrain the end. ValueTaken moves it and keeps the
        // entry open; PointComplete and Return move it and then finish the line below. Any other
        // answer only repaints the box.
        if (answer == NumericInputState::ValueTaken || answer == NumericInputState::PointComplete
            || answer == NumericInputState::Return) {
            Point end = labels_.endLabelPoint();
            entry_->constrainWithPoint(&end, start);
            setEnd(end);
        }
        if (answer == NumericInputState::PointComplete || answer == NumericInputState::Return) {
            // finishLine destroys the entry and may release the session, so nothing may follow it
            // but the return.
            finishLine();
            return true;
        }
        canvas.setNeedsDisplay();
        return true;
    }
    const char16_t key = characters.front().unicode();
    // The entry is built from the document, so without one a number key opens nothing. The key
    // that opens it is also its first input; that answer is dropped, so the end stays put until a
    // later key.
    if (CLVNumericInput::inputTypeFromKey(key) != NumericInputType::None && canvas.document()) {
        entry_ = std::make_unique<NumericInputEntry>(canvas.document(), start);
        (void)entry_->processInputString(characters, start, labels_.endLabelPoint(), labelEntryUnits(canvas));
        caret_.start(std::max(1, int(kNumericInputCaretDelay * 1000)));
        canvas.setNeedsDisplay();
    } else if (key == kCreationKeyDelete) {
        // Brings the end back onto the start; the line has no length until the next step moves the
        // end away.
        setEnd(start);
    } else if (key == kCreationResetPressureKey) {
        BezierCreationHost *host = labelCreationHostOf(canvas);
        if (CreationTablet *tablet = host ? host->documentTablet() : nullptr)
            tablet->resetMaxPressure();
    } else if (key == kCreationKeyTab || key == kCreationKeyEnter) {
        // The first of Tab and Enter to be typed is the only one that works afterwards. After Tab,
        // for example, Enter does nothing, and neither does Return, which finishes the line only
        // while no key is remembered.
        if (!rememberedKey_)
            rememberedKey_ = key;
        if (key == rememberedKey_)
            moveEndTo(pointer_, modifierFlags_);
    } else if (key == kCreationKeyReturn) {
        if (!rememberedKey_)
            finishLine();
    }
    return true;
}

void CanvasLabelCreateSession::moveEndTo(Point point, std::uint64_t modifierFlags)
{
    const bool turned = (modifierFlags & kShiftKeyModifierFlag) != 0;
    // With Shift the end turns about the start unsnapped, and the guideline marks go.
    if (turned) {
        BezierCreationHost *host = labelCreationHostOf(context());
        // Marks left from an earlier snapped step would otherwise stay on screen, since this
        // branch does no snapping that could replace them.
        if (ShapeCreationHost *shapes = host ? host->asShapeCreationHost() : nullptr; shapes && shapes->snappingGuidelines())
            shapes->clearSnaps();
        setEnd(snapPointTo15Degrees(point, labels_.startLabelPoint()));
    } else {
        setEnd(context().snappedPoint(point, labels_));
    }
}

void CanvasLabelCreateSession::setEnd(Point end)
{
    CanvasContext &canvas = context();
    GraphicViewHost &host = canvas.graphicViewHost();
    // The bounds are read at each call, so the first call covers the line's old place and the
    // second its new one.
    const auto repaint = [&] {
        canvas.setNeedsDisplayInRect(rectInset(host.centerScanRect(labels_.selectedBounds()), -kLabelCreateRepaintOutset,
                                               -kLabelCreateRepaintOutset));
    };
    repaint();
    labels_.labelCreationTo(end, false);
    labels_.didChange();
    repaint();
    // Comes after the change because the tape and the cursor read the new end.
    afterStep();
}

void CanvasLabelCreateSession::afterStep()
{
    GraphicViewHost &host = context().graphicViewHost();
    if (host.showCursorTape()) {
        TapeMarkInfo mark;
        // The vector keeps its signs: from (10, 10) to (40, 50) it is 30 by 40, and an end left of
        // the start gives a negative width.
        const Point vector = labels_.endLabelPoint() - labels_.startLabelPoint();
        mark.width = vector.x;
        mark.height = vector.y;
        host.loadCursorTapePoint(labels_.endLabelPoint(), kTapeFoundStraightSegment, mark);
    }
    host.checkAndUpdateCursor(kCreationCornerCursorSlot, labels_.endLabelPoint());
}

// May be called with no entry open. The whole view is repainted because the repaints in setEnd
// cover only the labels, not the entry's box.
void CanvasLabelCreateSession::closeEntry()
{
    caret_.stop();
    if (entry_) {
        entry_.reset();
        context().setNeedsDisplay();
    }
}

void CanvasLabelCreateSession::drawOverlayWithRect(const Rect &rect)
{
    (void)rect;
    GraphicsContext *graphics = GraphicsContext::current();
    if (!graphics || !entry_)
        return;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(kLabelEntryFontSize);
    const QString text = entry_->numericInputString();
    // The huge rectangle keeps the text from wrapping, so the result is its natural size.
    const QRectF natural = QFontMetricsF(font).boundingRect(QRectF(0, 0, 1000000, 1000000), Qt::AlignLeft | Qt::AlignTop, text);
    const Point at = entry_->location();
    // The margin of 6 is added on both sides: text of 40 by 12 gets a box of 52 by 24.
    const Rect box{at.x, at.y, natural.width() + 2 * kLabelEntryMargin, natural.height() + 2 * kLabelEntryMargin};
    BezierPath outline;
    outline.appendRect(box);
    outline.setLineWidth(kLabelEntryLineWidth);
    graphics->setFillColor(kLabelEntryFill);
    graphics->fillPath(outline);
    graphics->setStrokeColor(kLabelEntryLine);
    graphics->strokePath(outline);
    graphics->drawWithPainter(box, [&](QPainter &painter) {
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(20.0 / 255, 20.0 / 255, 20.0 / 255));
        // Qt clips text to this rectangle, so one extra unit each way leaves room for rounding.
        painter.drawText(QRectF(box.minX() + kLabelEntryMargin, box.minY() + kLabelEntryMargin, natural.width() + 1,
                                natural.height() + 1),
                         Qt::AlignLeft | Qt::AlignTop, text);
    });
}

void CanvasLabelCreateSession::finishLine()
{
    if (isFinished())
        return;
    // Done while the session is surely alive: the caret must stop and the tracking be restored
    // before finishSession, whose callback may release it.
    closeEntry();
    if (eventWidget_)
        eventWidget_->setMouseTracking(savedMouseTracking_);
    eventWidget_ = nullptr;
    // The labels decide whether the line is worth keeping, and their answer becomes the verdict.
    const bool created = labels_.endDragCreation();
    GraphicViewHost &host = context().graphicViewHost();
    host.clearCursor(kCreationCornerCursorSlot);
    // When the mouse position is unknown, the pointer's cursor is left as it was.
    if (const std::optional<Point> mouse = host.mouseLocationOutsideOfEventStream())
        host.checkAndUpdateCursor(kPointerCursorSlot, *mouse);
    finishSession(created);
}

} // namespace velloran
