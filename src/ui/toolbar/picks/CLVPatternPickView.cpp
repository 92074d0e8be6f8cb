/*
 * Lays out, paints and handles clicks for a popup that edits a pattern specifier, a string list
 * holding the pattern, its two colours and a "nothing" marker. Set-up counts rows from the colour
 * lists, sizes the popup from those counts, then places the button and the check box. From then on
 * painting and hit testing share the same draw points and rectangles, so what is seen is what is
 * hit. A click becomes a colour-list key, the key is worked into the shown specifier, and the
 * result is stored as the current pick for the next repaint. The opening specifier is kept beside
 * it, unchanged.
 */
#include "ui/toolbar/picks/CLVPatternPickView.h"

#include "foundation/WordCodes.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ToolbarPatternColorLists.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/picks/PatternTileDrawing.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Used both to test whether the palette command is available and to send the request on a click,
// so the two cannot drift apart.
constexpr char kFocusPatternPaletteAction[] = "focusCLVPatternAction:";
constexpr double kPatternPickStrayMargin = 6;
constexpr double kPatternPickStrayAbove = 24;
// The "Other" button's height above the box to apply, and its x.
constexpr double kPatternPickButtonX = 260;
constexpr double kPatternPickButtonRaise = 12;
constexpr double kPatternNothingBoxSide = 15;
constexpr double kPatternNothingBoxGap = 31;
// Six rows of checkers fill the box to apply.
constexpr double kNothingCheckerSide = CLVPatternPickView::kSelectedPatternHeight / 6;

// Both strokes follow the same path. The 5 wide one goes first, so the 3 wide accent on top leaves
// 1 unit of it showing on either side; in the reverse order the accent would be hidden.
void strokeSelectionOutline(QPainter &painter, const UserInterfaceTheme &theme, const QRectF &rect)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    QPen outer(pickNamedColor(theme, "CLV_Handle_Outline", Qt::white), 5);
    outer.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outer);
    painter.drawRect(rect);
    QPen inner(pickAccentColor(theme), 3);
    inner.setJoinStyle(Qt::RoundJoin);
    painter.setPen(inner);
    painter.drawRect(rect);
    painter.restore();
}

} // namespace

// Set-up runs inside this constructor, where virtual calls reach no further than this class. A
// subclass with its own box sizes or lists therefore has to use the deferred constructor and call
// setUpPalette from its own body.
CLVPatternPickView::CLVPatternPickView(QPointF topLeft, QWidget *documentWindow, const QString &colorListName,
                                       const QStringList &specifier, SharedToolbarPalette *application)
    : CLVPatternPickView(documentWindow, colorListName, specifier, application, DeferredSetUp{})
{
    setUpPalette(topLeft);
}

CLVPatternPickView::CLVPatternPickView(QWidget *documentWindow, const QString &colorListName, const QStringList &specifier,
                                       SharedToolbarPalette *application, DeferredSetUp)
    : CLVPickMenuView(documentWindow, application), colorListName_(colorListName), originalSpecifier_(specifier)
{
    // The check box follows the opening specifier without counting as a pick: currentSpecifier_
    // stays empty, so currentPatternSpecifier still returns an empty list.
    setNothingPick(CLVPatternPickToolbarView::nothingPick(specifier));
}

CLVPatternPickView::~CLVPatternPickView() = default;

// The steps depend on each other: the size comes from the row counts, the button's frame is
// converted with the widget's final height, and the nothing box is placed from a draw point that
// also needs the colour rows.
void CLVPatternPickView::setUpPalette(QPointF topLeft)
{
    countBoxes();
    const Size size = viewWithShadowSize();
    // The caller gives the corner of the visible palette, while the widget also holds the shadow
    // margin, so the widget starts one shadow width further left and up.
    const double shadow = shadowWidth();
    // Screen y grows downwards here: the corner is the top of the visible palette.
    const QRectF proposed(topLeft.x() - shadow, topLeft.y() - shadow, size.width, size.height);
    setGeometry(adjustPositionForWindow(proposed).toRect());
    initPickPaletteButton(QLatin1String(kFocusPatternPaletteAction));
    initNothingPickRect();
}

