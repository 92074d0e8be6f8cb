/*
 * Lays out, draws and runs the palette that edits a gradient specifier. Positions are worked out
 * from the active rect and the two row counts, so the constructor sets those counts before it asks
 * for a size. Drawing and hit testing start from the same draw points, and moving one moves both.
 * A mouse event enters at updateGradientPickWithEvent, which hands the point to a pick method;
 * that stores a new current specifier and asks for a repaint, and drawPickView then paints from
 * specifierUnderChoice. The gradient cells come from one image cache shared by the whole process.
 */
#include "ui/toolbar/picks/CLVGradientPickView.h"

#include "attributes/CLVGradientFill.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/picks/GradientSwatchDrawing.h"
#include "ui/panels/picks/PickPaletteColors.h"
#include "ui/panels/toolbar/SharedToolbarPalettes.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kFocusGradientFillPaletteAction[] = "focusGradientFillAction:";
// The pointer may stray this far outside the palette, and 24 points more above it (towards the
// toolbar button it came from), before the palette closes.
constexpr double kGradientPickStrayMargin = 6;
constexpr double kGradientPickStrayAbove = 24;
constexpr double kGradientPickCheckerRows = 6;

// images[i] belongs to source[i]. The copy of the list is what tells whether the images still fit
// the gradients asked for.
struct GradientImageCache {
    std::vector<PlistDictionary> source;
    std::vector<QImage> images;
};

// There is a single cache, so the images of only one gradient list are held at a time.
GradientImageCache &gradientImageCache()
{
    static GradientImageCache cache;
    return cache;
}

QImage gradientPickCellImage(const PlistDictionary &dictionary)
{
    const Size box = CLVGradientPickView::individualGradientBoxSize();
    QImage image(int(box.width), int(box.height), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so they are cleared before the antialiased drawing blends
    // with them.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Flipped about the image's centre, as the canvas shows the gradient.
    painter.translate(0, box.height);
    // A drawing y lands at box.height - y: with a height of 28, y = 0 goes to the bottom edge of
    // the image and y = 28 to the top.
    painter.scale(1, -1);
    const QRectF cell(0, 0, box.width, box.height);
    drawGradientSwatch(painter, cell, CLVGradientFill(dictionary));
    // The cells are kept once for every palette of the process, so they frame in the factory
    // theme's colour.
    painter.setPen(QPen(pickNamedColor(UserInterfaceTheme(), "CLV_Icon_DarkGray", QColor(64, 64, 64)), 2));
    painter.setBrush(Qt::NoBrush);
    // The pen is 2 wide and centred on the image's edge, so its outer half is cut off and a frame
    // 1 pixel wide remains.
    painter.drawRect(cell);
    return image;
}

// Strokes the same path twice, 5 wide and then 3 wide on top, which leaves 1 point of the outline
// colour on either side of the accent colour. The order matters, since the wide stroke would cover
// the narrow one. The painter's pen and brush stay changed, so callers save and restore around it.
void strokeGradientPickOutline(QPainter &painter, const UserInterfaceTheme &theme, const QRectF &rect)
{
    QPen outer(pickNamedColor(theme, "CLV_Handle_Outline", Qt::white), 5);
    outer.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outer);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    QPen inner(pickAccentColor(theme), 3);
    inner.setJoinStyle(Qt::RoundJoin);
    painter.setPen(inner);
    painter.drawRect(rect);
}

// Rounds up, so a partly filled row counts: 13 gradients at 6 across give (13 + 5) / 6 = 3 rows,
// and none give 5 / 6 = 0. The divisor across must not be 0.
Index gradientPickRowsFor(Index count, Index across)
{
    return (count + across - 1) / across;
}

} // namespace

// The returned reference points into the shared cache. A later call with a different list replaces
// the images behind it, so use it at once and do not keep it.
const std::vector<QImage> &CLVGradientPickView::gradientImages(const std::vector<PlistDictionary> &gradients)
{
    GradientImageCache &cache = gradientImageCache();
    // The lists are compared by value, so palettes with equal lists share the images. One changed,
    // added or moved entry makes all of them anew.
    if (cache.source != gradients) {
        cache.images.clear();
        cache.images.reserve(gradients.size());
        for (const PlistDictionary &dictionary : gradients)
            cache.images.push_back(gradientPickCellImage(dictionary));
        cache.source = gradients;
    }
    return cache.images;
}

