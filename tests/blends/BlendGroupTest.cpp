// The blend group: its order and discrimination, the records its group edits keep, reading and
// copying, and conversion into paths.
#include "BlendFixtures.h"

#include "canvas/commands/BlendGroupMaker.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/ovals/CLVCircle.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::blendMember;
using test::blendOf;
using test::manualBlendSpec;

// Three squares 10 wide: the left edges at 0, 100 and 50 in painting order.
std::shared_ptr<CLVBlend> spreadBlend(std::int32_t order, double thirdLeft = 50)
{
    const QString third = QStringLiteral("M%1,0 h10 v10 h-10 z").arg(thirdLeft);
    // Kept in a named variable because constData() points into it and must stay valid until
    // blendMember has parsed the path.
    const QByteArray thirdPath = third.toLatin1();
    return blendOf({blendMember("M0,0 h10 v10 h-10 z"), blendMember("M100,40 h10 v10 h-10 z"), blendMember(thirdPath.constData())},
                   manualBlendSpec(4, order));
}

// Returns bare pointers so that a test can compare which members come in which order. The members
// belong to the blend, which must outlive the result.
std::vector<CLVGraphic *> orderOf(const CLVBlend &blend)
{
    std::vector<CLVGraphic *> order;
    for (const std::shared_ptr<CLVGraphic> &member : blend.sortedBlendArray())
        order.push_back(member.get());
    return order;
}

TEST(BlendOrder, OrdersSortByTheirMetricAndNearTiesKeepPaintingOrder)
{
    // The expected order is given as indexes into the painting order. The flag says whether the
    // metric tells every member from the others: tops of 0, 40 and 0 leave members 0 and 2 tied,
    // so that order does not discriminate.
    struct Row {
        const char *name;
        std::int32_t order;
        double thirdLeft;
        std::vector<int> expected;
        bool discriminates;
    };
    // The blend is 110 (or a little more) × 50: the tolerance is about 2.75.
    const Row rows[] = {
        {"painting keeps the members' order", kBlendOrderPainting, 50, {0, 1, 2}, true},
        {"left edges", kBlendOrderLeftEdges, 50, {0, 2, 1}, true},
        {"right edges", kBlendOrderRightEdges, 50, {0, 2, 1}, true},
        {"tops put the lower square last", kBlendOrderTops, 50, {0, 2, 1}, false},
        {"centres down", kBlendOrderCentersDown, 50, {0, 2, 1}, false},
        {"a left edge 2 before the first ties with it", kBlendOrderLeftEdges, -2, {0, 2, 1}, false},
        {"a left edge 3 before the first goes in front", kBlendOrderLeftEdges, -3, {2, 0, 1}, true},
        {"left edges exactly the tolerance apart do not discriminate", kBlendOrderLeftEdges, 2.75, {0, 2, 1}, false},
        {"left edges just beyond the tolerance do", kBlendOrderLeftEdges, 2.8, {0, 2, 1}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const std::shared_ptr<CLVBlend> blend = spreadBlend(row.order, row.thirdLeft);
        // A third square at 0 or further right stays within the 110 by 50 bounds. At -2 or -3 it
        // widens them, and the tolerance grows a little past 2.75. A distance of 2 is still a tie
        // there and keeps painting order, while 3 is enough to go in front.
        if (row.thirdLeft >= 0)
            ASSERT_DOUBLE_EQ(blend->blendOrderTolerance(), 2.75);
        const CLVGraphic::GraphicList members = blend->groupArray();
        std::vector<CLVGraphic *> expected;
        for (int index : row.expected)
            expected.push_back(members[std::size_t(index)].get());
        EXPECT_EQ(orderOf(*blend), expected);
        EXPECT_EQ(blend->blendOrderDiscriminates(row.order), row.discriminates);
    }
}

TEST(BlendRecords, TheBlendKeepsARecordPerMemberThroughInsertsAndRemovals)
{
    const std::shared_ptr<CLVBlend> blend = spreadBlend(kBlendOrderPainting);
    ASSERT_EQ(blend->blendSpec().blendSpecRecs().size(), 3u);
    // Record 0 marked so that its copies show where they went.
    CLVBlendSpec marked = blend->blendSpec();
    // The counts 77 and 33 differ from the 4 that manualBlendSpec sets, so a record can be
    // recognised after it has moved. The change is made on a copy of the settings and set back as
    // a whole.
    marked.blendSpecRecs()[0].setBlendSteps(77);
    marked.blendSpecRecs()[2].setBlendSteps(33);
    blend->setBlendSpec(marked);

    blend->groupInsertGraphic(blendMember("M0,100 h5 v5 z"), 0);
    // A reference into the blend's own settings. It is used just until the next group edit, which
    // may move the records; the later checks ask the blend again.
    const std::vector<CLVBlendSpecRec> &records = blend->blendSpec().blendSpecRecs();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].blendSteps(), 77);
    // Records 0 and 1 both read 77: the new member's record is a copy of record 0 and not one with
    // default values.
    EXPECT_EQ(records[1].blendSteps(), 77);

    blend->groupInsertGraphic(blendMember("M0,200 h5 v5 z"), 3);
    ASSERT_EQ(blend->blendSpec().blendSpecRecs().size(), 5u);
    // The member went in at index 3, yet record 2 now reads 77. The copy of record 0 comes in
    // ahead of the old second and third records, so a new record's place is not the member's
    // index.
    EXPECT_EQ(blend->blendSpec().blendSpecRecs()[2].blendSteps(), 77);

    blend->groupRemoveGraphicAtIndex(4);
    ASSERT_EQ(blend->blendSpec().blendSpecRecs().size(), 4u);
    // Record 3 still has its 4, so it was the record at the end that went with the removed member.
    EXPECT_EQ(blend->blendSpec().blendSpecRecs()[3].blendSteps(), 4);

    // Down to three members, then two: removing from a three-member blend leaves the records.
    blend->groupRemoveGraphicAtIndex(0);
    blend->groupRemoveGraphicAtIndex(0);
    EXPECT_EQ(blend->memberCount(), 2);
    // Four members with four records become three of each, then two members with three records.
    // Code that walks the records must therefore not take their number for the number of members.
    EXPECT_EQ(blend->blendSpec().blendSpecRecs().size(), 3u);
}