// Must run before any size or draw point is asked for, since these multiply by the stored row
// counts. The counts are not refreshed later, whereas the lists are fetched again at each paint
// and click.
void CLVPatternPickView::countBoxes()
{
    initPatternBoxArray();
    const std::shared_ptr<const CLVColorList> colors = savedColorListNamed(colorListName_);
    const Index colorCount = colors ? colors->count() : 0;
    // Rounds up so that a partly filled last row still gets its space: 250 colours give (250 + 15)
    // / 16 = 16 rows, and a missing or empty list gives 0.
    mColorsDown_ = (colorCount + kColorsAcross - 1) / kColorsAcross;
    const Index patternCount = patternColorList() ? patternColorList()->count() : 0;
    mPatternsDown_ = nPatternsAcross_ > 0 ? (patternCount + nPatternsAcross_ - 1) / nPatternsAcross_ : 0;
}

std::shared_ptr<const CLVColorList> CLVPatternPickView::patternColorList() const
{
    return nuPatternToolbarColorList();
}

QImage CLVPatternPickView::patternImageWithSpecArray(const QStringList &specifier) const
{
    return CLVPatternPickToolbarView::patternImageFromSpecifierArray(specifier, colorListName_);
}

// An empty specifier is returned as it is, even when the nothing state is asked for, so the result
// never consists of the marker alone. Removal takes out repeated markers too, while appending
// happens just when none was detected.
QStringList CLVPatternPickView::buildPatternSpecifier(const QStringList &specifier, bool nothingPick)
{
    if (specifier.isEmpty() || CLVPatternPickToolbarView::nothingPick(specifier) == nothingPick)
        return specifier;
    QStringList built = specifier;
    if (nothingPick)
        built.append(QString::fromLatin1(kNothingColorMarker));
    else
        built.removeAll(QLatin1String(kNothingColorMarker));
    return built;
}

QStringList CLVPatternPickView::currentPatternSpecifier() const
{
    return currentSpecifier_.isEmpty() ? QStringList() : buildPatternSpecifier(currentSpecifier_, nothingPick());
}

// The check box state is taken from the new specifier each time, which keeps the marker and the
// box in step after every kind of pick. It does not repaint; the pick methods call update()
// themselves.
void CLVPatternPickView::setCurrentPatternSpecifier(const QStringList &specifier)
{
    currentSpecifier_ = specifier;
    setNothingPick(CLVPatternPickToolbarView::nothingPick(specifier));
}

// Returns a reference to a member, so a caller holding it sees the content change after the next
// setCurrentPatternSpecifier.
const QStringList &CLVPatternPickView::shownPatternSpecifier() const
{
    return currentSpecifier_.isEmpty() ? originalSpecifier_ : currentSpecifier_;
}

// --- geometry ---------------------------------------------------------------------------------

Size CLVPatternPickView::colorPickImageSize() const
{
    const Size box = individualColorBoxSize();
    return {box.width * double(kColorsAcross), box.height * double(mColorsDown_)};
}

Size CLVPatternPickView::patternPickImageSize() const
{
    const Size box = individualPatternBoxSize();
    return {box.width * double(nPatternsAcross_), box.height * double(mPatternsDown_)};
}

// With 256 colours and 3 rows of patterns, the width is max(288, 2 × 128 + 22) + 44 + 8 = 340 and
// the height is 8 + 45 + 96 + 128 + 72 = 349.
Size CLVPatternPickView::viewWithShadowSize() const
{
    const Size colors = colorPickImageSize();
    const Size patterns = patternPickImageSize();
    const Size border = colorsBoxBorder();
    const double shadow = shadowWidth();
    return {std::max(patterns.width, 2 * colors.width + border.width) + 2 * border.width + 2 * shadow,
            2 * shadow + kSelectedPatternHeight + 3 * border.height + colors.height + patterns.height};
}

