#include "TextClipAreas_p.h"

#include <Gfx.h>
#include <GfxState.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Page.h>

#include <QRectF>

#include <algorithm>
#include <cmath>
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
// through the page (shadings other than axial and tiling patterns painted piece by piece), and
// draws nothing: it only grows `painted` by what the painter output would paint while a clip
// of text holds.
class TextClipAreaFinder final : public OutputDev {
public:
    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool useShadedFills(int type) override { return type == 2; }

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
            areaOpen_ = false;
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

    void stroke(GfxState *state) override
    {
        if (clipping())
            addPath(state, state->getTransformedLineWidth() + 1);
    }
    void fill(GfxState *state) override
    {
        if (clipping())
            addPath(state, 1);
    }
    void eoFill(GfxState *state) override { fill(state); }

    bool axialShadedFill(GfxState *state, GfxAxialShading *, double, double) override
    {
        // The painter output fills the clip's box in user space, as a rectangle.
        if (clipping()) {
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

    QRectF page;
    // One box for each stretch of the page during which a clip of text held and was painted
    // through.
    std::vector<QRectF> painted;

private:
    [[nodiscard]] bool clipping() const { return !clipDepths_.empty(); }

    void addUserPoints(const GfxState *state, std::initializer_list<std::pair<double, double>> points, double margin)
    {
        Extent extent;
        for (const auto &[ux, uy] : points) {
            double x = 0, y = 0;
            state->transform(ux, uy, &x, &y);
            extent.add(x, y);
        }
        add(extent, margin);
    }

    // Everything painted while one clip of text (or several nested) holds grows one area.
    void add(const Extent &extent, double margin)
    {
        if (!extent.valid())
            return;
        const QRectF box = QRectF(QPointF(extent.left, extent.top), QPointF(extent.right, extent.bottom)).adjusted(-margin, -margin, margin, margin);
        if (!areaOpen_)
            painted.push_back(box);
        else
            painted.back() |= box;
        areaOpen_ = true;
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
        add(extent, margin);
    }

    // A glyph reaches at most about its size from its origin and its advance.
    void addGlyphs(const GfxState *state, double x, double y, double dx, double dy, int render)
    {
        if ((render & 3) == 3)
            return;
        addUserPoints(state, {{x, y}, {x + dx, y + dy}}, 1.5 * state->getTransformedFontSize() + 1);
    }

    void addImage(const GfxState *state)
    {
        if (clipping())
            addUserPoints(state, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1);
    }

    int depth_ = 0;
    std::vector<int> clipDepths_;
    bool collectingClip_ = false;
    bool areaOpen_ = false;
};

constexpr std::size_t kMostAreas = 256;

} // namespace

QRegion textClipAreas(PDFDoc &document, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= document.getNumPages())
        return {};
    Page *page = document.getPage(pageIndex + 1);
    if (!page || !page->isOk())
        return {};
    TextClipAreaFinder finder;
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
    // Past a few hundred areas, their union would cost more than it saves: one box holds them.
    if (finder.painted.size() > kMostAreas) {
        QRectF all;
        for (const QRectF &box : finder.painted)
            all |= box;
        finder.painted = {all};
    }
    QRegion areas;
    for (const QRectF &box : finder.painted) {
        const QRectF onPage = box & finder.page;
        if (!onPage.isEmpty())
            areas += onPage.toAlignedRect();
    }
    return areas;
}

} // namespace velloran::pdfpages
