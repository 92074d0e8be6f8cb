#include "RasteredAreas_p.h"

#include <Gfx.h>
#include <GfxState.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Page.h>

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace velloran::pdfpages {

namespace {

// The device-space bounds of some points; invalid until one is added or when one is not finite.
struct Extent {
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;

    void add(double x, double y)
    {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    [[nodiscard]] bool valid() const { return std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom); }
};

// Answers poppler's core as its painter output does, so that the core takes the same ways
// through the page (tiling patterns painted piece by piece), and draws nothing: it only grows
// `painted` by what the painter output would paint while a clip of text holds, by what it would
// paint opaque and unblended that is not (images and transparency groups painted translucent or
// blended, and whatever a soft mask covers), and by every shading but an axial one. The painter
// output paints those piece by piece, a radial shading as hundreds of rings, a mesh as its
// triangles or patches, each anti-aliased on its own: the paper shows through every seam, and a
// white-to-green radial shading comes out half as green as it is. The core asks this output to
// paint them whole, and it notes where they would be painted.
class RasteredAreaFinder final : public OutputDev {
public:
    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool useShadedFills(int) override { return true; }

    void startPage(int, GfxState *state, XRef *) override
    {
        page = QRectF(0, 0, state->getPageWidth(), state->getPageHeight());
    }

    void saveState(GfxState *) override { ++depth_; }

    void restoreState(GfxState *) override
    {
        --depth_;
        // A clip lives as long as the graphics state it was set in.
        while (!clipDepths_.empty() && clipDepths_.back() > depth_)
            clipDepths_.pop_back();
        if (clipDepths_.empty())
            openArea_ = kNoArea;
        // So does a soft mask.
        if (softMaskDepth_ > depth_)
            softMaskDepth_ = kNoSoftMask;
    }

    void drawChar(GfxState *state, double x, double y, double dx, double dy, double, double, CharCode, int, const Unicode *, int) override
    {
        const int render = state->getRender();
        if (clipping())
            addGlyphs(state, x, y, dx, dy, render);
        if (render & 4)
            collectingClip_ = true;
    }

    void endTextObject(GfxState *) override
    {
        // The glyphs shown since the text object began become the clip here.
        if (collectingClip_)
            clipDepths_.push_back(depth_);
        collectingClip_ = false;
    }

    // The painter output strokes and fills with the state's opacities, but not its blend mode.
    void stroke(GfxState *state) override
    {
        if (clipping() || masked() || blended(state))
            addPath(state, state->getTransformedLineWidth() + 1);
    }
    void fill(GfxState *state) override
    {
        if (clipping() || masked() || blended(state))
            addPath(state, 1);
    }
    void eoFill(GfxState *state) override { fill(state); }

    bool functionShadedFill(GfxState *state, GfxFunctionShading *) override { return addShading(state); }
    bool radialShadedFill(GfxState *state, GfxRadialShading *, double, double) override { return addShading(state); }
    bool gouraudTriangleShadedFill(GfxState *state, GfxGouraudTriangleShading *) override { return addShading(state); }
    bool patchMeshShadedFill(GfxState *state, GfxPatchMeshShading *) override { return addShading(state); }

    bool axialShadedFill(GfxState *state, GfxAxialShading *, double tMin, double tMax) override
    {
        // The painter output fills the clip's box in user space, as a rectangle.
        if (clipping() || masked() || blended(state) || cutThroughInsidePixels(state, tMin, tMax)) {
            double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
            state->getUserClipBBox(&xMin, &yMin, &xMax, &yMax);
            addUserPoints(state, {{xMin, yMin}, {xMax, yMin}, {xMax, yMax}, {xMin, yMax}}, 1);
        }
        return true;
    }

    void drawImageMask(GfxState *state, Object *ref, Stream *str, int width, int height, bool invert, bool interpolate, bool inlineImg) override
    {
        addImage(state);
        OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
    }
    void drawImage(GfxState *state, Object *ref, Stream *str, int width, int height, GfxImageColorMap *colorMap, bool interpolate, const int *maskColors, bool inlineImg) override
    {
        addImage(state);
        OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
    }
    void drawMaskedImage(GfxState *state, Object *, Stream *, int, int, GfxImageColorMap *, bool, Stream *, int, int, bool, bool) override { addImage(state); }
    void drawSoftMaskedImage(GfxState *state, Object *, Stream *, int, int, GfxImageColorMap *, bool, Stream *, int, int, GfxImageColorMap *, bool) override { addImage(state); }

    // A transparency group is painted as a whole once it ends, with the opacity and blend mode
    // of the state it was drawn in; its box is known as it begins, in the form's space.
    void beginTransparencyGroup(GfxState *state, const double *bbox, GfxColorSpace *, bool, bool, bool) override
    {
        Extent extent;
        if (bbox) {
            for (const auto &[ux, uy] : {std::pair{bbox[0], bbox[1]}, {bbox[2], bbox[1]}, {bbox[2], bbox[3]}, {bbox[0], bbox[3]}}) {
                double x = 0, y = 0;
                state->transform(ux, uy, &x, &y);
                extent.add(x, y);
            }
        }
        groups_.push_back(extent);
    }
    void paintTransparencyGroup(GfxState *state, const double *) override
    {
        if (groups_.empty())
            return;
        const Extent extent = groups_.back();
        groups_.pop_back();
        if (!(clipping() || masked() || translucent(state)) || !extent.valid())
            return;
        // The painter output's opaque picture of the group escapes the clip that keeps it out
        // of the area (see RasteredAreas::covered).
        covered.push_back(QRectF(QPointF(extent.left, extent.top), QPointF(extent.right, extent.bottom)).adjusted(-1, -1, 1, 1));
    }
    void setSoftMask(GfxState *, const double *, bool, Function *, GfxColor *) override
    {
        // The group drawn for the mask is never shown; what the state paints after is masked.
        if (!groups_.empty())
            groups_.pop_back();
        softMaskDepth_ = std::min(softMaskDepth_, depth_);
    }
    void clearSoftMask(GfxState *) override { softMaskDepth_ = kNoSoftMask; }

    QRectF page;
    // One box for each stretch of the page during which a clip of text held and was painted
    // through, and one for each image, group or masked graphic painted in a way the painter
    // output does not.
    std::vector<QRectF> painted;
    // The boxes of the groups painted in such a way.
    std::vector<QRectF> covered;

private:
    static constexpr std::size_t kNoArea = std::size_t(-1);
    static constexpr int kNoSoftMask = std::numeric_limits<int>::max();

    [[nodiscard]] bool clipping() const { return !clipDepths_.empty(); }
    [[nodiscard]] bool masked() const { return softMaskDepth_ != kNoSoftMask; }
    [[nodiscard]] static bool blended(const GfxState *state) { return state->getBlendMode() != gfxBlendNormal; }
    [[nodiscard]] static bool translucent(const GfxState *state) { return state->getFillOpacity() < 1 || blended(state); }

    // Where a clip's upright side cuts through the middle of a shading (the clip's box lies
    // within the ends of the shading's axis), the rasteriser paints the column that side falls
    // in whole, so that the next piece of the shading continues it without a pale seam; at a
    // shading's end it smooths that column as it smooths any clip's side. The painter output lays
    // its gradient over the clip's box alone and cannot tell the two: a shading cut through its
    // middle by a side inside a pixel is drawn by the rasteriser.
    [[nodiscard]] static bool cutThroughInsidePixels(const GfxState *state, double tMin, double tMax)
    {
        constexpr double kWithin = 1e-6;
        if (!(tMin > kWithin || tMax < 1 - kWithin))
            return false;
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        state->getClipBBox(&xMin, &yMin, &xMax, &yMax);
        return std::floor(xMin) != xMin || std::floor(xMax) != xMax;
    }

    void addUserPoints(const GfxState *state, std::initializer_list<std::pair<double, double>> points, double margin)
    {
        Extent extent;
        for (const auto &[ux, uy] : points) {
            double x = 0, y = 0;
            state->transform(ux, uy, &x, &y);
            extent.add(x, y);
        }
        add(extent, margin, clipping());
    }

    // Everything painted while one clip of text (or several nested) holds grows one area; what
    // is rastered for another reason outside such a clip has an area of its own.
    void add(const Extent &extent, double margin, bool throughTextClip)
    {
        if (!extent.valid())
            return;
        const QRectF box = QRectF(QPointF(extent.left, extent.top), QPointF(extent.right, extent.bottom)).adjusted(-margin, -margin, margin, margin);
        if (!throughTextClip) {
            painted.push_back(box);
            return;
        }
        if (openArea_ == kNoArea) {
            openArea_ = painted.size();
            painted.push_back(box);
        } else {
            painted[openArea_] |= box;
        }
    }

    void addPath(const GfxState *state, double margin)
    {
        const GfxPath *path = state->getPath();
        Extent extent;
        for (int i = 0; i < path->getNumSubpaths(); ++i) {
            const GfxSubpath *subpath = path->getSubpath(i);
            for (int j = 0; j < subpath->getNumPoints(); ++j) {
                double x = 0, y = 0;
                state->transform(subpath->getX(j), subpath->getY(j), &x, &y);
                extent.add(x, y);
            }
        }
        add(extent, margin, clipping());
    }

    // A glyph reaches at most about its size from its origin and its advance.
    void addGlyphs(const GfxState *state, double x, double y, double dx, double dy, int render)
    {
        if ((render & 3) == 3)
            return;
        addUserPoints(state, {{x, y}, {x + dx, y + dy}}, 1.5 * state->getTransformedFontSize() + 1);
    }

    // A shading the painter output paints piece by piece covers the clip's box (the path's, for
    // a shading pattern's fill), in user space.
    bool addShading(GfxState *state)
    {
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        state->getUserClipBBox(&xMin, &yMin, &xMax, &yMax);
        addUserPoints(state, {{xMin, yMin}, {xMax, yMin}, {xMax, yMax}, {xMin, yMax}}, 1);
        return true;
    }

    void addImage(const GfxState *state)
    {
        if (clipping() || masked() || translucent(state))
            addUserPoints(state, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1);
    }

    int depth_ = 0;
    std::vector<int> clipDepths_;
    bool collectingClip_ = false;
    // The area that what a text clip lets through grows; none while no text clip holds.
    std::size_t openArea_ = kNoArea;
    // The depth of the state a soft mask was set in; kNoSoftMask while none is set.
    int softMaskDepth_ = kNoSoftMask;
    // The device-space boxes of the transparency groups begun and not yet painted.
    std::vector<Extent> groups_;
};

constexpr std::size_t kMostAreas = 256;

QRegion regionOf(std::vector<QRectF> &boxes, const QRectF &page)
{
    // Past a few hundred areas, their union would cost more than it saves: one box holds them.
    if (boxes.size() > kMostAreas) {
        QRectF all;
        for (const QRectF &box : boxes)
            all |= box;
        boxes = {all};
    }
    QRegion areas;
    for (const QRectF &box : boxes) {
        const QRectF onPage = box & page;
        if (!onPage.isEmpty())
            areas += onPage.toAlignedRect();
    }
    return areas;
}

} // namespace

RasteredAreas rasteredAreas(PDFDoc &document, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= document.getNumPages())
        return {};
    Page *page = document.getPage(pageIndex + 1);
    if (!page || !page->isOk())
        return {};
    RasteredAreaFinder finder;
    // As the painter output is run: 72 dots an inch, the page's own rotation, its crop box. The
    // page's contents are run here rather than by Page::displaySlice, which holds its Gfx by a
    // bare pointer: a hostile page that runs the worker out of memory would leak every graphics
    // state it saved, and the worker would fail every document after it. Annotations are left
    // out: their appearances are drawn as before.
    const std::unique_ptr<Gfx> gfx(page->createGfx(&finder, 72, 72, 0, false, true, -1, -1, -1, -1, false, nullptr, nullptr));
    Object contents = page->getContents();
    if (!contents.isNull()) {
        gfx->saveState();
        gfx->display(&contents);
        gfx->restoreState();
    }
    return {regionOf(finder.painted, finder.page), regionOf(finder.covered, finder.page)};
}

} // namespace velloran::pdfpages