// The virtual methods called in here resolve to this class's versions, so a class derived from
// this one cannot change the opening size or the nothing box by overriding them.
CLVGradientPickView::CLVGradientPickView(QPointF topLeft, QWidget *documentWindow, const QString &colorListName,
                                         const GradientSpecifier &specifier, std::vector<PlistDictionary> gradients,
                                         SharedToolbarPalette *application)
    : CLVPickMenuView(documentWindow, application), colorListName_(colorListName), gradientDicts_(std::move(gradients)),
      originalSpecifier_(specifier)
{
    setNothingPick(CLVGradientPickToolbarView::nothingPick(specifier));
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(colorListName_);
    // A missing list counts as an empty one and gives no colour rows. With 40 colours it is (40 +
    // 15) / 16 = 3 rows.
    mColorsDown_ = gradientPickRowsFor(list ? list->count() : 0, kColorsAcross);
    // The count comes from the member because the parameter has already been moved from.
    mGradientsDown_ = gradientPickRowsFor(Index(gradientDicts_.size()), kGradientsAcross);

    // Both row counts enter the height, so they must be set before this call.
    const Size size = viewWithShadowSize();
    // The view is larger than the visible palette by one shadow width on each side. Shifting it
    // left and up by that width puts the palette's own corner, not the shadow's, on topLeft.
    const double shadow = shadowWidth();
    // Screen y grows downwards here: the corner is the top of the visible palette.
    const QRectF proposed(topLeft.x() - shadow, topLeft.y() - shadow, size.width, size.height);
    setGeometry(adjustPositionForWindow(proposed).toRect());
    initPickPaletteButton(QLatin1String(kFocusGradientFillPaletteAction));
    // This rect is stored, while the other areas are worked out at each use. It depends on the
    // number of colour rows and so has to come after them.
    initNothingPickRect();
}

Size CLVGradientPickView::colorPickImageSize() const
{
    const Size box = individualColorBoxSize();
    return {box.width * double(kColorsAcross), box.height * double(mColorsDown_)};
}

Size CLVGradientPickView::gradientPickImageSize() const
{
    const Size box = individualGradientBoxSize();
    return {box.width * double(kGradientsAcross), box.height * double(mGradientsDown_)};
}

// The two colour grids with a border between them, 2 * 128 + 22 = 278, are wider than the six
// gradient cells, 264, and so decide the width.
Size CLVGradientPickView::viewWithShadowSize() const
{
    const Size colors = colorPickImageSize();
    const Size gradients = gradientPickImageSize();
    const Size border = colorsBoxBorder();
    const double shadow = shadowWidth();
    return {std::max(gradients.width, 2 * colors.width + border.width) + 2 * border.width + 2 * shadow,
            gradients.height + colors.height + 3 * border.height + currentSelectedGradientSize().height + 2 * shadow};
}

// The draw point is the lower-left corner of the top-left cell, because rows run downwards from
// it. With an active origin y of 4 and 3 colour rows it is 4 + 24 + 16 = 44, and the grid spans 28
// to 52.
Point CLVGradientPickView::startGradientColorsDrawPoint() const
{
    const Rect active = activeRect();
    return {active.origin.x + colorsBoxBorder().width, active.origin.y + colorPickImageSize().height + 16};
}

Point CLVGradientPickView::endGradientColorsDrawPoint() const
{
    const Point start = startGradientColorsDrawPoint();
    return {start.x + colorPickImageSize().width + colorsBoxBorder().width, start.y};
}

// Hangs on the start colours' draw point, so each further colour row lifts the swatch, and the
// nothing box placed from it, by 8 points.
Point CLVGradientPickView::currentSelectedGradientDrawPoint() const
{
    const Point start = startGradientColorsDrawPoint();
    return {start.x + 75, start.y + colorsBoxBorder().height + 8};
}

