// Painting the current path into path graphics, and the clipping path that crops them.
#include "formats/pdf/CLVPDFCaptureState.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVGradientFill.h"
#include "attributes/CLVShadow.h"
#include "formats/pdf/PdfPatternLattice.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/GeometryTolerances.h"
#include "geometry/PathIntersection.h"
#include "geometry/ShapeRecognition.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVCrop.h"
#include "model/path/CLVBezier.h"
#include "formats/pdf/PdfMeshShadings.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVAnnotation.h"
#include "platform/PathStroking.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

std::shared_ptr<CLVBezier> capturedBezier(const CLVGraphicStyle &style, std::shared_ptr<const CLVPattern> pattern,
                                          std::shared_ptr<const CLVDashPattern> dash, BezierPath path)
{
    auto bezier = std::make_shared<CLVBezier>();
    if (bezier->annotation())
        bezier->annotation()->setAnnotationShow(false);
    bezier->setGraphicShadow(CLVShadow::sharedDefaultDefault());
    bezier->setArrow(CLVArrow::sharedDefaultDefault());
    if (bezier->gradientFill() && bezier->gradientFill()->gradientFillType() != GradientFillType::None)
        bezier->setGradientFill(CLVGradientFill::sharedDefaultDefault());
    bezier->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    bezier->setGraphicPattern(pattern ? std::move(pattern) : CLVPattern::sharedDefaultDefault());
    bezier->setDashPattern(std::move(dash));
    bezier->setBezPath(std::move(path));
    bezier->invalidateBounds();
    return bezier;
}

bool boxesMeet(const Rect &a, const Rect &b)
{
    return a.minX() <= b.maxX() && b.minX() <= a.maxX() && a.minY() <= b.maxY() && b.minY() <= a.maxY();
}

void tagGraphic(CLVGraphic &graphic)
{
    std::uint32_t tag = 0;
    QString text = buildGraphicTagStringSettingTag(&tag);
    graphic.setGraphicTag(tag);
    graphic.setGraphicTagString(std::move(text));
}

// The crop of a graphic by a clip path graphic, tagged crop path first, then the crop, then the
// graphic.
std::shared_ptr<CLVCrop> cropOf(std::shared_ptr<CLVGraphic> graphic, const std::shared_ptr<CLVBezier> &cropPath)
{
    auto crop = std::make_shared<CLVCrop>();
    tagGraphic(*cropPath);
    tagGraphic(*crop);
    tagGraphic(*graphic);
    cropPath->invalidateBounds();
    cropPath->generateAllBounds();
    crop->groupAddGraphic(std::move(graphic));
    crop->groupAddGraphic(cropPath);
    crop->setCropPathID(cropPath->graphicTagString());
    crop->invalidateBounds();
    return crop;
}

// The drawing elements of a clip path as one outline: its close-paths and moves kept out, so
// that an outline written closed and written open, or with a stray move after it, compare equal.
std::vector<Point> outlinePoints(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i) {
        const PathElement kind = path.elementAt(i);
        if (kind == PathElement::MoveTo || kind == PathElement::ClosePath)
            continue;
        const std::span<const Point> p = path.elementPoints(i);
        points.insert(points.end(), p.begin(), p.end());
    }
    return points;
}

bool sameOutline(const BezierPath &a, const BezierPath &b)
{
    if (a == b)
        return true;
    const std::vector<Point> pa = outlinePoints(a);
    const std::vector<Point> pb = outlinePoints(b);
    if (pa.empty() || pa.size() != pb.size())
        return false;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        if (std::fabs(pa[i].x - pb[i].x) > 1e-6 || std::fabs(pa[i].y - pb[i].y) > 1e-6)
            return false;
    }
    return true;
}

Rect graphicBox(CLVGraphic &graphic)
{
    return thickenFlatRect(graphic.hiddenBounds());
}

} // namespace