TEST(BlendArchive, AStoredBlendReadsAsABlendOverTheDefaultWithARecordPerMember)
{
    const std::shared_ptr<CLVBlend> blend = spreadBlend(kBlendOrderLeftEdges);
    PlistDictionary stored = blend->propertyListRepresentation();
    EXPECT_EQ(stored.value(u"Class").toString(), QStringLiteral("CLVBlend"));
    // Damage: one record for three members, a negative start and steps beyond any pass.
    PlistDictionary spec = stored.value(QString::fromLatin1(kBlendSpecKey)).toDictionary();
    // The numbers are written as strings, the form this damaged record is to be read from.
    PlistDictionary record;
    record.insert(QString::fromLatin1(kBlendStartKey), PlistValue::string(QStringLiteral("-3")));
    record.insert(QString::fromLatin1(kBlendStepsKey), PlistValue::string(QStringLiteral("1000000")));
    PlistArray records;
    records.append(PlistValue(record));
    spec.insert(QString::fromLatin1(kBlendSpecRecordsKey), PlistValue(records));
    // No order has this name. The blend was stored with left edges, so finding the painting order
    // after loading shows a fallback and not the stored value.
    spec.insert(QString::fromLatin1(kBlendOrderKey), PlistValue::string(QStringLiteral("Diagonal")));
    stored.insert(QString::fromLatin1(kBlendSpecKey), PlistValue(spec));

    const CLVGraphicClass *graphicClass = graphicClassNamed(u"CLVBlend");
    ASSERT_NE(graphicClass, nullptr);
    // Builds the object from its class name and then loads the dictionary into it, so the group
    // and its settings come from the property list alone.
    std::shared_ptr<CLVGraphic> read = graphicClass->make();
    read->loadPropertyListRepresentation(stored);
    CLVBlend *loaded = CLVBlend::asBlend(read.get());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->memberCount(), 3);
    const std::vector<CLVBlendSpecRec> &loadedRecords = loaded->blendSpec().blendSpecRecs();
    ASSERT_EQ(loadedRecords.size(), 3u);
    // The million steps are cut to the cap on loading. Records 1 and 2 were not in the list and
    // are filled in, so the three members have three records again.
    EXPECT_EQ(loadedRecords[0].blendSteps(), kBlendMaxSteps);
    EXPECT_EQ(loadedRecords[1].blendSteps(), 4);
    EXPECT_EQ(loaded->blendSpec().blendOrder(), kBlendOrderPainting);
    // Drawn, the first pair keeps to the cap and the negative start draws from the path's start.
    CLVBlendSpec individual = loaded->blendSpec();
    // With individual scope and manual spacing the first pair takes its count from record 0. Under
    // the master's settings it would have 4 steps and the cap would go untested.
    individual.setBlendScope(kBlendScopeIndividual);
    individual.blendSpecRecs()[0].setBlendSpacing(kBlendSpacingManual);
    loaded->setBlendSpec(individual);
    (void)test::drawBlend(*loaded, QSize(120, 60));
    const std::optional<CLVBlendPathCache> &cache = loaded->blendSpec().blendSpecRecs()[0].blendPathCache();
    ASSERT_TRUE(cache.has_value());
    EXPECT_EQ(cache->size(), std::size_t(kBlendMaxSteps));
    EXPECT_EQ(cache->front().blendPath().elementAt(0), PathElement::MoveTo);
    EXPECT_EQ(cache->front().blendPath().elementPoints(0).front(), (Point{0, 0}));
}

