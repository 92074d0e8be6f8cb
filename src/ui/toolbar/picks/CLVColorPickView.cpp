/*
 * Lays out, draws and tracks the pop-up grid of colours from which a toolbar button takes a new
 * key. The constructor splits the opening key into a plain key and a nothing flag, counts the rows
 * and derives the window's size from them; candidateColorPickKey joins key and flag again for the
 * caller. Layout coordinates run upwards from the lower-left corner, while the window's position
 * is in screen coordinates that run downwards. Events arrive one at a time through
 * updateColorPickWithEvent, which changes the candidate or the flag and answers whether tracking
 * is over.
 */
#include "ui/toolbar/picks/CLVColorPickView.h"

#include "foundation/WordCodes.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/CLVColorPickToolbarView.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kFocusStylePaletteAction[] = "focusCLVStyleAction:";
// The pointer may stray this far outside the palette, and further above it (towards the
// toolbar button it came from), before the palette closes.
constexpr double kColorPickStrayMargin = 6;
constexpr double kColorPickStrayAbove = 24;

} // namespace

CLVColorPickView::CLVColorPickView(QPointF topLeft, QWidget *documentWindow, const QString &colorListName,
                                   const QString &colorPickKey, SharedToolbarPalette *application)
    : CLVPickMenuView(documentWindow, application)
{
    // The marker comes off and lives on as the nothing flag, so colour lookups and the grid's
    // outline work with a plain key, and the colour is still known when the nothing box is
    // cleared.
    QString key = colorPickKey;
    const QString plain = keyWithoutNothingMarker(key);
    setNothingPick(!plain.isEmpty());
    if (!plain.isEmpty())
        key = plain;
    colorPickKey_ = key;
    candidateColorPickKey_ = key;
    colorListName_ = colorListName;
    // The row count must be set first, since viewWithShadowSize takes the grid's height from it.
    initBoxArray();

    const Size size = viewWithShadowSize();
    // The window is larger than the visible palette by the shadow on each side, so its origin
    // moves back by that much to put the visible corner at the given point.
    const double shadow = shadowWidth();
    // Screen y grows downwards here: the corner is the top of the visible palette.
    const QRectF proposed(topLeft.x() - shadow, topLeft.y() - shadow, size.width, size.height);
    setGeometry(adjustPositionForWindow(proposed).toRect());
    initPickPaletteButton(QLatin1String(kFocusStylePaletteAction));
    initNothingPickRect();
}

void CLVColorPickView::initBoxArray()
{
    nAcross_ = kColorsAcross;
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName_);
    const Index count = list ? list->count() : 0;
    // Rounds up: 16 keys give 31 / 16 = 1 row, 17 give 32 / 16 = 2, and an empty or missing list
    // gives 15 / 16 = 0.
    mDown_ = (count + nAcross_ - 1) / nAcross_;
}

Size CLVColorPickView::colorPickImageSize() const
{
    const Size box = individualColorBoxSize();
    return {box.width * double(nAcross_), box.height * double(mDown_)};
}

Size CLVColorPickView::viewWithShadowSize() const
{
    const Size grid = colorPickImageSize();
    const Size border = colorsBoxBorder();
    const double shadow = shadowWidth();
    // Down the view the border counts three times: below the well, between well and grid, and
    // above the grid. With two rows of boxes 10 high and a shadow of 4, the size is 160 + 60 + 8 =
    // 228 by 20 + 54 + 24 + 8 = 106.
    return {grid.width + 2 * border.width + 2 * shadow,
            grid.height + 3 * border.height + candidateColorWellSize().height + 2 * shadow};
}

Point CLVColorPickView::colorWellPoint() const
{
    const Rect active = activeRect();
    const Size border = colorsBoxBorder();
    return {active.origin.x + border.width + 32, active.origin.y + border.height - 4};
}

Point CLVColorPickView::colorsDrawPoint() const
{
    const Rect active = activeRect();
    const Size border = colorsBoxBorder();
    return {active.origin.x + border.width,
            active.origin.y + colorPickImageSize().height + candidateColorWellSize().height + 2 * border.height - 10};
}

Rect CLVColorPickView::pickColorRect() const
{
    const Point colors = colorsDrawPoint();
    const Size grid = colorPickImageSize();
    // Adds back the 10 that colorsDrawPoint took off for one box, then goes down by the grid's
    // height. With two rows and an active origin at y = 4, the draw point is 4 + 20 + 24 + 36 - 10
    // = 74 and the grid starts at 74 + 10 - 20 = 64. Both fixed tens have to agree with each other
    // and with the box height.
    return {colors.x, colors.y + 10 - grid.height, grid.width, grid.height};
}

QString CLVColorPickView::colorListName() const
{
    return colorListName_;
}

void CLVColorPickView::initNothingPickRect()
{
    const Point well = colorWellPoint();
    // Leaves a gap of 16 to the well and lines up with its top: for a well at (66, 18), x is 66 -
    // 31 = 35 and y is 18 + 24 - 15 = 27.
    nothingPickRect_ = Rect(well.x - 15 - 16, well.y + candidateColorWellSize().height - 15, 15, 15);
}

