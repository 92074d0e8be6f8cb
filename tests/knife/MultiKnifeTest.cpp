// The multi-knife: every crossing as a mark in candidate order, the canvas's mouse-up loop with
// its recuts, and Shift, Option and Command.
#include "model/knife/CLVInsertPicker.h"
#include "model/knife/CLVKnife.h"
#include "model/knife/CLVMultiKnife.h"

#include "model/document/CLVDocument.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVPath.h"
#include "model/shapes/CLVRectangle.h"
#include "support/FakeViewHost.h"

#include "KnifeCutTestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran {
namespace {

using test::knifePolyline;
using test::knifeVertices;

std::shared_ptr<CLVPath> multiKnifePath(const BezierPath &outline)
{
    auto path = std::make_shared<CLVPath>();
    path->setBezPath(outline);
    path->invalidateBounds();
    return path;
}

// The document is handed to the controller's constructor and the controller back to the document
// in the body, so the document must be declared first. The half handle width of 2 sets the mark
// sizes and snapping distances used below.
struct MultiKnifeFixture : ::testing::Test {
    test::FakeViewHost view;
    CLVDocument document;
    test::FakeDocumentController controller{&document, &view};

    MultiKnifeFixture()
    {
        document.setGraphicController(&controller);
        controller.halfHandleWidth = 2;
    }
    // Places the knife at a, moves its far end to b and runs the intersect check, so the marks
    // exist on return. The flags stand for the modifier keys held during the sweep, and 0 means
    // none.
    std::shared_ptr<CLVMultiKnife> sweep(Point a, Point b, const CLVGraphic::GraphicList &onScreen, std::uint32_t flags = 0)
    {
        auto knife = std::make_shared<CLVMultiKnife>();
        knife->initWithPoint(a, &document, onScreen);
        knife->movePointAtIndexToPoint(1, b);
        knife->runIntersectCheckWithFlags(flags);
        return knife;
    }
    // The canvas's mouse-up: each mark cuts its graphic, the pieces take its place in the layer.
    static void cutAll(CLVMultiKnife &knife, CLVGraphic::GraphicList &layer)
    {
        // All marks were found before the first cut, so later ones may name a graphic that an
        // earlier pass has replaced. The passes have to run in order, each ending with
        // finishCutMarkWithNewGraphics. An ASSERT that fails here leaves only this function, not
        // the calling test.
        for (std::size_t j = 0; j < knife.cutMarks().size(); ++j) {
            // Clearing the pair first makes each pass cut at the one chosen mark, with no partner
            // left from an earlier choice.
            knife.prepForCutMarkPair(kNotFound);
            knife.prepForCutMark(static_cast<Index>(j));
            CLVGraphic *graphic = knife.graphicToCut();
            ASSERT_NE(graphic, nullptr);
            ASSERT_NE(graphic->role<KnifeTargetRole>(), nullptr);
            const CLVGraphic::GraphicList pieces = graphic->role<KnifeTargetRole>()->cutWithKnife(knife);
            const auto at = std::find_if(layer.begin(), layer.end(), [graphic](const auto &g) { return g.get() == graphic; });
            // This is where a stale mark would show: a graphic already exchanged for its pieces is
            // no longer in the layer.
            ASSERT_NE(at, layer.end());
            // The position is kept as a number because erasing invalidates the iterator. Inserting
            // there keeps the pieces at the old graphic's place in the stacking order.
            const auto index = at - layer.begin();
            // Erasing drops the layer's reference, so this copy keeps the old graphic alive until
            // the knife has been told about its pieces.
            const std::shared_ptr<CLVGraphic> keepAlive = *at;
            layer.erase(at);
            layer.insert(layer.begin() + index, pieces.begin(), pieces.end());
            // The knife gets the pieces so that its remaining marks on the old graphic can pass to
            // the piece they now lie on. In the zigzag test the second and third cuts depend on
            // it.
            knife.finishCutMarkWithNewGraphics(pieces);
        }
    }
};

TEST_F(MultiKnifeFixture, fourMarksAcrossTwoOverlappingRectangles)
{
    auto first = std::make_shared<CLVRectangle>();
    first->bezCreateWithRect({{0, 0}, {100, 100}});
    auto second = std::make_shared<CLVRectangle>();
    second->bezCreateWithRect({{50, 20}, {100, 100}});
    // Along the knife the crossings come at about x = 0, 50, 100 and 150, alternating between the
    // rectangles. The marks are nevertheless grouped by graphic, in the order of the candidate
    // list.
    const auto knife = sweep({-10, 50}, {200, 50.5}, {first, second});
    ASSERT_EQ(knife->cutMarks().size(), 4u);
    EXPECT_EQ(knife->cutMarks()[0]->graphicToCut(), first);
    EXPECT_EQ(knife->cutMarks()[1]->graphicToCut(), first);
    EXPECT_EQ(knife->cutMarks()[2]->graphicToCut(), second);
    EXPECT_EQ(knife->cutMarks()[3]->graphicToCut(), second);
    EXPECT_TRUE(knife->haveCutPoint());
    EXPECT_TRUE(knife->cutMarkPair().empty());
    // One call chooses the mark and the next adds its partner. Until then the pair is empty, even
    // though there are four marks.
    knife->prepForCutMark(0);
    knife->prepForCutMarkPair(1);
    EXPECT_EQ(knife->cutMarkPair().size(), 2u);
}

// Paths and groups ask the tool for its cut through the roles: each knife tool answers the ones
// it takes, as the same object, and a shape answers none.
TEST_F(MultiKnifeFixture, knifeToolsAnswerTheCuttingRoles)
{
    CLVKnife knife;
    CLVInsertPicker picker;
    CLVRectangle rectangle;
    // The role pointer is compared with the knife's own base pointer, so a helper object answering
    // on the knife's behalf would not pass.
    EXPECT_EQ(knife.role<KnifeRole>(), static_cast<KnifeRole *>(&knife));
    EXPECT_EQ(knife.role<MultiKnifeRole>(), nullptr);
    EXPECT_EQ(picker.role<KnifeRole>(), static_cast<KnifeRole *>(&picker));
    EXPECT_EQ(picker.role<MultiKnifeRole>(), static_cast<MultiKnifeRole *>(&picker));
    EXPECT_EQ(rectangle.role<KnifeRole>(), nullptr);
    EXPECT_EQ(rectangle.role<MultiKnifeRole>(), nullptr);

    auto first = std::make_shared<CLVRectangle>();
    first->bezCreateWithRect({{0, 0}, {100, 100}});
    const auto multi = sweep({-10, 50}, {200, 50.5}, {first});
    // The roles are asked for through a CLVGraphic reference, as paths and groups do, so the calls
    // below reach the multi-knife without its concrete type.
    const CLVGraphic &asGraphic = *multi;
    const KnifeRole *cutting = asGraphic.role<KnifeRole>();
    const MultiKnifeRole *marks = asGraphic.role<MultiKnifeRole>();
    ASSERT_NE(cutting, nullptr);
    ASSERT_NE(marks, nullptr);
    EXPECT_TRUE(marks->cutMarkPairPoints().empty());
    // Mark 1 is chosen before mark 0 on purpose: the pair must then list mark 1 first, showing
    // that it follows the order of choice and not that of the mark list. The single cut also stays
    // with the chosen mark rather than its partner.
    multi->prepForCutMark(1);
    multi->prepForCutMarkPair(0);
    EXPECT_EQ(cutting->knifeCut().cutSegment, multi->cutSegment());
    EXPECT_EQ(cutting->knifeCut().cutPoint, multi->cutMarks()[1]->cutPoint());
    const std::vector<Point> pair = marks->cutMarkPairPoints();
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0], multi->cutMarks()[1]->cutPoint());
    EXPECT_EQ(pair[1], multi->cutMarks()[0]->cutPoint());
}

