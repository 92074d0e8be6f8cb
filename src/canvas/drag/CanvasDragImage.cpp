/*
 * Renders the dragged selection into an off-screen picture and reports how far that picture lies
 * from the selection's bounds. buildDragImageWithGraphics limits the area to the surroundings of
 * the visible rectangle, draws the graphics if the mode asks for them, lays the effects on top and
 * fades the result. The outline, the dashes and the arrows all read one MoveImageEffectsGeometry,
 * so they agree on which sides were cut off. The settings come from dragImageSettingsOf, which
 * leaves the picture code itself independent of the canvas.
 */
#include "canvas/drag/CanvasDragImage.h"

#include "attributes/CLVShadow.h"
#include "canvas/context/CanvasContext.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/GraphicsContext.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdint>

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
// The outline's width is the half handle width over this: a half handle of 3 gives a line of 1.2.
constexpr double kDragImageLineWidthDivisor = 2.5;
// choppedArrowsPath spaces its arrows by fixed fifths and tenths of the side, so a new count needs
// new fractions there too.
constexpr double kChoppedArrowCount = 5;
// More dashes than this on one outline are drawn as a solid line: too fine to see apart.
constexpr double kMaxOutlineDashes = 100000;

// In the other modes the picture holds no graphics, only what drawMoveImageEffects adds.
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
    // The swap changes the live graphic, so its own shadow is held here by shared pointer and put
    // back right after the drawing.
    const std::shared_ptr<const CLVShadow> own = graphic.graphicShadow();
    const bool swap = graphic.shadowIsOn() && own && own->shadowMethod() == ShadowMethod::Bitmap;
    if (swap)
        graphic.setGraphicShadow(CLVShadow::sharedDefaultDefault());
    graphic.drawWithRect(rect, &CLVColorModification::noColorMod(), kDragImageRenderTarget);
    if (swap)
        graphic.setGraphicShadow(own);
}

} // namespace

