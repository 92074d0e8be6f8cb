/*
 * Paints the bounds analysis, the imported drawing and the paper in one coordinate space, and
 * turns mouse drags on the paper into an offset in document points. A paint first fits drawing and
 * page tiling into the view, then draws from the density cells up to the paper's labels. Drawing
 * the paper stores the display scale and the paper rectangle, which its labels and the mouse
 * handlers read, so the mouse works against the last painted state. A drag changes the offset and
 * asks for a repaint; dxfShift turns the offset into document coordinates.
 */
#include "ui/dxfanalysis/DXFAnalysisView.h"

#include "attributes/Color.h"
#include "model/document/CLVBoundsAnalysis.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVScale.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/tools/CLVToolPanel.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The margin around the shown drawing, for the labels.
constexpr double kDensityMargin = 50;
// Sides at or below this have no proportion to fit.
constexpr double kDensityTinySide = 0.01;
// A display scale at or below this cannot be dragged with nor labelled.
constexpr double kSmallestDisplayScale = 1e-11;
// The cells are inset by half a point when both sides exceed this.
constexpr double kCellInsetSide = 2;
// Pages shown larger than this both ways are drawn inset.
constexpr double kPageInsetSide = 15;

// Components run from 0 to 1, which is why colours given in 255ths are divided first.
GraphicsColor displayP3(double red, double green, double blue, double alpha)
{
    return graphicsColorFromColor(Color::rgb(CLVSupportedColorSpace::DisplayP3, red, green, blue, alpha));
}

// The colour is converted on the first call and kept, so repaints during a drag don't convert it
// again; the other colour functions do the same.
const GraphicsColor &densityFrameColor()
{
    static const GraphicsColor color = displayP3(0.7, 0.08, 0.08, 1);
    return color;
}

const GraphicsColor &extentLabelColor()
{
    static const GraphicsColor color = displayP3(100.0 / 255, 180.0 / 255, 100.0 / 255, 1);
    return color;
}

const GraphicsColor &paperStrokeColor()
{
    static const GraphicsColor color = displayP3(0.1, 0.08, 0.8, 1);
    return color;
}

const GraphicsColor &paperFillColor()
{
    static const GraphicsColor color = displayP3(0.4, 0.4, 0.7, 0.3);
    return color;
}

const GraphicsColor &paperLabelColor()
{
    static const GraphicsColor color = displayP3(230.0 / 255, 230.0 / 255, 1, 1);
    return color;
}

QFont labelFont(int size)
{
    QFont font = QApplication::font();
    // The size is in pixels, not typographic points, so the labels keep their proportion to the
    // fixed pixel offsets they are placed with.
    font.setPixelSize(size);
    return font;
}

Size textSize(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

// Draws the text with the bottom-left of its line box at the point (y up).
void drawLabel(GraphicsContext &context, const QString &text, const QFont &font, const GraphicsColor &color, Point at)
{
    const QFontMetricsF metrics(font);
    const Size size{metrics.horizontalAdvance(text), metrics.height()};
    context.drawWithPainter(Rect{at, size}, [&](QPainter &painter) {
        // The view's flip would set the letters upside down: they are drawn in a frame of their
        // own, y down from the line's bottom.
        painter.translate(at.x, at.y);
        painter.scale(1, -1);
        painter.setFont(font);
        painter.setPen(QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha)));
        // drawText takes the baseline, and y runs down here, so the baseline goes one descent
        // above the line's bottom: with a descent of 3 it lies at y = -3.
        painter.drawText(QPointF(0, -metrics.descent()), text);
    });
}

void strokeRect(GraphicsContext &context, const Rect &rect, double lineWidth, const GraphicsColor &color)
{
    BezierPath path = BezierPath::withRect(rect);
    path.setLineWidth(lineWidth);
    context.setStrokeColor(color);
    context.strokePath(path);
}

QString cornerText(Point p)
{
    // One large coordinate is enough to shorten both: (150, 2.5) reads "x: 150.0, y: 2.5", while
    // (99.5, 2) reads "x: 99.500, y: 2.000".
    if (std::fabs(p.x) > 100 || std::fabs(p.y) > 100)
        return QStringLiteral(" (x: %1, y: %2)").arg(p.x, 0, 'f', 1).arg(p.y, 0, 'f', 1);
    return QStringLiteral(" (x: %1, y: %2)").arg(p.x, 0, 'f', 3).arg(p.y, 0, 'f', 3);
}

} // namespace