// The signed area of an outline, flattened: a step that folds through itself loses most of it.
double signedArea(const BezierPath &path)
{
    // Flattening turns the curves into lines, which is why the loop handles nothing but moves and
    // lines. Close elements can be passed over because the closing edge is added separately.
    const BezierPath flat = path.flattened(0.05);
    double sum = 0;
    // The start of the current subpath and the point reached last; together they give the edge
    // that closes the subpath.
    Point first = kZeroPoint;
    Point last = kZeroPoint;
    for (Index i = 0; i < flat.elementCount(); ++i) {
        Point points[3];
        const PathElement kind = flat.elementAt(i, points);
        if (kind == PathElement::MoveTo) {
            // A new subpath first closes the one before it. At the very first move both points are
            // zero and the term adds nothing.
            sum += last.x * first.y - first.x * last.y;
            first = last = points[0];
        } else if (kind == PathElement::LineTo) {
            sum += last.x * points[0].y - points[0].x * last.y;
            last = points[0];
        }
    }
    // Closes the last subpath; if the outline already returned to its start, this adds 0.
    sum += last.x * first.y - first.x * last.y;
    // The sum is twice the area. The square (0,0), (10,0), (10,10), (0,10) adds 0, 100, 100 and 0,
    // giving 100. With y pointing down, clockwise on screen is positive; the other way round gives
    // -100, and an empty path gives 0.
    return sum / 2;
}

// A square runs clockwise on screen from its top-left corner, a circle the other way from its
// right end. Blended as the Blend command blends them, every step keeps the members' sense and
// nearly their area: none is folded (opposite senses) or pinched (starts a quarter turn apart).
TEST(BlendStarts, TheBlendCommandsStartsGiveStepsThatNeitherTwistNorPinch)
{
    const auto square = [](double left) {
        auto shape = std::make_shared<CLVRectangle>();
        shape->bezCreateWithRect({left, 0, 100, 100});
        return shape;
    };
    const auto circle = [](double left) {
        auto shape = std::make_shared<CLVCircle>();
        shape->bezCreateWithRect({left, 0, 100, 100});
        return shape;
    };
    // Starts at the top corner, in the middle of the 100 wide box, and so not at the corner where
    // the square starts. Its area is 5,000, half the square's.
    const auto diamond = [](double left) {
        return blendMember(QStringLiteral("M%1,0 l50,50 l-50,50 l-50,-50 z").arg(left + 50).toLatin1().constData());
    };
    struct Row {
        const char *name;
        std::shared_ptr<CLVBezier> left, right;
    };
    const Row rows[] = {
        {"square, then circle", square(0), circle(300)},
        {"circle, then square", circle(0), square(300)},
        {"square, then diamond", square(0), diamond(300)},
        {"circle, then circle", circle(0), circle(300)},
    };
    const CLVGraphicClass &bezier = *graphicClassNamed(u"CLVBezier");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.left->setGraphicStyle(test::blendTestStyle(Color::srgb(1, 0, 0), std::nullopt));
        row.right->setGraphicStyle(test::blendTestStyle(Color::srgb(0, 0, 1), std::nullopt));
        const std::shared_ptr<CLVBlend> blend = blendOf({row.left, row.right}, manualBlendSpec(8, kBlendOrderCentersAcross));
        // Has to come before the drawing, since the steps are computed from the members as this
        // call leaves them. The member passed in, 1, stays the current one.
        BlendGroupMaker().finishBlendGroup(*blend, 1);
        EXPECT_EQ(blend->lastTickledMember(), 1);
        (void)test::drawBlend(*blend, QSize(420, 110));
        // Conversion hands out the steps of the last drawing, so without the drawBlend before it
        // the list would be empty.
        const CLVGraphic::GraphicList steps = blend->convertToClass(bezier);
        // The first member, seven steps between, the last member.
        ASSERT_EQ(steps.size(), 9u);
        // Measured after the blend is finished, and with its sign, because the steps are compared
        // with the sense the left member has by then.
        const double leftArea = signedArea(*CLVBlend::memberDrawingPath(*row.left));
        // Just the size counts here; the sense is judged against the left member.
        const double rightArea = std::abs(signedArea(*CLVBlend::memberDrawingPath(*row.right)));
        // Goes from 1 to 7, the steps between, and leaves out the members at both ends.
        for (std::size_t k = 1; k + 1 < steps.size(); ++k) {
            SCOPED_TRACE(k);
            const double area = signedArea(*CLVBlend::memberDrawingPath(*steps[k]));
            // The product is positive when both areas have the same sign, so a reversed step and
            // one folded down to nothing both fail.
            EXPECT_GT(area * leftArea, 0);
            // For a square and a circle the smaller area is the circle's, about 7,854, so a step
            // must keep more than about 6,676.
            EXPECT_GT(std::abs(area), 0.85 * std::min(std::abs(leftArea), rightArea));
        }
    }
}

