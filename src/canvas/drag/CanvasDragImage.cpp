#include "canvas/drag/CanvasDragImage.h"

#include "attributes/CLVShadow.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/CLVDocumentView.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The graphics are drawn for an off-screen image.
constexpr int kDragImageRenderTarget = 2;
// How far past the visible rectangle, as a fraction of its size, the picture may reach.
constexpr double kDragImageReachFraction = 0.35;
// R is the visible part grown by this on every side; the picture is clipped this far inside.
constexpr double kDragImageMargin = 2;
// A side shorter than this forces the "Image & Rectangle" look.
constexpr double kDragImageMinimumSide = 2.5;
constexpr double kDragImageLineWidthDivisor = 2.5;
constexpr double kChoppedArrowCount = 5;

bool moveImageDrawsGraphics(int mode)
{
    return mode == kMoveImageFullImage || mode == kMoveImageFaintImage || mode == kMoveImageImageAndRectangle
        || mode == kMoveImageAllEffects;
}

GraphicsColor dragImageNamedColor(const char *name, GraphicsColor fallback)
{
    return appNamedColor(QString::fromLatin1(name)).value_or(fallback);
}

// Draws the graphic as it is, but a bitmap shadow as the default shadow: the picture moves with
// the pointer, and a blurred shadow would cost more than it shows.
void drawDragImageGraphic(CLVGraphic &graphic, const Rect &rect)
{
    const std::shared_ptr<const CLVShadow> own = graphic.graphicShadow();
    const bool swap = graphic.shadowIsOn() && own && own->shadowMethod() == ShadowMethod::Bitmap;
    if (swap)
        graphic.setGraphicShadow(CLVShadow::sharedDefaultDefault());
    graphic.drawWithRect(rect, &CLVColorModification::noColorMod(), kDragImageRenderTarget);
    if (swap)
        graphic.setGraphicShadow(own);
}

} // namespace

std::vector<std::shared_ptr<CLVGraphic>> expandToIncludeContainedText(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    std::vector<std::shared_ptr<CLVGraphic>> expanded;
    const auto add = [&expanded](const std::shared_ptr<CLVGraphic> &graphic) {
        if (graphic && std::find(expanded.begin(), expanded.end(), graphic) == expanded.end())
            expanded.push_back(graphic);
    };
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        add(graphic);
        if (graphic)
            add(graphic->textContained());
    }
    return expanded;
}

MoveImageEffectsGeometry moveImageEffectsGeometry(const Rect &r, const Rect &full, double lineWidth, double clipInset)
{
    MoveImageEffectsGeometry geometry;
    const double inset = clipInset + lineWidth;
    Rect e = r;
    if (r.width() > lineWidth && r.height() > lineWidth) {
        e = rectInset(r, inset, inset);
    } else {
        if (r.width() > inset) {
            e.origin.x += inset / 2;
            e.size.width -= inset;
        }
        if (r.height() > inset) {
            e.origin.y += inset / 2;
            e.size.height -= inset;
        }
    }
    geometry.effectsRect = e;
    const double cut = 2 * lineWidth;
    if (std::abs(full.width() - r.width()) > cut) {
        geometry.right = std::abs(full.maxX() - r.maxX()) > cut;
        geometry.left = std::abs(full.minX() - r.minX()) > cut;
    }
    if (std::abs(full.height() - r.height()) > cut) {
        geometry.bottom = std::abs(full.maxY() - r.maxY()) > cut;
        geometry.top = std::abs(full.minY() - r.minY()) > cut;
    }
    return geometry;
}

BezierPath choppedArrowsPath(ChoppedEdge edge, const Rect &e)
{
    BezierPath path;
    const bool vertical = edge == ChoppedEdge::Left || edge == ChoppedEdge::Right;
    for (int i = 0; i < int(kChoppedArrowCount); ++i) {
        if (vertical) {
            const double apexX = edge == ChoppedEdge::Left ? e.minX() : e.maxX();
            const double baseX = edge == ChoppedEdge::Left ? e.minX() + e.width() / 16 : e.maxX() - e.width() / 16;
            const double y = e.minY() + e.height() / 10 + i * e.height() / 5;
            const double half = e.height() / 20;
            path.moveTo({apexX, y});
            path.lineTo({baseX, y - half});
            path.lineTo({baseX, y + half});
        } else {
            const double apexY = edge == ChoppedEdge::Top ? e.minY() : e.maxY();
            const double baseY = edge == ChoppedEdge::Top ? e.minY() + e.height() / 16 : e.maxY() - e.height() / 16;
            const double x = e.maxX() - e.width() / 10 - i * e.width() / 5;
            const double half = e.width() / 20;
            path.moveTo({x, apexY});
            path.lineTo({x - half, baseY});
            path.lineTo({x + half, baseY});
        }
        path.closePath();
    }
    return path;
}

BezierPath moveImageOutlinePath(const MoveImageEffectsGeometry &geometry)
{
    const Rect &e = geometry.effectsRect;
    if (!geometry.anyCut())
        return BezierPath::withRect(e);
    BezierPath path;
    const Point corners[] = {{e.minX(), e.minY()}, {e.maxX(), e.minY()}, {e.maxX(), e.maxY()}, {e.minX(), e.maxY()}};
    const bool cutSides[] = {geometry.top, geometry.right, geometry.bottom, geometry.left};
    path.moveTo(corners[0]);
    for (int side = 0; side < 4; ++side) {
        const Point to = corners[(side + 1) % 4];
        if (cutSides[side])
            path.moveTo(to);
        else
            path.lineTo(to);
    }
    return path;
}