Point CLVGradientPickView::gradientsDrawPoint() const
{
    const Rect active = activeRect();
    const Size border = colorsBoxBorder();
    return {active.origin.x + border.width,
            active.origin.y + gradientPickImageSize().height + colorPickImageSize().height + 2.5 * border.height
                + currentSelectedGradientSize().height - individualGradientBoxSize().height};
}

// One cell height above the draw point is the grid's upper edge, and the grid height below that is
// its origin. With 2 colour rows, 3 gradient rows and an active origin y of 4, the draw point is
// at 201 and the origin at 201 + 28 - 84 = 145.
Rect CLVGradientPickView::gradientRect() const
{
    const Point point = gradientsDrawPoint();
    const Size grid = gradientPickImageSize();
    return {point.x, point.y + individualGradientBoxSize().height - grid.height, grid.width, grid.height};
}

Rect CLVGradientPickView::startColorRect() const
{
    const Point point = startGradientColorsDrawPoint();
    const Size grid = colorPickImageSize();
    return {point.x, point.y + individualColorBoxSize().height - grid.height, grid.width, grid.height};
}

Rect CLVGradientPickView::endColorRect() const
{
    const Point point = endGradientColorsDrawPoint();
    const Size grid = colorPickImageSize();
    return {point.x, point.y + individualColorBoxSize().height - grid.height, grid.width, grid.height};
}

QString CLVGradientPickView::colorListName() const
{
    return colorListName_;
}

// The box's upper edge is level with the swatch's, and 31 - 15 = 16 points lie between the box and
// the swatch.
void CLVGradientPickView::initNothingPickRect()
{
    const Point swatch = currentSelectedGradientDrawPoint();
    nothingPickRect_ = Rect(swatch.x - 31, swatch.y + currentSelectedGradientSize().height - 15, 15, 15);
}

// Changes to the specifier go through here so that the nothing flag, which drawing and the check
// box read, follows the marker in it.
void CLVGradientPickView::setCurrentGradientSpecifier(const GradientSpecifier &specifier)
{
    currentSpecifier_ = specifier;
    setNothingPick(CLVGradientPickToolbarView::nothingPick(specifier));
}

// An empty current specifier means no change yet, so an update that yields an empty one falls back
// to the opening specifier. The result refers to a member and is not a copy.
const GradientSpecifier &CLVGradientPickView::specifierUnderChoice() const
{
    return currentSpecifier_.isEmpty() ? originalSpecifier_ : currentSpecifier_;
}

// A result of 0 may mean the first cell or no match at all. For an empty gradient list it is no
// valid index, so callers test for that first.
Index CLVGradientPickView::selectedGradientIndex() const
{
    const std::optional<PlistDictionary> dictionary =
        CLVGradientPickToolbarView::gradientDictionaryWithSpecifierArray(specifierUnderChoice());
    if (!dictionary)
        return 0;
    for (std::size_t i = 0; i < gradientDicts_.size(); ++i) {
        if (gradientPropertyListsMatch(gradientDicts_[i], *dictionary))
            return Index(i);
    }
    return 0;
}

void CLVGradientPickView::pickGradientWithPoint(Point point)
{
    const Rect rect = gradientRect();
    const Size box = individualGradientBoxSize();
    const auto column = Index((point.x - rect.origin.x) / box.width);
    // Rows count from the top while y grows upwards, hence the subtraction. In a grid 56 high, a
    // point 50 right of and 10 above the origin gives column 50 / 44 = 1 and row 46 / 28 = 1, so
    // index 7.
    const auto row = Index((rect.size.height - (point.y - rect.origin.y)) / box.height);
    const Index index = row * kGradientsAcross + column;
    // A point on the right edge gives column 6, which would otherwise select the first cell of the
    // next row. The index test covers the empty end of a short last row and the grid's lower edge.
    if (column < 0 || column >= kGradientsAcross || row < 0 || index >= Index(gradientDicts_.size()))
        return;
    setCurrentGradientSpecifier(CLVGradientPickToolbarView::updateGradientSpecifierWithGradientDictionary(specifierUnderChoice(),
                                                                                                      gradientDicts_[index], colorListName_));
    update();
}

