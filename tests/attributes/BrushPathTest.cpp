// Brush paths and their sets: profile outlines, the stored forms and their fallbacks, direction,
// identity, colours, painting in either brush style, the drag image, unique set names and the
// crossing queries of the inspection view.
#include "attributes/BrushPathDrawing.h"
#include "attributes/BrushPathQueries.h"
#include "attributes/CLVBrushPath.h"
#include "attributes/CLVGraphicStyle.h"
#include "foundation/Angles.h"
#include "foundation/GeometryDictionaries.h"
#include "platform/GraphicsContext.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

// Builds brush paths from width profiles, outlines and stored dictionaries, groups them into sets,
// and checks how they are read, compared, recoloured, painted and searched for crossings. The
// helpers here make the small inputs: profile points, two-point lines, fill-only styles and named
// sets. Brush paths and sets are held as shared pointers to const, so an operation that changes
// one hands back a new object. The tests therefore compare pointers to tell an object that was
// kept from one that was replaced, and a null result from checkPathDirection means that nothing
// had to be turned.
PlistArray profile(std::initializer_list<std::pair<double, double>> points)
{
    PlistArray array;
    for (const auto &[t, scale] : points) {
        PlistDictionary point;
        point.insert(QStringLiteral("t"), PlistValue::real(t));
        point.insert(QStringLiteral("widthScale"), PlistValue::real(scale));
        array.append(PlistValue(std::move(point)));
    }
    return array;
}

// With closed set, the path returns to its start, so the last drawn point and the end of the path
// differ; the direction test depends on that.
BezierPath line(Point from, Point to, bool closed)
{
    BezierPath path;
    path.moveTo(from);
    path.lineTo(to);
    if (closed)
        path.closePath();
    return path;
}

// Starts from a copy of the shared default style, which stays unchanged. The line is switched off
// so that the fill is the one colour that counts in the painting and colour space tests.
std::shared_ptr<const CLVGraphicStyle> fillStyle(const Color &fill)
{
    CLVMutableGraphicStyle style(*CLVGraphicStyle::sharedDefaultDefault());
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    style.setFillColor(fill);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// Gives a set with a single rectangle. The width serves as a marker: it shows which set is which
// after the names have been changed.
CLVBrushPathsPtr namedSet(const QString &name, double width = 100)
{
    return std::make_shared<const CLVBrushPaths>(
        std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(BezierPath::withRect(Rect(0, 0, width, 10)), nullptr)}, name);
}

TEST(BrushPath, widthScalesInterpolateBetweenProfilePoints)
{
    // Between points the scale is linear: at 0.25 it is 1 + 0.25 × (3 - 1) = 1.5. Outside the
    // profile the nearest end holds, so -1 gives 1 and 2 gives 3.
    const PlistArray rising = profile({{0, 1}, {1, 3}});
    // Two points at the same t make a jump. At exactly 0.5 the first one counts, and just after it
    // the second.
    const PlistArray step = profile({{0.5, 1}, {0.5, 4}});
    const struct {
        const PlistArray *points;
        double t;
        double scale;
    } rows[] = {
        {&rising, 0.25, 1.5}, {&rising, -1, 1}, {&rising, 2, 3}, {&step, 0.5, 1}, {&step, 0.6, 4},
    };
    for (const auto &row : rows)
        EXPECT_DOUBLE_EQ(profileWidthScaleAt(*row.points, row.t), row.scale) << row.t;
    // Without points the width is left unscaled.
    EXPECT_EQ(profileWidthScaleAt(PlistArray(), 0.3), 1);
}