void CLVPDFCaptureState::fillPathWithGraphicsArray(GraphicList *graphics, const BezierPath &currentPath) const
{
    if (currentPath.isEmpty() || !graphics || paintsNothing())
        return;
    CLVMutableGraphicStyle style(m_style);
    style.setDrawsLine(false);
    if (m_fillOpacity < 1 && style.fillColor())
        style.setFillColor(style.fillColor()->withAlpha(style.fillColor()->alpha * m_fillOpacity));
    const bool patternPaints = m_pattern && m_pattern->patternFill();
    style.setDrawsFill(!patternPaints && !m_fillShading);
    BezierPath placed = m_transform.transformPath(currentPath);
    const Rect placedBounds = placed.bounds();
    // A picture standing for the fill (a mesh's, a turned lattice's) over what the path and the
    // clip show, cropped to the path unless the path is a rectangle around it.
    const auto placePicture = [&](std::shared_ptr<CLVGraphic> shown) {
        Rect rect;
        if (!checkForRectangle(placed, rect)) {
            CLVMutableGraphicStyle outline(m_style);
            outline.setDrawsLine(false);
            outline.setDrawsFill(false);
            shown = cropOf(std::move(shown), capturedBezier(outline, CLVPattern::sharedDefaultDefault(), m_dash, placed));
        }
        if (!m_clip.isEmpty())
            clipWithGraphicsArrayNextImage(graphics, std::move(shown));
        else
            graphics->push_back(std::move(shown));
    };
    // What a picture needs drawn of the fill: the path's bounds, within the clip.
    const Rect area = m_clip.isEmpty() ? placedBounds : rectIntersection(placedBounds, m_clip.bounds());
    if (m_fillMesh) {
        if (std::shared_ptr<CLVImage> image = pdfMeshImageGraphic(*m_fillMesh, m_fillMeshToPage, area, nullptr))
            placePicture(std::move(image));
        return;
    }
    if (patternPaints && m_patternLattice && m_style.fillColor() && m_style.fillColor()->patternImage()) {
        // A turned or sheared lattice: its picture.
        std::shared_ptr<CLVImage> image =
            pdfPatternLatticeImageGraphic(*m_style.fillColor()->patternImage(), *m_patternLattice, area, nullptr);
        if (!image)
            return;
        if (m_fillOpacity < 1)
            image->setImageFraction(m_fillOpacity);
        placePicture(std::move(image));
        return;
    }
    std::shared_ptr<const CLVPattern> pattern = m_pattern;
    if (patternPaints && m_patternTileOrigin) {
        // The tiles start where the cell's lattice does: the fill's tiles start at its bounds'
        // top left, a phase of pixels into the tile.
        const Size tile = pattern->imageSizePattern();
        if (tile.width >= 1 && tile.height >= 1) {
            const auto into = [](double offset, double side) {
                const double r = std::fmod(offset, side);
                return std::uint64_t(std::clamp(std::floor(r < 0 ? r + side : r), 0.0, side - 1));
            };
            CLVMutablePattern phased(*pattern);
            phased.setXPhaseStart(into(placedBounds.minX() - m_patternTileOrigin->x, tile.width));
            phased.setYPhaseStart(into(placedBounds.minY() - m_patternTileOrigin->y, tile.height));
            pattern = std::make_shared<const CLVPattern>(phased);
        }
    }
    auto bezier = capturedBezier(style, std::move(pattern), m_dash, std::move(placed));
    if (m_fillShading)
        bezier->setGradientFill(spotCentredAt(m_fillShading, m_fillShadingCentre, placedBounds));
    if (!m_clip.isEmpty())
        clipWithGraphicsArrayNextGraphic(graphics, std::move(bezier));
    else
        graphics->push_back(std::move(bezier));
}

void CLVPDFCaptureState::strokePathWithGraphicsArray(GraphicList *graphics, const BezierPath &currentPath) const
{
    if (currentPath.isEmpty() || !graphics || paintsNothing())
        return;
    CLVMutableGraphicStyle style(m_style);
    style.setDrawsLine(true);
    style.setDrawsFill(false);
    if (m_strokeOpacity < 1 && style.lineColor())
        style.setLineColor(style.lineColor()->withAlpha(style.lineColor()->alpha * m_strokeOpacity));
    BezierPath placed = m_transform.transformPath(currentPath);
    std::shared_ptr<CLVBezier> bezier;
    if (m_strokeShading) {
        // A gradient cannot paint a line: the line's outline is filled with it instead, cut
        // into its dashes as a line in a colour would be.
        BezierPath dashed = placed;
        m_dash->setDashPatternInBezier(dashed);
        BezierPath outline = strokedOutlineOfPath(placed, {style.lineWidth(), style.lineCapStyle(), style.lineJoinStyle(),
                                                           style.miterLimit(), dashed.dashPattern(), dashed.dashPhase()});
        if (outline.isEmpty())
            return;
        style.setDrawsLine(false);
        style.setCLVWindingRule(WindingRule::NonZero);
        const Rect outlineBounds = outline.bounds();
        bezier = capturedBezier(style, CLVPattern::sharedDefaultDefault(), CLVDashPattern::sharedDefaultDefault(),
                                std::move(outline));
        bezier->setGradientFill(spotCentredAt(m_strokeShading, m_strokeShadingCentre, outlineBounds));
    } else {
        bezier = capturedBezier(style, CLVPattern::sharedDefaultDefault(), m_dash, std::move(placed));
    }
    if (!m_clip.isEmpty())
        clipWithGraphicsArrayNextGraphic(graphics, std::move(bezier));
    else
        graphics->push_back(std::move(bezier));
}

void CLVPDFCaptureState::setClippingPathNonZeroCaptureState(const BezierPath &currentPath)
{
    commonLoadClippingPath(currentPath, WindingRule::NonZero);
}