TEST(BlendConversion, ADrawnBlendGivesAPathPerStepAndAnUndrawnOneNone)
{
    const std::shared_ptr<CLVBlend> blend =
        blendOf({blendMember("M0,0 h10 v10 h-10 z"), blendMember("M100,0 h10 v10 h-10 z")}, manualBlendSpec(4));
    const CLVGraphicClass &bezier = *graphicClassNamed(u"CLVBezier");
    ASSERT_TRUE(blend->acceptsConvertToClass(bezier));
    EXPECT_FALSE(blend->acceptsConvertToClass(blend->graphicClass()));
    // The paths come from the cached steps, and before the first drawing there are none.
    EXPECT_TRUE(blend->convertToClass(bezier).empty());

    (void)test::drawBlend(*blend, QSize(120, 20));
    const CLVGraphic::GraphicList paths = blend->convertToClass(bezier);
    ASSERT_EQ(paths.size(), 5u);
    // The distance of 100 in four steps of 25, with the last member at 100.
    const double lefts[] = {0, 25, 50, 75, 100};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(paths[i]->graphicClass().name, std::string_view("CLVBezier"));
        EXPECT_NEAR(paths[i]->hiddenBounds().origin.x, lefts[i], 1e-9);
        ASSERT_TRUE(paths[i]->graphicStyle()->drawsFill());
        // Both members have a fill and no line, and the paths made from the steps keep it so.
        EXPECT_FALSE(paths[i]->graphicStyle()->drawsLine());
    }
    // A copy carries the settings without the drawn steps.
    const std::shared_ptr<CLVGraphic> copy = blend->copyWithZone();
    EXPECT_TRUE(CLVBlend::asBlend(copy.get())->convertToClass(bezier).empty());
    // Any change drops them.
    blend->didChange();
    // After a change the blend must be drawn again before it can be converted.
    EXPECT_TRUE(blend->convertToClass(bezier).empty());
}

TEST(BlendCapabilities, TheCurrentMemberAnswersForStylesAndTheBlendTakesNoOtherAttributes)
{
    const auto red = test::blendTestStyle(Color::srgb(1, 0, 0), std::nullopt);
    const std::shared_ptr<CLVBlend> blend =
        blendOf({blendMember("M0,0 h10 v10 z"), blendMember("M100,0 h10 v10 z", red)}, manualBlendSpec(3));
    // Compares the shared pointers: the blend returns the very style object of member 1, which
    // blendOf made current, and not an equal copy.
    EXPECT_EQ(blend->graphicStyle(), red);
    EXPECT_TRUE(blend->acceptsStyle());
    EXPECT_FALSE(blend->acceptsShadow());
    EXPECT_FALSE(blend->acceptsDashes());
    EXPECT_FALSE(blend->acceptsArrow());
    EXPECT_FALSE(blend->acceptsBlend());
    EXPECT_EQ(blend->role<SnapPointsRole>(), nullptr);
    const auto green = test::blendTestStyle(Color::srgb(0, 1, 0), std::nullopt);
    // Setting a style on the blend reaches the current member alone; member 0 keeps its own.
    blend->setGraphicStyle(green);
    EXPECT_EQ(blend->groupArray()[1]->graphicStyle(), green);
    EXPECT_NE(blend->groupArray()[0]->graphicStyle(), green);
    // With two members, index 5 names none. The blend then has no style to show and accepts none,
    // so callers must be ready for a null style.
    blend->setLastTickledMember(5);
    EXPECT_EQ(blend->graphicStyle(), nullptr);
    EXPECT_FALSE(blend->acceptsStyle());
}

} // namespace
} // namespace velloran