// A draw point is the lower left corner of the grid's top row, not of the whole grid, because the
// drawing loops step downwards from it. With 16 colour rows this is (26, 148).
Point CLVPatternPickView::blackPatternColorsDrawPoint() const
{
    const Rect active = activeRect();
    const Size border = colorsBoxBorder();
    return {active.origin.x + border.width, active.origin.y + colorPickImageSize().height + border.height / 2};
}

Point CLVPatternPickView::whitePatternColorsDrawPoint() const
{
    const Point black = blackPatternColorsDrawPoint();
    return {black.x + colorPickImageSize().width + colorsBoxBorder().width, black.y};
}

Point CLVPatternPickView::currentSelectedPatternDrawPoint() const
{
    const Point black = blackPatternColorsDrawPoint();
    return {black.x + 75, black.y + colorsBoxBorder().height + 8};
}

// Hp is added here and taken off again in patternRect, so extra pattern rows push the top row up
// while the grid's bottom edge stays put, at y = 257 with 16 colour rows.
Point CLVPatternPickView::patternsDrawPoint() const
{
    const Rect active = activeRect();
    const Size border = colorsBoxBorder();
    return {active.origin.x + border.width, active.origin.y + patternPickImageSize().height + colorPickImageSize().height
                                                + 2.5 * border.height + kSelectedPatternHeight - individualPatternBoxSize().height};
}

Rect CLVPatternPickView::patternRect() const
{
    const Point grid = patternsDrawPoint();
    const Size patterns = patternPickImageSize();
    return {grid.x, grid.y + individualPatternBoxSize().height - patterns.height, patterns.width, patterns.height};
}

// Turns the draw point into the rectangle of the whole grid: one cell up to reach the top edge,
// then the full height down. With 16 rows, 148 + 8 − 128 = 28, so the grid covers y from 28 to
// 156.
Rect CLVPatternPickView::blackColorRect() const
{
    const Point grid = blackPatternColorsDrawPoint();
    const Size colors = colorPickImageSize();
    return {grid.x, grid.y + individualColorBoxSize().height - colors.height, colors.width, colors.height};
}

Rect CLVPatternPickView::whiteColorRect() const
{
    const Point grid = whitePatternColorsDrawPoint();
    const Size colors = colorPickImageSize();
    return {grid.x, grid.y + individualColorBoxSize().height - colors.height, colors.width, colors.height};
}

Point CLVPatternPickView::pickPaletteButtonPoint() const
{
    // Beside the box to apply, whatever the colour list's length (260, 200 for 256 colours).
    return {kPatternPickButtonX, currentSelectedPatternDrawPoint().y + kPatternPickButtonRaise};
}

void CLVPatternPickView::initNothingPickRect()
{
    const Point box = currentSelectedPatternDrawPoint();
    nothingPickRect_ = Rect(box.x - kPatternNothingBoxGap, box.y + kSelectedPatternHeight - kPatternNothingBoxSide,
                            kPatternNothingBoxSide, kPatternNothingBoxSide);
}

// --- picking ----------------------------------------------------------------------------------

QString CLVPatternPickView::patternKeyWithPoint(Point point) const
{
    const std::shared_ptr<const CLVColorList> list = patternColorList();
    const Rect rect = patternRect();
    const Size box = individualPatternBoxSize();
    if (!list || !(box.width > 0) || !(box.height > 0))
        return {};
    // Rows count from the top.
    const double column = std::floor((point.x - rect.origin.x) / box.width);
    // Measured down from the top edge, since y grows upwards. In a grid 72 high, a point 50 to the
    // right and 30 above the bottom gives column 2 and row floor(42 / 24) = 1, thus index 14.
    const double row = std::floor((rect.size.height - (point.y - rect.origin.y)) / box.height);
    // The negated comparisons also turn away NaN, and the column test stops a point right of the
    // grid from wrapping into the next row. The range is checked while the index is still a
    // double, before the cast.
    if (!(column >= 0) || !(row >= 0) || column >= double(nPatternsAcross_))
        return {};
    const double index = column + row * double(nPatternsAcross_);
    if (!(index < double(list->count())))
        return {};
    return list->allKeys()[static_cast<qsizetype>(index)];
}