TEST_F(MultiKnifeFixture, openPathCrossedThreeTimesEndsAsFourPieces)
{
    auto zigzag = multiKnifePath(knifePolyline({{0, 0}, {100, 0}, {0, 20}, {100, 40}}));
    CLVGraphic::GraphicList layer{zigzag};
    // The knife leans by 0.2 over its length, so it meets the three segments at y = 0, about 9.99
    // and about 30.03. The tolerance of 0.06 below allows for this.
    const auto knife = sweep({50, -10}, {50.2, 50}, layer);
    ASSERT_EQ(knife->cutMarks().size(), 3u);
    cutAll(*knife, layer);
    ASSERT_EQ(layer.size(), 4u);
    std::vector<Point> ends;
    for (const auto &piece : layer) {
        const BezierPath &outline = std::dynamic_pointer_cast<CLVPath>(piece)->path();
        // A piece with a single element would be a lone move without any line, so each cut must
        // leave at least two elements on both sides.
        EXPECT_GE(outline.elementCount(), 2);
        ends.push_back(knifeVertices(outline).back());
    }
    // Each piece ends where the next begins: at the crossings, then at the path's end.
    EXPECT_NEAR(ends[0].y, 0, 0.06);
    EXPECT_NEAR(ends[1].y, 10, 0.06);
    EXPECT_NEAR(ends[2].y, 30, 0.06);
    EXPECT_EQ(ends[3], (Point{100, 40}));
}