TEST(BrushPath, aProfileOfOnePointIsAClosedBandWithItsDensityLimited)
{
    // A width of 10 at scale 2 makes a band 20 high, so its edges lie at 10 and -10. The density
    // asked is 4, which is raised to the minimum of 8 samples an edge.
    const CLVBrushPath band(profile({{0.5, 2}}), 10, 4, nullptr);
    ASSERT_TRUE(band.pathBrushPath());
    const BezierPath &outline = *band.pathBrushPath();
    // 8 samples on each edge, the close and the move-to it leaves.
    EXPECT_EQ(outline.elementCount(), 2 * 8 + 2);
    EXPECT_EQ(outline.bounds(), Rect(0, -10, 100, 20));
    // The first 16 elements are the samples of both edges; the close and the move-to after it are
    // left out.
    for (Index i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(std::fabs(outline.elementPoints(i).front().y), 10) << i;
    ASSERT_TRUE(band.sourceSpec());
    // The stored description carries the limited density, not the 4 that was asked.
    EXPECT_EQ(band.sourceSpec()->value(QStringLiteral("density")).toInteger(), 8);
    EXPECT_EQ(band.sourceSpec()->value(QStringLiteral("type")).toString(), QStringLiteral("profile"));
    EXPECT_TRUE(band.hasImmutablePropertyList());
    // The upper limit, reached here with a profile that has no points at all.
    EXPECT_EQ(CLVBrushPath(profile({}), 4, 100000, nullptr).sourceSpec()->value(QStringLiteral("density")).toInteger(), 512);
}

TEST(BrushPath, readsEachStoredFormAndFallsBackWhereItIsDamaged)
{
    PlistDictionary svg;
    svg.insert(QStringLiteral("SBrushPath"), PlistValue::string(QStringLiteral("M0 0L100 0L100 5Z")));
    const CLVBrushPath fromSvg(svg);
    ASSERT_TRUE(fromSvg.pathBrushPath());
    EXPECT_EQ(fromSvg.boundsBrushPath(), Rect(0, 0, 100, 5));
    // No style stored: filled black, no line.
    ASSERT_TRUE(fromSvg.gStyleBrushPath());
    EXPECT_TRUE(fromSvg.gStyleBrushPath()->drawsFill());
    EXPECT_FALSE(fromSvg.gStyleBrushPath()->drawsLine());
    EXPECT_EQ(fromSvg.gStyleBrushPath()->fillColor(), Color::gray(0, 1));
    // A dictionary that reads without damage is kept as the stored form, even though its style was
    // missing and had to be filled in.
    EXPECT_TRUE(fromSvg.hasImmutablePropertyList());

    // Data that stops parsing keeps what was read; a style of the wrong kind reads as a missing
    // one, so that the brush path reads back as it is written.
    PlistDictionary broken;
    // The move and the line are read before the unknown X stops the parser, which gives the two
    // elements expected below.
    broken.insert(QStringLiteral("SBrushPath"), PlistValue::string(QStringLiteral("M0 0L50 0 X 9")));
    broken.insert(QStringLiteral("GStyleBrushPath"), PlistValue::integer(3));
    const CLVBrushPath partial(broken);
    ASSERT_TRUE(partial.pathBrushPath());
    EXPECT_EQ(partial.pathBrushPath()->elementCount(), 2);
    // Pointers are compared: both brush paths fall back to the very same style object.
    EXPECT_EQ(partial.gStyleBrushPath(), fromSvg.gStyleBrushPath());
    // The damaged dictionary is not kept, so writing produces a fresh one. Reading that one back
    // has to give an equal brush path, or saving a document would change it.
    EXPECT_FALSE(partial.hasImmutablePropertyList());
    EXPECT_TRUE(CLVBrushPath(partial.immutablePropertyList()).targetMatches(partial));

    // No outline key: no path, zero bounds, and it matches only another without one.
    const CLVBrushPath none{PlistDictionary()};
    EXPECT_FALSE(none.pathBrushPath());
    EXPECT_EQ(none.boundsBrushPath(), kZeroRect);
    EXPECT_TRUE(none.targetMatches(CLVBrushPath(PlistDictionary())));
    EXPECT_FALSE(none.targetMatches(fromSvg, false));

    // Outlines earlier builds stored under "BrushPathOutline" still read, and are written anew.
    PlistDictionary older;
    older.insert(QStringLiteral("BrushPathOutline"),
                 PlistValue(plistFromBezierPath(line({0, 0}, {100, 0}, false), ArchiveWriting{})));
    const CLVBrushPath fromOlder(older);
    ASSERT_TRUE(fromOlder.pathBrushPath());
    EXPECT_EQ(fromOlder.pathBrushPath()->elementCount(), 2);
    EXPECT_FALSE(fromOlder.hasImmutablePropertyList());
    const PlistDictionary rewritten = fromOlder.immutablePropertyList();
    EXPECT_FALSE(rewritten.contains(QStringLiteral("BrushPathOutline")));
    EXPECT_EQ(rewritten.value(QStringLiteral("SBrushPath")).toString(), QStringLiteral("M0,0 L100,0"));
}

TEST(BrushPath, setsSkipWhatIsNoBrushPathAndCompareTheirNamesWhenAsked)
{
    // Of the three entries only the first is a brush path dictionary. The string and the number
    // are dropped without failing the whole set, so the count is 1 and index 1 is already past the
    // end.
    PlistArray entries;
    entries.append(PlistValue(CLVBrushPath(line({0, 0}, {100, 0}, false), nullptr).propertyListRepresentation()));
    entries.append(PlistValue::string(QStringLiteral("3")));
    entries.append(PlistValue::integer(7));
    PlistDictionary stored;
    stored.insert(QStringLiteral("BrushPaths"), PlistValue(entries));
    const CLVBrushPaths read(stored);
    EXPECT_EQ(read.nBrushPaths(), 1);
    EXPECT_TRUE(read.nameBrushPath().isNull());
    EXPECT_FALSE(read.brushPathWithIndex(1));
    // A negative index is answered with null just like one past the end.
    EXPECT_EQ(read.bezierPathWithIndex(-1), nullptr);

    // The brush paths come from separate calls, so they are equal in content but are different
    // objects; matching has to look inside them. Only the name tells these three sets apart.
    const CLVBrushPaths first(namedSet(QStringLiteral("A"))->brushPaths(), QStringLiteral("A"));
    const CLVBrushPaths second(namedSet(QStringLiteral("A"))->brushPaths(), QStringLiteral("B"));
    const CLVBrushPaths unnamed(namedSet(QStringLiteral("A"))->brushPaths(), QString());
    EXPECT_TRUE(first.targetMatches(second, true, false));
    EXPECT_FALSE(first.targetMatches(second, true, true));
    // A set without a name differs from a named one once names are compared, while two default
    // sets match.
    EXPECT_FALSE(first.targetMatches(unnamed, true, true));
    EXPECT_TRUE(CLVBrushPaths().targetMatches(CLVBrushPaths(), true, true));
    // Written and read back, a set keeps its name and brush paths.
    const CLVBrushPaths again(first.propertyListRepresentation());
    EXPECT_TRUE(again.targetMatches(first));
    // An empty set still writes its key, so the stored form has a BrushPaths entry in every case
    // tested here.
    EXPECT_FALSE(CLVBrushPaths().propertyListRepresentation().value(QStringLiteral("BrushPaths")).isNone());
}

TEST(BrushPath, pathsThatRunRightToLeftAreTurned)
{
    const struct {
        const char *name;
        BezierPath path;
        bool turned;
    } rows[] = {
        {"leftwards with a close", line({100, 0}, {0, 0}, true), true},
        {"rightwards", line({0, 0}, {100, 0}, false), false},
        {"a single point", [] {
             BezierPath p;
             p.moveTo({5, 5});
             return p;
         }(),
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVBrushPath brushPath(row.path, nullptr, PlistDictionary());
        const CLVBrushPathPtr turned = brushPath.checkPathDirection();
        EXPECT_EQ(bool(turned), row.turned);
        if (turned) {
            EXPECT_EQ(turned->pathBrushPath()->elementPoints(0).front(), Point(0, 0));
            // The turned outline no longer agrees with any stored form, so a new one must be
            // written for it.
            EXPECT_FALSE(turned->hasImmutablePropertyList());
            // Turning settles the matter: a second check finds nothing more to do.
            EXPECT_FALSE(turned->checkPathDirection());
        }
    }
    // The set turns every brush path that needs it and keeps the others.
    const auto right = std::make_shared<const CLVBrushPath>(line({0, 0}, {100, 0}, false), nullptr);
    const auto left = std::make_shared<const CLVBrushPath>(line({100, 0}, {0, 0}, false), nullptr);
    const CLVBrushPaths set({right, left}, QStringLiteral("Mixed"));
    const CLVBrushPathsPtr turned = set.checkPathDirection();
    ASSERT_TRUE(turned);
    // The same pointer as before: only the leftward brush path is replaced by a new object.
    EXPECT_EQ(turned->brushPathWithIndex(0), right);
    EXPECT_EQ(turned->nameBrushPath(), QStringLiteral("Mixed"));
    // If no member needs turning, the set answers null and the caller keeps the one it has.
    EXPECT_FALSE(CLVBrushPaths({right}, QString()).checkPathDirection());
}

TEST(BrushPath, coloursAreAnsweredAndMappedPerBrushPath)
{
    const auto cmyk = std::make_shared<const CLVBrushPath>(line({0, 0}, {100, 0}, true), fillStyle(Color::cmyk(0, 1, 0, 0)));
    const auto srgb = std::make_shared<const CLVBrushPath>(line({0, 0}, {100, 0}, true), fillStyle(Color::srgb(1, 0, 0)));
    // The style holds an sRGB fill but does not draw it. Colours that are not drawn do not count,
    // so together with the CMYK brush path the set still answers CMYK and not Various.
    CLVMutableGraphicStyle nothingDrawn(*fillStyle(Color::srgb(0, 1, 0)));
    nothingDrawn.setDrawsFill(false);
    const auto bare = std::make_shared<const CLVBrushPath>(line({0, 0}, {100, 0}, true),
                                                           std::make_shared<const CLVGraphicStyle>(nothingDrawn));
    EXPECT_EQ(CLVBrushPaths({cmyk, bare}, QString()).clvSupportedColorSpace(), CLVSupportedColorSpace::CMYK);
    const CLVBrushPaths mixed({cmyk, srgb}, QStringLiteral("Mixed"));
    EXPECT_EQ(mixed.clvSupportedColorSpace(), CLVSupportedColorSpace::Various);
    const CLVBrushPathsPtr mapped = mixed.mapToSupportedColorSpace(CLVSupportedColorSpace::SRGB);
    EXPECT_EQ(mapped->clvSupportedColorSpace(), CLVSupportedColorSpace::SRGB);
    // A brush path already in the asked space is passed on as the same object; the CMYK one has to
    // be replaced.
    EXPECT_EQ(mapped->brushPathWithIndex(1), srgb);
    EXPECT_NE(mapped->brushPathWithIndex(0), cmyk);
    EXPECT_EQ(mapped->nameBrushPath(), QStringLiteral("Mixed"));
}

// Paints a square that fills the whole 20 × 20 image and returns it without premultiplied alpha,
// so a half transparent pixel still shows its full colour. Either style may be null, which is how
// the fallbacks are reached. The context is finished before its image is taken.
QImage painted(BrushStyle style, const CLVGraphicStyle *brushPathStyle, const CLVGraphicStyle *hostStyle)
{
    auto context = GraphicsContext::makeImageContext({20, 20});
    BezierPath square = BezierPath::withRect({0, 0, 20, 20});
    drawBrushPathWithStyles(context.get(), square, style, brushPathStyle, hostStyle);
    context->finish();
    return context->takeImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(BrushPath, paintsInTheStyleItsBrushAsksFor)
{
    const auto red = fillStyle(Color::srgb(1, 0, 0));
    const auto halfBlue = fillStyle(Color::srgb(0, 0, 1, 0.5));
    // "From Path": the host's colour at the brush path's alpha.
    const QColor fromPath = painted(BrushStyle::FromPath, halfBlue.get(), red.get()).pixelColor(10, 10);
    EXPECT_EQ(fromPath.red(), 255);
    EXPECT_EQ(fromPath.blue(), 0);
    // Half of 255 is 127.5, so one step of rounding either way is allowed.
    EXPECT_NEAR(fromPath.alpha(), 128, 1);
    // "From Brush": its own colour; without one, the host's; without either, black.
    EXPECT_EQ(painted(BrushStyle::FromBrush, red.get(), halfBlue.get()).pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(painted(BrushStyle::FromBrush, nullptr, red.get()).pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(painted(BrushStyle::FromPath, nullptr, nullptr).pixelColor(10, 10), QColor(0, 0, 0));

    // A stroke behind the fill is covered by it inside the path.
    CLVMutableGraphicStyle stroked(*red);
    stroked.setDrawsLine(true);
    stroked.setLineColor(Color::srgb(0, 1, 0));
    // A stroke 8 wide reaches 4 points inwards from the edge at x = 0, so the pixel at x = 2 is
    // covered by both stroke and fill. Its colour shows which of them was painted last: red for
    // Back, green for Front.
    stroked.setLineWidth(8);
    stroked.setStrokePosition(StrokePosition::Back);
    EXPECT_EQ(painted(BrushStyle::FromBrush, &stroked, nullptr).pixelColor(2, 10), QColor(255, 0, 0));
    stroked.setStrokePosition(StrokePosition::Front);
    EXPECT_EQ(painted(BrushStyle::FromBrush, &stroked, nullptr).pixelColor(2, 10), QColor(0, 255, 0));
}

TEST(BrushPath, dragImagesFitNinetyPointsAndFade)
{
    // At 200 points wide the outline is over the limit and is shrunk by 90 / 200 = 0.45.
    const CLVBrushPathsPtr wide = std::make_shared<const CLVBrushPaths>(
        std::vector<CLVBrushPathPtr>{std::make_shared<const CLVBrushPath>(BezierPath::withRect(Rect(0, 0, 200, 20)),
                                                                          fillStyle(Color::srgb(1, 0, 0)))},
        QStringLiteral("Wide"));
    const QImage image = brushPathsDragImage(wide.get()).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(image.size(), QSize(90, 10));
    // The pixel lies in the middle, away from the edges, where smoothing would alter its alpha. An
    // alpha of 140 out of 255 is about 55 percent.
    const QColor middle = image.pixelColor(45, 5);
    EXPECT_EQ(middle.red(), 255);
    EXPECT_NEAR(middle.alpha(), 140, 2);
    EXPECT_TRUE(brushPathsDragImage(nullptr).isNull());
    EXPECT_TRUE(brushPathsDragImage(std::make_shared<const CLVBrushPaths>().get()).isNull());
}

TEST(BrushPath, namesOfSetsAreMadeUnique)
{
    // The sets named Leaf have different widths, so they are not duplicates in content; the name
    // alone decides.
    std::vector<CLVBrushPathsPtr> sets{namedSet(QStringLiteral("Leaf")), namedSet(QStringLiteral("Leaf"), 50),
                                       namedSet(QStringLiteral("Ink")), namedSet(QStringLiteral("Leaf"), 70)};
    const CLVBrushPathsPtr first = sets[0];
    // Works on the vector in place. The first set with a name keeps both the name and its object,
    // and later ones are replaced by renamed copies numbered in order, past the unrelated Ink in
    // between.
    makeBrushPathsNamesUnique(sets);
    EXPECT_EQ(sets[0], first);
    EXPECT_EQ(sets[1]->nameBrushPath(), QStringLiteral("Leaf_01"));
    EXPECT_EQ(sets[3]->nameBrushPath(), QStringLiteral("Leaf_02"));
    EXPECT_EQ(sets[2]->nameBrushPath(), QStringLiteral("Ink"));
    // The copies keep their brush paths.
    EXPECT_EQ(sets[3]->boundsBrushPaths().size.width, 70);
}

TEST(BrushPath, crossingsAreFoundAlongAndAcrossTheOutline)
{
    const Rect frame(-10, -50, 120, 100);
    // An arch from (0, 0) over to (100, 0).
    BezierPath arch;
    arch.moveTo({0, 0});
    // The end point comes first, then the two control points. At the middle of the curve x is 50
    // and y is 0.75 × 40 = 30, the top of the arch, where the tangent is level.
    arch.curveTo({100, 0}, {0, 40}, {100, 40});
    double y = 0;
    // Starts at a value that is not the answer, so that a query which forgot to set it would fail.
    double direction = -1;
    ASSERT_TRUE(pathCrossingAtX(arch, &y, &direction, 50, 0.01, frame));
    EXPECT_NEAR(y, 30, 0.05);
    // The small shift keeps a direction that rounding left just below zero from being normalised
    // across the wrap.
    EXPECT_NEAR(normalizeAngle(direction + 0.0001), 0.0001, 0.01);
    // An end on the probe gives the chord's direction.
    ASSERT_TRUE(pathCrossingAtX(line({0, 0}, {100, 100}, false), &y, &direction, 100, 0.01, frame));
    // The probe touches only the end of the line, so y is the end's own 100, and the chord rises
    // as much as it runs: 45 degrees.
    EXPECT_EQ(y, 100);
    EXPECT_NEAR(direction, std::numbers::pi / 4, 1e-9);
    // A marker value: when nothing is crossed the query returns false and leaves the result as it
    // was.
    y = -7;
    EXPECT_FALSE(pathCrossingAtX(arch, &y, &direction, 150, 0.01, frame));
    EXPECT_EQ(y, -7);

    double x = 0;
    // The arch passes height 15 twice, near x = 6 and x = 94. Starting from 200 the nearer,
    // right-hand crossing is the answer. The frame is wider here so that it includes the start.
    ASSERT_TRUE(pathCrossingAtHeight(arch, &x, &direction, 200, 15, 0.01, Rect(-10, -50, 300, 100)));
    EXPECT_GT(x, 80);
    EXPECT_LT(x, 100);
    // Height 60 lies above the top of the arch at 30. The frame now reaches up to 100, so the miss
    // is due to the outline and not to the frame.
    EXPECT_FALSE(pathCrossingAtHeight(arch, &x, &direction, 200, 60, 0.01, Rect(-10, -50, 300, 150)));
}

} // namespace
} // namespace velloran