void drawMoveImageEffects(GraphicsContext &context, const Rect &r, const Rect &full, int mode, double clipInset,
                          double lineWidth)
{
    const MoveImageEffectsGeometry geometry = moveImageEffectsGeometry(r, full, lineWidth, clipInset);
    context.saveGraphicsState();
    if (mode >= kMoveImageDashedRectangle && mode <= kMoveImageAllEffects) {
        BezierPath outline = moveImageOutlinePath(geometry);
        if (mode == kMoveImageShadedAndDashed || mode == kMoveImageAllEffects) {
            // Shaded first, so that the dashes stay crisp over the shade.
            context.setFillColor(dragImageNamedColor(kDragImageShadeColorName, {0.5, 0.5, 0.5, 0.25}));
            context.fillPath(outline);
        }
        outline.setLineWidth(lineWidth);
        const std::vector<double> dashes{6 * lineWidth, 6 * lineWidth / 2.5};
        outline.setLineDash(dashes, 0);
        context.setStrokeColor(kBlackGraphicsColor);
        context.strokePath(outline);
        outline.setLineDash(dashes, 6 * lineWidth);
        context.setStrokeColor(kWhiteGraphicsColor);
        context.strokePath(outline);
    }
    context.setFillColor(dragImageNamedColor(kDragImageChoppedColorName, {0.9, 0.1, 0.1, 1}));
    const std::pair<bool, ChoppedEdge> edges[] = {{geometry.left, ChoppedEdge::Left},
                                                  {geometry.right, ChoppedEdge::Right},
                                                  {geometry.top, ChoppedEdge::Top},
                                                  {geometry.bottom, ChoppedEdge::Bottom}};
    for (const auto &[cut, edge] : edges) {
        if (cut)
            context.fillPath(choppedArrowsPath(edge, geometry.effectsRect));
    }
    context.restoreGraphicsState();
}

std::optional<CanvasDragImage> buildDragImageWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics,
                                                          const Rect &visibleBounds, int mode,
                                                          const DragImageSettings &settings)
{
    const std::vector<std::shared_ptr<CLVGraphic>> drawn = expandToIncludeContainedText(graphics);
    Rect f = visibleBounds;
    if (f.height() < 2) {
        f.size.height = 2;
        f.origin.y -= 1;
    }
    if (f.width() < 2) {
        f.size.width = 2;
        f.origin.x -= 1;
    }
    const Rect &visible = settings.visibleRect;
    const Rect reach = rectInset(visible, -kDragImageReachFraction * visible.width(),
                                 -kDragImageReachFraction * visible.height());
    Rect r = rectInset(rectIntersection(f, reach), -kDragImageMargin, -kDragImageMargin);
    if (r.width() < kDragImageMinimumSide || r.height() < kDragImageMinimumSide) {
        mode = kMoveImageImageAndRectangle;
        r.size.width = std::max(r.width(), kDragImageMinimumSide);
        r.size.height = std::max(r.height(), kDragImageMinimumSide);
    }
    const Size imageSize{r.width() + kDragImagePixelAdjust, r.height() + kDragImagePixelAdjust};
    const double ratio = settings.devicePixelRatio > 0 ? settings.devicePixelRatio : 1;
    std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(imageSize, ratio);
    if (!context)
        return std::nullopt;
    {
        const GraphicsContextScope scope(*context);
        context->clipToRect({{kDragImageMargin, kDragImageMargin},
                             {imageSize.width - 2 * kDragImageMargin, imageSize.height - 2 * kDragImageMargin}});
        // The picture's bottom edge is R's; the pixel adjustment lies above R.
        context->translate(-r.minX(), imageSize.height - r.maxY());
        if (moveImageDrawsGraphics(mode)) {
            for (const std::shared_ptr<CLVGraphic> &graphic : drawn)
                drawDragImageGraphic(*graphic, r);
        }
        drawMoveImageEffects(*context, r, f, mode, kDragImageMargin,
                             settings.halfHandleWidth / kDragImageLineWidthDivisor);
    }
    QImage image = context->takeImage();
    if (image.isNull())
        return std::nullopt;
    CanvasDragImage result{image, {r.minX() - f.minX(), r.maxY() - f.maxY()}};
    if (mode == kMoveImageFullImage)
        return result;
    result.image = dragImageCopy(image, kDragImageFaintOpacity);
    if (result.image.isNull())
        return std::nullopt;
    return result;
}

QImage dragImageCopy(const QImage &image, double opacity)
{
    if (image.isNull())
        return {};
    QImage copy = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    copy.detach();
    if (copy.isNull())
        return {};
    // Premultiplied: every channel, alpha included, scales by the opacity. Done by hand because a
    // painter's opacity takes a slow blend for large pictures.
    const int factor = std::clamp(int(std::lround(opacity * 255)), 0, 255);
    if (factor < 255) {
        for (int y = 0; y < copy.height(); ++y) {
            uchar *line = copy.scanLine(y);
            for (qsizetype i = 0; i < qsizetype(copy.width()) * 4; ++i)
                line[i] = uchar((line[i] * factor + 127) / 255);
        }
    }
    return copy;
}

DragImageSettings dragImageSettingsOfView(const CLVDocumentView &view)
{
    DragImageSettings settings;
    settings.visibleRect = view.documentVisibleRect();
    if (const CLVDocumentController *controller = view.graphicController())
        settings.halfHandleWidth = controller->graphicHalfHandleWidth();
    settings.devicePixelRatio = view.devicePixelRatioF();
    return settings;
}

} // namespace velloran