// Builds on the shown specifier, not the opening one, so successive clicks add up: a pattern
// picked first keeps its place while a colour is picked next.
void CLVPatternPickView::pickPatternWithPoint(Point point)
{
    const QString key = patternKeyWithPoint(point);
    if (key.isEmpty())
        return;
    setCurrentPatternSpecifier(CLVPatternPickToolbarView::updatePatternSpecifierWithPatternColorKey(shownPatternSpecifier(), key, colorListName_));
    update();
}

// The key is empty here just when the colour list is missing or has no entries; a blank cell at
// the end of the grid yields the first colour instead.
void CLVPatternPickView::pickBlackColorWithPoint(Point point)
{
    const QString key = pickColorWithPoint(point, blackColorRect());
    if (key.isEmpty())
        return;
    setCurrentPatternSpecifier(CLVPatternPickToolbarView::updatePatternSpecifierWithBlackColorKey(shownPatternSpecifier(), key, colorListName_));
    update();
}

void CLVPatternPickView::pickWhiteColorWithPoint(Point point)
{
    const QString key = pickColorWithPoint(point, whiteColorRect());
    if (key.isEmpty())
        return;
    setCurrentPatternSpecifier(CLVPatternPickToolbarView::updatePatternSpecifierWithWhiteColorKey(shownPatternSpecifier(), key, colorListName_));
    update();
}

// Flips the marker on the shown specifier, which turns the opening specifier into a pick if none
// was made yet. With no specifier at all there is nothing to mark, and the box keeps its state.
void CLVPatternPickView::toggleNothingPick()
{
    const QStringList toggled = buildPatternSpecifier(shownPatternSpecifier(), !nothingPick());
    if (toggled.isEmpty())
        return;
    setCurrentPatternSpecifier(toggled);
    update();
}

void CLVPatternPickView::patternPaletteButtonAction()
{
    applicationTarget().performToolbarAction(QLatin1String(kFocusPatternPaletteAction), nullptr);
}

bool CLVPatternPickView::pointerStrayed(Point point) const
{
    Rect stray = rectInset(activeRect(), -kPatternPickStrayMargin, -kPatternPickStrayMargin);
    // Height grows away from the origin, and y points up, so the extra slack lands above the
    // palette.
    stray.size.height += kPatternPickStrayAbove;
    return !rectContainsPoint(stray, point);
}

// Picks happen on the press alone. Releases and drags neither pick nor close, so dragging out of
// the palette leaves it open, while a plain move past the slack ends the loop.
bool CLVPatternPickView::updatePatternPickWithEvent(const PickPaletteEvent &event)
{
    const Point point = event.location;
    switch (event.type) {
    case PickPaletteEventType::LeftMouseUp:
    case PickPaletteEventType::LeftMouseDragged:
        return false;
    case PickPaletteEventType::LeftMouseDown:
        // The shadow margin counts as outside: a press there closes the palette without picking.
        if (!rectContainsPoint(activeRect(), point))
            return true;
        if (rectContainsPoint(patternRect(), point))
            pickPatternWithPoint(point);
        else if (rectContainsPoint(blackColorRect(), point))
            pickBlackColorWithPoint(point);
        else if (rectContainsPoint(whiteColorRect(), point))
            pickWhiteColorWithPoint(point);
        else if (rectContainsPoint(nothingPickRect_, point))
            toggleNothingPick();
        else if (rectContainsPoint(pickPaletteButtonRect(), point))
            patternPaletteButtonAction();
        // The second press of a double click goes through the hit tests first and then ends the
        // loop, so its pick is stored before closing.
        return event.clickCount > 1;
    case PickPaletteEventType::MouseMoved:
        break;
    }
    return pointerStrayed(point);
}

