// The outlines of strokes the canvas keeps between paints: a canvas drawing its strokes from kept
// outlines shows the pixels of one stroking each anew, for every kind of stroke and at every
// zoom, and a graphic whose path, style or zoom changed is stroked anew rather than drawn from an
// outline made before. A solid stroke is outlined only once it is drawn a second time.
#include "CanvasDrawTestFixture.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVMutableArrow.h"
#include "model/path/CLVBezier.h"
#include "foundation/SvgPathData.h"
#include "platform/StrokeOutlineCache.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

std::shared_ptr<const CLVGraphicStyle> strokeStyle(double width, LineCap cap = LineCap::Round,
                                                   LineJoin join = LineJoin::Round)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setFillColor(Color::srgb(0.2, 0.8, 0.3));
    style.setDrawsLine(true);
    style.setLineColor(Color::srgb(0.1, 0.1, 0.6));
    style.setLineWidth(width);
    style.setLineCapStyle(cap);
    style.setLineJoinStyle(join);
    return std::make_shared<const CLVGraphicStyle>(style);
}

BezierPath pathOf(const char *svg)
{
    BezierPath path;
    QByteArray scratch;
    std::uint64_t flags = 0;
    (void)parseSVGPathData(QString::fromLatin1(svg), path, scratch, flags, nullptr, 1.0);
    return path;
}

struct StrokeOutlinesFixture : CanvasDrawFixture {
    StrokeOutlinesFixture()
    {
        // Every paint drawn in full: the only difference between two grabs is the kept outlines.
        view->drawing().drawingCache().setEnabled(false);
    }

    std::shared_ptr<CLVBezier> addPath(const char *svg, std::shared_ptr<const CLVGraphicStyle> style)
    {
        auto bezier = std::make_shared<CLVBezier>();
        bezier->setBezPath(pathOf(svg));
        bezier->setGraphicStyle(std::move(style));
        document->undoManager().disableUndoRegistration();
        document->addGraphic(bezier);
        document->undoManager().enableUndoRegistration();
        return bezier;
    }

    // What the canvas shows with its strokes made anew, the kept outlines off for the grab.
    QImage grabStrokedAnew()
    {
        view->drawing().setKeepsStrokeOutlines(false);
        view->setNeedsDisplay();
        const QImage image = grab("strokes-made-anew");
        view->drawing().setKeepsStrokeOutlines(true);
        return image;
    }
    QImage grabFromKeptOutlines()
    {
        view->setNeedsDisplay();
        return grab("kept-outlines");
    }
    // A solid stroke is outlined the second time it is drawn: two paints.
    QImage grabTwiceFromKeptOutlines()
    {
        (void)grabFromKeptOutlines();
        return grabFromKeptOutlines();
    }
    StrokeOutlineCache &outlines() { return view->drawing().strokeOutlines(); }
};

struct StrokeCase {
    const char *name;
    std::function<void(StrokeOutlinesFixture &)> setUp;
    // A pixel on the stroke, to show the stroke is drawn at all.
    QPoint onStroke;
};

TEST(CanvasStrokeOutlines, keptOutlinesDrawThePixelsOfStrokesMadeAnew)
{
    const StrokeCase cases[] = {
        {"a plain curved stroke", [](StrokeOutlinesFixture &f) {
             f.addPath("M 40 40 C 120 0 200 140 300 60", strokeStyle(7));
         }, {40, 40}},
        {"mitred corners and square caps", [](StrokeOutlinesFixture &f) {
             f.addPath("M 30 250 L 90 120 L 150 250 L 210 120", strokeStyle(9, LineCap::Square, LineJoin::Miter));
         }, {90, 118}},
        {"dashes", [](StrokeOutlinesFixture &f) {
             auto dash = std::make_shared<CLVMutableDashPattern>();
             dash->setDash(true);
             dash->setPatternDash({12, 6});
             dash->setCountDash(2);
             f.addPath("M 40 270 C 100 200 250 300 360 220", strokeStyle(5, LineCap::Butt))->setDashPattern(dash);
         }, {42, 268}},
        {"arrow heads", [](StrokeOutlinesFixture &f) {
             CLVMutableArrow arrow;
             arrow.setArrowForm(kArrowFormSolid);
             arrow.setArrowAtFrontEnd(true);
             arrow.setArrowAtBackEnd(true);
             f.addPath("M 60 100 L 330 180", strokeStyle(4, LineCap::Butt, LineJoin::Miter))
                 ->setArrow(std::make_shared<const CLVMutableArrow>(arrow));
         }, {200, 141}},
        {"at a zoom between whole percents, scrolled", [](StrokeOutlinesFixture &f) {
             f.addPath("M 40 40 C 120 0 200 140 300 60 S 340 200 200 220 Z", strokeStyle(3));
             f.controller->setZoomPercent(137);
             f.view->setScrollOrigin({13.3, 7.7});
         }, {-1, -1}},
    };
    for (const StrokeCase &strokeCase : cases) {
        SCOPED_TRACE(strokeCase.name);
        StrokeOutlinesFixture f;
        strokeCase.setUp(f);
        const QImage anew = f.grabStrokedAnew();
        EXPECT_EQ(f.outlines().size(), 0u) << "stroked anew, nothing is kept";
        (void)f.grabTwiceFromKeptOutlines();
        const std::uint64_t made = f.outlines().made();
        EXPECT_GT(made, 0u) << "the strokes were drawn from kept outlines";
        const QImage kept = f.grabFromKeptOutlines();
        EXPECT_EQ(f.outlines().made(), made) << "a second paint makes no outline again";
        EXPECT_GT(f.outlines().found(), 0u);
        EXPECT_EQ(pixelDifferences(kept, anew, 0), "");
        if (strokeCase.onStroke.x() >= 0)
            EXPECT_FALSE(rgbNear(kept.pixel(strokeCase.onStroke), kDrawPageRgb, 20)) << "the stroke shows";
    }
}