TEST_F(MultiKnifeFixture, shiftOptionAndCommand)
{
    // Shift: marks at even fractions of their segments.
    auto line = multiKnifePath(knifePolyline({{0, 0}, {90, 0}, {90, 90}}));
    // The knife crosses at x = 36.05, about 0.4 of the 90 long segment, and Shift moves the mark
    // to 30, a third of it.
    const auto even = sweep({36, -10}, {36.1, 10}, {line}, CLVKnife::kKnifeShiftFlag);
    ASSERT_EQ(even->cutMarks().size(), 1u);
    EXPECT_NEAR(even->cutMarks()[0]->cutPoint().x, 30, 1e-9);

    // Option: no mark snaps to a vertex.
    const auto nearCorner = sweep({89.5, -10}, {89.6, 10}, {line}, CLVKnife::kKnifeOptionFlag);
    ASSERT_EQ(nearCorner->cutMarks().size(), 1u);
    // The crossing at x = 89.55 is 0.45 from the corner. Both knives call drawCutMark before the
    // vertex is read, so Option is the only difference between them.
    nearCorner->drawCutMark();
    EXPECT_EQ(nearCorner->cutMarks()[0]->cutVertex(), -1);
    const auto snapping = sweep({89.5, -10}, {89.6, 10}, {line});
    snapping->drawCutMark();
    EXPECT_EQ(snapping->cutMarks()[0]->cutVertex(), 1);

    // Two paths crossing at (50, 50); the knife passes 2 beside the crossing.
    auto rising = multiKnifePath(knifePolyline({{0, 0}, {100, 100}}));
    auto falling = multiKnifePath(knifePolyline({{0, 100}, {100, 0}}));
    const auto refined = sweep({52, 0}, {52.1, 100}, {rising, falling});
    ASSERT_EQ(refined->cutMarks().size(), 2u);
    // The marks start at about (52.05, 52.05) and (52.05, 47.95), one on each path. This call
    // draws them together onto the crossing, so it must come before intersectMark is read.
    refined->checkForCutVertex();
    EXPECT_TRUE(refined->cutMarks()[0]->intersectMark());
    EXPECT_NEAR(refined->cutMarks()[0]->cutPoint().x, 50, 1e-6);
    // Command: the marks stay where the knife crosses each path.
    const auto kept = sweep({52, 0}, {52.1, 100}, {rising, falling}, CLVKnife::kKnifeCommandFlag);
    kept->checkForCutVertex();
    EXPECT_FALSE(kept->cutMarks()[0]->intersectMark());
    EXPECT_NEAR(kept->cutMarks()[0]->cutPoint().x, 52, 0.1);
}