// --- drawing ----------------------------------------------------------------------------------

void CLVPatternPickView::drawPickView(QPainter &painter)
{
    menuBackgroundDraw(painter);
    drawPatternsAtPoint(painter, patternsDrawPoint());
    const QStringList &shown = shownPatternSpecifier();
    drawPickColorsAtPoint(painter, blackPatternColorsDrawPoint(), colorListName_,
                          CLVPatternPickToolbarView::blackColorKeyWithSpecifierArray(shown, colorListName_));
    drawPickColorsAtPoint(painter, whitePatternColorsDrawPoint(), colorListName_,
                          CLVPatternPickToolbarView::whiteColorKeyWithSpecifierArray(shown, colorListName_));
    drawSpecifiedPattern(painter, shown, currentSelectedPatternDrawPoint());
}

// Expects the lower left corner of the top row. The row and column come from dividing by
// nPatternsAcross_, so an override of initPatternBoxArray has to leave it above zero while the
// list has entries.
void CLVPatternPickView::drawPatternsAtPoint(QPainter &painter, Point point) const
{
    const Size box = individualPatternBoxSize();
    const Size whole = patternPickImageSize();
    drawPickBoxShadowWithRect(painter, Rect(point.x, point.y - whole.height + box.height, whole.width, whole.height));
    drawNothingPickBox(painter);
    const std::shared_ptr<const CLVColorList> list = patternColorList();
    if (!list)
        return;
    painter.save();
    painter.setPen(QPen(Qt::gray, 1));
    for (Index index = 0; index < list->count(); ++index) {
        const Index row = index / nPatternsAcross_;
        const Index column = index % nPatternsAcross_;
        const QRectF cell(point.x + double(column) * box.width, point.y - double(row) * box.height, box.width, box.height);
        fillRectWithPatternTile(painter, cell, *list->patternImageWithKey(list->allKeys()[index]), true);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell);
    }
    painter.restore();
    // Comes after all the cells, as a neighbour drawn later would paint over part of the outline.
    highlightSelectedPatternCell(painter, point);
}

// A specifier whose pattern is not in this list gets no outline. The cell is found with the same
// division as in the drawing loop: index 14 at 12 across is row 1, column 2.
void CLVPatternPickView::highlightSelectedPatternCell(QPainter &painter, Point point) const
{
    const std::shared_ptr<const CLVColorList> list = patternColorList();
    const Index index = list ? list->indexOfKey(CLVPatternPickToolbarView::patternColorKeyWithSpecifierArray(shownPatternSpecifier()))
                             : kNotFound;
    if (index == kNotFound)
        return;
    const Size box = individualPatternBoxSize();
    const QRectF cell(point.x + double(index % nPatternsAcross_) * box.width, point.y - double(index / nPatternsAcross_) * box.height,
                      box.width, box.height);
    strokeSelectionOutline(painter, widgetTheme(this), cell.adjusted(0.5, 0.5, -0.5, -0.5));
}

void CLVPatternPickView::drawSpecifiedPattern(QPainter &painter, const QStringList &specifier, Point point) const
{
    const Rect rect(point, currentSelectedPatternSize());
    drawPickBoxShadowWithRect(painter, rect);
    drawNothingPickBox(painter);
    const QRectF box = toQRectF(rect);
    // The check box state decides, not the specifier passed in: in the nothing state the
    // checkerboard replaces the tile, and the tile image is not built.
    if (nothingPick())
        fillRectWithNothingCheckerboard(painter, widgetTheme(this), box, kNothingCheckerSide);
    else
        fillRectWithPatternTile(painter, box, patternImageWithSpecArray(specifier), true);
    strokeSelectionOutline(painter, widgetTheme(this), box);
}

} // namespace velloran
