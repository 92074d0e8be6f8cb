// Arrows, their custom head shapes and the shapes repeated along a path, read from hand-written
// stored dictionaries and written back: defaults, letter case, fallbacks, numbers that are not
// finite, older dictionaries, the archive store's identity, and where the shapes are placed.
#include "attributes/CLVAlongArrowShape.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVArrowShape.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableArrow.h"
#include "attributes/MorphMethodScaling.h"
#include "foundation/CLVError.h"
#include "foundation/SvgPathData.h"
#include "support/TestData.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace velloran {
namespace {

PlistDictionary arrowFixture(const char *name)
{
    QFile file(test::testDataPath(QStringLiteral("arrows.plist")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return plistFromData(file.readAll()).toDictionary().value(QString::fromLatin1(name)).toDictionary();
}

QString textOf(const PlistDictionary &dictionary, const char *key)
{
    return dictionary.value(QString::fromLatin1(key)).toString();
}

BezierPath svgPath(const char *data)
{
    BezierPath path;
    QByteArray scratch;
    std::uint64_t flags = 0;
    CLVError error;
    EXPECT_TRUE(parseSVGPathData(QString::fromLatin1(data), path, scratch, flags, &error, 1.0));
    return path;
}

CLVArrowShape onShape(const char *data)
{
    CLVArrowShape shape(svgPath(data), QString(), false);
    shape.setOnArrowShape(true);
    return shape;
}

TEST(Arrow, aDefaultArrowWritesEveryKeyAtItsDefault)
{
    const PlistDictionary written = CLVArrow().propertyListRepresentation();
    const std::pair<const char *, const char *> expected[] = {
        {"ReferenceArrow", "Relief"},       {"ArrowForm", "Solid"},    {"ArrowFrontEnd", "NO"},
        {"ArrowBackEnd", "NO"},             {"ArrowForEachSegment", "NO"}, {"UseCurveFillAndStroke", "YES"},
        {"ArrowSize", "8"},                 {"ArrowAngle", "160"},     {"ArrowOffset", "0"},
        {"ArrowLineWidthFraction", "0.25"}, {"ArrowArchiveVersion", "9"},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(textOf(written, key), QLatin1String(value)) << key;
    EXPECT_EQ(written.count(), Index(std::size(expected)));
    EXPECT_FALSE(written.contains(QStringLiteral("ArrowGraphicStyle")));
    EXPECT_FALSE(CLVArrow().arrowWillDraw());
    EXPECT_EQ(CLVArrow().hashIndex(), 0);
    // The heads' own style: black 0.25 over a pale lavender fill, butt caps, miter limit 10.
    const CLVGraphicStyle &style = *CLVArrow::defaultArrowStyle();
    EXPECT_TRUE(style.drawsFill() && style.drawsLine());
    EXPECT_DOUBLE_EQ(style.lineWidth(), 0.25);
    EXPECT_EQ(style.lineCapStyle(), LineCap::Butt);
    EXPECT_DOUBLE_EQ(style.miterLimit(), 10);
}

TEST(Arrow, namesAndNumbersReadWithTheirFallbacks)
{
    struct Row {
        const char *fixture;
        std::int32_t form;
        std::int32_t reference;
        bool front;
        bool back;
        double size;
        double pitch;
        bool keepsDictionary;
    };
    const Row rows[] = {
        // Form names in any letter case; the reference compared exactly.
        {"lowerCaseForm", kArrowFormOpenDiamond, kReferenceArrowOffset, true, false, 8, 160, true},
        {"bullsEye", kArrowFormBullseye, kReferenceArrowRelief, false, true, 8, 160, true},
        // An unknown form is Solid, an unknown reference Offset, a flag only "YES".
        {"unknownForm", kArrowFormSolid, kReferenceArrowOffset, false, false, 8, 160, false},
        {"olderRelease", kArrowFormSwept, kReferenceArrowRelief, true, false, 10, 160, false},
        // Not-a-number and infinite values keep the defaults.
        {"notFinite", kArrowFormSolid, kReferenceArrowRelief, true, false, 8, 160, false},
        {"damaged", kArrowFormSolid, kReferenceArrowRelief, false, false, 8, 160, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.fixture);
        const CLVArrow arrow(arrowFixture(row.fixture));
        EXPECT_EQ(arrow.arrowForm(), row.form);
        EXPECT_EQ(arrow.referenceArrow(), row.reference);
        EXPECT_EQ(arrow.arrowAtFrontEnd(), row.front);
        EXPECT_EQ(arrow.arrowAtBackEnd(), row.back);
        EXPECT_DOUBLE_EQ(arrow.arrowSize(), row.size);
        EXPECT_DOUBLE_EQ(arrow.arrowPitchInDegrees(), row.pitch);
        EXPECT_TRUE(std::isfinite(arrow.arrowOffset()) && std::isfinite(arrow.arrowLineWidthFraction()));
        EXPECT_EQ(arrow.hasImmutablePropertyList(), row.keepsDictionary);
        // What is written reads back as the same arrow.
        const PlistDictionary stored = arrow.immutablePropertyList();
        EXPECT_EQ(textOf(stored, "ArrowArchiveVersion"), QStringLiteral("9"));
        EXPECT_TRUE(CLVArrow(stored).targetMatches(arrow));
    }
    // A dictionary of the current release is kept as it was; an older one is written afresh.
    EXPECT_EQ(CLVArrow(arrowFixture("lowerCaseForm")).immutablePropertyList(), arrowFixture("lowerCaseForm"));
    EXPECT_EQ(textOf(CLVArrow(arrowFixture("olderRelease")).immutablePropertyList(), "ArrowSize"), QStringLiteral("10"));

    // The damaged shapes and style leave defaults: no start shape, the default style.
    const CLVArrow damaged(arrowFixture("damaged"));
    EXPECT_FALSE(damaged.startArrowShape());
    EXPECT_EQ(damaged.arrowGraphicStyle(), CLVArrow::defaultArrowStyle());
    ASSERT_TRUE(damaged.alongArrowShape());
    EXPECT_TRUE(damaged.alongArrowShape()->arrowShapePath().isEmpty());
    EXPECT_FALSE(damaged.alongArrowShape()->sequenceAlongTransform() && arrowTransformIsNotIdentity(*damaged.alongArrowShape()->sequenceAlongTransform()));

    // Not-finite shape values: the vector's x, the transform and the along numbers fall back.
    const CLVArrow notFinite(arrowFixture("notFinite"));
    ASSERT_TRUE(notFinite.startArrowShape());
    EXPECT_EQ(notFinite.startArrowShape()->referenceVector(), (Point{0, 2}));
    ASSERT_TRUE(notFinite.startArrowShape()->arrowShapeTransform());
    EXPECT_FALSE(arrowTransformIsNotIdentity(*notFinite.startArrowShape()->arrowShapeTransform()));
    ASSERT_TRUE(notFinite.alongArrowShape());
    EXPECT_DOUBLE_EQ(notFinite.alongArrowShape()->repeatAlongArrowShape(), 45);
    EXPECT_DOUBLE_EQ(notFinite.alongArrowShape()->countAlongArrowShape(), 3);
}

TEST(Arrow, shapesReadFromTheirDictionariesAndOffShapesAreNotWritten)
{
    const CLVArrow arrow(arrowFixture("shapes"));
    ASSERT_TRUE(arrow.startArrowShape() && arrow.endArrowShape() && arrow.alongArrowShape());
    const CLVArrowShape &start = *arrow.startArrowShape();
    // The element array reads as the same outline; the vector within 0.01 of zero is not written.
    EXPECT_EQ(start.arrowShapePath(), svgPath("M0,0 L-10,4 L-10,-4 Z"));
    EXPECT_EQ(start.arrowShapeName(), QStringLiteral("Wedge"));
    EXPECT_EQ(start.hashIndex(), (u'W' + 5) % 16);
    const PlistDictionary written = start.propertyListRepresentation();
    EXPECT_TRUE(written.value(QStringLiteral("ArrowShapePath")).isString());
    EXPECT_FALSE(written.contains(QStringLiteral("ReferenceVector")));
    EXPECT_EQ(CLVArrowShape::fromPropertyList(written).referenceVector(), (Point{0, 0}));

    // The end shape is off: kept in memory, not written.
    EXPECT_FALSE(arrow.endArrowShape()->onArrowShape());
    const PlistDictionary stored = arrow.propertyListRepresentation();
    EXPECT_FALSE(stored.contains(QStringLiteral("EndArrowShape")));
    EXPECT_TRUE(stored.contains(QStringLiteral("StartArrowShape")));

    // The along codes are compared exactly ("center" is not "Center").
    const CLVAlongArrowShape &along = *arrow.alongArrowShape();
    EXPECT_EQ(along.alongReferenceMethod(), kAlongReferenceStart);
    EXPECT_EQ(along.alongSpecMethod(), kAlongSpecCount);
    EXPECT_DOUBLE_EQ(along.countAlongArrowShape(), 5);
    EXPECT_DOUBLE_EQ(along.repeatAlongArrowShape(), 20);
    ASSERT_TRUE(along.sequenceAlongTransform());
    EXPECT_DOUBLE_EQ(along.sequenceAlongTransform()->m11, 1.1);
    const PlistDictionary alongWritten = along.propertyListRepresentation();
    EXPECT_EQ(textOf(alongWritten, "AlongSpecificationMethod"), QStringLiteral("Count"));
    EXPECT_EQ(textOf(alongWritten, "AlongReferenceMethod"), QStringLiteral("Start"));
    EXPECT_TRUE(CLVAlongArrowShape::fromPropertyList(alongWritten).targetMatches(along));
    EXPECT_TRUE(CLVArrow(stored).targetMatches(arrow));
}

TEST(Arrow, identityForTheArchiveStore)
{
    CLVMutableArrow open;
    open.setArrowForm(kArrowFormOpen);
    open.setArrowAtFrontEnd(true);
    open.setArrowAtBackEnd(true);
    open.setArrowSize(10);
    EXPECT_EQ(open.arrow()->hashIndex(), 15);

    // A start shape that is off matches a missing one.
    CLVMutableArrow withOffShape(*open.arrow());
    withOffShape.setStartArrowShape(CLVArrowShape(svgPath("M0,0 L5,5 L0,5 Z"), QStringLiteral("Off"), false));
    EXPECT_TRUE(open.arrow()->targetMatches(*withOffShape.arrow()));
    EXPECT_TRUE(withOffShape.arrow()->targetMatches(*open.arrow()));
    // One that is on does not.
    CLVMutableArrow withShape(*open.arrow());
    withShape.setStartArrowShape(onShape("M0,0 L5,5 L0,5 Z"));
    EXPECT_FALSE(open.arrow()->targetMatches(*withShape.arrow()));

    // Sizes within 0.01 are equal; 8.001 and 8.0004 against 8 both, 8.02 not.
    CLVMutableArrow a;
    a.setArrowAtBackEnd(true);
    CLVMutableArrow b(a);
    for (const auto &[size, equal] : {std::pair{8.0004, true}, {8.001, true}, {8.02, false}}) {
        b.setArrowSize(size);
        EXPECT_EQ(a.arrow()->isEqualToArrow(*b.arrow()), equal) << size;
    }

    // No end on: sizes do not matter to the head, but unequal offsets keep the arrows apart.
    CLVMutableArrow none1;
    none1.setArrowSize(4);
    CLVMutableArrow none2;
    none2.setArrowSize(20);
    EXPECT_TRUE(none1.arrow()->isEqualToArrow(*none2.arrow()));
    none2.setArrowOffset(1);
    EXPECT_FALSE(none1.arrow()->targetMatches(*none2.arrow()));
}

TEST(Arrow, intaglioCodesAndMorphing)
{
    const CLVMutableArrow both = CLVMutableArrow::withIntaglioCodes(3, 3, 6);
    EXPECT_EQ(both.arrowForm(), kArrowFormDiode);
    EXPECT_TRUE(both.arrowAtFrontEnd() && both.arrowAtBackEnd());
    EXPECT_DOUBLE_EQ(both.arrowSize(), 16);
    const CLVMutableArrow front = CLVMutableArrow::withIntaglioCodes(3, 2, 1);
    EXPECT_TRUE(front.arrowAtFrontEnd());
    EXPECT_FALSE(front.arrowAtBackEnd());

    struct Scaling final : MorphMethodScaling {
        bool scaleLineWidthMorphMethod() const override { return false; }
        bool scaleDashesMorphMethod() const override { return false; }
        Size scaleFactorMorphMethod() const override { return {2, 3}; }
    } scaling;
    CLVMutableArrow arrow(both);
    arrow.setArrowOffset(1);
    EXPECT_FALSE(arrow.applyMorphMethod(scaling, false));
    EXPECT_DOUBLE_EQ(arrow.arrowSize(), 16);
    EXPECT_TRUE(arrow.applyMorphMethod(scaling, true));
    EXPECT_DOUBLE_EQ(arrow.arrowSize(), 32);
    EXPECT_DOUBLE_EQ(arrow.arrowOffset(), 2);
}

TEST(Arrow, boxedSettingsForThePalettes)
{
    CLVMutableArrow arrow;
    arrow.setArrowFormParameter(PlistValue::string(QStringLiteral("open diamond")));
    arrow.setArrowAtBackEndParameter(PlistValue::integer(1));
    arrow.setArrowSizeParameter(PlistValue::real(12.5));
    arrow.setArrowSizeParameter(PlistValue::real(std::nan("")));
    arrow.setArrowPitchInDegreesParameter(PlistValue::string(QStringLiteral("90")));
    EXPECT_EQ(arrow.arrowForm(), kArrowFormOpenDiamond);
    EXPECT_TRUE(arrow.arrowAtBackEnd());
    EXPECT_DOUBLE_EQ(arrow.arrowSize(), 12.5);
    EXPECT_DOUBLE_EQ(arrow.arrowPitchInDegrees(), 160);
    EXPECT_EQ(arrow.arrowFormParameter().toString(), QStringLiteral("Open Diamond"));
    EXPECT_EQ(arrow.arrowAtBackEndParameter().toInteger(), 1);
    EXPECT_DOUBLE_EQ(arrow.arrowSizeParameter().toReal(), 12.5);
}

TEST(ArrowShape, outlinesMatchUpToScaleAndMoveButNotMirrored)
{
    const CLVArrowShape triangle = onShape("M0,0 L10,0 L3,6 Z");
    EXPECT_TRUE(triangle.matchesArrowShapePath(svgPath("M100,50 L130,50 L109,68 Z")));
    EXPECT_FALSE(triangle.matchesArrowShapePath(svgPath("M0,0 L-10,0 L-3,6 Z")));
    EXPECT_FALSE(triangle.matchesArrowShapePath(svgPath("M0,0 L10,0 Z")));
    // Two shapes that are off match whatever their outlines.
    EXPECT_TRUE(CLVArrowShape(svgPath("M0,0 L1,1"), {}, false).targetMatches(CLVArrowShape(svgPath("M0,0 L9,2 L3,3"), {}, false)));

    // The reference point is clamped onto the bounds.
    CLVArrowShape shape = onShape("M0,0 L10,0 L10,6 L0,6 Z");
    shape.setAndCheckReferenceVector({20, 3});
    EXPECT_EQ(shape.referenceVector(), (Point{10, 3}));
    shape.setAndCheckReferenceVector({5, 3});
    EXPECT_EQ(shape.referenceVector(), (Point{5, 3}));

    // Flipped about the first point; an empty name is none.
    const CLVArrowShape flipped(svgPath("M2,2 L12,2 L12,4 Z"), QString(), true);
    EXPECT_TRUE(flipped.arrowShapeName().isEmpty());
    EXPECT_NEAR(flipped.arrowShapePath().elementPoints(1).front().x, -8, 1e-9);
    EXPECT_NEAR(flipped.arrowShapePath().elementPoints(2).front().y, 0, 1e-9);
}

TEST(ArrowShape, placementScalesTurnsAndShiftsInTheHeadsFrame)
{
    // A wedge 10 long whose first point (the attach point) is its tip.
    const CLVArrowShape wedge = onShape("M0,0 L-10,4 L-10,-4 Z");
    const double quarter = std::numbers::pi / 2;
    struct Row {
        double length;
        double angle;
        std::optional<AffineTransform> transform;
        Point tip;
        Point back;
    };
    const Row rows[] = {
        {10, 0, std::nullopt, {50, 50}, {40, 54}},
        {20, 0, std::nullopt, {50, 50}, {30, 58}},
        {10, quarter, std::nullopt, {50, 50}, {46, 40}},
        // A pure translation moves the head along the path by 5 at every size.
        {10, 0, AffineTransform::translation(5, 0), {55, 50}, {45, 54}},
        {20, 0, AffineTransform::translation(5, 0), {55, 50}, {35, 58}},
        // Scaling by 2 makes the head twice the arrow size.
        {10, 0, AffineTransform::scaling(2, 2), {50, 50}, {30, 58}},
    };
    for (const Row &row : rows) {
        const BezierPath placed = wedge.placedAt({50, 50}, row.angle, row.length, row.transform);
        EXPECT_NEAR(placed.elementPoints(0).front().x, row.tip.x, 1e-9);
        EXPECT_NEAR(placed.elementPoints(0).front().y, row.tip.y, 1e-9);
        EXPECT_NEAR(placed.elementPoints(1).front().x, row.back.x, 1e-9);
        EXPECT_NEAR(placed.elementPoints(1).front().y, row.back.y, 1e-9);
    }
    // An outline no larger than 0.001 either way is placed as it is; an empty one stays empty.
    const CLVArrowShape speck = onShape("M0,0 L0.0005,0.0005");
    EXPECT_EQ(speck.placedAt({50, 50}, 0, 8), speck.arrowShapePath());
    EXPECT_TRUE(CLVArrowShape().placedAt({50, 50}, 0, 8).isEmpty());
    // One a thousandth wide but a unit tall is scaled by its height.
    const BezierPath tall = onShape("M0,0 L0.001,1").placedAt({0, 0}, 0, 8);
    EXPECT_NEAR(tall.elementPoints(1).front().y, 8, 1e-9);
}

// Where the copies along a straight path 100 long sit: each copy's attach point.
std::vector<double> copiesAlong(const CLVAlongArrowShape &shape, const char *host = "M0,0 L100,0")
{
    const BezierPath placed = shape.drawShapesAlongPath(svgPath(host), 1);
    std::vector<double> at;
    for (Index i = 0; i < placed.elementCount(); ++i)
        if (placed.elementAt(i) == PathElement::MoveTo)
            at.push_back(placed.elementPoints(i).front().x);
    return at;
}

CLVAlongArrowShape tick()
{
    CLVAlongArrowShape shape(onShape("M0,0 L1,0"));
    return shape;
}

void expectPositions(const std::vector<double> &actual, const std::vector<double> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 0.01) << i;
}

TEST(AlongArrowShape, copiesSitAtTheirIntervalsFromTheReference)
{
    struct Row {
        std::int32_t method;
        double interval;
        double count;
        std::int32_t reference;
        std::vector<double> expected;
    };
    const Row rows[] = {
        {kAlongSpecInterval, 45, 3, kAlongReferenceStart, {45, 90}},
        {kAlongSpecInterval, 45, 3, kAlongReferenceEnd, {10, 55}},
        {kAlongSpecInterval, 45, 3, kAlongReferenceCenter, {5, 50, 95}},
        {kAlongSpecCount, 45, 3, kAlongReferenceStart, {28.653, 57.307, 85.960}},
        // The end itself is not placed, within 0.01 of it.
        {kAlongSpecInterval, 50, 3, kAlongReferenceStart, {50}},
    };
    for (const Row &row : rows) {
        CLVAlongArrowShape shape = tick();
        shape.setAlongSpecMethod(row.method);
        shape.setRepeatAlongArrowShape(row.interval);
        shape.setCountAlongArrowShape(row.count);
        shape.setAlongReferenceMethod(row.reference);
        SCOPED_TRACE(row.interval);
        expectPositions(copiesAlong(shape), row.expected);
    }
    // An interval of 1: the first at 1, then every 3.
    CLVAlongArrowShape fine = tick();
    fine.setRepeatAlongArrowShape(1);
    const std::vector<double> at = copiesAlong(fine, "M0,0 L10,0");
    expectPositions(at, {1, 4, 7});
}

TEST(AlongArrowShape, aSequenceTransformGrowsCopiesAndWidensGaps)
{
    CLVAlongArrowShape widening = tick();
    widening.setRepeatAlongArrowShape(10);
    widening.setSequenceAlongTransform(AffineTransform::translation(2, 0));
    // Gaps of 10 + 2 + 2 = 14, then 14 + 6 = 20, then 28 ...
    expectPositions(copiesAlong(widening), {10, 24, 44, 72});

    CLVAlongArrowShape growing(onShape("M0,0 L0,1"));
    growing.setRepeatAlongArrowShape(20);
    growing.setSequenceAlongTransform(AffineTransform::scaling(1.1, 1.1));
    const BezierPath placed = growing.drawShapesAlongPath(svgPath("M0,0 L100,0"), 1);
    ASSERT_GE(placed.elementCount(), 6);
    const auto height = [&](Index copy) {
        const Point a = placed.elementPoints(2 * copy).front();
        const Point b = placed.elementPoints(2 * copy + 1).front();
        return std::hypot(b.x - a.x, b.y - a.y);
    };
    EXPECT_NEAR(height(0), 1.0, 1e-9);
    EXPECT_NEAR(height(1), 1.1, 1e-9);
    EXPECT_NEAR(height(2), 1.21, 1e-9);
}

TEST(AlongArrowShape, copiesAreBoundedAndNeverNotFinite)
{
    // 70 pieces 5000 long at the smallest step would want over 116,000 copies.
    QByteArray zigzag = "M0,0";
    for (int i = 1; i <= 70; ++i)
        zigzag += " L" + QByteArray::number(i * 5000) + (i % 2 ? ",1" : ",0");
    CLVAlongArrowShape many = tick();
    many.setRepeatAlongArrowShape(1);
    EXPECT_EQ(copiesAlong(many, zigzag.constData()).size(), std::size_t(kAlongCopiesPerCall));

    // Each copy ten times the one before soon leaves every finite coordinate: those are dropped.
    CLVAlongArrowShape exploding(onShape("M0,0 L0,1"));
    exploding.setRepeatAlongArrowShape(3);
    exploding.setSequenceAlongTransform(AffineTransform::scaling(1e30, 1e30));
    const BezierPath placed = exploding.drawShapesAlongPath(svgPath("M0,0 L1000,0"), 1);
    for (Index i = 0; i < placed.elementCount(); ++i)
        for (const Point p : placed.elementPoints(i))
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_GT(placed.elementCount(), 0);
}

TEST(AlongArrowShape, methodChangesKeepThePictureAndMatchingFollowsTheMethod)
{
    const BezierPath host = svgPath("M0,0 L100,0 C150,0 150,80 100,80");
    CLVAlongArrowShape shape = tick();
    shape.setRepeatAlongArrowShape(17);
    shape.changeAlongSpecMethod(kAlongSpecCount, host);
    shape.changeAlongSpecMethod(kAlongSpecInterval, host);
    EXPECT_NEAR(shape.repeatAlongArrowShape(), 17, 1e-9);
    EXPECT_EQ(shape.alongSpecMethod(), kAlongSpecInterval);

    CLVAlongArrowShape other = shape;
    other.setCountAlongArrowShape(shape.countAlongArrowShape() + 4);
    EXPECT_TRUE(shape.targetMatches(other));
    other.setAlongSpecMethod(kAlongSpecCount);
    shape.setAlongSpecMethod(kAlongSpecCount);
    EXPECT_FALSE(shape.targetMatches(other));
    EXPECT_DOUBLE_EQ(CLVAlongArrowShape::startWithInterval(45, 100), 10);
    EXPECT_DOUBLE_EQ(CLVAlongArrowShape::startWithInterval(0.005, 100), 0);
}

} // namespace
} // namespace velloran