// Both colour grids show the same list, so the rect passed on is what ties the point to the start
// colour.
void CLVGradientPickView::pickStartColorWithPoint(Point point)
{
    const QString key = pickColorWithPoint(point, startColorRect());
    setCurrentGradientSpecifier(CLVGradientPickToolbarView::updateGradientSpecifierWithStartColorKey(specifierUnderChoice(), key, colorListName_));
    update();
}

void CLVGradientPickView::pickEndColorWithPoint(Point point)
{
    const QString key = pickColorWithPoint(point, endColorRect());
    setCurrentGradientSpecifier(CLVGradientPickToolbarView::updateGradientSpecifierWithEndColorKey(specifierUnderChoice(), key, colorListName_));
    update();
}

bool CLVGradientPickView::updateGradientPickWithEvent(const PickPaletteEvent &event)
{
    const Point point = event.location;
    switch (event.type) {
    // Releases and drags neither pick nor close, even outside the palette; only presses and plain
    // moves can end the loop.
    case PickPaletteEventType::LeftMouseUp:
    case PickPaletteEventType::LeftMouseDragged:
        return false;
    case PickPaletteEventType::LeftMouseDown:
        if (!rectContainsPoint(activeRect(), point))
            return true;
        if (rectContainsPoint(gradientRect(), point)) {
            pickGradientWithPoint(point);
        } else if (rectContainsPoint(startColorRect(), point)) {
            pickStartColorWithPoint(point);
        } else if (rectContainsPoint(endColorRect(), point)) {
            pickEndColorWithPoint(point);
        } else if (rectContainsPoint(nothingPickRect_, point)) {
            setCurrentGradientSpecifier(
                CLVGradientPickToolbarView::updateGradientSpecifierWithNothingPick(specifierUnderChoice(), !nothingPick(), colorListName_));
            update();
        } else if (rectContainsPoint(pickPaletteButtonRect(), point)) {
            applicationTarget().performToolbarAction(QLatin1String(kFocusGradientFillPaletteAction), nullptr);
        }
        // The click has been applied by now, so a double click on a cell picks it and then closes.
        // A double click between the areas closes as well.
        return event.clickCount >= 2;
    case PickPaletteEventType::MouseMoved:
        break;
    }
    // The inset is negative and so enlarges the rect by 6 on each side. The added height goes on
    // top because y grows upwards: the pointer may be 30 points above the palette but only 6 below
    // it.
    Rect stray = rectInset(activeRect(), -kGradientPickStrayMargin, -kGradientPickStrayMargin);
    stray.size.height += kGradientPickStrayAbove;
    return !rectContainsPoint(stray, point);
}

// The background comes first because everything else is painted over it.
void CLVGradientPickView::drawPickView(QPainter &painter)
{
    menuBackgroundDraw(painter);
    drawGradientsAtPoint(painter, gradientsDrawPoint());
    const GradientSpecifier &specifier = specifierUnderChoice();
    drawPickColorsAtPoint(painter, startGradientColorsDrawPoint(), colorListName_,
                          CLVGradientPickToolbarView::startColorKeyWithSpecifierArray(specifier, colorListName_));
    drawPickColorsAtPoint(painter, endGradientColorsDrawPoint(), colorListName_,
                          CLVGradientPickToolbarView::endColorKeyWithSpecifierArray(specifier, colorListName_));
    drawSpecifiedGradient(painter, specifier, currentSelectedGradientDrawPoint());
}