void CLVPDFCaptureState::setClippingPathEvenOddCaptureState(const BezierPath &currentPath)
{
    commonLoadClippingPath(currentPath, WindingRule::EvenOdd);
}

void CLVPDFCaptureState::commonLoadClippingPath(const BezierPath &currentPath, WindingRule rule)
{
    if (m_clipHidesAll)
        return;  // nothing is visible while the state lasts, whatever is clipped further
    BezierPath clip = m_transform.transformPath(currentPath);
    clip.setWindingRule(rule);
    if (clip.isEmpty()) {
        // An empty clip path shows nothing, not everything.
        m_clipHidesAll = true;
        m_clip = BezierPath();
        return;
    }
    if (m_clip.elementCount() > 1) {
        // What needs no intersection: the same path again (writers clip to a glyph outline
        // twice, and the kernel finds no area between coincident edges), or a rectangle around
        // the other clip.
        Rect rect;
        if (sameOutline(clip, m_clip) || (checkForRectangle(clip, rect) && rectContainsRectLoosely(rect, m_clip.bounds())))
            return;
        if (checkForRectangle(m_clip, rect) && rectContainsRectLoosely(rect, clip.bounds())) {
            m_clip = std::move(clip);
            return;
        }
        std::optional<BezierPath> both = intersectWithPath(m_clip, clip);
        if (!both || both->isEmpty()) {
            // A clip within the other's box that the kernel finds no area with is the same outline
            // written again (closed or not, a stray move after it): the inner one stands.
            const Rect outer = thickenFlatRect(m_clip.bounds());
            const Rect inner = thickenFlatRect(clip.bounds());
            if (rectContainsRectLoosely(outer, inner) && rectContainsRectLoosely(inner, outer))
                return;
        }
        if (!both || both->isEmpty()) {
            // Two clips that share no area show nothing. Bounds that overlap only thinly are the
            // path kernel's case of no answer: the clip is then left off, as it always was.
            const Rect common = rectIntersection(thickenFlatRect(m_clip.bounds()), thickenFlatRect(clip.bounds()));
            const bool apart = !boxesMeet(thickenFlatRect(m_clip.bounds()), thickenFlatRect(clip.bounds()))
                               || (common.width() > kPathOverlapMinExtent && common.height() > kPathOverlapMinExtent);
            m_clip = BezierPath();
            m_clipHidesAll = apart;
            return;
        }
        clip = std::move(*both);
        clip.setWindingRule(rule);
    }
    m_clip = std::move(clip);
}

void CLVPDFCaptureState::clipWithGraphicsArrayNextGraphic(GraphicList *graphics,
                                                          std::shared_ptr<CLVGraphic> graphic) const
{
    if (!graphics || !graphic || paintsNothing())
        return;
    const Rect box = graphicBox(*graphic);
    const Rect clipBox = m_clip.isEmpty() ? Rect() : m_clip.bounds();
    if (!boxesMeet(box, clipBox))
        return;
    Rect rect;
    if (checkForRectangle(m_clip, rect) && rectContainsRectLoosely(clipBox, box)) {
        graphics->push_back(std::move(graphic));
        return;
    }
    CLVMutableGraphicStyle style(m_style);
    style.setDrawsLine(true);
    style.setDrawsFill(false);
    // The crop follows its path's winding rule, which is the clip's ("W" or "W*").
    style.setCLVWindingRule(m_clip.windingRule());
    auto cropPath = capturedBezier(style, CLVPattern::sharedDefaultDefault(), m_dash, m_clip);
    graphics->push_back(cropOf(std::move(graphic), cropPath));
}

void CLVPDFCaptureState::clipWithGraphicsArrayNextImage(GraphicList *graphics, std::shared_ptr<CLVGraphic> image) const
{
    if (!graphics || !image || paintsNothing())
        return;
    const Rect box = graphicBox(*image);
    const Rect clipBox = m_clip.isEmpty() ? Rect() : m_clip.bounds();
    if (!boxesMeet(box, clipBox))
        return;
    // Inside the clip's box an image shows whole, whatever the clip's shape.
    if (rectContainsRectLoosely(clipBox, box)) {
        graphics->push_back(std::move(image));
        return;
    }
    auto cropPath = std::make_shared<CLVBezier>();
    cropPath->loadNullProperties();
    CLVMutableGraphicStyle style(cropPath->graphicStyle() ? *cropPath->graphicStyle() : CLVGraphicStyle());
    style.setDrawsLine(false);
    style.setDrawsFill(false);
    style.setCLVWindingRule(m_clip.windingRule());
    cropPath->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    cropPath->setBezPath(m_clip);
    graphics->push_back(cropOf(std::move(image), cropPath));
}

} // namespace velloran