QString CLVColorPickView::candidateColorPickKey() const
{
    // A palette opened with a marked key but not allowed to choose nothing hands back the plain
    // key.
    if (nothingPickChosen())
        return nothingColorKey(candidateColorPickKey_);
    return candidateColorPickKey_;
}

bool CLVColorPickView::nothingPickChosen() const
{
    return nothingPick_allow() && nothingPick();
}

void CLVColorPickView::pickColorWithPoint(Point point)
{
    candidateColorPickKey_ = CLVPickMenuView::pickColorWithPoint(point, pickColorRect());
    update();
}

bool CLVColorPickView::updateColorPickWithEvent(const PickPaletteEvent &event)
{
    const Point point = event.location;
    switch (event.type) {
    case PickPaletteEventType::LeftMouseUp:
    // Releases and drags are ignored, so letting go of the button after the hold that opened the
    // palette does not close it.
    case PickPaletteEventType::LeftMouseDragged:
        return false;
    case PickPaletteEventType::LeftMouseDown:
        if (!rectContainsPoint(activeRect(), point))
            return true;
        if (rectContainsPoint(pickColorRect(), point)) {
            pickColorWithPoint(point);
        } else if (rectContainsPoint(nothingPickRect_, point)) {
            if (nothingPick_allow()) {
                setNothingPick(!nothingPick());
                update();
            }
        } else if (rectContainsPoint(pickPaletteButtonRect(), point)) {
            applicationTarget().performToolbarAction(QLatin1String(kFocusStylePaletteAction), nullptr);
        }
        // A double click ends tracking wherever it lands inside the palette, but only after the
        // press itself was handled, so a colour under it is already the candidate.
        return event.clickCount >= 2;
    case PickPaletteEventType::MouseMoved:
        break;
    }
    // The margin is 6 on every side, and as y runs upwards the extra height adds 24 at the top: an
    // active rectangle from y = 4 to 104 lets the pointer range from -2 to 134.
    Rect stray = rectInset(activeRect(), -kColorPickStrayMargin, -kColorPickStrayMargin);
    stray.size.height += kColorPickStrayAbove;
    return !rectContainsPoint(stray, point);
}

void CLVColorPickView::drawPickView(QPainter &painter)
{
    menuBackgroundDraw(painter);
    const QString &outlined = candidateColorPickKey_.isEmpty() ? colorPickKey_ : candidateColorPickKey_;
    drawPickColorsAtPoint(painter, colorsDrawPoint(), colorListName_, outlined);
    drawColorWellAtPoint(painter, colorWellPoint());
}

void CLVColorPickView::drawColorWellAtPoint(QPainter &painter, Point point) const
{
    const Size well = candidateColorWellSize();
    const double x = point.x;
    const double y = point.y;
    const double w = well.width;
    const double h = well.height;
    const bool nothing = nothingPickChosen();
    painter.save();
    if (nothing && h > 0) {
        // A well 24 high gives three rows of cells 8 high. Columns start one point left of the
        // well and the last is cut at its right edge: at 64 wide, eight cells reach x + 63 and a
        // ninth is 1 wide. Changing the first colour from row to row makes the checkerboard.
        const double cell = h / 3;
        const QColor checkerB = pickNamedColor(widgetTheme(this), "CLV_Tool_Button_Checker_B", QColor(200, 200, 200));
        const QColor checkerA = pickNamedColor(widgetTheme(this), "CLV_Tool_Button_Checker_A", Qt::white);
        bool rowStartsWithB = true;
        for (double rowY = y; rowY < y + h; rowY += cell) {
            const double rowHeight = std::min(cell, y + h - rowY);
            bool useB = rowStartsWithB;
            double columnEnd = x - 1;
            for (double columnX = x - 1; columnEnd < x + w; columnX += cell) {
                columnEnd = std::min(columnX + cell, x + w);
                painter.fillRect(QRectF(columnX, rowY, columnEnd - columnX, rowHeight), useB ? checkerB : checkerA);
                useB = !useB;
            }
            rowStartsWithB = !rowStartsWithB;
        }
    }
    QPainterPath outline;
    outline.addRoundedRect(QRectF(x, y, w, h), 4, 4);
    if (nothing) {
        QPen pen(Qt::gray, 2);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(outline, pen);
    } else {
        const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName_);
        painter.fillPath(outline, pickQColor(list ? list->colorWithKey(candidateColorPickKey_) : std::nullopt));
        // The stroke of 5 goes down first and the stroke of 3 over it on the same path, which
        // leaves 1 point of the outer colour on each side of the inner line.
        QPen outer(pickNamedColor(widgetTheme(this), "CLV_Handle_Outline", Qt::white), 5);
        outer.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(outline, outer);
        QPen inner(Qt::lightGray, 3);
        inner.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(outline, inner);
    }
    painter.restore();
}

} // namespace velloran
