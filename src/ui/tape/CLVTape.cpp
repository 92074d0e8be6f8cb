/*
 * Turns canvas points into small texts near the pointer and at the edges of the visible canvas. A
 * point for the cursor read-out comes in through loadCursorTapePoint, which has tapeReadOut make
 * the text and style, then places the view and keeps the point, state and mark for the tape view
 * to draw from. The two edge read-outs take a separate path: showReadOutsWithCursorPoint builds
 * them on first use, measures their texts, asks tapeReadOutPlaces for the corners and updates what
 * has changed. readOutsValid_ ties that path together, since clearing it makes the next call place
 * and fill both anew.
 */
#include "ui/tape/CLVTape.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/cursors/ExtendedCursors.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/document/DrawingEditContext.h"
#include "model/properties/CLVDisplayDetails.h"
#include "platform/GraphicsContextColor.h"
#include "ui/tape/TapeReadOuts.h"

#include <cmath>

namespace velloran {

namespace {

// The read-out sits this far above and to the right of the cursor.
constexpr int kTapeReadOutOffset = 8;
// Shown edge read-outs move or widen only by more than this.
constexpr int kTapeReadOutSlack = 1;

} // namespace

// The results are lower-left corners, so a height is added to hang a read-out below the top edge.
// Position 0 lets one read-out follow the cursor's x along the top and the other its y along the
// left; 1 to 4 stack both in the top left, top right, bottom right and bottom left corners. With
// position 1, top 100 and both heights 20, the bottoms are 124 and 147, so the boxes span 104 to
// 124 and 127 to 147, 3 apart.
TapeReadOutPlaces tapeReadOutPlaces(int position, QPoint cursor, QPoint topLeft, QPoint bottomRight, QSize horizontal,
                                    QSize vertical)
{
    const int hw = horizontal.width();
    const int hh = horizontal.height();
    const int vw = vertical.width();
    const int vh = vertical.height();
    const int left = topLeft.x();
    const int top = topLeft.y();
    const int right = bottomRight.x();
    const int bottom = bottomRight.y();
    switch (position) {
    case 0:
        return {{cursor.x() + 6, top + hh + 4}, {left + 6, cursor.y() - 5}};
    case 1:
        return {{left + 12, top + hh + 4}, {left + 5, top + hh + vh + 7}};
    case 2:
        return {{right - 12 - hw, top + hh + 4}, {right - 5 - vw, top + hh + vh + 7}};
    case 3:
        return {{right - 12 - hw, bottom - 4}, {right - 5 - vw, bottom - hh - 7}};
    case 4:
        return {{left + 12, bottom - 4}, {left + 5, bottom - hh - 7}};
    default:
        // Both left edges are at the cursor's x, with the horizontal read-out hanging below the
        // cursor and the vertical one standing above it.
        return {cursor + QPoint(0, hh), cursor};
    }
}

// Only the cursor read-out is made here, with a shadow and hidden; the edge read-outs wait for the
// first showReadOutsWithCursorPoint.
CLVTape::CLVTape(CLVDocument &document, CanvasContext &canvas, QWidget *window, std::function<void(bool)> showTapeView)
    : document_(document), canvas_(canvas), window_(window), showTapeView_(std::move(showTapeView))
{
    cursorView_ = new CLVTapeCursorView(window, true);
    cursorView_->setCursorTapeAttributes(CLVTapeSpec().tapeCusorStringAttributes());
    cursorView_->setBackgroundColor(tapeNamedColor(QStringLiteral("CLV_Tape_Free_Background")));
}

// The window may have destroyed its children already. The QPointers are then null and deleting
// them does nothing.
CLVTape::~CLVTape()
{
    delete cursorView_.data();
    delete horizontal_.data();
    delete vertical_.data();
}

// The settings are fetched at each call, so a new read-out position takes effect at the next show.
// Colours are read only while the edge views are built and need invalidateReadOuts to change.
const CLVCursorSettings &CLVTape::cursorSettings() const
{
    return cursorSettingsOf(canvas_.services());
}

QPoint CLVTape::screenPointOf(Point canvasPoint) const
{
    const Point device = canvas_.geometry().documentToDevice(canvasPoint);
    return canvas_.eventWidget()->mapToGlobal(QPoint(static_cast<int>(std::lround(device.x)), static_cast<int>(std::lround(device.y))));
}

// Hiding also forgets that a point was loaded, so switching on again shows nothing until the next
// loadCursorTapePoint. The callback runs on each call, even when the flag keeps its value.
void CLVTape::setShowCursorTape(bool flag)
{
    showCursorTape_ = flag;
    if (!flag) {
        if (cursorView_)
            cursorView_->hide();
        cursorTapePointValid_ = false;
    } else if (cursorTapePointValid_ && cursorView_) {
        cursorView_->show();
        cursorView_->raise();
    }
    if (showTapeView_)
        showTapeView_(flag);
}

void CLVTape::loadCursorTapePoint(Point point)
{
    loadCursorTapePoint(point, kTapeCursorStateNone, TapeMarkInfo{});
}

// When the tape is off or no layer is active, nothing changes: the earlier point, state and mark
// stay and the getters go on returning them.
void CLVTape::loadCursorTapePoint(Point point, std::int64_t state, const TapeMarkInfo &markInfo)
{
    if (!showCursorTape_ || !cursorView_)
        return;
    CLVLayer *layer = editContextOf(document_).activeLayer();
    if (!layer)
        return;
    CLVDisplayDetails &details = editContextOf(document_).displayDetails();
    details.checkLoadDisplayDimensions();
    markInfo_ = markInfo;
    cursorTapePoint_ = point;
    const TapeReadOut readOut = tapeReadOut(state, point, markInfo, details, *layer);
    // Background and angle are optional in the result; where one is absent, the value from an
    // earlier load stays in force.
    if (readOut.backgroundColorName)
        cursorView_->setBackgroundColor(tapeNamedColor(*readOut.backgroundColorName));
    if (readOut.angle)
        cursorTapeAngle_ = *readOut.angle;
    const CLVTapeSpec spec;
    // The attributes must be set before sizeForText below, which measures with the view's current
    // font.
    cursorView_->setCursorTapeAttributes(readOut.style == TapeReadOutStyle::Snapped ? spec.snappedTapeCusorStringAttributes()
                                                                                 : spec.tapeCusorStringAttributes());
    cursorView_->setCursorTapeString(readOut.text);
    const QPoint screen = screenPointOf(point);
    cursorView_->setMouseScreenPoint(screen);
    cursorView_->placeAtScreenBottomLeft(screen + QPoint(kTapeReadOutOffset, -kTapeReadOutOffset),
                                         cursorView_->sizeForText(readOut.text));
    cursorTapePointValid_ = true;
    tapeCursorState_ = state;
}

// The slots are overwritten without deleting what they held, so the caller must have emptied them.
// A text colour in the settings also becomes the border colour; without one, no border is drawn.
void CLVTape::buildReadOutWindows()
{
    const CLVCursorSettings &settings = cursorSettings();
    TapeTextAttributes attributes = CLVTapeSpec().tapeCusorStringAttributes();
    std::optional<QColor> border;
    if (settings.readOutTextColor) {
        attributes.color = toQColor(graphicsColorFromColor(*settings.readOutTextColor));
        border = attributes.color;
    }
    for (QPointer<CLVTapeCursorView> *slot : {&horizontal_, &vertical_}) {
        auto *view = new CLVTapeCursorView(window_, false);
        view->setBackgroundColor(toQColor(cursorSettingsColor(settings.readOutBackgroundColor, CLVCursorSettings::factoryReadOutBackgroundColor())));
        view->setCursorTapeAttributes(attributes);
        view->setBorderColor(border);
        *slot = view;
    }
}

void CLVTape::showReadOutsWithCursorPoint(Point point)
{
    // If either view is gone, both are rebuilt, and the cleared flag forces every placing and text
    // step below to run on the new, empty views.
    if (!horizontal_ || !vertical_) {
        delete horizontal_.data();
        delete vertical_.data();
        readOutsValid_ = false;
        buildReadOutWindows();
    }
    CLVLayer *layer = editContextOf(document_).activeLayer();
    if (!layer)
        return;
    CLVDisplayDetails &details = editContextOf(document_).displayDetails();
    details.checkLoadDisplayDimensions();
    const QString horizontalText = details.across(point.x, *layer);
    const QString verticalText = details.down(point.y, *layer);
    QSize horizontalSize = horizontal_->sizeForText(horizontalText);
    QSize verticalSize = vertical_->sizeForText(verticalText);
    // While shown, a read-out's width can grow but not shrink, which keeps it from jittering as
    // digits change. With 50 held, a text needing 44 keeps 50 and one needing 60 widens it.
    if (readOutsValid_) {
        horizontalSize.setWidth(std::max(horizontalSize.width(), holdHorizontalWidth_));
        verticalSize.setWidth(std::max(verticalSize.width(), holdVerticalWidth_));
    }
    const Rect visible = canvas_.visibleDocumentRect();
    const TapeReadOutPlaces places =
        tapeReadOutPlaces(cursorSettings().readOutPosition, screenPointOf(point), screenPointOf(visible.origin),
                          screenPointOf({visible.maxX(), visible.maxY()}), horizontalSize, verticalSize);
    // Shown read-outs stay put until they would move or widen by more than the slack.
    const QPoint heldHorizontal = horizontal_->screenBottomLeft();
    if (!readOutsValid_ || std::abs(heldHorizontal.x() - places.horizontal.x()) > kTapeReadOutSlack
        || std::abs(horizontal_->width() - horizontalSize.width()) > kTapeReadOutSlack) {
        horizontal_->placeAtScreenBottomLeft(places.horizontal, horizontalSize);
        holdHorizontalWidth_ = horizontalSize.width();
    }
    if (!readOutsValid_ || horizontalText != lastHorizontalReadOutString_) {
        horizontal_->setCursorTapeString(horizontalText);
        lastHorizontalReadOutString_ = horizontalText;
    }
    const QPoint heldVertical = vertical_->screenBottomLeft();
    if (!readOutsValid_ || std::abs(heldVertical.y() - places.vertical.y()) > kTapeReadOutSlack
        || std::abs(vertical_->width() - verticalSize.width()) > kTapeReadOutSlack) {
        vertical_->placeAtScreenBottomLeft(places.vertical, verticalSize);
        holdVerticalWidth_ = verticalSize.width();
    }
    if (!readOutsValid_ || verticalText != lastVerticalReadOutString_) {
        vertical_->setCursorTapeString(verticalText);
        lastVerticalReadOutString_ = verticalText;
    }
    if (!readOutsValid_) {
        horizontal_->show();
        vertical_->show();
    }
    readOutsValid_ = true;
}

// The views are kept for reuse. Clearing the flag also drops the held widths, since they count
// only while it is set.
void CLVTape::turnOffReadOuts()
{
    if (readOutsValid_) {
        if (horizontal_)
            horizontal_->hide();
        if (vertical_)
            vertical_->hide();
    }
    readOutsValid_ = false;
}

// Deleting the views nulls their QPointers, which is what makes the next show build new ones with
// the current colours.
void CLVTape::invalidateReadOuts()
{
    turnOffReadOuts();
    delete horizontal_.data();
    delete vertical_.data();
}

} // namespace velloran