TEST_F(MultiKnifeFixture, insertPickerAddsAVertexAtEachCrossing)
{
    auto line = multiKnifePath(knifePolyline({{0, 0}, {100, 0}, {100, 100}}));
    CLVInsertPicker picker;
    picker.initWithPoint({30, -10}, &document, CLVGraphic::GraphicList{line});
    picker.movePointAtIndexToPoint(1, {30.1, 10});
    picker.runIntersectCheckWithFlags(0);
    ASSERT_EQ(picker.cutMarks().size(), 1u);
    // insertSegment and knifeCut report the chosen mark, so one has to be chosen first even when
    // there is just one.
    picker.prepForCutMark(0);
    EXPECT_EQ(picker.insertSegment(), 0);
    // The insert picker's mark is 8 wide at a half handle width of 2, where the plain knife's is
    // 9.
    EXPECT_NEAR(picker.cutMarkRect().size.width, 8, 1e-9);
    const CLVGraphic::GraphicList inserted = line->addVertexWithInsertPicker(picker.knifeCut());
    ASSERT_EQ(inserted.size(), 1u);
    const std::vector<Point> vertices = knifeVertices(std::dynamic_pointer_cast<CLVPath>(inserted[0])->path());
    ASSERT_EQ(vertices.size(), 4u);
    // The new vertex takes index 1, between the ends of the segment it was put on. The knife meets
    // y = 0 halfway down, at x = 30.05.
    EXPECT_NEAR(vertices[1].x, 30.05, 0.06);
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// A group hands a mark that lies on it to the member under that mark: the second of two marks
// cuts the second member, and the caller's knife keeps its marks.
TEST_F(MultiKnifeFixture, aGroupCutsTheMemberUnderTheChosenMark)
{
    auto left = multiKnifePath(knifePolyline({{20, 0}, {20, 100}}));
    auto right = multiKnifePath(knifePolyline({{60, 0}, {60, 100}}));
    auto group = std::make_shared<CLVGroup>();
    group->groupAddGraphics({left, right});
    group->setGraphicDocument(&document);
    // The group's bounds depend on its members, so they are invalidated after the members are in
    // and before the knife tests the group.
    group->invalidateBounds();
    const auto knife = sweep({0, 50}, {100, 50.5}, {group});
    ASSERT_EQ(knife->knifeCutMarks().size(), 2u);
    // A mark inside a group names the group, not the member it lies on. Finding the member is left
    // to the group's own cutWithKnife.
    EXPECT_EQ(knife->knifeCutMarks()[1].graphicToCut, group.get());

    knife->prepForCutMark(1);
    const CLVGraphic::GraphicList cut = group->cutWithKnife(*knife);

    // The group comes back as one new group that holds the pieces, so the layer still has a single
    // graphic to put in its place.
    ASSERT_EQ(cut.size(), 1u);
    const auto *result = dynamic_cast<const CLVGroup *>(cut.front().get());
    ASSERT_NE(result, nullptr);
    // The left member whole, the right one in two pieces.
    const CLVGraphic::GraphicList &members = result->groupArray();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_NEAR(members[0]->hiddenBounds().minX(), 20, 1e-6);
    EXPECT_NEAR(members[0]->hiddenBounds().height(), 100, 1e-6);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_NEAR(members[i]->hiddenBounds().minX(), 60, 1e-6);
        // At x = 60 the knife is at y = 50.3, which splits the height of 100 into 50.3 and 49.7,
        // both below 60.
        EXPECT_LT(members[i]->hiddenBounds().height(), 60);
    }
    EXPECT_EQ(knife->knifeCutMarks().size(), 2u);
    // The marks still name the group: redirecting the cut to a member must not alter the knife
    // that the caller goes on using.
    EXPECT_EQ(knife->knifeCutMarks()[1].graphicToCut, group.get());
}

} // namespace
} // namespace velloran