DXFAnalysisView::DXFAnalysisView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dxfAnalysisView"));
    // The hand shows over the paper as the pointer passes.
    setMouseTracking(true);
    // With the margin of 50 taken off each side, this leaves at least 260 by 200 to fit the
    // drawing into.
    setMinimumSize(360, 300);
}

DXFAnalysisView::~DXFAnalysisView() = default;

Point DXFAnalysisView::viewPoint(QPointF widgetPoint) const
{
    // This is the same flip paintEvent applies, so mouse points compare directly with the painted
    // paper rectangle: in a view 300 high, a widget y of 40 becomes 260.
    return {widgetPoint.x(), double(height()) - widgetPoint.y()};
}

Point DXFAnalysisView::dxfShift() const
{
    const Rect bounds = boundsAnalysis_ ? boundsAnalysis_->fullEnclosingBounds() : kZeroRect;
    // The offset's y runs up and the document's runs down, hence the minus. Bounds starting at
    // (100, 200) with an offset of (30, 40) give (130, 160).
    return {bounds.minX() + offset_.x, bounds.minY() - offset_.y};
}

Size DXFAnalysisView::onePageSize() const
{
    // Without print settings or a drawing scale the page is empty, so the tiling is too and the
    // fit in graphicsDensityRect rests on the drawing's bounds alone.
    if (!pInfo_ || !drawingScale_)
        return {};
    const Size page = pInfo_->pageSize();
    const double scale = drawingScale_->scaleScale();
    return {page.width * scale, page.height * scale};
}

Size DXFAnalysisView::drawingSize() const
{
    const Size page = onePageSize();
    // No pages spec counts as a single page, here and wherever the paper is drawn or labelled.
    const double across = pSpec_ ? double(pSpec_->pagesAcross()) : 1;
    const double down = pSpec_ ? double(pSpec_->pagesDown()) : 1;
    return {page.width * across, page.height * down};
}

Rect DXFAnalysisView::graphicsDensityRect() const
{
    const double g = std::max(0.0, double(width()) - 2 * kDensityMargin);
    const double k = std::max(0.0, double(height()) - 2 * kDensityMargin);
    const Point centre{kDensityMargin + g / 2, kDensityMargin + k / 2};
    const Rect bounds = boundsAnalysis_ ? boundsAnalysis_->fullEnclosingBounds() : kZeroRect;
    const Size tiling = drawingSize();
    // Each side takes the larger of tiling and drawing, so both fit at the start position. The
    // offset plays no part, so dragging the paper never rescales the view.
    const Size full{std::max(tiling.width, bounds.width()), std::max(tiling.height, bounds.height())};
    // The negated comparisons also catch NaN, which would pass a plain "<=" test. The result is an
    // empty rectangle at the centre, and no division by a zero side follows.
    if (!(full.width > kDensityTinySide) || !(full.height > kDensityTinySide) || g <= 0 || k <= 0)
        return {centre, kZeroSize};
    // The largest box of the full size's proportions that fits.
    Size box;
    if (full.width > full.height) {
        const double l = full.height / full.width;
        // Compares the view's proportion with the content's to find the limiting side. For a full
        // size of 800 by 400 in 260 by 200, l is 0.5 and k / g about 0.77, so the width limits and
        // the box is 260 by 130.
        box = k / g > l ? Size{g, l * g} : Size{k / l, k};
    } else {
        const double l = full.width / full.height;
        box = g / k > l ? Size{l * k, k} : Size{g, g / l};
    }
    // The box keeps the full size's proportions, so both sides shrink by one scale: bounds of 400
    // by 200 in a full size of 800 by 400 take 130 by 65 of a 260 by 130 box.
    const Size shown{bounds.width() / full.width * box.width, bounds.height() / full.height * box.height};
    // The drawing takes the box's top-left part (y up: its top is the box's top).
    return {centre.x - box.width / 2, centre.y + box.height / 2 - shown.height, shown.width, shown.height};
}

void DXFAnalysisView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    GraphicsContext context(painter);
    // The view's y runs up from its bottom edge.
    context.translate(0, height());
    context.scale(1, -1);
    context.setFillColor(kBlackGraphicsColor);
    context.fillRect(Rect{0, 0, double(width()), double(height())});
    if (!boundsAnalysis_)
        return;
    const Rect density = graphicsDensityRect();
    drawGraphicsDensity(context, density);
    drawImportedDrawing(painter, density);
    // An analysis of nothing has nothing to place the paper against.
    if (boundsAnalysis_->binsAcross() == 0)
        return;
    // The order matters from here on: the paper is laid over the extents, and clvPaperExtentLable
    // needs the rectangle and scale that drawCLVPaperExtent has just stored.
    drawDXFExtentLables(context, density);
    drawCLVPaperExtent(context, density);
    clvPaperExtentLable(context);
}