// Works out the rectangle the effects follow and which sides of the selection are missing from the
// picture. With a line width of 1 and a clip inset of 2 the inset is 3, so an r of 100 by 60 gives
// 94 by 54, which keeps the stroke inside the clip.
MoveImageEffectsGeometry moveImageEffectsGeometry(const Rect &r, const Rect &full, double lineWidth, double clipInset)
{
    MoveImageEffectsGeometry geometry;
    const double inset = clipInset + lineWidth;
    Rect e = r;
    if (r.width() > lineWidth && r.height() > lineWidth) {
        e = rectInset(r, inset, inset);
    } else {
        // When one side is no longer than the line width, the other gives up the inset once in
        // total, half at each end: 10 becomes 7 for an inset of 3, moved by 1.5.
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
    // A side is cut only if both the sizes and that edge differ by more than two line widths. With
    // a line of 1, a full width from 0 to 300 and r from 0 to 100, the right edge differs by 200
    // and is cut, while the left differs by 0 and is not. An r of equal size that is merely
    // shifted has no cut sides.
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

// Puts five triangles along a cut side in one path, each with its tip on the edge and its base a
// sixteenth of the rectangle inward. On a left or right side 100 high they are centred 10, 30, 50,
// 70 and 90 from the top, each 10 across at the base; on the top and bottom they run from right to
// left.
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
    // Side i runs from corner i to corner i + 1, so the flags must stay in the order top, right,
    // bottom, left. moveImageDashRects relies on the same pairing.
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

// Gives the dashes as filled rectangles, walking the sides in the outline's order. The result is
// empty for unusable measures, for too many dashes and when all four sides are cut.
std::vector<Rect> moveImageDashRects(const MoveImageEffectsGeometry &geometry, double lineWidth, double on,
                                     double off, double phase)
{
    std::vector<Rect> rects;
    const double period = on + off;
    // The negated comparisons turn NaN away as well, which a plain "<= 0" would let through.
    if (!(lineWidth > 0) || !(on > 0) || !(off >= 0) || !std::isfinite(period) || !std::isfinite(phase))
        return rects;
    const Rect &e = geometry.effectsRect;
    const double half = lineWidth / 2;
    if (2 * (e.width() + e.height()) / period > kMaxOutlineDashes)
        return rects;
    const Point corners[] = {{e.minX(), e.minY()}, {e.maxX(), e.minY()}, {e.maxX(), e.maxY()}, {e.minX(), e.maxY()}};
    const bool cutSides[] = {geometry.top, geometry.right, geometry.bottom, geometry.left};
    // The second fmod brings a negative phase into the range from 0 to the period: -2 with a
    // period of 8.4 becomes 6.4.
    const double start = std::fmod(std::fmod(phase, period) + period, period);
    const auto dashOnAt = [&](double distance) { return std::fmod(start + distance, period) < on; };
    // A side's dashes are widened only across the side and end flush with the corner, so a dash
    // that turns the corner would lack its outer quarter without this square.
    const auto cornerSquare = [&](Point corner) {
        rects.push_back({{corner.x - half, corner.y - half}, {lineWidth, lineWidth}});
    };
    // The distance along the current subpath; a cut side ends it and the next side starts anew.
    double travelled = 0;
    bool subpathOpen = false;
    for (int side = 0; side < 4; ++side) {
        if (cutSides[side]) {
            subpathOpen = false;
            continue;
        }
        // After a cut side the pattern begins again from the phase, and the side's first corner
        // gets no square because no dash leads into it.
        if (!subpathOpen) {
            travelled = 0;
            subpathOpen = true;
        } else if (dashOnAt(travelled)) {
            cornerSquare(corners[side]);
        }
        const Point from = corners[side];
        const Point to = corners[(side + 1) % 4];
        const double length = std::abs(to.x - from.x) + std::abs(to.y - from.y);
        // A side of no length keeps a zero direction instead of dividing by zero, and yields no
        // dashes.
        const Point unit = length > 0 ? Point{(to.x - from.x) / length, (to.y - from.y) / length} : Point{};
        // The first dash that reaches this side, then one a period.
        double dashStart = travelled - std::fmod(start + travelled, period);
        for (; dashStart < travelled + length; dashStart += period) {
            const double a = std::max(dashStart, travelled) - travelled;
            const double b = std::min(dashStart + on, travelled + length) - travelled;
            // The dash in progress may already have ended before the side begins. With dashes of
            // 6, a period of 8.4, phase 0 and 100 travelled, it runs from 92.4 to 98.4 and is
            // dropped; the next starts 0.8 into the side.
            if (!(b > a))
                continue;
            const Point p{from.x + unit.x * a, from.y + unit.y * a};
            const Point q{from.x + unit.x * b, from.y + unit.y * b};
            // The two points span a rectangle without thickness; the negative inset grows it by
            // half a line to either side, across the direction of travel only.
            rects.push_back(rectInset(rectFromPoints(p, q), unit.x != 0 ? 0 : -half, unit.y != 0 ? 0 : -half));
        }
        travelled += length;
    }
    // The whole rectangle closes on its first corner.
    if (!geometry.anyCut() && dashOnAt(0) && dashOnAt(travelled - 1e-9))
        cornerSquare(corners[0]);
    return rects;
}

void drawMoveImageEffects(GraphicsContext &context, const Rect &r, const Rect &full, int mode, double clipInset,
                          double lineWidth)
{
    const MoveImageEffectsGeometry geometry = moveImageEffectsGeometry(r, full, lineWidth, clipInset);
    context.saveGraphicsState();
    // The range test depends on the numeric order of the mode constants. A mode outside it gets no
    // shade or outline, but still the arrows below.
    if (mode >= kMoveImageDashedRectangle && mode <= kMoveImageAllEffects) {
        BezierPath outline = moveImageOutlinePath(geometry);
        if (mode == kMoveImageShadedAndDashed || mode == kMoveImageAllEffects) {
            // Shaded first, so that the dashes stay crisp over the shade. A whole rectangle is
            // filled as one, without the path rasteriser.
            context.setFillColor(dragImageNamedColor(kDragImageShadeColorName, {0.5, 0.5, 0.5, 0.25}));
            if (geometry.anyCut())
                context.fillPath(outline);
            else
                context.fillRect(geometry.effectsRect);
        }
        // Black dashes, then white ones in their gaps, each side's dashes filled as rectangles.
        const double dash = 6 * lineWidth;
        const double gap = dash / 2.5;
        // For a line width of 1 the dash is 6 and the gap 2.4. The white pass starts at phase 6,
        // so it is off for 2.4 and then on for 6, and being painted second it covers the black
        // from 2.4 to 6. The order of the passes therefore decides what stays visible: 2.4 of
        // black, then 6 of white.
        const std::pair<double, GraphicsColor> passes[] = {{0, kBlackGraphicsColor}, {dash, kWhiteGraphicsColor}};
        for (const auto &[phase, color] : passes) {
            const std::vector<Rect> dashes = moveImageDashRects(geometry, lineWidth, dash, gap, phase);
            // With all four sides cut the list is empty too, but the outline then holds only moves
            // and the stroke has no line to draw.
            if (dashes.empty()) {
                // Too fine to dash: a plain line.
                outline.setLineWidth(lineWidth);
                context.setStrokeColor(color);
                context.strokePath(outline);
                continue;
            }
            context.setFillColor(color);
            for (const Rect &piece : dashes)
                context.fillRect(piece);
        }
    }
    context.setFillColor(dragImageNamedColor(kDragImageChoppedColorName, {0.9, 0.1, 0.1, 1}));
    const std::pair<bool, ChoppedEdge> edges[] = {{geometry.left, ChoppedEdge::Left},
                                                  {geometry.right, ChoppedEdge::Right},
                                                  {geometry.top, ChoppedEdge::Top},
                                                  {geometry.bottom, ChoppedEdge::Bottom}};
    // Drawn last so that the arrows lie over the shade and the dashes.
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
    // A flat selection gets some area: a horizontal line at y 50 becomes a rectangle from 49 to
    // 51.
    if (f.height() < 2) {
        f.size.height = 2;
        f.origin.y -= 1;
    }
    if (f.width() < 2) {
        f.size.width = 2;
        f.origin.x -= 1;
    }
    const Rect &visible = settings.visibleRect;
    // Bounds the picture's size however large the selection is. A visible area of 1000 by 800
    // reaches 350 further left and right and 280 further up and down, so at most 1700 by 1360 is
    // kept before the margin.
    const Rect reach = rectInset(visible, -kDragImageReachFraction * visible.width(),
                                 -kDragImageReachFraction * visible.height());
    Rect r = rectInset(rectIntersection(f, reach), -kDragImageMargin, -kDragImageMargin);
    // The mode is replaced before anything reads it, so a tiny picture shows its graphics even if
    // only an outline was asked for, and is faded at the end. The sides grow to the right and
    // downwards, as the origin stays.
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
        // The inner block ends this scope before the image is taken and the context destroyed.
        const GraphicsContextScope scope(*context);
        context->clipToRect({{kDragImageMargin, kDragImageMargin},
                             {imageSize.width - 2 * kDragImageMargin, imageSize.height - 2 * kDragImageMargin}});
        // The picture's bottom edge is R's; the pixel adjustment lies above R.
        context->translate(-r.minX(), imageSize.height - r.maxY());
        // Everything from here on is drawn in document coordinates, the graphics first so that the
        // effects lie over them.
        if (moveImageDrawsGraphics(mode)) {
            for (const std::shared_ptr<CLVGraphic> &graphic : drawn)
                drawDragImageGraphic(*graphic, r);
        }
        // The unclipped f goes along as the full rectangle; comparing r with it is how the effects
        // find the cut sides.
        drawMoveImageEffects(*context, r, f, mode, kDragImageMargin,
                             settings.halfHandleWidth / kDragImageLineWidthDivisor);
    }
    QImage image = context->takeImage();
    context.reset();
    if (image.isNull())
        return std::nullopt;
    // Measured from bottom left to bottom left. A selection wholly within reach gives (-2, 2), the
    // margin alone; one cut by 100 on its left gives 98 for x.
    const Point offset{r.minX() - f.minX(), r.maxY() - f.maxY()};
    // Only the full image keeps its opacity; each other mode, outlines included, is faded below.
    if (mode == kMoveImageFullImage)
        return CanvasDragImage{std::move(image), offset};
    // The picture is ours alone: made faint where it is.
    QImage faint = dragImageCopy(std::move(image), kDragImageFaintOpacity);
    if (faint.isNull())
        return std::nullopt;
    return CanvasDragImage{std::move(faint), offset};
}

// Returns the picture scaled to the opacity, or a null image if there was none or memory ran out.
// A caller that moves in an unshared image of the right format spares the pixel copy.
QImage dragImageCopy(QImage image, double opacity)
{
    if (image.isNull())
        return {};
    QImage copy = image.format() == QImage::Format_ARGB32_Premultiplied
                      ? std::move(image)
                      : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // QImage shares its pixels between copies, so detaching keeps other holders of the image
    // unchanged; it copies only if there are any.
    copy.detach();
    if (copy.isNull())
        return {};
    // Premultiplied: every channel, alpha included, scales by the opacity. Done by hand because a
    // painter's opacity takes a slow blend for large pictures; two channels a step, each the
    // rounded product of two bytes over 255, exactly.
    const std::uint32_t factor = std::uint32_t(std::clamp(int(std::lround(opacity * 255)), 0, 255));
    // An opacity of 1 or more gives 255 and skips the loop; 0.5 gives 128.
    if (factor < 255) {
        // Each byte sits in a 16-bit lane, and even 255 times 255 plus the rounding stays below
        // 65536, so nothing carries into the next lane. For a byte of 200 and a factor of 128:
        // 25600 + 100 + 128 is 25828, and shifted by 8 that is 100. Stray bits of the upper lane
        // remain between the results, so the caller must mask them.
        const auto scaled = [factor](std::uint32_t pair) {
            pair *= factor;
            return (pair + ((pair >> 8) & 0x00ff00ffu) + 0x00800080u) >> 8;
        };
        // The sizes and the rows read once: the loop then vectorises.
        const int width = copy.width();
        const int height = copy.height();
        // Rows are stepped by the stride, since a row may take more bytes than its pixels.
        const qsizetype stride = copy.bytesPerLine();
        uchar *bits = copy.bits();
        for (int y = 0; y < height; ++y) {
            auto *line = reinterpret_cast<std::uint32_t *>(bits + y * stride);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = line[x];
                // Red and blue are scaled where they stand; alpha and green are shifted down into
                // the same lanes, scaled and shifted back.
                line[x] = (scaled(pixel & 0x00ff00ffu) & 0x00ff00ffu) | ((scaled((pixel >> 8) & 0x00ff00ffu) & 0x00ff00ffu) << 8);
            }
        }
    }
    return copy;
}

DragImageSettings dragImageSettingsOf(const CanvasContext &canvas)
{
    DragImageSettings settings;
    settings.visibleRect = canvas.visibleDocumentRect();
    // Without a controller or a viewport the defaults of DragImageSettings stay in force.
    if (canvas.controller())
        settings.halfHandleWidth = canvas.halfKnobWidth();
    // The viewport is on the canvas's screen.
    if (const QWidget *viewport = canvas.eventWidget())
        settings.devicePixelRatio = viewport->devicePixelRatioF();
    return settings;
}

} // namespace velloran