void CLVGradientPickView::drawGradientsAtPoint(QPainter &painter, Point point) const
{
    drawPickBoxShadowWithRect(painter, gradientRect());
    drawNothingPickBox(painter);
    const std::vector<QImage> &images = gradientImages(gradientDicts_);
    const Size box = individualGradientBoxSize();
    painter.save();
    for (Index row = 0; row < mGradientsDown_; ++row) {
        for (Index column = 0; column < kGradientsAcross; ++column) {
            const Index index = row * kGradientsAcross + column;
            // Leaves only the column loop. Since the row count is rounded up, just the last row
            // can be short.
            if (index >= Index(images.size()))
                break;
            const QRectF cell(point.x + box.width * double(column), point.y - box.height * double(row), box.width, box.height);
            // The painter's y grows upwards: the image is drawn upright through its own flip.
            painter.save();
            // In a y-upwards system the QRectF's bottom() is the larger y, the cell's upper edge
            // on screen. The image's first line has to start there and run downwards.
            painter.translate(cell.left(), cell.bottom());
            painter.scale(1, -1);
            painter.drawImage(QRectF(0, 0, box.width, box.height), images[std::size_t(index)]);
            painter.restore();
            painter.setPen(QPen(Qt::gray, 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(cell);
        }
    }
    painter.restore();
    // Drawn after all the cells, since the outline reaches into the neighbours and their images
    // would cover it.
    highlightSelectedGradientCell(painter);
}

void CLVGradientPickView::highlightSelectedGradientCell(QPainter &painter) const
{
    if (gradientDicts_.empty())
        return;
    const Index index = selectedGradientIndex();
    const Size box = individualGradientBoxSize();
    const Point point = gradientsDrawPoint();
    const QRectF cell(point.x + box.width * double(index % kGradientsAcross), point.y - box.height * double(index / kGradientsAcross),
                      box.width, box.height);
    painter.save();
    // The path lies half a point inside the cell, so the 5 wide stroke extends 2 points beyond the
    // cell's edge.
    strokeGradientPickOutline(painter, widgetTheme(this), cell.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

void CLVGradientPickView::drawSpecifiedGradient(QPainter &painter, const GradientSpecifier &specifier, Point point) const
{
    const Size size = currentSelectedGradientSize();
    const QRectF swatch(point.x, point.y, size.width, size.height);
    drawPickBoxShadowWithRect(painter, Rect(point.x, point.y, size.width, size.height));
    drawNothingPickBox(painter);
    painter.save();
    if (nothingPick()) {
        // The swatch is 45 high, so a square measures 45 / 6 = 7.5. Across 122 points that makes
        // 16 whole squares and a strip of 2.
        const double cell = size.height / kGradientPickCheckerRows;
        const QColor checkerA = pickNamedColor(widgetTheme(this), "CLV_Tool_Button_Checker_A", Qt::white);
        const QColor checkerB = pickNamedColor(widgetTheme(this), "CLV_Tool_Button_Checker_B", QColor(200, 200, 200));
        bool rowStartsWithA = true;
        for (double y = swatch.top(); y < swatch.bottom(); y += cell) {
            bool useA = rowStartsWithA;
            for (double x = swatch.left(); x < swatch.right(); x += cell) {
                // The last square of a row or column is cut to the swatch so that the checker does
                // not run past its edge.
                const QRectF square(x, y, std::min(cell, swatch.right() - x), std::min(cell, swatch.bottom() - y));
                painter.fillRect(square, useA ? checkerA : checkerB);
                useA = !useA;
            }
            rowStartsWithA = !rowStartsWithA;
        }
    } else if (const std::optional<PlistDictionary> dictionary = CLVGradientPickToolbarView::gradientDictionaryWithSpecifierArray(specifier)) {
        CLVMutableGradientFill gradient(*dictionary);
        // The dictionary supplies the gradient, and its end colours are then replaced by those the
        // specifier gives for this colour list, so a colour pick shows in the swatch at once.
        gradient.setStartGradientColor(CLVGradientPickToolbarView::startColorWithSpecifierArray(specifier, colorListName_));
        gradient.setEndGradientColor(CLVGradientPickToolbarView::endColorWithSpecifierArray(specifier, colorListName_));
        painter.save();
        // Mirrors about the swatch's own centre, which leaves the swatch in place: for one from y
        // = 100 to 145, y = 100 maps to 145 and back. Without it the gradient would stand the
        // other way up from the grid cells.
        painter.translate(swatch.center());
        painter.scale(1, -1);
        painter.translate(-swatch.center());
        drawGradientSwatch(painter, swatch, gradient);
        painter.restore();
        strokeGradientPickOutline(painter, widgetTheme(this), swatch);
    }
    painter.restore();
}

} // namespace velloran