void DXFAnalysisView::setDrawingGraphics(std::vector<std::shared_ptr<CLVGraphic>> graphics)
{
    drawingGraphics_ = std::move(graphics);
    // The cached picture is checked only against the density rectangle, which new graphics may
    // leave unchanged, so it has to be dropped here for them to appear.
    drawingPicture_ = QImage();
    update();
}

// The graphics drawn as the canvas draws them, the full bounds fitted to the density rectangle
// (document y down, the rectangle given with y up from the view's bottom).
void DXFAnalysisView::drawImportedDrawing(QPainter &painter, const Rect &density)
{
    const Rect bounds = boundsAnalysis_->fullEnclosingBounds();
    if (drawingGraphics_.empty() || !(bounds.width() > kDensityTinySide) || !(bounds.height() > kDensityTinySide)
        || !(density.width() >= 1) || !(density.height() >= 1))
        return;
    // The rectangle in the widget's own pixels (y down).
    const QRectF target(density.minX(), double(height()) - density.maxY(), density.width(), density.height());
    // The density rectangle changes with the view's size, the bounds or the page tiling, but not
    // with the offset, so a drag keeps reusing the picture.
    if (drawingPicture_.isNull() || drawingPictureRect_ != density) {
        const qreal ratio = devicePixelRatioF();
        // The image holds physical pixels, rounded up so that no edge is cut: a width of 100.5 at
        // a ratio of 2 needs 201. Setting the ratio on it lets the painting below work in widget
        // units.
        QImage picture(QSize(int(std::ceil(target.width() * ratio)), int(std::ceil(target.height() * ratio))),
                       QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        {
            // The inner block ends this painter before the image is moved into the cache.
            QPainter onPicture(&picture);
            onPicture.setRenderHint(QPainter::Antialiasing);
            GraphicsContext context(onPicture);
            const GraphicsContextScope scope(context);
            context.scale(target.width() / bounds.width(), target.height() / bounds.height());
            // Scaling is set before the translation, so a point is first made relative to the
            // bounds and then scaled: with bounds from x = 100 to 300 shown 100 wide, x = 150
            // lands at 25. There is no flip, as image and document both have y down.
            context.translate(-bounds.minX(), -bounds.minY());
            for (const std::shared_ptr<CLVGraphic> &graphic : drawingGraphics_) {
                if (graphic)
                    graphic->drawWithRect(bounds, nullptr, 0);
            }
        }
        drawingPicture_ = std::move(picture);
        drawingPictureRect_ = density;
    }
    // The picture is in the widget's pixels: drawn past the view's flip.
    painter.save();
    painter.resetTransform();
    painter.drawImage(target.topLeft(), drawingPicture_);
    painter.restore();
}

void DXFAnalysisView::drawGraphicsDensity(GraphicsContext &context, const Rect &density) const
{
    const std::int64_t across = boundsAnalysis_->binsAcross();
    const std::int64_t down = boundsAnalysis_->binsDown();
    if (across > 0 && down > 0) {
        const double cellWidth = density.width() / double(across);
        const double cellHeight = density.height() / double(down);
        const bool inset = cellWidth > kCellInsetSide && cellHeight > kCellInsetSide;
        // At least 1, so an analysis with no counts does not divide by zero.
        const double most = double(std::max<std::uint64_t>(boundsAnalysis_->maxCount(), 1));
        for (std::int64_t i = 0; i < down; ++i) {
            for (std::int64_t j = 0; j < across; ++j) {
                const std::uint64_t count = boundsAnalysis_->countAtDown(i, j);
                // Row 0 is the top row: y runs up, so rows are counted down from maxY, and each
                // cell's origin is its lower edge.
                Rect cell{density.minX() + double(j) * cellWidth, density.maxY() - double(i + 1) * cellHeight, cellWidth,
                          cellHeight};
                if (inset)
                    cell = rectInset(cell, 0.5, 0.5);
                // Occupied cells start at 0.2 grey so that even a sparse one stands out from the
                // black of an empty one: 1 of at most 4 gives 0.4, and 4 of 4 gives white.
                context.setFillColor(count == 0 ? kBlackGraphicsColor
                                                : graphicsColorFromColor(Color::gray(double(count) / most * 0.8 + 0.2)));
                context.fillRect(cell);
            }
        }
    }
    strokeRect(context, rectInset(density, -2, -2), 1.2, densityFrameColor());
}

void DXFAnalysisView::drawDXFExtentLables(GraphicsContext &context, const Rect &density) const
{
    const QFont font = labelFont(9);
    const CLVUnits units = dxfUnits_.value_or(CLVUnits::unitsFromIndex(kUnitsInches));
    const CLVUnits points = CLVUnits::unitsFromIndex(kUnitsPoints);
    const QString title = QStringLiteral("[ DXF: %1 ]").arg(CLVUnits::unitNameFromIndex(units.units(), true));
    const Size titleSize = textSize(font, title);
    const Rect &bounds = boundsAnalysis_->fullEnclosingBounds();
    const GraphicsColor &color = extentLabelColor();

    // With document y down, the bounds' origin is the drawing's top-left corner and is labelled
    // above the density rectangle; the opposite corner is labelled below it at the right.
    const QString nearText = cornerText(units.convertPointFromUnits(bounds.origin, points));
    const Point nearAt{density.minX() - 25, density.maxY() + 6};
    drawLabel(context, nearText, font, color, nearAt);
    drawLabel(context, title, font, color, {nearAt.x, nearAt.y + textSize(font, nearText).height});

    const QString farText = cornerText(units.convertPointFromUnits({bounds.maxX(), bounds.maxY()}, points));
    const Size farSize = textSize(font, farText);
    const Point farAt{density.maxX() - farSize.width + 25, density.minY() - farSize.height - 4};
    drawLabel(context, farText, font, color, farAt);
    drawLabel(context, title, font, color, {farAt.x + 8, farAt.y - titleSize.height});

    const Size size = units.convertSizeFromUnits(bounds.size, points);
    const QString widthText = QStringLiteral("Width: %1").arg(size.width, 0, 'f', 1);
    drawLabel(context, widthText, font, color, {density.maxX() - textSize(font, widthText).width + 15, density.maxY() + 6});
    const QString heightText = QStringLiteral("Height: %1").arg(size.height, 0, 'f', 1);
    drawLabel(context, heightText, font, color, {density.minX() - 15, density.minY() - textSize(font, heightText).height - 4});
}

void DXFAnalysisView::drawCLVPaperExtent(GraphicsContext &context, const Rect &density)
{
    const Rect &bounds = boundsAnalysis_->fullEnclosingBounds();
    // The longer side sets the scale, which keeps the division away from a tiny side. If both
    // sides are tiny, the previous scale stays in force.
    if (bounds.width() > bounds.height() && bounds.width() > kDensityTinySide)
        toDisplayScl_ = density.width() / bounds.width();
    else if (bounds.width() <= bounds.height() && bounds.height() > kDensityTinySide)
        toDisplayScl_ = density.height() / bounds.height();
    const double s = toDisplayScl_;
    const Size onePage = onePageSize();
    const Size page{onePage.width * s, onePage.height * s};
    const std::int64_t across = pSpec_ ? pSpec_->pagesAcross() : 1;
    const std::int64_t down = pSpec_ ? pSpec_->pagesDown() : 1;
    const Size paper{double(across) * page.width, double(down) * page.height};
    // At no offset the paper's top left meets the drawing's.
    fullDrawingRectangle_ = Rect{density.minX() + s * offset_.x, density.maxY() - paper.height + s * offset_.y,
                                 paper.width, paper.height};
    strokeRect(context, fullDrawingRectangle_, 2, paperStrokeColor());
    context.setFillColor(paperFillColor());
    context.fillRect(fullDrawingRectangle_);
    // A single page needs no inner lines, since the outline already shows it.
    if (across < 1 || down < 1 || (across == 1 && down == 1))
        return;
    const bool inset = page.width > kPageInsetSide && page.height > kPageInsetSide;
    for (std::int64_t c = 0; c < across; ++c) {
        for (std::int64_t r = 0; r < down; ++r) {
            const Rect pageRect{fullDrawingRectangle_.minX() + double(c) * page.width,
                                fullDrawingRectangle_.minY() + double(r) * page.height, page.width, page.height};
            strokeRect(context, inset ? rectInset(pageRect, 2, 2) : pageRect, 0.9, kWhiteGraphicsColor);
        }
    }
}

void DXFAnalysisView::clvPaperExtentLable(GraphicsContext &context) const
{
    // The page lengths below go in without the drawing scale applied, unlike those of onePageSize,
    // because scaleLengthFromNativeLength is called on the scale itself.
    if (!(std::fabs(toDisplayScl_) > kSmallestDisplayScale) || !pInfo_ || !drawingScale_)
        return;
    const QFont font = labelFont(10);
    const Size page = pInfo_->pageSize();
    const double across = pSpec_ ? double(pSpec_->pagesAcross()) : 1;
    const double down = pSpec_ ? double(pSpec_->pagesDown()) : 1;
    QString unitName = CLVUnits::unitNameFromIndex(drawingScale_->units().units(), true);
    if (unitName.isEmpty())
        unitName = QStringLiteral(" ");
    const Rect &paper = fullDrawingRectangle_;
    const QString widthText = QStringLiteral("Width: %1 %2")
                                  .arg(drawingScale_->scaleLengthFromNativeLength(page.width * across), 0, 'f', 2)
                                  .arg(unitName);
    drawLabel(context, widthText, font, paperLabelColor(), {paper.minX() + 5, paper.midY() + 3});
    const QString heightText = QStringLiteral("Height: %1 %2")
                                   .arg(drawingScale_->scaleLengthFromNativeLength(page.height * down), 0, 'f', 2)
                                   .arg(unitName);
    drawLabel(context, heightText, font, paperLabelColor(),
              {paper.minX() + 5, paper.midY() - textSize(font, heightText).height});
}

// --- the drag -------------------------------------------------------------------------------

void DXFAnalysisView::updateHandCursor(Point p)
{
    const Rect &paper = fullDrawingRectangle_;
    // A drag counts as inside wherever the pointer goes, so the hand stays even when the pointer
    // gets off the paper.
    const bool inside = dragging_ || (boundsAnalysis_ && p.x >= paper.minX() && p.x <= paper.maxX() &&
                                      p.y >= paper.minY() && p.y <= paper.maxY());
    // haveHand_ mirrors the cursor now set, so mouse moves that change nothing leave the cursor
    // alone.
    if (inside == haveHand_)
        return;
    haveHand_ = inside;
    if (!inside) {
        unsetCursor();
        return;
    }
    if (const std::optional<QCursor> hand = CLVToolPanel::handCursor())
        setCursor(*hand);
    else
        setCursor(Qt::OpenHandCursor);
}

void DXFAnalysisView::mousePressEvent(QMouseEvent *event)
{
    const Point p = viewPoint(event->position());
    const Rect &paper = fullDrawingRectangle_;
    // The scale is checked because mouseMoveEvent divides by it. Before the first paint it is 0,
    // so no drag can begin.
    if (event->button() != Qt::LeftButton || !boundsAnalysis_ || p.x < paper.minX() || p.x > paper.maxX() ||
        p.y < paper.minY() || p.y > paper.maxY() || !(std::fabs(toDisplayScl_) > kSmallestDisplayScale)) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragStart_ = p;
    dragStartOffset_ = offset_;
    updateHandCursor(p);
    event->accept();
}

void DXFAnalysisView::mouseMoveEvent(QMouseEvent *event)
{
    const Point p = viewPoint(event->position());
    if (dragging_) {
        // Working from the drag's start rather than the last move keeps rounding from adding up.
        // With a start offset of 10, a scale of 0.5 and 30 view points of travel, the offset
        // becomes 10 + 30 / 0.5 = 70.
        offset_ = {dragStartOffset_.x + (p.x - dragStart_.x) / toDisplayScl_,
                   dragStartOffset_.y + (p.y - dragStart_.y) / toDisplayScl_};
        update();
    }
    updateHandCursor(p);
}

void DXFAnalysisView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // The release ends the drag where the last move left it.
    dragging_ = false;
    update();
    // dragging_ is already false, so the pointer's position alone decides whether the hand stays.
    updateHandCursor(viewPoint(event->position()));
}

void DXFAnalysisView::leaveEvent(QEvent *event)
{
    // During a drag the hand is kept although the pointer has left; the release then settles the
    // cursor. Otherwise flag and cursor are cleared together, so the next entry over the paper
    // sets the hand again.
    if (!dragging_ && haveHand_) {
        haveHand_ = false;
        unsetCursor();
    }
    QWidget::leaveEvent(event);
}

} // namespace velloran