struct ChangeCase {
    const char *name;
    std::function<void(StrokeOutlinesFixture &, CLVBezier &)> change;
};

TEST(CanvasStrokeOutlines, aChangedGraphicStyleOrZoomIsStrokedAnew)
{
    const ChangeCase cases[] = {
        {"the path", [](StrokeOutlinesFixture &f, CLVBezier &bezier) {
             bezier.willChange();
             bezier.setBezPath(pathOf("M 40 60 C 120 20 200 160 300 80"));
             bezier.didChange();
             f.view->invalidateGraphic(bezier);
         }},
        {"the line width", [](StrokeOutlinesFixture &f, CLVBezier &bezier) {
             bezier.willChange();
             bezier.setGraphicStyle(strokeStyle(12));
             bezier.didChange();
             f.view->invalidateGraphic(bezier);
         }},
        {"the join and cap", [](StrokeOutlinesFixture &f, CLVBezier &bezier) {
             bezier.willChange();
             bezier.setGraphicStyle(strokeStyle(7, LineCap::Square, LineJoin::Bevel));
             bezier.didChange();
             f.view->invalidateGraphic(bezier);
         }},
        {"the zoom", [](StrokeOutlinesFixture &f, CLVBezier &) { f.controller->setZoomPercent(300); }},
    };
    for (const ChangeCase &changeCase : cases) {
        SCOPED_TRACE(changeCase.name);
        StrokeOutlinesFixture f;
        const std::shared_ptr<CLVBezier> bezier = f.addPath("M 40 40 C 120 0 200 140 320 40", strokeStyle(7, LineCap::Butt, LineJoin::Miter));
        (void)f.grabTwiceFromKeptOutlines();
        const std::uint64_t made = f.outlines().made();
        changeCase.change(f, *bezier);
        const QImage kept = f.grabTwiceFromKeptOutlines();
        EXPECT_GT(f.outlines().made(), made) << "the changed stroke has an outline of its own";
        EXPECT_EQ(pixelDifferences(kept, f.grabStrokedAnew(), 0), "");
    }
}

// The kept outlines take no more than their budget, dropping the least recently drawn first.
TEST(CanvasStrokeOutlines, keptOutlinesStayWithinTheirBudget)
{
    StrokeOutlineCache cache(64 * 1024);
    QPen pen(Qt::black, 4);
    std::vector<QPainterPath> paths;
    for (int i = 0; i < 200; ++i) {
        QPainterPath path;
        path.moveTo(i, 0);
        path.cubicTo(i + 40, 30, i + 10, 60, i + 50, 90);
        paths.push_back(path);
        (void)cache.outlineFor(path, pen, QTransform::fromScale(2, 2));
        ASSERT_NE(cache.outlineFor(path, pen, QTransform::fromScale(2, 2)), nullptr);
        EXPECT_LE(cache.bytes(), 64u * 1024);
    }
    EXPECT_LT(cache.size(), 200u);
    const std::uint64_t made = cache.made();
    (void)cache.outlineFor(paths.back(), pen, QTransform::fromScale(2, 2));
    EXPECT_EQ(cache.made(), made) << "the most recent outline is kept";
    (void)cache.outlineFor(paths.front(), pen, QTransform::fromScale(2, 2));
    EXPECT_EQ(cache.made(), made + 1) << "the oldest was dropped";
    // A pen thinner than a pixel on the device, or cosmetic, is drawn by the painter itself.
    EXPECT_EQ(cache.outlineFor(paths.back(), QPen(Qt::black, 0.4), QTransform()), nullptr);
    QPen cosmetic(Qt::black, 3);
    cosmetic.setCosmetic(true);
    EXPECT_EQ(cache.outlineFor(paths.back(), cosmetic, QTransform()), nullptr);
}

// A solid stroke met for the first time is left to the painter, whose band threads stroke it side
// by side; its outline is made when it is drawn again. A dashed one is outlined at once, since
// the painter draws dashes in one band over the whole image.
TEST(CanvasStrokeOutlines, aSolidStrokeIsOutlinedTheSecondTimeItIsDrawn)
{
    StrokeOutlineCache cache;
    QPainterPath path;
    path.moveTo(0, 0);
    path.cubicTo(40, 30, 10, 60, 50, 90);
    const QPen solid(Qt::black, 4);
    const QTransform zoom = QTransform::fromScale(2, 2);
    EXPECT_EQ(cache.outlineFor(path, solid, zoom), nullptr) << "met once";
    EXPECT_EQ(cache.outlineFor(path, solid, QTransform::fromScale(3, 3)), nullptr) << "another zoom is another stroke";
    EXPECT_NE(cache.outlineFor(path, solid, zoom), nullptr) << "drawn again";
    EXPECT_EQ(cache.made(), 1u);
    EXPECT_NE(cache.outlineFor(path, solid, zoom), nullptr);
    EXPECT_EQ(cache.found(), 1u);

    QPen dashed(Qt::black, 4);
    dashed.setDashPattern({3, 2});
    EXPECT_NE(cache.outlineFor(path, dashed, zoom), nullptr) << "dashes are outlined at once";

    cache.clear();
    EXPECT_EQ(cache.outlineFor(path, solid, zoom), nullptr) << "a cleared cache forgets the strokes it met";
}

} // namespace
} // namespace velloran::test
